#include "mathematics/extendedPrecision.h"

#include "constants.h"
#include "core/adjustResult.h"
#include "core/calculatorSettings.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/itemNumbers.h"
#include "core/longIntegerRegisters.h"
#include "core/registers.h"
#include "core/stack.h"
#include "mathematics/angles.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/logarithmKernels.h"
#include "mathematics/rounding.h"
#include "mathematics/trigonometryKernels.h"

#include <gmp.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

bool xfnBinaryArithmetic = true;

namespace {

enum functionType_t : int32_t {
  FT_NILADIC  = 100,
  FT_MONADIC  = 101,
  FT_DYADIC   = 102,
  FT_SINGLEX  = 103,
};

enum angleRule_t : int32_t {
  NOANG    = 200,
  FORCEANG = 201,   // an operand without angle is taken in the current mode
};

// Error locations of the console detail of an undefined operation.
constexpr int32_t LOCATION_NOT_IN_TABLE = 11;
constexpr int32_t LOCATION_BAD_TYPE     = 3;

// The digits of the scale before it is stored, and those of the operands of
// its quotient.
constexpr int32_t SCALE_DIGITS         = 80;
constexpr int32_t SCALE_OPERAND_DIGITS = 90;

// The operands and the result of one item; x is V1 (and the result), y V2.
typedef struct {
  real1071_t     x;
  real1071_t     y;
  uint32_t       xAngle;      // the angle read with x (amNone for a long integer)
  bool           xTagged;     // R[regist] is a real34 with an angle tag
  calcRegister_t regist;
  uint16_t       parameter;
  uint32_t       resultTag;
  realContext_t *ctx;
} xfnCall_t;

typedef void (*xfnOperation_t)(xfnCall_t *call);

typedef struct {
  uint16_t       item;
  functionType_t type;
  angleRule_t    angle;
  xfnOperation_t operation;
} xfnFunction_t;

real_t *X(xfnCall_t *call) {
  return (real_t *)&call->x;
}
real_t *Y(xfnCall_t *call) {
  return (real_t *)&call->y;
}

// ---------------------------------------------------------------------------
// Division
// ---------------------------------------------------------------------------

// The coefficient of a finite x as an integer, through its digits.
void coefficientOf(const real_t *x, mpz_t c) {
  static uint8_t bcd[XFN_WORKING_DIGITS + 16];
  static char text[XFN_WORKING_DIGITS + 16];
  const int32_t n = x->digits;
  decNumberGetBCD(x, bcd);
  for(int32_t i = 0; i < n; i++) {
    text[i] = (char)('0' + bcd[i]);
  }
  text[n] = 0;
  mpz_set_str(c, text, 10);
}

// res := the integer written in the decimal digits text (no sign, at most
// 2160 digits: exact, no rounding; res needs room for them), negative when
// asked.
void integerTextToReal(const char *text, bool negative, real_t *res) {
  static uint8_t bcd[2 * XFN_WORKING_DIGITS + 40];
  uint32_t n = 0;
  while(text[n] != 0) {
    bcd[n] = (uint8_t)(text[n] - '0');
    n++;
  }
  uint32_t first = 0;
  while(first + 1 < n && bcd[first] == 0) {
    first++;
  }
  realZero(res);
  res->digits = (int32_t)(n - first);   // the library places the digits by the count it finds
  decNumberSetBCD(res, bcd + first, n - first);
  res->exponent = 0;
  if(negative && !realIsZero(res)) {
    realSetNegativeSign(res);
  }
}

}  // namespace

// The library's long division takes about a millisecond at 1071 digits;
// GMP's quotient of the coefficients, with a sticky last digit for the
// rounding, a few microseconds.

void xfnDivide(real_t *res, const real_t *lhs, const real_t *rhs, realContext_t *ctx) {
  if(realIsSpecial(lhs) || realIsSpecial(rhs) || realIsZero(lhs) || realIsZero(rhs) || lhs->digits > XFN_WORKING_DIGITS
     || rhs->digits > XFN_WORKING_DIGITS) {
    realDivide(res, lhs, rhs, ctx);
    return;
  }
  mpz_t n, d, q, r;
  mpz_inits(n, d, q, r, nullptr);
  coefficientOf(lhs, n);
  coefficientOf(rhs, d);
  // n 10^k / d has at least ctx->digits + 2 digits; a nonzero remainder
  // becomes a last digit 1, which rounds as the rest of the exact quotient.
  int32_t k = ctx->digits + 2 + rhs->digits - lhs->digits;
  if(k < 0) {
    k = 0;
  }
  mpz_ui_pow_ui(q, 10, (unsigned long)k);
  mpz_mul(n, n, q);
  mpz_tdiv_qr(q, r, n, d);
  int32_t exponent = lhs->exponent - rhs->exponent - k;
  if(mpz_sgn(r) != 0) {
    mpz_mul_ui(q, q, 10);
    mpz_add_ui(q, q, 1);
    exponent--;
  }
  // The quotient's digits exactly, then rounded once to ctx.
  static char text[2 * XFN_WORKING_DIGITS + 40];
  static real6147_t exact;
  mpz_get_str(text, 10, q);
  integerTextToReal(text, realIsNegative(lhs) != realIsNegative(rhs), (real_t *)&exact);
  exact.exponent = exponent;
  realPlus(res, (real_t *)&exact, ctx);
  mpz_clears(n, d, q, r, nullptr);
}

