// Running a softkey's item in every calculator mode.
//
// Rules of this file:
//  1. executeFunction sets FN_timed_out_to_NOP_or_Executed first: whatever
//     happens, the softkey has been dealt with and is not run again.
//  2. Every way out ends with the screen refreshed and only the four manual
//     bits left in screenUpdatingMode ("finish"); after a pick the catalog
//     is closed first ("close and finish").
#include "menus/softkeyExecute.h"
#include "settings/settingToggles.h"

#include "core/screenRefreshMarks.h"
#include "core/temporaryInformation.h"
#include "keyboard/alphaEntry.h"
#include "keyboard/baseChange.h"
#include "core/charString.h"
#include "core/constantPointers.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/namedVariables.h"
#include "core/programState.h"
#include "core/stack.h"
#include "keyboard/calcModes.h"
#include "keyboard/entryRouting.h"
#include "keyboard/keyboard.h"
#include "keyboard/numberEntry.h"
#include "pelmo-gtk/hal/lcd.h"
#include "programming/insertion.h"
#include "programming/manage.h"
#include "screen/screen.h"
#include "menus/softkeyPress.h"
#include "menus/softkeyStateMachine.h"
#include "menus/softmenus.h"
#include "solver/equation.h"
#include "ui/tam.h"
#include "ui/tamInput.h"

#include <cstdio>
#include <cstring>

static void finish(uint16_t source) {
  refreshScreen(source);
  screenUpdatingMode &= 0x0F;
}

static void closeAndFinish(uint16_t source) {
  _closeCatalog();
  fnKeyInCatalog = false;
  finish(source);
}

static bool isCharacterItem(int16_t item) {
  return itemFunctionIs(item, addItemToBuffer);
}

static void addToBuffer(int16_t item) {
  if(item > 0) {
    addItemToBuffer((uint16_t)item);
  }
}

static void closeAlphaEntry(void) {
  if(calcMode == CM_AIM) {
    closeAim();
  }
}

// Pops menus until the equation editor's menu is shown (at most the whole stack).
static void popUntilEquationEditor(void) {
  for(int i = 0; i < SOFTMENU_STACK_SIZE && currentMenu() != -MNU_EQ_EDIT; i++) {
    popSoftmenu();
  }
}

static bool isSolverMenu(int16_t id) {
  return id == -MNU_Solver || id == -MNU_Grapher || id == -MNU_Sf || id == -MNU_1STDERIV || id == -MNU_2NDDERIV || id == -MNU_Sf_TOOL
      || id == -MNU_Solver_TOOL;
}

// A menu item: assigned, taken as the argument of MENU n, or opened.
static void menuItem(int16_t item) {
  if(calcMode == CM_ASSIGN && itemToBeAssigned == 0 && currentMenu() == -MNU_MENUS) {
    itemToBeAssigned = item;
    leaveAsmMode();
    popSoftmenu();
    return;
  }
  if(calcMode == CM_ASSIGN && itemToBeAssigned != 0 && (item == -MNU_HOME || item == -MNU_PFN || item == -MNU_MyMenu)) {
    itemToBeAssigned = item;
    leaveAsmMode();
    showSoftmenu(item);
    return;
  }
  if(tam.mode == TM_MENU && !tam.alpha && item != -MNU_MENU) {
    if(currentMenu() == -MNU_TAMINDIRECT && (item == -MNU_VAR || item == -MNU_REG)) {
      showSoftmenu(item);
    }
    else {
      fnKeyInCatalog = true;
      addToBuffer((int16_t)-item);
    }
    return;
  }
  showSoftmenu(item);
  if(calcMode == CM_PLOT_STAT || calcMode == CM_GRAPH) {
    screenUpdatingMode = SCRUPD_AUTO;
    if(item == -MNU_GRAPHS) {
      calcMode = CM_NORMAL;
      fnUndo(NOPARAM);
    }
  }
  if(item == -MNU_ALPHA) {
    fnAim(NOPARAM);
  }
  if(isSolverMenu(item) && lastErrorCode != 0) {
    popSoftmenu();
    currentSolverStatus &= 0xDFF1;
  }
}

