// The menu stack and the items that open, page and close menus. The table
// itself is generated at build time (softmenuTable.h).
//
// Rules of this file:
// 1. Lookups scan the table from row 0 and take the first match.
// 2. The stack moves with overlapping copies of whole levels; the level that
//    falls off the bottom, or is vacated at the bottom, becomes all zero
//    (the MyMenu row).
// 3. No name copy is unbounded: every copy is limited by its buffer.
#include "menus/softmenus.h"

#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/notBuiltYet.h"
#include "core/registers.h"
#include "core/screenRefreshMarks.h"
#include "core/sort.h"
#include "core/stack.h"
#include "core/systemFlags.h"
#include "printing/printer.h"
#include "programming/programmableMenu.h"
#include "screen/screen.h"
#include "solver/equation.h"
#include "menus/softkeys.h"
#include "menus/userMenus.h"
#include "keyboard/keyboard.h"
#include "ui/tam.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Keeps the stack of open menus and carries out the requests that open, page, close and name them.
// Each level stores a row of the softmenu table, the first entry shown, a user menu index and the
// calculator mode; level 0 is the menu on display. A request by name goes through findMenu to
// fnOpenMenu, which checks the page and hands over to showSoftmenu; that settles which menu really
// opens, and pushSoftmenu puts it on top. The start page travels in lastCatalogPosition, indexed
// by the global catalog, so catalog must be set before a push. popSoftmenu closes the top level
// and sets catalog, currentUserMenu and the base menu again for the level that surfaces.
softmenuStack_t   softmenuStack[SOFTMENU_STACK_SIZE];
// The position here is the table row: softmenuEntryCount and openSolverMenu index this array with
// a row number, so the order must match rows 0..21 of the softmenu table.
dynamicSoftmenu_t dynamicSoftmenu[NUMBER_OF_DYNAMIC_SOFTMENUS] = {
  {-MNU_MyMenu, 0, nullptr},  {-MNU_MyAlpha, 0, nullptr}, {-MNU_PROGS, 0, nullptr},   {-MNU_VAR, 0, nullptr},
  {-MNU_PROG, 0, nullptr},    {-MNU_MATRS, 0, nullptr},   {-MNU_STRINGS, 0, nullptr}, {-MNU_DATES, 0, nullptr},
  {-MNU_TIMES, 0, nullptr},   {-MNU_ANGLES, 0, nullptr},  {-MNU_SINTS, 0, nullptr},   {-MNU_LINTS, 0, nullptr},
  {-MNU_REALS, 0, nullptr},   {-MNU_CPXS, 0, nullptr},    {-MNU_NUMBRS, 0, nullptr},  {-MNU_CONFIGS, 0, nullptr},
  {-MNU_ALLVARS, 0, nullptr}, {-MNU_MVAR, 0, nullptr},    {-MNU_MENUS, 0, nullptr},   {-MNU_DYNAMIC, 0, nullptr},
  {-ITM_MENU, 0, nullptr},    {-MNU_MENU, 0, nullptr},
};

int16_t  catalog               = CATALOG_NONE;
bool     fnKeyInCatalog        = false;
// First entry last shown, by catalog code. The CATALOG_NONE slot serves as a one-time start
// position for the next plain menu.
int16_t  lastCatalogPosition[NUMBER_OF_CATALOGS];
// Page wanted by the next fnOpenMenu, counted from 1. findMenu and fnPseudoMenu set it, 0 stands
// for an unusable page, and fnOpenMenu puts it back to 1 when done.
uint16_t menuPageNumber        = 1;
// Index of the user menu that the shared -MNU_DYNAMIC row stands for at the moment. All user menus
// use that one row, so each stack level also keeps its own index in userMenuId.
uint16_t currentUserMenu       = 0;
uint16_t numberOfUserMenus     = 0;
int16_t  numberOfTamMenusToPop = 0;
bool     BASE_OVERRIDEONCE     = false;

// Lets code read and assign the top menu as if it were a plain menu id.
softmenuStackTop_t softmenuStackTop;

softmenuStackTop_t::operator int16_t() const {
  return currentMenu();
}

// Assigning drops the whole stack, not just the top: all levels become MyMenu and the given menu
// then takes level 0. An id of 0 or one without a table row leaves MyMenu everywhere.
softmenuStackTop_t &softmenuStackTop_t::operator=(int16_t id) {
  memset(softmenuStack, 0, sizeof(softmenuStack));
  const int16_t row = id == 0 ? -1 : findSoftmenuRow(id);
  if(row >= 0) {
    softmenuStack[0].softmenuId = row;
  }
  return *this;
}

// ---------------------------------------------------------------------------
// Queries
// ---------------------------------------------------------------------------
int16_t findSoftmenuRow(int16_t id) {
  // The scan stops at the terminating row before comparing it, so an id of 0 gives -1 and not the
  // row that ends the table.
  for(int16_t row = 0; softmenu[row].menuItem != 0; row++) {
    if(softmenu[row].menuItem == id) {
      return row;
    }
  }
  return -1;
}

