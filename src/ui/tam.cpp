// Argument entry: start, prompt and end. The rules for each input and the
// completion of the argument are in tamInput.cpp.
#include "ui/tam.h"

#include "ui/tamInternal.h"

#include "core/charString.h"
#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/items.h"
#include "core/programState.h"
#include "core/screenRefreshMarks.h"
#include "keyboard/calcModes.h"
#include "keyboard/keyboard.h"
#include "keyboard/numberEntry.h"
#include "programming/insertion.h"
#include "programming/manage.h"
#include "programming/textSteps.h"
#include "screen/inputLines.h"
#include "screen/screen.h"
#include "menus/assignMode.h"
#include "menus/softmenus.h"
#include "pelmo-gtk/hal/hal.h"

#include <cstdio>
#include <cstring>
#include <iterator>

// Takes a command item, asks for its argument and takes the entry down again. tamEnterMode derives
// kind, function and range from the item table, closes an entry still open, resets tam, opens the
// fitting menu and has _tamUpdateBuffer write the prompt; leaveTamModeIfEnabled pops the menus and
// restores the key captions. A nonzero tam.mode means an entry is active, and the helpers for
// ranges, menus and composite items read the mode and function stored there, so these must be set
// first. The name being typed lives in aimBuffer with alphaCursor, and numberOfTamMenusToPop ties
// the menus opened to those closed.
tamState_t tam;
// Counted in glyphs, not bytes: appendNameWithCursor steps through the name glyph by glyph to turn
// it into a byte offset.
uint16_t   alphaCursor = 0;
// fitPrompt fills this with whole glyphs and a terminator; it is emptied when the entry ends.
char       tamBuffer[TAM_BUFFER_LENGTH] = "";

// The key captions of the face, through the platform layer: where there is
// no window there are no captions to change.
void tamCaptionsNormal(void) {
  halShowNormalKeyCaptions();
}

void tamCaptionsAlpha(void) {
  halShowAlphaKeyCaptions();
}

void tamCaptionsArgument(void) {
  halShowArgumentKeyCaptions();
}

// ---------------------------------------------------------------------------
// Kinds and ranges
// ---------------------------------------------------------------------------

bool tamIsFlagKind(void) {
  return tam.mode == TM_FLAGR || tam.mode == TM_FLAGW;
}

// A key assignment takes two arguments in turn. While the key is being given it is not a label
// kind; once keyInputFinished is set, the remaining argument is the label.
bool tamIsLabelKind(void) {
  return tam.mode == TM_LABEL || tam.mode == TM_LBLONLY || tam.mode == TM_SOLVE || (tam.mode == TM_KEY && tam.keyInputFinished);
}

bool tamIsOldParamItem(int16_t item) {
  return item == ITM_BESTF_OLD || item == ITM_RNG_OLD || item == ITM_DENMAX2_OLD || item == ITM_YY_DFLT_OLD;
}

bool tamIsPlainValueItem(int16_t item) {
  return item == ITM_GTOP || item == ITM_SKIP || item == ITM_BACK || tamIsOldParamItem(item);
}

// Without subroutine data the answer is 0, which makes the upper limit -1 in tamRangeInForce, so
// no local register number is in range.
int16_t tamLocalRegisters(void) {
  return currentSubroutineLevelData == nullptr ? 0 : (int16_t)currentSubroutineLevelData->numberOfLocalRegisters;
}

bool tamLocalFlagsExist(void) {
  return currentLocalFlags != nullptr;
}

// An indirect argument names a register that holds the value, so the item's own limits do not
// apply to it. With a dot the limit is the last local register, for example 0 to 4 when five
// exist, but in program entry it is a fixed 98, independent of the registers allocated at that
// moment. Direct local flags stop at 31 in either case.
void tamRangeInForce(int16_t *minimum, int16_t *maximum) {
  if(tam.indirect) {
    *minimum = 0;
    *maximum = !tam.dot ? 99 : calcMode == CM_PEM ? 98 : (int16_t)(tamLocalRegisters() - 1);
  }
  else if(tam.dot) {
    *minimum = 0;
    *maximum = tamIsFlagKind() ? 31 : calcMode == CM_PEM ? 98 : (int16_t)(tamLocalRegisters() - 1);
  }
  else {
    *minimum = tam.min;
    *maximum = tam.max;
  }
}

