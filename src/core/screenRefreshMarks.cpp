#include "core/screenRefreshMarks.h"

uint8_t screenUpdatingMode = SCRUPD_AUTO;
