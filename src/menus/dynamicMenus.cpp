#include "menus/dynamicMenus.h"

#include "core/charString.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/fonts.h"
#include "core/itemNumbers.h"
#include "core/itemTable.h"
#include "core/items.h"
#include "core/namedVariables.h"
#include "core/programLabels.h"
#include "core/registers.h"
#include "core/sort.h"
#include "menus/softmenus.h"
#include "menus/userMenus.h"
#include "programming/manage.h"
#include "programming/programmableMenu.h"
#include "solver/equation.h"
#include "solver/equationParser.h"
#include "solver/solver.h"
#include "ui/tam.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// One gathered name with its collation key: rank1 of each glyph, then the
// glyph count, then rank2 of each glyph decide, as compareString does with
// CMP_EXTENSIVE.
struct gatheredName_t {
  // rank1 + 1 of the first four glyphs, 16 bits each from the top, 0 for no
  // glyph: ordered as the full key over those glyphs; 0 when a rank does not
  // fit (the full key decides then).
  uint64_t prefix;
  char    name[DYNAMIC_MENU_NAME_BYTES + 1];
  uint8_t glyphs;
  bool    keyed;  // the key below is made
  int32_t rank1[DYNAMIC_MENU_NAME_BYTES];
  int32_t rank2[DYNAMIC_MENU_NAME_BYTES];
};

// The names of the list being built and, for the sort, pointers to them;
// the room grows and is kept for the next build.
gatheredName_t  *gathered     = nullptr;
gatheredName_t **gatheredOrder = nullptr;
int32_t          gatheredRoom = 0;
int32_t          gatheredUsed = 0;

// A glyph the standard font lacks ranks after every glyph it has, by its code.
void glyphRanks(uint16_t charCode, int32_t *rank1, int32_t *rank2) {
  static int32_t cached1[256], cached2[256];
  static bool    cachedSet[256];
  if(charCode < 256 && cachedSet[charCode]) {
    *rank1 = cached1[charCode];
    *rank2 = cached2[charCode];
    return;
  }
  const int16_t index = findGlyph(&standardFont, charCode);
  if(index < 0) {
    *rank1 = 0x10000 + charCode;
    *rank2 = *rank1;
  }
  else {
    *rank1 = standardFont.glyphs[index].rank1;
    *rank2 = standardFont.glyphs[index].rank2;
  }
  if(charCode < 256) {
    cached1[charCode]   = *rank1;
    cached2[charCode]   = *rank2;
    cachedSet[charCode] = true;
  }
}

void startGathering(void) {
  gatheredUsed = 0;
}

// Adds a bounded copy of the name (srcLength bytes, no NUL needed); false
// when the heap has no room for it.
bool gatherName(const char *src, int srcLength) {
  if(gatheredUsed == gatheredRoom) {
    const int32_t   room   = gatheredRoom == 0 ? 64 : 2 * gatheredRoom;
    gatheredName_t *larger = (gatheredName_t *)realloc(gathered, (size_t)room * sizeof(gatheredName_t));
    if(larger == nullptr) {
      return false;
    }
    gathered = larger;
    gatheredName_t **order = (gatheredName_t **)realloc(gatheredOrder, (size_t)room * sizeof(gatheredName_t *));
    if(order == nullptr) {
      return false;  // the names stay; the room is counted by the smaller block
    }
    gatheredOrder = order;
    gatheredRoom  = room;
  }
  gatheredName_t &entry = gathered[gatheredUsed++];
  memset(entry.name, 0, sizeof(entry.name));
  entry.keyed = false;
  copyNameOnGlyphBoundary(entry.name, src, srcLength, DYNAMIC_MENU_NAME_BYTES);
  return true;
}

