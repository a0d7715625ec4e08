// Speed of the extended-precision multiplication and division through the
// dispatcher: XMULT and XDIV of two product-sums whose long integers hold
// the first 1000 digits of sqrt(2) and sqrt(3), scaled by 1E-999, with a
// correction. The operands are put back before each call, untimed.
// bench/compareExtendedPrecision.py times mpmath's multiplication and
// division at 1071 digits on the same values.
#include "bench.h"

#include "settings/config.h"
#include "core/items.h"
#include "core/itemNumbers.h"
#include "core/longIntegerRegisters.h"
#include "core/memory.h"
#include "core/registers.h"
#include "mathematics/extendedPrecision.h"

#include <gmp.h>

namespace {

  // The first 1000 digits of sqrt(k), as the integer floor(sqrt(k 10^1998)).
  void rootDigits(unsigned k, mpz_t digits) {
    mpz_t n;
    mpz_init(n);
    mpz_ui_pow_ui(n, 10, 1998);
    mpz_mul_ui(n, n, k);
    mpz_sqrt(digits, n);
    mpz_clear(n);
  }

  void setReal(calcRegister_t regist, const char *text) {
    reallocateRegister(regist, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
    stringToReal34(REGISTER_REAL34_DATA(regist), text, &ctxtReal34);
  }

  // The roots are made anew each time (untimed) and freed: a GMP integer
  // kept between calls counts as memory the item leaked, and the dispatcher
  // would report it after every call.
  void putBackOperands(void) {
    mpz_t sqrt2, sqrt3;
    mpz_init(sqrt2);
    mpz_init(sqrt3);
    rootDigits(2, sqrt2);
    rootDigits(3, sqrt3);
    setReal(REGISTER_X, "1E-999");
    convertLongIntegerToLongIntegerRegister(sqrt2, REGISTER_Y);
    setReal(REGISTER_Z, "1.234567890123456789012345678901234E-1001");
    setReal(REGISTER_T, "1E-999");
    convertLongIntegerToLongIntegerRegister(sqrt3, REGISTER_A);
    setReal(REGISTER_B, "-5.5E-1002");
    mpz_clear(sqrt2);
    mpz_clear(sqrt3);
  }

  void multiply(void) {
    reallyRunFunction(ITM_MULT_XFN, ITM_MULT_XFN);
  }
  void divide(void) {
    reallyRunFunction(ITM_DIV_XFN, ITM_DIV_XFN);
  }
  void nothing(bool timed) {
    (void)timed;
  }

  void setUpOnce(void) {
    static bool done = false;
    if(!done) {
      done = true;
      installGmpMemoryFunctions();
      resetCalculatorMemoryAndRegisters();
    }
  }

  void benchExtendedPrecision(void) {
    setUpOnce();
    benchReport("extendedPrecision: XMULT of two 1000-digit product-sums (item)", benchFastestBatchMean(putBackOperands, multiply, nothing, 7, 200), "ns/call");
    benchReport("extendedPrecision: XDIV of two 1000-digit product-sums (item)", benchFastestBatchMean(putBackOperands, divide, nothing, 7, 200), "ns/call");
  }
}  // namespace

BENCHMARK_REGISTER(benchExtendedPrecision);
// The kernels timed here are the decimal library's product and xfnDivide at
// 1071 digits, which the other items use; XMULT and XDIV form their own
// results in binary and no longer call them.
namespace {
  real1071_t kernelX, kernelY, kernelResult;
  realContext_t kernelContext;
  void kernelOperands(void) {
    static bool made = false;
    if(!made) {
      made = true;
      kernelContext = ctxtReal75;
      kernelContext.digits = XFN_WORKING_DIGITS;
      putBackOperands();
      readProductSum(REGISTER_X, (real_t *)&kernelX, nullptr, 1, false, &kernelContext);
      readProductSum(REGISTER_T, (real_t *)&kernelY, nullptr, 2, false, &kernelContext);
    }
  }
  void kernelMultiply(void) { realMultiply((real_t *)&kernelResult, (real_t *)&kernelY, (real_t *)&kernelX, &kernelContext); }
  void kernelDivide(void) { xfnDivide((real_t *)&kernelResult, (real_t *)&kernelY, (real_t *)&kernelX, &kernelContext); }
  void directMultiply(void) { fnXXfn(ITM_MULT_XFN); }
  void benchExtendedPrecisionDirect(void) {
    setUpOnce();
    benchReport("extendedPrecisionDirect: XMULT (item function alone)", benchFastestBatchMean(putBackOperands, directMultiply, nothing, 7, 200), "ns/call");
    benchReport("extendedPrecision: kernel multiplication at 1071 digits", benchFastestBatchMean(kernelOperands, kernelMultiply, nothing, 7, 500), "ns/call");
    benchReport("extendedPrecision: kernel division at 1071 digits", benchFastestBatchMean(kernelOperands, kernelDivide, nothing, 7, 500), "ns/call");
  }
}
BENCHMARK_REGISTER(benchExtendedPrecisionDirect);
