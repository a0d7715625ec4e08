/*
 * Builds the text that stands before a value or a prompt: a register number becomes a label or a
 * variable name, is wrapped in a lead and an end character, and is measured in the standard font.
 * buildName tries numberedRegisterLabel first and variableNameOfRegister second; the VIEW, STO/RCL
 * and plain-name functions wrap it. inputRegName uses the same two lookups with its own wording,
 * and elecTI picks fixed labels. The texts depend on the shared calcMode, temporaryInformation and
 * lastFuncNo() at the moment of the call, so a kept prefix goes stale when these change.
 */
#include "screen/registerNames.h"

#include "core/defines.h"
#include "core/error.h"
#include "core/entryState.h"
#include "core/glyphNames.h"
#include "core/itemTable.h"
#include "core/items.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/temporaryInformation.h"
#include "display/registerText.h"
#include "menus/softmenus.h"
#include "screen/screen.h"

#include <cstdio>
#include <cstring>

uint16_t currentViewRegister = 0;

uint16_t getCurrentViewRegister(void) {
  return currentViewRegister;
}

// R.98 is the last local label, so 99 numbers have one; a number above falls through to the
// variable lookup.
#define LAST_LOCAL_REGISTER_NAMED (FIRST_LOCAL_REGISTER + 98)

// The blanks vanish only in CM_NORMAL; with the same SHOW codes in another calcMode they stay.
static const char *lead(void) {
  const bool show = temporaryInformation == TI_SHOW_REGISTER || temporaryInformation == TI_SHOW_REGISTER_BIG
                 || temporaryInformation == TI_SHOW_REGISTER_SMALL || temporaryInformation == TI_SHOW_REGISTER_TINY
                 || temporaryInformation == TI_SHOWNOTHING;
  return calcMode == CM_NORMAL && show ? "" : "  ";
}

// The extra pixel matches drawPrefix, which starts at column 1: a text 40 wide gives 41, the first
// free column after it.
static int16_t prefixWidthOf(const char *prefix) {
  return (int16_t)(stringWidth(prefix, &standardFont, true, true) + 1);
}

// A length-prefixed name of at most 15 bytes as a C string.
static void copyName(const char *lengthPrefixed, size_t room, char *name) {
  size_t length = (uint8_t)lengthPrefixed[0];
  // Room for the terminator is kept back: with room 8 a stored length of 10 copies 7 bytes.
  if(length > room - 1) {
    length = room - 1;
  }
  memcpy(name, lengthPrefixed + 1, length);
  name[length] = 0;
}

bool variableNameOfRegister(uint16_t regist, char *name) {
  // The last test keeps the index inside the table in use: with 3 named variables the offsets 0 to
  // 2 are answered. On false, name is left unwritten.
  if(regist >= FIRST_NAMED_VARIABLE && regist < FIRST_RESERVED_VARIABLE && regist - FIRST_NAMED_VARIABLE < numberOfNamedVariables) {
    copyName(allNamedVariables[regist - FIRST_NAMED_VARIABLE].variableName, 16, name);
    return true;
  }
  if(regist >= FIRST_RESERVED_VARIABLE && regist <= LAST_RESERVED_VARIABLE) {
    copyName(allReservedVariables[regist - FIRST_RESERVED_VARIABLE].reservedVariableName, 8, name);
    return true;
  }
  return false;
}

// The label of a numbered (R00..R99), lettered (X..W) or local (R.00..R.98)
// register; false for any other number.
static bool numberedRegisterLabel(uint16_t r, char *label) {
  if(r <= 99) {
    sprintf(label, "R%02u", (unsigned)r);
  }
  else if(r >= REGISTER_X && r <= REGISTER_W) {
    sprintf(label, "%c", letteredRegisterName((calcRegister_t)r));
  }
  else if(r >= FIRST_LOCAL_REGISTER && r <= LAST_LOCAL_REGISTER_NAMED) {
    sprintf(label, "R.%02u", (unsigned)(r - FIRST_LOCAL_REGISTER));
  }
  else {
    return false;
  }
  return true;
}

