// Three-phase electrical items on complex numbers at 39 digits: the
// delta-star transforms, the symmetrical components, a balanced set from
// one phasor, the Ohm's-law triples of R90..R98 (voltages V0..V2 in
// R90..R92, currents I0..I2 in R93..R95, impedances Z0..Z2 in R96..R98),
// the display form of a whole triple, and the operators a, a^2 and the
// matrices [A] and [A^-1] of the symmetrical components.
//
// On the stack a triple stands as phase a (or k = 0) in Z, b in Y, c in X
// for the transforms. A complex input turns complex results on. Results
// with an imaginary part beyond dust need complex results (FLAG_CPXRES),
// else a domain error (with FLAG_SPCRES: NaN results); a zero divisor is a
// domain error; every result passes the result checks (an infinity is an
// overflow error). After any error the stack is as before.
#pragma once

#include <cstdint>

// Δ->Y: X = bc, Y = ab, Z = ca (delta) -> X = c, Y = b, Z = a (star).
void fnDeltaToStar(uint16_t unusedButMandatoryParameter);
// Y->Δ: X = c, Y = b, Z = a (star) -> X = bc, Y = ab, Z = ca (delta).
void fnStarToDelta(uint16_t unusedButMandatoryParameter);
// abc->012: X = c, Y = b, Z = a -> X = sym2, Y = sym1, Z = sym0.
void fnAbcToSym(uint16_t unusedButMandatoryParameter);
// 012->abc: X = sym2, Y = sym1, Z = sym0 -> X = c, Y = b, Z = a.
void fnSymToAbc(uint16_t unusedButMandatoryParameter);
// Z = V/I, V = I Z, I = V/Z for k = 0, 1, 2: stored in their registers
// and pushed, k = 0 in X.
void fnTripleZfromVI(uint16_t unusedButMandatoryParameter);
void fnTripleVfromIZ(uint16_t unusedButMandatoryParameter);
void fnTripleIfromVZ(uint16_t unusedButMandatoryParameter);
// X->BAL: X = x -> Z = x, Y = a x, X = a^2 x.
void fnCopyXtoAbc(uint16_t unusedButMandatoryParameter);
// 3R<->3P: X, Y and Z each between rectangular and polar display (a real
// becomes a rectangular complex first).
void fnTripleFlipPolar(uint16_t unusedButMandatoryParameter);
// Push a = -1/2 + i sqrt(3)/2, or a^2 = -1/2 - i sqrt(3)/2.
void fn_cnst_op_a(uint16_t unusedButMandatoryParameter);
void fn_cnst_op_aa(uint16_t unusedButMandatoryParameter);
// Push [A] (param ITM_MATX_A) or [A^-1] (param ITM_MATX_A_1) as a 3 x 3
// complex matrix.
void fn_cnst_op_A(uint16_t param);
