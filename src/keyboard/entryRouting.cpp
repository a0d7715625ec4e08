// The item router of the entry buffers, the catalog letter jump, the
// equation-editor templates and the item lists of the matrix editor.
//
// Rules of this file:
//  1. Nothing is inserted into aimBuffer unless the text, the insertion and
//     the terminator fit its AIM_BUFFER_LENGTH bytes; a refused insertion
//     opens the fault screen and changes nothing.
//  2. The matrix editor's services are called only when they are linked in.
#include "keyboard/entryRouting.h"

#include "core/defines.h"
#include "core/entryState.h"
#include "core/screenRefreshMarks.h"
#include "core/temporaryInformation.h"
#include "keyboard/alphaEntry.h"
#include "core/charString.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/items.h"
#include "core/notBuiltYet.h"
#include "core/sort.h"
#include "keyboard/calcModes.h"
#include "keyboard/keyTimers.h"
#include "mathematics/matrixIndexing.h"
#include "keyboard/numberEntry.h"
#include "pelmo-gtk/hal/lcd.h"
#include "core/fonts.h"
#include "screen/screen.h"
#include "menus/softmenus.h"
#include "solver/equation.h"
#include "ui/matrixEditor.h"
#include "ui/tam.h"
#include "ui/tamInput.h"

#include <cstdio>
#include <cstring>
#include <iterator>

// Sends an entered item to the place that is taking input: text entry, the catalog letter search,
// argument entry, number entry or the matrix editor. addItemToBuffer chooses by calcMode, tam,
// catalog and fnKeyInCatalog, and the first branch that matches wins, so the order of its tests
// matters. Text items are turned into characters or templates, measured, then placed in aimBuffer
// at the cursor. Catalog letters collect in asmBuffer instead, which drives a binary search of the
// top menu until resetAlphaSelectionBuffer empties it. The matrix editor sorts its items through
// the lists below before it acts.
char asmBuffer[ASM_BUFFER_LENGTH] = "";

// ---------------------------------------------------------------------------
// The item lists of the matrix editor
// ---------------------------------------------------------------------------
static const uint16_t MimFunctionsType0[] = {
  ITM_EXPONENT, ITM_PERIOD, ITM_0, ITM_1, ITM_2, ITM_3, ITM_4, ITM_5, ITM_6, ITM_7, ITM_8, ITM_9, ITM_CHS, ITM_CONSTpi,
};
static_assert(std::size(MimFunctionsType0) == 14);

static const uint16_t MimFunctionsType1[] = {
  ITM_STO, ITM_STOADD, ITM_STOSUB, ITM_STOMULT, ITM_STODIV, ITM_STOMAX, ITM_STOMIN, ITM_RCL, ITM_RCLADD, ITM_RCLSUB, ITM_RCLMULT,
  ITM_RCLDIV, ITM_RCLMAX, ITM_RCLMIN, ITM_CF, ITM_SF, ITM_FF, ITM_CNST, ITM_ALL, ITM_ENG, ITM_FIX, ITM_DSP, ITM_SCI, ITM_SIGFIG,
  ITM_UNIT, ITM_IRFRAC, ITM_DENMAX2, ITM_SDL, ITM_SDR, ITM_RDP, ITM_RMODE, ITM_RSD, ITM_DEG, ITM_GRAD, ITM_MULPI, ITM_RAD,
};
static_assert(std::size(MimFunctionsType1) == 36);

