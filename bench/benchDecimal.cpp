// Speed of the decimal layer: real34 arithmetic (unpack, library operation,
// pack) and the conversions between storage and working form.
#include "bench.h"

#include "core/decimalLayer.h"

namespace {
  constexpr long ITERATIONS = 2000000;

  // A copy of ctxtReal34 that setOperands renews before each measurement, so that status gathered
  // in one run reaches neither the next run nor the shared context.
  realContext_t ctx;
  real34_t      lhs, rhs, res, zero;
  real_t        working;

  // Full 34-digit operands, so that every group is packed and unpacked.
  void setOperands(void) {
    ctx = ctxtReal34;
    stringToReal34(&lhs, "3.141592653589793238462643383279503", &ctx);
    stringToReal34(&rhs, "0.3333333333333333333333333333333333", &ctx);
    real34Zero(&zero);
  }

  void addBody(void)       { real34Add(&res, &lhs, &rhs, &ctx); }
  // The same call as addBody with zero on the right, so the two rows differ only in that operand.
  void addZeroBody(void)   { real34Add(&res, &lhs, &zero, &ctx); }
  void multiplyBody(void)  { real34Multiply(&res, &lhs, &rhs, &ctx); }
  void divideBody(void)    { real34Divide(&res, &lhs, &rhs, &ctx); }
  // The value goes from lhs through working into res; lhs is never written, so each call converts
  // the same 34 digits.
  void roundTripBody(void) { real34ToReal(&lhs, &working); realToReal34(&working, &res); }

  // Passes setOperands as the set-up, which benchRun calls before timing; the bodies can therefore
  // rely on filled operands.
  void run(const char *name, void (*body)(void)) {
    benchRun(name, setOperands, body, ITERATIONS);
  }

  void benchReal34Add(void)        { run("real34Add, 34 digits", addBody); }
  void benchReal34AddZero(void)    { run("real34Add, 34 digits + 0", addZeroBody); }
  void benchReal34Multiply(void)   { run("real34Multiply, 34 digits", multiplyBody); }
  void benchReal34Divide(void)     { run("real34Divide, 34 digits", divideBody); }
  void benchReal34RoundTrip(void)  { run("real34ToReal + realToReal34, 34 digits", roundTripBody); }

  BENCHMARK_REGISTER(benchReal34Add);
  BENCHMARK_REGISTER(benchReal34AddZero);
  BENCHMARK_REGISTER(benchReal34Multiply);
  BENCHMARK_REGISTER(benchReal34Divide);
  BENCHMARK_REGISTER(benchReal34RoundTrip);
}
