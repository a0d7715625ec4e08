// A system flag set or cleared as the tests of the display want it: the
// bare bit, without what the flag items do on top.
#pragma once

#include "core/flags.h"

namespace systemFlags {

inline void setFlag(int32_t flag, bool set) {
  if(set) {
    _setSystemFlag(flag);
  }
  else {
    _clearSystemFlag(flag);
  }
}

}  // namespace systemFlags