// The order of the tests matters: a menu name gets 8 whatever the function is, and ITM_42STRING is
// tested before the general string limit of 13, which would otherwise apply to a TM_STRING entry.
int16_t tamNameLimit(void) {
  if(tam.mode == TM_MENU) {
    return 8;
  }
  if(tam.function == ITM_42STRING) {
    return 14;
  }
  return tam.mode == TM_STRING ? 13 : 6;
}

// The number of digit positions the prompt shows: a maximum of 99 gives 2, 100 gives 3. ITM_GTOP
// never gets fewer than 3. An empty range with maximum -1 still gives 1.
int16_t _tamMaxDigits(int16_t max) {
  if(tam.function == ITM_GTOP) {
    return max <= 999 ? 3 : max <= 9999 ? 4 : 5;
  }
  return max <= 9 ? 1 : max <= 99 ? 2 : max <= 999 ? 3 : max <= 9999 ? 4 : 5;
}

// ---------------------------------------------------------------------------
// The composite items
// ---------------------------------------------------------------------------

typedef struct {
  int16_t operation;
  int16_t composite;
} tamOperation_t;

// Pairs the operation key pressed after STO with the single item that does both. Each operation of
// RclOperations must also be here, because tamIsOperatorItem searches this table alone.
static const tamOperation_t StoOperations[] = {
  {ITM_ADD, ITM_STOADD},     {ITM_SUB, ITM_STOSUB},     {ITM_MULT, ITM_STOMULT},   {ITM_DIV, ITM_STODIV},
  {ITM_Max, ITM_STOMAX},     {ITM_Min, ITM_STOMIN},     {ITM_Config, ITM_STOCFG},  {ITM_Stack, ITM_STOS},
  {ITM_dddEL, ITM_STOEL},    {ITM_dddIJ, ITM_STOIJ},    {ITM_dddVEL, ITM_STOVEL},  {ITM_dddVEL1, ITM_STOVEL1},
  {ITM_dddVEL2, ITM_STOVEL2}, {ITM_dddVEL3, ITM_STOVEL3}, {ITM_dddIX, ITM_INDEX},
};
static_assert(std::size(StoOperations) == 15);

// One entry shorter than the STO table: ITM_dddIX has no recall form, so tamOperation falls back
// to the plain function for it.
static const tamOperation_t RclOperations[] = {
  {ITM_ADD, ITM_RCLADD},     {ITM_SUB, ITM_RCLSUB},     {ITM_MULT, ITM_RCLMULT},   {ITM_DIV, ITM_RCLDIV},
  {ITM_Max, ITM_RCLMAX},     {ITM_Min, ITM_RCLMIN},     {ITM_Config, ITM_RCLCFG},  {ITM_Stack, ITM_RCLS},
  {ITM_dddEL, ITM_RCLEL},    {ITM_dddIJ, ITM_RCLIJ},    {ITM_dddVEL, ITM_RCLVEL},  {ITM_dddVEL1, ITM_RCLVEL1},
  {ITM_dddVEL2, ITM_RCLVEL2}, {ITM_dddVEL3, ITM_RCLVEL3},
};
static_assert(std::size(RclOperations) == 14);

bool tamIsOperatorItem(int16_t item) {
  for(const tamOperation_t &o : StoOperations) {
    if(o.operation == item) {
      return true;
    }
  }
  return false;
}

// The item that the entry stands for at this moment. STO followed by ITM_ADD answers ITM_STOADD;
// as long as currentOperation equals the function, no operation has been chosen and the function
// itself is the answer.
int16_t tamOperation(void) {
  if(tam.mode == TM_STORCL && tam.currentOperation != tam.function) {
    const tamOperation_t *table = tam.function == ITM_STO ? StoOperations : RclOperations;
    const size_t count = tam.function == ITM_STO ? std::size(StoOperations) : std::size(RclOperations);
    for(size_t i = 0; i < count; i++) {
      if(table[i].operation == tam.currentOperation) {
        return table[i].composite;
      }
    }
    return tam.function;
  }
  // The answer follows the menu on display at the time of the call, so it can change during one
  // entry.
  if(tam.mode == TM_DELITM) {
    if(currentMenu() == -MNU_PROGS) {
      return ITM_DELITM_PROG;
    }
    if(currentMenu() == -MNU_MENUS) {
      return ITM_DELITM_MENU;
    }
  }
  return tam.function;
}

