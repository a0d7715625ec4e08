/*
 * Script commands that open a menu by name and assign a named item to a slot given by row and
 * column. Both check the word count and texts before calling into the calculator. In asn,
 * resolving the name and choosing the slot are separate calls, run by two commands in turn or by
 * one command in a single go. Each call reports into a message record, which becomes the command's
 * error only when the call fails.
 */
#include "ulmet/dslMenuCommands.h"

#include "ulmet/dslValues.h"

#include "keyboard/calculatorEntry.h"

#include <cstdlib>
#include <cstring>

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

namespace {

#define ASN_NAME_BUFFER 1024   // what a script may give as a name

const char *const asnUsage = "asn: usage: asn | asn resolve <name> | asn to <row> <col> | asn <row> <col> [<label>]";

// A row or column: digits only, within lowest..highest.
bool asnNumber(Jim_Interp *interp, Jim_Obj *word, long lowest, long highest, long *value) {
  int         length = 0;
  const char *text   = dslWordText(interp, word, &length, "asn");
  if(text == nullptr) {
    return false;
  }
  // At most nine digits, so the value stays within 999999999 and strtol cannot overflow even a
  // 32-bit long. A sign or blank is refused here: "-1" is no integer, while "007" passes as 7.
  bool digits = length > 0 && length < 10;
  for(int i = 0; i < length && digits; i++) {
    digits = text[i] >= '0' && text[i] <= '9';
  }
  if(!digits) {
    dslFail(interp, "%s: expected integer, got '%s'", "asn", text);
    return false;
  }
  *value = strtol(text, nullptr, 10);
  if(*value < lowest || *value > highest) {
    dslFail(interp, "%s: value %ld out of range [%ld..%ld]", "asn", *value, lowest, highest);
    return false;
  }
  return true;
}

// The name word, bounded; null with the message set when too long.
const char *asnName(Jim_Interp *interp, Jim_Obj *word, int *length) {
  const char *text = dslWordText(interp, word, length, "asn");
  // The longest name accepted is 1023 bytes, which leaves room for a terminator.
  if(text != nullptr && *length >= ASN_NAME_BUFFER) {
    dslFail(interp, "%s: string too long (%d bytes, max %zu)", "asn", *length, (size_t)(ASN_NAME_BUFFER - 1));
    return nullptr;
  }
  return text;
}

// Reads the message text only when failed is nonzero, so callers need not fill it beforehand.
int withMessage(Jim_Interp *interp, int failed, const entryMessage_t &message) {
  if(failed != 0) {
    dslFail(interp, "%s", message.text);
    return JIM_ERR;
  }
  return JIM_OK;
}

}  // namespace

int asnCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv) {
  if(argc == 1) {
    entryAssignStart();
    return JIM_OK;
  }
  const char *first = Jim_String(argv[1]);
  entryMessage_t message;
  message.set = false;
  if(strcmp(first, "resolve") == 0) {
    if(argc != 3) {
      return dslFail(interp, "asn: wrong # args: expected 'asn resolve name', got %d args", argc);
    }
    int length = 0;
    const char *name = asnName(interp, argv[2], &length);
    if(name == nullptr) {
      return JIM_ERR;
    }
    return withMessage(interp, entryAssignResolve(&message, name), message);
  }
  if(strcmp(first, "to") == 0) {
    if(argc != 4) {
      return dslFail(interp, "asn: wrong # args: expected 'asn to row col', got %d args", argc);
    }
    long row, column;
    // The row is checked first; if it fails, the column is not parsed and the row's message
    // stands.
    if(!asnNumber(interp, argv[2], 0, 2, &row) || !asnNumber(interp, argv[3], 1, 6, &column)) {
      return JIM_ERR;
    }
    return withMessage(interp, entryAssignSlot(&message, row, column), message);
  }
  if(argc != 3 && argc != 4) {
    return dslFail(interp, "%s", asnUsage);
  }
  long row, column;
  if(!asnNumber(interp, argv[1], 0, 2, &row) || !asnNumber(interp, argv[2], 1, 6, &column)) {
    return JIM_ERR;
  }
  // Without a label the command only checks the ranges: "asn 2 6" succeeds and assigns nothing,
  // "asn 3 1" fails.
  if(argc == 3) {
    return JIM_OK;
  }
  int length = 0;
  const char *name = asnName(interp, argv[3], &length);
  if(name == nullptr) {
    return JIM_ERR;
  }
  if(length == 0) {
    return JIM_OK;
  }
  // The slot call is given no name, so the name must be resolved first; if that fails, no slot is
  // touched.
  if(entryAssignResolve(&message, name) != 0) {
    return withMessage(interp, 1, message);
  }
  return withMessage(interp, entryAssignSlot(&message, row, column), message);
}
