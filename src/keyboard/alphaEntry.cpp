// Alpha entry: beginning and closing, the insertion at the cursor, the
// text-cursor items, CLA and CLN, the alpha-key mappings and the alpha mark.
#include "keyboard/alphaEntry.h"

#include "core/charString.h"
#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/programState.h"
#include "core/registers.h"
#include "core/screenRefreshMarks.h"
#include "core/stack.h"
#include "core/temporaryInformation.h"
#include "core/typeDefinitions.h"
#include "display/display.h"
#include "keyboard/calcModes.h"
#include "keyboard/keyboardLayouts.h"
#include "pelmo-gtk/hal/lcd.h"
#include "core/fonts.h"
#include "keyboard/keyboard.h"
#include "screen/lcdTick.h"
#include "screen/screen.h"
#include "menus/softmenus.h"
#include "pelmo-gtk/hal/hal.h"
#include "solver/equation.h"
#include "ui/tam.h"

#include <cstring>

int16_t T_cursorPos = 0;

static int16_t textLength(void) {
  return (int16_t)strlen(aimBuffer);
}

// T_cursorPos within the text and on a glyph boundary (the first boundary at
// or after it).
static void clampCursor(void) {
  const int16_t length = textLength();
  if(T_cursorPos <= 0) {
    T_cursorPos = 0;
    return;
  }
  // A cursor left behind the end, for instance after the text became shorter, is pulled back to
  // the terminator.
  if(T_cursorPos >= length) {
    T_cursorPos = length;
    return;
  }
  int16_t pos = 0;
  // The walk starts at the beginning because a byte in the middle does not show where its glyph
  // starts. With a two-byte glyph at 0, a cursor of 1 becomes 2.
  while(pos < T_cursorPos) {
    pos = stringNextGlyph(aimBuffer, pos);
  }
  T_cursorPos = pos;
}

// Byte offset of glyph number glyphs of aimBuffer (the length when beyond).
static int16_t byteOfGlyph(int16_t glyphs) {
  int16_t pos = 0;
  for(int16_t i = 0; i < glyphs && aimBuffer[pos] != 0; i++) {
    pos = stringNextGlyph(aimBuffer, pos);
  }
  return pos;
}

// Opens a gap at byte offset at, which must lie within the text, and copies text into it. A text
// that would not fit together with its terminator is left out whole: 398 bytes take one more (398
// + 1 + 1 = 400), but not two.
static void insertText(int16_t at, const char *text) {
  const size_t length = strlen(text);
  const size_t total  = strlen(aimBuffer);
  if(length == 0 || total + length + 1 > AIM_BUFFER_LENGTH) {
    return;
  }
  // The source and the target overlap, hence memmove; the + 1 carries the terminator along.
  memmove(aimBuffer + at + length, aimBuffer + at, total - (size_t)at + 1);
  memcpy(aimBuffer + at, text, length);
}

static void removeGlyphAt(int16_t at) {
  const int size = glyphLength(aimBuffer + at);
  if(size > 0) {
    memmove(aimBuffer + at, aimBuffer + at + size, strlen(aimBuffer + at + size) + 1);
  }
}

// ---------------------------------------------------------------------------
// Beginning and closing
// ---------------------------------------------------------------------------
void fnAim(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // In program entry with FLAG_ALPHA set and no argument entry open, a text is already being
  // typed, so it counts as a running entry and must not be cleared.
  const bool programAlpha = calcMode == CM_PEM && tam.mode == 0 && getSystemFlag(FLAG_ALPHA);
  const bool fresh        = calcMode != CM_AIM && calcMode != CM_EIM && !programAlpha;
  if(fresh) {
    resetShiftState();
    displayAIMbufferoffset = 0;
    T_cursorPos            = 0;
    aimBuffer[0]           = 0;
    // The entry lifts the stack; the snapshot taken here is what an entry
    // closed without text gives back (the item itself takes none).
    if(tam.mode == 0 && calcMode != CM_ASSIGN && calcMode != CM_PEM && calcMode != CM_ASN_BROWSER) {
      saveForUndo();
      // Without memory for the snapshot the entry still opens; the error is turned into the notice
      // TI_UNDO_DISABLED.
      if(lastErrorCode == ERROR_RAM_FULL) {
        lastErrorCode        = ERROR_NONE;
        temporaryInformation = TI_UNDO_DISABLED;
      }
    }
  }
  setLastintegerBasetoZero();
  calcModeAim(NOPARAM);
  if(programRunStop != PGM_RUNNING) {
    entryStatus |= 0x01;
    _setSystemFlag(FLAG_ALPIN);
  }
}