static bool currentUserMenuIsNamed(const char *name) {
  // The index can be past the end, for instance while there are no user menus, so it is checked
  // before the name is fetched.
  const char *own = currentUserMenu < numberOfUserMenus ? userMenuName(currentUserMenu) : nullptr;
  return own != nullptr && compareString(own, name, CMP_NAME) == 0;
}

// Answers the menu id at a stack level, or 0 for a level or row out of range. The user menu row is
// reported as -MNU_HOME or -MNU_PFN when the current user menu has that name, so callers can test
// for those ids although the stack holds the shared row.
int16_t menu(uint8_t n) {
  if(n >= SOFTMENU_STACK_SIZE) {
    return 0;
  }
  const int16_t row = softmenuStack[n].softmenuId;
  if(row < 0 || row >= NUMBER_OF_SOFTMENU_ROWS) {
    return 0;
  }
  const int16_t id = softmenu[row].menuItem;
  if(id == -MNU_DYNAMIC) {
    if(currentUserMenuIsNamed("HOME")) {
      return -MNU_HOME;
    }
    if(currentUserMenuIsNamed("P.FN")) {
      return -MNU_PFN;
    }
  }
  return id;
}

int16_t currentMenu(void) {
  return menu(0);
}

int16_t softmenuEntryCount(int16_t row) {
  if(row < 0 || row >= NUMBER_OF_SOFTMENU_ROWS) {
    return 0;
  }
  // Dynamic rows have 0 entries in the constant table; their real count is in dynamicSoftmenu and
  // changes as the menu is filled.
  return row < NUMBER_OF_DYNAMIC_SOFTMENUS ? dynamicSoftmenu[row].numItems : softmenu[row].numItems;
}

bool isAlphaSubmenu(uint8_t n) {
  const int16_t id = menu(n);
  return id == -MNU_MyAlpha || id == -MNU_ALPHA_OMEGA || id == -MNU_alpha_omega || id == -MNU_ALPHAMATH || id == -MNU_ALPHAMISC || id == -MNU_ALPHAINTL ||
         id == -MNU_ALPHAintl;
}

bool isAlphabeticSoftmenu(void) {
  return isAlphaSubmenu(0);
}

bool isZorbAlphaSoftmenu(int16_t row) {
  if(row < 0 || row >= NUMBER_OF_SOFTMENU_ROWS) {
    return false;
  }
  return softmenu[row].menuItem == -MNU_ALPHA || softmenu[row].menuItem == -MNU_MyAlpha;
}

bool isZorbAlphaOnlySoftmenu(void) {
  return softmenu[softmenuStack[0].softmenuId].menuItem == -MNU_ALPHA;
}

bool currentSoftmenuScrolls(void) {
  const int16_t row = softmenuStack[0].softmenuId;
  // Rows 0 and 1, MyMenu and MyAlpha, never count as scrolling. For the others a page is 18
  // entries, so 18 still fit and 19 scroll.
  return row > 1 && softmenuEntryCount(row) > 18;
}

// Walks a list of strings stored back to back, each with its closing zero; n counts from 0. The
// list carries no length here, so n must be below the number of strings it holds.
const char *getNthString(const uint8_t *list, int n) {
  if(list == nullptr) {
    return "";
  }
  const char *s = (const char *)list;
  while(n-- > 0) {
    s += strlen(s) + 1;
  }
  return s;
}

// ---------------------------------------------------------------------------
// Catalogs
// ---------------------------------------------------------------------------
static const struct {
  int16_t menuItem;
  int16_t catalogCode;
} catalogOfMenu[] = {
  {MNU_MENU, CATALOG_MENU},       {MNU_MENUS, CATALOG_MENU},       {MNU_ALLVARS, CATALOG_ALLVARS}, {MNU_CONFIGS, CATALOG_CONFIGS},
  {MNU_NUMBRS, CATALOG_NUMBRS},   {MNU_FCNS_EIM, CATALOG_FCNS_EIM}, {MNU_MVAR, CATALOG_MVAR},       {MNU_Grapher, CATALOG_MVAR},
  {MNU_Sf, CATALOG_MVAR},         {MNU_Solver, CATALOG_MVAR},      {MNU_1STDERIV, CATALOG_MVAR},   {MNU_2NDDERIV, CATALOG_MVAR},
  {MNU_PROG, CATALOG_PROG},       {MNU_PROGS, CATALOG_PROG},       {MNU_VAR, CATALOG_VAR},         {MNU_ALPHAintl, CATALOG_aint},
  {MNU_SYSFL, CATALOG_SYFL},      {MNU_ALPHAINTL, CATALOG_AINT},   {MNU_TIMES, CATALOG_TIMES},     {MNU_STRINGS, CATALOG_STRINGS},
  {MNU_REALS, CATALOG_REALS},     {MNU_MATRS, CATALOG_MATRS},      {MNU_LINTS, CATALOG_LINTS},     {MNU_SINTS, CATALOG_SINTS},
  {MNU_FCNS, CATALOG_FCNS},       {MNU_DATES, CATALOG_DATES},      {MNU_CPXS, CATALOG_CPXS},       {MNU_CONST, CATALOG_CNST},
  {MNU_ANGLES, CATALOG_ANGLES},
};

