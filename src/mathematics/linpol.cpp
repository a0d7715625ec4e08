/*
 * Interpolates linearly between two values and wraps this as a stack operation. The operation
 * turns X, Y and Z into working reals, runs the kernel on the real parts and, if either operand is
 * complex, on the imaginary parts too, then drops two stack levels and writes the result in a type
 * chosen from the operands. Type checks come before the first change to the stack, so refused
 * operands are not consumed.
 */
#include "mathematics/linpol.h"

#include <cstdio>

#include "constants.h"
#include "core/adjustResult.h"
#include "core/calculatorSettings.h"
#include "core/error.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/typeNames.h"
#include "mathematics/dateTime.h"

// The order of the tests carries the special cases: once equality, p = 0 and p = 1 are dealt with,
// an infinite operand can decide the result alone. p is not limited to 0..1: a = 1, b = 4, p = 2
// gives 3 * 2 + 1 = 7. Intermediate values stay in locals and res is written last, which lets it
// be one of the operands.
void linpol(const real_t *a, const real_t *b, const real_t *p, real_t *res) {
  if(realIsNaN(a) || realIsNaN(b) || realIsNaN(p) || realIsInfinite(p)) {
    realSetNaN(res);
    return;
  }
  // The ends are exact, also next to an infinity: a position that falls
  // on a value gives that value.
  real_t cmp;
  realCompare(&cmp, a, b, &ctxtReal75);
  if(realIsZero(&cmp) || realIsZero(p)) {
    realCopy(res, a);
    return;
  }
  realCompare(&cmp, p, const_1, &ctxtReal75);
  if(realIsZero(&cmp)) {
    realCopy(res, b);
    return;
  }
  if(realIsInfinite(a)) {
    if(realIsInfinite(b) && realIsNegative(a) != realIsNegative(b)) {
      realSetNaN(res);
    }
    else {
      realCopy(res, a);
    }
    return;
  }
  if(realIsInfinite(b)) {
    realCopy(res, b);
    return;
  }
  // With equal signs b - a is never larger in magnitude than the larger operand. Example: a = 2, b
  // = 10, p = 0.25 gives 8 * 0.25 + 2 = 4.
  if(realIsNegative(a) == realIsNegative(b)) {
    // (b - a)·p + a with one rounding of the product and the sum.
    real_t difference;
    realSubtract(&difference, b, a, &ctxtReal75);
    realFMA(res, &difference, p, a, &ctxtReal75);
  }
  else {
    // a - p·a, then p·b + that: p = 1 leaves exactly b.
    real_t minusP, t;
    realCopy(&minusP, p);
    realChangeSign(&minusP);
    // Example: a = -2, b = 6, p = 0.25 gives t = 0.5 - 2 = -1.5, then 0.25 * 6 - 1.5 = 0.
    realFMA(&t, &minusP, a, a, &ctxtReal75);
    realFMA(res, p, b, &t, &ctxtReal75);
  }
}

namespace {

// An operand of LINPOL as working reals.
struct linpolOperand_t {
  real_t re, im;
  // The register's own type, kept because re and im no longer show whether they came from a date,
  // a time or a number.
  uint32_t type;
  uint32_t tag;
  bool angle;
};

// Reads Y or Z; false (with the type error raised) for a type LINPOL
// cannot take.
bool readLinpolOperand(calcRegister_t regist, linpolOperand_t *op) {
  op->type = getRegisterDataType(regist);
  op->tag = amNone;
  op->angle = false;
  // A zero imaginary part lets a real operand be paired with a complex one.
  realZero(&op->im);
  switch(op->type) {
    case dtShortInteger:
      convertShortIntegerRegisterToReal(regist, &op->re, &ctxtReal39);
      return true;
    case dtLongInteger:
      convertLongIntegerRegisterToReal(regist, &op->re, &ctxtReal75);
      return true;
    case dtReal34:
      real34ToReal(REGISTER_REAL34_DATA(regist), &op->re);
      op->tag = getRegisterTag(regist);
      op->angle = op->tag != amNone;
      return true;
    case dtComplex34:
      real34ToReal(&REGISTER_COMPLEX34_DATA(regist)->re, &op->re);
      real34ToReal(&REGISTER_COMPLEX34_DATA(regist)->im, &op->im);
      return true;
    case dtDate: {
      real34_t jd;
      internalDateToJulianDay(REGISTER_REAL34_DATA(regist), &jd);
      real34ToReal(&jd, &op->re);
      return true;
    }
    case dtTime: {
      real_t seconds, perHour;
      real34ToReal(REGISTER_REAL34_DATA(regist), &seconds);
      int32ToReal(&perHour, 3600);
      // Times are interpolated in hours: 5400 seconds become 1.5. fnLINPOL turns the result back
      // into a time.
      realDivide(&op->re, &seconds, &perHour, &ctxtReal75);
      return true;
    }
    default:
      errorNamingRegisterType(ERROR_INVALID_DATA_TYPE_FOR_OP, "In function fnLINPOL:",
                              regist == REGISTER_Y ? "cannot LINPOL with %s in Y" : "cannot LINPOL with %s in Z", regist);
      return false;
  }
}

}  // namespace

