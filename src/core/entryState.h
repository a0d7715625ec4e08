// The calculator mode and the state of what is being typed: the mode of
// the mode state machine, the number part of number entry and its pending
// base, and the alpha buffer with its case and sub- or superscript state.
// The keyboard changes them; every part of the calculator may read them.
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

// Next letter of alpha entry (nextChar, scrLock)
#define NC_NORMAL             0
#define NC_SUBSCRIPT          1
#define NC_SUPERSCRIPT        2

#define AC_UPPER              0
#define AC_LOWER              1

#define AIM_BUFFER_LENGTH  1024

extern uint8_t  calcMode;
extern uint8_t  previousCalcMode;
extern char     aimBuffer[AIM_BUFFER_LENGTH];
extern uint8_t  nimNumberPart;
extern uint32_t lastIntegerBase;       // base pending for number entry, 0 none
extern uint8_t  alphaCase;
extern uint8_t  scrLock;
extern uint8_t  nextChar;

// True in number entry (CM_NIM) while the integer typed waits on its base:
// a base mark "#" typed last (NP_INT_BASE), or decimal digits with a base
// chosen for them (NP_INT_10 and lastIntegerBase not 0). Number entry
// itself answers ->I then, so the item leaves X alone. Reads only the state
// above; any layer may call it.
bool numberEntryAwaitsBase(void);

// The confirmation mode: the item that asked runs again with CONFIRMED
// when the user confirms.
extern void  (*confirmedFunction)(uint16_t);
// Enters the confirmation mode; on confirmation `function` runs again with
// CONFIRMED.
void setConfirmationMode(void (*function)(uint16_t));
