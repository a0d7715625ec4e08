// Speed of the special-function kernels (Γ, ln Γ, erf, erfc, ζ, W₀, the
// AGM and K(m) at 39 digits, what the items use) and of the exact factorial
// and binomial coefficient through their items beside GMP's bare mpz_fac_ui
// and mpz_bin_ui.
//
// Each kernel body cycles through the 16 arguments of its list;
// bench/compareSpecialFunctions.py reads the same lists from this file and
// times mpmath on them.
#include "bench.h"

#include "settings/config.h"
#include "core/decimalLayer.h"
#include "core/items.h"
#include "core/longIntegerRegisters.h"
#include "core/memory.h"
#include "core/registers.h"
#include "constants.h"
#include "mathematics/agm.h"
#include "mathematics/bessel.h"
#include "mathematics/elliptic.h"
#include "mathematics/gammaKernels.h"
#include "mathematics/lambertW.h"
#include "mathematics/zetaFunction.h"
#include "mathematics/incompleteGamma.h"

#include <gmp.h>

namespace {
  // Length of every list and of its converted copy. A longer list does not compile; a shorter one
  // would leave null pointers at its end for setUp to convert.
  constexpr int ARGUMENTS = 16;

  // ARGUMENTS gamma
  const char *gammaArguments[ARGUMENTS] = {
    "0.5", "3.7", "12.25", "0.001234", "57.5", "1.5", "2.75", "100.3",
    "7.1", "0.3", "25.5", "4.4", "150.5", "9.9", "33.3", "1.1",
  };
  // ARGUMENTS loggamma
  const char *lnGammaArguments[ARGUMENTS] = {
    "0.5", "3.7", "12.25", "0.001234", "57.5", "1.5", "2.75", "100.3",
    "7.1", "0.3", "25.5", "1234.5", "150.5", "99999.5", "33.3", "1.1",
  };
  // ARGUMENTS erf
  const char *erfArguments[ARGUMENTS] = {
    "0.1", "0.5", "1", "1.5", "2", "3", "0.05", "0.75",
    "1.25", "2.5", "4", "0.3", "0.9", "1.8", "3.5", "5",
  };
  // ARGUMENTS erfc
  const char *erfcArguments[ARGUMENTS] = {
    "0.1", "0.5", "1", "1.5", "2", "3", "0.05", "0.75",
    "1.25", "2.5", "4", "0.3", "0.9", "1.8", "3.5", "10",
  };

  // ARGUMENTS zeta
  const char *zetaArguments[ARGUMENTS] = {
    "2", "3", "0.75", "1.5", "10", "2.5", "-1.5", "-7.25",
    "0.6", "4.4", "25", "-12.5", "1.00001", "7.7", "0.25", "-0.5",
  };
  // ARGUMENTS lambertw
  const char *lambertWArguments[ARGUMENTS] = {
    "0.5", "1", "2", "10", "100", "1E10", "-0.2", "-0.3",
    "-0.36", "0.001", "3.3", "50", "1E100", "-0.1", "7", "0.25",
  };
  // ARGUMENTS agm1
  const char *agmArguments[ARGUMENTS] = {
    "2", "0.5", "10", "0.001", "3.7", "1E10", "0.9", "1.1",
    "25", "0.25", "7", "100", "0.01", "1.5", "42", "0.75",
  };
  // ARGUMENTS ellipk
  const char *ellipkArguments[ARGUMENTS] = {
    "0.5", "0.1", "0.9", "0.99", "-1", "0.3", "0.7", "0.25",
    "-5", "0.999", "0.01", "0.6", "0.45", "-0.5", "0.8", "0.2",
  };
  // ARGUMENTS besselj0
  const char *besselJ0Arguments[ARGUMENTS] = {
    "0.5", "1", "2.5", "5", "10", "0.01", "3.7", "7.5",
    "15", "20", "30", "1.5", "12", "25", "40", "60",
  };

  // Filled from the string lists by setUp, so that no kernel body parses decimal text.
  real_t gammaArgs[ARGUMENTS], lnGammaArgs[ARGUMENTS], erfArgs[ARGUMENTS], erfcArgs[ARGUMENTS];
  real_t zetaArgs[ARGUMENTS], lambertWArgs[ARGUMENTS], agmArgs[ARGUMENTS], ellipkArgs[ARGUMENTS];
  real_t besselJ0Args[ARGUMENTS];
  // Every kernel overwrites this and nothing here reads it back: these runs measure time and do
  // not check values.
  real_t result;
  // A private copy of ctxtReal39: anything a kernel writes into its context, such as status bits,
  // stays out of the shared one.
  realContext_t ctx39;
  // Shared by all kernels and not reset between them, so a kernel goes on from the position the
  // last one reached. 2000 calls are 125 full rounds of 16, while 5000 are 312 rounds and 8 more
  // calls.
  int next = 0;