void fnLINPOL(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  real_t p;
  const uint32_t xType = getRegisterDataType(REGISTER_X);
  if(xType == dtLongInteger) {
    convertLongIntegerRegisterToReal(REGISTER_X, &p, &ctxtReal75);
  }
  else if(xType == dtReal34) {
    real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), &p);
  }
  else {
    errorNamingRegisterType(ERROR_INVALID_DATA_TYPE_FOR_OP, "In function fnLINPOL:", "cannot LINPOL with %s in X", REGISTER_X);
    return;
  }
  linpolOperand_t y, z;
  // Y is read first, so if both operands are unsuitable the error names Y.
  if(!readLinpolOperand(REGISTER_Y, &y) || !readLinpolOperand(REGISTER_Z, &z)) {
    return;
  }
  // A time needs a time and an angle needs an angle, so an angle with an integer or a complex
  // number is refused. Other mixtures pass, such as an integer with a complex number.
  if((y.type != z.type && (y.type == dtTime || z.type == dtTime)) || y.angle != z.angle) {
    char names[2][64];
    snprintf(names[0], sizeof(names[0]), "%s", getRegisterDataTypeName(REGISTER_Y, true, false));
    snprintf(names[1], sizeof(names[1]), "%s", getRegisterDataTypeName(REGISTER_Z, true, false));
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "cannot LINPOL with differing data types in Y (%s) and Z (%s)", names[0], names[1]);
    displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_Y);
    moreInfoOnError("In function fnLINPOL:", errorMessage, nullptr, nullptr);
    return;
  }
  // Has to precede the drops, which remove the X to be saved.
  if(!saveLastX()) {
    return;
  }
  real_t re, im;
  // Z is the value at p = 0 and Y the value at p = 1, so swapping the arguments would reverse the
  // interpolation.
  linpol(&z.re, &y.re, &p, &re);
  const bool complexResult = y.type == dtComplex34 || z.type == dtComplex34;
  if(complexResult) {
    linpol(&z.im, &y.im, &p, &im);
  }
  // Three operands give one result, hence two drops. The former Z is then in X and is overwritten
  // below; the values needed are already in locals.
  fnDrop(NOPARAM);
  fnDrop(NOPARAM);
  if(complexResult) {
    convertComplexToResultRegister(&re, &im, REGISTER_X);
  }
  else if(y.type == dtTime) {
    // The check above guarantees that Z was a time too. The hours go into X as a plain real first
    // and are then converted in place.
    convertRealToResultRegister(&re, REGISTER_X, amNone);
    convertReal34RegisterToTimeRegister(REGISTER_X, REGISTER_X);
  }
  else if(y.type == dtDate) {
    // a fraction of a day is rounded up to the next whole day
    real_t day;
    // A copy of the context takes the ceiling mode, so the shared ctxtReal75 keeps its rounding. A
    // result of 10.25 days becomes 11.
    realContext_t ceiling = ctxtReal75;
    ceiling.round = DEC_ROUND_CEILING;
    realToIntegralValue(&re, &day, DEC_ROUND_CEILING, &ceiling);
    real34_t jd;
    realToReal34(&day, &jd);
    reallocateRegister(REGISTER_X, dtDate, REAL34_SIZE_IN_BLOCKS, amNone);
    // The date is written only if X could be given its new type and size.
    if(lastErrorCode == ERROR_NONE) {
      julianDayToInternalDate(&jd, REGISTER_REAL34_DATA(REGISTER_X));
    }
  }
  else {
    // Both operands are angles or neither is, so testing Y is enough.
    const uint32_t tag = !y.angle ? (uint32_t)amNone : (y.tag == z.tag ? y.tag : (uint32_t)currentAngularMode);
    convertRealToResultRegister(&re, REGISTER_X, tag);
  }
  adjustResult(REGISTER_X, false, false, -1, -1, -1);
}
