// Script commands for programs: readp reads a program file into program
// memory (xeq of a label lives with the other run commands).
#include "ulmet/dslProgramCommands.h"

#include "ulmet/dslValues.h"

#include "core/error.h"
#include "core/items.h"
#include "programming/programFiles.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

static bool fileExists(const char *path) {
  struct stat status;
  return stat(path, &status) == 0 && S_ISREG(status.st_mode);
}

// The path readp reads: the name itself when it is a file or holds a "/",
// else PROGRAMS/name when that file exists, else the name.
void setReadpFilenameOverride(const char *name) {
  char path[4096];
  if(fileExists(name) || strchr(name, '/') != nullptr) {
    snprintf(path, sizeof(path), "%s", name);
  }
  else {
    snprintf(path, sizeof(path), "PROGRAMS/%s", name);
    if(!fileExists(path)) {
      snprintf(path, sizeof(path), "%s", name);
    }
  }
  setProgramFileNameOverride(path);
}

int readpCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv) {
  if(argc > 2) {
    return dslFail(interp, "readp: wrong # args: expected 0 or 1, got %d", argc - 1);
  }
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
      setReadpFilenameOverride(name);
    }
  }
  lastErrorCode = ERROR_NONE;
  reallyRunFunction(ITM_READP, NOPARAM);
  // The name was for this command only: a READP that never reached its file
  // leaves it to no later file operation.
  setProgramFileNameOverride(nullptr);
  Jim_SetEmptyResult(interp);
  return JIM_OK;
}
