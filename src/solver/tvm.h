// Time value of money: the seven TVM variables stored and solved (closed
// forms first, then the root solver on the TVM equation with its
// derivative), the payment mode and the effective-rate conversions.
//
// Sign convention: money received is positive, money paid out negative;
// with n periods, the periodic rate i, c = 1 + i in BEGIN mode (1 in END
// mode) the variables satisfy PV + c·PMT·(1 − (1+i)^−n)/i + FV·(1+i)^−n = 0,
// and PV + n·PMT + FV = 0 at a zero rate.
#pragma once

#include "core/decimalLayer.h"
#include "core/typeDefinitions.h"

#include <cstdint>

// The TVM variables: reserved variables holding reals
#define RESERVED_VARIABLE_FV       2034
#define RESERVED_VARIABLE_IPONA    2035   // nominal annual rate, in percent
#define RESERVED_VARIABLE_NPPER    2036   // number of payment periods
#define RESERVED_VARIABLE_PPERONA  2037   // payment periods per year
#define RESERVED_VARIABLE_PMT      2038
#define RESERVED_VARIABLE_PV       2039
#define RESERVED_VARIABLE_CPERONA  2043   // compounding periods per year

// The closed forms' failure codes, never 0, which is success; each has its
// message (a division by zero the first).
#define TVM_INVALID_RATE            1
#define TVM_INVALID_PERIODS         2
#define TVM_NO_SOLUTION             3
#define TVM_LOG_OF_NON_POSITIVE     4
#define TVM_PAYMENT_FREQUENCY_ZERO  5
#define TVM_COMPOUND_FREQUENCY_ZERO 6
#define TVM_PRESENT_VALUE_ZERO      7
#define TVM_INVALID_VARIABLE        8
#define TVM_ITERATE                 9
#define TVM_RESULT_OVERFLOWS        10   // the result does not fit a real34
#define TVM_DIVISION_BY_ZERO        11

// State of the TVM solver that CLTVM and the reset give
extern bool tvmIKnown;     // the periodic rate cached by tvmEquation is valid
extern bool tvmIChanges;   // the variable solved changes the rate: recompute it at every evaluation
// Evaluations of the TVM equation since start-up (for measurements).
extern uint32_t tvmEquationCount;

// The seven variables as working reals, and the payment mode.
typedef struct {
  real_t fv, iA, n, pperA, pmt, pv, cperA;
  bool   begin;   // payments at the beginning of each period (FLAG_ENDPMT clear)
} tvmValues_t;

// Reads the seven variables (a variable that is not a number reads NaN).
void readTvmValues(tvmValues_t *v);

// ip := the rate per payment period of a nominal annual rate iA % compounded
// cperA times a year, paid pperA times a year: (1 + iA/100/cperA)^(cperA/pperA) − 1.
// Answers 0, TVM_COMPOUND_FREQUENCY_ZERO or TVM_PAYMENT_FREQUENCY_ZERO (ip
// untouched). All in ctxtReal51.
int calculateEffectiveRate(const real_t *iA, const real_t *cperA, const real_t *pperA, real_t *ip);

// exp := e^x and expm1 := e^x − 1, both accurate (expm1 also for small x).
void doubleExp(const real_t *x, real_t *exp, real_t *expm1, realContext_t *ctx);

// The closed forms: the result from the other variables of v; 0 or a
// failure code (the result is then untouched). Each raises nothing.
int calculatePV(const tvmValues_t *v, real_t *pv);
int calculateFV(const tvmValues_t *v, real_t *fv);
int calculatePMT(const tvmValues_t *v, real_t *pmt);
int calculateNPPER(const tvmValues_t *v, real_t *n);
int calculatePPER(const tvmValues_t *v, real_t *pperA);
int calculateCPER(const tvmValues_t *v, real_t *cperA);

// Solves the variable by its closed form. On success the variable and X
// hold the result (34 digits) and 0 is answered; otherwise nothing is
// written and the code is answered (TVM_RESULT_OVERFLOWS for a result
// beyond the real34 range, TVM_INVALID_VARIABLE for I%/a, which has none).
int solveTvmVariable51(calcRegister_t variable);

// The solver's function in TVM mode: *ioVal, a trial value of variable,
// becomes the residual of the TVM equation; derivative (may be null)
// receives its derivative with respect to the variable (NaN where there is
// none: PPER/a, CPER/a, and I%/a at a zero rate). Writes no register.
void tvmEquation(calcRegister_t variable, real_t *ioVal, real_t *derivative);

// Whether the variable has a derivative in tvmEquation (FV, I%/a, n, PMT, PV).
bool tvmVariableHasDerivative(calcRegister_t variable);

// Item function of the TVM variable items: stores X into the variable, or
// solves for it when the previous TVM key stored or solved (or a program
// runs). The parameter is the variable's register.
void fnTvmVar(uint16_t variable);
// BeginP: payments at the beginning of each period (clears FLAG_ENDPMT).
void fnTvmBeginMode(uint16_t unusedButMandatoryParameter);
// ENDP: payments at the end of each period (sets FLAG_ENDPMT).
void fnTvmEndMode(uint16_t unusedButMandatoryParameter);
// I→EFF/a: the effective annual rate of I%/a compounded cp/a times a year, into X.
void fnEff(uint16_t unusedButMandatoryParameter);
// EFF→I/a: the nominal rate of the effective rate X, into I%/a and X.
void fnEffToI(uint16_t unusedButMandatoryParameter);