namespace {

// ---------------------------------------------------------------------------
// Angles
// ---------------------------------------------------------------------------

// The full turn of an angular mode in ctx; false for a tag that is no angle.
// D.MS values hold decimal degrees.
bool fullTurn(uint32_t mode, real_t *turn, realContext_t *ctx) {
  switch(mode) {
    case amRadian: realPlus(turn, const2139_2pi, ctx); return true;
    case amGrad:   int32ToReal(turn, 400); return true;
    case amDegree:
    case amDMS:    int32ToReal(turn, 360); return true;
    case amMultPi: int32ToReal(turn, 2); return true;
    default:       return false;
  }
}

// value := value converted from one unit to the other through their full
// turns; NaN when either is no angle.
void convertByTurns(real_t *value, uint32_t from, uint32_t to, realContext_t *ctx) {
  if(from == to || (from == amDMS && to == amDegree) || (from == amDegree && to == amDMS)) {
    return;
  }
  real1071_t fromTurn, toTurn;
  if(!fullTurn(from, (real_t *)&fromTurn, ctx) || !fullTurn(to, (real_t *)&toTurn, ctx)) {
    realSetNaN(value);
    return;
  }
  realMultiply(value, value, (real_t *)&toTurn, ctx);
  xfnDivide(value, value, (real_t *)&fromTurn, ctx);
}

// The angle of an operand as the conversions read it: its tag when
// R[regist] is a tagged real34, otherwise none (the value is not converted).
bool convertibleAngle(const xfnCall_t *call) {
  return call->xTagged;
}

uint32_t nextUnit(uint32_t mode) {
  switch(mode) {
    case amDegree: return amRadian;
    case amRadian: return amGrad;
    case amGrad:   return amMultPi;
    default:       return amDegree;
  }
}

// ---------------------------------------------------------------------------
// Operations
// ---------------------------------------------------------------------------

void opPi(xfnCall_t *call) {
  realPlus(X(call), const1071_pi, call->ctx);
}

void opToXfn(xfnCall_t *call) {
  (void)call;  // the value of X alone, as read
}

void opToDegrees(xfnCall_t *call) {
  if(convertibleAngle(call)) {
    convertByTurns(X(call), call->xAngle, amDegree, call->ctx);
  }
  call->resultTag = amDegree;
}

void opToRadians(xfnCall_t *call) {
  if(convertibleAngle(call)) {
    convertByTurns(X(call), call->xAngle, amRadian, call->ctx);
  }
  call->resultTag = amRadian;
}

void opDrg(xfnCall_t *call) {
  if(!convertibleAngle(call)) {
    call->resultTag = currentAngularMode;
    return;
  }
  const uint32_t next = nextUnit(call->xAngle);
  convertByTurns(X(call), call->xAngle, next, call->ctx);
  call->resultTag = next;
}

void sinCosTan(xfnCall_t *call, int which) {
  real1071_t s, c, t;
  explicitTaylorIterVisibilitySelection = true;
  Pelmo_Kavlo_Cvt2RadSinCosTan(X(call), call->xAngle, (real_t *)&s, (real_t *)&c, which == 2 ? (real_t *)&t : nullptr, call->ctx);
  explicitTaylorIterVisibilitySelection = false;
  realCopy(X(call), which == 0 ? (real_t *)&s : which == 1 ? (real_t *)&c : (real_t *)&t);
}

void opSin(xfnCall_t *call) { sinCosTan(call, 0); }
void opCos(xfnCall_t *call) { sinCosTan(call, 1); }
void opTan(xfnCall_t *call) { sinCosTan(call, 2); }

// An inverse function's radian result in the current angular mode.
void inCurrentMode(xfnCall_t *call, bool ok) {
  explicitTaylorIterVisibilitySelection = false;   // the arctangent series leaves it set
  if(ok) {
    convertAngleFromTo(X(call), amRadian, currentAngularMode, call->ctx);
  }
  call->resultTag = currentAngularMode;
}

void opArcsin(xfnCall_t *call) {
  explicitTaylorIterVisibilitySelection = true;
  inCurrentMode(call, Pelmo_Kavlo_Asin(X(call), X(call), call->ctx));
}

void opArccos(xfnCall_t *call) {
  explicitTaylorIterVisibilitySelection = true;
  inCurrentMode(call, Pelmo_Kavlo_Acos(X(call), X(call), call->ctx));
}

void opArctan(xfnCall_t *call) {
  explicitTaylorIterVisibilitySelection = true;
  inCurrentMode(call, Pelmo_Kavlo_Atan(X(call), X(call), call->ctx));
}

void opAtan2(xfnCall_t *call) {
  explicitTaylorIterVisibilitySelection = true;
  inCurrentMode(call, Pelmo_Kavlo_Atan2(Y(call), X(call), X(call), call->ctx));
}

void opLn(xfnCall_t *call) {
  Kavlo_Ln(X(call), X(call), call->ctx);
}

void opLog(xfnCall_t *call) {
  real1071_t ln10, ten;
  int32ToReal((real_t *)&ten, 10);
  Kavlo_Ln((real_t *)&ten, (real_t *)&ln10, call->ctx);
  Kavlo_Ln(X(call), X(call), call->ctx);
  xfnDivide(X(call), X(call), (real_t *)&ln10, call->ctx);
}

void opExp(xfnCall_t *call) {
  realExp(X(call), X(call), call->ctx);
}

void opTenToX(xfnCall_t *call) {
  real1071_t ten;
  int32ToReal((real_t *)&ten, 10);
  decNumberPower(X(call), (real_t *)&ten, X(call), call->ctx);
}

void opSqrt(xfnCall_t *call) {
  if(realIsNegative(X(call)) && !realIsZero(X(call))) {
    realSetNaN(X(call));
    return;
  }
  realSquareRoot(X(call), X(call), call->ctx);
}

void opModAngle(xfnCall_t *call) {
  const uint32_t unit = call->xAngle;
  if(unit == amRadian) {
    mod2Pi(X(call), X(call), call->ctx);
  }
  else {
    real1071_t turn;
    if(fullTurn(unit, (real_t *)&turn, call->ctx)) {
      Kavlo_Mod(X(call), (real_t *)&turn, X(call), call->ctx);
    }
    else {
      realSetNaN(X(call));
    }
  }
  call->resultTag = unit == amDMS ? (uint32_t)amDMS : (uint32_t)amNone;
}

void opReciprocal(xfnCall_t *call) {
  real1071_t one;
  realSetOne((real_t *)&one);
  xfnDivide(X(call), (real_t *)&one, X(call), call->ctx);
}

void opSquare(xfnCall_t *call) {
  realMultiply(X(call), X(call), X(call), call->ctx);
}

void opRoundPlaces(xfnCall_t *call) {
  real1071_t r;
  roundToDecimalPlace(X(call), (real_t *)&r, call->parameter, call->ctx);
  realCopy(X(call), (real_t *)&r);
}

void opRoundDigits(xfnCall_t *call) {
  real1071_t r;
  roundToSignificantDigits(X(call), (real_t *)&r, call->parameter, call->ctx);
  realCopy(X(call), (real_t *)&r);
}

void opChs(xfnCall_t *call) {
  realMinus(X(call), X(call), call->ctx);
}

void opAdd(xfnCall_t *call)      { realAdd(X(call), Y(call), X(call), call->ctx); }
void opSubtract(xfnCall_t *call) { realSubtract(X(call), Y(call), X(call), call->ctx); }
void opMultiply(xfnCall_t *call) { realMultiply(X(call), Y(call), X(call), call->ctx); }
void opDivide(xfnCall_t *call)   { xfnDivide(X(call), Y(call), X(call), call->ctx); }

void opPower(xfnCall_t *call) {
  decNumberPower(X(call), Y(call), X(call), call->ctx);
}

// x is an integer with an odd last digit.
bool isOddInteger(const real_t *x, realContext_t *ctx) {
  if(realIsSpecial(x)) {
    return false;
  }
  real1071_t i, two, r;
  realToIntegralValue(x, (real_t *)&i, DEC_ROUND_DOWN, ctx);
  if(!realCompareEqual((real_t *)&i, x)) {
    return false;
  }
  int32ToReal((real_t *)&two, 2);
  decNumberRemainder((real_t *)&r, (real_t *)&i, (real_t *)&two, ctx);
  return !realIsZero((real_t *)&r);
}

// y^(1/x); a negative y has a real root when x is an odd integer.
void opXthRoot(xfnCall_t *call) {
  const bool negativeOdd = realIsNegative(Y(call)) && !realIsZero(Y(call)) && isOddInteger(X(call), call->ctx);
  real1071_t one, inverse;
  realSetOne((real_t *)&one);
  xfnDivide((real_t *)&inverse, (real_t *)&one, X(call), call->ctx);
  if(negativeOdd) {
    realChangeSign(Y(call));
  }
  decNumberPower(X(call), Y(call), (real_t *)&inverse, call->ctx);
  if(negativeOdd) {
    realChangeSign(X(call));
  }
}

void opModulo(xfnCall_t *call) {
  Kavlo_BigMod(Y(call), X(call), X(call), call->ctx);
}

// One row per item; the table ends with item 0.
const xfnFunction_t FUNCTION_TABLE[] = {
  {ITM_pi_XFN,      FT_NILADIC, NOANG,    opPi},
  {ITM_TO_XFN,      FT_SINGLEX, NOANG,    opToXfn},
  {ITM_DEG2_XFN,    FT_MONADIC, NOANG,    opToDegrees},
  {ITM_RAD2_XFN,    FT_MONADIC, NOANG,    opToRadians},
  {ITM_sin_XFN,     FT_MONADIC, FORCEANG, opSin},
  {ITM_cos_XFN,     FT_MONADIC, FORCEANG, opCos},
  {ITM_tan_XFN,     FT_MONADIC, FORCEANG, opTan},
  {ITM_arcsin_XFN,  FT_MONADIC, NOANG,    opArcsin},
  {ITM_arccos_XFN,  FT_MONADIC, NOANG,    opArccos},
  {ITM_arctan_XFN,  FT_MONADIC, NOANG,    opArctan},
  {ITM_LN_XFN,      FT_MONADIC, NOANG,    opLn},
  {ITM_LOG_XFN,     FT_MONADIC, NOANG,    opLog},
  {ITM_EXP_XFN,     FT_MONADIC, NOANG,    opExp},
  {ITM_10X_XFN,     FT_MONADIC, NOANG,    opTenToX},
  {ITM_SQRT_XFN,    FT_MONADIC, NOANG,    opSqrt},
  {ITM_MODANG_XFN,  FT_MONADIC, FORCEANG, opModAngle},
  {ITM_1ONX_XFN,    FT_MONADIC, NOANG,    opReciprocal},
  {ITM_DRG_XFN,     FT_MONADIC, NOANG,    opDrg},
  {ITM_SQR_XFN,     FT_MONADIC, NOANG,    opSquare},
  {ITM_RDP_XFN,     FT_MONADIC, NOANG,    opRoundPlaces},
  {ITM_RSD_XFN,     FT_MONADIC, NOANG,    opRoundDigits},
  {ITM_CHS_XFN,     FT_MONADIC, NOANG,    opChs},
  {ITM_atan2_XFN,   FT_DYADIC,  NOANG,    opAtan2},
  {ITM_ADD_XFN,     FT_DYADIC,  NOANG,    opAdd},
  {ITM_SUB_XFN,     FT_DYADIC,  NOANG,    opSubtract},
  {ITM_POWER_XFN,   FT_DYADIC,  NOANG,    opPower},
  {ITM_XTHROOT_XFN, FT_DYADIC,  NOANG,    opXthRoot},
  {ITM_MULT_XFN,    FT_DYADIC,  NOANG,    opMultiply},
  {ITM_DIV_XFN,     FT_DYADIC,  NOANG,    opDivide},
  {ITM_MOD_XFN,     FT_DYADIC,  NOANG,    opModulo},
  {0,               FT_NILADIC, NOANG,    nullptr},
};
static_assert(sizeof(FUNCTION_TABLE) / sizeof(FUNCTION_TABLE[0]) == 31, "30 XFN items and the end row");

const xfnFunction_t *lookUp(uint16_t item) {
  for(const xfnFunction_t *f = FUNCTION_TABLE; f->item != 0; f++) {
    if(f->item == item) {
      return f;
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Reading operands
// ---------------------------------------------------------------------------

bool refuse(uint8_t error, const char *detail, bool raise) {
  if(raise) {
    displayCalcErrorMessage(error, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function readProductSum:", detail, nullptr, nullptr);
  }
  return false;
}

bool hasAngleTag(calcRegister_t regist) {
  return getRegisterDataType(regist) == dtReal34 && getRegisterTag(regist) != amNone;
}

bool isRealOrLongInteger(calcRegister_t regist) {
  const uint32_t type = getRegisterDataType(regist);
  return type == dtReal34 || type == dtLongInteger;
}

// value := the register exactly (a long integer through its decimal text).
void registerValue(calcRegister_t regist, real_t *value, realContext_t *ctx) {
  if(getRegisterDataType(regist) == dtReal34) {
    real34ToReal(REGISTER_REAL34_DATA(regist), value);
    return;
  }
  longInteger_t lgInt;
  convertLongIntegerRegisterToLongInteger(regist, lgInt);
  static char text[XFN_WORKING_DIGITS + 16];
  if(mpz_sizeinbase(lgInt, 10) > XFN_WORKING_DIGITS) {
    realSetNaN(value);    // no long integer is that long
  }
  else {
    const bool negative = longIntegerIsNegative(lgInt);
    longIntegerSetPositiveSign(lgInt);
    longIntegerToString(lgInt, 10, text);
    integerTextToReal(text, negative, value);
  }
  longIntegerFree(lgInt);
  (void)ctx;
}

int32_t adjustedExponent(const real_t *x) {
  return x->digits + x->exponent - 1;
}

}  // namespace

bool readProductSum(calcRegister_t regist, real_t *value, uint32_t *angle, int operandNumber, bool raiseErrors, realContext_t *ctx) {
  char detail[100];
  for(int i = 0; i < 3; i++) {
    if(!isRealOrLongInteger((calcRegister_t)(regist + i)) || (i > 0 && hasAngleTag((calcRegister_t)(regist + i)))) {
      snprintf(detail, sizeof(detail), "Invalid input register r%d of VAR%d", regist + i, operandNumber);
      return refuse(ERROR_INPUT_DATA_TYPE_NOT_MATCHING, detail, raiseErrors);
    }
  }
  real1071_t a, b, c;
  realContext_t wide = *ctx;
  wide.digits = XFN_WORKING_DIGITS;
  registerValue(regist, (real_t *)&a, &wide);
  registerValue((calcRegister_t)(regist + 1), (real_t *)&b, &wide);
  registerValue((calcRegister_t)(regist + 2), (real_t *)&c, &wide);
  realFMA(value, (real_t *)&a, (real_t *)&b, (real_t *)&c, ctx);
  if(!realIsSpecial(value) && !realIsZero(value) && adjustedExponent(value) > XFN_MAXIMUM_EXPONENT) {
    snprintf(detail, sizeof(detail), "Total VAR%d = r%d*r%d+r%d exceeds the maximum exponent %d > %d", operandNumber, regist, regist + 1, regist + 2,
             adjustedExponent(value), XFN_MAXIMUM_EXPONENT);
    return refuse(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, detail, raiseErrors);
  }
  if(angle != nullptr) {
    if(getRegisterDataType(regist) == dtLongInteger) {
      *angle = amNone;
    }
    else {
      const uint32_t tag = getRegisterTag(regist);
      *angle = tag == amNone ? currentAngularMode : tag;
    }
  }
  return true;
}

void decomposeReal(const real_t *x, longInteger_t digits, real_t *digitsValue, real_t *scale, realContext_t *ctx) {
  longIntegerInit(digits);
  uInt32ToLongInteger(1, digits);
  realSetOne(digitsValue);
  if(realIsSpecial(x) || realIsZero(x) || x->digits <= REAL34_DIGITS) {
    realCopy(scale, x);
    return;
  }
  real1071_t r;
  realPlus((real_t *)&r, x, ctx);
  const int32_t e = adjustedExponent((real_t *)&r);
  const int32_t b = r.digits < XFN_MAXIMUM_EXPONENT ? r.digits : XFN_MAXIMUM_EXPONENT;
  // The coefficient scaled to b integer digits, rounded half-up.
  realSetPositiveSign((real_t *)&r);
  r.exponent = b - r.digits;
  realContext_t integral = *ctx;
  realToIntegralValue((real_t *)&r, (real_t *)&r, DEC_ROUND_HALF_UP, &integral);
  // Its digits (an integer with exponent 0).
  static uint8_t bcd[XFN_WORKING_DIGITS + 16];
  static char text[XFN_WORKING_DIGITS + 16];
  int32_t length = r.digits;
  decNumberGetBCD((real_t *)&r, bcd);
  for(int32_t i = 0; i < length; i++) {
    text[i] = (char)('0' + bcd[i]);
  }
  text[length] = 0;
  const int32_t keep = (e >= 0 && e <= REAL34_DIGITS) ? e + 1 : 1;
  int32_t stripped = 0;
  while(length > keep && text[length - 1] == '0') {
    text[--length] = 0;
    stripped++;
  }
  if(stringToLongInteger(text, 10, digits) != 0 || longIntegerIsZero(digits)) {
    uInt32ToLongInteger(1, digits);
    realPlus(scale, x, ctx);
    return;
  }
  realCopy(digitsValue, (real_t *)&r);
  digitsValue->exponent -= stripped;
  // The scale is kept to 75 digits, and the correction takes what the
  // product scale * digits misses: the quotient of x and digits, both cut
  // to SCALE_OPERAND_DIGITS, is exact enough.
  realContext_t operands = *ctx;
  operands.digits = SCALE_OPERAND_DIGITS;
  real159_t x90, d90;
  realPlus((real_t *)&x90, x, &operands);
  realPlus((real_t *)&d90, (real_t *)&r, &operands);
  d90.exponent -= stripped;
  realContext_t quotient = *ctx;
  quotient.digits = SCALE_DIGITS;
  realDivide(scale, (real_t *)&x90, (real_t *)&d90, &quotient);
}

namespace {

// ---------------------------------------------------------------------------
// Writing the result
// ---------------------------------------------------------------------------

bool undefinedOperation(uint16_t item, int32_t location) {
  char detail[60];
  snprintf(detail, sizeof(detail), "Incorrect function code %d (location %d)", item, location);
  displayCalcErrorMessage(ERROR_UNDEFINED_OPCODE, REGISTER_Z, REGISTER_X);
  moreInfoOnError("In function doXfn:", detail, nullptr, nullptr);
  return false;
}

// The three operand registers of X leave the stack: with eight levels the
// registers T, A and B that the drops filled are cleared.
void dropThree(void) {
  for(int i = 0; i < 3 && lastErrorCode == ERROR_NONE; i++) {
    _Drop(REGISTER_X);
  }
  if(getSystemFlag(FLAG_SSIZE8)) {
    for(calcRegister_t r = REGISTER_T; r <= REGISTER_B; r++) {
      reallocateRegister(r, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
      real34Zero(REGISTER_REAL34_DATA(r));
    }
  }
}

void pushReal(const real_t *value, uint32_t tag) {
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  real_t v;
  realContext_t c75 = ctxtReal75;
  realPlus(&v, value, &c75);
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, tag);
  realToReal34(&v, REGISTER_REAL34_DATA(REGISTER_X));
  adjustResult(REGISTER_X, false, false, -1, -1, -1);
}

void pushLongInteger(const longInteger_t value) {
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  if(lastErrorCode == ERROR_NONE) {
    convertLongIntegerToLongIntegerRegister(value, REGISTER_X);
  }
}

// The tag of a sum, difference or product: T's when T is a real34, else
// X's when X is one, else none.
uint32_t arithmeticTag(calcRegister_t regist) {
  const calcRegister_t second = (calcRegister_t)(regist + 3);
  if(getRegisterDataType(second) == dtReal34) {
    return getRegisterTag(second);
  }
  if(getRegisterDataType(regist) == dtReal34) {
    return getRegisterTag(regist);
  }
  return amNone;
}

// ---------------------------------------------------------------------------
// The product and the quotient in binary
// ---------------------------------------------------------------------------
//
// XMULT and XDIV spend most of their time converting thousand-digit
// coefficients between the long integers, the decimal library and text. The
// binary path below reads the operands straight from the registers as GMP
// integers and gives, digit for digit and exponent for exponent, the
// numbers the decimal path forms: each decimal step is kept as an exact
// integer coefficient with a power-of-ten exponent and rounded as the
// library rounds (the digits of a coefficient, trailing zeros included,
// decide how a result is split into X, Y and Z). Whatever it does not cover
// (zeros, special values, refused operands, far-apart exponents) it leaves
// to the decimal path before anything changes.
//
// Rules of this block
//  1. Every GMP integer initialised here is cleared before return: the
//     calculator's memory holds them.
//  2. Nothing on the stack changes until every number it needs is formed,
//     except the correction Z, formed from the stored scale as before.

// A finite nonzero decimal: coefficient * 10^exponent, the coefficient
// positive with digits decimal digits.
typedef struct {
  mpz_t   coefficient;
  int32_t exponent;
  int32_t digits;
  bool    negative;
} wideDecimal_t;

// The largest distance of exponents this path aligns.
constexpr int32_t WIDE_ALIGNMENT_LIMIT = 2 * XFN_WORKING_DIGITS + 100;

// The powers of ten and five this path divides and aligns by, made once
// each and kept outside the calculator's memory (whose GMP integers are all
// freed after every item); their integers are read-only views.
constexpr int32_t WIDE_POWERS = 2 * WIDE_ALIGNMENT_LIMIT + 8;
struct {
  mp_limb_t *limbs;
  mp_size_t  size;
} widePowerTable[2][WIDE_POWERS];

// view := base^k (base 10 or 5, 0 <= k < WIDE_POWERS), to be read only and
// never cleared.
void powerOf(mpz_t view, unsigned long base, int32_t k) {
  auto &entry = widePowerTable[base == 5 ? 1 : 0][k];
  if(entry.limbs == nullptr) {
    mpz_t power;
    mpz_init(power);
    mpz_ui_pow_ui(power, base, (unsigned long)k);
    const mp_size_t size = mpz_size(power);
    mp_limb_t *limbs = (mp_limb_t *)malloc((size_t)size * sizeof(mp_limb_t));
    if(limbs == nullptr) {
      // Without memory for the table: one of a few scratch copies, each read
      // before the next power is asked for.
      static mp_limb_t scratch[4][WIDE_POWERS / 19 + 4];
      static int next = 0;
      limbs = scratch[next];
      next = (next + 1) % 4;
      memcpy(limbs, mpz_limbs_read(power), (size_t)size * sizeof(mp_limb_t));
      mpz_clear(power);
      mpz_roinit_n(view, limbs, size);
      return;
    }
    memcpy(limbs, mpz_limbs_read(power), (size_t)size * sizeof(mp_limb_t));
    mpz_clear(power);
    entry.size = size;
    entry.limbs = limbs;
  }
  mpz_roinit_n(view, entry.limbs, entry.size);
}

void powerOfTen(mpz_t view, int32_t k) {
  powerOf(view, 10, k);
}

void wideInit(wideDecimal_t *w) {
  mpz_init(w->coefficient);
  w->exponent = 0;
  w->digits   = 1;
  w->negative = false;
}

void wideClear(wideDecimal_t *w) {
  mpz_clear(w->coefficient);
}

// The number of decimal digits of c > 0: a logarithm, checked against the
// power of ten when it falls near one.
int32_t decimalLength(const mpz_t c) {
  long twos;
  const double mantissa = mpz_get_d_2exp(&twos, c);
  const double logarithm = log10(mantissa) + (double)twos * 0.30102999566398119521;
  const double nearest = nearbyint(logarithm);
  if(fabs(logarithm - nearest) > 1e-7) {
    return (int32_t)floor(logarithm) + 1;
  }
  mpz_t power;
  if(nearest >= WIDE_POWERS) {
    mpz_init(power);
    mpz_ui_pow_ui(power, 10, (unsigned long)nearest);
    const int32_t length = (int32_t)nearest + (mpz_cmp(c, power) >= 0 ? 1 : 0);
    mpz_clear(power);
    return length;
  }
  powerOfTen(power, (int32_t)nearest);
  return (int32_t)nearest + (mpz_cmp(c, power) >= 0 ? 1 : 0);
}

// q := c / 10^k rounded half-even or half-up (c > 0, 0 < k < 4492); q may
// be c. The division is by 5^k after a shift by k bits: a smaller divisor.
void divideByPowerOfTen(mpz_t q, const mpz_t c, int32_t k, bool halfUp) {
  mpz_t five, low, r;
  powerOf(five, 5, k);
  mpz_init2(low, (mp_bitcnt_t)k + 64);
  mpz_init2(r, mpz_sizeinbase(five, 2) + 64);
  mpz_tdiv_r_2exp(low, c, (mp_bitcnt_t)k);
  mpz_tdiv_q_2exp(q, c, (mp_bitcnt_t)k);
  mpz_tdiv_qr(q, r, q, five);
  // c - q 10^k = 2^k r + low against half of 10^k, 2^(k-1) 5^k: 2r + 1
  // and 5^k are odd, so only when they are equal does low decide.
  mpz_mul_2exp(r, r, 1);
  mpz_add_ui(r, r, 1);
  int beyondHalf = mpz_cmp(r, five);
  if(beyondHalf == 0) {
    if(!mpz_tstbit(low, (mp_bitcnt_t)(k - 1))) {
      beyondHalf = -1;
    }
    else {
      beyondHalf = mpz_scan1(low, 0) == (mp_bitcnt_t)(k - 1) ? 0 : 1;
    }
  }
  if(beyondHalf > 0 || (beyondHalf == 0 && (halfUp || mpz_odd_p(q)))) {
    mpz_add_ui(q, q, 1);
  }
  mpz_clear(low);
  mpz_clear(r);
}

// w rounded to at most precision digits, as the library rounds a result:
// a carry out of the top digit leaves precision digits and a larger
// exponent.
void wideRound(wideDecimal_t *w, int32_t precision, bool halfUp) {
  if(w->digits <= precision) {
    return;
  }
  const int32_t k = w->digits - precision;
  divideByPowerOfTen(w->coefficient, w->coefficient, k, halfUp);
  w->exponent += k;
  w->digits = precision;
  if(decimalLength(w->coefficient) > precision) {
    mpz_divexact_ui(w->coefficient, w->coefficient, 10);
    w->exponent++;
  }
}

// res := w exactly as a decimal number (res has room for w's digits).
void wideToReal(const wideDecimal_t *w, real_t *res) {
  static char text[2 * XFN_WORKING_DIGITS + 40];
  mpz_get_str(text, 10, w->coefficient);
  integerTextToReal(text, w->negative, res);
  res->exponent = w->exponent;
}

// w := a register's value exactly; false for a zero, a special value, a
// long integer the decimal path does not read and any other type.
bool wideFromRegister(calcRegister_t regist, wideDecimal_t *w) {
  if(getRegisterDataType(regist) == dtLongInteger) {
    longInteger_t lgInt;
    convertLongIntegerRegisterToLongInteger(regist, lgInt);
    const bool usable = mpz_sgn(lgInt) != 0 && mpz_sizeinbase(lgInt, 10) <= XFN_WORKING_DIGITS;
    if(usable) {
      w->negative = mpz_sgn(lgInt) < 0;
      mpz_abs(w->coefficient, lgInt);
      w->exponent = 0;
      w->digits = decimalLength(w->coefficient);
    }
    longIntegerFree(lgInt);
    return usable;
  }
  if(getRegisterDataType(regist) != dtReal34) {
    return false;
  }
  real_t value;
  real34ToReal(REGISTER_REAL34_DATA(regist), &value);
  if(realIsSpecial(&value) || realIsZero(&value)) {
    return false;
  }
  // The coefficient's units, base 1000, from the most significant.
  unsigned __int128 c = 0;
  for(int32_t u = REAL_UNITS_FOR_DIGITS(value.digits) - 1; u >= 0; u--) {
    c = c * 1000u + value.lsu[u];
  }
  mpz_set_ui(w->coefficient, (unsigned long)(uint64_t)(c >> 64));
  mpz_mul_2exp(w->coefficient, w->coefficient, 64);
  mpz_add_ui(w->coefficient, w->coefficient, (unsigned long)(uint64_t)c);
  w->exponent = value.exponent;
  w->digits = value.digits;
  w->negative = realIsNegative(&value);
  return true;
}

// The zero of a register as the third term of a product-sum: its exponent;
// false when the register holds no real34 zero.
bool realZeroExponent(calcRegister_t regist, int32_t *exponent) {
  if(getRegisterDataType(regist) != dtReal34) {
    return false;
  }
  real_t value;
  real34ToReal(REGISTER_REAL34_DATA(regist), &value);
  if(realIsSpecial(&value) || !realIsZero(&value)) {
    return false;
  }
  *exponent = value.exponent;
  return true;
}

// sum := lhs + rhs exactly (both signed through negative), aligned at the
// lower exponent; false when the sum is zero or the exponents are too far
// apart. sum may be neither.
bool wideAddExactly(wideDecimal_t *sum, const wideDecimal_t *lhs, const wideDecimal_t *rhs) {
  const int32_t low = lhs->exponent < rhs->exponent ? lhs->exponent : rhs->exponent;
  if(lhs->exponent - low > WIDE_ALIGNMENT_LIMIT || rhs->exponent - low > WIDE_ALIGNMENT_LIMIT) {
    return false;
  }
  mpz_t a, b, power;
  mpz_init2(a, 4 * (uint32_t)(lhs->digits + lhs->exponent - low) + 64);
  mpz_init2(b, 4 * (uint32_t)(rhs->digits + rhs->exponent - low) + 64);
  powerOfTen(power, lhs->exponent - low);
  mpz_mul(a, power, lhs->coefficient);
  if(lhs->negative) {
    mpz_neg(a, a);
  }
  powerOfTen(power, rhs->exponent - low);
  mpz_mul(b, power, rhs->coefficient);
  if(rhs->negative) {
    mpz_neg(b, b);
  }
  mpz_add(a, a, b);
  const bool nonzero = mpz_sgn(a) != 0;
  if(nonzero) {
    sum->negative = mpz_sgn(a) < 0;
    mpz_abs(sum->coefficient, a);
    sum->exponent = low;
    sum->digits = decimalLength(sum->coefficient);
  }
  mpz_clear(a);
  mpz_clear(b);
  return nonzero;
}

// value := R[regist] * R[regist+1] + R[regist+2] rounded to 1071 digits, as
// readProductSum forms it; false for anything this path leaves to the
// decimal one (readProductSum then refuses or reads it).
bool wideProductSum(calcRegister_t regist, wideDecimal_t *value) {
  for(int i = 0; i < 3; i++) {
    if(!isRealOrLongInteger((calcRegister_t)(regist + i)) || (i > 0 && hasAngleTag((calcRegister_t)(regist + i)))) {
      return false;
    }
  }
  wideDecimal_t a, b, c;
  wideInit(&a);
  wideInit(&b);
  wideInit(&c);
  bool ok = wideFromRegister(regist, &a) && wideFromRegister((calcRegister_t)(regist + 1), &b);
  if(ok) {
    // The product is exact.
    mpz_mul(value->coefficient, a.coefficient, b.coefficient);
    value->exponent = a.exponent + b.exponent;
    value->negative = a.negative != b.negative;
    value->digits = decimalLength(value->coefficient);
    int32_t zeroExponent;
    if(wideFromRegister((calcRegister_t)(regist + 2), &c)) {
      wideDecimal_t product = *value;
      mpz_init_set(product.coefficient, value->coefficient);
      ok = wideAddExactly(value, &product, &c);
      wideClear(&product);
    }
    else if(realZeroExponent((calcRegister_t)(regist + 2), &zeroExponent)) {
      // Adding a zero lowers the exponent to the zero's, as far as the
      // digits allow.
      int32_t shift = value->exponent - zeroExponent;
      if(shift > XFN_WORKING_DIGITS - value->digits) {
        shift = XFN_WORKING_DIGITS - value->digits;
      }
      if(shift > 0) {
        mpz_t power;
        powerOfTen(power, shift);
        mpz_mul(value->coefficient, value->coefficient, power);
        value->exponent -= shift;
        value->digits += shift;
      }
    }
    else {
      ok = false;
    }
  }
  if(ok) {
    wideRound(value, XFN_WORKING_DIGITS, false);
    ok = value->digits + value->exponent - 1 <= XFN_MAXIMUM_EXPONENT;
  }
  wideClear(&a);
  wideClear(&b);
  wideClear(&c);
  return ok;
}

// res := lhs * rhs rounded to 1071 digits, as realMultiply rounds it.
void wideMultiply(wideDecimal_t *res, const wideDecimal_t *lhs, const wideDecimal_t *rhs) {
  mpz_mul(res->coefficient, lhs->coefficient, rhs->coefficient);
  res->exponent = lhs->exponent + rhs->exponent;
  res->negative = lhs->negative != rhs->negative;
  res->digits = decimalLength(res->coefficient);
  wideRound(res, XFN_WORKING_DIGITS, false);
}

// res := lhs / rhs as xfnDivide forms it at 1071 digits.
void wideDivide(wideDecimal_t *res, const wideDecimal_t *lhs, const wideDecimal_t *rhs) {
  int32_t k = XFN_WORKING_DIGITS + 2 + rhs->digits - lhs->digits;
  if(k < 0) {
    k = 0;
  }
  mpz_t n, r, power;
  mpz_init2(n, 4 * (uint32_t)(k + lhs->digits) + 64);
  mpz_init2(r, 4 * (uint32_t)rhs->digits + 64);
  powerOfTen(power, k);
  mpz_mul(n, power, lhs->coefficient);
  mpz_tdiv_qr(res->coefficient, r, n, rhs->coefficient);
  res->exponent = lhs->exponent - rhs->exponent - k;
  if(mpz_sgn(r) != 0) {
    mpz_mul_ui(res->coefficient, res->coefficient, 10);
    mpz_add_ui(res->coefficient, res->coefficient, 1);
    res->exponent--;
  }
  res->negative = lhs->negative != rhs->negative;
  res->digits = decimalLength(res->coefficient);
  wideRound(res, XFN_WORKING_DIGITS, false);
  mpz_clear(n);
  mpz_clear(r);
}

// Z := x - scale * digitsValue as doXfn forms the correction: through the
// decimal library (the slow way, for a stored scale that is no finite
// nonzero number or far from x).
void storeCorrection(const real_t *x, const real_t *digitsValue, realContext_t *ctx) {
  real_t storedScale;
  real1071_t shown, residual;
  real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), &storedScale);
  realMultiply((real_t *)&shown, &storedScale, digitsValue, ctx);
  realSubtract((real_t *)&residual, x, (real_t *)&shown, ctx);
  real_t residual75;
  realContext_t c75 = ctxtReal75;
  realPlus(&residual75, (real_t *)&residual, &c75);
  setRegisterTag(REGISTER_Z, amNone);
  realToReal34(&residual75, REGISTER_REAL34_DATA(REGISTER_Z));
  adjustResult(REGISTER_Z, false, false, -1, -1, -1);
}

// The correction of a wide result x whose digits stand in Y: digitsValue
// (the coefficient before its trailing zeros went, exponent -stripped).
void storeWideCorrection(const wideDecimal_t *x, const wideDecimal_t *digitsValue, realContext_t *ctx) {
  wideDecimal_t scale, shown, residual;
  wideInit(&scale);
  wideInit(&shown);
  wideInit(&residual);
  bool fast = wideFromRegister(REGISTER_X, &scale);
  if(fast) {
    // The product is exact: at most 34 + 1001 digits.
    mpz_mul(shown.coefficient, scale.coefficient, digitsValue->coefficient);
    shown.exponent = scale.exponent + digitsValue->exponent;
    shown.negative = !scale.negative;   // subtracted
    shown.digits = decimalLength(shown.coefficient);
    const int32_t low = x->exponent < shown.exponent ? x->exponent : shown.exponent;
    fast = x->exponent - low <= WIDE_ALIGNMENT_LIMIT && shown.exponent - low <= WIDE_ALIGNMENT_LIMIT;
    if(fast) {
      real_t residual75;
      if(wideAddExactly(&residual, x, &shown)) {
        wideRound(&residual, XFN_WORKING_DIGITS, false);
        wideRound(&residual, 75, false);
        wideToReal(&residual, &residual75);
      }
      else {
        realZero(&residual75);   // x - shown is +0 at the lower exponent
        residual75.exponent = low;
      }
      setRegisterTag(REGISTER_Z, amNone);
      realToReal34(&residual75, REGISTER_REAL34_DATA(REGISTER_Z));
      adjustResult(REGISTER_Z, false, false, -1, -1, -1);
    }
  }
  if(!fast) {
    static real1071_t xValue, dValue;
    wideToReal(x, (real_t *)&xValue);
    wideToReal(digitsValue, (real_t *)&dValue);
    storeCorrection((real_t *)&xValue, (real_t *)&dValue, ctx);
  }
  wideClear(&scale);
  wideClear(&shown);
  wideClear(&residual);
}

// Stores a wide result of a dyadic item on regist as doXfn stores a result
// of more than 75 digits: rounded to 1034 digits half-up, then split as
// decomposeReal splits it.
void storeWideResult(wideDecimal_t *x, calcRegister_t regist, uint32_t tag, realContext_t *ctx) {
  wideRound(x, XFN_RESULT_DIGITS, true);
  const int32_t e = x->digits + x->exponent - 1;
  const int32_t b = x->digits < XFN_MAXIMUM_EXPONENT ? x->digits : XFN_MAXIMUM_EXPONENT;
  // The coefficient scaled to b integer digits, rounded half-up (a carry
  // gives b + 1 digits), then its trailing zeros beyond keep dropped.
  wideDecimal_t rounded, x90, d90;
  wideInit(&rounded);
  wideInit(&x90);
  wideInit(&d90);
  if(x->digits > b) {
    divideByPowerOfTen(rounded.coefficient, x->coefficient, x->digits - b, true);
    rounded.digits = decimalLength(rounded.coefficient);
  }
  else {
    mpz_set(rounded.coefficient, x->coefficient);
    rounded.digits = x->digits;
  }
  const int32_t keep = (e >= 0 && e <= REAL34_DIGITS) ? e + 1 : 1;
  longInteger_t digits;
  longIntegerInit(digits);
  mpz_t ten;
  mpz_init_set_ui(ten, 10);
  int32_t stripped = (int32_t)mpz_remove(digits, rounded.coefficient, ten);
  mpz_clear(ten);
  if(stripped > rounded.digits - keep) {
    stripped = rounded.digits - keep > 0 ? rounded.digits - keep : 0;
    mpz_t power;
    powerOfTen(power, stripped);
    mpz_divexact(digits, rounded.coefficient, power);
  }
  rounded.exponent = -stripped;

  // The scale: the quotient of x and the digits, both cut to 90 digits.
  real159_t xOperand, dOperand;
  real1071_t scale;
  mpz_set(x90.coefficient, x->coefficient);
  x90.exponent = x->exponent;
  x90.digits = x->digits;
  x90.negative = x->negative;
  wideRound(&x90, SCALE_OPERAND_DIGITS, false);
  wideToReal(&x90, (real_t *)&xOperand);
  mpz_set(d90.coefficient, rounded.coefficient);
  d90.digits = rounded.digits;
  wideRound(&d90, SCALE_OPERAND_DIGITS, false);
  d90.exponent -= stripped;
  wideToReal(&d90, (real_t *)&dOperand);
  realContext_t quotient = *ctx;
  quotient.digits = SCALE_DIGITS;
  realDivide((real_t *)&scale, (real_t *)&xOperand, (real_t *)&dOperand, &quotient);
  wideClear(&x90);
  wideClear(&d90);

  if(regist == REGISTER_X && lastErrorCode == ERROR_NONE) {
    dropThree();
  }
  pushReal(const_0, amNone);
  if(lastErrorCode == ERROR_NONE) {
    pushLongInteger(digits);
  }
  longIntegerFree(digits);
  if(lastErrorCode == ERROR_NONE) {
    pushReal((real_t *)&scale, tag);
  }
  if(lastErrorCode == ERROR_NONE) {
    storeWideCorrection(x, &rounded, ctx);
  }
  wideClear(&rounded);
}

// XMULT and XDIV in binary: true when done (the result stored), false when
// the decimal path is to run, nothing changed.
bool wideArithmetic(const xfnFunction_t *f, calcRegister_t regist, xfnCall_t *call) {
  if((f->item != ITM_MULT_XFN && f->item != ITM_DIV_XFN) || call->ctx->round != DEC_ROUND_HALF_EVEN || !xfnBinaryArithmetic) {
    return false;
  }
  wideDecimal_t x, y, r;
  wideInit(&x);
  wideInit(&y);
  wideInit(&r);
  bool done = wideProductSum(regist, &x) && wideProductSum((calcRegister_t)(regist + 3), &y);
  if(done) {
    if(f->item == ITM_MULT_XFN) {
      wideMultiply(&r, &y, &x);
      call->resultTag = arithmeticTag(regist);
    }
    else {
      wideDivide(&r, &y, &x);
    }
    // A short result takes the decimal path's split from here.
    done = r.digits > 75;
    if(done) {
      storeWideResult(&r, regist, call->resultTag, call->ctx);
    }
  }
  wideClear(&x);
  wideClear(&y);
  wideClear(&r);
  return done;
}

void doXfn(calcRegister_t regist, uint16_t item, uint16_t parameter, int32_t location) {
  const xfnFunction_t *f = lookUp(item);
  if(f == nullptr) {
    undefinedOperation(item, location);
    return;
  }
  if(f->type < FT_NILADIC || f->type > FT_SINGLEX) {
    undefinedOperation(item, LOCATION_BAD_TYPE);
    return;
  }
  if(!saveLastX()) {
    return;
  }

  realContext_t ctx = ctxtReal75;
  ctx.digits = XFN_WORKING_DIGITS;
  xfnCall_t call;
  memset(&call, 0, sizeof(call));
  call.regist    = regist;
  call.parameter = parameter;
  call.resultTag = amNone;
  call.ctx       = &ctx;
  call.xAngle    = currentAngularMode;

  if(wideArithmetic(f, regist, &call)) {
    return;
  }

  // Operands.
  if(f->type == FT_SINGLEX) {
    if(!isRealOrLongInteger(regist)) {
      displayCalcErrorMessage(ERROR_INPUT_DATA_TYPE_NOT_MATCHING, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function doXfn:", "Invalid input register", nullptr, nullptr);
      return;
    }
    registerValue(regist, X(&call), &ctx);
    if(!realIsSpecial(X(&call)) && !realIsZero(X(&call)) && adjustedExponent(X(&call)) > XFN_MAXIMUM_EXPONENT) {
      displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function doXfn:", "Total VAR exceeds the maximum exponent", nullptr, nullptr);
      return;
    }
  }
  else if(f->type == FT_MONADIC || f->type == FT_DYADIC) {
    if(!readProductSum(regist, X(&call), &call.xAngle, 1, true, &ctx)) {
      return;
    }
    if(f->type == FT_DYADIC && !readProductSum((calcRegister_t)(regist + 3), Y(&call), nullptr, 2, true, &ctx)) {
      return;
    }
    call.xTagged = hasAngleTag(regist);
    if(f->angle == FORCEANG && call.xAngle == amNone) {
      call.xAngle = currentAngularMode;
    }
  }

  // The operation.
  const bool operandsFinite = !realIsSpecial(X(&call)) && (f->type != FT_DYADIC || !realIsSpecial(Y(&call)));
  if(f->type != FT_NILADIC && !operandsFinite) {
    realSetNaN(X(&call));
  }
  else {
    f->operation(&call);
  }
  if(f->item == ITM_ADD_XFN || f->item == ITM_SUB_XFN || f->item == ITM_MULT_XFN) {
    call.resultTag = arithmeticTag(regist);
  }
  if(realIsNaN(X(&call)) && !getSystemFlag(FLAG_SPCRES)) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function doXfn:", "the result is not a number", nullptr, nullptr);
    return;
  }

  // Rounded to the result's digits, half-up.
  realContext_t result = ctx;
  result.digits = XFN_RESULT_DIGITS;
  result.round  = DEC_ROUND_HALF_UP;
  realPlus(X(&call), X(&call), &result);

  longInteger_t digits;
  real1071_t digitsValue, scale;
  decomposeReal(X(&call), digits, (real_t *)&digitsValue, (real_t *)&scale, &ctx);

  // The operands leave the stack.
  if(f->type == FT_MONADIC || f->type == FT_DYADIC) {
    if(regist == REGISTER_X && lastErrorCode == ERROR_NONE) {
      dropThree();
    }
  }
  else if(f->type == FT_SINGLEX) {
    _Drop(REGISTER_X);
  }

  // X = scale, Y = digits, Z = correction.
  pushReal(const_0, amNone);
  if(lastErrorCode == ERROR_NONE) {
    pushLongInteger(digits);
  }
  longIntegerFree(digits);
  if(lastErrorCode == ERROR_NONE) {
    pushReal((real_t *)&scale, call.resultTag);
  }
  if(lastErrorCode != ERROR_NONE || f->type == FT_SINGLEX) {
    return;
  }
  // Z <- what X * Y misses; Y holds digitsValue (exactly, and Z is zero),
  // so that the product is formed without reading the long integer again.
  real_t storedScale;
  real1071_t shown, residual;
  real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), &storedScale);
  realMultiply((real_t *)&shown, &storedScale, (real_t *)&digitsValue, &ctx);
  realSubtract((real_t *)&residual, X(&call), (real_t *)&shown, &ctx);
  real_t residual75;
  realContext_t c75 = ctxtReal75;
  realPlus(&residual75, (real_t *)&residual, &c75);
  setRegisterTag(REGISTER_Z, amNone);
  realToReal34(&residual75, REGISTER_REAL34_DATA(REGISTER_Z));
  adjustResult(REGISTER_Z, false, false, -1, -1, -1);
}

}  // namespace