// Leaves alpha mode and its menu first, then ends in one of three ways: an empty buffer undoes the
// entry, a failed allocation does the same, and otherwise the text is copied to X. The buffer may
// be cleared only after that copy, as it is the source.
void closeAim(void) {
  calcModeNormal();
  if(currentMenu() == -MNU_ALPHA) {
    popSoftmenu();
  }
  if(aimBuffer[0] == 0) {
    undo();
    return;
  }
  const uint32_t length       = (uint32_t)strlen(aimBuffer);
  // An earlier error is set aside so that the test after the allocation sees the allocation's own
  // result. It comes back when the text was stored; after a failure the allocation's error takes
  // its place.
  const uint8_t  pendingError = lastErrorCode;
  lastErrorCode = ERROR_NONE;
  // The + 1 makes room for the terminator, which the copy below takes along.
  reallocateRegister(REGISTER_X, dtString, (uint16_t)TO_BLOCKS(length + 1), amNone);
  const bool stored = lastErrorCode == ERROR_NONE;
  if(stored) {
    lastErrorCode = pendingError;
  }
  if(!stored) {
    // no room for the text: the stack goes back to where the entry began
    undo();
  }
  else {
    memcpy(REGISTER_STRING_DATA(REGISTER_X), aimBuffer, length + 1);
    setSystemFlag(FLAG_ASLIFT);
  }
  aimBuffer[0]           = 0;
  T_cursorPos            = 0;
  displayAIMbufferoffset = 0;
}

// ---------------------------------------------------------------------------
// Characters
// ---------------------------------------------------------------------------
uint16_t convertItemToSubOrSup(uint16_t item, uint8_t subOrSup) {
  if(subOrSup != NC_SUBSCRIPT && subOrSup != NC_SUPERSCRIPT) {
    return item;
  }
  // The one-time level is used up by this call even when the item has no raised or lowered form
  // and comes back unchanged.
  nextChar = NC_NORMAL;
  const bool sub = subOrSup == NC_SUBSCRIPT;
  if((item >= ITM_0 && item <= ITM_9) || (item >= ITM_A && item <= ITM_Z) || (item >= ITM_a && item <= ITM_z)) {
    // One offset serves digits, capitals and small letters. This holds only while the subscript
    // and superscript items keep the same order and gaps as ITM_0 to ITM_z, so an item added
    // inside one of these runs must be added in the others too.
    return (uint16_t)(item + (sub ? ITM_SUB_0 - ITM_0 : ITM_SUP_0 - ITM_0));
  }
  switch(item) {
    case ITM_alpha:    return sub ? (uint16_t)ITM_SUB_alpha : item;
    case ITM_delta:    return sub ? (uint16_t)ITM_SUB_delta : item;
    case ITM_mu:       return sub ? (uint16_t)ITM_SUB_mu : item;
    case ITM_pi:       return sub ? (uint16_t)ITM_SUB_pi : (uint16_t)ITM_SUP_pi;
    case ITM_PLUS:     return sub ? (uint16_t)ITM_SUB_PLUS : (uint16_t)ITM_SUP_PLUS;
    case ITM_MINUS:    return sub ? (uint16_t)ITM_SUB_MINUS : (uint16_t)ITM_SUP_MINUS;
    case ITM_INFINITY: return sub ? (uint16_t)ITM_SUB_INFINITY : (uint16_t)ITM_SUP_INFINITY;
    case ITM_SUN:      return sub ? (uint16_t)ITM_SUB_SUN : item;
    default:           return item;
  }
}