// Whether argument entry must keep waiting for more than this pick.
static bool argumentStillOpen(void) {
  if(tam.mode == 0 || catalog == CATALOG_NONE) {
    return false;
  }
  return tam.digitsSoFar != 0 || isFunctionOldParam16((uint16_t)tam.function)
      || (!tam.indirect && (tam.mode == TM_VALUE || tam.mode == TM_VALUE_CHB));
}

// Program entry: picks from catalogs and flag arguments. Answers true when
// the softkey has been dealt with.
static bool programEntryPick(int16_t item) {
  const bool keyWaiting = !tam.indirect && tam.mode == TM_KEY && !tam.keyInputFinished;
  if(argumentStillOpen() || (tam.mode != 0 && catalog != CATALOG_NONE && keyWaiting)) {
    return false;
  }
  if(tam.mode != 0 && tam.function == ITM_GTOP && catalog == CATALOG_PROG) {
    runFunction(item);
    leaveTamModeIfEnabled();
    hourGlassIconEnabled = false;
    closeAndFinish(400);
    return true;
  }
  if(calcMode == CM_PEM && catalog != CATALOG_NONE && catalog != CATALOG_MVAR && !(tam.mode != 0 && tam.function == ITM_DELP)
     && !(tam.mode == 0 && isCharacterItem(item))) {
    fnKeyInCatalog = true;
    if(isCharacterItem(item)) {
      if(getSystemFlag(FLAG_ALPHA)) {
        processAimInput(item);
        if(tam.mode != 0) {
          popSoftmenu();
          if(numberOfTamMenusToPop > 0) {
            numberOfTamMenusToPop--;
          }
        }
      }
      else {
        addStepInProgram(item);
      }
    }
    else if(tam.mode == 0) {
      runFunction(item);
    }
    else if((tam.mode == TM_FLAGR || tam.mode == TM_FLAGW) && !tam.indirect && indexOfItems[item].func == fnGetSystemFlag) {
      tamProcessInput((uint16_t)item);  // the system flag is the argument of the step
      leaveTamModeIfEnabled();
    }
    else {
      tamProcessInput(MNU_DYNAMIC);  // the label picked names the argument of the step
      leaveTamModeIfEnabled();
    }
    hourGlassIconEnabled = false;
    closeAndFinish(401);
    return true;
  }
  if(calcMode == CM_PEM && !getSystemFlag(FLAG_ALPHA) && (item == ITM_toINT || item == ITM_HASH_Zorb) && aimBuffer[0] != 0) {
    pemAddNumber(ITM_toINT, true);
    screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_STACK;
    refreshScreen(402);
    return true;
  }
  return false;
}

// The input modes take the item as input. Answers true when one did.
static bool inputModeTakes(int16_t item) {
  if(calcMode == CM_EIM
     && ((catalog != CATALOG_NONE && catalog != CATALOG_MVAR)
         || (currentMenu() == -MNU_EQ_EDIT && item != ITM_EQ_LEFT && item != ITM_EQ_RIGHT && item != CHR_num && item != CHR_case && item > 0
             && item < NUMBER_OF_ITEMS && (indexOfItems[item].status & EIM_STATUS) == EIM_ENABLED))) {
    if(currentMenu() == -MNU_CONST) {
      addToBuffer(ITM_NUMBER_SIGN);
    }
    addToBuffer(item);
    popUntilEquationEditor();
    return true;
  }
  if((calcMode == CM_NORMAL || calcMode == CM_NIM) && item >= ITM_0 && item <= ITM_F
     && (catalog == CATALOG_NONE || catalog == CATALOG_MVAR)) {
    if(lastIntegerBase == 0) {
      lastIntegerBase = 16;
    }
    addItemToNimBuffer(item);
    return true;
  }
  if(calcMode == CM_NIM && catalog == CATALOG_NONE && (item == ITM_DMS2 || item == ITM_dotD || (item == ITM_ms && nimConvertsWith(item)))) {
    addItemToNimBuffer(item);
    return true;
  }
  if(calcMode == CM_MIM && currentMenu() != -MNU_M_EDIT && item != ITM_CC && item != ITM_op_j_pol && item != ITM_op_j) {
    addToBuffer(item);
    return true;
  }
  return false;
}

static bool isBaseInForce(int16_t item) {
  return (item == ITM_2BIN && lastIntegerBase == 2) || (item == ITM_2OCT && lastIntegerBase == 8) || (item == ITM_2DEC && lastIntegerBase == 10)
      || (item == ITM_2HEX && lastIntegerBase == 16);
}