// The named one-argument functions; the constant items 128..206 and
// 208..212 belong to the same list.
static const uint16_t MimFunctionsType2Named[] = {
  ITM_SQUARE, ITM_CUBE, ITM_SQUAREROOTX, ITM_CUBEROOT, ITM_2X, ITM_EXP, ITM_ROUND2, ITM_10x, ITM_LOG2, ITM_LN, ITM_LOG10, ITM_1ONX,
  ITM_cos, ITM_cosh, ITM_sin, ITM_sinh, ITM_tan, ITM_tanh, ITM_arccos, ITM_arcosh, ITM_arcsin, ITM_arsinh, ITM_arctan, ITM_artanh,
  ITM_CEIL, ITM_FLOOR, ITM_DECR, ITM_INC, ITM_IP, ITM_FP, ITM_MAGNITUDE, ITM_NEXTP, ITM_XFACT, ITM_LOGICALNOT, ITM_NSIGMA,
  ITM_SIGMAx, ITM_SIGMAy, ITM_SIGMAx2, ITM_SIGMAx2y, ITM_SIGMAy2, ITM_SIGMAxy, ITM_SIGMAlnxy, ITM_SIGMAlnx, ITM_SIGMAln2x,
  ITM_SIGMAylnx, ITM_SIGMAlny, ITM_SIGMAln2y, ITM_SIGMAxlny, ITM_SIGMAx2lny, ITM_SIGMAlnyonx, ITM_SIGMAx2ony, ITM_SIGMA1onx,
  ITM_SIGMA1onx2, ITM_SIGMAxony, ITM_SIGMA1ony, ITM_SIGMA1ony2, ITM_SIGMAx3, ITM_SIGMAx4, ITM_BATT, ITM_BN, ITM_BNS, ITM_CONJ,
  ITM_CORR, ITM_COV, ITM_BESTFQ, ITM_DAY, ITM_DtoJ, ITM_DTtoJ, ITM_ERF, ITM_ERFC, ITM_EXPT, ITM_FIB, ITM_DISK, ITM_GD, ITM_GDM1,
  ITM_IM, ITM_JtoDT, ITM_LASTX, ITM_LNGAMMA, ITM_LocRQ, ITM_MANT, ITM_MEM, ITM_MONTH, ITM_sincpi, ITM_RAN, ITM_RE, ITM_REexIM,
  ITM_RMODEQ, ITM_EX1, ITM_ROUNDI2, ITM_SETSIG2, ITM_SIGN, ITM_GET_ADM, ITM_GET_ISM, ITM_GET_REALDF, ITM_GET_NDEC, ITM_GET_DMX,
  ITM_SMW, ITM_SSIZE, ITM_LN1X, ITM_SW, ITM_SXY, ITM_TICKS, ITM_UNITV, ITM_WDAY, ITM_WM, ITM_WP, ITM_WM1, ITM_XW, ITM_YEAR,
  ITM_GAMMAX, ITM_zetaX, ITM_STDDEVPOP, ITM_M1X, ITM_HRtoTM, ITM_toREAL, ITM_Kk, ITM_Ek, ITM_ARG, ITM_op_a, ITM_op_a2, ITM_EE_EXP_TH,
};
// The two constant ranges give 79 and 5 items, so this holds the named list to 122 entries. Adding
// or removing a function means changing the total too; a duplicate entry is counted like any
// other.
static_assert(std::size(MimFunctionsType2Named) + (206 - 128 + 1) + (212 - 208 + 1) == 206);

// Both ends belong to the range, so {1902, 1903} covers two items.
typedef struct {
  uint16_t first;
  uint16_t last;
} itemRange_t;

// The gap between the ranges leaves 207 out.
static constexpr itemRange_t MimFunctionsType2Constants[] = {{128, 206}, {208, 212}};

static constexpr itemRange_t MimFunctionsType3Conv[] = {
  {220, 395}, {1902, 1903}, {2084, 2101}, {2163, 2164}, {2167, 2190}, {2204, 2221}, {2464, 2469}, {2658, 2661}, {2665, 2674}, {2743, 2754},
};

// Being constexpr, it lets the assertion below check the table while compiling: the ten conversion
// ranges add up as 176+2+18+2+24+18+6+4+10+12 = 272.
static constexpr size_t rangeCount(const itemRange_t *ranges, size_t n) {
  size_t count = 0;
  for(size_t i = 0; i < n; i++) {
    count += (size_t)(ranges[i].last - ranges[i].first + 1);
  }
  return count;
}
static_assert(rangeCount(MimFunctionsType3Conv, std::size(MimFunctionsType3Conv)) == 272);

// N is deduced from the array argument, so the lists need neither an end mark nor a separate
// length.
template <size_t N>
static bool inList(uint16_t com, const uint16_t (&list)[N]) {
  for(const uint16_t entry : list) {
    if(entry == com) {
      return true;
    }
  }
  return false;
}

template <size_t N>
static bool inRanges(uint16_t com, const itemRange_t (&ranges)[N]) {
  for(const itemRange_t &range : ranges) {
    if(com >= range.first && com <= range.last) {
      return true;
    }
  }
  return false;
}

