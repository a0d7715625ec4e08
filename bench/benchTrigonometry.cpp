// Speed of the trigonometric kernels: the sine as SIN uses it (75-digit
// kernel, result rounded to 34 digits) in radians and degrees, with small and
// huge arguments, the three outputs together, the 51-digit route, the
// 1071-digit route, the arctangent, and beside them the decimal library's
// own transcendental functions and the exact reduction alone at the same
// precisions, and mod2Pi against the full remainder it spares.
#include "bench.h"

#include "core/decimalLayer.h"
#include "mathematics/trigonometryKernels.h"

#include "constants.h"

#include "core/typeDefinitions.h"

namespace {
  // Base count that the benchmarks scale by cost: the huge arguments divide it by 4 (5000
  // iterations), while a single multiplication or division takes ten times as many (200000).
  constexpr long ITERATIONS_75   = 20000;
  constexpr long ITERATIONS_1071 = 40;

  // Working context shared by every body. Each body first assigns it whole, so neither a precision
  // nor a status flag left by one call carries into the next.
  realContext_t ctx;
  // `angle` is the input and is set before the timing starts. The bodies put their results in `s`,
  // `c` and `t`, so repeated iterations start from the same argument.
  real_t        angle, s, c, t;
  real34_t      result34;
  // Longer storage of the same layout, passed as real_t pointers. The context's digits decide how
  // much is written, so a 1071-digit result must go here and not into `s`.
  real1071_t    angle1071, s1071;
  real12321_t   remainder;

  void setAngle(const char *text) {
    ctx = ctxtReal75;
    stringToReal(&angle, text, &ctx);
  }

  void setAngle1071(const char *text) {
    ctx = ctxtReal1071;
    stringToReal((real_t *)&angle1071, text, &ctx);
  }

  // The kernels
  void sinRadianBody(void) {
    ctx = ctxtReal75;
    Pelmo_Kavlo_Cvt2RadSinCosTan(&angle, amRadian, &s, nullptr, nullptr, &ctx);
    // The rounding to 34 digits is part of the measured time.
    realToReal34(&s, &result34);
  }
  void sinDegreeBody(void) {
    ctx = ctxtReal75;
    Pelmo_Kavlo_Cvt2RadSinCosTan(&angle, amDegree, &s, nullptr, nullptr, &ctx);
    realToReal34(&s, &result34);
  }
  void sinCosTanBody(void) {
    ctx = ctxtReal75;
    Pelmo_Kavlo_Cvt2RadSinCosTan(&angle, amRadian, &s, &c, &t, &ctx);
  }
  void sin39Body(void) {
    // X has 34 digits, so the angle parsed at 75 digits loses nothing at this lower precision.
    ctx = ctxtReal39;
    Pelmo_Kavlo_Cvt2RadSinCosTan(&angle, amRadian, &s, nullptr, nullptr, &ctx);
  }
  void sin1071Body(void) {
    ctx = ctxtReal1071;
    Pelmo_Kavlo_Cvt2RadSinCosTan((real_t *)&angle1071, amRadian, (real_t *)&s1071, nullptr, nullptr, &ctx);
  }
  void atan75Body(void) {
    ctx = ctxtReal75;
    Pelmo_Kavlo_Atan(&angle, &s, &ctx);
  }
  void mod2PiBody(void) {
    ctx = ctxtReal75;
    mod2Pi(&angle, &s, &ctx);
  }
  void bigModBody(void) {
    ctx = ctxtReal75;
    // Takes the period as an argument. Run on 7.5, it is the counterpart of mod2PiBody with the
    // same input and result precision.
    Kavlo_BigMod(&angle, const6147_2pi, &s, &ctx);
  }

  // The decimal library alone
  void expBody(void) {
    ctx = ctxtReal75;
    decNumberExp(&s, &angle, &ctx);
  }
  void lnBody(void) {
    ctx = ctxtReal75;
    decNumberLn(&s, &angle, &ctx);
  }
  void multiplyBody(void) {
    ctx = ctxtReal75;
    decNumberMultiply(&s, &angle, &angle, &ctx);
  }
  void divideBody(void) {
    ctx = ctxtReal75;
    decNumberDivide(&s, const_1, &angle, &ctx);
  }
  void exp1071Body(void) {
    ctx = ctxtReal1071;
    decNumberExp((real_t *)&s1071, (real_t *)&angle1071, &ctx);
  }
  void remainder12321Body(void) {
    ctx = ctxtReal75;
    // decNumberRemainder fails when the integer quotient has more digits than the context. 1E300 /
    // 2pi is about 1.6E299, a 300-digit integer, so 75 digits would not do. The long remainder
    // also needs `remainder` as its target instead of `s`.
    ctx.digits = 12321;
    decNumberRemainder((real_t *)&remainder, &angle, const6147_2pi, &ctx);
  }

  // Parses the argument before benchRun, which keeps the text conversion out of the body. The body
  // takes no parameters and reads `angle`, so this order matters.
  void run(const char *name, const char *text, void (*body)(void), long iterations) {
    setAngle(text);
    benchRun(name, nullptr, body, iterations);
  }

  void run1071(const char *name, const char *text, void (*body)(void), long iterations) {
    setAngle1071(text);
    benchRun(name, nullptr, body, iterations);
  }