void insertAlphaCharacter(uint16_t item, int16_t *currentCursor) {
  if(item >= NUMBER_OF_ITEMS) {
    return;
  }
  const char *label = indexOfItems[item].itemSoftmenuName;
  char        text[24];
  int16_t     advance;
  if(item == ITM_PAIR_OF_PARENTHESES) {
    strcpy(text, "()");
    // advance counts glyphs and is chosen to leave the cursor between the two signs: "()" inserted
    // at glyph 3 gives cursor 4. The root sign is a glyph of its own before the parentheses, so it
    // needs 2.
    advance = 1;
  }
  else if(item == ITM_VERTICAL_BAR) {
    strcpy(text, "||");
    advance = 1;
  }
  else if(item == ITM_ROOT_SIGN) {
    strcpy(text, STD_SQUARE_ROOT "()");
    advance = 2;
  }
  else {
    strncpy(text, label, sizeof(text) - 1);
    // strncpy writes no terminator when the label fills all 23 bytes it may copy.
    text[sizeof(text) - 1] = 0;
    advance = stringGlyphLength(text);
  }
  // The cursor counts glyphs while insertText wants bytes. byteOfGlyph stops at the terminator, so
  // a cursor beyond the text inserts at its end.
  insertText(byteOfGlyph(*currentCursor), text);
  *currentCursor = (int16_t)(*currentCursor + advance);
}

void deleteAlphaCharacter(int16_t *currentCursor) {
  if(*currentCursor <= 0) {
    return;
  }
  *currentCursor = (int16_t)(*currentCursor - 1);
  // The cursor has already moved back, so it now numbers the glyph that stood before it.
  removeGlyphAt(byteOfGlyph(*currentCursor));
}

bool aimInsertItem(uint16_t item) {
  if(item >= NUMBER_OF_ITEMS) {
    return false;
  }
  // The width is measured before the insertion, so a text of 1983 pixels still takes a whole label
  // and may end up wider than the limit.
  if(stringWidthWithLimitPelmo(aimBuffer, stdNoEnlarge, 0, AIM_TEXT_WIDTH_LIMIT, true, true) >= AIM_TEXT_WIDTH_LIMIT) {
    return false;
  }
  clampCursor();
  const char *label = indexOfItems[item].itemSoftmenuName;
  // An item without a label counts as handled: the text stays as it is and the answer is not the
  // "too wide" one.
  if(label[0] == 0) {
    return true;
  }
  insertText(T_cursorPos, label);
  // This passes the first glyph at the cursor only. The switch then adds bytes, not glyphs, for
  // some longer labels: from 0, with a first glyph of one byte, ITM_SIN_SIGN reaches 1 + 2 = 3.
  // The clamp afterwards keeps the result within the text and on a glyph boundary.
  T_cursorPos = stringNextGlyph(aimBuffer, T_cursorPos);
  switch(item) {
    case ITM_LG_SIGN: case ITM_SIN_SIGN: case ITM_COS_SIGN: case ITM_TAN_SIGN:
      T_cursorPos = (int16_t)(T_cursorPos + 2);
      break;
    case ITM_LN_SIGN: case ITM_PAIR_OF_PARENTHESES:
      T_cursorPos = (int16_t)(T_cursorPos + 1);
      break;
    default:
      break;
  }
  clampCursor();
  incOffset();
  return true;
}

