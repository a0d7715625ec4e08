// The printer items: the printer on and off, the print mode and the model,
// and printing on demand (registers, the stack, the alpha text, the sums,
// bytes, characters and tabs). Without an active printer the register items
// write their listing to the tab-separated export file instead
// (printing/textExport.h).
#pragma once

#include "core/typeDefinitions.h"

#include <cstdint>

// The options of fnP_All_Regs.
#define PRN_ALL     0
#define PRN_STK     1
#define PRN_REGS    2
#define PRN_GLOBALr 3
#define PRN_LOCALr  4
#define PRN_NAMEDr  5
#define PRN_Xr      6
#define PRN_XYr     7
#define PRN_TMP     8

void fnP_PrinterOnOff(uint16_t on);
void fnP_PrinterMode(uint16_t mode);
void fnSetPrinter(uint16_t model);
void fnP_SetDelay(uint16_t delay);
void fnP_GetDelay(uint16_t unusedButMandatoryParameter);
void fnP_Advance(uint16_t unusedButMandatoryParameter);
void fnP_Byte(uint16_t byte);
void fnP_Char(uint16_t regist);
void fnP_Tab(uint16_t column);
void fnP_LCD(uint16_t unusedButMandatoryParameter);
void fnP_Mode(uint16_t unusedButMandatoryParameter);
void fnP_Alpha(uint16_t regist);
void fnP_Regs(uint16_t regist);
void fnP_Sigma(uint16_t unusedButMandatoryParameter);
void fnP_All_Regs(uint16_t option);
// The user's variables (label=value) and the global labels of each program.
void fnP_User(uint16_t unusedButMandatoryParameter);
void fnP_PrintAllItems(uint16_t unusedButMandatoryParameter);
// PRA of the HP-42 style: the alpha register printed.
void fn42Pra(uint16_t unusedButMandatoryParameter);
