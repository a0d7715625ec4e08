// Script commands that write files: snap [base name] dumps the screen to
// base name + ".bmp" (or a time-stamped name).
#include "ulmet/dslFileCommands.h"

#include "ulmet/dslValues.h"

#include "core/error.h"
#include "screen/screenDump.h"

#include <cstdio>
#include <cstring>

// The screen dump keeps at most 21 characters of a name: a base name of
// more than 17 would lose its ".bmp".
#define SNAP_BASE_NAME_LENGTH (SCREEN_DUMP_NAME_LENGTH - 4)

int snapCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv) {
  if(argc > 2) {
    return dslFail(interp, "snap: wrong # args: expected 0 or 1, got %d", argc - 1);
  }
  if(argc == 2) {
    const char *base = dslWordText(interp, argv[1], nullptr, "snap");
    if(base == nullptr) {
      return JIM_ERR;
    }
    if(base[0] == 0 || strlen(base) > SNAP_BASE_NAME_LENGTH) {
      return dslFail(interp, "snap: the base name must have 1 to %d characters, got '%s'", SNAP_BASE_NAME_LENGTH, base);
    }
    snprintf(_ioFileNameOverride, sizeof(_ioFileNameOverride), "%s.bmp", base);
  }
  lastErrorCode = ERROR_NONE;
  fnSNAP(NOPARAM);
  _ioFileNameOverride[0] = 0;
  Jim_SetResultString(interp, "", 0);
  return JIM_OK;
}
