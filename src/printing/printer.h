// The printer trace of items, errors and results; the printer state it
// keeps is core state (core/printerState.h).
#pragma once

#include "core/printerState.h"

#include <cstdint>

void printTrace(int16_t item, uint16_t param);
void printTraceError(const char *text);
void printTraceTI(void);
void printTraceX(int where);
