// Argument entry: an item whose parameter is entered by the user first.
#pragma once

#include <cstdint>

typedef struct {
  int16_t  mode;       // the argument-entry code, 0 when not active
  int16_t  function;   // the item waiting for its argument
  int16_t  value;      // the argument entered so far
  int16_t  min;
  int16_t  max;
  bool     alpha;             // a name is being typed
  bool     indirect;          // the argument is taken indirectly
  int16_t  digitsSoFar;       // digits of the argument typed so far
  bool     keyInputFinished;  // TM_KEY: the key number is complete
} tamState_t;

extern tamState_t tam;

void tamEnterMode(int16_t item);
void leaveTamModeIfEnabled(void);
// One item typed into argument entry (a digit, a letter, a register, ...).
void tamProcessInput(uint16_t item);
