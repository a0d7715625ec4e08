// The screen as the rest of the calculator sees it: what the next refresh
// redraws, the temporary information it shows, and the frame-buffer
// primitives used outside the screen code.
#pragma once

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
#define TI_NO_INFO             0
#define TI_STATISTIC_SUMS      7
#define TI_FALSE              12
#define TI_TRUE               13
#define TI_UNDO_DISABLED      49
#define TI_CONV_MENU_STR      67
#define TI_LAST_CONST_CATNAME 85
#define TI_CLEAR_ALL_FLAGS    96
#define TI_IJ                104
#define TI_I                 105
#define TI_J                 106
#define TI_MIJ               107
#define TI_STORCL            114
#define TI_NOT_AVAILABLE     117
#define TI_MIJEQ             122
#define TI_REGTYPE           123
#define TI_FROM_DMS           40
#define TI_FROM_HMS           41
#define TI_FROM_DATEX         42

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
int      stringWidth(const char *str, int fontId, bool withLeadingEmptyRows, bool withEndingEmptyRows);
uint32_t showString(const char *str, int fontId, uint32_t x, uint32_t y, int videoMode, bool showLeadingCols, bool showEndingCols);
void     setLastintegerBasetoZero(void);

#define FONT_NUMERIC   0
#define FONT_STANDARD  1
#define FONT_TINY      2
#define vmNormal       0
#define vmReverse      1
