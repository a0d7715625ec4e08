/*
 * Draws the five pages of flags and settings and steps between them. Outside its mode, flagBrowser
 * switches the mode, stores the page and asks for a screen refresh, which comes back into
 * flagBrowser to draw. The page number in currentFlgScr is the state shared by stepping and
 * drawing: a step may leave it one outside 1 to 5, and drawPage brings it back before choosing a
 * page. The summary is first built as text lines and then shown, while the other pages draw
 * straight to the LCD and mark set flags by a filled box or reversed text.
 */
#include "screen/flagBrowser.h"

#include "core/calculatorSettings.h"
#include "core/decimalLayer.h"
#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/itemTable.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/programState.h"
#include "core/registers.h"
#include "core/textWidth.h"
#include "display/display.h"
#include "display/registerText.h"
#include "keyboard/calcModes.h"
#include "mathematics/rounding.h"
#include "menus/softkeys.h"
#include "menus/softmenuTable.h"
#include "menus/softmenus.h"
#include "pelmo-gtk/hal/lcd.h"
#include "screen/screen.h"

#include <cstdio>
#include <cstring>

uint8_t currentFlgScr = 0;
uint8_t lastFlgScr    = 0;

#define SUMMARY_LINE   80   // bytes of one summary line
#define SUMMARY_LINES  40   // the most lines the summary builds (all 124 user flags set fill few)
// With 22 pixels a line from y = 43, the ninth line starts at y = 219.
#define SHOWN_LINES     9

void resetFlagBrowser(void) {
  currentFlgScr = 0;
  lastFlgScr    = 0;
}

typedef struct {
  // Four bytes hold a two-byte space glyph, the letter and the terminator; a longer literal would
  // not compile.
  char    name[4];
  int32_t x;
} letteredFlagDisplay_t;

// The lettered flags in the order X .. K, M .. W and their columns on page 5.
static const letteredFlagDisplay_t letteredFlagDisplay[26] = {
  {STD_SPACE_6_PER_EM "X", 3},   {STD_SPACE_6_PER_EM "Y", 15},  {STD_SPACE_6_PER_EM "Z", 27},  {STD_SPACE_6_PER_EM "T", 39},
  {STD_SPACE_6_PER_EM "A", 51},  {STD_SPACE_6_PER_EM "B", 63},  {STD_SPACE_6_PER_EM "C", 75},  {STD_SPACE_6_PER_EM "D", 87},
  {STD_SPACE_6_PER_EM "L", 99},  {STD_SPACE_6_PER_EM "I", 128}, {STD_SPACE_6_PER_EM "J", 136}, {STD_SPACE_6_PER_EM "K", 146},
  {STD_SPACE_6_PER_EM "M", 184}, {STD_SPACE_6_PER_EM "N", 197}, {STD_SPACE_6_PER_EM "P", 210}, {STD_SPACE_6_PER_EM "Q", 222},
  {STD_SPACE_6_PER_EM "R", 234}, {STD_SPACE_6_PER_EM "S", 246}, {STD_SPACE_6_PER_EM "E", 273}, {STD_SPACE_6_PER_EM "F", 285},
  {STD_SPACE_6_PER_EM "G", 296}, {STD_SPACE_6_PER_EM "H", 308}, {STD_SPACE_6_PER_EM "O", 345}, {STD_SPACE_6_PER_EM "U", 357},
  {STD_SPACE_6_PER_EM "V", 368}, {STD_SPACE_6_PER_EM "W", 380},
};

// Must be true before localFlagSet is called, which reads through currentLocalFlags without a test
// of its own.
static bool hasLocalFlags(void) {
  return currentSubroutineLevelData != nullptr && currentLocalFlags != nullptr && currentSubroutineLevelData->numberOfLocalFlags > 0;
}

// Answers 0 without a subroutine level or without registers, so page 5 can print the number even
// when the level has flags alone.
static uint16_t localRegisterCount(void) {
  return currentSubroutineLevelData == nullptr || currentLocalRegisters == nullptr ? 0 : currentNumberOfLocalRegisters;
}

static bool localFlagSet(int k) {
  return (*currentLocalFlags >> k) & 1;
}

// ---------------------------------------------------------------------------
// Page 1: the summary, built as lines of SUMMARY_LINE bytes
// ---------------------------------------------------------------------------

