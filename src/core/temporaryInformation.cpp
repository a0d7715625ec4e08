#include "core/temporaryInformation.h"

uint8_t temporaryInformation = TI_NO_INFO;
