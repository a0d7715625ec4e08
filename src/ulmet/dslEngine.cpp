// The script engine's life cycle: the interpreter, one command per catalog
// function, the fixed commands, the runs of a script and the end report.
#include "ulmet/dslEngine.h"

#include "pelmo-gtk/commandLine.h"
#include "ulmet/dslFileCommands.h"
#include "ulmet/dslLimits.h"
#include "ulmet/dslPressCommand.h"
#include "ulmet/dslProgramCommands.h"
#include "ulmet/dslMenuCommands.h"
#include "ulmet/dslRegisterCommands.h"
#include "ulmet/dslRunCommands.h"
#include "ulmet/dslValues.h"

#include "keyboard/calculatorEntry.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

Jim_Interp *g_dsl_interpreter = nullptr;
bool        scriptingActive   = false;
bool        dumpDslCmds       = false;
const char *dslOpsFileName    = "ulmet-op-commands.txt";

static FILE *dslDumpFile = nullptr;

// The interpreter's operator commands, which no catalog command may take.
static const char *const exprCommands[] = {"+", "-", "*", "/", "%"};

// 33 hyphens separated by blanks.
static const char separatorLine[] = "- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -";

// Every command of the engine ends as a key does: in a run with a window,
// the window shows what the command left before the script goes on. What
// the command did decides what is redrawn (calculatorEntry.h): the
// commands that write a value (reg, var and flag with a value) count as
// an item, press has had its screen redrawn by its keys' releases.
enum scriptCommandKind_t { ranItems, writesWithValue, pressesKeys };

template <Jim_CmdProc *command, scriptCommandKind_t kind = ranItems>
static int shownInWindow(Jim_Interp *interp, int argc, Jim_Obj *const *argv) {
  const int code = command(interp, argc, argv);
  if(!headlessMode) {
    uint8_t did = ENTRY_SCRIPT_RAN_ITEMS;
    if(kind == pressesKeys) {
      did = ENTRY_SCRIPT_PRESSED_KEYS;
    }
    else if(kind == writesWithValue && argc >= 3) {
      did = ENTRY_SCRIPT_SET_VALUES;
    }
    entryShowScriptResult(did);
  }
  return code;
}

// Makes a command of a catalog item's name (glyph string) by the naming
// rule: UTF-8, not a bare ASCII softmenu name, not an operator command, none
// of the characters $ ; " \ [ ] { } ( ), ASCII letters lower-cased, and not
// a command of the interpreter itself. The command name is left in buffer
// (64 bytes). Answers whether a command was created.
static bool registerCatFn(Jim_Interp *interp, const char *name, int16_t index, char *buffer, bool skipUtf8Identity) {
  if(name == nullptr || name[0] == 0) {
    return false;
  }
  entryTextToUtf8(name, buffer, 64);
  if(skipUtf8Identity && strcmp(buffer, name) == 0) {
    return false;
  }
  for(const char *operatorCommand : exprCommands) {
    if(strcmp(buffer, operatorCommand) == 0) {
      return false;
    }
  }
  if(strpbrk(buffer, "$;\"\\[]{}()") != nullptr) {
    return false;
  }
  for(char *p = buffer; *p != 0; p++) {
    if(*p >= 'A' && *p <= 'Z') {
      *p = (char)(*p - 'A' + 'a');
    }
  }
  // The interpreter's own commands stay what scripts expect of them (incr
  // must not become INCR of register I); catfn still reaches such items. A
  // catalog command of the same name is replaced by the later item.
  Jim_Obj *commandName = Jim_NewStringObj(interp, buffer, -1);
  Jim_IncrRefCount(commandName);
  const Jim_Cmd *existing = Jim_GetCommand(interp, commandName, JIM_NONE);
  Jim_DecrRefCount(interp, commandName);
  if(existing != nullptr && (existing->isproc || existing->u.native.cmdProc != shownInWindow<cmdCatalogFn>)) {
    return false;
  }
  Jim_CreateCommand(interp, buffer, shownInWindow<cmdCatalogFn>, (void *)(intptr_t)index, nullptr);
  return true;
}