// The collation key of a gathered name, made only when the list is sorted.
void computeKey(gatheredName_t &entry) {
  entry.keyed    = true;
  entry.glyphs   = 0;
  int16_t offset = 0;
  while(entry.name[offset] != 0) {
    const uint16_t code = charCodeFromString(entry.name, &offset);
    glyphRanks(code, &entry.rank1[entry.glyphs], &entry.rank2[entry.glyphs]);
    entry.glyphs++;
  }
  entry.prefix = 0;
  for(int i = 0; i < 4 && i < entry.glyphs; i++) {
    if(entry.rank1[i] < 0 || entry.rank1[i] >= 0xFFFF) {
      entry.prefix = 0;
      break;
    }
    entry.prefix |= (uint64_t)(entry.rank1[i] + 1) << (48 - 16 * i);
  }
}

bool gatherString(const char *name) {
  return gatherName(name, (int)strlen(name));
}

// A length-prefixed name (variables, labels).
bool gatherCountedName(const char *counted) {
  return gatherName(counted + 1, (uint8_t)counted[0]);
}

int sign(int32_t difference) {
  return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

int compareGathered(const void *a, const void *b) {
  const gatheredName_t *x = *(const gatheredName_t *const *)a;
  const gatheredName_t *y = *(const gatheredName_t *const *)b;
  if(x->prefix != y->prefix && x->prefix != 0 && y->prefix != 0) {
    return x->prefix < y->prefix ? -1 : 1;
  }
  const int n = x->glyphs < y->glyphs ? x->glyphs : y->glyphs;
  for(int i = 0; i < n; i++) {
    if(x->rank1[i] != y->rank1[i]) {
      return sign(x->rank1[i] - y->rank1[i]);
    }
  }
  if(x->glyphs != y->glyphs) {
    return sign(x->glyphs - y->glyphs);
  }
  for(int i = 0; i < n; i++) {
    if(x->rank2[i] != y->rank2[i]) {
      return sign(x->rank2[i] - y->rank2[i]);
    }
  }
  return 0;
}

// What a sorted list of a row was last built from: the names as gathered
// (before the sort) and the packed labels made of them. When the same names
// are gathered again and the row still holds those labels, the sort is not
// made again.
struct builtFrom_t {
  char    (*names)[DYNAMIC_MENU_NAME_BYTES + 1];
  int32_t *order;  // the sorted list as positions in names
  int32_t count;   // -1: nothing kept
  uint8_t *packed;
  size_t   packedBytes;
};
builtFrom_t builtFrom[NUMBER_OF_DYNAMIC_SOFTMENUS] = {};
uint8_t    *previousBlock = nullptr;  // the row's labels before this build
int16_t     previousItems = 0;

bool sameNamesAsLastBuild(int16_t row) {
  const builtFrom_t &last = builtFrom[row];
  if(last.names == nullptr || last.count != gatheredUsed || previousBlock == nullptr || previousItems != gatheredUsed) {
    return false;
  }
  for(int32_t i = 0; i < gatheredUsed; i++) {
    if(memcmp(last.names[i], gathered[i].name, sizeof(last.names[i])) != 0) {
      return false;
    }
  }
  // the row's block is still the one made then (tests and loads replace it)
  const char *label = (const char *)previousBlock;
  const char *kept  = (const char *)last.packed;
  for(int32_t i = 0; i < gatheredUsed; i++) {
    const size_t length = strlen(label) + 1;
    if((size_t)(kept - (const char *)last.packed) + length > last.packedBytes || memcmp(label, kept, length) != 0) {
      return false;
    }
    label += length;
    kept += length;
  }
  return true;
}

void rememberBuild(int16_t row, const uint8_t *block, size_t bytes) {
  builtFrom_t &last = builtFrom[row];
  last.count        = -1;
  auto *names  = (char (*)[DYNAMIC_MENU_NAME_BYTES + 1])realloc(last.names, (size_t)gatheredUsed * sizeof(*last.names) + 1);
  if(names != nullptr) {
    last.names = names;
  }
  auto *order = names == nullptr ? nullptr : (int32_t *)realloc(last.order, (size_t)gatheredUsed * sizeof(int32_t) + 1);
  if(order != nullptr) {
    last.order = order;
  }
  auto *packed = order == nullptr ? nullptr : (uint8_t *)realloc(last.packed, bytes);
  if(packed == nullptr) {
    return;
  }
  last.packed = packed;
  for(int32_t i = 0; i < gatheredUsed; i++) {
    memcpy(last.names[i], gathered[i].name, sizeof(last.names[i]));
    last.order[i] = (int32_t)(gatheredOrder[i] - gathered);
  }
  memcpy(last.packed, block, bytes);
  last.packedBytes = bytes;
  last.count       = gatheredUsed;
}

// When at most a few of the names gathered at the same places differ from
// the last build of the row, its sorted order serves again: the changed
// names leave it and are put back in their place by binary search, so only
// they and the names they meet get a key. False when a full sort is needed.
bool reorderFromLastBuild(int16_t row) {
  constexpr int32_t MOST_CHANGED = 8;
  const builtFrom_t &last       = builtFrom[row];
  if(last.names == nullptr || last.order == nullptr || last.count != gatheredUsed) {
    return false;
  }
  int32_t changed[MOST_CHANGED];
  int32_t k = 0;
  for(int32_t i = 0; i < gatheredUsed; i++) {
    if(memcmp(last.names[i], gathered[i].name, sizeof(last.names[i])) != 0) {
      if(k == MOST_CHANGED) {
        return false;
      }
      changed[k++] = i;
    }
  }
  int32_t used = 0;
  for(int32_t j = 0; j < gatheredUsed; j++) {
    const int32_t position = last.order[j];
    bool          isNew    = false;
    for(int32_t c = 0; c < k; c++) {
      isNew = isNew || changed[c] == position;
    }
    if(!isNew) {
      gatheredOrder[used++] = &gathered[position];
    }
  }
  for(int32_t c = 0; c < k; c++) {
    gatheredName_t *entry = &gathered[changed[c]];
    computeKey(*entry);
    int32_t low = 0, high = used;  // the first place whose name sorts after the entry
    while(low < high) {
      const int32_t middle = low + (high - low) / 2;
      if(!gatheredOrder[middle]->keyed) {
        computeKey(*gatheredOrder[middle]);
      }
      if(compareGathered(&gatheredOrder[middle], &entry) <= 0) {
        low = middle + 1;
      }
      else {
        high = middle;
      }
    }
    memmove(&gatheredOrder[low + 1], &gatheredOrder[low], (size_t)(used - low) * sizeof(gatheredName_t *));
    gatheredOrder[low] = entry;
    used++;
  }
  return true;
}

// The gathered names, sorted or not, packed into the row's new heap block.
void packGathered(int16_t row, bool sorted) {
  if(gatheredUsed == 0) {
    return;
  }
  if(sorted && sameNamesAsLastBuild(row)) {
    dynamicSoftmenu[row].menuContent = previousBlock;
    dynamicSoftmenu[row].numItems    = previousItems;
    previousBlock                    = nullptr;  // kept, not freed
    return;
  }
  size_t bytes = 1;
  for(int32_t i = 0; i < gatheredUsed; i++) {
    gatheredOrder[i] = &gathered[i];
    bytes += strlen(gathered[i].name) + 1;
  }
  if(sorted && gatheredUsed > 1 && !reorderFromLastBuild(row)) {
    for(int32_t i = 0; i < gatheredUsed; i++) {
      gatheredOrder[i] = &gathered[i];
      computeKey(gathered[i]);
    }
    qsort(gatheredOrder, (size_t)gatheredUsed, sizeof(gatheredName_t *), compareGathered);
  }
  uint8_t *block = (uint8_t *)malloc(bytes);
  if(block == nullptr) {
    return;  // no labels rather than some
  }
  uint8_t *at = block;
  for(int32_t i = 0; i < gatheredUsed; i++) {
    const size_t length = strlen(gatheredOrder[i]->name) + 1;
    memcpy(at, gatheredOrder[i]->name, length);
    at += length;
  }
  *at = 0;
  if(sorted) {
    rememberBuild(row, block, bytes);
  }
  dynamicSoftmenu[row].menuContent = block;
  dynamicSoftmenu[row].numItems    = (int16_t)(gatheredUsed > INT16_MAX ? INT16_MAX : gatheredUsed);
}

bool reachedThroughDelitm(uint8_t level) {
  return menu(level) == -ITM_DELITM;
}

// The system variables that DELITM cannot remove.
bool isSystemVariable(const char *counted) {
  static const char *const systemNames[] = {"STATS", "HISTO", "Mat_A", "Mat_B", "Mat_X"};
  char name[DYNAMIC_MENU_NAME_BYTES + 1];
  copyNameOnGlyphBoundary(name, counted + 1, (uint8_t)counted[0], DYNAMIC_MENU_NAME_BYTES);
  for(const char *systemName : systemNames) {
    if(compareString(name, systemName, CMP_NAME) == 0) {
      return true;
    }
  }
  return false;
}

void constructVariables(bool applyFilter, uint32_t typeFilter, bool isAngular) {
  const bool forDelitm = reachedThroughDelitm(2);
  for(uint16_t i = 0; i < numberOfNamedVariables; i++) {
    const calcRegister_t regist = (calcRegister_t)(FIRST_NAMED_VARIABLE + i);
    if(applyFilter && !_filterDataType(regist, typeFilter, isAngular)) {
      continue;
    }
    if(forDelitm && isSystemVariable(allNamedVariables[i].variableName)) {
      continue;
    }
    if(!gatherCountedName(allNamedVariables[i].variableName)) {
      return;
    }
  }
  if(forDelitm) {
    return;
  }
  for(calcRegister_t regist = RESERVED_VARIABLE_ACC; regist < FIRST_RESERVED_VARIABLE + NUMBER_OF_RESERVED_VARIABLES; regist++) {
    if(applyFilter && !_filterDataType(regist, typeFilter, isAngular)) {
      continue;
    }
    if(!gatherCountedName(allReservedVariables[regist - FIRST_RESERVED_VARIABLE].reservedVariableName)) {
      return;
    }
  }
}

void constructLabels(void) {
  for(uint16_t i = 0; i < numberOfLabels; i++) {
    if(labelList[i].step > 0 && !gatherCountedName((const char *)labelList[i].labelPointer)) {
      return;
    }
  }
}

void constructMenus(void) {
  const bool forDelitm = reachedThroughDelitm(1);
  if(!forDelitm) {
    for(int16_t item = 0; item < LAST_ITEM; item++) {
      const char *name = indexOfItems[item].itemCatalogName;
      if((indexOfItems[item].status & CAT_STATUS) == CAT_MENU && name[0] != 0 && !gatherString(name)) {
        return;
      }
    }
  }
  for(uint16_t n = 0; n < numberOfUserMenus; n++) {
    const char *name = userMenuName(n);
    if(name == nullptr) {
      continue;
    }
    if(forDelitm && (compareString(name, "HOME", CMP_NAME) == 0 || compareString(name, "P.FN", CMP_NAME) == 0)) {
      continue;
    }
    if(!gatherString(name)) {
      return;
    }
  }
}

// The MVAR steps right after a program's label: each names a variable, which
// is made to exist (a real 0 when new).
void constructMvarsFromProgram(uint16_t labelIndex) {
  if(labelIndex >= numberOfLabels) {
    return;
  }
  uint8_t *step = labelList[labelIndex].instructionPointer;
  while(step != nullptr && gatheredUsed < 18 && checkOpCodeOfStep(step, ITM_MVAR) && step[2] == STRING_LABEL_VARIABLE) {
    char name[DYNAMIC_MENU_NAME_BYTES + 1];
    copyNameOnGlyphBoundary(name, (const char *)step + 4, step[3], DYNAMIC_MENU_NAME_BYTES);
    if(!gatherString(name)) {
      return;
    }
    findOrAllocateNamedVariable(name);
    step = findNextStep(step);
  }
}

// The variables of the current equation, padded with empty labels to six.
void constructMvarsFromEquation(void) {
  if(currentFormula >= numberOfFormulae) {
    return;
  }
  const uint8_t savedError = lastErrorCode;
  memset(tmpString, 0, TMP_STR_LENGTH);
  parseEquation(currentFormula, EQUATION_PARSER_MVAR, tmpString + 1536, tmpString);
  lastErrorCode = savedError;
  const char *name = tmpString;
  while(name < tmpString + 1536 && (name[0] != 0 || gatheredUsed < 6)) {
    if(!gatherString(name)) {
      return;
    }
    name += strlen(name) + 1;
  }
}

void constructMvars(void) {
  if(currentMvarLabel != INVALID_VARIABLE) {
    constructMvarsFromProgram((uint16_t)(currentMvarLabel - FIRST_LABEL));
  }
  else if(currentSolverStatus & SOLVER_STATUS_USES_FORMULA) {
    constructMvarsFromEquation();
  }
  else {
    constructMvarsFromProgram(currentSolverProgram);
  }
}

// The 18 slots of MyMenu, MyAlpha or a user menu: the argument name, else
// the item's catalog name (its softmenu name for the glyph items); a menu of
// empty slots has no labels.
void constructUserSlots(const userMenuItem_t *slots) {
  bool any = false;
  for(int i = 0; i < USER_MENU_SLOTS; i++) {
    const userMenuItem_t &slot = slots[i];
    const char *label = "";
    if(slot.argumentName[0] != 0) {
      label = slot.argumentName;
    }
    else if(slot.item != 0 && slot.item != ITM_NOP) {
      const int16_t item = slot.item < 0 ? (int16_t)-slot.item : slot.item;
      if(item <= LAST_ITEM) {
        label = indexOfItems[item].itemCatalogName;
        if(label[0] == 0 || item == ITM_op_j || item == ITM_op_j_pol || item == ITM_op_a || item == ITM_op_a2) {
          label = indexOfItems[item].itemSoftmenuName;
        }
      }
    }
    any = any || label[0] != 0;
    if(!gatherString(label)) {
      return;
    }
  }
  if(!any) {
    gatheredUsed = 0;
  }
}

struct typedList_t {
  int16_t  menuId;
  uint32_t typeFilter;
  bool     isAngular;
};

constexpr typedList_t typedLists[] = {
  {-MNU_LINTS, dtLongInteger, false},    {-MNU_REALS, dtReal34, false},       {-MNU_ANGLES, dtReal34, true},
  {-MNU_CPXS, dtComplex34, false},       {-MNU_TIMES, dtTime, false},         {-MNU_DATES, dtDate, false},
  {-MNU_STRINGS, dtString, false},       {-MNU_MATRS, dtReal34Matrix, false}, {-MNU_SINTS, dtShortInteger, false},
  {-MNU_CONFIGS, dtConfig, false},       {-MNU_NUMBRS, dtNumbers, false},
};

}  // namespace

