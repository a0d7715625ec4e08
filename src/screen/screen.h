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

#include "core/entryState.h"
#include "core/screenRefreshMarks.h"
#include "core/temporaryInformation.h"
#include "core/typeDefinitions.h"
#include "core/fonts.h"
#include "core/textWidth.h"
#include "pelmo-gtk/hal/lcd.h"

#include <cstdint>


extern int     refreshLcdCount;         // flushes done, for tests and traces

// Flushes the frame buffer while FLAG_MONIT is set: mode 1 at once, mode 0
// at most once per 1024 ms. Nothing while the flag is clear.
void     force_refresh(int mode);
// The same for the status bar, after a mark that must show at once.
void     force_SBrefresh(int mode);
// Recomputes cachedDisplayStack (called after every item, never from the
// refresh). While matrices show their summary line it is 4.
void     updateMatrixHeightCache(void);
// The LCD tick (every 100 ms, and after each refresh and each item): the
// entry cursor blinks, the held key's preview and the clock follow the time,
// and the changed rows go to the platform (inside a key at its end).
void     refreshLcd(void *unused);
void     hideCursor(void);
// After a pending base was dropped (setLastintegerBasetoZero,
// core/entryState.h): the screen drawn anew at once, T, Z and Y of number
// entry with it.
void     redrawAfterPendingBaseDropped(void);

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
// Rules, SHOW lines and the multi-line editor text
// ---------------------------------------------------------------------------
extern uint8_t  overrideShowBottomLine;  // 0: SHOW rule at row 168; v: at row 240 - 36 v / 10; reset after each rule
extern uint8_t  multiEdLines;            // lines the edited text takes, 1..3
extern uint8_t  yMultiLineEdOffset;      // first editor line, 1 or 3
extern uint8_t  xMultiLineEdOffset;      // 0
extern uint16_t current_cursor_x;        // where the editor cursor was last placed
extern uint16_t current_cursor_y;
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

// ---------------------------------------------------------------------------
// Screen refresh and register lines
//
// Geometry: status bar rows 0..19, register area rows 20..170, softkeys rows
// 171..239. The lines T, Z, Y, X put numeric-font text at rows 24, 60, 96 and
// 132 (REGISTER_LINE_HEIGHT apart) and standard-font text 6 rows lower; a
// line clears its 36 rows from 4 rows above that (X also down to row 170).
// Values are right-aligned to end at column 400, prefixes start at column 1.
// ---------------------------------------------------------------------------
#define REGISTER_LINE_HEIGHT            36
#define Y_POSITION_OF_REGISTER_X_LINE  132
#define Y_POSITION_OF_REGISTER_Y_LINE   96
#define Y_POSITION_OF_REGISTER_Z_LINE   60
#define Y_POSITION_OF_REGISTER_T_LINE   24
#define Y_POSITION_OF_NIM_LINE         Y_POSITION_OF_REGISTER_X_LINE
#define Y_POSITION_OF_AIM_LINE         Y_POSITION_OF_REGISTER_X_LINE
#define Y_POSITION_OF_TAM_LINE         Y_POSITION_OF_REGISTER_T_LINE
#define Y_POSITION_OF_TRUE_FALSE_LINE  Y_POSITION_OF_REGISTER_Z_LINE

extern int16_t  lineTWidth;            // pixel width of the value drawn on the T line (0 after a notice)
extern uint8_t  cachedDisplayStack;    // stack lines that fit above a matrix shown in X
extern bool     refreshNIMdone;        // T, Z and Y were drawn once during this number entry
extern bool     skippedStackLines;     // number entry must redraw every stack line
extern int16_t  refreshScreenCounter;  // refreshes so far, for the trace

// The drawers of the neighbouring screen parts. The refresh calls them where
// they belong; while one is null its area is left alone (neither cleared nor
// drawn). Set by the menu code and by the shift and argument line code.
extern void   (*softkeysDrawer)(void);                          // the softkeys of the current menu, rows 171..239
extern void   (*shiftAndArgumentLineDrawer)(bool clearShiftCell); // shift indicator and argument line

// Redraws what the calculator mode shows, leaving alone the regions that
// screenUpdatingMode protects, then runs the LCD tick once (which flushes
// the changed rows). source identifies the caller in the trace line written
// to standard output. In the normal screen the mask ends with its three low
// bits set, so a second refresh without a new item touches no region but
// the status bar's changed fields. May be re-entered from a flush.
void     refreshScreen(uint16_t source);
// Clears the chosen regions now, whatever the mask (which is kept).
void     clearScreenOld(bool clearStatusBar, bool clearRegisterLines, bool clearSoftkeys);

// Clears and redraws the line of stack register regist (REGISTER_X ..
// REGISTER_T; any other number does nothing): its value right-aligned with
// an optional label in front, or what takes its place (the error message on
// its line, a notice of the temporary information, the TRUE/FALSE answer on
// Z). Draws into the frame buffer only; nothing is flushed. Re-entrant.
void     refreshRegisterLine(calcRegister_t regist);
// The T line at its home position even while a matrix in X shifts the
// stack lines up (after the function-name preview covered it).
void     refreshRegisterLineRestoreT(void);
void     _refreshRegisterLine(calcRegister_t regist, bool restoreRegisterT);

// Clears the band of line X, Y, Z or T (100..103, others clear nothing):
// 32 rows from 4 rows below the band's top, with clearTop the 4 rows above
// too, with clearBottom 4 more rows below (7 for X, down to row 170).
void     clearRegisterLine(calcRegister_t regist, bool clearTop, bool clearBottom);

// The message of the pending error on its line (errorMessageRegisterLine),
// the line's band cleared first; nothing when no error is pending. For the
// views that draw the register area themselves (SHOW of a matrix).
void     refreshErrorLine(void);

// The stack drawn plainly, then prefix in the standard font at (1, 138) and
// X's value right of it (only the prefix when X is no number). For the
// notices that accompany X ("Saved", "Bytes =" ...).
void     displayTemporaryInformationOnX(const char *prefix);
// Under TI_TRUE or TI_FALSE draws "true" or "false" on the Z line and
// answers true; otherwise draws nothing and answers false.
bool     displayTrueFalse(calcRegister_t regist);

// Flushes the frame buffer now for a line of the stack (X..T only): the band
// of the line is named, but every dirty row goes.
void     force_Registerrefresh(calcRegister_t regist, bool clearTop, bool clearBottom);

// The confirmation questions, one row per item that asks before it runs,
// ended by the row of item 0 ("Are you sure?").
typedef struct {
  int16_t item;
  char    question[30];
} confirmationTI_t;
extern const confirmationTI_t confirmationTI[11];
// The row of confirmationTI whose item has confirmedFunction as its item
// function, the end row when none has.
uint8_t  getConfirmationTiId(void);

// Day names by ISO day number, row 0 for a number outside 1..7.
extern const char nameOfWday_en[8][30];

// The status bar's slots and refresh.
#include "screen/statusBar.h"
