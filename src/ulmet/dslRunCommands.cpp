// Script commands that make the calculator do something: the catalog
// commands, catfn, xeq and nim.
#include "ulmet/dslRunCommands.h"

#include "ulmet/dslLimits.h"
#include "ulmet/dslValues.h"

#include "keyboard/calculatorEntry.h"
#include "pelmo-gtk/hal/hal.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <unordered_map>

// Runs calculator items, programs and typed numbers on behalf of scripts. The catalog commands
// carry their item index with them, while catfn and xeq find it by name through a lookup that
// remembers its answers; all three end in runCatalogItem, which checks and parses the argument and
// starts the item. For xeq a program label comes first, and the command returns only once the
// program has stopped. Separately, nim drives the calculator's number entry key by key, so it
// first clears away an entry left open and abandons its own when the text is refused.
int cmdCatalogFn(Jim_Interp *interp, int argc, Jim_Obj *const *argv) {
  // The index is stored in the pointer value itself; there is no memory behind it to dereference
  // or free.
  const int16_t item = (int16_t)(intptr_t)Jim_CmdPrivData(interp);
  const char *name = argc > 0 ? Jim_String(argv[0]) : "command";
  return runCatalogItem(interp, item, argc > 0 ? argc - 1 : 0, argv + (argc > 0 ? 1 : 0), name);
}

// The item's script argument count picks the path: negative means it cannot be scripted, 0 runs it
// with its own built-in parameter, and otherwise the argument text is parsed into the parameter.
// All refusals come before entryRunItem, so a failed command has not run the item.
int runCatalogItem(Jim_Interp *interp, int16_t item, int argc, Jim_Obj *const *argv, const char *name) {
  if(item < 0 || item > DSL_LAST_CATALOG_INDEX) {
    return dslFail(interp, "%s: invalid catalog index %d", name, item);
  }
  if(item == ITM_DELITM) {
    return dslFail(interp, "%s: DELITM not supported in scripts yet", name);
  }
  char catalogName[64];
  entryTextToUtf8(entryItemCatalogName(item), catalogName, sizeof(catalogName));

  const int expected = entryItemScriptArguments(item);
  if(expected < 0) {
    return dslFail(interp, "%s: '%s' not scriptable", name, catalogName);
  }

  if(expected == 0) {
    if(argc != 0) {
      return dslFail(interp, "%s: wrong # args: expected 0, got %d", name, argc);
    }
    printf("Calling argless catalog function %s, index %d\n", catalogName, item);
    entryRunItem(item, entryItemParam(item));
    Jim_SetEmptyResult(interp);
    return JIM_OK;
  }

  if(argc != expected) {
    return dslFail(interp, "%s: wrong # args: expected %d, got %d", name, expected, argc);
  }
  // An item takes a single 16-bit parameter, so only the first argument is turned into one.
  const char *argument = dslWordText(interp, argv[0], nullptr, name);
  if(argument == nullptr) {
    return JIM_ERR;
  }
  uint16_t param = 0;
  if(dslParseParam(interp, item, argument, &param) != 0) {
    return JIM_ERR;
  }
  printf("Calling catalog function %s(%s), index %d\n", catalogName, argument, item);
  entryRunItem(item, param);
  Jim_SetEmptyResult(interp);
  return JIM_OK;
}

// Converts the name to the calculator's text form and scans the catalog upward from 0, so the
// lowest matching index wins.
int runCatalogFunctionByName(Jim_Interp *interp, const char *functionName, int argc, Jim_Obj *const *argv, const char *command) {
  // The limit includes the terminating zero, so the longest name accepted has DSL_NAME_LENGTH - 1
  // bytes. Failing with -1 rather than 0 keeps callers from replacing this message with their own
  // "not found".
  if(strlen(functionName) >= DSL_NAME_LENGTH) {
    dslFail(interp, "%s: '%s' exceeds max length %d", command, functionName, DSL_NAME_LENGTH);
    return -1;
  }
  // The catalog does not change during a run: each name is looked up once
  // (-1: not a catalog function).
  static std::unordered_map<std::string, int16_t> itemOfName;
  // The key is the name as the script spelled it, before conversion; two spellings of one function
  // get separate entries.
  auto known = itemOfName.find(functionName);
  if(known == itemOfName.end()) {
    char name[DSL_NAME_LENGTH];
    entryUtf8ToText(functionName, name, sizeof(name));
    int16_t found = -1;
    for(int16_t item = 0; item <= DSL_LAST_CATALOG_INDEX; item++) {
      if(entryItemIsCatalogFunction(item) && entryNamesEqual(name, entryItemCatalogName(item))) {
        found = item;
        break;
      }
    }
    // Misses are stored too, so repeating an unknown name does not scan the catalog again.
    known = itemOfName.emplace(functionName, found).first;
  }
  if(known->second < 0) {
    return 0;
  }
  return runCatalogItem(interp, known->second, argc, argv, command) == JIM_OK ? 1 : -1;
}

int catfnCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv) {
  if(argc < 2) {
    return dslFail(interp, "catfn: missing function name");
  }
  const char *name = dslWordText(interp, argv[1], nullptr, "catfn");
  if(name == nullptr) {
    return JIM_ERR;
  }
  // The command word and the function name are skipped: for "catfn NAME X", argc is 3 and the
  // function receives one argument.
  switch(runCatalogFunctionByName(interp, name, argc - 2, argv + 2, "catfn")) {
    case 1:
      return JIM_OK;
    case -1:
      return JIM_ERR;
    default:
      return dslFail(interp, "catfn: '%s' not in the function catalog", name);
  }
}

