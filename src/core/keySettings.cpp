#include "core/keySettings.h"

calcKey_t kbd_usr[KEYS_IN_LAYOUT];
// Not reset with the keys: the reset of the settings sets them.
normKey_t Norm_Key_00 = {0, "", false};
uint8_t   LongPressM  = LONG_PRESS_M_AT_RESET;
uint8_t   LongPressF  = LONG_PRESS_F_AT_RESET;
