// The settings profiles and CLRMOD.
//
// The HP-35 profile is not a stored state: it is recognised from its
// settings (displayIsClassic). Leaving it, through qk or CLRMOD, applies the
// product defaults and recalls the configuration that the profile saved in
// register 35.
#include "settings/profiles.h"

#include "core/calculatorSettings.h"
#include "core/constantPointers.h"
#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/itemTable.h"
#include "core/items.h"
#include "core/notBuiltYet.h"
#include "core/programState.h"
#include "core/recall.h"
#include "core/screenRefreshMarks.h"
#include "core/stack.h"
#include "core/store.h"
#include "core/systemFlags.h"
#include "core/temporaryInformation.h"
#include "display/display.h"
#include "keyboard/alphaEntry.h"
#include "keyboard/calcModes.h"
#include "keyboard/entryRouting.h"
#include "keyboard/keyboard.h"
#include "mathematics/dateTime.h"
#include "mathematics/rounding.h"
#include "mathematics/squares.h"
#include "menus/softmenus.h"
#include "menus/userMenus.h"
#include "programming/manage.h"
#include "screen/screen.h"
#include "settings/reset.h"
#include "settings/settingsTable.h"

#include <cstdio>
#include <cstring>

char lastStateFileOpened[STATE_FILE_NAME_LENGTH];   // empty at start, as RESET sets it

#define REGISTER_OF_HP35_CONFIGURATION 35

// lastStateFileOpened = today's date followed by the profile's text.
static void nameProfile(const char *text) {
  char date[16];
  getDateString(date);
  snprintf(lastStateFileOpened, sizeof(lastStateFileOpened), "%s%s", date, text);
}

static void redrawAfterProfile(void) {
  fnRefreshState();
  screenUpdatingMode = SCRUPD_AUTO;
  refreshScreen(60);
}

// Leaves the key state and hands EXIT to the entry, as the EXIT key does.
static void leaveKeyState(void) {
  fnKeyExit(NOPARAM);
  addItemToBuffer(ITM_EXIT1);
}

void fnSetHP35(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  nameProfile(": HP35 defaults");
  fnKeyExit(NOPARAM);
  fnClrMod(NOPARAM);
  fnStoreConfig(REGISTER_OF_HP35_CONFIGURATION);
  fnClearStack(NOPARAM);
  fnPi(NOPARAM);
  Sett(_HP35);
  temporaryInformation = TI_NO_INFO;
  redrawAfterProfile();
}

// A MyMenu slot gets an item or a menu, as assignment mode would put it there.
static void assignMyMenuSlot(uint16_t slot, int16_t itemOrMenu) {
  itemToBeAssigned = itemOrMenu;
  assignToMyMenu(slot);
}

void fnSetZorb(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  fnDrop(NOPARAM);
  fnSquare(NOPARAM);
  resetOtherConfigurationStuff(true);
  nameProfile(": Palun defaults");
  Sett(_Zorb);
  setRoundingMode(RM_HALF_UP);

  // MyMenu: the Pelmo ribbon and four slots of its own. Both steps run once
  // the key management and the MyMenu assignment are built.
  runItemFunctionIfBuilt(ITM_RIBBON_Pelmo, indexOfItems[ITM_RIBBON_Pelmo].param);
  assignMyMenuSlot(6, (int16_t)-MNU_EE);
  assignMyMenuSlot(11, ITM_op_j_pol);
  assignMyMenuSlot(10, (int16_t)-MNU_RIBBONS);
  assignMyMenuSlot(9, ITM_DREAL);

  cachedDynamicMenu = 0;
  temporaryInformation = TI_NO_INFO;
  redrawAfterProfile();
}

void fnSetBixo(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  resetOtherConfigurationStuff(true);
  nameProfile(": Fenwo defaults");
  Sett(_Bixo);
  fnKeyExit(NOPARAM);
  fnDrop(NOPARAM);
  fnSquare(NOPARAM);
  redrawAfterProfile();
}

void _fnSetPelmo(void) {
  leaveKeyState();
  nameProfile(": Pelmo defaults");
  Sett(_Pelmo);
  temporaryInformation = TI_NO_INFO;
  fnRefreshState();
  fnDrop(NOPARAM);
  fnDrop(NOPARAM);
  runFunction(ITM_SQUARE);
  screenUpdatingMode = SCRUPD_AUTO;
  refreshScreen(61);
}

// Back to the configuration saved by the HP-35 profile; a register 35 that
// holds none leaves no error behind.
static void recallHP35Configuration(void) {
  fnRecallConfig(REGISTER_OF_HP35_CONFIGURATION);
  lastErrorCode = ERROR_NONE;
}

void fnSetPelmo(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  leaveKeyState();
  fnClrMod(NOPARAM);
  _fnSetPelmo();
  recallHP35Configuration();
  redrawAfterProfile();
}

void fnClrMod(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  resetKeytimers();
  clearSystemFlag(FLAG_FRACT);
  clearSystemFlag(FLAG_IRFRAC);
  clearSystemFlag(FLAG_INTING);
  clearSystemFlag(FLAG_SOLVING);
  programRunStop = PGM_STOPPED;

  if(calcMode == CM_NIM) {
    strcpy(aimBuffer, "+");
    fnKeyBackspace(NOPARAM);
  }
  else if(calcMode == CM_ASSIGN) {
    fnKeyExit(NOPARAM);
  }
  fnKeyExit(NOPARAM);
  fnKeyExit(NOPARAM);
  popSoftmenu();

  lastIntegerBase      = 0;
  decodedIntegerBase   = 0;
  editingLiteralType   = 0;
  temporaryInformation = TI_NO_INFO;
  lastErrorCode        = ERROR_NONE;
  dispBase             = 0;
  currentInputVariable = INVALID_VARIABLE;
  fnExitAllMenus(NOPARAM);

  if(displayIsClassic()) {
    _fnSetPelmo();
    recallHP35Configuration();
  }
  else {
    fnDisplayStack(4);
  }

  calcModeNormal();
  hourGlassIconEnabled = false;
  shiftF     = false;
  shiftG     = false;
  lastshiftF = false;
  lastshiftG = false;
  showShiftState();
  refreshModeGui();
  screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_STATUSBAR;
  forceSBupdate();
  screenUpdatingMode = SCRUPD_AUTO;
  refreshScreen(62);
}