// Whether the item leaves argument entry open.
static bool keepsArgumentEntry(int16_t item) {
  const bool nameItem = item == CHR_num || item == CHR_case || item == ITM_SCR || item == ITM_USERMODE;
  const bool nameMode = tam.mode == TM_STORCL || tam.mode == TM_LABEL || tam.mode == TM_LBLONLY || tam.mode == TM_SOLVE || tam.mode == TM_KEY
      || tam.mode == TM_M_DIM || tam.mode == TM_REGISTER || tam.mode == TM_CMP || tam.mode == TM_STRING;
  if(!tam.alpha || calcMode == CM_ASSIGN || tam.mode == TM_NEWMENU || (nameMode && nameItem)) {
    return !(tam.mode == TM_VALUE && (item == ITM_TAMMAX || item == ITM_YY_TRACK || item == ITM_YY_OFF));
  }
  return item == ITM_NOP && calcMode == CM_PEM;
}

// The code assign mode gives the label or variable named on a dynamic-menu
// key (base + its place from first); when find knows no such name, the error
// is raised and the item itself is answered.
static int16_t assignmentOfName(int16_t item, const char *name, calcRegister_t (*find)(const char *), uint8_t errorCode,
                                const char *kind, int16_t base, int16_t first) {
  const calcRegister_t target = find(name);
  if(target == INVALID_VARIABLE) {
    displayCalcErrorMessage(errorCode, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "string '%s' is not a %s", name, kind);
    moreInfoOnError("In function executeFunction:", errorMessage, nullptr, nullptr);
    return item;
  }
  return (int16_t)(base + (target - first));
}

