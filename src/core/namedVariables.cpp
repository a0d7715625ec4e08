/*
 * Keeps the user's named variables in one array of headers, in which a variable's position plus
 * FIRST_NAMED_VARIABLE is its register number. A name is looked up first among the reserved names,
 * through a small hash, and then by a linear search of the array. Creation checks the name, grows
 * the array by one entry and attaches a data run; deletion frees the run, closes the gap and
 * shrinks the array. Deleting a variable therefore renumbers those after it, and register numbers
 * must not be kept across a deletion. Failures are passed on through lastErrorCode or
 * INVALID_VARIABLE.
 */
#include "core/namedVariables.h"
#include "core/temporaryInformation.h"
#include "core/programState.h"
#include "core/entryState.h"

#include "core/charString.h"
#include "core/decimalLayer.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/presentation.h"
#include "core/registers.h"
#include "core/sort.h"
#include "mathematics/matrixServices.h"
#include "core/fonts.h"
#include "statistics/stats.h"

#include <cstdio>
#include <cstring>

// The array's memory is counted with this, while entries are indexed and moved by
// sizeof(namedVariableHeader_t), so the two must agree: 5 blocks of 4 bytes are 20 bytes.
#define NAMED_VARIABLE_HEADER_BLOCKS 5
#define MAX_NAME_GLYPHS              7

// ---------------------------------------------------------------------------
// Reserved names: a perfect hash over the first three bytes
// ---------------------------------------------------------------------------

static uint8_t association(uint8_t byte) {
  // The weights are chosen so that each reserved name sums to its own index in reservedWordList. A
  // byte without a case weighs 17, which alone lifts the key above the last index, 16. Changing a
  // weight or a reserved name means checking every sum again.
  switch(byte) {
    case '%':  return 6;
    case '/':  return 5;
    case 'A':  return 3;
    case 'C':  return 5;
    case 'E':  return 6;
    case 'F':  return 7;
    case 'G':  return 6;
    case 'I':  return 5;
    case 'L':  return 4;
    case 'M':  return 5;
    case 'N':  return 8;
    case 'P':  return 1;
    case 'R':  return 5;
    case 'T':  return 5;
    case 'V':  return 8;
    case 'X':  return 2;
    case 'Y':  return 0;
    case 0x91: return 1;
    case 0x93: return 0;
    case 0xA1: return 0;
    default:   return 17;
  }
}

// In key order 0..16.
static const reservedRegister_t reservedWordList[17] = {
  {"\xa1\x93Y",    2047}, {"\xa1\x91Y",    2046}, {"\xa1\x93X",    2042}, {"\xa1\x91X",   2041},
  {"\xa1\x93Lim",  2033}, {"\xa1\x91Lim",  2032}, {"\xa1\x93" "EST", 2045}, {"\xa1\x91" "EST", 2044},
  {"PPER/a",       2037}, {"PV",           2039}, {"NPPER",        2036}, {"PMT",         2038},
  {"CPER/a",       2043}, {"ACC",          2031}, {"GRAMOD",       2040}, {"FV",          2034},
  {"I%/a",         2035},
};

uint16_t hash(const char *str, size_t len) {
  const uint8_t *bytes = (const uint8_t *)str;
  // Reads two bytes without a test, so len must be at least 2. For PV the key is 1 + 8 = 9 and for
  // ACC it is 3 + 5 + 5 = 13, the places of these names in the list.
  uint16_t key = (uint16_t)(association(bytes[0]) + association(bytes[1]));
  if(len >= 3) {
    key = (uint16_t)(key + association(bytes[2]));
  }
  return key;
}

const reservedRegister_t *lookupReservedVariableName(const char *str, size_t len) {
  // The reserved names are 2 to 6 bytes long. This test also protects hash from shorter strings.
  if(len < 2 || len > 6) {
    return nullptr;
  }
  const uint16_t key = hash(str, len);
  if(key > 16) {
    return nullptr;
  }
  const reservedRegister_t *entry = &reservedWordList[key];
  // A fitting key is not yet a match, because other strings can reach the same sum: PVA gives 1 +
  // 8 + 3 = 12, the place of CPER/a. Length and bytes decide, and case counts.
  if(str[0] != entry->name[0] || strlen(entry->name) != len || memcmp(str + 1, entry->name + 1, len - 1) != 0) {
    return nullptr;
  }
  return entry;
}

