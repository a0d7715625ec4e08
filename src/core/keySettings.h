// The keys as the user set them: the user keyboard layout that assignments
// change, the item assigned to the NRM key, and how long presses of the keys
// and of the softkeys step. The keyboard and the softkeys read them at every
// press; STOCFG and RCLCFG, STOKEYS and RCLKEYS, the reset and the backup
// file write and read them.
#pragma once

#include <cstdint>

#define KEYS_IN_LAYOUT   37

// One key of a layout: the items of each shift and mode.
typedef struct {
  int16_t keyId;        // printed position, row x 10 + column (21..85)
  int16_t primary;      // items: positive ITM_, negated MNU_, 0 none
  int16_t fShifted;
  int16_t gShifted;
  int16_t keyLblAim;
  int16_t primaryAim;
  int16_t fShiftedAim;
  int16_t gShiftedAim;
  int16_t primaryTam;
} calcKey_t;

extern calcKey_t kbd_usr[KEYS_IN_LAYOUT];   // the user layout, changed by assignments

// The item assigned to the NRM key.
typedef struct {
  int16_t func;
  char    funcParam[16];
  bool    used;
} normKey_t;

extern normKey_t Norm_Key_00;

// Settings of the key hold (LongPressM)
#define RBX_M14    224
#define RBX_M124   225
#define RBX_M1234  226
// LongPressM at start and after RESET (settings/reset).
constexpr uint8_t LONG_PRESS_M_AT_RESET = RBX_M1234;

extern uint8_t LongPressM;

// Settings of the softkey hold (LongPressF)
#define RBX_F14     221   // unshifted, then NOP
#define RBX_F124    222   // unshifted, f, then NOP (default)
#define RBX_F1234   223   // unshifted, f, g, then NOP
// LongPressF at start and after RESET (settings/reset).
constexpr uint8_t LONG_PRESS_F_AT_RESET = RBX_F124;

extern uint8_t LongPressF;