// Only the catalog code: number entry, the alpha case and the captions are
// left as they are.
void enterAsmModeIfMenuIsACatalog(int16_t id) {
  catalog = CATALOG_NONE;
  for(const auto &c : catalogOfMenu) {
    if(id == -c.menuItem) {
      catalog = c.catalogCode;
      return;
    }
  }
}

void setCatalogLastPos(void) {
  if(catalog < 0 || catalog >= NUMBER_OF_CATALOGS) {
    return;
  }
  // Without a catalog the slot gets 0, since that slot is the start position of the next plain
  // menu and must not inherit the page of this one.
  const int16_t position = catalog == CATALOG_NONE ? 0 : softmenuStack[0].firstItem;
  lastCatalogPosition[catalog] = position;
  // The two international letter menus keep equal positions, so changing between capitals and
  // small letters stays on the same page.
  if(catalog == CATALOG_AINT) {
    lastCatalogPosition[CATALOG_aint] = position;
  }
  else if(catalog == CATALOG_aint) {
    lastCatalogPosition[CATALOG_AINT] = position;
  }
}

void initSoftmenuStack(void) {
  memset(softmenuStack, 0, sizeof(softmenuStack));
  memset(lastCatalogPosition, 0, sizeof(lastCatalogPosition));
  menuPageNumber        = 1;
  catalog               = CATALOG_NONE;
  numberOfTamMenusToPop = 0;
  BASE_OVERRIDEONCE     = false;
  doRefreshSoftMenu     = true;
}

// ---------------------------------------------------------------------------
// User menus as the stack sees them
// ---------------------------------------------------------------------------
bool setCurrentUserMenu(int16_t item, const char *name) {
  if(item != -MNU_DYNAMIC || name == nullptr) {
    return false;
  }
  for(uint16_t n = 0; n < numberOfUserMenus; n++) {
    const char *own = userMenuName(n);
    if(own != nullptr && compareString(own, name, CMP_NAME) == 0) {
      currentUserMenu = n;
      return true;
    }
  }
  return false;
}

// Six entries per softkey row, one page in all; createPresetMenu copies them slot by slot, with
// negative values for menus and 0 for a blank key.
const int16_t menu_HOME[18] = {
  ITM_op_j,   ITM_op_j_pol, ITM_XFACT, ITM_XTHROOT,  ITM_10x,    ITM_EXP,
  ITM_ROUND2, ITM_RMD,      ITM_SNAP,  ITM_PARALLEL, ITM_LINPOL, ITM_EE_EXP_TH,
  ITM_FP,     ITM_IP,       ITM_TIMER, -MNU_EE,      ITM_RECT,   ITM_POLAR,
};

const int16_t menu_MyPFN[18] = {
  ITM_LBL,  ITM_GTO, ITM_XEQ, ITM_RTN, ITM_END,    -MNU_PFN_1,
  0,        0,       0,       0,       -MNU_LOOP,  -MNU_TEST,
  ITM_EDIT, 0,       0,       0,       -MNU_PFN_3, -MNU_PFN_2,
};

// HOME and P.FN are user menus made (when missing) and filled with their
// preset; itemToBeAssigned is kept.
static bool createPresetMenu(const char *name, const char *banner, const int16_t *preset) {
  const int16_t keptItem = itemToBeAssigned;
  if(findUserMenu(name) < 0) {
    appendUserMenu(name);
  }
  // The menu must be current before the slots are filled. The lookup also fails if appendUserMenu
  // could not add it, and nothing is assigned then.
  if(!setCurrentUserMenu(-MNU_DYNAMIC, name)) {
    itemToBeAssigned = keptItem;
    return false;
  }
  printf("%s\n", banner);
  for(uint16_t slot = 0; slot < USER_MENU_SLOTS; slot++) {
    // assignToUserMenu takes its item from the global itemToBeAssigned. A blank preset entry is
    // passed as ASSIGN_CLEAR, so a key filled earlier is emptied and does not survive.
    itemToBeAssigned = preset[slot] == 0 ? (int16_t)ASSIGN_CLEAR : preset[slot];
    assignToUserMenu(slot);
  }
  itemToBeAssigned = keptItem;
  return true;
}

bool createHOME(void) {
  return createPresetMenu("HOME", "----------- ############################ CREATING HOME #########################", menu_HOME);
}

bool createPFN(void) {
  return createPresetMenu("P.FN", "----------- ############################ CREATING PFN #########################", menu_MyPFN);
}