calcRegister_t _findReservedVariable(const char *variableName) {
  const reservedRegister_t *entry = lookupReservedVariableName(variableName, strlen(variableName));
  return entry == nullptr ? INVALID_VARIABLE : entry->registerNumber;
}

// ---------------------------------------------------------------------------
// Names
// ---------------------------------------------------------------------------

// A glyph's code for the name rules: one byte as it is, two bytes as the
// first byte without its top bit times 256 plus the second byte.
static uint16_t nameGlyphCode(const char *name, int16_t pos) {
  const uint8_t first = (uint8_t)name[pos];
  if(first < 0x80) {
    return first;
  }
  // The bytes 0x83 0xb1 give 0x03b1, which falls in the range 0x0390 to 0x03e1 that
  // isAllowedFirstGlyph accepts.
  return (uint16_t)(((first & 0x7f) << 8) | (uint8_t)name[pos + 1]);
}

static bool isAllowedFirstGlyph(uint16_t code) {
  // Digits are not in these ranges, so a name cannot begin like a number. Codes 0x00d7 and 0x00f7
  // are the multiplication and division signs, cut out of a range of letters.
  return (code >= 'A' && code <= 'Z')
      || (code >= 'a' && code <= 'z')
      || (code >= 0x00c0 && code <= 0x017e && code != 0x00d7 && code != 0x00f7)
      || (code >= 0x0390 && code <= 0x03e1)
      || (code >= 0x2296 && code <= 0x2298)
      || (code >= 0x2482 && code <= 0x24e9);
}

static bool isForbiddenLaterGlyph(uint16_t code) {
  return code == ' ' || code == '!' || code == '(' || code == ')' || code == '+' || code == '-' || code == '/'
      || code == ':' || code == ';' || code == '=' || code == '^' || code == '|' || code == 0x00d7;
}

static bool hasNameLength(const char *name) {
  const int16_t glyphs = stringGlyphLength(name);
  // Seven glyphs of two bytes take 14 bytes. The limit of 15 matches the name field, whose first
  // byte holds the length, and the 16-byte buffers used here for a name and its final zero.
  return glyphs >= 1 && glyphs <= MAX_NAME_GLYPHS && strlen(name) <= 15;
}

bool nameHoldsGlyphNotShown(const char *name) {
  for(int16_t pos = 0; name[pos] != 0;) {
    // charCodeFromString moves pos on to the next glyph, which is why the loop header has no step
    // of its own.
    if(findGlyph(&standardFont, charCodeFromString(name, &pos)) < 0) {
      return true;
    }
  }
  return false;
}

bool validateName(const char *name) {
  if(!hasNameLength(name)) {
    return false;
  }
  if(!isAllowedFirstGlyph(nameGlyphCode(name, 0))) {
    return false;
  }
  // Starts at the second glyph, since the first has its own, stricter rule. Later glyphs are
  // accepted unless listed as forbidden, so X1 passes while 1X and X+1 do not.
  for(int16_t pos = stringNextGlyph(name, 0); name[pos] != 0; pos = stringNextGlyph(name, pos)) {
    // The division sign is allowed after the first glyph.
    if(isForbiddenLaterGlyph(nameGlyphCode(name, pos))) {
      return false;
    }
  }
  return true;
}

int16_t menuItemNamed(const char *name) {
  for(int16_t item = 0; item < LAST_ITEM; item++) {
    // Names are compared with CMP_NAME, the same comparison used for variables. The first matching
    // menu item wins, and -1 means that none has this name.
    if((indexOfItems[item].status & CAT_STATUS) == CAT_MENU && compareString(name, indexOfItems[item].itemCatalogName, CMP_NAME) == 0) {
      return item;
    }
  }
  return -1;
}

bool isUniqueMenuName(const char *name) {
  return menuItemNamed(name) < 0;
}

bool isFunctionAllowingNewVariable(uint16_t op) {
  // An operation that is not listed answers false, so a new item that may create its variable has
  // to be added here.
  switch(op) {
    case ITM_INPUT:   case ITM_STO:     case ITM_STOADD:  case ITM_STOSUB:  case ITM_STOMULT:
    case ITM_STODIV:  case ITM_KEYQ:    case ITM_Xex:     case ITM_STOMAX:  case ITM_MVAR:
    case ITM_M_DIM:   case ITM_STOMIN:  case ITM_SOLVE:   case ITM_STOCFG:  case ITM_Tex:
    case ITM_Yex:     case ITM_Zex:     case ITM_INTEGRAL: case ITM_XtoALPHA:
      return true;
    default:
      return false;
  }
}

