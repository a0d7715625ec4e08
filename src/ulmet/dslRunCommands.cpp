// Script commands that make the calculator do something: the catalog
// commands, catfn, xeq and nim.
#include "ulmet/dslRunCommands.h"

#include "ulmet/dslLimits.h"
#include "ulmet/dslValues.h"

#include "core/charString.h"
#include "core/decimalLayer.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/programState.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/screenRefreshMarks.h"
#include "core/temporaryInformation.h"
#include "core/sort.h"
#include "core/stack.h"
#include "keyboard/calcModes.h"
#include "mathematics/shortIntegers.h"
#include "keyboard/keyHandling.h"
#include "keyboard/numberEntry.h"
#include "pelmo-gtk/hal/hal.h"
#include "programming/manage.h"
#include "screen/screen.h"
#include "menus/softmenus.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

void clearInformationAsKeyPress(void) {
  if(temporaryInformation != TI_NO_INFO) {
    temporaryInformation = TI_NO_INFO;
    screenUpdatingMode &= (uint8_t)~(SCRUPD_MANUAL_STACK | SCRUPD_MANUAL_SHIFT_STATUS);
    refreshScreen(230);
  }
}

// Runs one item through the dispatcher as a key press would: a temporary
// information and an error still pending from an earlier command are
// cleared first, and an item without implementation is reported as the
// calculator reports it.
static void runItem(int16_t item, uint16_t param) {
  keyScopeBegin();
  clearInformationAsKeyPress();
  lastErrorCode = ERROR_NONE;
  funcOK = true;
  reallyRunFunction(item, param);
  if(!funcOK) {
    // The name stays in the calculator's character set: the detail lines
    // are turned into UTF-8 once, when they are printed.
    char number[100];
    displayCalcErrorMessage(ERROR_ITEM_TO_BE_CODED, REGISTER_Z, REGISTER_X);
    snprintf(number, sizeof(number), "%d = %s", item, indexOfItems[item].itemCatalogName);
    moreInfoOnError("In function runCatalogItem:", "Item not implemented", number, "to be coded");
  }
  keyScopeEnd();
  // The window, where there is one, shows the result before the script goes on.
  halProcessPendingEvents();
}

int cmdCatalogFn(Jim_Interp *interp, int argc, Jim_Obj *const *argv) {
  const int16_t item = (int16_t)(intptr_t)Jim_CmdPrivData(interp);
  const char *name = argc > 0 ? Jim_String(argv[0]) : "command";
  return runCatalogItem(interp, item, argc > 0 ? argc - 1 : 0, argv + (argc > 0 ? 1 : 0), name);
}

int runCatalogItem(Jim_Interp *interp, int16_t item, int argc, Jim_Obj *const *argv, const char *name) {
  if(item < 0 || item > DSL_LAST_CATALOG_INDEX) {
    return dslFail(interp, "%s: invalid catalog index %d", name, item);
  }
  if(item == ITM_DELITM) {
    return dslFail(interp, "%s: DELITM not supported in scripts yet", name);
  }
  const item_t &entry = indexOfItems[item];
  char catalogName[64];
  stringToUtf8(entry.itemCatalogName, catalogName, sizeof(catalogName));

  int expected = 0;
  if(entry.param >= TM_VALUE && entry.param <= TM_CMP) {
    switch(entry.status & PTP_STATUS) {
      case PTP_NONE:
        expected = 0;
        break;
      case PTP_KEYG_KEYX:
      case PTP_LITERAL:
      case PTP_REM:
      case PTP_DISABLED:
        return dslFail(interp, "%s: '%s' not scriptable", name, catalogName);
      default:
        expected = 1;
        break;
    }
  }

  if(expected == 0) {
    if(argc != 0) {
      return dslFail(interp, "%s: wrong # args: expected 0, got %d", name, argc);
    }
    printf("Calling argless catalog function %s, index %d\n", catalogName, item);
    runItem(item, entry.param);
    Jim_SetEmptyResult(interp);
    return JIM_OK;
  }

  if(argc != expected) {
    return dslFail(interp, "%s: wrong # args: expected %d, got %d", name, expected, argc);
  }
  const char *argument = dslWordText(interp, argv[0], nullptr, name);
  if(argument == nullptr) {
    return JIM_ERR;
  }
  uint16_t param = 0;
  if(dslParseParam(interp, item, argument, &param) != 0) {
    return JIM_ERR;
  }
  printf("Calling catalog function %s(%s), index %d\n", catalogName, argument, item);
  runItem(item, param);
  Jim_SetEmptyResult(interp);
  return JIM_OK;
}