void aimBackspace(void) {
  const int16_t length = textLength();
  if(length == 0) {
    return;
  }
  if(catalog != CATALOG_NONE && catalog != CATALOG_MVAR) {
    // letter selection in a catalog: the last glyph goes
    removeGlyphAt(stringLastGlyph(aimBuffer));
    // The cursor plays no part in this removal, but it may now stand behind the shortened text.
    clampCursor();
    return;
  }
  clampCursor();
  if(T_cursorPos == 0) {
    return;   // nothing stands before the cursor
  }
  // Decided before the removal, because length is the old length and the text shrinks below.
  const bool atEnd = T_cursorPos >= length;
  const int16_t before = stringPrevGlyph(aimBuffer, T_cursorPos);
  removeGlyphAt(before);
  if(atEnd) {
    T_cursorPos = textLength();
  }
  else {
    // the cursor goes to where the removed glyph stood (one glyph left of
    // the glyph behind it), whatever the byte sizes of the glyphs
    T_cursorPos = stringNextGlyph(aimBuffer, before);
    // In "abc" with the cursor at 2, b goes and leaves "ac"; the cursor is set to 2 and this step
    // brings it to 1, before c. Going through the arrow item also moves the view back when the
    // cursor passes its left edge.
    fnT_ARROW(ITM_T_LEFT_ARROW);
  }
}

// ---------------------------------------------------------------------------
// The editor view
// ---------------------------------------------------------------------------
static uint8_t editorStringMode(void) {
  // The value 2 stands for the numeric font, as in refreshAimLine and aimCursorPlace; other values
  // are passed on as the string mode itself. Measuring and drawing must agree on this choice.
  return combinationFonts == 2 ? (uint8_t)stdnumEnlarge : combinationFonts;
}

void findOffset(void) {
  const uint8_t mode = editorStringMode();
  const int32_t w    = stringWidthPelmo(aimBuffer, mode, 0, true, true);
  // b is the width that has to scroll off on the left, with each line counted as 400 pixels and 45
  // kept in reserve. A text of 1000 pixels on two lines gives 1000 - 800 + 45 = 245; one of 300
  // pixels on one line gives -55, so the view starts at the beginning.
  const int32_t b    = w - multiEdLines * 400 + 45;
  displayAIMbufferoffset = (int16_t)(stringAfterPixelsPelmo(aimBuffer, mode, 0, b > 0 ? b : 0, true, true) - aimBuffer);
  incOffset();
}

void incOffset(void) {
  const uint8_t mode = editorStringMode();
  clampCursor();
  // An offset kept from a longer text could point behind the terminator, so it is dropped before
  // anything is measured from it.
  if(displayAIMbufferoffset < 0 || displayAIMbufferoffset > textLength()) {
    displayAIMbufferoffset = 0;
  }
  const int32_t shown  = stringWidthPelmo(aimBuffer + displayAIMbufferoffset, mode, 0, true, true);
  const int32_t behind = stringWidthPelmo(aimBuffer + T_cursorPos, mode, 0, true, true);
  // The difference is the width from the start of the view to the cursor. On one line the limit is
  // 400 - 44 = 356: with 500 pixels shown and 140 behind the cursor, 360 is too far and the view
  // moves. It moves one glyph a call, so a long jump needs findOffset.
  if(shown - behind >= multiEdLines * 400 - 44) {
    displayAIMbufferoffset = stringNextGlyph(aimBuffer, displayAIMbufferoffset);
  }
}

void refreshAimLine(void) {
  clampCursor();
  // The drawing starts at the offset, so a cursor before it would not be in the drawn part; the
  // view then returns to the start of the text.
  if(displayAIMbufferoffset < 0 || displayAIMbufferoffset > T_cursorPos) {
    displayAIMbufferoffset = 0;
  }
  showStringEdPelmo(multiEdLines, displayAIMbufferoffset, T_cursorPos, aimBuffer, 1, checkHP ? 79 : 129, vmNormal, true, true, false);
  cursorEnabled = T_cursorPos >= textLength();
  cursorFont    = combinationFonts == 2 ? &numericFont : &standardFont;
}