void executeFunction(const char *softkeyString, int16_t item) {
  FN_timed_out_to_NOP_or_Executed = true;
  if(isBrowserMode(calcMode)) {
    finish(410);
    return;
  }
  const bool fromSoftkey = softkeyString != nullptr && softkeyString[0] != 0;
  if(fromSoftkey) {
    item = determineFunctionKeyItem_Pelmo(softkeyString, shiftF, shiftG);
    if(calcMode == CM_NIM && (item == ITM_HASH_Zorb || item == ITM_toINT)) {
      addItemToNimBuffer(item);
      item = ITM_NOP;
    }
    lastKeyItemDetermined = item;
  }

  if(calcMode == CM_GRAPH && currentMenu() == -MNU_PLOT_FUNC && (item == VAR_UX || item == VAR_LX)) {
    calcMode           = CM_NORMAL;
    screenUpdatingMode = SCRUPD_AUTO;
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    forceSBupdate();
    refreshScreen(411);
    showSoftmenu(-MNU_GRAPHS);
    item = 0;
  }
  // In a user menu the entry's name would be taken with it: user menus are
  // not kept yet, so there is no slot to read.

  if(calcMode == CM_PEM && isFunctionItemAMenu(item)) {
    if(item == ITM_GAP_L)       item = -MNU_GAP_L;
    else if(item == ITM_GAP_RX) item = -MNU_GAP_RX;
    else if(item == ITM_GAP_R)  item = -MNU_GAP_R;
  }

  printf(">>>Function selected: executeFunction data=|%s| f=%d g=%d tam.mode=%i\n", fromSoftkey ? softkeyString : "", shiftF, shiftG, tam.mode);
  const int16_t plain = item < 0 ? (int16_t)-item : item;
  printf("    item %s 0: calcMode=%u item=%d=%s f=%d g=%d\n", item < 0 ? "< " : ">=", calcMode, item,
         plain < NUMBER_OF_ITEMS ? indexOfItems[plain].itemCatalogName : "", shiftF, shiftG);
  fflush(stdout);

  resetShiftState();
  if(item == 0) {
    if(calcMode == CM_CONFIRMATION) {
      temporaryInformation = TI_ARE_YOU_SURE;
    }
    finish(412);
    return;
  }
  showFunctionNameItem = 0;
  if(calcMode == CM_CONFIRMATION || !fromSoftkey) {
    if(calcMode == CM_CONFIRMATION && (item == ITM_YES || item == ITM_NO)) {
      runFunction(item);
    }
    finish(413);
    return;
  }
  lastErrorCode = 0;

  if(calcMode != CM_PEM) {
    if(item == -MNU_Sfdx) {
      // the label of the program to integrate is typed in argument entry;
      // entered only while the item's row names an argument-entry code, so
      // that argument entry never runs with a code it does not know
      const uint16_t param = indexOfItems[MNU_Sfdx].param;
      if(param >= TM_VALUE && param <= TM_CMP) {
        tamEnterMode(MNU_Sfdx);
      }
      finish(414);
      return;
    }
    if(item == ITM_INTEGRAL || item == ITM_INTEGRAL_YX) {
      closeAlphaEntry();
      if(calcMode == CM_NIM) {
        closeNim();
      }
      reallyRunFunction(item, (uint16_t)currentSolverVariable);
      finish(415);
      return;
    }
  }

  if(item < 0) {
    menuItem(item);
    finish(416);
    return;
  }

  if(programEntryPick(item)) {
    return;
  }

  fnKeyInCatalog = true;
  if(argumentStillOpen()) {
    closeAndFinish(417);
    return;
  }

  if(tam.mode != 0 && (!tam.alpha || isAlphabeticSoftmenu()) && !(tam.mode == TM_VALUE && (item == ITM_TAMMAX || item == ITM_YY_TRACK || item == ITM_YY_OFF))) {
    if(menu(1) == -MNU_TAMALPHA && isAlphaSubmenu(0)) {
      popSoftmenu();
      if(numberOfTamMenusToPop > 0) {
        numberOfTamMenusToPop--;
      }
    }
    addToBuffer(item);
    // the flag-flip of the SYS.FL menu from MODE or PREF needs the settings
    // item CFLG, which is not built
    closeAndFinish(418);
    return;
  }

  if(inputModeTakes(item)) {
    closeAndFinish(419);
    return;
  }

  if(changeBaseDuringEntry(item)) {   // the entry stays open with the base pending
    closeAndFinish(423);
    return;
  }

  if(calcMode == CM_NORMAL && isBaseInForce(item)) {
    setLastintegerBasetoZero();
    screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_MENU;
    closeAndFinish(420);
    return;
  }

  // Preparing to run
  // .ms that number entry did not take above converts the closed number
  if(calcMode == CM_NIM && item != ITM_CC && item != ITM_op_j && item != ITM_op_j_pol && item != ITM_HASH_Zorb && item != ITM_toINT) {
    closeNim();
    if(calcMode != CM_NIM && itemFunctionIs(item, fnConstant)) {
      setSystemFlag(FLAG_ASLIFT);
    }
    if(calcMode == CM_NIM && item == ITM_ms) {
      closeAndFinish(424);   // the text could not be closed: nothing to convert
      return;
    }
  }
  if(item == ITM_KEYMAP) {
    cursorEnabled = false;
  }
  if(calcMode == CM_AIM && !isAlphabeticSoftmenu() && !isZorbAlphaOnlySoftmenu() && item != ITM_KEYMAP) {
    closeAlphaEntry();
  }
  if(tam.mode != 0 && tam.alpha && (item == ITM_T_LEFT_ARROW || item == ITM_T_RIGHT_ARROW || item == ITM_NOP)) {
    if(item == ITM_T_LEFT_ARROW) {
      fnAlphaCursorLeft(NOPARAM);
    }
    else if(item == ITM_T_RIGHT_ARROW) {
      fnAlphaCursorRight(NOPARAM);
    }
    tamProcessInput(item == ITM_T_LEFT_ARROW ? (uint16_t)ITM_T_LEFT_ARROW : (uint16_t)ITM_NOP);
    closeAndFinish(421);
    return;
  }
  if(tam.mode != 0 && !keepsArgumentEntry(item)) {
    leaveTamModeIfEnabled();
  }

  if(lastErrorCode == 0) {
    if(temporaryInformation == TI_VIEW_REGISTER) {
      updateMatrixHeightCache();
    }
    temporaryInformation = TI_NO_INFO;
    if(programRunStop == PGM_WAITING) {
      programRunStop = PGM_STOPPED;
    }

    if(calcMode == CM_ASSIGN && itemToBeAssigned == 0 && item != ITM_NOP) {
      if(item == CHR_case) {
        SetSetting(JC_UC);
      }
      else if(item == CHR_num) {
        SetSetting(JC_NL);
      }
      else if(tam.alpha) {
        processAimInput(item);   // the name is taken once the assignment names are built
      }
      else if(item == ITM_AIM) {
        keyActionProcessed = true;   // typing a name needs the assignment names, not built
      }
      else {
        int16_t chosen = item;
        const char *label = dynamicMenuItem >= 0 ? dynmenuGetLabel(dynamicMenuItem) : "";
        if(item == ITM_XEQ && dynamicMenuItem >= 0 && strcmp(label, "XEQ") != 0) {
          chosen = assignmentOfName(item, label, findNamedLabel, ERROR_LABEL_NOT_FOUND, "named label", ASSIGN_LABELS, FIRST_LABEL);
        }
        else if(item == ITM_RCL && dynamicMenuItem >= 0 && strcmp(label, "RCL") != 0) {
          chosen = assignmentOfName(item, label, findNamedVariable, ERROR_UNDEF_SOURCE_VAR, "named variable", ASSIGN_NAMED_VARIABLES,
                                    FIRST_NAMED_VARIABLE);
        }
        itemToBeAssigned = chosen;
        if(previousCalcMode == CM_AIM && isAlphaSubmenu(0)) {
          popSoftmenu();
          showSoftmenu(-MNU_MyAlpha);
        }
      }
    }
    else if(calcMode == CM_ASSIGN && tam.alpha && tam.mode != TM_NEWMENU && item != ITM_NOP) {
      processAimInput(item);   // the new menu's name is taken once the assignment names are built
    }
    else {
      if(calcMode == CM_EIM && tam.mode == 0 && isCharacterItem(item)) {
        addToBuffer(item);   // a character of the editor's menus goes into the equation text
      }
      else {
        runFunction(item);
      }
      // Two conversions side by side in a user menu convert on into the
      // partner's unit; user menus are not kept yet, so there is no partner.
      if(lastErrorCode == 0) {
        if(calcMode == CM_EIM && tam.mode == 0) {
          if(isAlphaSubmenu(0)) {
            popUntilEquationEditor();
          }
        }
        else if(isCharacterItem(item) && (calcMode == CM_AIM || (calcMode == CM_PEM && getSystemFlag(FLAG_ALPHA) && tam.mode == 0))) {
          popSoftmenu();
        }
      }
    }
  }
  closeAndFinish(422);
}

