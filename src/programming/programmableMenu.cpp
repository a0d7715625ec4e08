// The programmable menu: its record, the KEY steps that fill it, MENU and
// CLMENU.
#include "programming/programmableMenu.h"

#include "programming/manage.h"
#include "programming/runProgram.h"

#include "core/decimalLayer.h"
#include "core/defines.h"
#include "core/charString.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/fonts.h"
#include "core/indirectAddressing.h"
#include "core/itemNumbers.h"
#include "core/items.h"
#include "core/itemTable.h"
#include "core/namedVariables.h"
#include "core/programLabels.h"
#include "core/registers.h"
#include "core/stack.h"
#include "display/display.h"
#include "mathematics/stringFunctions.h"
#include "menus/softmenus.h"
#include "ui/tam.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Keeps the menu record that KEY steps and argument entry fill and that MENU acts on. A target
// goes from fnKeyGtoXeq or keyFromArgumentEntry into itemParam and labelName, a caption through
// setCaption into itemName; fillProgrammableSoftmenu copies the captions out for display, and
// fnProgrammableMenu reads the target back and hands it to runProgram. For a named label itemParam
// holds number 0, so labelName must be looked at before the number. Static storage starts as
// zeros, which would read as GTO label 0 on each key, so fnClearMenu has to run before the menu is
// used.
programmableMenu_t programmableMenu;

void fnClearMenu(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  for(auto &caption : programmableMenu.itemName) {
    caption[0] = 0;
  }
  for(int i = 0; i < PROGRAMMABLE_MENU_KEYS; i++) {
    // Zero would not do as the empty mark: it is a valid local label number, so the key would go
    // to label 0.
    programmableMenu.itemParam[i] = INVALID_VARIABLE;
    programmableMenu.labelName[i][0] = 0;
  }
}

// Works in two passes, first the total size, then the copy. Empty captions still contribute their
// NUL, so the position in the content remains the key index; with no captions set the content is
// 18 NUL bytes.
void fillProgrammableSoftmenu(int16_t row) {
  size_t length = 0;
  for(const auto &caption : programmableMenu.itemName) {
    length += strlen(caption) + 1;
  }
  uint8_t *content = (uint8_t *)malloc(length);
  if(content == nullptr) {
    // Leaving before the old content is freed keeps the row usable with its former captions when
    // memory runs out.
    return;
  }
  uint8_t *at = content;
  for(const auto &caption : programmableMenu.itemName) {
    const size_t n = strlen(caption) + 1;
    memcpy(at, caption, n);
    at += n;
  }
  // The row owns its block: the previous one is released here and the new one lives until the next
  // fill.
  free(dynamicSoftmenu[row].menuContent);
  dynamicSoftmenu[row].menuContent = content;
  dynamicSoftmenu[row].numItems    = PROGRAMMABLE_MENU_CAPTIONS;
}

// The caption of softkey keyNum (1-18) from X (KEY) or the alpha register
// (42KEY), by its data type; X is dropped.
static void setCaption(uint16_t keyNum, uint16_t op) {
  // Keys 19 to 21 (UP, DOWN, EXIT) have no caption slot, so for them the method ends here and X is
  // not dropped.
  if(keyNum < 1 || keyNum > PROGRAMMABLE_MENU_CAPTIONS) {
    return;
  }
  const calcRegister_t source = op == ITM_42KEY ? alphaRegister : REGISTER_X;
  char text[TMP_STR_LENGTH];
  text[0] = 0;
  switch(getRegisterDataType(source)) {
    case dtLongInteger:
      longIntegerRegisterToDisplayString(source, text, sizeof(text), 400, 50, true);
      break;
    case dtReal34:
      real34ToDisplayString(REGISTER_REAL34_DATA(source), getRegisterTag(source), text, &standardFont, 400, 20, true, false, LIMITIRFRAC);
      break;
    case dtComplex34:
      complex34ToDisplayString(REGISTER_COMPLEX34_DATA(source), text, &numericFont, 400, 20, true, false, LIMITIRFRAC,
                               (uint16_t)(getRegisterTag(source) & ~(uint32_t)amPolar), (getRegisterTag(source) & amPolar) != 0);
      break;
    case dtTime:
      timeToDisplayString(source, text, false);
      break;
    case dtDate:
      dateToDisplayString(source, text);
      break;
    case dtString:
      snprintf(text, sizeof(text), "%s", REGISTER_STRING_DATA(source));
      break;
    case dtReal34Matrix:
      real34MatrixToDisplayString(source, text);
      break;
    case dtComplex34Matrix:
      complex34MatrixToDisplayString(source, text);
      break;
    case dtShortInteger:
      shortIntegerToDisplayString(source, text, false, 0);
      break;
    case dtConfig:
      strcpy(text, "Configu");
      break;
    default:
      break;
  }
  // The drop must come after the text has been built, since it replaces X, the source of the
  // caption for KEY.
  fnDrop(NOPARAM);
  // At most seven glyphs.
  int16_t end = 0;
  for(int glyphs = 0; glyphs < 7 && text[end] != 0; glyphs++) {
    end = stringNextGlyph(text, end);
  }
  char *caption = programmableMenu.itemName[keyNum - 1];
  // A slot has 16 bytes, so at most 15 are copied and the NUL still fits. Seven glyphs of two
  // bytes give end = 14 and are kept whole.
  const int16_t kept = end < 15 ? end : 15;
  memcpy(caption, text, (size_t)kept);
  caption[kept] = 0;
}