typedef struct {
  // The lines take 3200 bytes in total.
  char lines[SUMMARY_LINES][SUMMARY_LINE];
  int  count;  // the line being filled
} summary_t;

// Once the last line is reached, further calls overwrite it instead of running past the array. An
// empty text opens a line that appendName then fills without a leading space.
static void newLine(summary_t *s, const char *text) {
  if(s->count < SUMMARY_LINES - 1) {
    s->count++;
  }
  snprintf(s->lines[s->count], SUMMARY_LINE, "%s", text);
}

// Appends a flag name to the current line, one space after the previous
// name, or starts a new line when it would pass column 391.
static void appendName(summary_t *s, const char *name) {
  char *line = s->lines[s->count];
  if(line[0] == 0) {
    snprintf(line, SUMMARY_LINE, "%s", name);
    return;
  }
  char candidate[SUMMARY_LINE + 8];
  snprintf(candidate, sizeof(candidate), " %s", name);
  // The width is measured in pixels with the separating space included, since the glyphs differ in
  // width. A name that moves to a new line goes there without that space.
  if(stringWidth(line, &standardFont, true, true) + stringWidth(candidate, &standardFont, true, true) > 391) {
    newLine(s, name);
  }
  else {
    strncat(line, candidate, SUMMARY_LINE - 1 - strlen(line));
  }
}

static const char *roundingModeName(void) {
  switch(roundingMode) {
    case RM_HALF_EVEN: return STD_ONE_HALF "E";
    case RM_HALF_UP:   return STD_ONE_HALF STD_UP_ARROW;
    case RM_HALF_DOWN: return STD_ONE_HALF STD_DOWN_ARROW;
    case RM_UP:        return "\xa1\x90" "0" "\xa1\x92";
    case RM_DOWN:      return "\xa1\x92" "0" "\xa1\x90";
    case RM_CEIL:      return "\xa3\xa1x\xa3\xa4";
    case RM_FLOOR:     return "\xa3\xa3x\xa3\xa6";
    default:           return "???";
  }
}

// Finds the unit as the distance from X to a neighbouring representable number and prints the
// exponent of that distance. For X = 1 the next number up is 33 decimals away, which gives 10 to
// the power -33. The text must be terminated and have room for the addition.
void appendUlpOfX(char *text) {
  const uint32_t dataType = getRegisterDataType(REGISTER_X);
  if(dataType == dtLongInteger || dataType == dtShortInteger) {
    strcat(text, "  ULP of reg X = 1");
    return;
  }
  if(dataType != dtReal34) {
    return;
  }
  const real34_t *x = REGISTER_REAL34_DATA(REGISTER_X);
  if(real34IsInfinite(x)) {
    strcat(text, "  ULP of reg X = " STD_INFINITY);
    return;
  }
  real34_t neighbour, difference;
  real34NextPlus(&neighbour, x, &ctxtReal34);
  // The largest finite number has infinity as its upper neighbour, and the difference would be
  // infinite too, so the lower neighbour is used instead.
  if(real34IsInfinite(&neighbour)) {
    real34NextMinus(&neighbour, x, &ctxtReal34);
    real34Subtract(&difference, x, &neighbour, &ctxtReal34);
  }
  else {
    real34Subtract(&difference, &neighbour, x, &ctxtReal34);
  }
  char exponent[32];
  supNumberToDisplayString(real34GetExponent(&difference), exponent, nullptr, false);
  strcat(text, "  ULP of reg X = 10");
  strcat(text, exponent);
}

