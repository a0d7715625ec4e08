// The codes of the calculator mode and of the state of what is being typed:
// the modes of the mode state machine (calcMode), the number parts of
// number entry, the next letter and the case of alpha entry. Plain
// constants only: the front ends compare with them.
#pragma once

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
