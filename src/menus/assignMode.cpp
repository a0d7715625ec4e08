/*
 * Drives the assign mode as a two-step state machine: itemToBeAssigned is 0 until a source is
 * chosen, and the next choice is then the target. Key presses and typed names both end in that one
 * variable, and updateAssignTamBuffer redraws the prompt from it. Names are collected in aimBuffer
 * while tam.alpha is set, then resolved by assignGetName1 for the source or assignGetName2 for the
 * target. A key pressed as the target empties tamBuffer, and assignModeRelease takes that as its
 * signal to assign. The mode to return to waits in previousCalcMode.
 */
#include "menus/assignMode.h"

#include "core/charString.h"
#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/itemNumbers.h"
#include "core/itemTable.h"
#include "core/modeCodes.h"
#include "core/namedVariables.h"
#include "core/programLabels.h"
#include "core/registers.h"
#include "core/screenRefreshMarks.h"
#include "core/sort.h"
#include "keyboard/alphaEntry.h"
#include "keyboard/calcModes.h"
#include "keyboard/keyboard.h"
#include "menus/dynamicMenus.h"
#include "menus/keyAssignments.h"
#include "menus/softkeyPress.h"
#include "menus/softmenuTable.h"
#include "menus/softmenus.h"
#include "menus/userMenus.h"
#include "screen/screen.h"
#include "ui/tam.h"
#include "ui/tamInput.h"

#include <cstdio>
#include <cstring>

