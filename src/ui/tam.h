// Argument entry: start, prompt and end (the rules for each input are in
// ui/tamInput.h).
//
// Argument entry is the prompt that follows an item needing an argument (a
// register, flag, count, label, name, key number, base or stack order). It
// overlays the calculator mode: calcMode keeps its value while tam.mode is
// not 0. Once the argument is complete the item runs with it, or in program
// entry its step is inserted.
//
// Rules of this file:
// 1. Every input goes through tamProcessInput, which rebuilds tamBuffer.
// 2. The item runs (or its step is inserted) while argument entry is still
//    on, so that it may read tam; argument entry ends after it.
// 3. Every menu opened while tam.mode is set is counted in
//    numberOfTamMenusToPop; replacing the top menu pops one and shows one.
#pragma once

#include <cstdint>

typedef struct {
  uint16_t mode;              // 0 off, else the TM_ kind
  int16_t  function;          // the item whose argument is entered
  bool     alpha;             // a name is being typed (in aimBuffer)
  int16_t  currentOperation;  // function, or the STO/RCL operator item chosen
  bool     dot;               // "." typed: a local register or flag
  bool     indirect;          // the argument names the holder of the argument
  int16_t  digitsSoFar;       // digits typed
  int16_t  value0;            // register or variable an indirect argument came through
  int16_t  value;             // the number typed; in shuffles the four slots
  int16_t  min;
  int16_t  max;
  int16_t  key;               // KEY items: the key number of the first part
  bool     keyAlpha;          // the first part was a name
  bool     keyDot;            // the first part had "."
  bool     keyIndirect;       // the first part was indirect
  bool     keyInputFinished;  // the key number is complete, the label follows
} tamState_t;

#define TAM_BUFFER_LENGTH 32

extern tamState_t tam;
extern uint16_t   alphaCursor;  // cursor of the name being typed, in glyphs
extern char       tamBuffer[TAM_BUFFER_LENGTH];   // the prompt text of argument entry

// Starts argument entry for item (kind from its param, range from tamMinMax).
void    tamEnterMode(int16_t item);
// Ends argument entry and pops the menus it opened; nothing when it is off.
void    leaveTamModeIfEnabled(void);
// The item that will run: the composite STO/RCL item of the chosen operator,
// the DELITM variant of the catalog shown, else tam.function.
int16_t tamOperation(void);
// Digit positions the prompt offers for a maximum of max.
int16_t _tamMaxDigits(int16_t max);
// Rebuilds the prompt in tamBuffer.
void    _tamUpdateBuffer(void);