void getNamedVariableName(calcRegister_t regist, char *name) {
  // Emptied first, so a register number outside the existing variables yields an empty string. The
  // caller's buffer must hold 16 bytes.
  name[0] = 0;
  if(regist < FIRST_NAMED_VARIABLE || regist >= FIRST_NAMED_VARIABLE + numberOfNamedVariables) {
    return;
  }
  const char *stored = allNamedVariables[regist - FIRST_NAMED_VARIABLE].variableName;
  // The stored name has its length in the first byte and needs no final zero. The length is capped
  // at 15 so that the copy and the zero fit the caller's buffer.
  const uint8_t length = (uint8_t)stored[0] > 15 ? 15 : (uint8_t)stored[0];
  memcpy(name, stored + 1, length);
  name[length] = 0;
}

// ---------------------------------------------------------------------------
// Lookup and creation
// ---------------------------------------------------------------------------

calcRegister_t findNamedVariable(const char *variableName) {
  if(!hasNameLength(variableName)) {
    return INVALID_VARIABLE;
  }
  // Reserved names come first, so they always lead to their fixed registers whatever the array
  // holds.
  const calcRegister_t reserved = _findReservedVariable(variableName);
  if(reserved != INVALID_VARIABLE) {
    return reserved;
  }
  char name[16];
  for(uint16_t i = 0; i < numberOfNamedVariables; i++) {
    getNamedVariableName((calcRegister_t)(FIRST_NAMED_VARIABLE + i), name);
    if(compareString(name, variableName, CMP_NAME) == 0) {
      return (calcRegister_t)(FIRST_NAMED_VARIABLE + i);
    }
  }
  return INVALID_VARIABLE;
}

calcRegister_t findOrAllocateNamedVariable(const char *variableName) {
  // Must be tested here: allocateNamedVariable turns down a bad length without calling
  // displayCalcErrorMessage, and the check of lastErrorCode below could then take the refusal for
  // success.
  if(!hasNameLength(variableName)) {
    return INVALID_VARIABLE;
  }
  const calcRegister_t found = findNamedVariable(variableName);
  if(found != INVALID_VARIABLE) {
    return found;
  }
  if(numberOfNamedVariables >= MAX_NUMBER_OF_NAMED_VARIABLES) {
    return INVALID_VARIABLE;
  }
  const uint8_t previousError = lastErrorCode;
  // Cleared so that an error found after the call can only come from the allocation. On success
  // the earlier code is put back; on failure the new one stays for the caller to see.
  lastErrorCode = ERROR_NONE;
  allocateNamedVariable(variableName, dtReal34, REAL34_SIZE_IN_BLOCKS);
  if(lastErrorCode != ERROR_NONE) {
    return INVALID_VARIABLE;
  }
  lastErrorCode = previousError;
  // New variables are appended, so the one just created is the last. Its data run is not
  // initialised by the allocation, hence the zero written next.
  const calcRegister_t regist = (calcRegister_t)(FIRST_NAMED_VARIABLE + numberOfNamedVariables - 1);
  real34Zero(REGISTER_REAL34_DATA(regist));
  return regist;
}

// Shrinks the array by the last entry (freed when it becomes empty).
static void dropLastEntry(void) {
  const uint16_t count = numberOfNamedVariables;
  // The entry's data run must already be freed or have passed to another entry, because its only
  // reference is wiped here. There must be at least one variable.
  memset(&allNamedVariables[count - 1], 0, sizeof(namedVariableHeader_t));
  if(count == 1) {
    freePelmoBlocks(allNamedVariables, NAMED_VARIABLE_HEADER_BLOCKS);
    // With the pointer at null and the count at 0, the next creation takes a fresh run instead of
    // resizing a freed one.
    allNamedVariables = nullptr;
  }
  else {
    reducePelmoBlocks(allNamedVariables, (size_t)count * NAMED_VARIABLE_HEADER_BLOCKS, (size_t)(count - 1) * NAMED_VARIABLE_HEADER_BLOCKS);
  }
  numberOfNamedVariables = (uint16_t)(count - 1);
}