namespace {

// The keys that have a name of their own in assign mode.
const struct {
  const char *name;
  int16_t     item;
} namedKeys[] = {
  {"ENTER", ITM_ENTER}, {"EXIT", ITM_EXIT1}, {"USER", ITM_USERMODE}, {"UP", ITM_UP1}, {"DOWN", ITM_DOWN1}, {"BKSPC", ITM_BACKSPACE},
};

// Returns 0 when nothing matches; assignGetName1 then goes on searching, assignGetName2 reports an
// error.
int16_t namedKeyItem(const char *name) {
  for(const auto &k : namedKeys) {
    if(compareString(name, k.name, CMP_NAME) == 0) {
      return k.item;
    }
  }
  return 0;
}

// Appends text to prompt (of size bytes) whole glyphs at a time.
void appendGlyphs(char *prompt, size_t size, const char *text) {
  size_t length = strlen(prompt);
  for(size_t i = 0; text[i] != 0;) {
    // A byte with its high bit set starts a two-byte glyph.
    const size_t glyph = ((uint8_t)text[i] & 0x80) ? 2 : 1;
    // Keeps one byte for the final zero and drops a lone first half at the end of text. With size
    // 10 and 8 bytes used, a one-byte glyph fits (8+1+1 = 10) but a two-byte glyph (11) ends the
    // copy.
    if(length + glyph + 1 > size || (glyph == 2 && text[i + 1] == 0)) {
      break;
    }
    memcpy(prompt + length, text + i, glyph);
    length += glyph;
    i += glyph;
  }
  prompt[length] = 0;
}

// The name being typed between its quotes, the cursor after alphaCursor glyphs.
void appendTypedName(char *prompt, size_t size) {
  appendGlyphs(prompt, size, STD_LEFT_SINGLE_QUOTE);
  // An empty name shows the opening quote and the cursor, without a closing quote.
  if(aimBuffer[0] == 0) {
    appendGlyphs(prompt, size, STD_CURSOR);
    return;
  }
  int16_t cut = 0;
  // alphaCursor counts glyphs while cut counts bytes: with the cursor after one two-byte glyph,
  // cut is 2. The test for the final zero keeps cut inside the name if the cursor lies beyond its
  // end.
  for(uint16_t g = 0; g < alphaCursor && aimBuffer[cut] != 0; g++) {
    cut = stringNextGlyph(aimBuffer, cut);
  }
  char before[AIM_BUFFER_LENGTH];
  memcpy(before, aimBuffer, (size_t)cut);
  before[cut] = 0;
  appendGlyphs(prompt, size, before);
  appendGlyphs(prompt, size, STD_CURSOR);
  appendGlyphs(prompt, size, aimBuffer + cut);
  appendGlyphs(prompt, size, STD_RIGHT_SINGLE_QUOTE);
}

// The text of the source itemToBeAssigned (one is chosen).
void appendSource(char *prompt, size_t size) {
  const int16_t v = itemToBeAssigned;
  if(v == ASSIGN_CLEAR) {
    appendGlyphs(prompt, size, "NULL");
    return;
  }
  if(v >= ASSIGN_NAMED_VARIABLES || v <= ASSIGN_USER_MENU) {
    userMenuItem_t slot;   // the name the slot would hold
    _assignItem(&slot);
    appendGlyphs(prompt, size, slot.argumentName);
    return;
  }
  // Menus are held as negated item numbers, so the sign is removed before indexing the table.
  const int16_t item = v < 0 ? (int16_t)-v : v;
  if(item >= LAST_ITEM) {
    return;
  }
  const char *name = indexOfItems[item].itemCatalogName;
  // The softmenu name stands in for an empty catalog name of an item, but not of a menu.
  appendGlyphs(prompt, size, (name[0] != 0 || v < 0) ? name : indexOfItems[item].itemSoftmenuName);
}

// TM_NEWMENU is excluded because that text names a new user menu, not a source or a target.
bool typingName(void) {
  return tam.alpha && tam.mode != 0 && tam.mode != TM_NEWMENU;
}

void backToPreviousMode(void) {
  calcMode = previousCalcMode;
  shiftF   = false;
  shiftG   = false;
}

// The source chosen from an item of a key (step 1 of the mode's keys).
void chooseSourceItem(int16_t item) {
  int16_t source = item;
  // the press put the key's argument name here: a user key's, or the NRM key's
  const bool named = tmpString[0] != 0;
  if(named && item == ITM_XEQ) {
    const calcRegister_t label = findNamedLabel(tmpString);
    if(label == INVALID_VARIABLE) {
      displayCalcErrorMessage(ERROR_LABEL_NOT_FOUND, REGISTER_Z, REGISTER_X);
      snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "string '%.15s' is not a named label", tmpString);
      moreInfoOnError("In function processKeyAction:", errorMessage, nullptr, nullptr);
    }
    else {
      // Rebases the label number into the range of source codes: FIRST_LABEL + 3 becomes
      // ASSIGN_LABELS + 3. Variables are rebased the same way below.
      source = (int16_t)(label - FIRST_LABEL + ASSIGN_LABELS);
    }
  }
  else if(named && item == ITM_RCL) {
    const calcRegister_t regist = findNamedVariable(tmpString);
    if(regist == INVALID_VARIABLE) {
      displayCalcErrorMessage(ERROR_UNDEF_SOURCE_VAR, REGISTER_Z, REGISTER_X);
      snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "string '%.15s' is not a named variable", tmpString);
      moreInfoOnError("In function processKeyAction:", errorMessage, nullptr, nullptr);
    }
    else {
      source = (int16_t)(regist - FIRST_NAMED_VARIABLE + ASSIGN_NAMED_VARIABLES);
    }
  }
  if(source > 0 && source < LAST_ITEM) {
    source = numlockReplacements(0, source, getSystemFlag(FLAG_NUMLOCK), false, false);
    // The lower-case letters lie 26 items after the capitals, and f inverts the current case. In
    // AC_LOWER without f, ITM_A becomes ITM_A + 26; with f it stays ITM_A.
    if(source >= ITM_A && source <= ITM_Z && ((alphaCase == AC_LOWER && !lastshiftF) || (alphaCase == AC_UPPER && lastshiftF))) {
      source = (int16_t)(source + 26);
    }
  }
  itemToBeAssigned = source;
  if(previousCalcMode == CM_AIM) {
    showSoftmenu(-MNU_MyAlpha);
  }
  updateAssignTamBuffer();
}

// A target name ended by its length, ENTER or an arrow.
void endName(void) {
  // Alpha entry ends first because assignGetName1 redraws the prompt, which would still show a
  // name being typed if tam.alpha were set.
  assignLeaveAlpha();
  if(itemToBeAssigned == 0) {
    assignGetName1();
  }
  else {
    assignGetName2();
  }
}

