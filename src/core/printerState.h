// The printer as the core sees it: switched on or not, the mode of the
// byte stream, the model chosen (the printer's LCD item exists with one
// model only), the line delay and whether the item running has been
// traced. The printing layer sets and reads them; the dispatcher reads the
// model, the backup and the state files keep print_on and delay.
#pragma once

#include <cstdint>

#define PRINTER_HP      0
#define PRINTER_MARTEL  1
#define PRINTER_OTHER   2

// How the printer takes bytes; characters are printed only in the default
// mode, and nothing but the reset sets a mode.
typedef enum {
  PMODE_DEFAULT       = 0,
  PMODE_GRAPHICS      = 1,
  PMODE_SMALLGRAPHICS = 2,
  PMODE_SERIAL        = 3,
} print_modes_t;

typedef struct {
  bool     print_on;          // switched on with PRINT ON
  bool     trace_done;        // the current item has been traced
  uint8_t  print_blank_line;  // an extra blank line after each line feed
  uint8_t  print_mode;        // a print_modes_t
  uint8_t  printer_model;     // PRINTER_HP, PRINTER_MARTEL or PRINTER_OTHER
  uint16_t delay;             // line delay 0..99 of PRINT DLAY
} printerState_t;

extern printerState_t printerState;