// An existing HOME is made current and the stack stays as it is; showSoftmenu, which can create
// the menu, runs when the lookup fails.
void changeToHOME(void) {
  if(!setCurrentUserMenu(-MNU_DYNAMIC, "HOME")) {
    showSoftmenu(-MNU_HOME);
  }
}

void changeToPFN(void) {
  if(!setCurrentUserMenu(-MNU_DYNAMIC, "P.FN")) {
    showSoftmenu(-MNU_PFN);
  }
}

void changeToALPHA(void) {
  showSoftmenu(-MNU_ALPHA);
}

// ---------------------------------------------------------------------------
// Opening and closing
// ---------------------------------------------------------------------------
static bool isSolverMenu(int16_t id) {
  return id == -MNU_Solver || id == -MNU_Grapher || id == -MNU_Sf || id == -MNU_Sf_TOOL || id == -MNU_Solver_TOOL || id == -MNU_1STDERIV || id == -MNU_2NDDERIV;
}

// The solver menus with equations stored: the variables of the current
// equation take the softkeys (through the MVAR list).
static int16_t openSolverMenu(int16_t id) {
  // An id of MVAR comes from an interactive integration without a formula; its status must
  // survive, so it is not reset, and the mode below stays as it was.
  if(id != -MNU_MVAR) {
    currentSolverStatus = SOLVER_STATUS_USES_FORMULA | SOLVER_STATUS_INTERACTIVE;
  }
  uint16_t mode = currentSolverStatus & SOLVER_STATUS_EQUATION_MODE;
  if(id == -MNU_Solver || id == -MNU_Solver_TOOL) {
    mode = SOLVER_STATUS_EQUATION_SOLVER;
  }
  else if(id == -MNU_Sf || id == -MNU_Sf_TOOL) {
    mode = SOLVER_STATUS_EQUATION_INTEGRATE;
  }
  else if(id == -MNU_Grapher) {
    mode = SOLVER_STATUS_EQUATION_GRAPHER;
  }
  else if(id == -MNU_1STDERIV) {
    mode = SOLVER_STATUS_EQUATION_1ST_DERIVATIVE;
  }
  else if(id == -MNU_2NDDERIV) {
    mode = SOLVER_STATUS_EQUATION_2ND_DERIVATIVE;
  }
  currentSolverStatus = (uint16_t)((currentSolverStatus & ~SOLVER_STATUS_EQUATION_MODE) | mode);
  cachedDynamicMenu   = 0;

  const int16_t mvarRow = findSoftmenuRow(-MNU_MVAR);
  if(mvarRow < 0) {
    displayBugScreen("In function showSoftmenu: MVAR not found!");
  }
  else {
    initVariableSoftmenu(mvarRow);
  }
  // A missing MVAR row must not be used as an index, so it counts as no variables.
  const int16_t names = mvarRow < 0 ? 0 : dynamicSoftmenu[mvarRow].numItems;
  // The message does not stop the opening: the caller still gets an id to push.
  if(names > 12) {
    displayCalcErrorMessage(ERROR_EQUATION_TOO_COMPLEX, REGISTER_X, REGISTER_X);
    moreInfoOnError("In function showSoftmenu:", "there are more than 12 variables in this equation!", nullptr, nullptr);
  }
  return (id == -MNU_Solver_TOOL || id == -MNU_Sf_TOOL) ? id : (int16_t)-MNU_MVAR;
}

// FLAG_VMDISP is set while the top menu is MVAR.
static void showVariablesOfMenu(int16_t id) {
  if(id == -MNU_MVAR) {
    setSystemFlag(FLAG_VMDISP);
  }
  else {
    clearSystemFlag(FLAG_VMDISP);
  }
}