// The label of the embedded GTO/XEQ: a local label number, a named label
// (its name kept in name), the content of a register or variable pointed at.
// INVALID_VARIABLE when none; an unknown name raises its error.
static uint16_t labelOfKeyStep(const uint8_t *paramAddress, char *name, size_t nameSize) {
  // Callers take an empty name to mean a numbered label, so it is cleared before any return.
  name[0] = 0;
  const uint8_t p = paramAddress[0];
  if(p <= LAST_LOCAL_LABEL) {
    return p;
  }
  if(p == STRING_LABEL_VARIABLE) {
    getStringLabelOrVariableName(paramAddress + 1);
    if(findNamedLabel(tmpStringLabelOrVariableName) == INVALID_VARIABLE) {
      unknownNameError(ERROR_LABEL_NOT_FOUND, tmpStringLabelOrVariableName, "named label", "In function fnKeyGtoXeq:");
      return INVALID_VARIABLE;
    }
    snprintf(name, nameSize, "%s", tmpStringLabelOrVariableName);
    // The number 0 is only a filler: with a name stored, fnProgrammableMenu looks the label up by
    // that name and ignores the number.
    return 0;
  }
  calcRegister_t regist = INVALID_VARIABLE;
  if(p == INDIRECT_REGISTER) {
    if(paramAddress[1] > 224) {
      return INVALID_VARIABLE;
    }
    regist = regKStoC(paramAddress[1]);
  }
  else if(p == INDIRECT_VARIABLE) {
    getStringLabelOrVariableName(paramAddress + 1);
    regist = findNamedVariable(tmpStringLabelOrVariableName);
    if(regist == INVALID_VARIABLE) {
      unknownNameError(ERROR_UNDEF_SOURCE_VAR, tmpStringLabelOrVariableName, "named variable", "In function fnKeyGtoXeq:");
      return INVALID_VARIABLE;
    }
  }
  else {
    return INVALID_VARIABLE;
  }
  const int16_t value = indirectAddressing(regist, INDPM_PARAM, 0, 99, false);
  // The range is checked before the cast, because a negative answer would otherwise wrap into a
  // large label number, for example -1 into 65535.
  return value < 0 || value > 9998 ? INVALID_VARIABLE : (uint16_t)value;
}

void fnKeyGtoXeq(uint16_t keyNum) {
  if(keyNum < 1 || keyNum > PROGRAMMABLE_MENU_KEYS) {
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "key %u is not 1 to 21", keyNum);
    moreInfoOnError("In function fnKeyGtoXeq:", errorMessage, nullptr, nullptr);
    return;
  }
  uint8_t *parameter;
  // The embedded GTO or XEQ is not passed as an argument but read from the step bytes, so
  // currentStep must still point at the KEY step. The run loop keeps to this by moving on only
  // after the item has returned.
  const uint16_t op = getOpAtStep(currentStep, &parameter);
  const uint8_t *second = op == ITM_KEY || op == ITM_42KEY ? findKey2ndParam(currentStep) : nullptr;
  if(second == nullptr || (second[0] != ITM_GTO && second[0] != ITM_XEQ)) {
    displayCalcErrorMessage(ERROR_INVALID_CORRUPTED_DATA, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnKeyGtoXeq:", "the step has no GTO or XEQ", nullptr, nullptr);
    return;
  }
  char name[16];
  const uint16_t label = labelOfKeyStep(second + 1, name, sizeof(name));
  // Clearing the error lets the run loop go on with the next step. X also stays, because
  // setCaption has not run yet.
  if(lastErrorCode != ERROR_NONE && getSystemFlag(FLAG_IGN1ER)) {
    // Forgiven once: nothing is assigned.
    lastErrorCode = ERROR_NONE;
    clearSystemFlag(FLAG_IGN1ER);
    return;
  }
  // The label is resolved before this call because setCaption drops X, and an indirect label may
  // be read from a stack register.
  setCaption(keyNum, op);
  const uint16_t xeq = second[0] == ITM_XEQ ? PROGRAMMABLE_MENU_XEQ : 0;
  // Bit 15 carries the kind of jump: local label 5 is stored as 0x0005 for GTO and as 0x8005 for
  // XEQ.
  programmableMenu.itemParam[keyNum - 1] = (uint16_t)((label == INVALID_VARIABLE ? INVALID_VARIABLE : label) | xeq);
  snprintf(programmableMenu.labelName[keyNum - 1], sizeof(programmableMenu.labelName[0]), "%s", name);
}

