// Softmenus and catalogs: the eight-level menu stack and the items that open,
// page and close menus. The softmenu table is in softmenuTable.h, the softkey
// drawing in softkeys.h.
//
// Rules of this file:
// 1. A menu is named by its menu id, the negated item number of its MNU_
//    item; the table row of a menu is found by the first row with that id.
// 2. Level 0 of softmenuStack is the menu shown; an all-zero level is the
//    MyMenu row. Menus are opened only through showSoftmenu and closed only
//    through popSoftmenu (and the removals below); every change sets
//    doRefreshSoftMenu.
// 3. The menu ids -MNU_HOME and -MNU_PFN have no row: they stand for the user
//    menus "HOME" and "P.FN" shown through the MNU_DYNAMIC row.
#pragma once

#include "core/entryState.h"
#include "core/screenRefreshMarks.h"
#include "menus/dynamicMenus.h"
#include "menus/softmenuTable.h"

#include <cstddef>
#include <cstdint>

// Catalog codes (`catalog`, lastCatalogPosition index)
#define CATALOG_NONE       0
#define CATALOG_CNST       1
#define CATALOG_FCNS       2
#define CATALOG_MENU       3
#define CATALOG_SYFL       4
#define CATALOG_AINT       5
#define CATALOG_aint       6
#define CATALOG_PROG       7
#define CATALOG_VAR        8
#define CATALOG_MATRS      9
#define CATALOG_STRINGS   10
#define CATALOG_DATES     11
#define CATALOG_TIMES     12
#define CATALOG_ANGLES    13
#define CATALOG_SINTS     14
#define CATALOG_LINTS     15
#define CATALOG_REALS     16
#define CATALOG_CPXS      17
#define CATALOG_MVAR      18
#define CATALOG_CONFIGS   19
#define CATALOG_ALLVARS   20
#define CATALOG_NUMBRS    21
#define CATALOG_FCNS_EIM  22
#define NUMBER_OF_CATALOGS 23

#define SOFTMENU_STACK_SIZE          8
#define SOFTMENU_PAGE_MARK   "\xa1\xb5"  // between a menu name and its page digit

// One level of the menu stack (8 bytes, kept whole in the backup file).
typedef struct {
  int16_t softmenuId;  // row of softmenu (not the menu id)
  int16_t firstItem;   // entry on the first unshifted softkey: a multiple of 18, or of 6 in catalogs
  int16_t userMenuId;  // currentUserMenu when the row is MNU_DYNAMIC, else 0
  uint8_t calcMode;    // calcMode when the level was pushed (refreshed at every pop)
} softmenuStack_t;

// A menu whose labels are built from the calculator's data (rows 0..21).
typedef struct {
  int16_t  menuItem;     // the menu id, as the softmenu row's
  int16_t  numItems;     // labels in menuContent
  uint8_t *menuContent;  // NUL-terminated labels end to end (C heap), or null
} dynamicSoftmenu_t;

typedef enum { openMenu = 0, closeMenu = 1 } menuOps_t;

extern softmenuStack_t   softmenuStack[SOFTMENU_STACK_SIZE];
extern dynamicSoftmenu_t dynamicSoftmenu[NUMBER_OF_DYNAMIC_SOFTMENUS];

extern int16_t  catalog;             // CATALOG_ code of the menu being opened or shown
extern bool     fnKeyInCatalog;      // a function key was pressed in a catalog
extern int16_t  lastCatalogPosition[NUMBER_OF_CATALOGS];  // remembered firstItem per catalog; [0] the start page of the next plain menu
extern uint16_t menuPageNumber;      // page 1..9 for the next OPENM, 0 invalid
extern uint16_t currentUserMenu;     // user menu that MNU_DYNAMIC shows
extern uint16_t numberOfUserMenus;   // user menus defined
extern int16_t  numberOfTamMenusToPop;  // menus opened during argument or name entry
extern bool     BASE_OVERRIDEONCE;   // draw MyMenu once even without a base flag