int runCatalogFunctionByName(Jim_Interp *interp, const char *functionName, int argc, Jim_Obj *const *argv, const char *command) {
  if(strlen(functionName) >= DSL_NAME_LENGTH) {
    dslFail(interp, "%s: '%s' exceeds max length %d", command, functionName, DSL_NAME_LENGTH);
    return -1;
  }
  char name[DSL_NAME_LENGTH];
  utf8ToString(functionName, name, sizeof(name));
  for(int16_t item = 0; item <= DSL_LAST_CATALOG_INDEX; item++) {
    if((indexOfItems[item].status & CAT_STATUS) == CAT_FNCT && compareString(name, indexOfItems[item].itemCatalogName, CMP_NAME) == 0) {
      return runCatalogItem(interp, item, argc, argv, command) == JIM_OK ? 1 : -1;
    }
  }
  return 0;
}

int catfnCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv) {
  if(argc < 2) {
    return dslFail(interp, "catfn: missing function name");
  }
  const char *name = dslWordText(interp, argv[1], nullptr, "catfn");
  if(name == nullptr) {
    return JIM_ERR;
  }
  switch(runCatalogFunctionByName(interp, name, argc - 2, argv + 2, "catfn")) {
    case 1:
      return JIM_OK;
    case -1:
      return JIM_ERR;
    default:
      return dslFail(interp, "catfn: '%s' not in the function catalog", name);
  }
}

void waitForEngineReturn(void) {
  while(programRunStop == PGM_RUNNING || programRunStop == PGM_PAUSED || programRunStop == PGM_KEY_PRESSED_WHILE_PAUSED) {
    halProcessPendingEvents();
    const struct timespec pause = {0, 1000000};
    nanosleep(&pause, nullptr);
  }
  halProcessPendingEvents();
}

int xeqCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv) {
  if(argc < 2) {
    return dslFail(interp, "xeq: missing label name");
  }
  const char *name = dslWordText(interp, argv[1], nullptr, "xeq");
  if(name == nullptr) {
    return JIM_ERR;
  }
  if(strlen(name) >= DSL_NAME_LENGTH) {
    return dslFail(interp, "xeq: '%s' exceeds max length %d", name, DSL_NAME_LENGTH);
  }
  char labelName[DSL_NAME_LENGTH];
  utf8ToString(name, labelName, sizeof(labelName));
  const calcRegister_t label = findNamedLabel(labelName);
  if(label != INVALID_VARIABLE) {
    dynamicMenuItem = -1;
    runItem(ITM_XEQ, (uint16_t)label);
    waitForEngineReturn();
    Jim_SetEmptyResult(interp);
    return JIM_OK;
  }
  switch(runCatalogFunctionByName(interp, name, argc - 2, argv + 2, "xeq")) {
    case 1:
      return JIM_OK;
    case -1:
      return JIM_ERR;
    default:
      return dslFail(interp, "xeq: '%s' not found as label or function", name);
  }
}

// ---------------------------------------------------------------------------
// nim: a number typed as text, key by key into number entry as the keyboard
// types it, then closed into X.
// ---------------------------------------------------------------------------

// Leaves an entry that nim opened and could not finish: the stack as before.
static void abandonNimEntry(void) {
  if(calcMode == CM_NIM) {
    calcModeNormal();
    undo();
  }
  aimBuffer[0]     = 0;
  nimNumberPart    = NP_EMPTY;
  nimTypedByScript = false;
}

static int nimFail(Jim_Interp *interp, bool lineFeed, const char *format, const char *text, int position) {
  if(lineFeed) {
    printf("\n");
  }
  abandonNimEntry();
  if(text != nullptr) {
    return dslFail(interp, format, text);
  }
  return dslFail(interp, format, position);
}

// One key into number entry; false when the entry did not take it.
static bool nimKey(int16_t item) {
  const bool wasOpen = calcMode == CM_NIM;
  char before[AIM_BUFFER_LENGTH];
  strcpy(before, wasOpen ? aimBuffer : "");
  addItemToNimBuffer(item);
  refreshRegisterLine(REGISTER_X);
  return calcMode == CM_NIM && (!wasOpen || strcmp(before, aimBuffer) != 0);
}

int nimCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv) {
  if(argc < 2) {
    return dslFail(interp, "nim: missing string argument");
  }
  if(argc > 2) {
    return dslFail(interp, "nim: wrong # args: expected 1, got %d", argc - 1);
  }
  int length = 0;
  const char *text = dslWordText(interp, argv[1], &length, "nim");
  if(text == nullptr) {
    return JIM_ERR;
  }
  if(length > DSL_VALUE_LENGTH) {
    return dslFail(interp, "nim: number text too long (%d bytes, max %d)", length, DSL_VALUE_LENGTH);
  }

  // A key press clears an error still shown before it types.
  lastErrorCode = ERROR_NONE;
  if(calcMode == CM_NIM) {
    closeNim();
    if(calcMode == CM_NIM) {
      abandonNimEntry();
    }
    lastErrorCode = ERROR_NONE;
  }

  bool mantissaNegative = false, exponentNegative = false, signEmitted = false, inExponent = false, radixMark = false;
  bool exponentNonZero = false;
  int mantissaDigits = 0, exponentDigits = 0;
  nimTypedByScript = true;
  printf("NIM: ");
  for(int i = 0; i < length; i++) {
    const char c = text[i];
    putchar(c);
    if(c >= '0' && c <= '9') {
      // Leading zeros of the exponent are dropped by number entry.
      const bool exponentZero = inExponent && !exponentNonZero && c == '0';
      if(!nimKey((int16_t)(ITM_0 + (c - '0'))) && !exponentZero) {
        // a digit that number entry refuses would change the number
        return nimFail(interp, true, "nim: digit at position %d refused by number entry", nullptr, i);
      }
      if(inExponent) {
        exponentDigits++;
        exponentNonZero = exponentNonZero || c != '0';
      }
      else {
        mantissaDigits++;
      }
    }
    else if(c == '.' || c == ',') {
      // Every mark is a radix key, in the exponent too: a second one begins a
      // fraction (1.2.3, 3..4), and number entry's grammar drops those it
      // does not allow, as it does for the keyboard.
      radixMark = true;
      nimKey(ITM_PERIOD);  // does nothing under the long-integer input default
    }
    else if(c == '-') {
      if(i == 0) {
        mantissaNegative = true;
      }
      else if(inExponent && (text[i - 1] == 'e' || text[i - 1] == 'E') && !exponentNegative) {
        exponentNegative = true;
      }
      else {
        return nimFail(interp, true, "nim: unexpected '-' at position %d", nullptr, i);
      }
    }
    else if(c == 'e' || c == 'E') {
      if(inExponent) {
        return nimFail(interp, true, "nim: second exponent mark at position %d", nullptr, i);
      }
      if(mantissaNegative && !signEmitted && calcMode == CM_NIM) {
        nimKey(ITM_CHS);
        signEmitted = true;
      }
      nimKey(ITM_EXPONENT);
      inExponent = true;
    }
    else if(c != ' ') {
      printf("\n");
      abandonNimEntry();
      return dslFail(interp, "nim: invalid character '%c' (expected 0-9, . , - e E or space)", c);
    }
  }
  if(mantissaNegative && !signEmitted && calcMode == CM_NIM) {
    nimKey(ITM_CHS);
  }
  if(exponentNegative && calcMode == CM_NIM) {
    nimKey(ITM_CHS);
  }
  printf("\n");

  // Texts the keyboard would leave open or close as another number
  if(mantissaDigits == 0 || (inExponent && exponentDigits == 0)) {
    return nimFail(interp, false, "nim: incomplete number '%s'", text, 0);
  }
  if(calcMode != CM_NIM) {
    return nimFail(interp, false, "nim: '%s' did not open number entry", text, 0);
  }

  closeNim();
  nimTypedByScript = false;
  if(calcMode == CM_NIM) {
    return nimFail(interp, false, "nim: incomplete number '%s'", text, 0);
  }
  if(lastErrorCode != ERROR_NONE) {
    const uint8_t code = lastErrorCode;
    if((code == ERROR_OVERFLOW_PLUS_INF || code == ERROR_OVERFLOW_MINUS_INF) && !radixMark && !inExponent) {
      return dslFail(interp, "nim: integer of %d digits exceeds %d bits", mantissaDigits, MAX_LONG_INTEGER_SIZE_IN_BITS);
    }
    char message[200];
    stringToUtf8(errorMessages[code], message, sizeof(message));
    return dslFail(interp, "nim: '%s' refused: %s", text, message);
  }
  Jim_SetEmptyResult(interp);
  return JIM_OK;
}