void allocateNamedVariable(const char *variableName, dataType_t dataType, uint16_t fullDataSizeInBlocks) {
  char line[60];
  if(!hasNameLength(variableName)) {
    snprintf(line, sizeof(line), "the name %s", variableName);
    moreInfoOnError("In function allocateNamedVariable:", line, "is incorrect! The length must be", "from 1 to 7 glyphs!");
    return;
  }
  // Needed besides validateName, since a reserved name such as PV follows the naming rules.
  // Testing it first also gives PPER/a the message about the clash and not the one about its
  // slash.
  if(_findReservedVariable(variableName) != INVALID_VARIABLE) {
    displayCalcErrorMessage(ERROR_INVALID_NAME, REGISTER_Z, REGISTER_X);
    snprintf(line, sizeof(line), "the name %s", variableName);
    moreInfoOnError("In function allocateNamedVariable:", line, "clashes with a reserved variable!", nullptr);
    return;
  }
  if(!validateName(variableName)) {
    displayCalcErrorMessage(ERROR_INVALID_NAME, REGISTER_Z, REGISTER_X);
    snprintf(line, sizeof(line), "the name %s", variableName);
    // A name from a script or a string can hold glyphs no key types: say so
    // rather than blame the naming convention.
    if(nameHoldsGlyphNotShown(variableName)) {
      moreInfoOnError("In function allocateNamedVariable:", line, "holds a glyph the calculator cannot show!", nullptr);
    }
    else {
      moreInfoOnError("In function allocateNamedVariable:", line, "is incorrect! The name does not follow", "the naming convention!");
    }
    return;
  }
  if(numberOfNamedVariables >= MAX_NUMBER_OF_NAMED_VARIABLES) {
    displayCalcErrorMessage(ERROR_TOO_MANY_VARIABLES, REGISTER_Z, REGISTER_X);
    snprintf(line, sizeof(line), "%d named variables!", MAX_NUMBER_OF_NAMED_VARIABLES);
    moreInfoOnError("In function allocateNamedVariable:", "you can allocate up to", line, nullptr);
    return;
  }

  const uint16_t count = numberOfNamedVariables;
  // The array may move when it grows, so pointers into it do not survive a creation. If it cannot
  // grow, the old array is still valid and nothing has changed.
  namedVariableHeader_t *grown = (namedVariableHeader_t *)(count == 0
    ? allocPelmoBlocks(NAMED_VARIABLE_HEADER_BLOCKS)
    : reallocPelmoBlocks(allNamedVariables, (size_t)count * NAMED_VARIABLE_HEADER_BLOCKS, (size_t)(count + 1) * NAMED_VARIABLE_HEADER_BLOCKS));
  if(grown == nullptr) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    return;
  }
  allNamedVariables = grown;
  numberOfNamedVariables = (uint16_t)(count + 1);

  namedVariableHeader_t *entry = &allNamedVariables[count];
  memset(entry, 0, sizeof(*entry));
  const size_t length = strlen(variableName);
  entry->variableName[0] = (char)length;
  memcpy(entry->variableName + 1, variableName, length);
  entry->header.dataType = dataType;
  entry->header.tag = amNone;

  // A variable never exists without storage: no data run, no variable.
  void *data = allocPelmoBlocks(fullDataSizeInBlocks);
  if(data == nullptr) {
    // Takes back the entry added above, so a failure leaves the same variables as before the call.
    dropLastEntry();
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function allocateNamedVariable:", "no memory for the data of", variableName, nullptr);
    return;
  }
  entry = &allNamedVariables[count];
  entry->header.pointerToRegisterData = TO_PELMOMEMPTR(data);
}

// ---------------------------------------------------------------------------
// Deletion and clearing
// ---------------------------------------------------------------------------

void fnDeleteVariable(uint16_t regist) {
  const calcRegister_t r = (calcRegister_t)regist;
  if(r < FIRST_NAMED_VARIABLE || r > FIRST_NAMED_VARIABLE - 1 + numberOfNamedVariables) {
    // A number in the range of named variables but beyond the existing ones is an undefined
    // variable; a number outside that range belongs to something that cannot be deleted.
    displayCalcErrorMessage(r >= FIRST_NAMED_VARIABLE && r <= LAST_NAMED_VARIABLE ? ERROR_UNDEF_SOURCE_VAR : ERROR_CANNOT_DELETE_PREDEF_ITEM, REGISTER_Z, REGISTER_X);
    return;
  }
  const uint16_t index = (uint16_t)(r - FIRST_NAMED_VARIABLE);
  char name[16];
  getNamedVariableName(r, name);
  // Told while the variable still exists, before its data and its entry go away.
  corePresentation()->variableDeleted(name);
  // Must come before the entries are moved, because the move overwrites the only record of where
  // the data lies.
  freePelmoBlocks(getRegisterDataPointer(r), getRegisterFullSizeInBlocks(r));
  allNamedVariables[index].header.pointerToRegisterData = PELMO_NULL;
  // With three variables, deleting the second moves the third into its place, so its register
  // number falls by one. The last slot is then a stale copy, which dropLastEntry wipes without
  // freeing the data it refers to.
  memmove(&allNamedVariables[index], &allNamedVariables[index + 1], (size_t)(numberOfNamedVariables - 1 - index) * sizeof(namedVariableHeader_t));
  dropLastEntry();
}

