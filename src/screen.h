// The screen as the rest of the calculator sees it: what the next refresh
// redraws, the temporary information it shows, the glyph and string drawing
// into the frame buffer, and the frame-buffer primitives used outside the
// screen code.
//
// Rules of the drawing code:
// 1. Every text goes through one rasteriser, showGlyphCode; the measuring
//    forms run the same code with noShow set, so a measured width is the
//    width drawing takes (bold, compression, scaling and the classic look
//    included).
// 2. Drawing never writes outside the frame buffer, whatever the text and the
//    position: rows are clamped to 0..239 and columns beyond 399 are skipped.
// 3. The drawing state (noShow, boldString, compressString, raiseString,
//    combinationFonts, maxiC, miniC, displaymode) is global; every call that
//    sets it restores it before returning, so these calls do not nest.
// 4. Under the classic look (checkHP of display.h) numeric-font text takes
//    the classic glyphs, and with no temporary information it is drawn 15/8
//    as wide and nearly twice as high.
#pragma once

#include "fonts.h"
#include "pelmo-gtk/hal/lcd.h"

#include <cstdint>

// Regions the next refresh leaves alone
#define SCRUPD_AUTO                 0x00
#define SCRUPD_MANUAL_STATUSBAR     0x01
#define SCRUPD_MANUAL_STACK         0x02
#define SCRUPD_MANUAL_MENU          0x04
#define SCRUPD_MANUAL_SHIFT_STATUS  0x08
#define SCRUPD_SKIP_STACK_ONE_TIME  0x10
#define SCRUPD_SKIP_MENU_ONE_TIME   0x20
#define SCRUPD_ONE_TIME_FLAGS       0x40

// Temporary information codes used by the core
#define TI_NO_INFO               0
#define TI_STATISTIC_SUMS        7
#define TI_FALSE                12
#define TI_TRUE                 13
#define TI_SHOW_REGISTER        14
#define TI_UNDO_DISABLED        49
#define TI_CONV_MENU_STR        67
#define TI_SHOW_REGISTER_BIG    75
#define TI_SHOW_REGISTER_SMALL  76
#define TI_SHOW_REGISTER_TINY   77
#define TI_LAST_CONST_CATNAME   85
#define TI_SHOWNOTHING          93
#define TI_CLEAR_ALL_FLAGS      96
#define TI_IJ                  104
#define TI_I                   105
#define TI_J                   106
#define TI_MIJ                 107
#define TI_STORCL              114
#define TI_NOT_AVAILABLE       117
#define TI_MIJEQ               122
#define TI_REGTYPE             123
#define TI_FROM_DMS             40
#define TI_FROM_HMS             41
#define TI_FROM_DATEX           42

extern uint8_t screenUpdatingMode;
extern uint8_t temporaryInformation;
extern bool    cursorEnabled;
extern int     refreshLcdCount;         // flushes done, for tests and traces

void     refreshStatusBar(void);
void     showHideHourGlass(void);
void     force_refresh(int mode);
void     forceSBupdate(void);
void     updateMatrixHeightCache(void);
void     refreshLcd(void *unused);
void     hideCursor(void);
void     setLastintegerBasetoZero(void);

// Font ids of the id forms of stringWidth and showString. FONT_NUMERIC is
// not written as a bare 0 so that it never passes for a null font pointer.
#define FONT_NUMERIC   ((int)0)
#define FONT_STANDARD  1
#define FONT_TINY      2

// Video modes
typedef int videoMode_t;
#define vmNormal       0   // dark glyph on a light cell
#define vmReverse      1   // light glyph on a dark cell

// String modes: which fonts a text is drawn in, and how large
#define stdNoEnlarge   0   // standard font
#define stdEnlarge     1   // standard font enlarged to the height of the numeric line
#define stdnumEnlarge  2   // numeric font, codes it lacks from the standard font enlarged
#define numSmall       3   // numeric font at half size
#define numHalf        4   // numeric font at three-quarter height