// The target typed as an empty name, ended by a key: that key is the target.
void assignToThisKey(void) {
  assignLeaveAlpha();
  // The menu shown gets the first chance at the key. If it takes it, the mode is not changed here;
  // otherwise the keyboard key is assigned and the previous mode returns.
  if(_assignToMenu(asnKey)) {
    return;   // a softkey: the slot of the menu shown
  }
  assignToKey(asnKey);
  backToPreviousMode();
  refreshScreen(240);
}

}  // namespace

void fnAssign(uint16_t mode) {
  if(mode == 0) {
    previousCalcMode = calcMode;
    calcMode         = CM_ASSIGN;
    itemToBeAssigned = 0;
    updateAssignTamBuffer();
    return;
  }
  createMenu(aimBuffer);
  aimBuffer[0] = 0;
}

// With no source and no typing the result is "ASSIGN _ _". The text is never empty, so calling
// this between the press and the release of a target key would cancel the pending assignment.
void updateAssignTamBuffer(void) {
  char prompt[TAM_BUFFER_LENGTH] = "";
  appendGlyphs(prompt, sizeof(prompt), "ASSIGN ");
  if(itemToBeAssigned != 0) {
    appendSource(prompt, sizeof(prompt));
  }
  else if(tam.alpha) {
    appendTypedName(prompt, sizeof(prompt));
  }
  else {
    appendGlyphs(prompt, sizeof(prompt), "_");
  }
  appendGlyphs(prompt, sizeof(prompt), " ");
  if(itemToBeAssigned != 0 && tam.alpha) {
    appendTypedName(prompt, sizeof(prompt));
  }
  else if(itemToBeAssigned != 0 && shiftF) {
    appendGlyphs(prompt, sizeof(prompt), "\x9d\xa0" STD_CURSOR);
  }
  else if(itemToBeAssigned != 0 && shiftG) {
    appendGlyphs(prompt, sizeof(prompt), "\x9d\x4d" STD_CURSOR);
  }
  else {
    appendGlyphs(prompt, sizeof(prompt), "_");
  }
  memcpy(tamBuffer, prompt, sizeof(tamBuffer));
}

void assignEnterAlpha(void) {
  tam.alpha = true;
  setSystemFlag(FLAG_ALPHA);
  aimBuffer[0] = 0;
  tamEnterMode(ITM_ASSIGN);
  calcModeAim(NOPARAM);
  updateAssignTamBuffer();
}

// aimBuffer is not cleared here, since the callers resolve the typed name after this call.
void assignLeaveAlpha(void) {
  tam.alpha = false;
  clearSystemFlag(FLAG_ALPHA);
  leaveTamModeIfEnabled();
  alphaCursor = 0;
}

// The first match wins, in the order key name, user menu, table menu, label, function. An empty
// name leaves the source at 0, so the prompt keeps asking for one.
void assignGetName1(void) {
  int16_t source = namedKeyItem(aimBuffer);
  if(source == 0 && aimBuffer[0] != 0) {
    source = (int16_t)ASSIGN_CLEAR;
    const int16_t menu = findUserMenu(aimBuffer);
    if(menu >= 0) {
      // User menus count downwards: index 2 gives ASSIGN_USER_MENU - 2. That is why appendSource
      // tests for codes at or below ASSIGN_USER_MENU.
      source = (int16_t)(ASSIGN_USER_MENU - menu);
    }
    else {
      bool found = false;
      for(int16_t row = 0; softmenu[row].menuItem != 0 && !found; row++) {
        const int16_t id = softmenu[row].menuItem;
        if(compareString(aimBuffer, indexOfItems[-id].itemCatalogName, CMP_NAME) == 0) {
          source = id;
          found  = true;
        }
      }
      // A table menu already found skips the label search, so a label of the same name cannot
      // replace it.
      const calcRegister_t label = found ? (calcRegister_t)INVALID_VARIABLE : findNamedLabel(aimBuffer);
      if(label != INVALID_VARIABLE) {
        source = (int16_t)(label - FIRST_LABEL + ASSIGN_LABELS);
        found  = true;
      }
      for(int16_t item = 0; item < 2800 && item < LAST_ITEM && !found; item++) {
        if((indexOfItems[item].status & CAT_STATUS) == CAT_FNCT && compareString(aimBuffer, indexOfItems[item].itemCatalogName, CMP_NAME) == 0) {
          source = item;
          found  = true;
        }
      }
    }
  }
  itemToBeAssigned = source;
  aimBuffer[0]     = 0;
  updateAssignTamBuffer();
}

