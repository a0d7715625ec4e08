// The cost of multiplication and division as the user runs them: one real
// product and one real quotient through the item frame, and the exact
// product of two long integers of 1500 bits (a product of 3000 bits), alone
// and through the item.
#include "bench.h"

#include "settings/config.h"
#include "core/error.h"
#include "core/items.h"
#include "core/longIntegerRegisters.h"
#include "core/memory.h"
#include "core/registers.h"
#include "core/stack.h"
#include "mathematics/division.h"
#include "mathematics/longIntegerArithmetic.h"
#include "mathematics/multiplication.h"

#include <cstdio>

namespace {
  constexpr long REAL_ITERATIONS = 200000;
  constexpr long LONG_INTEGER_ITERATIONS = 20000;

  real34_t      y34, x34;
  longInteger_t yLong, xLong, product;

  // After an item X holds the result and Y what Z held, both reals: the
  // operands are written back in place, which costs next to nothing.
  void putRealOperands(void) {
    *REGISTER_REAL34_DATA(REGISTER_Y) = y34;
    *REGISTER_REAL34_DATA(REGISTER_X) = x34;
  }

  void multiplyItemBody(void) {
    putRealOperands();
    reallyRunFunction(ITM_MULT, NOPARAM);
  }

  void divideItemBody(void) {
    putRealOperands();
    reallyRunFunction(ITM_DIV, NOPARAM);
  }

  // The item function with its snapshot but without the rest of the frame.
  void multiplyFunctionBody(void) {
    putRealOperands();
    saveForUndo();
    fnMultiply(NOPARAM);
  }

  void divideFunctionBody(void) {
    putRealOperands();
    saveForUndo();
    fnDivide(NOPARAM);
  }

  void longIntegerProductBody(void) {
    longIntegerMultiply(yLong, xLong, product);
  }

  // The operands wait in R00 and R01 (no long integer may live across an
  // item: the dispatcher checks that none is left).
  void longIntegerItemBody(void) {
    copySourceRegisterToDestRegister(0, REGISTER_Y);
    copySourceRegisterToDestRegister(1, REGISTER_X);
    reallyRunFunction(ITM_MULT, NOPARAM);
  }

  void prepare(void) {
    installGmpMemoryFunctions();
    resetCalculatorMemoryAndRegisters();
    lastErrorCode = ERROR_NONE;
    stringToReal34(&y34, "3.141592653589793238462643383279503", &ctxtReal34);
    stringToReal34(&x34, "0.3333333333333333333333333333333333", &ctxtReal34);
    putRealOperands();
  }

  // Runs body through the item when it is bound to its function; says so otherwise.
  void reportItem(int16_t item, itemFunction_t function, const char *name, void (*body)(void), long iterations) {
    if(getItemFunc(item) != function) {
      printf("%-48s %s\n", name, "skipped: the item is not bound to its function yet");
      return;
    }
    benchReport(name, benchNanosecondsPerCall(body, iterations), "ns/item");
    if(lastErrorCode != ERROR_NONE) {
      printf("%-48s error %u during the runs\n", name, lastErrorCode);
    }
  }

  void benchRealProductAndQuotient(void) {
    prepare();
    reportItem(ITM_MULT, fnMultiply, "reallyRunFunction(MULT), real34 x real34", multiplyItemBody, REAL_ITERATIONS);
    prepare();
    reportItem(ITM_DIV, fnDivide, "reallyRunFunction(DIV), real34 / real34", divideItemBody, REAL_ITERATIONS);
    prepare();
    benchReport("saveForUndo + fnMultiply, real34 x real34", benchNanosecondsPerCall(multiplyFunctionBody, REAL_ITERATIONS), "ns/call");
    prepare();
    benchReport("saveForUndo + fnDivide, real34 / real34", benchNanosecondsPerCall(divideFunctionBody, REAL_ITERATIONS), "ns/call");
  }

  void benchLongIntegerProduct(void) {
    prepare();
    longIntegerInit(yLong);
    longIntegerInit(xLong);
    longIntegerInit(product);
    longIntegerPowerUIntUInt(3, 946, yLong);   // 1500 bits
    longIntegerPowerUIntUInt(7, 534, xLong);   // 1500 bits
    benchReport("longIntegerMultiply, 1500 x 1500 bits", benchNanosecondsPerCall(longIntegerProductBody, LONG_INTEGER_ITERATIONS), "ns/call");
    printf("%-48s %u bits\n", "  (the product has)", longIntegerBits(product));
    convertLongIntegerToLongIntegerRegister(yLong, 0);
    convertLongIntegerToLongIntegerRegister(xLong, 1);
    longIntegerFree(yLong);
    longIntegerFree(xLong);
    longIntegerFree(product);
    reportItem(ITM_MULT, fnMultiply, "reallyRunFunction(MULT), 1500 x 1500 bits", longIntegerItemBody, LONG_INTEGER_ITERATIONS);
    printf("%-48s %s\n", "  (each run also copies R00, R01 to Y, X)", "");
  }

  BENCHMARK_REGISTER(benchRealProductAndQuotient);
  BENCHMARK_REGISTER(benchLongIntegerProduct);
}  // namespace