static void drawSummary(void) {
  // Static to keep the large structure off the stack. It therefore keeps the previous page's text,
  // and the memset must clear it, because appendName takes an empty first byte as a new line.
  static summary_t s;
  memset(&s, 0, sizeof(s));
  snprintf(s.lines[0], SUMMARY_LINE, "%u bytes free in RAM.", (unsigned)getFreeRamMemory());
  newLine(&s, "Global user flags set:");
  newLine(&s, "");
  char name[8];
  for(uint16_t flag = 0; flag <= FLAG_W; flag++) {
    // The flag numbers between K and M have no letter and are left out.
    if(flag > FLAG_K && flag < FLAG_M) {
      continue;
    }
    if(!getFlag(flag)) {
      continue;
    }
    if(flag < 100) {
      snprintf(name, sizeof(name), "%u", flag);
    }
    else {
      // The letter table has no gap where the numbers have one: X to K use entries 0 to 11, and M,
      // number 211, continues at 211 - 199 = 12.
      snprintf(name, sizeof(name), "%c", registerFlagLetters[flag <= FLAG_K ? flag - FLAG_X : flag - 199]);
    }
    appendName(&s, name);
  }
  if(hasLocalFlags()) {
    newLine(&s, "Local user flags set:");
    newLine(&s, "");
    for(int k = 0; k < NUMBER_OF_LOCAL_FLAGS; k++) {
      if(localFlagSet(k)) {
        snprintf(name, sizeof(name), "%d", k);
        appendName(&s, name);
      }
    }
  }
  else {
    newLine(&s, "No local flags or registers allocated.");
  }
  newLine(&s, "");
  newLine(&s, "RMODE=");
  // Fetched after newLine has moved on, so it points at the "RMODE=" line. The rounding mode, the
  // digits and the unit of X are all appended there and must fit in SUMMARY_LINE bytes together
  // with the terminator.
  char *line = s.lines[s.count];
  strcat(line, roundingModeName());
  char digits[16];
  // A setting of 0 is shown as the full 34 digits.
  snprintf(digits, sizeof(digits), "  SDIGS=%u", significantDigits == 0 ? 34u : (unsigned)significantDigits);
  strcat(line, digits);
  appendUlpOfX(line);
  // count is the index of the last line, hence the + 1. Lines from the tenth on are built but not
  // drawn.
  const int lines = s.count + 1;
  for(int a = 0; a < lines && a < SHOWN_LINES; a++) {
    showString(s.lines[a], &standardFont, 1, 43 + 22 * a, vmNormal, true, true);
  }
}

// ---------------------------------------------------------------------------
// Pages 2 and 3: the system flags of the SYS.FL menu, 60 to a page
// ---------------------------------------------------------------------------

static const softmenu_t *systemFlagMenu(void) {
  // Menus carry negative numbers in this table, and an entry of 0 ends it. Without a match,
  // drawSystemFlags leaves the page empty.
  for(int row = 0; softmenu[row].menuItem != 0; row++) {
    if(softmenu[row].menuItem == -MNU_SYSFL) {
      return &softmenu[row];
    }
  }
  return nullptr;
}

static void centredText(const char *text, int32_t centre, int32_t y, videoMode_t video) {
  const int32_t width = stringWidth(text, &standardFont, true, true);
  showString(text, &standardFont, (uint32_t)(centre - width / 2), y, video, true, true);
}

// Shows up to 60 menu entries from index first on, in ten rows of six aligned with the softkey
// columns. Entry k = 7 goes to column 1 of row 1, at y = 43.
static void drawSystemFlags(int first) {
  const softmenu_t *menu = systemFlagMenu();
  if(menu == nullptr) {
    return;
  }
  for(int k = 0; k < 60 && first + k < menu->numItems; k++) {
    const int16_t item = menu->softkeyItem[first + k];
    // Entries that are not positive have no item to look up; their cell stays blank and the later
    // ones keep their places.
    if(item <= 0) {
      continue;
    }
    const int     column = k % 6;
    const int32_t x0     = KEY_X[column] + 2;
    // Reads one column ahead, so KEY_X needs a seventh entry as the right edge of the last column.
    const int32_t x1     = KEY_X[column + 1] - 1;
    const int32_t y      = 21 + 22 * (k / 6);
    // The item's param is the number of the system flag.
    const bool    set    = getSystemFlag(indexOfItems[item].param);
    if(set) {
      // The box comes before the text, which is then drawn reversed on it; the other order would
      // paint over the name.
      lcd_fill_rect((uint32_t)x0, (uint32_t)y, (uint32_t)(x1 - x0 + 1), 21, 0xFF);
    }
    centredText(indexOfItems[item].itemSoftmenuName, (x0 + x1) / 2, y, set ? vmReverse : vmNormal);
  }
}

// ---------------------------------------------------------------------------
// Pages 4 and 5: the user flags, the lettered and the local ones
// ---------------------------------------------------------------------------