void assignGetName2(void) {
  char name[32];
  // The name is copied because aimBuffer is emptied before the lookup and the error message still
  // needs the text.
  copyNameOnGlyphBoundary(name, aimBuffer, (int)strlen(aimBuffer), (int)sizeof(name) - 1);
  aimBuffer[0] = 0;
  const int16_t item = namedKeyItem(name);
  // An unknown name never reaches _assignToKey; a false answer from that call raises the same
  // error.
  const bool assigned = item != 0 && _assignToKey(item);
  backToPreviousMode();
  if(!assigned) {
    displayCalcErrorMessage(ERROR_CANNOT_ASSIGN_HERE, REGISTER_X, REGISTER_X);
    moreInfoOnError("In function assignGetName2:", name, "is invalid name.", nullptr);
  }
  refreshScreen(241);
}

bool assignModeEnter(void) {
  if(itemToBeAssigned != 0) {
    if(typingName()) {
      endName();
    }
    else if(tam.alpha && tam.mode == TM_NEWMENU) {
      tamBuffer[0] = 0;
    }
    return true;
  }
  if(typingName()) {
    assignLeaveAlpha();
    assignGetName1();
    // Two pops at most: if MNU_ALPHA is in menu(1), the first removes the menu in front of it and
    // the second MNU_ALPHA itself.
    for(int i = 0; i < 2 && (menu(1) == -MNU_ALPHA || currentMenu() == -MNU_ALPHA); i++) {
      if(currentMenu() == -MNU_ALPHA || menu(1) == -MNU_ALPHA) {
        popSoftmenu();
      }
    }
  }
  else {
    // ENTER with no name being typed chooses the clearing source, shown as NULL. The ENTER key
    // itself can be chosen by typing its name.
    itemToBeAssigned = (int16_t)ASSIGN_CLEAR;
    if(previousCalcMode == CM_AIM) {
      showSoftmenu(-MNU_MyAlpha);
    }
    updateAssignTamBuffer();
  }
  return true;
}

bool assignModeComplexKey(int16_t item) {
  if(itemToBeAssigned == 0) {
    itemToBeAssigned = item;
    updateAssignTamBuffer();
  }
  else {
    tamBuffer[0] = 0;   // the key is the target
  }
  return true;
}

bool assignModeEarlyItem(int16_t item) {
  if(item == ITM_USERMODE && itemToBeAssigned != 0) {
    // the slots of MyMenu (MyAlpha from alpha entry) become the targets
    for(int i = 0; i < SOFTMENU_STACK_SIZE && softmenuStack[0].softmenuId > 1; i++) {
      popSoftmenu();
    }
    if(previousCalcMode == CM_AIM) {
      showSoftmenu(-MNU_MyAlpha);
    }
    else {
      leaveAsmMode();
    }
    return true;
  }
  if(item == ITM_USERMODE) {
    // a new user menu is named
    calcMode = previousCalcMode;
    tamEnterMode(ITM_USERMODE);
    return true;
  }
  if(item == ITM_AIM) {
    assignEnterAlpha();
    return true;
  }
  return false;
}

bool assignModeItem(int16_t item) {
  if(itemToBeAssigned == 0) {
    if(item <= 0) {
      return false;   // a menu opens at the release
    }
    chooseSourceItem(item);
    return true;
  }
  if(typingName()) {
    return item >= 1;
  }
  // These keys keep their own function while a target is awaited, so they are passed on. ENTER,
  // EXIT, USER and BKSPC can still be targets through their typed names.
  if(item == ITM_ENTER || item == ITM_USERMODE || item == ITM_SHIFTf || item == ITM_SHIFTg || item == KEY_fg || item == ITM_EXIT1
     || item == ITM_BACKSPACE) {
    return false;
  }
  tamBuffer[0] = 0;   // the release assigns to this key
  return true;
}