// fType picks the list: 0 for number keys, 1 for functions run after the element is closed, 2 for
// one-argument functions and constants. Any other value tests the conversion ranges.
bool isFunctionInMim(uint16_t com, uint8_t fType) {
  switch(fType) {
    case 0:  return inList(com, MimFunctionsType0);
    case 1:  return inList(com, MimFunctionsType1);
    case 2:  return inRanges(com, MimFunctionsType2Constants) || inList(com, MimFunctionsType2Named);
    default: return inRanges(com, MimFunctionsType3Conv);
  }
}

// ---------------------------------------------------------------------------
// Catalog letter jump
// ---------------------------------------------------------------------------
#define X_ASM_BAR       304
#define X_ASM_LETTERS   340
#define ASM_JUMP_MS    3000

// Clears the letter field before drawing, so a shorter text leaves no remains of a longer one. In
// graph mode nothing is drawn.
void light_ASB_icon(void) {
  if(calcMode == CM_GRAPH) {
    return;
  }
  lcd_fill_rect(X_ASM_BAR, 18, 9, 2, LCD_EMPTY_VALUE);
  lcd_fill_rect(X_ASM_LETTERS, 0, 22, 20, 0);
  showString(asmBuffer, &standardFont, X_ASM_LETTERS, 0, vmNormal, true, true);
}

void kill_ASB_icon(void) {
  lcd_fill_rect(X_ASM_BAR, 18, 9, 2, 0);
  lcd_fill_rect(X_ASM_LETTERS, 0, 22, 20, 0);
}

// Ends a letter search. With fnKeyInCatalog cleared, the next item entered in an open catalog is
// taken as a search letter again, and the empty buffer makes it the first one.
void resetAlphaSelectionBuffer(void) {
  asmBuffer[0]   = 0;
  fnKeyInCatalog = false;
  fnTimerStop(TO_ASM_ACTIVE);
  kill_ASB_icon();
}

// The name of candidate i of the top menu.
static const char *candidateName(int16_t row, int16_t i) {
  // Rows above 21 are described by the fixed softmenu table; the rows up to 21 take their names
  // from the text in dynamicSoftmenu. findFirstItem splits at the same number, and the two must
  // agree.
  if(row > 21) {
    int16_t item = softmenu[row].softkeyItem[i];
    // A negative entry is looked up under its positive number, since indexOfItems cannot be
    // indexed below zero.
    if(item < 0) {
      item = (int16_t)-item;
    }
    return item < NUMBER_OF_ITEMS ? indexOfItems[item].itemCatalogName : "";
  }
  return getNthString(dynamicSoftmenu[row].menuContent, i);
}

// Returns the index of the first name that does not sort before twoLetters, or the last index if
// all of them do. The names must already be in compareString order. With A, C, E and the search
// text D, the middle C sorts before D, so first becomes 1, and the final comparison returns 2. An
// empty menu gives 0.
int16_t findFirstItem(const char *twoLetters) {
  const int16_t row = softmenuStack[0].softmenuId;
  int16_t       n;
  if(row > 21) {
    n = softmenu[row].numItems;
    // Empty entries at the end are dropped, because their names would break the sorted order the
    // search relies on.
    while(n > 0 && softmenu[row].softkeyItem[n - 1] == 0) {
      n--;
    }
  }
  else {
    if(row < 0 || dynamicSoftmenu[row].menuContent == nullptr) {
      return 0;
    }
    n = dynamicSoftmenu[row].numItems;
  }
  if(n <= 0) {
    return 0;
  }
  int16_t first = 0, last = (int16_t)(n - 1);
  // Stops when first and last are neighbours or equal; with a gap of one, middle would equal first
  // and the loop could run forever. The last comparison then decides between the two.
  while(last - first > 1) {
    const int16_t middle = (int16_t)((first + last) / 2);
    if(compareString(twoLetters, candidateName(row, middle), CMP_CLEANED_STRING_ONLY) > 0) {
      first = middle;
    }
    else {
      last = middle;
    }
  }
  return compareString(twoLetters, candidateName(row, first), CMP_CLEANED_STRING_ONLY) > 0 ? last : first;
}