// ---------------------------------------------------------------------------
// Menus
// ---------------------------------------------------------------------------

int16_t tamStoRclMenu(void) {
  const int16_t shown = currentMenu();
  if(tam.function == ITM_STO) {
    return shown == -MNU_TVM ? (int16_t)-MNU_TAMSTO_TVM : (int16_t)-MNU_TAMSTO;
  }
  return shown == -MNU_TVM || shown == -MNU_AMORT ? (int16_t)-MNU_TAMRCL_TVM : (int16_t)-MNU_TAMRCL;
}

// Menu ids are passed as negative numbers, and 0 means the kind has no menu. The kind is a
// parameter because tam.mode may already have been reduced to TM_VALUE, and because TM_KEY changes
// its menu once the key is known.
int16_t tamMenuOfKind(uint16_t kind) {
  switch(kind) {
    case TM_VALUE:
      if(tam.function == ITM_DENMAX2) return -MNU_TAMNONREGMAX;
      if(tam.function == ITM_YY_DFLT) return -MNU_TAMNONREGTRK;
      if(tam.function == ITM_PNORM) return -MNU_TAMNORM;
      return -MNU_TAMNONREG;
    case TM_VALUE_CHB:  return -MNU_TAMNONREG;
    case TM_VALUE_MAX:  return -MNU_TAMNONREGMAX;
    case TM_VALUE_TRK:  return -MNU_TAMNONREGTRK;
    case TM_VALUE_NORM: return -MNU_TAMNORM;
    case TM_REGISTER:
    case TM_M_DIM:      return -MNU_TAM;
    case TM_FLAGR:
    case TM_FLAGW:      return -MNU_TAMFLAG;
    case TM_STORCL:     return tamStoRclMenu();
    case TM_SHUFFLE:    return -MNU_TAMSHUFFLE;
    case TM_LABEL:      return tam.function == ITM_ASSIGN ? (int16_t)-MNU_TAMALPHA : (int16_t)-MNU_TAMLABEL;
    case TM_SOLVE:      return tam.function == ITM_SOLVE && calcMode == CM_PEM ? (int16_t)-MNU_TAMVARONLY : (int16_t)-MNU_TAMLBLONLY;
    case TM_NEWMENU:    return -MNU_TAMALPHA;
    case TM_KEY:        return tam.keyInputFinished ? (int16_t)-MNU_TAMLABEL : (int16_t)-MNU_TAM;
    case TM_DELITM:     return -ITM_DELITM;
    case TM_MENU:       return -MNU_TAMMENU;
    case TM_LBLONLY:    return -MNU_TAMLBLONLY;
    case TM_VARONLY:    return -MNU_TAMVARONLY;
    case TM_STRING:     return -MNU_TAMALPHA;
    case TM_CMP:        return -MNU_TAMCMP;
    default:            return 0;
  }
}

// The popped menu no longer belongs to the ones to close at the end, so the count goes down with
// it, but not below zero.
void tamReplaceTopMenu(int16_t id) {
  popSoftmenu();
  if(numberOfTamMenusToPop > 0) {
    numberOfTamMenusToPop--;
  }
  showSoftmenu(id);
}

void tamKeysToAlpha(void) {
  setSystemFlag(FLAG_ALPHA);
  calcModeAim(NOPARAM);
}

// ---------------------------------------------------------------------------
// Start
// ---------------------------------------------------------------------------

static bool mvarShown(void) {
  return catalog == CATALOG_MVAR;
}

// "#" typed in number entry: the base suffix goes to the entry itself.
static void hashInNumberEntry(int16_t item) {
  lastIntegerBase = 0;
  resetShiftState();
  tam.mode = 0;
  for(;;) {
    const size_t length = strlen(aimBuffer);
    if(length <= 1 || strchr(aimBuffer, '#') == nullptr || aimBuffer[length - 1] == '#') {
      break;
    }
    addItemToNimBuffer(ITM_BACKSPACE);
    if(strlen(aimBuffer) >= length) {
      break;  // the entry refused to shrink
    }
  }
  addItemToNimBuffer(item);
  refreshRegisterLine(REGISTER_X);
}

