// The printer trace as the core sees it.
#pragma once

#include <cstdint>

#define PRINTER_HP      0
#define PRINTER_MARTEL  1
#define PRINTER_OTHER   2

typedef struct {
  bool    trace_done;     // the current item has been traced
  uint8_t printer_model;
} printerState_t;

extern printerState_t printerState;

void printTrace(int16_t item, uint16_t param);
void printTraceError(const char *text);
void printTraceTI(void);
void printTraceX(int where);