// Mat_A, Mat_B and Mat_X found or created, each a 1 x 1 real matrix of 0.
static void resetSimultaneousEquationMatrices(void) {
  static const char *const names[] = {"Mat_A", "Mat_B", "Mat_X"};
  for(const char *name : names) {
    const calcRegister_t regist = findOrAllocateNamedVariable(name);
    if(regist == INVALID_VARIABLE || !initMatrixRegister(regist, 1, 1, false)) {
      return;
    }
  }
}

void initSimEqMatABX(void) {
  static const char *const names[] = {"Mat_A", "Mat_B", "Mat_X"};
  for(const char *name : names) {
    // Creates without looking for an existing variable of that name, so it must run only when
    // these three are absent, as after deleting everything. The size is one block for the matrix
    // header plus one element. lastErrorCode must be clear on entry, or the check below stops
    // after the first matrix.
    allocateNamedVariable(name, dtReal34Matrix, (uint16_t)(REAL34_SIZE_IN_BLOCKS + 1));
    if(lastErrorCode != ERROR_NONE) {
      return;
    }
    const calcRegister_t regist = (calcRegister_t)(FIRST_NAMED_VARIABLE + numberOfNamedVariables - 1);
    setRegisterTag(regist, amNone);
    matrixHeader_t *header = REGISTER_MATRIX_HEADER(regist);
    header->matrixRows = 1;
    header->matrixColumns = 1;
    // The single element lies one block into the data, directly behind the header.
    real34Zero((real34_t *)(REGISTER_DATA(regist) + 1));
  }
}

void fnDeleteAllVariables(uint16_t confirmation) {
  // Outside a running program an unconfirmed call deletes nothing and only hands this function to
  // the confirmation mode. A running program is not interrupted by the question.
  if(confirmation == NOT_CONFIRMED && programRunStop != PGM_RUNNING) {
    setConfirmationMode(fnDeleteAllVariables);
    return;
  }
  while(numberOfNamedVariables > 0) {
    // Deleting from the end means that no entries have to move and no remaining variable changes
    // its number.
    fnDeleteVariable((uint16_t)(FIRST_NAMED_VARIABLE + numberOfNamedVariables - 1));
  }
  initSimEqMatABX();
  temporaryInformation = programRunStop == PGM_RUNNING ? TI_NO_INFO : TI_DEL_ALL_VARIABLES;
}

void fnClearAllVariables(uint16_t confirmation) {
  if(confirmation == NOT_CONFIRMED && programRunStop != PGM_RUNNING) {
    setConfirmationMode(fnClearAllVariables);
    return;
  }
  // These five are skipped by the loop. The three matrices are instead set to 1 x 1 by
  // resetSimultaneousEquationMatrices at the end, which also creates any that are missing.
  static const char *const kept[] = {"STATS", "HISTO", "Mat_A", "Mat_B", "Mat_X"};
  char name[16];
  for(int i = numberOfNamedVariables - 1; i >= 0; i--) {
    const calcRegister_t regist = (calcRegister_t)(FIRST_NAMED_VARIABLE + i);
    getNamedVariableName(regist, name);
    bool keep = false;
    for(const char *k : kept) {
      keep = keep || compareString(name, k, CMP_NAME) == 0;
    }
    if(!keep) {
      // The variable keeps its name and its place in the array; only its value is cleared.
      clearRegister(regist);
    }
  }
  fnClSigma(CONFIRMED);
  resetSimultaneousEquationMatrices();
  temporaryInformation = programRunStop == PGM_RUNNING ? TI_NO_INFO : TI_CLEAR_ALL_VARIABLES;
}
