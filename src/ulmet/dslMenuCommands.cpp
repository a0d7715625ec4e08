#include "ulmet/dslMenuCommands.h"

#include "ulmet/dslValues.h"

int menuCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv) {
  if(argc != 2) {
    return dslFail(interp, "menu: wrong # args: expected 1, got %d", argc - 1);
  }
  int         length = 0;
  const char *text   = dslWordText(interp, argv[1], &length, "menu");
  if(text == nullptr) {
    return JIM_ERR;
  }
  return dslOpenMenuByName(interp, text, length) == 0 ? JIM_OK : JIM_ERR;
}