  void setUp(void) {
    // The function run passes setUp with every benchmark, so this guard keeps the lists from being
    // converted more than once.
    static bool done = false;
    if(done) {
      return;
    }
    done = true;
    ctx39 = ctxtReal39;
    benchStringsToReals(gammaArgs, gammaArguments, ARGUMENTS);
    benchStringsToReals(lnGammaArgs, lnGammaArguments, ARGUMENTS);
    benchStringsToReals(erfArgs, erfArguments, ARGUMENTS);
    benchStringsToReals(erfcArgs, erfcArguments, ARGUMENTS);
    benchStringsToReals(zetaArgs, zetaArguments, ARGUMENTS);
    benchStringsToReals(lambertWArgs, lambertWArguments, ARGUMENTS);
    benchStringsToReals(agmArgs, agmArguments, ARGUMENTS);
    benchStringsToReals(ellipkArgs, ellipkArguments, ARGUMENTS);
    benchStringsToReals(besselJ0Args, besselJ0Arguments, ARGUMENTS);
  }

  inline int step(void) {
    return benchNextIndex(next, ARGUMENTS);
  }

  void gammaKernel(void)   { Kavlo_Gamma(&gammaArgs[step()], &result, &ctx39); }
  void lnGammaKernel(void) { Kavlo_LnGamma(&lnGammaArgs[step()], &result, &ctx39); }
  void erfKernel(void)     { Kavlo_Erf(&erfArgs[step()], &result, &ctx39); }
  void erfcKernel(void)    { Kavlo_Erfc(&erfcArgs[step()], &result, &ctx39); }
  void zetaKernel(void)    { Kavlo_Zeta(&zetaArgs[step()], &result, &ctx39); }
  // false asks for the branch W0, which is real from -1/e, about -0.3679, upwards; the lowest
  // argument in the list, -0.36, lies just inside.
  void lambertWKernel(void) { Kavlo_LambertW(&lambertWArgs[step()], &result, false, &ctx39); }
  void agmKernel(void)     { realAgm(const_1, &agmArgs[step()], &result, &ctx39); }
  // Only K(m) is wanted, so the other outputs are null. K grows without bound as m nears 1, and
  // 0.999 is the closest argument in the list.
  void ellipkKernel(void)  { ellipticKE(&ellipkArgs[step()], &result, nullptr, nullptr, nullptr, &ctx39); }
  // const_0 is the order, which makes this J0.
  void besselJ0Kernel(void) { besselJ(const_0, &besselJ0Args[step()], &result, &ctx39); }

  void factorialItem(void) {
    // The item leaves its result in X, so 450 is stored again before each call; 450! has 1001
    // digits.
    convertInt32ToLongIntegerRegister(450, REGISTER_X);
    reallyRunFunction(ITM_XFACT, NOPARAM);
  }
  void combItem(void) {
    // n goes in Y and k in X; the coefficient has 300 digits.
    convertInt32ToLongIntegerRegister(1000, REGISTER_Y);
    convertInt32ToLongIntegerRegister(500, REGISTER_X);
    reallyRunFunction(ITM_COMB, NOPARAM);
  }
  void factorialGmp(void) {
    // Allocating and freeing the number is part of the measured body. No mpz_t outlives a call, so
    // the later change of memory functions leaves no block to be freed by the wrong one.
    mpz_t f;
    mpz_init(f);
    mpz_fac_ui(f, 450);
    mpz_clear(f);
  }
  void combGmp(void) {
    mpz_t n, c;
    // mpz_bin_ui takes n as an mpz_t, so building it is counted as well.
    mpz_init_set_ui(n, 1000);
    mpz_init(c);
    mpz_bin_ui(c, n, 500);
    mpz_clear(c);
    mpz_clear(n);
  }

  void run(const char *name, void (*body)(void), long iterations) {
    benchRun(name, setUp, body, iterations);
  }

  void benchSpecialFunctions(void) {
    run("specialFunctions: Kavlo_Gamma, 39 digits", gammaKernel, 20000);
    run("specialFunctions: Kavlo_LnGamma, 39 digits", lnGammaKernel, 20000);
    run("specialFunctions: Kavlo_Erf, 39 digits", erfKernel, 20000);
    run("specialFunctions: Kavlo_Erfc, 39 digits", erfcKernel, 20000);
    run("specialFunctions: Kavlo_Zeta, 39 digits", zetaKernel, 2000);
    run("specialFunctions: Kavlo_LambertW, 39 digits", lambertWKernel, 5000);
    run("specialFunctions: realAgm(1, x), 39 digits", agmKernel, 5000);
    run("specialFunctions: ellipticKE K(m), 39 digits", ellipkKernel, 5000);
    run("specialFunctions: besselJ J0(x), 39 digits", besselJ0Kernel, 2000);
    run("specialFunctions: mpz_fac_ui(450)", factorialGmp, 100000);
    run("specialFunctions: mpz_bin_ui(1000, 500)", combGmp, 100000);
    // The items need the registers, which setUp does not prepare, so the reset has to come before
    // the next two runs. The bare GMP runs above are done before this call installs the
    // calculator's memory functions.
    installGmpMemoryFunctions();
    resetCalculatorMemoryAndRegisters();
    run("specialFunctions: x! of 450 (item)", factorialItem, 50000);
    run("specialFunctions: COMB(1000, 500) (item)", combItem, 50000);
  }
}  // namespace

BENCHMARK_REGISTER(benchSpecialFunctions);
