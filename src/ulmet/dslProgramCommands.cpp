// Script commands for programs: readp reads a program file into program
// memory (and fails with the calculator's message when it cannot or will not) (xeq of a label lives with the other run commands).
#include "ulmet/dslProgramCommands.h"

#include "ulmet/dslValues.h"

#include "keyboard/calculatorEntry.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

static bool fileExists(const char *path) {
  struct stat status;
  return stat(path, &status) == 0 && S_ISREG(status.st_mode);
}

void readpPath(const char *name, char *path, size_t size) {
  if(fileExists(name) || strchr(name, '/') != nullptr) {
    snprintf(path, size, "%s", name);
  }
  else {
    snprintf(path, size, "PROGRAMS/%s", name);
    if(!fileExists(path)) {
      snprintf(path, size, "%s", name);
    }
  }
}

int readpCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv) {
  if(argc > 2) {
    return dslFail(interp, "readp: wrong # args: expected 0 or 1, got %d", argc - 1);
  }
  char path[4096];
  bool named = false;
  if(argc == 2) {
    int length = 0;
    const char *name = dslWordText(interp, argv[1], &length, "readp");
    if(name == nullptr) {
      return JIM_ERR;
    }
    if(length >= 4096) {
      return dslFail(interp, "readp: file name too long (%d bytes, max %d)", length, 4095);
    }
    if(length > 0) {
      readpPath(name, path, sizeof(path));
      named = true;
    }
  }
  // The name is for this command only. A file that could not be read or
  // that the calculator refused fails the command, as loadst does.
  char message[ENTRY_FILE_NAME_SIZE + 300];
  if(!entryReadProgramFile(named ? path : nullptr, message, sizeof(message))) {
    return dslFail(interp, "readp: %s", message);
  }
  Jim_SetEmptyResult(interp);
  return JIM_OK;
}
