// The modes that the white-box tests are written for, set explicitly after
// the reset of their fixture: a four-level stack with stack lift enabled,
// real results only, no special results (infinities are overflow errors),
// the plain display forms (improper fractions, no large-integer or top-hex
// forms, the 12-hour clock, dot as product sign), no screen flushes of the
// progress monitor, plain polar and base conversions, and softkeys without
// the double-tap, long-press and triple-press gestures.
#pragma once

#include "core/flags.h"

inline void setUnitTestModes(void) {
  static const int32_t clearedFlags[] = {
    FLAG_SSIZE8, FLAG_CPXRES, FLAG_SPCRES, FLAG_ERPN, FLAG_PROPFR, FLAG_LARGELI, FLAG_TOPHEX,
    FLAG_TDM24, FLAG_MULTx, FLAG_HPBASE, FLAG_HPCONV, FLAG_BASE_MYM, FLAG_FGLNFUL, FLAG_ENDPMT,
    FLAG_MONIT, FLAG_HPRP, FLAG_MNUp1, FLAG_G_DOUBLETAP, FLAG_SH_LONGPRESS, FLAG_HOME_TRIPLE,
  };
  for(int32_t flag : clearedFlags) {
    _clearSystemFlag(flag);
  }
  _setSystemFlag(FLAG_ASLIFT);
}