// Opens a menu by its negative id. The id may be replaced on the way (HOME and P.FN by the user
// menu row, letter menus by their small-letter twins, solver menus by MVAR or EQN), and the row of
// the final id is what gets pushed.
void showSoftmenu(int16_t id) {
  if(tam.mode == 0) {
    printTrace(id, NOPARAM);
  }
  if(id == -MNU_INL_TST) {
    return;
  }
  screenUpdatingMode &= (uint8_t)~(SCRUPD_MANUAL_MENU | SCRUPD_SKIP_MENU_ONE_TIME);
  setScreenUpdateFromMenu(id, openMenu);

  if(id == -MNU_HOME || id == -MNU_PFN) {
    const char *name = id == -MNU_HOME ? "HOME" : "P.FN";
    // Selects the user menu, making and filling it first if there is none; the create functions
    // leave it current. If that fails the stack is left alone.
    if(!setCurrentUserMenu(-MNU_DYNAMIC, name) && !(id == -MNU_HOME ? createHOME() : createPFN())) {
      return;
    }
    id = -MNU_DYNAMIC;
  }

  // This must precede the test of the top menu and the push, which both read catalog. It sees the
  // id before the replacements below, so a solver menu already counts as CATALOG_MVAR when MVAR
  // takes its place.
  enterAsmModeIfMenuIsACatalog(id);

  if(id == 0) {
    displayBugScreen("In function showSoftmenu: id must not be 0!");
    return;
  }

  const int16_t topRow = softmenuStack[0].softmenuId;
  // Asking again for the plain static menu on top returns it to its first page. Dynamic menus and
  // catalogs go on, as their contents or position may need setting.
  if(id == softmenu[topRow].menuItem && topRow >= NUMBER_OF_DYNAMIC_SOFTMENUS && catalog == CATALOG_NONE) {
    softmenuStack[0].firstItem = 0;
    return;
  }

  screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_MENU;
  if(id == -MNU_ALPHAINTL && alphaCase == AC_LOWER) {
    id = -MNU_ALPHAintl;
  }
  else if(id == -MNU_ALPHA_OMEGA && alphaCase == AC_LOWER) {
    id = -MNU_alpha_omega;
  }
  else if((isSolverMenu(id) && numberOfFormulae > 0) ||
          (id == -MNU_MVAR && (currentSolverStatus & SOLVER_STATUS_INTERACTIVE) && !(currentSolverStatus & SOLVER_STATUS_USES_FORMULA) &&
           (currentSolverStatus & SOLVER_STATUS_EQUATION_MODE) == SOLVER_STATUS_EQUATION_INTEGRATE)) {
    id = openSolverMenu(id);
  }
  else {
    // Leaving for ADV or EQN ends the interactive solving, so the variable menus are taken out and
    // cannot surface again when menus are closed.
    if(id == -MNU_ADV || id == -MNU_EQN) {
      currentSolverStatus &= (uint16_t)~SOLVER_STATUS_INTERACTIVE;
      removeMenuFromStack(-MNU_MVAR);
    }
    if(id == -MNU_GRAPHS) {
      currentSolverStatus = (uint16_t)((currentSolverStatus & ~SOLVER_STATUS_EQUATION_MODE) | SOLVER_STATUS_EQUATION_GRAPHER);
    }
    // With equations stored the branch above has taken these menus, so here there are none: the
    // equation menu opens with an error message.
    if(isSolverMenu(id)) {  // no variable can be chosen without a stored equation
      id = -MNU_EQN;
      displayCalcErrorMessage(ERROR_VARIABLE_NOT_SELECTED, REGISTER_X, REGISTER_X);
      moreInfoOnError("In function showSoftmenu:",
                      "The solver/integrator variable is not selected. Refusing access to Tools/Solver menu prior to variable selected!", nullptr, nullptr);
    }
  }

  const int16_t row = findSoftmenuRow(id);
  if(row < 0) {
    char text[80];
    snprintf(text, sizeof(text), "In function showSoftmenu: softmenu %d not found!", id);
    displayBugScreen(text);
    return;
  }
  // Menus opened during tam are counted apart, so that they can be told from those that were open
  // before.
  if(tam.mode != 0) {
    numberOfTamMenusToPop++;
  }
  pushSoftmenu(row);
  showVariablesOfMenu(id);
}

// Brings a row to the top. A menu already deeper in the stack is moved up and not stored twice; a
// new one pushes the others down, and the deepest level is lost when the stack is full.
void pushSoftmenu(int16_t softmenuId) {
  if(softmenuId < 0 || softmenuId >= NUMBER_OF_SOFTMENU_ROWS) {
    return;
  }
  // User menus share one row, so the index tells them apart. Other menus get 0, which makes the
  // comparisons below depend on the row alone.
  const int16_t userMenuId = softmenu[softmenuId].menuItem == -MNU_DYNAMIC ? (int16_t)currentUserMenu : 0;
  if(softmenuStack[0].softmenuId == softmenuId && softmenuStack[0].userMenuId == userMenuId) {
    return;
  }

  int level = -1;
  for(int i = 0; i < SOFTMENU_STACK_SIZE; i++) {
    if(softmenuStack[i].softmenuId == softmenuId && softmenuStack[i].userMenuId == userMenuId) {
      level = i;
      break;
    }
  }
  if(level >= 0) {
    if(catalog == CATALOG_NONE) {
      // Read before the move below overwrites the found level. With FLAG_MNUp1 clear, in normal
      // mode or number entry, the menu returns to the page and calculator mode it had; otherwise
      // it starts on its first page.
      if(!getSystemFlag(FLAG_MNUp1) && (calcMode == CM_NORMAL || calcMode == CM_NIM)) {
        lastCatalogPosition[CATALOG_NONE] = softmenuStack[level].firstItem;
        calcMode = softmenuStack[level].calcMode;
      }
      else {
        lastCatalogPosition[CATALOG_NONE] = 0;
      }
    }
    // Only the levels above the found one move, and the last of them covers it. Found at level 2,
    // levels 0 and 1 go to 1 and 2, and level 3 and deeper stay.
    memmove(softmenuStack + 1, softmenuStack, sizeof(softmenuStack_t) * (size_t)level);
  }
  else {
    memmove(softmenuStack + 1, softmenuStack, sizeof(softmenuStack_t) * (SOFTMENU_STACK_SIZE - 1));
  }

  softmenuStack[0].softmenuId = softmenuId;
  softmenuStack[0].firstItem  = (catalog >= 0 && catalog < NUMBER_OF_CATALOGS) ? lastCatalogPosition[catalog] : 0;
  softmenuStack[0].userMenuId = userMenuId;
  softmenuStack[0].calcMode   = calcMode;
  if(catalog == CATALOG_NONE) {
    // The start page is used once: the next plain menu opens on its first page.
    lastCatalogPosition[CATALOG_NONE] = 0;
  }

  const int16_t id = softmenu[softmenuId].menuItem;
  if(id == -MNU_CONVCHEF || id == -MNU_CONVV) {
    // The push is done, so level 1 is the menu this one was opened from. Coming from UNITCONV, or
    // from MENUS inside CATALOG, FLAG_US chooses the second page (entry 18) over the first.
    const int16_t below  = menu(1);
    const int16_t below2 = menu(2);
    if(below == -MNU_UNITCONV || (below == -MNU_MENUS && below2 == -MNU_CATALOG)) {
      softmenuStack[0].firstItem = getSystemFlag(FLAG_US) ? 18 : 0;
    }
  }
  doRefreshSoftMenu = true;
}