void fnXfnIndirect(calcRegister_t regist, uint16_t item, uint16_t parameter) {
  const xfnFunction_t *f = lookUp(item);
  bool inRange = false;
  if(f != nullptr) {
    switch(f->type) {
      case FT_MONADIC: inRange = (regist >= 0 && regist <= 97) || (regist >= REGISTER_X && regist <= 123); break;
      case FT_DYADIC:  inRange = (regist >= 0 && regist <= 94) || (regist >= REGISTER_X && regist <= 120); break;
      case FT_NILADIC:
      case FT_SINGLEX: inRange = true; break;
    }
  }
  if(!inRange) {
    char detail[60];
    snprintf(detail, sizeof(detail), "Specified register numbers out of range: %d", regist);
    displayCalcErrorMessage(ERROR_UNDEF_SOURCE_VAR, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnXfnIndirect:", detail, nullptr, nullptr);
    return;
  }
  doXfn(regist, item, parameter, LOCATION_NOT_IN_TABLE);
}

void fnXXfn(uint16_t item) {
  doXfn(REGISTER_X, item, 0, LOCATION_NOT_IN_TABLE);
}

void fnXXfn_RDP(uint16_t digits) {
  fnXfnIndirect(REGISTER_X, ITM_RDP_XFN, digits);
}

void fnXXfn_RSD(uint16_t digits) {
  fnXfnIndirect(REGISTER_X, ITM_RSD_XFN, digits);
}