static void drawNumberedFlags(void) {
  char number[8];
  for(uint16_t flag = 0; flag < 100; flag++) {
    const int  column = flag % 10;
    const int  row    = flag / 10;
    const bool set    = getFlag(flag);
    if(set) {
      // Flag 37 is in column 7 of row 3, so its box starts at x = 281, y = 87, and its number is
      // centred on x = 299.
      lcd_fill_rect((uint32_t)(40 * column + 1), (uint32_t)(22 * row + 21), 38, 21, 0xFF);
    }
    snprintf(number, sizeof(number), "%d", flag);
    centredText(number, 40 * column + 19, 22 * row + 21, set ? vmReverse : vmNormal);
  }
}

static void drawLetteredAndLocalFlags(void) {
  showString("Global flag status (continued):", &standardFont, 1, 21, vmNormal, true, true);
  for(int i = 0; i < 26; i++) {
    // Must keep the order of letteredFlagDisplay: entries 0 to 11 count up from X, and entry 12
    // starts again at M.
    const uint16_t flag = (uint16_t)(i < 12 ? FLAG_X + i : FLAG_M + i - 12);
    showString(letteredFlagDisplay[i].name, &standardFont, (uint32_t)letteredFlagDisplay[i].x, 43, getFlag(flag) ? vmReverse : vmNormal, true, true);
  }
  showString("[" STD_SPACE_6_PER_EM "  100..108   " STD_SPACE_3_PER_EM STD_SPACE_6_PER_EM "109..111  " STD_SPACE_3_PER_EM "211..216  217..220" STD_SPACE_6_PER_EM
             " 221..224]",
             &standardFont, 1, 65, vmNormal, true, true);
  // Ends the page here, because the code below reads the local flags.
  if(!hasLocalFlags()) {
    showString("No local flags or registers allocated.", &standardFont, 1, 109, vmNormal, true, true);
    return;
  }
  char text[64];
  const uint16_t registers = localRegisterCount();
  snprintf(text, sizeof(text), "%u local register%s allocated.", registers, registers >= 2 ? "s" : "");
  showString(text, &standardFont, 1, 109, vmNormal, true, true);
  showString("Local flag status:", &standardFont, 1, 153, vmNormal, true, true);
  for(int k = 0; k < NUMBER_OF_LOCAL_FLAGS; k++) {
    const int  column = k % 16;
    const int  row    = k / 16;
    const bool set    = localFlagSet(k);
    if(set) {
      lcd_fill_rect((uint32_t)(25 * column + 1), (uint32_t)(22 * row + 175), 22, 21, 0xFF);
    }
    snprintf(text, sizeof(text), "%d", k);
    // One-digit numbers move 4 pixels right so that they sit near the middle of the box.
    showString(text, &standardFont, (uint32_t)(25 * column + 5 + (k <= 9 ? 4 : 0)), 22 * row + 175, set ? vmReverse : vmNormal, true, true);
  }
}

static void drawPage(void) {
  // DOWN from page 1 leaves 0, which becomes 5; UP from page 5 leaves 6, which becomes 1. After a
  // reset the value 0 gives page 5 too.
  if(currentFlgScr == 0) {
    currentFlgScr = 5;
  }
  else if(currentFlgScr > 5) {
    currentFlgScr = 1;
  }
  switch(currentFlgScr) {
    case 1: drawSummary(); break;
    case 2: drawSystemFlags(0); break;
    case 3: drawSystemFlags(60); break;
    case 4: drawNumberedFlags(); break;
    default: drawLetteredAndLocalFlags(); break;
  }
  lastFlgScr = currentFlgScr;
}

void flagBrowser(uint16_t init) {
  if(calcMode != CM_FLAG_BROWSER) {
    // The text cursor of alpha entry is switched off while the mode is still CM_AIM, before the
    // browser takes over.
    if(calcMode == CM_AIM) {
      hideCursor();
      cursorEnabled = false;
    }
    enterBrowserMode(CM_FLAG_BROWSER);
    // Has to be set before the refresh, which draws this page. Inside the mode init is ignored, so
    // the refresh can pass a value that is no page.
    currentFlgScr = (uint8_t)init;
    refreshScreen(241);  // clears the LCD and draws the page through the browser
    return;
  }
  drawPage();
}

void flagBrowserUpDown(bool up) {
  // Goes past either end without a check and relies on drawPage to wrap the value, so a redraw
  // belongs between two steps.
  currentFlgScr = (uint8_t)(currentFlgScr + (up ? 1 : -1));
}