// Closes the top menu. An empty stack stays usable, as the vacated bottom level is MyMenu and row
// 0 then comes up again.
void popSoftmenu(void) {
  screenUpdatingMode &= (uint8_t)~(SCRUPD_MANUAL_MENU | SCRUPD_SKIP_MENU_ONE_TIME);
  // Called while the closing menu is still at level 0; after the move currentMenu would name the
  // one below.
  setScreenUpdateFromMenu(currentMenu(), closeMenu);

  memmove(softmenuStack, softmenuStack + 1, sizeof(softmenuStack_t) * (SOFTMENU_STACK_SIZE - 1));
  memset(softmenuStack + SOFTMENU_STACK_SIZE - 1, 0, sizeof(softmenuStack_t));
  doRefreshSoftMenu = true;

  // The base menu follows the mode: MyAlpha (row 1) in alpha entry, MyMenu (row 0) elsewhere. The
  // swap comes first, since the tests after it decide from the corrected row whether HOME or ALPHA
  // goes on top.
  if(softmenuStack[0].softmenuId == 0 && calcMode == CM_AIM) {
    softmenuStack[0].softmenuId = 1;
  }
  else if(softmenuStack[0].softmenuId == 1 && calcMode != CM_AIM) {
    softmenuStack[0].softmenuId = 0;
  }

  if(softmenuStack[0].softmenuId == 0 && getSystemFlag(FLAG_BASE_HOME) && calcMode != CM_AIM) {
    changeToHOME();
  }
  else if(softmenuStack[0].softmenuId == 1 && calcMode == CM_AIM) {
    changeToALPHA();
  }

  // From here on the top may be a menu opened just above, so mode, catalog and variable display
  // are taken from the stack anew.
  softmenuStack[0].calcMode = calcMode;
  enterAsmModeIfMenuIsACatalog(softmenu[softmenuStack[0].softmenuId].menuItem);
  showVariablesOfMenu(softmenu[softmenuStack[0].softmenuId].menuItem);
  if(softmenu[softmenuStack[0].softmenuId].menuItem == -MNU_DYNAMIC) {
    // Restores the index belonging to the surfaced level; without it the shared row would show the
    // user menu that was current last.
    currentUserMenu = (uint16_t)softmenuStack[0].userMenuId;
  }
}

// Takes level `level` out; the levels above it move one down and the
// deepest becomes MyMenu.
static void removeLevel(int level) {
  // For the deepest level the count is 0 and the clearing alone removes it.
  memmove(softmenuStack + level, softmenuStack + level + 1, sizeof(softmenuStack_t) * (size_t)(SOFTMENU_STACK_SIZE - 1 - level));
  memset(softmenuStack + SOFTMENU_STACK_SIZE - 1, 0, sizeof(softmenuStack_t));
  doRefreshSoftMenu = true;
}

void removeMenuFromStack(int16_t id) {
  // Working from the bottom up, a removal shifts levels already checked, so none is skipped and
  // adjacent matches are both found.
  for(int level = SOFTMENU_STACK_SIZE - 1; level >= 0; level--) {
    if(menu((uint8_t)level) == id) {
      removeLevel(level);
    }
  }
}