void assignModeAfterNameInput(void) {
  if(calcMode != CM_ASSIGN) {
    return;
  }
  // A name of 6 glyphs stays open; a seventh ends it, as does argument entry that has already
  // closed.
  if(tam.mode == 0 || stringGlyphLength(aimBuffer) > 6) {
    endName();   // argument entry closed the name at its length
    return;
  }
  updateAssignTamBuffer();
}

// BACKSPACE in the name being typed: the glyph before the cursor goes.
static void deleteGlyphBeforeCursor(void) {
  tamDeleteGlyphBeforeCursor();
  updateAssignTamBuffer();
}

// Steps back one stage at a time: a glyph of the name, then the chosen source, then the mode
// itself. In an empty name the key stands for itself instead, as the source or as the target. With
// the cursor before the first glyph nothing happens.
void assignModeBackspace(void) {
  const bool typing = typingName();
  if(itemToBeAssigned != 0) {
    if(!typing) {
      itemToBeAssigned = 0;
      updateAssignTamBuffer();
    }
    else if(aimBuffer[0] == 0) {
      assignToThisKey();
    }
    else if(alphaCursor > 0) {
      deleteGlyphBeforeCursor();
    }
    return;
  }
  if(!typing) {
    calcMode = previousCalcMode;
    refreshScreen(242);
  }
  else if(aimBuffer[0] == 0) {
    assignLeaveAlpha();
    itemToBeAssigned = ITM_BACKSPACE;
    updateAssignTamBuffer();
  }
  else if(alphaCursor > 0) {
    deleteGlyphBeforeCursor();
  }
}

void assignModeUpDown(bool up) {
  if(currentSoftmenuScrolls()) {
    if(up) {
      menuUp();
    }
    else {
      menuDown();
    }
    return;
  }
  if(!typingName()) {
    return;
  }
  // UP switches to capitals in either step, DOWN to lower case only while the source is typed.
  // With an empty source name in capitals, the first DOWN changes the case and the second chooses
  // ITM_DOWN1; with an empty target name, DOWN is assigned to at once.
  if(alphaCase == (up ? AC_LOWER : AC_UPPER) && (up || itemToBeAssigned == 0)) {
    alphaCase = up ? AC_UPPER : AC_LOWER;
    return;
  }
  if(aimBuffer[0] != 0) {
    return;
  }
  if(itemToBeAssigned == 0) {
    assignLeaveAlpha();
    itemToBeAssigned = up ? ITM_UP1 : ITM_DOWN1;
    updateAssignTamBuffer();
  }
  else {
    assignToThisKey();
  }
}

void assignModeExit(void) {
  // The mode ends only when the two top stack entries are both base menus, or at the equation
  // editor's own menu; otherwise EXIT closes one menu and the mode goes on.
  const bool bases = softmenuStack[0].softmenuId <= 1 && softmenuStack[1].softmenuId <= 1;
  if(bases || (previousCalcMode == CM_EIM && currentMenu() == -MNU_EQ_EDIT)) {
    calcMode = previousCalcMode;
    if(tam.alpha) {
      assignLeaveAlpha();
    }
    return;
  }
  popSoftmenu();
  if(previousCalcMode == CM_AIM) {
    stayInAIM();
  }
}

bool assignModeRelease(const char *keyString) {
  if(calcMode != CM_ASSIGN || itemToBeAssigned == 0 || tamBuffer[0] != 0) {
    return false;
  }
  // The assignment comes before backToPreviousMode, which clears the pending f or g. Afterwards
  // calcMode has left CM_ASSIGN, so a further release is not taken as a target although tamBuffer
  // may still be empty.
  assignToKey(keyString);
  if(previousCalcMode == CM_AIM) {
    showSoftmenu(-MNU_ALPHA);
  }
  backToPreviousMode();
  screenUpdatingMode = SCRUPD_SKIP_STATUSBAR_ONE_TIME;
  refreshScreen(243);
  return true;
}