int copyNameOnGlyphBoundary(char *dst, const char *src, int srcLength, int maxBytes) {
  int length = 0;
  while(length < srcLength && src[length] != 0) {
    const int glyph = ((uint8_t)src[length] & 0x80) ? 2 : 1;
    if(length + glyph > maxBytes || length + glyph > srcLength) {
      break;
    }
    length += glyph;
  }
  memcpy(dst, src, (size_t)length);
  dst[length] = 0;
  return length;
}

int sortMenu(const void *a, const void *b) {
  return compareString((const char *)a, (const char *)b, CMP_EXTENSIVE);
}

bool _filterDataType(calcRegister_t regist, uint32_t typeFilter, bool isAngular) {
  const uint32_t dt = getRegisterDataType(regist);
  if(dt != dtReal34 && dt == typeFilter) {
    return true;
  }
  if(typeFilter == dtReal34Matrix && dt == dtComplex34Matrix) {
    return true;
  }
  if(typeFilter == dtReal34 && dt == dtReal34) {
    const bool tagged = (getRegisterTag(regist) & 0x0F) != amNone;
    return isAngular ? tagged : !tagged;
  }
  if(typeFilter == dtNumbers) {
    return dt == dtLongInteger || dt == dtReal34 || dt == dtComplex34;
  }
  return false;
}