static void catalogLetterJump(uint16_t item) {
  // Backspace leaves the catalog for normal mode instead of removing a letter.
  if(item == ITM_BACKSPACE) {
    calcModeNormal();
    return;
  }
  const char *label = item < NUMBER_OF_ITEMS ? indexOfItems[item].itemSoftmenuName : "";
  // Items with a one-glyph label count as letters, and at most one glyph may be waiting, so a
  // search text grows to two glyphs. A third letter is ignored until the buffer is reset.
  if(stringGlyphLength(label) == 1 && stringGlyphLength(asmBuffer) <= 1 && item != ITM_CR && item != ITM_ROOT_SIGN && currentSoftmenuScrolls()) {
    const size_t used = strlen(asmBuffer), size = strlen(label);
    // Glyphs can take several bytes, so the glyph limit above does not replace this byte check.
    // The strict comparison keeps room for the terminator, which the copy of size + 1 bytes brings
    // along.
    if(used + size < ASM_BUFFER_LENGTH) {
      memcpy(asmBuffer + used, label, size + 1);
      softmenuStack[0].firstItem = findFirstItem(asmBuffer);
      setCatalogLastPos();
      fnTimerStart(TO_ASM_ACTIVE, TO_ASM_ACTIVE, ASM_JUMP_MS);
      light_ASB_icon();
      doRefreshSoftMenu = true;
    }
  }
  if(calcMode == CM_PEM) {
    hourGlassIconEnabled = false;
  }
}

// ---------------------------------------------------------------------------
// Equation-editor templates
// ---------------------------------------------------------------------------
typedef struct {
  uint16_t    item;
  const char *text;
  // Counted in glyphs, not bytes, from the insertion point. LOG() has five glyphs, and 4 puts the
  // cursor between the parentheses; 0 leaves it before the inserted text.
  int16_t     advance;
} equationTemplate_t;

// Searched before the general rules of equationTemplate, so a row here overrides the name or label
// the item would otherwise give.
static const equationTemplate_t equationTemplates[] = {
  {ITM_EEXCHR,              "E",                   1},
  {ITM_PAIR_OF_PARENTHESES, "()",                  1},
  {ITM_VERTICAL_BAR,        "||",                  1},
  {ITM_MAGNITUDE,           "||",                  1},
  {ITM_ROOT_SIGN,           STD_SQUARE_ROOT "()",  2},
  {ITM_SQUAREROOTX,         STD_SQUARE_ROOT "()",  2},
  {ITM_CUBEROOT,            STD_CUBE_ROOT "()",    2},
  {ITM_XTHROOT,             STD_xTH_ROOT "(:)",    2},
  {ITM_EXP,                 STD_EulerE "^()",      3},
  {ITM_ALOG_SIGN,           STD_EulerE "^()",      3},
  {ITM_LG_SIGN,             "LOG()",               4},
  {ITM_LN_SIGN,             "LN()",                3},
  {ITM_LOG2,                "LB()",                3},
  {ITM_SIN_SIGN,            "SIN()",               4},
  {ITM_COS_SIGN,            "COS()",               4},
  {ITM_TAN_SIGN,            "TAN()",               4},
  {ITM_OBELUS,              "/",                   1},
  {ITM_poly_SIGN,           "a4" STD_DOT "x^4+a3" STD_DOT "x^3+a2" STD_DOT "x^2+a1" STD_DOT "x+a0", 0},
  {ITM_zetaX,               STD_zeta "()",         2},
  {ITM_GAMMAX,              STD_GAMMA "()",        2},
  {ITM_XFACT,               "!",                   0},
  {ITM_M1X,                 "(-1)^()",             6},
  {ITM_COMB,                "COMB(:)",             5},
  {ITM_PERM,                "PERM(:)",             5},
  {ITM_EQUAL,               "=",                   1},   // the equality of an equation: typed like any character
};

static void copyText(char *text, uint16_t size, const char *source) {
  // snprintf cuts a long text to size - 1 bytes and still terminates it.
  snprintf(text, size, "%s", source);
}