  const char *const X = "1.234567890123456789012345678901234";

  void benchSinKernel34(void)      { run("sin 1.2345... rad, 75-digit kernel -> real34", X, sinRadianBody, ITERATIONS_75); }
  void benchSinKernel34Small(void) { run("sin 0.5 rad, 75-digit kernel -> real34", "0.5", sinRadianBody, ITERATIONS_75); }
  void benchSinKernel34Deg(void)   { run("sin 37.5 deg, 75-digit kernel -> real34", "37.5", sinDegreeBody, ITERATIONS_75); }
  // 7.5 lies above 2pi (6.283...), so a full turn has to come off, leaving about 1.217; 0.5 needs
  // no such reduction.
  void benchSinKernel34Mid(void)   { run("sin 7.5 rad, 75-digit kernel -> real34", "7.5", sinRadianBody, ITERATIONS_75); }
  void benchSinKernel34Huge(void)  { run("sin 1E300 rad, 75-digit kernel -> real34", "1E300", sinRadianBody, ITERATIONS_75 / 4); }
  // 360 degrees is an exact period: 1E6000 leaves exactly 280. The same number in radians needs
  // thousands of digits of 2pi, hence only 40 iterations there.
  void benchSinKernel34DegBig(void) { run("sin 1E6000 deg, 75-digit kernel -> real34", "1E6000", sinDegreeBody, ITERATIONS_75 / 4); }
  void benchSinKernel34Big(void)   { run("sin 1E6000 rad, 75-digit kernel -> real34", "1E6000", sinRadianBody, 40); }
  void benchSinCosTan75(void)      { run("sin, cos, tan 1.2345... rad, 75 digits", X, sinCosTanBody, ITERATIONS_75); }
  void benchSin51(void)            { run("sin 1.2345... rad, ctxtReal39 (51-digit kernel)", X, sin39Body, ITERATIONS_75); }
  void benchAtan75(void)           { run("atan 1.2345..., ctxtReal75", X, atan75Body, ITERATIONS_75); }
  void benchMod2Pi300(void)        { run("mod2Pi 1E300 -> 75 digits", "1E300", mod2PiBody, ITERATIONS_75 / 4); }
  void benchMod2Pi7(void)          { run("mod2Pi 7.5 -> 75 digits", "7.5", mod2PiBody, ITERATIONS_75); }
  void benchBigMod7(void)          { run("Kavlo_BigMod 7.5 by 2pi -> 75 digits", "7.5", bigModBody, ITERATIONS_75); }
  void benchExp75(void)            { run("decNumberExp 1.2345..., 75 digits", X, expBody, ITERATIONS_75); }
  void benchLn75(void)             { run("decNumberLn 1.2345..., 75 digits", X, lnBody, ITERATIONS_75); }
  // The operand is written out to the full precision, because a short one such as X would make the
  // multiplication cheaper.
  void benchMultiply75(void)       { run("decNumberMultiply, 75 digits", "1.23456789012345678901234567890123456789012345678901234567890123456789012345", multiplyBody, ITERATIONS_75 * 10); }
  void benchDivide75(void)         { run("decNumberDivide 1/x, 75 digits", "1.23456789012345678901234567890123456789012345678901234567890123456789012345", divideBody, ITERATIONS_75 * 10); }
  // Same argument and iteration count as benchMod2Pi300, so the two times compare directly.
  void benchRemainder300(void)     { run("decNumberRemainder 1E300 by 2pi, 12321 digits", "1E300", remainder12321Body, ITERATIONS_75 / 4); }
  void benchSin1071(void)          { run1071("sin 0.7 rad, 1071-digit kernel", "0.7", sin1071Body, ITERATIONS_1071); }
  void benchExp1071(void)          { run1071("decNumberExp 0.7, 1071 digits", "0.7", exp1071Body, ITERATIONS_1071); }

  // A new benchmark needs its function above and a registration here.
  BENCHMARK_REGISTER(benchSinKernel34);
  BENCHMARK_REGISTER(benchSinKernel34Small);
  BENCHMARK_REGISTER(benchSinKernel34Deg);
  BENCHMARK_REGISTER(benchSinKernel34Mid);
  BENCHMARK_REGISTER(benchSinKernel34Huge);
  BENCHMARK_REGISTER(benchSinKernel34DegBig);
  BENCHMARK_REGISTER(benchSinKernel34Big);
  BENCHMARK_REGISTER(benchSinCosTan75);
  BENCHMARK_REGISTER(benchSin51);
  BENCHMARK_REGISTER(benchAtan75);
  BENCHMARK_REGISTER(benchMod2Pi300);
  BENCHMARK_REGISTER(benchMod2Pi7);
  BENCHMARK_REGISTER(benchBigMod7);
  BENCHMARK_REGISTER(benchExp75);
  BENCHMARK_REGISTER(benchLn75);
  BENCHMARK_REGISTER(benchMultiply75);
  BENCHMARK_REGISTER(benchDivide75);
  BENCHMARK_REGISTER(benchRemainder300);
  BENCHMARK_REGISTER(benchSin1071);
  BENCHMARK_REGISTER(benchExp1071);
}