// The editor's layout (as the editor draws it): glyphs run on while they end
// left of column 388, the cursor bar takes two columns, the last glyph eight
// more; the first line starts at column 1, the next ones at 0 and 1.
void aimCursorPlace(int16_t pos, int16_t *line, int16_t *column) {
  const font_t *font = combinationFonts == 2 ? &numericFont : &standardFont;
  int32_t x = 1;
  int16_t l = 0;
  int16_t p = 0;
  *line   = 0;
  *column = 1;
  while(aimBuffer[p] != 0) {
    if(p == pos) {
      *line   = l;
      *column = (int16_t)x;
      x += 2;
    }
    int16_t        next     = p;
    const uint16_t charCode = charCodeFromString(aimBuffer, &next);
    // A decoder that does not advance would keep this loop running forever.
    if(next == p) {
      break;
    }
    int32_t w = 0;
    // Character code 1 takes no width of its own.
    if(charCode != 1) {
      const int16_t index = findGlyph(font, charCode);
      if(index >= 0) {
        const glyph_t *g = &font->glyphs[index];
        w = g->colsBeforeGlyph + g->colsGlyph + g->colsAfterGlyph;
      }
      else {
        w = glyphNotFound.colsBeforeGlyph + glyphNotFound.colsGlyph + glyphNotFound.colsAfterGlyph;
      }
    }
    if(aimBuffer[next] == 0) {
      w += 8;
    }
    // At x = 380 a glyph of 10 columns would reach 390, so it opens the next line. If the cursor
    // stands before this glyph, the place noted above is replaced, so that the cursor wraps
    // together with the glyph.
    if(x + w >= 388) {
      x = l == 0 ? 0 : 1;
      l++;
      if(p == pos) {
        *line   = l;
        *column = (int16_t)x;
        x += 2;
      }
    }
    x += w;
    p = next;
  }
  if(pos >= p) {
    *line   = l;
    *column = (int16_t)x;
  }
}

// ---------------------------------------------------------------------------
// Text cursor
// ---------------------------------------------------------------------------
static void cursorLeft(void) {
  T_cursorPos = stringPrevGlyph(aimBuffer, T_cursorPos);
  // The view stays still while the cursor moves inside it and steps back one glyph once the cursor
  // has passed its left edge.
  if(displayAIMbufferoffset > 0 && T_cursorPos < displayAIMbufferoffset) {
    displayAIMbufferoffset = stringPrevGlyph(aimBuffer, displayAIMbufferoffset);
  }
}

static void cursorRight(void) {
  T_cursorPos = stringNextGlyph(aimBuffer, T_cursorPos);
  incOffset();
}

// Up (direction -1) or down (+1) one editor line at about the same column.
static void cursorLineStep(int direction) {
  int16_t line0, column0;
  aimCursorPlace(T_cursorPos, &line0, &column0);
  // The loop moves before it tests, so a step the other way first lets it begin at the starting
  // position, except where the end or start of the text stops that step.
  if(direction < 0) {
    cursorRight();
  }
  else {
    cursorLeft();
  }
  // The walk ends after 75 glyphs at the latest, and the cursor then stays where it got to.
  for(int step = 0; step < 75; step++) {
    const int16_t before = T_cursorPos;
    if(direction < 0) {
      cursorLeft();
    }
    else {
      cursorRight();
    }
    int16_t line, column;
    aimCursorPlace(T_cursorPos, &line, &column);
    // The walk enters the neighbouring line at its far side and goes on until the column fits
    // within 4. From column 100, going up stops at the first place at 104 or less, and going down
    // at the first place at 96 or more.
    if(line != line0 && (direction < 0 ? column <= column0 + 4 : column >= column0 - 4)) {
      break;
    }
    if(T_cursorPos == before) {
      break;   // the start or the end of the text
    }
  }
}