// Tries the table, the imaginary unit, the constants, the superscript digits and last the softmenu
// label. Each path sets both text and advance, and an item number outside the table gives an empty
// text with advance 0.
void equationTemplate(uint16_t item, char *text, uint16_t size, int16_t *advance) {
  for(const equationTemplate_t &row : equationTemplates) {
    if(row.item == item) {
      copyText(text, size, row.text);
      *advance = row.advance;
      return;
    }
  }
  if(item == ITM_op_j_SIGN) {
    copyText(text, size, getSystemFlag(FLAG_CPXj) ? STD_op_j : STD_op_i);
    *advance = 1;
    return;
  }
  if(item >= 128 && item <= 212) {
    copyText(text, size, indexOfItems[item].itemCatalogName);
    *advance = stringGlyphLength(text);
    return;
  }
  // Relies on the ten superscript items being numbered in sequence: ITM_SUP_0 + 3 gives ^3, and
  // the cursor goes behind both characters.
  if(item >= ITM_SUP_0 && item <= ITM_SUP_9) {
    snprintf(text, size, "^%c", (char)('0' + (item - ITM_SUP_0)));
    *advance = 2;
    return;
  }
  const char *label = item < NUMBER_OF_ITEMS ? indexOfItems[item].itemSoftmenuName : "";
  copyText(text, size, label);
  if(label[0] != 0 && item < NUMBER_OF_ITEMS && (indexOfItems[item].status & EIM_STATUS) == EIM_ENABLED) {
    // The cursor lands just after the opening parenthesis. For a label of three glyphs, the dyadic
    // text has 6 and advance is 6 - 2 = 4; the other form has 5 and advance is 5 - 1 = 4.
    const bool dyadic = isDyadicFunction(item);
    // The limit of strncat counts the characters added without the terminator, hence the extra -
    // 1.
    strncat(text, dyadic ? "(:)" : "()", size - strlen(text) - 1);
    *advance = (int16_t)(stringGlyphLength(text) - (dyadic ? 2 : 1));
    return;
  }
  *advance = stringGlyphLength(text);
}

// Does not check the room itself; the caller must have passed the same text through fits first.
static void equationInsert(const char *text, int16_t advance) {
  // The text brings its own ^, so the superscript lock is released and the status display
  // refreshed.
  if(text[0] == '^' && scrLock == NC_SUPERSCRIPT) {
    scrLock = NC_NORMAL;
    fnRefreshState();
  }
  int16_t at = 0;
  // xCursor counts glyphs while the moves below need a byte offset, so the text is walked glyph by
  // glyph. A cursor beyond the end stops at the terminator.
  for(uint32_t i = 0; i < xCursor && aimBuffer[at] != 0; i++) {
    at = stringNextGlyph(aimBuffer, at);
  }
  const size_t length = strlen(text);
  // The tail must move before the new text is copied over its place, and memmove is needed because
  // the areas can overlap. Inserting () into AB at cursor 1 moves B and the terminator from byte 1
  // to 3, giving A()B.
  memmove(aimBuffer + at + length, aimBuffer + at, strlen(aimBuffer + at) + 1);
  memcpy(aimBuffer + at, text, length);
  xCursor += (uint32_t)advance;
}

// ---------------------------------------------------------------------------
// The router
// ---------------------------------------------------------------------------
static void bufferFull(void) {
  char message[100];
  snprintf(message, sizeof(message), "In function addItemToBuffer:the AIM input buffer is full! %d bytes for now", AIM_BUFFER_LENGTH);
  displayBugScreen(message);
}

// Counts bytes including the terminator: 10 bytes of entry and 5 of new text need 16.
static bool fits(const char *text) {
  return strlen(aimBuffer) + strlen(text) + 1 <= AIM_BUFFER_LENGTH;
}

// Text of the alpha or equation entry (step 4 of the router).
static void insertIntoEntryText(uint16_t item) {
  // Converted first, so that the template, the label and the room check below all work on the item
  // really inserted.
  item = convertItemToSubOrSup(item, nextChar);
  // Tested before the equation editor, so letters typed for an argument do not end up in the
  // equation behind it.
  if(tam.mode != 0 && tam.alpha) {
    // insertAlphaCharacter works on a signed cursor, so alphaCursor is copied out and written back
    // afterwards.
    int16_t cursor = (int16_t)alphaCursor;
    insertAlphaCharacter(item, &cursor);
    alphaCursor = (uint16_t)cursor;
    return;
  }
  if(calcMode == CM_EIM) {
    char    text[AIM_BUFFER_LENGTH];
    int16_t advance = 0;
    equationTemplate(item, text, sizeof(text), &advance);
    if(!fits(text)) {
      bufferFull();
      return;
    }
    equationInsert(text, advance);
    return;
  }
  const char *label = item < NUMBER_OF_ITEMS ? indexOfItems[item].itemSoftmenuName : "";
  if(!fits(label)) {
    bufferFull();
    return;
  }
  aimInsertItem(item);
}

// The element being typed is written back into the matrix.
static void closeElementEntry(void) {
  mimEnter(true);
}