// Keeps the stored indexes in step when a user menu goes. For index 2, levels showing 2 are
// removed, 3 becomes 2 and 1 stays. An index equal to numberOfUserMenus removes all user menu
// levels.
void removeUserMenuFromStack(uint16_t userMenuId) {
  for(int level = 0; level < SOFTMENU_STACK_SIZE;) {
    softmenuStack_t &s = softmenuStack[level];
    if(softmenu[s.softmenuId].menuItem == -MNU_DYNAMIC) {
      if(s.userMenuId == (int16_t)userMenuId || userMenuId == numberOfUserMenus) {
        removeLevel(level);
        // The next level has moved into this place, so the level number is not advanced. This ends
        // because the levels filled in at the bottom are MyMenu.
        continue;
      }
      if(s.userMenuId > (int16_t)userMenuId) {
        s.userMenuId--;
      }
    }
    level++;
  }
  if(softmenuStack[0].softmenuId == 0 && getSystemFlag(FLAG_BASE_HOME) && calcMode != CM_AIM) {
    changeToHOME();
  }
}

void extractPFNMenus(void) {
  for(int level = SOFTMENU_STACK_SIZE - 1; level >= 0; level--) {
    if(softmenuStack[level].calcMode == CM_PEM || menu((uint8_t)level) == -MNU_PFN) {
      // Removal goes by menu id, so other levels with the same menu disappear too, even if they
      // were opened in another mode.
      removeMenuFromStack(menu((uint8_t)level));
    }
  }
}

// ---------------------------------------------------------------------------
// Finding menus by name
// ---------------------------------------------------------------------------
void _stripMenuName(char *buffer, const char *name, size_t bufferSize) {
  menuPageNumber = 1;
  if(bufferSize == 0) {
    return;
  }
  size_t i = 0;
  while(name[i] != 0 && !((uint8_t)name[i] == 0xA1 && (uint8_t)name[i + 1] == 0xB5)) {
    i++;
  }
  const size_t length = i < bufferSize - 1 ? i : bufferSize - 1;
  memcpy(buffer, name, length);
  buffer[length] = 0;
  if(name[i] != 0) {  // a page mark
    const char *page = name + i + 2;
    menuPageNumber = (page[0] >= '1' && page[0] <= '9' && page[1] == 0) ? (uint16_t)(page[0] - '0') : 0;
  }
}

static bool nameMatchesMenuItem(const char *name, int16_t item, uint16_t category) {
  if(item <= 0 || item > LAST_ITEM) {
    return false;
  }
  return (indexOfItems[item].status & CAT_STATUS) == category && compareString(indexOfItems[item].itemCatalogName, name, CMP_CLEANED_STRING_ONLY) == 0;
}

// The search order sets precedence: CAT_MENU items first, then user menus, then CAT_MNUH items. A
// user menu can thus hide a CAT_MNUH name but not a CAT_MENU one. The answer is a positive item,
// or LAST_ITEM when nothing matches.
uint16_t findMenu(const char *name) {
  char stripped[ITEM_NAME_LENGTH * 2];
  _stripMenuName(stripped, name, sizeof(stripped));
  for(int16_t row = 0; softmenu[row].menuItem != 0; row++) {
    if(nameMatchesMenuItem(stripped, (int16_t)-softmenu[row].menuItem, CAT_MENU)) {
      return (uint16_t)-softmenu[row].menuItem;
    }
  }
  for(uint16_t n = 0; n < numberOfUserMenus; n++) {
    const char *own = userMenuName(n);
    if(own != nullptr && compareString(own, stripped, CMP_NAME) == 0) {
      // All user menus answer MNU_DYNAMIC, so the name is left in tmpString for fnOpenMenu, and
      // nothing may overwrite it in between.
      snprintf(tmpString, TMP_STR_LENGTH, "%s", own);
      return MNU_DYNAMIC;
    }
  }
  for(int16_t row = 0; softmenu[row].menuItem != 0; row++) {
    if(nameMatchesMenuItem(stripped, (int16_t)-softmenu[row].menuItem, CAT_MNUH)) {
      return (uint16_t)-softmenu[row].menuItem;
    }
  }
  menuPageNumber = 1;
  return LAST_ITEM;
}

