// Script commands that make the calculator do something: the catalog
// commands, catfn, xeq and nim.
#include "ulmet/dslInternal.h"

#include "config.h"
#include "core/charString.h"
#include "core/decimalLayer.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/sort.h"
#include "core/stack.h"
#include "keyboard.h"
#include "mathematics/shortIntegers.h"
#include "pelmo-gtk/hal/hal.h"
#include "programming/manage.h"
#include "screen.h"
#include "softmenus.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

// Runs one item through the dispatcher as a key press would: an error still
// pending from an earlier command is cleared first, and an item without
// implementation is reported as the calculator reports it.
static void runItem(int16_t item, uint16_t param) {
  lastErrorCode = ERROR_NONE;
  funcOK = true;
  reallyRunFunction(item, param);
  if(!funcOK) {
    char name[64], number[100];
    stringToUtf8(indexOfItems[item].itemCatalogName, name, sizeof(name));
    displayCalcErrorMessage(ERROR_ITEM_TO_BE_CODED, REGISTER_Z, REGISTER_X);
    snprintf(number, sizeof(number), "%d = %s", item, name);
    moreInfoOnError("In function runCatalogItem:", "Item not implemented", number, "to be coded");
  }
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
// nim: a number typed as text. Until number entry exists, the text is
// checked as number entry would take it key by key and the value goes into
// X as closing the entry would put it there.
// ---------------------------------------------------------------------------

// The bounds of a short integer typed in base under the word size and the
// sign mode: every bit pattern in bases 2, 4, 8 and 16, else the signed range.
static bool shortIntegerFits(uint64_t magnitude, bool negative, uint32_t base) {
  const uint32_t n = shortIntegerWordSize;
  const uint64_t pattern = n >= 64 ? UINT64_MAX : ((uint64_t)1 << n) - 1;
  const bool allPatterns = (base == 2 || base == 4 || base == 8 || base == 16 || shortIntegerMode == SIM_UNSIGN);
  const uint64_t upper = allPatterns ? pattern : pattern >> 1;
  if(!negative) {
    return magnitude <= upper;
  }
  if(shortIntegerMode == SIM_UNSIGN) {
    return magnitude == 0;
  }
  const uint64_t half = (uint64_t)1 << (n - 1);
  return magnitude <= (shortIntegerMode == SIM_2COMPL ? half : half - 1);
}

// The typed digits as a short integer in the pending base, into
// TEMP_REGISTER_1. 0 stored, 1 refused (message set).
static int nimShortInteger(Jim_Interp *interp, const char *digits, bool negative, uint32_t base) {
  uint64_t magnitude = 0;
  for(const char *p = digits; *p != 0; p++) {
    const uint64_t digit = (uint64_t)(*p - '0');
    if(digit >= base) {
      return dslFail(interp, "nim: digit %c is not allowed in base %u", *p, base) == JIM_ERR;
    }
    if(magnitude > (UINT64_MAX - digit) / base) {
      return dslFail(interp, "nim: '%s' is too large for the word size of %u bits", digits, shortIntegerWordSize) == JIM_ERR;
    }
    magnitude = magnitude * base + digit;
  }
  if(!shortIntegerFits(magnitude, negative, base)) {
    return dslFail(interp, "nim: '%s' is out of range for the word size of %u bits", digits, shortIntegerWordSize) == JIM_ERR;
  }
  lastErrorCode = ERROR_NONE;
  convertUInt64ToShortIntegerRegister(negative ? 1 : 0, magnitude, base, TEMP_REGISTER_1);
  if(lastErrorCode != ERROR_NONE || getRegisterDataType(TEMP_REGISTER_1) != dtShortInteger) {
    return dslFail(interp, "nim: not enough memory for the value") == JIM_ERR;
  }
  return 0;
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

  // The keys, as number entry would take them.
  char mantissa[DSL_VALUE_LENGTH + 1];
  char exponent[DSL_VALUE_LENGTH + 1];
  size_t mantissaLength = 0, exponentLength = 0, mantissaDigits = 0;
  bool mantissaNegative = false, exponentNegative = false, inExponent = false, radixMark = false;
  printf("NIM: ");
  for(int i = 0; i < length; i++) {
    const char c = text[i];
    putchar(c);
    if(c >= '0' && c <= '9') {
      if(inExponent) {
        exponent[exponentLength++] = c;
      }
      else {
        mantissa[mantissaLength++] = c;
        mantissaDigits++;
      }
    }
    else if(c == '.' || c == ',') {
      if(inExponent) {
        printf("\n");
        return dslFail(interp, "nim: radix mark in the exponent at position %d", i);
      }
      if(radixMark) {
        printf("\n");
        return dslFail(interp, "nim: second radix mark at position %d", i);
      }
      if(Input_Default != ID_LI) {  // the radix key does nothing then
        radixMark = true;
        mantissa[mantissaLength++] = '.';
      }
    }
    else if(c == '-') {
      if(i == 0) {
        mantissaNegative = true;
      }
      else if(inExponent && (text[i - 1] == 'e' || text[i - 1] == 'E') && !exponentNegative) {
        exponentNegative = true;
      }
      else {
        printf("\n");
        return dslFail(interp, "nim: unexpected '-' at position %d", i);
      }
    }
    else if(c == 'e' || c == 'E') {
      if(inExponent) {
        printf("\n");
        return dslFail(interp, "nim: second exponent mark at position %d", i);
      }
      inExponent = true;
    }
    else if(c != ' ') {
      printf("\n");
      return dslFail(interp, "nim: invalid character '%c' (expected 0-9, . , - e E or space)", c);
    }
  }
  printf("\n");
  mantissa[mantissaLength] = 0;
  exponent[exponentLength] = 0;
  if(mantissaDigits == 0 || (inExponent && exponentLength == 0)) {
    return dslFail(interp, "nim: incomplete number '%s'", text);
  }

  // The value, as closing the entry would make it.
  const bool integerText = !radixMark && !inExponent;
  if(integerText && lastIntegerBase != 0) {
    if(nimShortInteger(interp, mantissa, mantissaNegative, lastIntegerBase) != 0) {
      return JIM_ERR;
    }
  }
  else {
    char number[2 * DSL_VALUE_LENGTH + 8];
    snprintf(number, sizeof(number), "%s%s%s%s%s", mantissaNegative ? "-" : "", mantissa, inExponent ? "e" : "", exponentNegative ? "-" : "", exponent);
    if(integerText && Input_Default != ID_DP && Input_Default != ID_CPXDP) {
      // A long integer (its sign is lost on zero, as typing -0 gives 0).
      if(parseValueToTempRegister(interp, number, (int)strlen(number), "nim") != 0) {
        return JIM_ERR;
      }
    }
    else {
      real34_t value;
      realContext_t ctxt = ctxtReal34;
      ctxt.status = 0;
      stringToReal34(&value, number, &ctxt);
      if((ctxt.status & DEC_Overflow) != 0 || real34IsSpecial(&value)) {
        return dslFail(interp, "nim: number out of range: '%s'", text);
      }
      lastErrorCode = ERROR_NONE;
      if(Input_Default == ID_CPXDP) {
        reallocateRegister(TEMP_REGISTER_1, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
        if(lastErrorCode == ERROR_NONE && getRegisterDataType(TEMP_REGISTER_1) == dtComplex34) {
          real34Copy((real34_t *)REGISTER_COMPLEX34_DATA(TEMP_REGISTER_1), &value);
          real34Zero((real34_t *)REGISTER_COMPLEX34_DATA(TEMP_REGISTER_1) + 1);
        }
      }
      else {
        reallocateRegister(TEMP_REGISTER_1, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
        if(lastErrorCode == ERROR_NONE && getRegisterDataType(TEMP_REGISTER_1) == dtReal34) {
          real34Copy(REGISTER_REAL34_DATA(TEMP_REGISTER_1), &value);
        }
      }
      if(lastErrorCode != ERROR_NONE) {
        return dslFail(interp, "nim: not enough memory for the value");
      }
    }
    setLastintegerBasetoZero();
  }

  // Typing: undo snapshot, stack lift as enabled, the value in X, lift on.
  lastErrorCode = ERROR_NONE;
  saveForUndo();
  lastErrorCode = ERROR_NONE;
  liftStack();
  if(lastErrorCode == ERROR_NONE) {
    copySourceRegisterToDestRegister(TEMP_REGISTER_1, REGISTER_X);
  }
  if(lastErrorCode != ERROR_NONE) {
    return dslFail(interp, "nim: not enough memory for the value");
  }
  setSystemFlag(FLAG_ASLIFT);
  Jim_SetEmptyResult(interp);
  return JIM_OK;
}