// The menu id shown by the top level, as a value that existing code reads and
// that tests may set: assigning a menu id makes that menu's row the only open
// menu (level 0, first page; 0 closes everything), without any other effect.
struct softmenuStackTop_t {
  operator int16_t() const;
  softmenuStackTop_t &operator=(int16_t id);
};
extern softmenuStackTop_t softmenuStackTop;

// ---- Queries ----------------------------------------------------------------
// The first table row with menu id `id`, -1 when none.
int16_t     findSoftmenuRow(int16_t id);
// The menu id shown by stack level n (0..7); -MNU_HOME or -MNU_PFN for a user
// menu named "HOME" or "P.FN" (the name of currentUserMenu is tested).
int16_t     menu(uint8_t n);
int16_t     currentMenu(void);
// The entry count of row `row`: a dynamic row counts its labels.
int16_t     softmenuEntryCount(int16_t row);
bool        isAlphaSubmenu(uint8_t n);
bool        isAlphabeticSoftmenu(void);
bool        isZorbAlphaSoftmenu(int16_t row);
bool        isZorbAlphaOnlySoftmenu(void);
bool        currentSoftmenuScrolls(void);
// The name of user menu n (0..numberOfUserMenus-1); null for any other n.
const char *userMenuName(uint16_t n);
// The n-th (from 0) string of NUL-terminated strings laid end to end.
const char *getNthString(const uint8_t *list, int n);

// ---- The stack --------------------------------------------------------------
// Opens the menu with menu id `id` (negative). Faults open the bug screen.
void        showSoftmenu(int16_t id);
// Puts table row softmenuId on top (called by showSoftmenu only).
void        pushSoftmenu(int16_t softmenuId);
// Closes the top menu; the base follows FLAG_BASE_HOME and the alpha mode.
void        popSoftmenu(void);
void        setCatalogLastPos(void);
// Removes every level whose menu(level) is id.
void        removeMenuFromStack(int16_t id);
// Removes every level showing user menu userMenuId (all user-menu levels
// when it equals numberOfUserMenus) and renumbers the levels above it.
void        removeUserMenuFromStack(uint16_t userMenuId);
void        extractPFNMenus(void);
// Sets `catalog` from a menu id (CATALOG_NONE for a menu that is no catalog).
void        enterAsmModeIfMenuIsACatalog(int16_t id);
// Empties the stack: MyMenu on every level, positions and page number reset.
void        initSoftmenuStack(void);

// ---- User menus as the stack sees them -------------------------------------
// Only for item -MNU_DYNAMIC: the first user menu named `name` becomes
// currentUserMenu (true); false for any other item or an unknown name.
bool        setCurrentUserMenu(int16_t item, const char *name);
// The slots that createHOME and createPFN put into the new user menus.
extern const int16_t menu_HOME[18];
extern const int16_t menu_MyPFN[18];
bool        createHOME(void);
bool        createPFN(void);
void        changeToHOME(void);
void        changeToPFN(void);
void        changeToALPHA(void);

// ---- Finding menus by name --------------------------------------------------
// The item number of the menu called name (optionally with a page mark and
// digit, which sets menuPageNumber: 0 for a malformed mark), LAST_ITEM when none.
uint16_t    findMenu(const char *name);
// Copies name without its page mark into buffer (at most bufferSize - 1
// bytes, always terminated) and sets menuPageNumber.
void        _stripMenuName(char *buffer, const char *name, size_t bufferSize);

// ---- Items ------------------------------------------------------------------
void        fnOpenMenu(uint16_t menuItem);
void        fnPseudoMenu(uint16_t target);
void        fnGetMenu(uint16_t unusedButMandatoryParameter);
void        fnBaseMenu(uint16_t unusedButMandatoryParameter);
void        fnExitAllMenus(uint16_t unusedButMandatoryParameter);
void        fnDynamicMenu(uint16_t unusedButMandatoryParameter);

