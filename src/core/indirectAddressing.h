// Indirect arguments and the sss.nnddd block parameter of the register
// block items.
#pragma once

#include "core/typeDefinitions.h"

#include <cstdint>

#define INDIRECT_ADDRESSING_ERROR 9999

// The argument named by the content of regist, for an item of the argument
// kind parameterType (INDPM_...) and range minValue..maxValue; a variable
// named by a string is created when tryAllocate. Raises the error and
// answers 9999 when the content names nothing valid, including a local
// register or flag that does not exist.
int16_t indirectAddressing(calcRegister_t regist, uint16_t parameterType, int16_t minValue, int16_t maxValue, bool tryAllocate);

// Decodes X = sss.nnddd: first register s, count n (0: up to R99) and,
// when d is given, the destination. f (when given) receives whether X is
// negative; without f a negative X is out of range. Blocks must lie within
// R00..R99. Answers 0, ERROR_OUT_OF_RANGE or ERROR_INVALID_DATA_TYPE_FOR_OP
// and raises nothing.
uint8_t getRegParam(bool *f, uint16_t *s, uint16_t *n, uint16_t *d);
