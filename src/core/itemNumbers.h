// The numbers of the items: every command, menu, character, constant and
// setting of the item table by its ITM_, MNU_, CHR_, CST_ or KEY_ macro
// (made from itemDefinitions.def, as the table itself is), the item numbers
// beyond the table and the argument-entry codes. Plain constants only, so
// that the front ends can name items without the table's functions.
#pragma once

// Argument-entry codes: a param of this value makes runFunction open argument entry
#define TM_VALUE         10001
#define TM_VALUE_CHB     10002
#define TM_REGISTER      10003
#define TM_FLAGR         10004
#define TM_FLAGW         10005
#define TM_STORCL        10006
#define TM_M_DIM         10007
#define TM_SHUFFLE       10008
#define TM_LABEL         10009
#define TM_SOLVE         10010
#define TM_NEWMENU       10011
#define TM_KEY           10012
#define TM_INTEGRATE     10013
#define TM_DELITM        10014
#define TM_VALUE_MAX     10015
#define TM_VALUE_TRK     10016
#define TM_MENU          10017
#define TM_LBLONLY       10018
#define TM_VARONLY       10019
#define TM_VALUE_NORM    10020
#define TM_STRING        10021
#define TM_CMP           10022

// Item numbers beyond the table
#define FIRST_NAMED_VARIABLE_ITEM    10000
#define FIRST_RESERVED_VARIABLE_ITEM 11744
#define FIRST_LABEL_ITEM             12000
#define FIRST_USER_MENU_ITEM        (-10000)

enum {
#define ITEM(number, macro, function, param, catalogName, softmenuName, tamMin, tamMax, status) macro = number,
#include "core/itemDefinitions.def"
#undef ITEM
};

#define LAST_ITEM        2800
#define NUMBER_OF_ITEMS  (LAST_ITEM + 1)
