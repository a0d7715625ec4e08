// Register block items on R00..R99, the block given by X = sss.nnddd.
#pragma once

#include "core/typeDefinitions.h"

#include <cstdint>

void fnRegClr(uint16_t unusedButMandatoryParameter);   // R-CLR
void fnRegCopy(uint16_t unusedButMandatoryParameter);  // R-COPY
void fnRegSwap(uint16_t unusedButMandatoryParameter);  // R-SWAP
void fnRegSort(uint16_t unusedButMandatoryParameter);  // R-SORT

// Sorts the descriptors of the global registers rangeStart..rangeEnd into
// ascending order of value (stable). Every register must be comparable with
// the others. Raises ERROR_RAM_FULL when a work buffer cannot be had; the
// block then keeps all its registers in some order.
void sortReg(calcRegister_t rangeStart, calcRegister_t rangeEnd);