void fnT_ARROW(uint16_t command) {
  clampCursor();
  switch(command) {
    case ITM_T_LEFT_ARROW:
      cursorLeft();
      break;
    case ITM_T_RIGHT_ARROW:
      cursorRight();
      break;
    case ITM_T_LLEFT_ARROW:
      for(int i = 0; i < 10; i++) {
        cursorLeft();
      }
      break;
    case ITM_T_RRIGHT_ARROW:
      for(int i = 0; i < 10; i++) {
        cursorRight();
      }
      break;
    case ITM_T_UP_ARROW:
      cursorLineStep(-1);
      break;
    case ITM_T_DOWN_ARROW:
      cursorLineStep(1);
      break;
    case ITM_UP1:
    case ITM_T_HOME:
      T_cursorPos            = 0;
      displayAIMbufferoffset = 0;
      break;
    case ITM_DOWN1:
    case ITM_T_END:
      T_cursorPos = textLength();
      cursorRight();
      // incOffset moves the view by a single glyph, which is not enough after a jump from the
      // start of a long text, so the offset is worked out anew from the width.
      findOffset();
      break;
    default:
      break;
  }
  clampCursor();
}

void fnAlphaCursorLeft(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // alphaCursor counts glyphs, unlike T_cursorPos, which counts bytes.
  if(alphaCursor > 0) {
    alphaCursor--;
  }
}

void fnAlphaCursorRight(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // The cursor may stand behind the last glyph, so "abc" allows 0 to 3.
  if(alphaCursor < (uint16_t)stringGlyphLength(aimBuffer)) {
    alphaCursor++;
  }
}

void fnAlphaCursorHome(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  alphaCursor = 0;
}

void fnAlphaCursorEnd(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  alphaCursor = (uint16_t)stringGlyphLength(aimBuffer);
}

// ---------------------------------------------------------------------------
// CLA and CLN
// ---------------------------------------------------------------------------
void fnCla(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(calcMode == CM_AIM) {
    aimBuffer[0]           = 0;
    T_cursorPos            = 0;
    displayAIMbufferoffset = 0;
    // A locked subscript or superscript level outlives the clearing, while a level chosen for one
    // character is dropped.
    nextChar               = scrLock;
    xCursor                = 1;
    yCursor                = Y_POSITION_OF_AIM_LINE + 6;
    cursorFont             = &standardFont;
    cursorEnabled          = true;
    clearRegisterLine(REGISTER_X, true, true);
  }
  else if(calcMode == CM_EIM) {
    fnEqCla();
  }
  else {
    return;
  }
  refreshRegisterLine(REGISTER_X);
  screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_STACK;
}

// The number being typed is dropped: "+0" less its digit is a lone sign,
// which ends number entry and gives back the stack. Outside number entry
// there is no number to drop and nothing is done.
void fnCln(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(calcMode != CM_NIM) {
    return;
  }
  strcpy(aimBuffer, "+0");
  fnKeyBackspace(NOPARAM);
  setSystemFlag(FLAG_ASLIFT);
  screenUpdatingMode = SCRUPD_SKIP_STATUSBAR_ONE_TIME;
}

// ---------------------------------------------------------------------------
// Key mappings of alpha mode
// ---------------------------------------------------------------------------
bool caseReplacements(uint8_t id, bool lowerCaseSelected, int16_t item, int16_t *itemOut) {
  (void)id;
  *itemOut = item;
  // The answer says that item is a letter, not that it changed: A with capitals selected gives A
  // and true. Both letter runs must keep the same order, as one distance converts between them.
  if(item >= ITM_A && item <= ITM_Z) {
    if(lowerCaseSelected) {
      *itemOut = (int16_t)(item + (ITM_a - ITM_A));
    }
    return true;
  }
  if(item >= ITM_a && item <= ITM_z) {
    if(!lowerCaseSelected) {
      *itemOut = (int16_t)(item - (ITM_a - ITM_A));
    }
    return true;
  }
  return false;
}