// Each round handles pending events and then sleeps 1000000 ns, one millisecond, so the shell
// stays responsive without a busy loop. The last call handles what was queued after the final
// round.
void waitForEngineReturn(void) {
  while(entryProgramRunning()) {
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
  entryUtf8ToText(name, labelName, sizeof(labelName));
  uint16_t label;
  // Labels are tried first, so a program label hides a catalog function of the same name.
  if(entryFindLabel(labelName, &label)) {
    entryRunLabel(label);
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

static int nimFail(Jim_Interp *interp, bool lineFeed, const char *format, const char *text, int position) {
  // The echoed "NIM: " line is still open while characters are being read; lineFeed ends it before
  // the message is set.
  if(lineFeed) {
    printf("\n");
  }
  entryAbandonNumberEntry();
  // Only one of text and position is used, so format must hold a %s when text is given and a %d
  // when it is null.
  if(text != nullptr) {
    return dslFail(interp, format, text);
  }
  return dslFail(interp, format, position);
}

// One key into number entry; false when the entry did not take it.
static bool nimKey(int16_t item) {
  return entryNumberEntryKey(item);
}

// Digits, marks and the exponent key are sent as they are read, but a minus is only noted, because
// the sign key follows the digits it applies to. "-1.5e-3" becomes 1 . 5 CHS EXPONENT 3 CHS.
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
  entryClearLastError();
  // An entry already open is closed first so that its digits do not mix with the new ones, and
  // abandoned if it will not close. The error this may raise is cleared, or it would be blamed on
  // the new number below.
  if(entryNumberEntryOpen()) {
    entryCloseNumberEntry();
    if(entryNumberEntryOpen()) {
      entryAbandonNumberEntry();
    }
    entryClearLastError();
  }

  bool mantissaNegative = false, exponentNegative = false, signEmitted = false, inExponent = false, radixMark = false;
  bool exponentNonZero = false;
  int mantissaDigits = 0, exponentDigits = 0;
  entrySetNumberTypedByScript(true);
  printf("NIM: ");
  for(int i = 0; i < length; i++) {
    const char c = text[i];
    putchar(c);
    if(c >= '0' && c <= '9') {
      // Leading zeros of the exponent are dropped by number entry.
      const bool exponentZero = inExponent && !exponentNonZero && c == '0';
      // The key is sent in every case; only a refusal is judged. In "1e05" a refused 0 is
      // tolerated, while a refused 5 fails the command.
      if(!nimKey((int16_t)(ITM_0 + (c - '0'))) && !exponentZero) {
        // a digit that number entry refuses would change the number
        return nimFail(interp, true, "nim: digit at position %d refused by number entry", nullptr, i);
      }
      if(inExponent) {
        // Dropped zeros count as well, so "1e0" is not taken for a number with an empty exponent.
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
      // Only the very first byte may be the mantissa's minus: " -5" fails at position 1, positions
      // counting from 0.
      if(i == 0) {
        mantissaNegative = true;
      }
      else if(inExponent && (text[i - 1] == 'e' || text[i - 1] == 'E') && !exponentNegative) {
        // The minus must directly follow the exponent mark: "1e-5" passes, "1e5-3" and "1e -5" do
        // not.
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
      // The mantissa's sign must go in before the exponent key, since the same key later sets the
      // exponent's sign. signEmitted keeps it from being sent again at the end.
      if(mantissaNegative && !signEmitted && entryNumberEntryOpen()) {
        nimKey(ITM_CHS);
        signEmitted = true;
      }
      nimKey(ITM_EXPONENT);
      inExponent = true;
    }
    else if(c != ' ') {
      // This message takes a character, which nimFail cannot pass on, so its steps are repeated
      // here.
      printf("\n");
      entryAbandonNumberEntry();
      return dslFail(interp, "nim: invalid character '%c' (expected 0-9, . , - e E or space)", c);
    }
  }
  // Reached with the sign still due when the text had no exponent, as in "-12".
  if(mantissaNegative && !signEmitted && entryNumberEntryOpen()) {
    nimKey(ITM_CHS);
  }
  if(exponentNegative && entryNumberEntryOpen()) {
    nimKey(ITM_CHS);
  }
  printf("\n");

  // Texts the keyboard would leave open or close as another number
  if(mantissaDigits == 0 || (inExponent && exponentDigits == 0)) {
    // Examples are "." with no digit at all and "5e" with none after the mark.
    return nimFail(interp, false, "nim: incomplete number '%s'", text, 0);
  }
  if(!entryNumberEntryOpen()) {
    return nimFail(interp, false, "nim: '%s' did not open number entry", text, 0);
  }

  entryCloseNumberEntry();
  // The mark is dropped only after closing, so the number is still known as typed by a script
  // while it is being closed.
  entrySetNumberTypedByScript(false);
  if(entryNumberEntryOpen()) {
    return nimFail(interp, false, "nim: incomplete number '%s'", text, 0);
  }
  if(entryLastError() != ERROR_NONE) {
    const uint8_t code = entryLastError();
    // Without a radix mark or exponent the text was a plain integer, so an overflow is reported by
    // its digit count and the bit limit.
    if((code == ERROR_OVERFLOW_PLUS_INF || code == ERROR_OVERFLOW_MINUS_INF) && !radixMark && !inExponent) {
      return dslFail(interp, "nim: integer of %d digits exceeds %d bits", mantissaDigits, ENTRY_MAX_LONG_INTEGER_BITS);
    }
    char message[200];
    entryErrorTextUtf8(code, message, sizeof(message));
    return dslFail(interp, "nim: '%s' refused: %s", text, message);
  }
  Jim_SetEmptyResult(interp);
  return JIM_OK;
}
