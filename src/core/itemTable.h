// The item table: every command, menu, character, constant and setting of
// the calculator is one row, numbered by its ITM_ or MNU_ macro. Rows are
// defined once, in itemDefinitions.def; the enum and indexOfItems are both
// made from that list.
#pragma once

#include "core/itemNumbers.h"

#include <cstdint>

typedef void (*itemFunction_t)(uint16_t);

typedef struct {
  itemFunction_t func;
  uint16_t       param;
  char           itemCatalogName[16];
  char           itemSoftmenuName[16];
  uint16_t       tamMinMax;
  uint16_t       status;
} item_t;

// Argument range of items with argument entry
#define TAM_MAX_BITS     14
#define TAM_MAX_MASK     0x3fff
#define TAM_MAX_32766    0x3fff
#define TAM_MIN_MAX(min, max) ((uint16_t)(((min) << TAM_MAX_BITS) | ((max) >= 32766 ? TAM_MAX_32766 : (max))))
#define TAM_MAX_VALUE(tamMinMax) (((tamMinMax) & TAM_MAX_MASK) == TAM_MAX_32766 ? 32766 : ((tamMinMax) & TAM_MAX_MASK))

// Stack lift after success
#define SLS_STATUS       0x0003
#define SLS_ENABLED      0x0000
#define SLS_DISABLED     0x0001
#define SLS_UNCHANGED    0x0002
// Undo
#define US_STATUS        0x000c
#define US_ENABLED       0x0000
#define US_CANCEL        0x0004
#define US_UNCHANGED     0x0008
#define US_ENABL_XEQ     0x000c
// Catalog
#define CAT_STATUS       0x00f0
#define CAT_NONE         0x0000
#define CAT_FNCT         0x0010
#define CAT_MENU         0x0020
#define CAT_CNST         0x0030
#define CAT_FREE         0x0040
#define CAT_REGS         0x0050
#define CAT_RVAR         0x0060
#define CAT_DUPL         0x0070
#define CAT_SYFL         0x0080
#define CAT_AINT         0x0090
#define CAT_aint         0x00a0
#define CAT_MNUH         0x00b0
// Equation input
#define EIM_STATUS       0x0100
#define EIM_DISABLED     0x0000
#define EIM_ENABLED      0x0100
// Parameter type as a program step
#define PTP_STATUS       0x1e00
#define PTP_NONE         0x0000
#define PTP_DECLARE_LABEL 0x0200
#define PTP_LABEL        0x0400
#define PTP_REGISTER     0x0600
#define PTP_FLAG         0x0800
#define PTP_NUMBER_8     0x0a00
#define PTP_NUMBER_16    0x0c00
#define PTP_COMPARE      0x0e00
#define PTP_KEYG_KEYX    0x1000
#define PTP_SKIP_BACK    0x1200
#define PTP_NUMBER_8_16  0x1400
#define PTP_SHUFFLE      0x1600
#define PTP_MENU         0x1800
#define PTP_LITERAL      0x1a00
#define PTP_REM          0x1c00
#define PTP_DISABLED     0x1e00
// Hourglass
#define HG_STATUS        0x6000
#define HG_ENABLED       0x0000
#define HG_ENABLED_MX_ONLY 0x2000
#define HG_DISABLED      0x4000
// Result in X (the equation editor reads the same bit as EIM_INPUT)
#define RESULT_IN_X      0x8000
#define EIM_INPUT        0x8000
#define EIM_NI_MO        0x0000
#define EIM_DY           0x8000

// Kinds of object an indirect parameter designates
#define INDPM_PARAM      0
#define INDPM_REGISTER   1
#define INDPM_FLAG       2
#define INDPM_LABEL      3
#define INDPM_MENU       4

// Each item function is declared in the header of the file that defines
// it, not here: a file sees only the item functions of the headers it
// includes. Only itemTable.cpp, which takes the address of every one, sees
// them all.


// The rows of every item, NUMBER_OF_ITEMS of them in item-number order. The
// interaction layer owns the table, which holds the function of each item
// (keyboard/itemFunctionTable.h), and points this at it once at start-up
// (startInteractionLayer): the core calls item functions only through it.
// Null before.
extern const item_t *indexOfItems;
void installItemTable(const item_t *table);