// ---------------------------------------------------------------------------
// Alpha entry input
// ---------------------------------------------------------------------------
void processAimInput(int16_t item) {
  if(scrLock != NC_NORMAL) {
    nextChar = scrLock;
  }
  int16_t replacement = 0;
  const bool lowerCase = (alphaCase == AC_LOWER && !lastshiftF) || (alphaCase == AC_UPPER && lastshiftF);
  if(keyReplacements(item, &replacement, getSystemFlag(FLAG_NUMLOCK), lastshiftF, lastshiftG)) {
    if(replacement > 0) {
      addToBuffer(replacement);
      keyActionProcessed = true;
    }
  }
  else if(caseReplacements(0, lowerCase, item, &replacement)) {
    addToBuffer(replacement);
    keyActionProcessed = true;
  }
  else switch(item) {
    case ITM_COLON:
    case ITM_COMMA:
    case ITM_QUESTION_MARK:
    case ITM_SPACE:
    case ITM_UNDERSCORE:
      addToBuffer(item);
      keyActionProcessed = true;
      break;
    case ITM_DOWN_ARROW:
      nextChar = nextChar == NC_NORMAL ? (uint8_t)NC_SUBSCRIPT : nextChar == NC_SUPERSCRIPT ? (uint8_t)NC_NORMAL : nextChar;
      keyActionProcessed = true;
      break;
    case ITM_UP_ARROW:
      nextChar = nextChar == NC_NORMAL ? (uint8_t)NC_SUPERSCRIPT : nextChar == NC_SUBSCRIPT ? (uint8_t)NC_NORMAL : nextChar;
      keyActionProcessed = true;
      break;
    default:
      if(isCharacterItem(item)) {
        addToBuffer(item);
        keyActionProcessed = true;
      }
      break;
  }
  if(keyActionProcessed) {
    screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_STACK;
  }
  showHideAlphaMode();
  showAlphaModeonGui();
}
