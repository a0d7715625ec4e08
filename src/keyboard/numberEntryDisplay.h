// The display copy of the number being typed: digit groups, the radix mark
// of the settings, a raised power of ten, fractions with raised numerator
// and lowered denominator, and the joint of a complex number. A copy that
// would not fit is refused as a whole, never cut.
#pragma once

#include <cstdint>

#define NIM_BUFFER_LENGTH   200   // bytes of the display copy

// Rebuilds nimBufferDisplay from aimBuffer; false when the copy does not fit
// (nimBufferDisplay is then left as it was).
bool rebuildNimBufferDisplay(void);
// The sign and mantissa of an entry text, appended at displayBuffer, which
// has room for `room` bytes. Answers false when they do not fit.
bool nimBufferToDisplayBuffer(const char *buffer, char *displayBuffer, int16_t room = NIM_BUFFER_LENGTH);
// The gap mark after the nth (from 0) of numDigits integer (IP) or fraction
// (FP) digits; the bytes written (0, 1 or 2).
uint8_t insertGapIP(char *displayBuffer, int16_t numDigits, int16_t nth);
uint8_t insertGapFP(char *displayBuffer, int16_t numDigits, int16_t nth);