// ---------------------------------------------------------------------------
// Drawing state, set and reset around each call by the string drawers
// ---------------------------------------------------------------------------
extern uint8_t noShow;            // set: positions are computed, nothing is drawn
extern uint8_t boldString;        // 1: every pixel also one column to the right, one more column per glyph
extern uint8_t compressString;    // columns taken back after each glyph of a string
extern uint8_t raiseString;       // rows by which the glyphs of a string are drawn higher
extern uint8_t combinationFonts;  // 1 enlarge standard glyphs, 2 numeric with standard fallback (the resting value), 4 as 2 at 3/4 height
extern uint8_t maxiC;             // 1 while enlargement is allowed
extern uint8_t miniC;             // 1 while glyphs are drawn at half size
extern uint8_t displaymode;       // the current string mode

// ---------------------------------------------------------------------------
// Glyphs and strings. x is the left column, y the top row of the text line
// (it may be negative or beyond the screen: what falls outside is clamped or
// skipped). The results are the x after the text.
// ---------------------------------------------------------------------------

// Draws one glyph (code 1, the filler, draws nothing and has no width). A code
// the standard or numeric font lacks is drawn as the substitute box, one the
// tiny font lacks as its space. The cell is cleared first (light for vmNormal,
// dark for vmReverse) unless noPreClear or noShow. Answers 0 after the fault
// screen of an unexpected lookup result.
uint32_t showGlyphCode(uint16_t charCode, const font_t *font, uint32_t x, int32_t y, videoMode_t videoMode, bool showLeadingCols, bool showEndingCols, bool noPreClear);
// The same for the first glyph of text.
uint32_t showGlyph(const char *text, const font_t *font, uint32_t x, int32_t y, videoMode_t videoMode, bool showLeadingCols, bool showEndingCols, bool noPreClear);

// Draws a string. The first glyph keeps its leading columns only with
// showLeadingCols, the last its ending columns only with showEndingCols; the
// glyphs between keep both. Resets compressString and raiseString.
uint32_t showString(const char *string, const font_t *font, uint32_t x, int32_t y, videoMode_t videoMode, bool showLeadingCols, bool showEndingCols);
uint32_t showString(const char *str, int fontId, uint32_t x, uint32_t y, int videoMode, bool showLeadingCols, bool showEndingCols);

// showString with bold, compressed (columns back per glyph), raised (rows up)
// or measure-only text; with lf a line feed, or a glyph that would pass column
// 400 once x is beyond 380, starts a new line at x (8 rows lower in the tiny
// font, else 20). The four settings are reset afterwards.
uint32_t showStringEnhanced(const char *string, const font_t *font, uint32_t x, int32_t y, videoMode_t videoMode, bool showLeadingCols, bool showEndingCols,
                            uint8_t compress, uint8_t raise, uint8_t noShow1, uint8_t bold, bool lf);

// The string in a string mode (stdNoEnlarge .. numHalf) with comp columns
// taken back per glyph. A mode above numHalf draws nothing and gives 0.
uint32_t showStringPelmo(const char *string, uint8_t mode, uint8_t comp, uint32_t x, int32_t y, videoMode_t videoMode, bool showLeadingCols, bool showEndingCols);
// Its width: showStringPelmo at (0, 0) without drawing.
int32_t  stringWidthPelmo(const char *string, uint8_t mode, uint8_t comp, bool withLeadingEmptyRows, bool withEndingEmptyRows);
// The width if the string fits in limitWidth, else the x reached by the first
// glyph that passes it (a value above limitWidth). Nothing drawn.
int32_t  stringWidthWithLimitPelmo(const char *string, uint8_t mode, uint8_t comp, int32_t limitWidth, bool withLeadingEmptyRows, bool withEndingEmptyRows);
// The first glyph that no longer fits in width pixels (the terminator when
// all fit; the start of the string for a mode above numHalf). Nothing drawn.
const char *stringAfterPixelsPelmo(const char *string, uint8_t mode, uint8_t comp, int32_t width, bool withLeadingEmptyRows, bool withEndingEmptyRows);