static void matrixEditorItem(uint16_t item) {
  // The next item ends the display of a shown element; ITM_SHOW sets it again further down.
  if(temporaryInformation == TI_SHOW_REGISTER) {
    temporaryInformation = TI_NO_INFO;
  }
  // Menus have negative numbers that arrive here as large unsigned values; the cast restores the
  // sign, so 65526 becomes -10.
  const int16_t signedItem = (int16_t)item;
  if(item == ITM_RIGHT_ARROW || item == ITM_LEFT_ARROW || item == ITM_UP_ARROW || item == ITM_DOWN_ARROW) {
    closeElementEntry();
    if(item == ITM_RIGHT_ARROW || item == ITM_LEFT_ARROW) {
      setJRegisterAsInt(true, (int16_t)(getJRegisterAsInt(true) + (item == ITM_RIGHT_ARROW ? 1 : -1)));
    }
    else {
      setIRegisterAsInt(true, (int16_t)(getIRegisterAsInt(true) + (item == ITM_DOWN_ARROW ? 1 : -1)));
    }
    refreshScreen(500);
    return;
  }
  if(signedItem < 0) {
    showSoftmenu(signedItem);
    refreshScreen(501);
    return;
  }
  if(item == ITM_OFF) {
    fnOff(NOPARAM);
    return;
  }
  if(item == ITM_SHOW) {
    closeElementEntry();
    temporaryInformation = TI_SHOW_REGISTER;
    return;
  }
  if(isFunctionInMim(item, 0)) {
    mimAddNumber(signedItem);
  }
  else if(isFunctionInMim(item, 1)) {
    // Cleared before the entry is closed and the function runs, so an error code found afterwards
    // comes from this item.
    lastErrorCode = ERROR_NONE;
    closeElementEntry();
    runFunction(signedItem);
  }
  else if(isFunctionInMim(item, 2) || isFunctionInMim(item, 3)) {
    mimRunFunction(signedItem, (int16_t)indexOfItems[item].param);
  }
}

// Sets funcOK to true when a branch took the item, and to false when the current mode has no use
// for it. After NOPARAM it is left as it was.
void addItemToBuffer(uint16_t item) {
  if(item == NOPARAM) {
    displayBugScreen("In function addItemToBuffer: item should not be NOPARAM=9876!");
    return;
  }
  screenUpdatingMode  &= (uint8_t)~(SCRUPD_MANUAL_STACK | SCRUPD_MANUAL_SHIFT_STATUS);
  currentSolverStatus &= (uint16_t)~SOLVER_STATUS_READY_TO_EXECUTE;

  // CATALOG_MVAR counts as no catalog, so items entered while it is open still reach the text or
  // argument entry.
  const bool catalogShown = catalog != CATALOG_NONE && catalog != CATALOG_MVAR;
  if(calcMode == CM_NORMAL && fnKeyInCatalog && (isAlphabeticSoftmenu() || isZorbAlphaOnlySoftmenu()) && tam.mode == 0) {
    // a letter picked from an alphabetic menu begins alpha entry; the letter
    // itself is not typed
    fnAim(NOPARAM);
  }
  else if((fnKeyInCatalog || !catalogShown) && (((calcMode == CM_AIM || calcMode == CM_EIM) && tam.mode == 0) || (tam.mode != 0 && tam.alpha))) {
    insertIntoEntryText(item);
  }
  else if(catalogShown && !fnKeyInCatalog) {
    catalogLetterJump(item);
  }
  else if(tam.mode != 0) {
    // One indirect-register item stands for two inputs. The offset maps ITM_INDIRECT_X to
    // ITM_REG_X and keeps the distance, so ITM_INDIRECT_X + 2 becomes ITM_REG_X + 2.
    if(item >= ITM_INDIRECT_X && item <= ITM_INDIRECT_T) {
      tamProcessInput(ITM_INDIRECTION);
      tamProcessInput((uint16_t)(item - (ITM_INDIRECT_X - ITM_REG_X)));
    }
    else {
      tamProcessInput(item);
    }
  }
  else if(calcMode == CM_NIM) {
    addItemToNimBuffer((int16_t)item);
  }
  else if(calcMode == CM_MIM) {
    matrixEditorItem(item);
  }
  else if(calcMode != CM_AIM && calcMode != CM_EIM) {
    if(item >= ITM_A && item <= ITM_F && calcMode != CM_ASSIGN) {
      addItemToNimBuffer((int16_t)item);   // a hexadecimal digit starts number entry
    }
    else {
      funcOK = false;
      // Returns early so that the common ending does not set funcOK back to true.
      return;
    }
  }
  funcOK = true;
}
