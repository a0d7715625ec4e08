// The user's own menus of 18 softkey slots: MyMenu (the base menu), MyAlpha
// (the base menu of alpha mode) and the named user menus, HOME and P.FN
// among them. A slot holds an item, a menu, or an item with an argument
// name (XEQ of a label, RCL of a variable, a user menu).
//
// Rules of this file:
// 1. The user menus lie back to back in one run of calculator memory,
//    USER_MENU_BLOCKS blocks each; userMenus is null when there is none.
// 2. Every change either completes or leaves the menus as they were
//    (ERROR_RAM_FULL when memory is short).
// 3. Argument names are bounded copies: at most 15 bytes, cut on a glyph
//    boundary, always terminated.
#pragma once

#include <cstdint>

typedef struct {
  int16_t item;              // item, menu id (negative; -MNU_DYNAMIC a user menu), 0 empty
  int16_t unused;            // always 0
  char    argumentName[16];  // label of ITM_XEQ, variable of ITM_RCL, user menu of -MNU_DYNAMIC; else ""
} userMenuItem_t;
static_assert(sizeof(userMenuItem_t) == 20);

typedef struct {
  char           menuName[16];  // 1..7 glyphs, unique among user and catalog menus
  userMenuItem_t menuItem[18];  // 0..5 unshifted, 6..11 f, 12..17 g
} userMenu_t;
static_assert(sizeof(userMenu_t) == 376);

#define USER_MENU_BLOCKS 94
#define USER_MENU_SLOTS  18
// Assignment codes beside those of softkeyPress.h: a reserved variable (+ its
// index from register 2000), and the source that empties its target
#define ASSIGN_RESERVED_VARIABLES 11744
#define ASSIGN_CLEAR              (-32768)

extern userMenuItem_t userMenuItems[USER_MENU_SLOTS];   // MyMenu
extern userMenuItem_t userAlphaItems[USER_MENU_SLOTS];  // MyAlpha
extern userMenu_t    *userMenus;                        // numberOfUserMenus menus (softmenus.h), or null

// Appends a user menu with empty slots named name (not made current).
// ERROR_INVALID_NAME for a name against the naming rules, ERROR_ENTER_NEW_NAME
// for the name of a catalog or user menu, ERROR_RAM_FULL without memory; in
// each case nothing is created.
void createMenu(const char *name);
// createMenu without the checks of the name: for HOME and P.FN, which are
// named like the catalog menus they stand for. False (ERROR_RAM_FULL) without
// memory.
bool appendUserMenu(const char *name);
// The index of the user menu named name (CMP_NAME), -1 when none.
int16_t findUserMenu(const char *name);

// DELITM of a user menu (its index): its assignments and its levels of the
// menu stack go with it. ERROR_CANNOT_DELETE_PREDEF_ITEM for no user menu.
void fnDeleteMenu(uint16_t id);
// DELMall: every user menu goes, then HOME and P.FN are made anew.
void fnDeleteUserMenus(uint16_t confirmation);
// CLMall: every user menu keeps its name and loses its slots; HOME and P.FN
// are filled again.
void fnClearUserMenus(uint16_t confirmation);

// Writes itemToBeAssigned into the slot by its assignment code: ASSIGN_CLEAR
// empties it, ASSIGN_LABELS + n is XEQ of label n, ASSIGN_NAMED_VARIABLES +
// n RCL of named variable n, ASSIGN_RESERVED_VARIABLES + n RCL of reserved
// variable n, ASSIGN_USER_MENU - n user menu n; anything else is the item
// itself. A code naming nothing that exists leaves the argument empty.
void _assignItem(userMenuItem_t *slot);
// Assign mode's destinations on a menu: slot position (0..17; above writes
// nothing) of MyMenu, MyAlpha or user menu currentUserMenu. The labels are
// rebuilt; the variants without the underscore also redraw the softkeys.
void assignToMyMenu(uint16_t position);
void assignToMyAlpha(uint16_t position);
void assignToUserMenu(uint16_t position);
void assignToMyMenu_(uint16_t position);
void assignToMyAlpha_(uint16_t position);

// Empties every slot of MyMenu, MyAlpha and the user menus that holds
// userItem with the argument name (any argument when name is empty), and
// gives back its built-in item to every key and shift state that holds it
// so: the label, variable or user menu it names has gone.
void removeUserItemAssignments(int16_t userItem, const char *name);