// Full width (columns before + glyph + after) and full height of the glyph at
// *offset, which moves past it. A code the standard or numeric font lacks
// opens the fault screen and gives 0 and 0; one the tiny font lacks gives its
// space.
void     getGlyphBounds(const char *text, int16_t *offset, const font_t *font, int16_t *col, int16_t *row);
// The sum of the full glyph widths and the largest full glyph height.
void     getStringBounds(const char *string, const font_t *font, int16_t *col, int16_t *row);

// ---------------------------------------------------------------------------
// Widths in a plain font (no string mode, no bold): every glyph's columns and
// columns after, its columns before except for the first glyph unless
// withLeadingEmptyRows, and the last glyph's columns after dropped unless
// withEndingEmptyRows. The filler 0x01 has no width, codes the standard or
// numeric font lacks measure as the substitute box; under the classic look
// with no temporary information numeric-font columns count 15/8, each part
// truncated on its own.
// ---------------------------------------------------------------------------

// The common routine: the width of str; with resultStr given, the measuring
// stops at the first glyph that passes *width and *resultStr is left just past
// the last glyph that fits (a glyph that passes only by its columns after
// still fits when withEndingEmptyRows is clear).
int16_t  _calculateStringWidth(const char *str, const font_t *font, bool withLeadingEmptyRows, bool withEndingEmptyRows, const int16_t *width, const char **resultStr);
int16_t  stringWidth(const char *str, const font_t *font, bool withLeadingEmptyRows, bool withEndingEmptyRows);
int      stringWidth(const char *str, int fontId, bool withLeadingEmptyRows, bool withEndingEmptyRows);
// Just past the last glyph of str that fits in width pixels (the terminator
// when the whole string fits).
const char *stringAfterPixels(const char *str, const font_t *font, int16_t width, bool withLeadingEmptyRows, bool withEndingEmptyRows);
inline char *stringAfterPixels(char *str, const font_t *font, int16_t width, bool withLeadingEmptyRows, bool withEndingEmptyRows) {
  return const_cast<char *>(stringAfterPixels((const char *)str, font, width, withLeadingEmptyRows, withEndingEmptyRows));
}

// ---------------------------------------------------------------------------
// Rules, SHOW lines and the multi-line editor text
// ---------------------------------------------------------------------------
extern uint8_t  overrideShowBottomLine;  // 0: SHOW rule at row 168; v: at row 240 - 36 v / 10; reset after each rule
extern uint8_t  multiEdLines;            // lines the edited text takes, 1..3
extern uint8_t  yMultiLineEdOffset;      // first editor line, 1 or 3
extern uint8_t  xMultiLineEdOffset;      // 0
extern uint16_t current_cursor_x;        // where the editor cursor was last placed
extern uint16_t current_cursor_y;
extern uint32_t xCursor;                 // the text cursor of the blink
extern uint32_t yCursor;
extern int16_t  displayAIMbufferoffset;  // byte offset of the first shown glyph of aimBuffer
extern uint8_t  last_CM;                 // calcMode at the last editor draw

// Row y (0..239, others ignored), columns 0..399, dark.
void     drawSinglePixelFullWidthLine(int32_t y);
// The rule under the SHOW view.
void     showBottomLine(void);
// The SHOW line at tmpString + offset right-aligned on line n of the small
// (standard font, lines 0..9) or tiny (lines 0..20) SHOW view.
void     showDispSmall(uint16_t offset, uint8_t n);
// The SHOW line at tmpString + offset right-aligned on line n (0..5) of the
// large SHOW view, in the largest string mode that fits.
void     showDisp(uint16_t offset, uint8_t n);
// The editor text of string from byte offset on up to three lines, with the
// cursor bar before the glyph at byte edcursor (not drawn with noCursor);
// answers the x after the text. A y of -100 only places the cursor.
uint32_t showStringEdPelmo(uint8_t lastline, int16_t offset, int16_t edcursor, const char *string, uint32_t x, int32_t y, videoMode_t videoMode,
                           bool showLeadingCols, bool showEndingCols, bool noCursor);
