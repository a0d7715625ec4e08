#include "core/printerState.h"

printerState_t printerState = {false, PRINTER_HP};
