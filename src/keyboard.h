// Keyboard, calculator modes and number entry as the core sees them.
#pragma once

#include <cstdint>

// Calculator modes
#define CM_NORMAL             0
#define CM_AIM                1
#define CM_NIM                2
#define CM_PEM                3
#define CM_ASSIGN             4
#define CM_REGISTER_BROWSER   5
#define CM_FLAG_BROWSER       6
#define CM_FONT_BROWSER       7
#define CM_PLOT_STAT          8
#define CM_ERROR_MESSAGE      9
#define CM_BUG_ON_SCREEN     10
#define CM_CONFIRMATION      11
#define CM_MIM               12
#define CM_EIM               13
#define CM_TIMER             14
#define CM_GRAPH             15
#define CM_NO_UNDO           16
#define CM_ASN_BROWSER       17
#define CM_LISTXY            18

// Number parts of number entry
#define NP_EMPTY              0
#define NP_INT_10             1
#define NP_INT_16             2
#define NP_INT_BASE           3

#define AC_UPPER              0
#define AC_LOWER              1

#define AIM_BUFFER_LENGTH   400

extern uint8_t  calcMode;
extern uint8_t  previousCalcMode;
extern uint8_t  currentKeyCode;        // code of the key being handled
extern char     aimBuffer[AIM_BUFFER_LENGTH];
extern uint8_t  nimNumberPart;
extern uint32_t lastIntegerBase;       // base pending for number entry, 0 none
extern uint8_t  alphaCase;
extern uint8_t  scrLock;
extern uint8_t  nextChar;
extern uint64_t timeLastOp0;           // start of the operation timer, 0 none
extern int      keyTimersResetCount;   // resets of the key timers, for tests

void resetKeytimers(void);
// Enters alpha entry / returns to the normal mode.
void calcModeAim(uint16_t unusedButMandatoryParameter);
void calcModeNormal(void);
// Updates the alpha-mode indication of the window.
void showAlphaModeonGui(void);
// Shows X in another base (10 drops the base of a short integer's display).
void fnChangeBaseZorb(uint16_t base);
void LastOpTimerReStart(int16_t item);
void LastOpTimerLap(int16_t item);
