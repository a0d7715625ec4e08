/*
 * Chooses, from the data types in X and Y, which of an item's variants runs, and whether it runs
 * directly or through an element-wise helper. The monadic real/complex entry hands null integer
 * variants to the integer form, while the dyadic integer form tries integers first and falls back
 * on the real/complex one. A null variant means that the item has none for that kind of operand,
 * so another route is tried or a type error is raised. X is saved in L before a variant runs,
 * except for CHS.
 */
#include "core/processFunctions.h"

#include "core/adjustResult.h"
#include "core/error.h"
#include "core/items.h"
#include "core/registerGetters.h"
#include "core/registers.h"
#include "mathematics/matrix.h"

static void finish(bool dyadic) {
  adjustResult(REGISTER_X, dyadic, true, REGISTER_X, dyadic ? REGISTER_Y : (calcRegister_t)-1, -1);
}

void processRealComplexMonadicFunction(variant_t realf, variant_t complexf) {
  processIntRealComplexMonadicFunction(realf, complexf, nullptr, nullptr);
}

bool saveLastXOfMonadicItem(void) {
  // For CHS the left side already answers true, so saveLastX() is not called and the caller goes
  // on as if X had been saved.
  return lastFunc == ITM_CHS || saveLastX();
}

void processIntRealComplexMonadicFunction(variant_t realf, variant_t complexf, variant_t shortintf, variant_t longintf) {
  const uint32_t type = getRegisterDataType(REGISTER_X);
  if(!saveLastXOfMonadicItem()) {
    return;
  }

  // A short integer without a shortintf uses longintf; with neither it drops to the last branch
  // and is read as a number.
  if(type == dtShortInteger && (shortintf != nullptr || longintf != nullptr)) {
    (shortintf != nullptr ? shortintf : longintf)();
  }
  else if(type == dtLongInteger && longintf != nullptr) {
    longintf();
  }
  else if(type == dtReal34Matrix && realf != nullptr) {
    elementwiseRema(realf);
  }
  else if(type == dtComplex34Matrix && complexf != nullptr) {
    elementwiseCxma(complexf);
  }
  else if(type == dtReal34 && realf != nullptr) {
    realf();                                    // a plain real: nothing to read first
  }
  else {
    // Takes whatever no branch above claimed. A plain real with a null realf comes here, for
    // instance: cmplx stays 0, the first test fails on realf, and complexf runs.
    real_t real, imag;
    uint8_t cmplx = 0;
    if(getRegisterAsComplexOrReal(REGISTER_X, &real, &imag, &cmplx)) {
      if(!cmplx && realf != nullptr) {
        realf();
      }
      else if(complexf != nullptr) {
        complexf();
      }
      else {
        badTypeErrorX();
      }
    }
  }
  finish(false);
}

void processRealComplexDyadicFunction(variant_t realf, variant_t complexf) {
  if(!saveLastX()) {
    return;
  }
  const uint32_t xType = getRegisterDataType(REGISTER_X);
  const uint32_t yType = getRegisterDataType(REGISTER_Y);
  uint8_t xCmplx = 0, yCmplx = 0;
  const bool xNumber = typeIsNumber(xType, &xCmplx);
  const bool yNumber = typeIsNumber(yType, &yCmplx);

  // The element-wise routes; anything else takes the scalar route.
  if(xType == dtReal34Matrix && realf != nullptr && (yType == dtReal34Matrix || yType == dtComplex34Matrix || yNumber)) {
    if(yType == dtReal34Matrix) {
      elementwiseRemaRema(realf);
    }
    else if(yType == dtComplex34Matrix || yCmplx) {
      // X is a real matrix, so Y alone makes this pair complex and the error names Y.
      if(complexf == nullptr) {
        badTypeError(REGISTER_Y);
      }
      else if(yType == dtComplex34Matrix) {
        elementwiseCxmaRema(complexf);
      }
      else {
        elementwiseCplxRema(complexf);
      }
    }
    else {
      elementwiseRealRema(realf);
    }
    finish(true);
    return;
  }
  if(xType == dtComplex34Matrix && complexf != nullptr && (yType == dtReal34Matrix || yType == dtComplex34Matrix || yNumber)) {
    if(yType == dtReal34Matrix) {
      elementwiseRemaCxma(complexf);
    }
    else if(yType == dtComplex34Matrix) {
      elementwiseCxmaCxma(complexf);
    }
    else {
      elementwiseCplxCxma(complexf);
    }
    finish(true);
    return;
  }
  // From here X is the scalar and Y the matrix. A real X with a null realf still goes through
  // complexf.
  if(xNumber && yType == dtReal34Matrix) {
    if(!xCmplx && realf != nullptr) {
      elementwiseRemaReal(realf);
    }
    else if(complexf != nullptr) {
      elementwiseRemaCplx(complexf);
    }
    else {
      badTypeErrorX();
    }
    finish(true);
    return;
  }
  if(xNumber && yType == dtComplex34Matrix) {
    if(complexf != nullptr) {
      elementwiseCxmaCplx(complexf);
    }
    else {
      badTypeErrorX();
    }
    finish(true);
    return;
  }

  // The scalar route: both read into one shared complex marker.
  real_t real, imag;
  // One complex operand is enough: a real X and a complex Y leave cmplx set, so complexf runs.
  // Reading Y overwrites the parts of X, but only the marker is used here.
  uint8_t cmplx = 0;
  if(!getRegisterAsComplexOrReal(REGISTER_X, &real, &imag, &cmplx) || !getRegisterAsComplexOrReal(REGISTER_Y, &real, &imag, &cmplx)) {
    return;
  }
  if(!cmplx && realf != nullptr) {
    realf();
  }
  else if(complexf != nullptr) {
    complexf();
  }
  else {
    badTypeError(getRegisterDataType(REGISTER_X) == dtComplex34 ? REGISTER_X : REGISTER_Y);
  }
  finish(true);
}

void processIntRealComplexDyadicFunction(variant_t realf, variant_t complexf, variant_t shortintf, variant_t longintf) {
  const uint32_t xType = getRegisterDataType(REGISTER_X);
  const uint32_t yType = getRegisterDataType(REGISTER_Y);
  const bool bothShort = xType == dtShortInteger && yType == dtShortInteger;
  const bool bothIntegers = (xType == dtShortInteger || xType == dtLongInteger) && (yType == dtShortInteger || yType == dtLongInteger);
  // Two short integers prefer shortintf and fall back on longintf. With a short X and a long Y,
  // bothShort is false and bothIntegers true, so only longintf can be chosen. Null sends the pair
  // to the real/complex route.
  variant_t integerVariant = (bothShort && shortintf != nullptr) ? shortintf : ((bothIntegers && longintf != nullptr) ? longintf : nullptr);
  if(integerVariant != nullptr) {
    if(saveLastX()) {
      integerVariant();
    }
    finish(true);
    return;
  }
  processRealComplexDyadicFunction(realf, complexf);
}