static bool replacementsApply(void) {
  // Program entry counts here whether or not FLAG_ALPHA is set, unlike in textEntryOn. In
  // CM_ASSIGN the mappings hold only while itemToBeAssigned is 0.
  return calcMode == CM_AIM || calcMode == CM_EIM || calcMode == CM_PEM || (tam.mode != 0 && tam.alpha)
      || (calcMode == CM_ASSIGN && itemToBeAssigned == 0);
}

bool keyReplacements(int16_t item, int16_t *item1, bool NL, bool fshift, bool gshift) {
  *item1 = 0;
  if(!replacementsApply()) {
    return false;
  }
  // The g-shifted symbols do not depend on num-lock and are settled before NL is looked at; with g
  // the key search below is never reached.
  if(gshift) {
    switch(item) {
      case ITM_NULL:  *item1 = ITM_SPACE; return true;
      case ITM_delta: *item1 = ITM_DELTA; return true;
      case ITM_sigma: *item1 = ITM_SIGMA; return true;
      default:        return false;
    }
  }
  if(!NL) {
    return false;
  }
  // Small letters are folded to capitals to be compared with the primary items of the layout.
  const int16_t    letter = (item >= ITM_a && item <= ITM_z) ? (int16_t)(item - (ITM_a - ITM_A)) : item;
  const calcKey_t *layout = builtInLayout();
  // The key is found by its place in the built-in layout, but its replacement is read from the
  // user's keyboard when FLAG_USER is set. The index k must therefore mean the same key in both
  // tables.
  const calcKey_t *source = getSystemFlag(FLAG_USER) ? kbd_usr : layout;
  for(int k = 15; k <= 36; k++) {
    const int16_t pa = layout[k].primaryAim;
    if(pa == ITM_EXIT1 || pa == ITM_UP1 || pa == ITM_DOWN1 || pa == ITM_BACKSPACE) {
      continue;
    }
    if(!fshift && pa == letter) {
      *item1 = source[k].gShiftedAim;
      return true;
    }
    // The reverse of the unshifted case: the g-shifted symbol of a key is looked up and its
    // primary item is the answer. It covers keys 31 to 36 only, and compares item without folding
    // its case.
    if(fshift && k >= 31 && layout[k].gShiftedAim == item) {
      *item1 = source[k].primaryAim;
      return true;
    }
  }
  return false;
}

int16_t numlockReplacements(uint8_t id, int16_t item, bool NL, bool fshift, bool gshift) {
  (void)id;
  int16_t replacement;
  const int16_t result = keyReplacements(item, &replacement, NL, fshift, gshift) ? replacement : item;
  // A replacement read from a layout can be negative, the way closeAim writes a menu as
  // -MNU_ALPHA; callers get its positive number.
  return result < 0 ? (int16_t)-result : result;
}

// ---------------------------------------------------------------------------
// Indicators
// ---------------------------------------------------------------------------
#define X_ALPHA_MODE 304

// No mix of levels 0 to 2, case and shifts packs to this value, so the first call sees a change.
static uint16_t alphaModeLastShown = 0xFFFF;
static char     alphaOutputShown[3] = {(char)255, (char)255, 0};

static bool textEntryOn(void) {
  return calcMode == CM_AIM || ((calcMode == CM_PEM || calcMode == CM_ASSIGN) && getSystemFlag(FLAG_ALPHA)) || calcMode == CM_EIM
      || (catalog != CATALOG_NONE && catalog != CATALOG_MVAR) || (tam.mode != 0 && tam.alpha);
}

