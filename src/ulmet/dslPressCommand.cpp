// The script command press.
//
// Rules of this file:
//  1. A key given as a PC key goes through the window's PC-keyboard
//     translation exactly like a typed key; the other forms call the key
//     and softkey entry points of the keyboard layer directly.
//  2. In a list of keys nothing after a failing element is pressed; what
//     was pressed before stays pressed.
#include "ulmet/dslPressCommand.h"

#include "keyboard/calculatorEntry.h"
#include "pelmo-gtk/hal/hal.h"
#include "ulmet/dslValues.h"

#include <cstring>
#include <strings.h>

#define KEYVAL_RETURN     65293u   // the Return key
#define KEYVAL_BACKSLASH     92u   // the PC key of R/S

int injectScriptKey(Jim_Interp *interp, const char *code, uint32_t keyval) {
  if(!halInjectPcKey(keyval)) {
    dslFail(interp, "press: failed to inject key '%s'", code);
    return 1;
  }
  return 0;
}

// The code point of text when it is exactly one UTF-8 character; -1 otherwise.
static int32_t singleCharacter(const char *text, int length) {
  const unsigned char *s = (const unsigned char *)text;
  if(length == 1) {
    return s[0] < 0x80 ? s[0] : -1;
  }
  int expected;
  int32_t cp;
  if((s[0] & 0xE0) == 0xC0) {
    expected = 2;
    cp = s[0] & 0x1F;
  }
  else if((s[0] & 0xF0) == 0xE0) {
    expected = 3;
    cp = s[0] & 0x0F;
  }
  else if((s[0] & 0xF8) == 0xF0) {
    expected = 4;
    cp = s[0] & 0x07;
  }
  else {
    return -1;
  }
  if(length != expected) {
    return -1;
  }
  for(int i = 1; i < length; i++) {
    if((s[i] & 0xC0) != 0x80) {
      return -1;
    }
    cp = (cp << 6) | (s[i] & 0x3F);
  }
  return cp;
}

// Flips one shift (f, else g); set, it clears the other.
static void toggleShift(bool f) {
  bool shiftF = entryShiftF();
  bool shiftG = entryShiftG();
  bool *shift = f ? &shiftF : &shiftG;
  bool *other = f ? &shiftG : &shiftF;
  *shift = !*shift;
  if(*shift) {
    *other = false;
  }
  entrySetShifts(shiftF, shiftG);
}

int pressOne(Jim_Interp *interp, const char *code, int length) {
  if(length == 2 && code[0] == 'F' && code[1] >= '1' && code[1] <= '6') {
    const char softkey[2] = {code[1], 0};
    entrySoftkeyClick(softkey);
    return 0;
  }
  if(strcmp(code, "@f") == 0) {
    toggleShift(true);
    return 0;
  }
  if(strcmp(code, "@g") == 0) {
    toggleShift(false);
    return 0;
  }
  if(strncmp(code, "@k ", 3) == 0) {
    if(length != 5 || code[3] < '0' || code[3] > '9' || code[4] < '0' || code[4] > '9') {
      dslFail(interp, "press: invalid @k token '%s' (expected '@k NN')", code);
      return 1;
    }
    entryKeyClick(code + 3);
    return 0;
  }
  const int32_t character = length >= 1 ? singleCharacter(code, length) : -1;
  if(character >= 0) {
    // A key symbol is the character's code (Latin-1), or the Unicode form
    // of the key symbols beyond it.
    const uint32_t keyval = character < 0x100 ? (uint32_t)character : 0x01000000u + (uint32_t)character;
    return injectScriptKey(interp, code, keyval);
  }
  if(strcasecmp(code, "ENTER") == 0) {
    return injectScriptKey(interp, code, KEYVAL_RETURN);
  }
  if(strcasecmp(code, "R/S") == 0) {
    return injectScriptKey(interp, code, KEYVAL_BACKSLASH);
  }
  dslFail(interp, "press: Invalid key code '%s' (expected single char, Enter/Return, or 2 digits)", code);
  return 1;
}

int pressCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv) {
  if(argc < 2) {
    return dslFail(interp, "press: missing key code argument");
  }
  if(Jim_IsList(argv[1])) {
    const int count = Jim_ListLength(interp, argv[1]);
    for(int i = 0; i < count; i++) {
      Jim_Obj *element = nullptr;
      if(Jim_ListIndex(interp, argv[1], i, &element, JIM_NONE) != JIM_OK || element == nullptr) {
        return dslFail(interp, "press: cannot read key %d of the list", i + 1);
      }
      int length = 0;
      const char *code = dslWordText(interp, element, &length, "press");
      if(code == nullptr || pressOne(interp, code, length) != 0) {
        return JIM_ERR;
      }
    }
  }
  else {
    int length = 0;
    const char *code = dslWordText(interp, argv[1], &length, "press");
    if(code == nullptr || pressOne(interp, code, length) != 0) {
      return JIM_ERR;
    }
  }
  Jim_SetResultString(interp, "", 0);
  return JIM_OK;
}
