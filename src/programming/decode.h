// Step texts: one program step decoded into tmpString in its display form
// (the program listing), its export form (program files) or its printer
// form (the plain ASCII aliases of the items).
#pragma once

#include <cstdint>

// The text versions of a step
#define TEXT_VERSION_XPORT 1
#define TEXT_VERSION_DISPLAY 2
#define TEXT_VERSION_ALIAS 3

void     decodeOneStep(uint8_t *step);
void     decodeOneStep_XPORT(uint8_t *step);
void     decodeOneStep_ALIAS(uint8_t *step);
void     _decodeOneStep(uint8_t *step, uint16_t textVersion);