void tamEnterMode(int16_t item) {
  // The item is used as an index into indexOfItems, so a value outside the table must be turned
  // away before the first access.
  if(item < 0 || item >= LAST_ITEM) {
    return;
  }
  // 1. Kind, function and range
  uint16_t kind = indexOfItems[item].param;
  int16_t function = item;
  if(item == ITM_ASSIGN) {
    kind = TM_LABEL;
  }
  else if(item == ITM_USERMODE) {
    kind     = TM_NEWMENU;
    function = ITM_ASSIGN;
  }
  else if(calcMode == CM_PEM && (item == ITM_KEY || item == ITM_42KEY)) {
    // A KEY step holds the key number and a GTO with its label: in program
    // entry KEY asks for both, as KEYG does (KEYX gives the XEQ form).
    function = item == ITM_KEY ? ITM_KEYG : ITM_42KEYG;
    // The kind is read again from the replacement item; the limits below also come from function
    // rather than item.
    kind     = indexOfItems[function].param;
  }
  // Nothing in tam has been changed yet, so an item that takes no argument of a known kind leaves
  // the previous state intact.
  if(kind < TM_VALUE || kind > TM_CMP) {
    char text[80];
    snprintf(text, sizeof(text), "In function %s:%d is an unexpected value for %s!", "tamEnterMode", (int)kind, "tam.mode");
    displayBugScreen(text);
    return;
  }

  // 2. "#" in number entry
  if(calcMode == CM_NIM && (item == ITM_toINT || item == ITM_HASH_Zorb)) {
    hashInNumberEntry(item);
    return;
  }

  // Must be taken before tam.mode is overwritten: the alpha flag means a text step only when no
  // argument entry was running.
  const bool textStepTyped = calcMode == CM_PEM && tam.mode == 0 && getSystemFlag(FLAG_ALPHA);
  tam.mode     = kind;
  tam.function = function;
  // Both limits are packed in one field, the minimum above the lowest TAM_MAX_BITS bits and the
  // maximum within them.
  tam.min      = (int16_t)(indexOfItems[function].tamMinMax >> TAM_MAX_BITS);
  tam.max      = (int16_t)TAM_MAX_VALUE(indexOfItems[function].tamMinMax);
  screenUpdatingMode = SCRUPD_AUTO;

  // 3. An open entry closes first
  if(calcMode == CM_NIM) {
    closeNim();
  }
  else if(calcMode == CM_PEM) {
    if(textStepTyped) {
      // the text step being typed ends; the new step goes after it
      pemCloseAlphaInput();
      aimBuffer[0] = 0;
      // Step pointer and step number move back together, or they would name different steps. On
      // step 1 both stay, as there is no earlier step in the program to go to.
      if(currentLocalStepNumber > 1) {
        currentStep = findPreviousStep(currentStep);
        currentLocalStepNumber--;
      }
    }
    else if(aimBuffer[0] != 0 && !getSystemFlag(FLAG_ALPHA)) {
      pemCloseNumberInput();
      aimBuffer[0] = 0;
      if(currentLocalStepNumber > 1) {
        currentStep = findPreviousStep(currentStep);
        currentLocalStepNumber--;
      }
    }
    else if(aimBuffer[0] == 0) {
      scrollPemForwards();
    }
  }

  // 4. State
  if(item == ITM_ASSIGN) {
    aimBuffer[0] = 0;
  }
  tam.alpha            = item == ITM_ASSIGN;
  alphaCursor          = 0;
  // Equal to the function means that no store or recall operation has been chosen; tamOperation
  // relies on this.
  tam.currentOperation = tam.function;
  tam.digitsSoFar      = 0;
  tam.dot              = false;
  tam.indirect         = false;
  tam.value            = 0;
  tam.value0           = 0;
  tam.key              = 0;
  tam.keyAlpha         = false;
  tam.keyDot           = false;
  tam.keyIndirect      = false;
  tam.keyInputFinished = false;

  // 5. The menu of the kind
  const bool viewItem = tam.function == ITM_VIEW || tam.function == ITM_AVIEW;
  bool openMenu = true;
  // When the variable catalog is on display, VIEW, AVIEW and the store and recall kinds pick from
  // it directly, so no argument menu is laid over it.
  if((kind == TM_VALUE || kind == TM_VALUE_CHB || kind == TM_VALUE_MAX || kind == TM_VALUE_TRK || kind == TM_VALUE_NORM || kind == TM_REGISTER
      || kind == TM_M_DIM || kind == TM_KEY) && viewItem && mvarShown()) {
    openMenu = false;
  }
  if(kind == TM_STORCL && mvarShown()) {
    openMenu = false;
  }
  if(kind == TM_STRING) {
    tam.alpha    = true;
    aimBuffer[0] = 0;
    alphaCursor  = 0;
    tamKeysToAlpha();
  }
  if(openMenu) {
    // Done before the kinds are merged below, since the original kind selects the menu.
    showSoftmenu(tamMenuOfKind(kind));
  }
  // These three differ from TM_VALUE only in the menu they open; from here on the entry treats
  // them alike. TM_VALUE_CHB keeps its own mode.
  if(kind == TM_VALUE_MAX || kind == TM_VALUE_TRK || kind == TM_VALUE_NORM) {
    tam.mode = TM_VALUE;
  }
  if(kind == TM_NEWMENU || kind == TM_STRING) {
    screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_MENU;
  }

  // 6. Prompt and captions
  numberOfTamMenusToPop = openMenu ? 1 : 0;
  _tamUpdateBuffer();
  clearSystemFlag(FLAG_ALPHA);
  // The alpha flag was cleared just above for all kinds, so the two that take typed text need it
  // set again, with an empty buffer to type into.
  if(kind == TM_NEWMENU || kind == TM_STRING) {
    aimBuffer[0] = 0;
    tamKeysToAlpha();
  }
  else {
    tamCaptionsArgument();
  }
}

