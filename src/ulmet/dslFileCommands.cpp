// Script commands that read and write files: snap [base name] dumps the
// screen to base name + ".bmp" (or a time-stamped name); loadst and savest
// load and save a state file.
#include "ulmet/dslFileCommands.h"

#include "ulmet/dslValues.h"

#include "keyboard/calculatorEntry.h"

#include <cstdio>
#include <cstring>

// The screen dump keeps at most 21 characters of a name: a base name of
// more than 17 would lose its ".bmp".
#define SNAP_BASE_NAME_LENGTH (ENTRY_SCREEN_DUMP_NAME_LENGTH - 4)

// A base name becomes a file name as it is: control characters and bytes
// that are not UTF-8 would make names no folder listing shows plainly.
// Answers JIM_OK, or JIM_ERR with the message naming the first such byte.
static int checkBaseNameText(Jim_Interp *interp, const char *base, const char *command) {
  uint32_t codePoint;
  for(const char *at = base; *at != 0;) {
    const int used = entryUtf8CodePoint(at, &codePoint);
    const int byte = (int)(at - base) + 1;
    // A malformed sequence reads as U+FFFD in fewer bytes than its own three.
    if(codePoint == 0xFFFD && (used != 3 || memcmp(at, "\xEF\xBF\xBD", 3) != 0)) {
      return dslFail(interp, "%s: the base name holds byte 0x%02X at byte %d, which is not UTF-8", command, (unsigned)(uint8_t)*at, byte);
    }
    if(codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F)) {
      return dslFail(interp, "%s: the base name holds control character U+%04X at byte %d", command, (unsigned)codePoint, byte);
    }
    at += used;
  }
  return JIM_OK;
}

int snapCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv) {
  if(argc > 2) {
    return dslFail(interp, "snap: wrong # args: expected 0 or 1, got %d", argc - 1);
  }
  char fileName[ENTRY_SCREEN_DUMP_NAME_LENGTH + 1];
  bool named = false;
  if(argc == 2) {
    const char *base = dslWordText(interp, argv[1], nullptr, "snap");
    if(base == nullptr) {
      return JIM_ERR;
    }
    if(base[0] == 0 || strlen(base) > SNAP_BASE_NAME_LENGTH) {
      return dslFail(interp, "snap: the base name must have 1 to %d characters, got '%s'", SNAP_BASE_NAME_LENGTH, base);
    }
    if(checkBaseNameText(interp, base, "snap") != JIM_OK) {
      return JIM_ERR;
    }
    snprintf(fileName, sizeof(fileName), "%s", base);
    named = true;
  }
  if(named) {
    entrySnapScreenAndListing(fileName);
  }
  else {
    entrySnapScreenTo(nullptr);
  }
  Jim_SetResultString(interp, "", 0);
  return JIM_OK;
}

int tsvfnCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv) {
  if(argc > 2) {
    return dslFail(interp, "tsvfn: wrong # args: expected 0 or 1, got %d", argc - 1);
  }
  if(argc == 1) {
    entryTsvFileNameClear();
    Jim_SetResultString(interp, "", 0);
    return JIM_OK;
  }
  const char *base = dslWordText(interp, argv[1], nullptr, "tsvfn");
  if(base == nullptr) {
    return JIM_ERR;
  }
  // A longer name would lose its ".ULMET.TSV" and count as an ordinary
  // export name, which the next export replaces.
  if(base[0] == 0 || strlen(base) > ENTRY_TSV_BASE_NAME_LENGTH) {
    return dslFail(interp, "tsvfn: the base name must have 1 to %d characters, got '%s'", ENTRY_TSV_BASE_NAME_LENGTH, base);
  }
  if(checkBaseNameText(interp, base, "tsvfn") != JIM_OK) {
    return JIM_ERR;
  }
  entryTsvFileNameSet(base);
  Jim_SetResultString(interp, "", 0);
  return JIM_OK;
}

// loadst and savest: the state-file item run on the named file (or, without
// a name, on the dialog's choice). The command fails with the calculator's
// error when the file operation failed, so that a lost file is never a
// success.
static int stateFileCommand(Jim_Interp *interp, int argc, Jim_Obj *const *argv, const char *command, uint8_t (*run)(const char *path)) {
  if(argc > 2) {
    return dslFail(interp, "%s: wrong # args: expected 0 or 1, got %d", command, argc - 1);
  }
  const char *name = nullptr;
  if(argc == 2) {
    int length = 0;
    name = dslWordText(interp, argv[1], &length, command);
    if(name == nullptr) {
      return JIM_ERR;
    }
    if(length >= ENTRY_FILE_NAME_SIZE) {
      return dslFail(interp, "%s: file name too long (%d bytes, max %d)", command, length, ENTRY_FILE_NAME_SIZE - 1);
    }
  }
  // The name is for this command only.
  const uint8_t error = run(name);
  if(error != ERROR_NONE) {
    char message[ENTRY_FILE_NAME_SIZE + 300];
    entryFileErrorTextUtf8(error, message, sizeof(message));
    return dslFail(interp, "%s: %s", command, message);
  }
  Jim_SetEmptyResult(interp);
  return JIM_OK;
}

int loadstCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv) {
  return stateFileCommand(interp, argc, argv, "loadst", entryLoadStateFile);
}

int savestCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv) {
  return stateFileCommand(interp, argc, argv, "savest", entrySaveStateFile);
}
