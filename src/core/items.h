// The dispatcher: running one item as the user chose it, or in the frame
// every item gets (trace, undo, screen preparation, error undo or stack
// lift), and the services around it. The table of items is in itemTable.h.
#pragma once

#include "core/itemTable.h"

// Dispatcher state
extern int16_t  lastFunc;
extern int16_t  lastParam;
extern bool     funcOK;
extern char     lastTemp[16];
extern uint16_t lastI;
extern uint16_t lastJ;
extern bool     reDraw;
extern bool     hourGlassIconEnabled;
extern uint8_t  DRG_Cycling;
extern int16_t  cachedDynamicMenu;
extern bool     solverEstimatesUsed;
extern char     tmpStringLabelOrVariableName[32];

// Runs an item as chosen by the user (key, softkey, catalog, script): it may
// open argument entry or become a program step instead.
void           runFunction(int16_t item);
// Runs item func with parameter param, in the frame every item gets: trace,
// undo snapshot, screen preparation, the call, error undo or stack lift, flush.
void           reallyRunFunction(int16_t func, uint16_t param);

void           itemToBeCoded(uint16_t unusedButMandatoryParameter);
void           fnNop(uint16_t unusedButMandatoryParameter);
void           doNothing(void);
void           fnOldItemError(uint16_t unusedButMandatoryParameter);
bool           isFunctionOldParam16(uint16_t item);
uint8_t        itemERRTIVal(int16_t item);
bool           itemNotAvail(int16_t item);
// An item not available here: its temporary information or error.
void           applyUnavailability(int16_t item);
// item is an item of the table whose function is func.
bool           itemFunctionIs(int16_t item, void (*func)(uint16_t));
// Whether the item opens a menu: a menu item (of either sign), or one of the
// function items that behave as menus.
bool           isFunctionItemAMenu(int16_t item);
uint8_t        indirectionType(int16_t item);
const char    *lastFuncCatalogName(void);
const char    *lastFuncSoftmenuName(void);
int16_t        lastSTORCL(void);
int16_t        lastFuncNo(void);
const char    *getItemCatalogName(int16_t itemNr);
itemFunction_t getItemFunc(int16_t itemNr);