void initDSL(void) {
  scriptingActive = true;
  setvbuf(stdout, nullptr, _IONBF, 0);
  setvbuf(stderr, nullptr, _IONBF, 0);

  g_dsl_interpreter = Jim_CreateInterp();
  Jim_RegisterCoreCommands(g_dsl_interpreter);
  Jim_InitStaticExtensions(g_dsl_interpreter);

  // The command table is the whole run: a file that cannot be opened or
  // written ends it with status 1, before any script is read.
  bool dumpFailed = false;
  if(dumpDslCmds) {
    dslDumpFile = fopen(dslOpsFileName, "w");
    if(dslDumpFile == nullptr) {
      fprintf(stderr, "Cannot open %s for writing. No work done.\n", dslOpsFileName);
      cleanupDSL();
      exit(1);
    }
    dumpFailed |= fprintf(dslDumpFile, "Pelmo/Fyrel ops registered as Ulmet commands\n\nnnnn\treg\tcat\tmenu\n----\t---\t---\t----\n") < 0;
  }

  size_t possible = 0;
  size_t added = 0;
  for(int16_t item = 0; item <= DSL_LAST_CATALOG_INDEX; item++) {
    if(!entryItemIsCatalogFunction(item)) {
      continue;
    }
    possible++;
    char command[64];
    if(registerCatFn(g_dsl_interpreter, entryItemCatalogName(item), item, command, false)
       || registerCatFn(g_dsl_interpreter, entryItemSoftmenuName(item), item, command, true)) {
      added++;
      if(dslDumpFile != nullptr) {
        char catalogName[64], softmenuName[64];
        entryTextToUtf8(entryItemCatalogName(item), catalogName, sizeof(catalogName));
        entryTextToUtf8(entryItemSoftmenuName(item), softmenuName, sizeof(softmenuName));
        dumpFailed |= fprintf(dslDumpFile, "%d\t%s\t%s\t%s\n", item, command, catalogName, softmenuName) < 0;
      }
    }
  }

  if(dslDumpFile != nullptr) {
    dumpFailed |= fprintf(dslDumpFile, "\nRegistered %zu of %zu possible catalog functions.\n", added, possible) < 0;
    dumpFailed |= fclose(dslDumpFile) != 0;
    dslDumpFile = nullptr;
    cleanupDSL();
    if(dumpFailed) {
      fprintf(stderr, "Cannot write %s. The command table is incomplete.\n", dslOpsFileName);
      exit(1);
    }
    printf("Registered commands written to %s.\n", dslOpsFileName);
    exit(0);
  }

  printf("Registered %zu of %zu possible catalog functions for Ulmet.\n%s\n", added, possible, separatorLine);
  // The fixed commands replace catalog commands of the same name.
  Jim_CreateCommand(g_dsl_interpreter, "asn", shownInWindow<asnCmd>, nullptr, nullptr);
  Jim_CreateCommand(g_dsl_interpreter, "catfn", shownInWindow<catfnCmd>, nullptr, nullptr);
  Jim_CreateCommand(g_dsl_interpreter, "flag", shownInWindow<flagCmd, writesWithValue>, nullptr, nullptr);
  Jim_CreateCommand(g_dsl_interpreter, "loadst", shownInWindow<loadstCmd>, nullptr, nullptr);
  Jim_CreateCommand(g_dsl_interpreter, "menu", shownInWindow<menuCmd>, nullptr, nullptr);
  Jim_CreateCommand(g_dsl_interpreter, "nim", shownInWindow<nimCmd>, nullptr, nullptr);
  // OFF has no catalog entry: the command writes the backup and ends the run.
  Jim_CreateCommand(g_dsl_interpreter, "off", shownInWindow<cmdCatalogFn>, (void *)(intptr_t)ITM_OFF, nullptr);
  Jim_CreateCommand(g_dsl_interpreter, "readp", shownInWindow<readpCmd>, nullptr, nullptr);
  Jim_CreateCommand(g_dsl_interpreter, "reg", shownInWindow<regCmd, writesWithValue>, nullptr, nullptr);
  Jim_CreateCommand(g_dsl_interpreter, "savest", shownInWindow<savestCmd>, nullptr, nullptr);
  Jim_CreateCommand(g_dsl_interpreter, "snap", shownInWindow<snapCmd>, nullptr, nullptr);
  Jim_CreateCommand(g_dsl_interpreter, "tsvfn", shownInWindow<tsvfnCmd>, nullptr, nullptr);
  Jim_CreateCommand(g_dsl_interpreter, "var", shownInWindow<varCmd, writesWithValue>, nullptr, nullptr);
  Jim_CreateCommand(g_dsl_interpreter, "xeq", shownInWindow<xeqCmd>, nullptr, nullptr);
  // Keys are posted through the window, which a headless run never shows.
  if(!headlessMode) {
    Jim_CreateCommand(g_dsl_interpreter, "press", shownInWindow<pressCmd, pressesKeys>, nullptr, nullptr);
  }
}

