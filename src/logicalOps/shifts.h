// The bit-moving items of short integers: shifts, rotations with and
// without the carry, justification, bit and byte reversal, interleaving of
// two words and the single-bit items. FLAG_CARRY takes the bit that a shift
// or rotation moves out last.
#pragma once

#include <cstdint>

// Reads X as a word and its base and saves last X; false (after raising
// the type error) when X cannot be a short integer.
bool getShiftInput(uint64_t *w, uint32_t *base);
// X becomes the short integer w (masked) in base.
void setShiftResult(uint64_t w, uint32_t base);
// Y becomes the short integer val in base and X the long integer count.
void justifyResultToRegisters(uint32_t count, uint32_t base, uint64_t val);

void fnSl(uint16_t numberOfShifts);
void fnSr(uint16_t numberOfShifts);
void fnAsr(uint16_t numberOfShifts);
void fnRl(uint16_t numberOfShifts);
void fnRr(uint16_t numberOfShifts);
void fnRlc(uint16_t numberOfShifts);
void fnRrc(uint16_t numberOfShifts);
void fnLj(uint16_t unusedButMandatoryParameter);
void fnRj(uint16_t unusedButMandatoryParameter);
void fnMirror(uint16_t unusedButMandatoryParameter);
void fnSwapEndian(uint16_t bitWidth);
void fnZip(uint16_t unusedButMandatoryParameter);
void fnUnzip(uint16_t unusedButMandatoryParameter);
void fnSb(uint16_t bit);
void fnCb(uint16_t bit);
void fnFb(uint16_t bit);
void fnBs(uint16_t bit);
void fnBc(uint16_t bit);