const char *dynmenuGetLabelWithDup(int16_t n, int16_t *dupNum) {
  if(dupNum != nullptr) {
    *dupNum = 0;
  }
  const int16_t row = softmenuStack[0].softmenuId;
  if(n < 0 || row < 0 || row >= NUMBER_OF_DYNAMIC_SOFTMENUS || n >= dynamicSoftmenu[row].numItems || dynamicSoftmenu[row].menuContent == nullptr) {
    return "";
  }
  const char *label    = (const char *)dynamicSoftmenu[row].menuContent;
  const char *previous = nullptr;
  int16_t     run      = 0;
  for(int16_t i = 0; i < n; i++) {
    previous = label;
    label += strlen(label) + 1;
    run = (compareString(previous, label, CMP_BINARY) == 0) ? (int16_t)(run + 1) : (int16_t)0;
  }
  if(dupNum != nullptr) {
    *dupNum = run;
  }
  return label;
}

const char *dynmenuGetLabel(int16_t n) {
  return dynmenuGetLabelWithDup(n, nullptr);
}

static void buildRow(int16_t row);

void initVariableSoftmenu(int16_t row) {
  if(row < 0 || row >= NUMBER_OF_DYNAMIC_SOFTMENUS) {
    return;
  }
  previousBlock                    = dynamicSoftmenu[row].menuContent;
  previousItems                    = dynamicSoftmenu[row].numItems;
  dynamicSoftmenu[row].menuContent = nullptr;
  dynamicSoftmenu[row].numItems    = 0;
  startGathering();
  buildRow(row);
  free(previousBlock);  // null when the build kept it
  previousBlock = nullptr;
}

