// The printer as the core sees it: the model chosen (the printer's LCD item
// exists with one model only) and whether the item running has been traced.
// The printer trace sets and reads them; the dispatcher reads the model.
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
