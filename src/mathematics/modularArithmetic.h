// Number theory on three operands and on double words: (Z x Y) mod X and
// Z^Y mod X (xMOD, ^MOD) for every mixture of long integers, short
// integers and reals, and the double-word product and quotient of short
// integers (DBLx, DBL/, DBLR).
#pragma once

#include <cstdint>

void fnMulMod(uint16_t unusedButMandatoryParameter);
void fnExpMod(uint16_t unusedButMandatoryParameter);
// The common body: mode 0 is xMOD, mode 1 is ^MOD.
void fnOpMod(uint16_t mode);

void fnDblMultiply(uint16_t unusedButMandatoryParameter);
void fnDblDivide(uint16_t unusedButMandatoryParameter);
void fnDblDivideRemainder(uint16_t unusedButMandatoryParameter);
// The common body of DBL/ (0) and DBLR (1).
void dblDivide(uint16_t remainder_mode);
