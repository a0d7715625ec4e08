// Speed of the logarithm and exponential kernels beside the decimal
// library's own ln and exp on the same arguments.
//
// Each body cycles through 16 arguments of 34 digits spread over the
// kernel's domain, so that no single reduction path is measured. The
// kernels run at 39 digits (what the items use before storing 34 digits)
// and at 34 and 75 digits; the library at 34 digits (and 75 for ln and
// exp). ln(1 + x) and e^x - 1 have no library function: the library rows
// for them are ln of the rounded 1 + x and exp minus 1, which are neither
// accurate for small x nor cheaper, and are shown only as a yardstick.
#include "bench.h"

#include "core/decimalLayer.h"
#include "mathematics/logarithmKernels.h"

#include "constants.h"

namespace {
  constexpr int ARGUMENTS = 16;

  const char *lnArguments[ARGUMENTS] = {
    "0.7071067811865475244008443621048490", "1.000000123456789012345678901234567", "2.718281828459045235360287471352662",
    "9.999999999999999999999999999999999", "1.234567890123456789012345678901234E-300", "3.141592653589793238462643383279503E+200",
    "0.5000000000000000000000000000000001", "123456.7890123456789012345678901234", "1.999999999999999999999999999999999",
    "7.777777777777777777777777777777777E+5000", "0.0123456789012345678901234567890123", "1.5",
    "0.9999876543210987654321098765432109", "4.294967296000000000000000000000000E+9", "6.02214076E+23", "1.00001",
  };
  const char *smallArguments[ARGUMENTS] = {   // ln(1 + x), e^x - 1
    "1.234567890123456789012345678901234E-7", "-0.2718281828459045235360287471352662", "0.5772156649015328606065120900824024",
    "3.141592653589793238462643383279503E-20", "-9.999999999999999999999999999999999E-4", "0.0314159265358979323846264338327950",
    "1.414213562373095048801688724209698", "-0.6931471805599453094172321214581766", "2.5E-3", "7.389056098930650227230427460575008",
    "-1.0E-12", "0.1234567890123456789012345678901234", "4.4", "-0.05", "6.02214076E-10", "0.9",
  };
  const char *expArguments[ARGUMENTS] = {
    "1", "-0.6931471805599453094172321214581766", "2.302585092994045684017991454684364", "-123.4567890123456789012345678901234",
    "0.001234567890123456789012345678901234", "45.67890123456789012345678901234567", "-7.777777777777777777777777777777777",
    "1234.567890123456789012345678901234", "-0.5", "3.14159265358979323846264338327950", "-45000.12345678901234567890123456",
    "0.1", "14.14213562373095048801688724209698", "-1.000000000000000000000000000000001E-5", "99.5", "-2.5",
  };

  real_t lnArgs[ARGUMENTS], smallArgs[ARGUMENTS], expArgs[ARGUMENTS];
  real_t onePlusSmall[ARGUMENTS];
  real_t result;
  realContext_t ctx34, ctx39, ctx75;
  int next = 0;

  void setUp(void) {
    static bool done = false;
    if(done) {
      return;
    }
    done = true;
    ctx34 = ctxtReal34;
    ctx39 = ctxtReal39;
    ctx75 = ctxtReal75;
    benchStringsToReals(lnArgs, lnArguments, ARGUMENTS);
    benchStringsToReals(smallArgs, smallArguments, ARGUMENTS);
    benchStringsToReals(expArgs, expArguments, ARGUMENTS);
    for(int i = 0; i < ARGUMENTS; i++) {
      realAdd(&onePlusSmall[i], &smallArgs[i], const_1, &ctx34);
    }
  }

  inline int step(void) {
    return benchNextIndex(next, ARGUMENTS);
  }

  void lnKernel39(void)   { Kavlo_Ln(&lnArgs[step()], &result, &ctx39); }
  void lnKernel34(void)   { Kavlo_Ln(&lnArgs[step()], &result, &ctx34); }
  void lnKernel75(void)   { Kavlo_Ln(&lnArgs[step()], &result, &ctx75); }
  void lnLibrary34(void)  { decNumberLn(&result, &lnArgs[step()], &ctx34); }
  void lnLibrary75(void)  { decNumberLn(&result, &lnArgs[step()], &ctx75); }

  void ln1pKernel39(void)  { Kavlo_Ln1P(&smallArgs[step()], &result, &ctx39); }
  void ln1pKernel34(void)  { Kavlo_Ln1P(&smallArgs[step()], &result, &ctx34); }
  void ln1pLibrary34(void) { decNumberLn(&result, &onePlusSmall[step()], &ctx34); }

  void expm1Kernel39(void)  { Kavlo_ExpM1(&smallArgs[step()], &result, &ctx39); }
  void expm1Kernel34(void)  { Kavlo_ExpM1(&smallArgs[step()], &result, &ctx34); }
  void expm1Library34(void) { decNumberExp(&result, &smallArgs[step()], &ctx34); decNumberSubtract(&result, &result, const_1, &ctx34); }

  void expKernel39(void)   { realExp(&expArgs[step()], &result, &ctx39); }
  void expKernel34(void)   { realExp(&expArgs[step()], &result, &ctx34); }
  void expKernel75(void)   { realExp(&expArgs[step()], &result, &ctx75); }
  void expLibrary34(void)  { decNumberExp(&result, &expArgs[step()], &ctx34); }
  void expLibrary75(void)  { decNumberExp(&result, &expArgs[step()], &ctx75); }

  void pow10Kernel39(void) { realPower10(&smallArgs[step()], &result, &ctx39); }

  void run(const char *name, void (*body)(void), long iterations) {
    benchRun(name, setUp, body, iterations);
  }

  void benchLogarithms(void) {
    run("Kavlo_Ln, 39 digits", lnKernel39, 200000);
    run("Kavlo_Ln, 34 digits", lnKernel34, 200000);
    run("decNumberLn, 34 digits", lnLibrary34, 4000);
    run("Kavlo_Ln, 75 digits", lnKernel75, 200000);
    run("decNumberLn, 75 digits", lnLibrary75, 2000);
    run("Kavlo_Ln1P, 39 digits", ln1pKernel39, 200000);
    run("Kavlo_Ln1P, 34 digits", ln1pKernel34, 200000);
    run("decNumberLn of 1 + x, 34 digits", ln1pLibrary34, 4000);
    run("Kavlo_ExpM1, 39 digits", expm1Kernel39, 200000);
    run("Kavlo_ExpM1, 34 digits", expm1Kernel34, 200000);
    run("decNumberExp - 1, 34 digits", expm1Library34, 40000);
  }

  void benchExponentials(void) {
    run("realExp, 39 digits", expKernel39, 200000);
    run("realExp, 34 digits", expKernel34, 200000);
    run("decNumberExp, 34 digits", expLibrary34, 40000);
    run("realExp, 75 digits", expKernel75, 200000);
    run("decNumberExp, 75 digits", expLibrary75, 20000);
    run("realPower10, 39 digits", pow10Kernel39, 200000);
  }
}

BENCHMARK_REGISTER(benchLogarithms);
BENCHMARK_REGISTER(benchExponentials);