// The completion code of a whole script as the exit status of the run, and
// whether the run counts as a success. A top-level return ends the script
// normally (or fails with the code it names); exit ends it with its code;
// break and continue outside a loop are errors.
static int completionStatus(Jim_Interp *interp, int code, bool *success) {
  *success = false;
  switch(code) {
    case JIM_OK:
      *success = true;
      return 0;
    case JIM_RETURN:
      if(interp->returnCode == JIM_OK) {
        *success = true;
        return 0;
      }
      return completionStatus(interp, interp->returnCode == JIM_RETURN ? JIM_ERR : interp->returnCode, success);
    case JIM_EXIT:
      *success = true;
      return Jim_GetExitCode(interp);
    case JIM_BREAK:
    case JIM_CONTINUE:
      dslFail(interp, "invoked \"%s\" outside of a loop", code == JIM_BREAK ? "break" : "continue");
      return JIM_ERR;
    default:
      return code;
  }
}

// The report after an evaluation; answers the exit status.
static int reportIfDslErrorAndEnd(Jim_Interp *interp, int code) {
  bool success = false;
  const int status = completionStatus(interp, code, &success);
  if(!success) {
    fprintf(stderr, "%s\n", Jim_String(Jim_GetResult(interp)));
    Jim_Obj *errorInfo = Jim_GetVariableStr(interp, "errorInfo", JIM_NONE);
    if(errorInfo != nullptr) {
      fprintf(stderr, "%s\n", Jim_String(errorInfo));
    }
    else if(status == JIM_ERR) {
      // The interpreter keeps no errorInfo: give where the error happened
      // when it knows more than the message.
      Jim_Obj *message = Jim_GetResult(interp);
      Jim_IncrRefCount(message);
      Jim_MakeErrorMessage(interp);
      if(strcmp(Jim_String(message), Jim_String(Jim_GetResult(interp))) != 0) {
        fprintf(stderr, "%s\n", Jim_String(Jim_GetResult(interp)));
      }
      Jim_DecrRefCount(interp, message);
    }
    return status;
  }
  printf("End of script.\n%s\n", separatorLine);
  entryPrintRegisterX("Register X:", "\n");
  return status;
}

int executeScript(const char *fileName) {
  int code;
  if(strcmp(fileName, "-") == 0) {
    code = Jim_Eval(g_dsl_interpreter, "package require aio;eval [info source [stdin read] stdin 1]");
  }
  else {
    code = Jim_EvalFile(g_dsl_interpreter, fileName);
  }
  return reportIfDslErrorAndEnd(g_dsl_interpreter, code);
}

int executeCommand(const char *commands) {
  return reportIfDslErrorAndEnd(g_dsl_interpreter, Jim_Eval(g_dsl_interpreter, commands));
}

void cleanupDSL(void) {
  if(g_dsl_interpreter != nullptr) {
    Jim_FreeInterp(g_dsl_interpreter);
    g_dsl_interpreter = nullptr;
  }
}