// ---------------------------------------------------------------------------
// End
// ---------------------------------------------------------------------------

void leaveTamModeIfEnabled(void) {
  // Makes the call harmless when no entry is active, so callers need not test first.
  if(tam.mode == 0) {
    return;
  }
  if(screenUpdatingMode & (SCRUPD_MANUAL_STACK | SCRUPD_SKIP_STACK_ONE_TIME)) {
    clearTamBuffer();
  }
  // Has to be worked out while tam.mode still holds the kind, before it is cleared below. The
  // variable menu was there before the entry, so it remains, along with its catalog setting.
  const bool keepMenus = (tam.mode == TM_STORCL || tam.function == ITM_VIEW || tam.function == ITM_AVIEW) && currentMenu() == -MNU_MVAR;
  if(keepMenus) {
    numberOfTamMenusToPop = 0;
  }
  else {
    catalog = CATALOG_NONE;
  }
  tam.alpha = false;
  // The mode is cleared before the menus are popped, so code that runs during the pops already
  // finds the entry ended.
  tam.mode  = 0;
  clearSystemFlag(FLAG_ALPHA);
  for(; numberOfTamMenusToPop > 0; numberOfTamMenusToPop--) {
    popSoftmenu();
  }
  numberOfTamMenusToPop = 0;
  tamBuffer[0] = 0;
  // The captions return to those of the mode underneath. Text and equation style modes get the
  // letters back; modes not listed keep the captions they have.
  switch(calcMode) {
    case CM_NORMAL: case CM_PEM: case CM_ASSIGN: case CM_MIM: case CM_TIMER:
      tamCaptionsNormal();
      break;
    case CM_AIM: case CM_EIM:
      tamCaptionsAlpha();
      break;
    default:
      break;
  }
  if(calcMode == CM_PEM) {
    hourGlassIconEnabled = false;
  }
}

// ---------------------------------------------------------------------------
// Prompt
// ---------------------------------------------------------------------------

// The prompt is built whole in a larger buffer, then fitted to tamBuffer.
#define PROMPT_WORK_LENGTH 128