static void buildRow(int16_t row) {
  const int16_t id = softmenu[row].menuItem;
  for(const typedList_t &list : typedLists) {
    if(list.menuId == id) {
      constructVariables(true, list.typeFilter, list.isAngular);
      packGathered(row, true);
      return;
    }
  }
  switch(id) {
    case -MNU_VAR:
    case -MNU_ALLVARS:
      constructVariables(false, 0, false);
      packGathered(row, true);
      return;
    case -MNU_PROGS:
    case -MNU_PROG:
      constructLabels();
      packGathered(row, true);
      return;
    case -MNU_MENUS:
    case -MNU_MENU:
      constructMenus();
      packGathered(row, true);
      return;
    case -MNU_MVAR:
      constructMvars();
      packGathered(row, false);
      return;
    case -MNU_MyMenu:
      constructUserSlots(userMenuItems);
      packGathered(row, false);
      return;
    case -MNU_MyAlpha:
      constructUserSlots(userAlphaItems);
      packGathered(row, false);
      return;
    case -MNU_DYNAMIC:
      if(currentUserMenu < numberOfUserMenus) {
        constructUserSlots(userMenus[currentUserMenu].menuItem);
      }
      packGathered(row, false);
      return;
    case -ITM_MENU:                             // the running program's own menu
      fillProgrammableSoftmenu(row);
      return;
    default:
      snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "In function initVariableSoftmenu: unexpected variable softmenu %d!", (int)-id);
      displayBugScreen(errorMessage);
      return;
  }
}