void fnProgrammableMenu(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // The menu is opened unless it is already on top of the softmenu stack and a key from 0 to 20
  // has been chosen; only then is there a key to act on.
  if(dynamicMenuItem < 0 || dynamicMenuItem >= PROGRAMMABLE_MENU_KEYS || softmenuStack[0].softmenuId != findSoftmenuRow(-ITM_MENU)) {
    showSoftmenu(-ITM_MENU);
    return;
  }
  const int16_t key = dynamicMenuItem;
  const uint16_t target = programmableMenu.itemParam[key];
  if(target == INVALID_VARIABLE) {
    if(key == 20) {   // EXIT without target closes the menu
      dynamicMenuItem = -1;
      popSoftmenu();
    }
    return;
  }
  uint16_t label = target & 0x7FFFu;
  if(programmableMenu.labelName[key][0] != 0) {
    const calcRegister_t found = findNamedLabel(programmableMenu.labelName[key]);
    if(found == INVALID_VARIABLE) {
      unknownNameError(ERROR_LABEL_NOT_FOUND, programmableMenu.labelName[key], "named label", "In function fnProgrammableMenu:");
      return;
    }
    label = (uint16_t)found;
  }
  else if(label == (INVALID_VARIABLE & 0x7FFFu)) {
    // An XEQ step without a resolved label was stored as INVALID_VARIABLE with bit 15 added.
    // Masking that bit on both sides recognises it here; the GTO form is caught by the test
    // further up.
    displayCalcErrorMessage(ERROR_LABEL_NOT_FOUND, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnProgrammableMenu:", "the key has no label", nullptr, nullptr);
    return;
  }
  // The chosen key is forgotten and the menu closed before the target runs. Otherwise a MENU step
  // in the target could act on the old key again instead of opening the menu.
  dynamicMenuItem = -1;
  popSoftmenu();
  runProgram(false, (uint16_t)(label | (target & PROGRAMMABLE_MENU_XEQ)));
}

// KEYG and KEYX from the keyboard: argument entry has collected the key
// number (tam.key, a register holding it when typed indirectly) and the
// label (the parameter: a local label number or FIRST_LABEL + the index of a
// global label, kept by name). The caption comes from the alpha register, as
// for every key form but KEY; X is dropped.
static void keyFromArgumentEntry(uint16_t label, bool xeq) {
  int16_t keyNum = tam.key;
  if(tam.keyIndirect) {
    // An indirect key number is fetched with the limits 1 to 21; the range test below then covers
    // the directly typed number too.
    keyNum = indirectAddressing((calcRegister_t)tam.key, INDPM_PARAM, 1, PROGRAMMABLE_MENU_KEYS, false);
    if(keyNum == INDIRECT_ADDRESSING_ERROR) {
      return;
    }
  }
  if(keyNum < 1 || keyNum > PROGRAMMABLE_MENU_KEYS) {
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "key %d is not 1 to 21", (int)keyNum);
    moreInfoOnError("In function fnKeyGto:", errorMessage, nullptr, nullptr);
    return;
  }
  char name[16] = "";
  uint16_t target = label;
  if(label >= FIRST_LABEL && label < FIRST_LABEL + numberOfLabels) {
    const uint8_t *named = labelList[label - FIRST_LABEL].labelPointer;
    // A stored label name is a length byte followed by its text without a NUL, hence the explicit
    // length, cut to 15 bytes, and the NUL added afterwards.
    const size_t length = named[0] < sizeof(name) - 1 ? named[0] : sizeof(name) - 1;
    memcpy(name, named + 1, length);
    name[length] = 0;
    target = 0;
  }
  else if(label > LAST_LOCAL_LABEL) {
    displayCalcErrorMessage(ERROR_LABEL_NOT_FOUND, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnKeyGto:", "the label is neither local nor a global one", nullptr, nullptr);
    return;
  }
  // The menu and X change only from here on, after the key number and the label have both been
  // accepted.
  setCaption((uint16_t)keyNum, ITM_42KEY);
  programmableMenu.itemParam[keyNum - 1] = (uint16_t)(target | (xeq ? PROGRAMMABLE_MENU_XEQ : 0));
  snprintf(programmableMenu.labelName[keyNum - 1], sizeof(programmableMenu.labelName[0]), "%s", name);
}

void fnKeyGto(uint16_t label) {
  keyFromArgumentEntry(label, false);
}

void fnKeyXeq(uint16_t label) {
  keyFromArgumentEntry(label, true);
}