void showHideAlphaMode(void) {
  if(calcMode == CM_GRAPH) {
    return;
  }
  const bool     entry  = textEntryOn();
  // The factors keep the parts apart, so one comparison finds a change in any of them: nextChar 1
  // with small letters and f gives 1 + 4096 + 8192 = 12289.
  const uint16_t packed = (uint16_t)(nextChar + 1024 * scrLock + 4096 * alphaCase + 8192 * (shiftF ? 1 : 0) + 16384 * (shiftG ? 1 : 0));
  // Both flags are asked before the condition is built, so that || cannot skip the second
  // question.
  const bool     capChanged = didSystemFlagChange(FLAG_alphaCAP);
  const bool     numChanged = didSystemFlagChange(FLAG_NUMLOCK);
  // The last term covers the end of an entry: the old mark is erased once, alphaOutputShown
  // becomes empty, and later calls without a change return early.
  const bool     redraw = capChanged || numChanged || packed != alphaModeLastShown || entry || alphaOutputShown[0] != 0;
  alphaModeLastShown = packed;
  if(!redraw) {
    return;
  }
  // A locked level goes before the level meant for one character.
  const uint8_t level = scrLock != NC_NORMAL ? scrLock : nextChar;
  // FLAG_alphaCAP follows alphaCase in these modes only; during equation entry, in catalogs and in
  // argument entry the flag is left as it is.
  if(calcMode == CM_AIM || ((calcMode == CM_PEM || calcMode == CM_ASSIGN) && getSystemFlag(FLAG_ALPHA))) {
    if(alphaCase == AC_UPPER) {
      _setSystemFlag(FLAG_alphaCAP);
    }
    else {
      _clearSystemFlag(FLAG_alphaCAP);
    }
  }
  const bool  numLock = getSystemFlag(FLAG_NUMLOCK);
  const bool  upper   = alphaCase == AC_UPPER;
  const char *glyph   = "";
  bool        raised  = false;
  if(entry) {
    const char *rows[4][3] = {
      {STD_SUB_N, STD_SUP_N, STD_num}, {STD_SUB_n, STD_SUP_n, "n"}, {STD_SUB_A, STD_SUP_A, "A"}, {STD_SUB_a, STD_SUP_a, "a"},
    };
    int row;
    // g alone shows the number mark and f turns the case round: capitals without shifts take row
    // 2, capitals with f row 3, small letters with f row 2. Num-lock counts only without shifts,
    // as row 0 for capitals and row 1 for small letters.
    if((numLock && !shiftF && !shiftG && upper) || (shiftG && !shiftF)) {
      row = 0;
    }
    else if(numLock && !shiftF && !shiftG) {
      row = 1;
    }
    else if((!upper && shiftF) || (upper && !shiftF && !shiftG)) {
      row = 2;
    }
    else {
      row = 3;
    }
    glyph  = rows[row][level == NC_SUBSCRIPT ? 0 : level == NC_SUPERSCRIPT ? 1 : 2];
    raised = level == NC_SUBSCRIPT || (level == NC_SUPERSCRIPT && (row == 1 || row == 3));
  }
  // The field is erased even when no glyph follows, which removes the mark after an entry.
  lcd_fill_rect(X_ALPHA_MODE, 0, 11, 20, 0);
  if(glyph[0] != 0) {
    showString(glyph, &standardFont, X_ALPHA_MODE, raised ? -2 : 0, vmNormal, true, true);
  }
  strncpy(alphaOutputShown, glyph, sizeof(alphaOutputShown) - 1);
  alphaOutputShown[sizeof(alphaOutputShown) - 1] = 0;
}

void refreshModeGui(void) {
  // Argument entry leaves the captions as they are.
  if(tam.mode != 0) {
    return;
  }
  // Program entry falls on one side or the other by FLAG_ALPHA. Modes in neither group, such as
  // CM_NIM, keep the captions shown before.
  const bool alpha = calcMode == CM_AIM || calcMode == CM_EIM || (calcMode == CM_PEM && getSystemFlag(FLAG_ALPHA));
  const bool normal = calcMode == CM_NORMAL || (calcMode == CM_PEM && !getSystemFlag(FLAG_ALPHA));
  // The key captions of the face, through the platform layer: where there
  // is no window there are no captions to change.
  if(alpha) {
    halShowAlphaKeyCaptions();
  }
  else if(normal) {
    halShowNormalKeyCaptions();
  }
}