// Appends the whole glyphs of text that fit, with the terminator, in
// `length` bytes of dest.
static void appendGlyphsWithin(char *dest, const char *text, size_t length) {
  size_t used = strlen(dest);
  for(int16_t pos = 0; text[pos] != 0;) {
    const int16_t next = stringNextGlyph(text, pos);
    const size_t size = (size_t)(next > pos ? next - pos : 1);
    if(used + size >= length) {
      break;
    }
    memcpy(dest + used, text + pos, size);
    used += size;
    dest[used] = 0;
    pos = (int16_t)(pos + (int16_t)size);
  }
}

// Appends text to the prompt, cut at a glyph boundary when it does not fit.
static void appendToPrompt(char *prompt, const char *text) {
  appendGlyphsWithin(prompt, text, PROMPT_WORK_LENGTH);
}

// The name with the cursor glyph after its alphaCursor-th glyph; answers
// the offset in the prompt just after the cursor.
static int16_t appendNameWithCursor(char *prompt, const char *name) {
  const size_t before = strlen(prompt);
  char withCursor[AIM_BUFFER_LENGTH + 4];
  int16_t cut = 0;
  for(uint16_t g = 0; g < alphaCursor && name[cut] != 0; g++) {
    cut = stringNextGlyph(name, cut);
  }
  memcpy(withCursor, name, (size_t)cut);
  withCursor[cut] = 0;
  strcat(withCursor, STD_CURSOR);
  strncat(withCursor, name + cut, sizeof(withCursor) - strlen(withCursor) - 1);
  appendToPrompt(prompt, withCursor);
  return (int16_t)(before + (size_t)cut + 2);
}

// While the prompt is longer than tamBuffer holds, the glyphs from byte
// `from` on, but not those from byte `keep` on, give way to one ellipsis
// glyph. Answers the bytes the prompt lost.
static int16_t elideFrom(char *prompt, int16_t from, int16_t keep) {
  const int16_t length = (int16_t)strlen(prompt);
  if(length < TAM_BUFFER_LENGTH) {
    return 0;
  }
  int16_t cut = from;
  while(cut < keep && length - (cut - from) + 2 > TAM_BUFFER_LENGTH - 1) {
    cut = stringNextGlyph(prompt, cut);
  }
  // Replacing two bytes or fewer with the two-byte ellipsis would save nothing, so the prompt
  // stays as it is.
  if(cut - from <= 2) {
    return 0;
  }
  // Source and destination overlap, hence memmove; the added 1 carries the terminator along.
  memmove(prompt + from + 2, prompt + cut, strlen(prompt + cut) + 1);
  memcpy(prompt + from, STD_ELLIPSIS, 2);
  return (int16_t)(cut - from - 2);
}

// The prompt into tamBuffer: a name too long for it loses its first glyphs
// (then those of a parked key name) to an ellipsis, so that the cursor
// stays; what still does not fit is cut at its end.
static void fitPrompt(char *prompt, int16_t nameStart, int16_t parkedStart, int16_t parkedEnd, int16_t cursorEnd) {
  if(nameStart >= 0 && cursorEnd >= 0) {
    // Stopping at cursorEnd - 2 protects the two-byte cursor glyph itself. The bytes lost are
    // subtracted so that the next test sees where the cursor now is.
    cursorEnd = (int16_t)(cursorEnd - elideFrom(prompt, nameStart, (int16_t)(cursorEnd - 2)));
    if(parkedStart >= 0 && cursorEnd >= TAM_BUFFER_LENGTH) {
      elideFrom(prompt, parkedStart, parkedEnd);
    }
  }
  tamBuffer[0] = 0;
  appendGlyphsWithin(tamBuffer, prompt, TAM_BUFFER_LENGTH);
}

// Value 7 with 2 digits typed and 4 positions gives "07__": leading zeros that were typed stay
// visible, and the rest are placeholders. With no digits typed the value is not shown at all. The
// bound on n leaves room for the terminator.
static void appendDigits(char *prompt, int16_t value, int16_t digits, int16_t positions) {
  char text[16];
  int16_t n = 0;
  if(digits > 0) {
    n = (int16_t)snprintf(text, sizeof(text), "%0*d", (int)digits, (int)value);
  }
  for(int16_t i = digits; i < positions && n < (int16_t)sizeof(text) - 1; i++) {
    text[n++] = '_';
  }
  text[n] = 0;
  appendToPrompt(prompt, text);
}

