// Statistical data as the core sees them.
#pragma once

#include "core/typeDefinitions.h"

#include <cstdint>

#define NUMBER_OF_STATISTICAL_SUMS        28
#define STATISTICAL_SUMS_SIZE_IN_BLOCKS  420

extern void     *statisticalSumsPointer;  // 28 working reals, null without data
extern uint16_t  lrSelection;
extern uint16_t  lrChosen;

// Whether regist holds a real matrix of 2 columns; its rows go to *rows.
bool isStatsMatrixN(uint16_t *rows, calcRegister_t regist);
