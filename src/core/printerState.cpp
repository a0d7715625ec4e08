/*
 * Defines the shared printer state, which starts switched off without delay.
 */
#include "core/printerState.h"

printerState_t printerState = {false, false, 0, PMODE_DEFAULT, PRINTER_HP, 0};