void _tamUpdateBuffer(void) {
  if(tam.mode == 0) {
    return;
  }
  if(calcMode == CM_ASSIGN) {
    updateAssignTamBuffer();   // a name of the assignment is being typed
    return;
  }
  char prompt[PROMPT_WORK_LENGTH] = "";
  // Byte offsets into the prompt, with -1 for a part that is absent; fitPrompt shortens only the
  // parts that are present.
  int16_t nameStart = -1, parkedStart = -1, parkedEnd = -1, cursorEnd = -1;

  if(tam.mode == TM_KEY) {
    const bool classic = tam.function == ITM_42KEYG || tam.function == ITM_42KEYX;
    appendToPrompt(prompt, classic ? " 42KEY " : "KEY ");
    if(tam.keyInputFinished) {
      if(tam.keyIndirect) {
        appendToPrompt(prompt, STD_RIGHT_ARROW);
      }
      if(tam.keyDot) {
        appendToPrompt(prompt, ".");
      }
      if(tam.keyAlpha) {
        // The key's name is kept from byte 512 of aimBuffer, because the start of the buffer now
        // holds the label being typed. Sixteen bytes are taken and a terminator is added, so the
        // copy ends whatever follows them.
        char parked[17];
        memcpy(parked, aimBuffer + 512, 16);
        parked[16] = 0;
        appendToPrompt(prompt, STD_LEFT_SINGLE_QUOTE);
        // Start and end are taken inside the quotes, so shortening the name leaves both quotes
        // standing.
        parkedStart = (int16_t)strlen(prompt);
        appendToPrompt(prompt, parked);
        parkedEnd = (int16_t)strlen(prompt);
        appendToPrompt(prompt, STD_RIGHT_SINGLE_QUOTE);
      }
      else {
        char number[8];
        snprintf(number, sizeof(number), "%02d", (int)tam.key);
        appendToPrompt(prompt, number);
      }
      appendToPrompt(prompt, tam.function == ITM_KEYX || tam.function == ITM_42KEYX ? " XEQ " : " GTO ");
    }
  }
  else {
    appendToPrompt(prompt, indexOfItems[tamOperation()].itemCatalogName);
    appendToPrompt(prompt, " ");
  }

  if(tam.mode == TM_SHUFFLE) {
    char slots[5];
    for(int i = 0; i < 4; i++) {
      // The low eight bits of tam.value hold four two-bit stack letters, and bits 8, 10, 12 and 14
      // tell which slots are filled. The value 0x0506 has slots 0 and 1 filled with 2 and 1 and
      // shows "zy__".
      slots[i] = (tam.value & (1 << (8 + 2 * i))) ? "xyzt"[(tam.value >> (2 * i)) & 3] : '_';
    }
    slots[4] = 0;
    appendToPrompt(prompt, slots);
  }
  else {
    if(tam.indirect) {
      appendToPrompt(prompt, STD_RIGHT_ARROW);
    }
    if(tam.dot) {
      appendToPrompt(prompt, ".");
    }
    if(tam.alpha) {
      appendToPrompt(prompt, STD_LEFT_SINGLE_QUOTE);
      nameStart = (int16_t)strlen(prompt);
      // An empty name shows just the opening quote and the cursor; the closing quote appears with
      // the first glyph.
      if(aimBuffer[0] == 0) {
        appendToPrompt(prompt, STD_CURSOR);
        cursorEnd = (int16_t)strlen(prompt);
      }
      else {
        cursorEnd = appendNameWithCursor(prompt, aimBuffer);
        appendToPrompt(prompt, STD_RIGHT_SINGLE_QUOTE);
      }
    }
    else {
      int16_t minimum, maximum;
      // The range is asked for afresh at each update, because a dot or an indirection changes the
      // number of positions: a direct local flag, with maximum 31, shows two.
      tamRangeInForce(&minimum, &maximum);
      appendDigits(prompt, tam.value, tam.digitsSoFar, _tamMaxDigits(maximum));
    }
  }
  fitPrompt(prompt, nameStart, parkedStart, parkedEnd, cursorEnd);
}
