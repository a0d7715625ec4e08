#include "ui/tam.h"

#include "core/items.h"

tamState_t tam;

void tamEnterMode(int16_t item) {
  tam.function = item;
  tam.mode = (int16_t)indexOfItems[item].param;
  tam.value = 0;
  tam.alpha = false;
  tam.indirect = false;
  tam.digitsSoFar = 0;
  tam.keyInputFinished = false;
  tam.min = (int16_t)(indexOfItems[item].tamMinMax >> TAM_MAX_BITS);
  tam.max = (int16_t)(indexOfItems[item].tamMinMax & TAM_MAX_MASK);
}

void leaveTamModeIfEnabled(void) {
  tam.mode = 0;
}