// The name with endChar; false when regist names no register.
static bool buildName(calcRegister_t regist, char *prefix, const char *endChar) {
  // As unsigned, a negative number becomes a large one (-1 gives 65535) and so misses the low
  // ranges tested first.
  const uint16_t r = (uint16_t)regist;
  char label[16];
  char name[20];
  if(numberedRegisterLabel(r, label)) {
    sprintf(prefix, "%s%s" STD_SPACE_4_PER_EM "%s" STD_SPACE_4_PER_EM, lead(), label, endChar);
  }
  else if(variableNameOfRegister(r, name)) {
    sprintf(prefix, "%s" STD_LEFT_SINGLE_QUOTE "%s" STD_RIGHT_SINGLE_QUOTE STD_SPACE_4_PER_EM "%s" STD_SPACE_4_PER_EM, lead(), name, endChar);
  }
  else {
    sprintf(prefix, "?" STD_SPACE_4_PER_EM "%s" STD_SPACE_4_PER_EM, endChar);
    return false;
  }
  return true;
}

void do_viewRegName(calcRegister_t regist, char *prefix, int16_t *prefixWidth, const char *endChar) {
  const int16_t last = lastFuncNo();
  if(last == ITM_AVIEW || last == ITM_PROMPT) {
    strcpy(prefix, lead());
    *prefixWidth = prefix[0] == 0 ? 1 : prefixWidthOf(prefix);
    return;
  }
  buildName(regist, prefix, endChar);
  *prefixWidth = prefixWidthOf(prefix);
}

void viewRegName(char *prefix, int16_t *prefixWidth) {
  do_viewRegName((calcRegister_t)currentViewRegister, prefix, prefixWidth, "=");
}

void viewStoRcl(char *prefix, int16_t *prefixWidth) {
  const bool named = buildName((calcRegister_t)lastSTORCL(), prefix, ":");
  *prefixWidth = prefixWidthOf(prefix);
  if(!named) {
    prefix[0] = 0;
  }
}

void nameRegis(calcRegister_t regist, char *prefix) {
  buildName(regist, prefix, "");
}

void inputRegName(char *prefix, int16_t *prefixWidth) {
  // The low 14 bits are the register number; the two upper bits are dropped before the lookup.
  const uint16_t r = (uint16_t)(currentInputVariable & 0x3FFF);
  char label[16];
  char name[20];
  if(numberedRegisterLabel(r, label)) {
    sprintf(prefix, " %s?", label);
  }
  else if(variableNameOfRegister(r, name)) {
    // 256..1999 within the table of named variables, 2000..2047 reserved
    sprintf(prefix, "%s?", name);
  }
  else {
    strcpy(prefix, "??");
  }
  *prefixWidth = prefixWidthOf(prefix);
}

void elecTI(calcRegister_t regist, char *prefix, int16_t *prefixWidth) {
  // X, Y, Z of each code
  static const struct { uint8_t ti; const char *label[3]; } labels[] = {
    {TI_ABC,    {"c", "b", "a"}},
    {TI_ABBCCA, {"bc", "ab", "ca"}},
    {TI_012,    {"sym2", "sym1", "sym0"}},
  };
  prefix[0]    = 0;
  *prefixWidth = 0;
  // Guards the index below: regist - REGISTER_X must be 0 to 2, the three labels of a row.
  if(regist < REGISTER_X || regist > REGISTER_Z) {
    return;
  }
  for(const auto &entry : labels) {
    if(entry.ti == temporaryInformation) {
      sprintf(prefix, "%s" STD_SPACE_FIGURE ":", entry.label[regist - REGISTER_X]);
      *prefixWidth = prefixWidthOf(prefix);
      return;
    }
  }
}

