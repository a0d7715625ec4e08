// The one place where results are checked and finished: infinities become
// overflow errors unless special results are allowed, negative zero becomes
// zero, dates and times are range checked, any error undoes the item, the
// complex-results flag is raised, the value is rounded to the significant
// digits, and for dyadic operations Y is dropped. In this order: an error
// found in any step undoes the item before rounding or dropping.
#pragma once

#include "core/decimalLayer.h"
#include "core/typeDefinitions.h"

// res holds the result; dropY for operations that consumed X and Y;
// setCpxRes lets a complex operand raise FLAG_CPXRES; op1..op3 the operand
// registers (-1 for none), which must still hold the inputs.
void adjustResult(calcRegister_t res, bool dropY, bool setCpxRes, calcRegister_t op1, calcRegister_t op2, calcRegister_t op3);
// Checks one 34-digit value of register reg.
void adjustRealRegister(calcRegister_t reg, real34_t *val);