// ---------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------
void fnOpenMenu(uint16_t menuItem) {
  // The limit is tested before the number is negated as a 16-bit value.
  const int16_t row = menuItem <= LAST_ITEM ? findSoftmenuRow((int16_t)-menuItem) : -1;
  if(row < 0) {
    displayCalcErrorMessage(ERROR_UNDEF_MENU, REGISTER_X, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "menu '%d' is not a valid menu item", (int)menuItem);
    moreInfoOnError("In function fnOpenMenu:", errorMessage, nullptr, nullptr);
    menuPageNumber = 1;
    return;
  }
  // A dynamic menu must be filled first, because the page check needs its present entry count.
  if(row < NUMBER_OF_DYNAMIC_SOFTMENUS) {
    initVariableSoftmenu(row);
  }
  const int16_t count = softmenuEntryCount(row);
  // A page is valid if its first entry exists: with 20 entries page 2 starts at 18 and passes,
  // page 3 starts at 36 and fails. An empty menu can still be opened on page 1.
  const bool valid = menuPageNumber >= 1 && menuPageNumber <= 9 && (((int)menuPageNumber - 1) * 18 < count || (count == 0 && menuPageNumber == 1));
  if(valid) {
    // the user menu named by findMenu; a name that matches none opens nothing
    if(menuItem == MNU_DYNAMIC && !setCurrentUserMenu(-MNU_DYNAMIC, tmpString)) {
      displayCalcErrorMessage(ERROR_UNDEF_MENU, REGISTER_X, REGISTER_X);
      moreInfoOnError("In function fnOpenMenu:", "no user menu is named", tmpString, nullptr);
      menuPageNumber = 1;
      return;
    }
    // Chooses the slot of lastCatalogPosition that the lines below fill; showSoftmenu derives the
    // same code from the id, and pushSoftmenu reads the start entry from it.
    enterAsmModeIfMenuIsACatalog((int16_t)-menuItem);
    if(menuItem == MNU_CONVCHEF || menuItem == MNU_CONVV) {
      lastCatalogPosition[catalog] = getSystemFlag(FLAG_US) ? 18 : 0;
    }
    else {
      lastCatalogPosition[catalog] = (int16_t)((menuPageNumber - 1) * 18);
    }
    showSoftmenu((int16_t)-menuItem);
    // The push may have been skipped, for example with the menu already on top, so the start
    // position is cleared here and cannot leak into the next menu.
    lastCatalogPosition[CATALOG_NONE] = 0;
  }
  else {
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "Page Number %u is not a valid page for the menu %u", (unsigned)menuPageNumber, (unsigned)menuItem);
    // The flag excuses a single error: it is cleared as it is used.
    if(getSystemFlag(FLAG_IGN1ER)) {
      clearSystemFlag(FLAG_IGN1ER);
      moreInfoOnError("In function fnOpenMenu:", errorMessage, "ignored since IGN1ER system flag was set", nullptr);
    }
    else {
      displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_X, REGISTER_X);
      moreInfoOnError("In function fnOpenMenu:", errorMessage, nullptr, nullptr);
    }
  }
  menuPageNumber = 1;
}

void fnPseudoMenu(uint16_t target) {
  // The top two bits hold the page, the low 14 the menu item: 0x8000 plus an item opens its page
  // 2. Page 0 is refused by the check in fnOpenMenu.
  menuPageNumber = (uint16_t)(target >> 14);
  fnOpenMenu((uint16_t)(target & 0x3FFF));
}

void fnGetMenu(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // The 4 spare bytes take the two-byte page mark, one digit and the closing zero.
  char name[ITEM_NAME_LENGTH * 2 + 4];
  const int16_t row = softmenuStack[0].softmenuId;
  if(softmenu[row].menuItem == -MNU_DYNAMIC) {
    const char *own = userMenuName((uint16_t)softmenuStack[0].userMenuId);
    snprintf(name, sizeof(name), "%s", own != nullptr ? own : "");
  }
  else {
    snprintf(name, sizeof(name), "%s", indexOfItems[-softmenu[row].menuItem].itemCatalogName);
    // First entry 36 gives page 3. The first page gets no mark, which _stripMenuName reads back as
    // page 1.
    const int page = softmenuStack[0].firstItem / 18 + 1;
    if(softmenuStack[0].firstItem >= 18 && page <= 9) {  // a page above 9 cannot be named: no mark
      const size_t length = strlen(name);
      snprintf(name + length, sizeof(name) - length, SOFTMENU_PAGE_MARK "%c", '0' + page);
    }
  }

  liftStack();
  setSystemFlag(FLAG_ASLIFT);
  const size_t bytes = strlen(name) + 1;
  // The size is in blocks of 4 bytes, rounded up with the closing zero counted: 9 bytes need 3
  // blocks.
  reallocateRegister(REGISTER_X, dtString, (uint16_t)((bytes + 3) / 4), amNone);
  // The stack was lifted already, so running out of memory is answered by an undo before leaving.
  if(lastErrorCode == ERROR_RAM_FULL) {
    fnUndo(NOPARAM);
    return;
  }
  memcpy(REGISTER_STRING_DATA(REGISTER_X), name, bytes);
}

void fnBaseMenu(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  BASE_OVERRIDEONCE = true;
  showSoftmenu(-MNU_MyMenu);
}

void fnExitAllMenus(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // The number of rounds is limited because popSoftmenu can itself open HOME or ALPHA over the
  // base, so the stack need not reach the state tested here.
  for(int i = 0; i < SOFTMENU_STACK_SIZE; i++) {
    const int16_t top = softmenuStack[0].softmenuId;
    if((top == 0 || top == 1) && softmenuStack[1].softmenuId == 0) {
      break;
    }
    popSoftmenu();
  }
  // With level 1 emptied, the last pop brings MyMenu up and lets popSoftmenu choose the base menu
  // for the present mode.
  memset(softmenuStack + 1, 0, sizeof(softmenuStack_t));
  popSoftmenu();
}

void fnDynamicMenu(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  printf("fnDynamicMenu:\n       softmenuId = %d\n  dynamicMenuItem = %d\n", (int)softmenuStack[0].softmenuId, (int)dynamicMenuItem);
}
