// Speed of the number-theory items through the dispatcher: PRIME? of a
// 300-digit prime, NEXTP above 10^100 and FACTORS of a product of two
// 10-digit primes. bench/compareNumberTheory.py reads the same arguments
// from this file and times sympy's isprime, nextprime and factorint on them.
#include "bench.h"

#include "settings/config.h"
#include "core/items.h"
#include "core/longIntegerRegisters.h"
#include "core/memory.h"
#include "core/registers.h"

#include <gmp.h>

namespace {
  // ARGUMENT isprime
  const char *primeArgument = "100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000669";
  // ARGUMENT nextprime
  const char *nextPrimeArgument = "10000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000";
  // ARGUMENT factorint
  const char *factorsArgument = "1000000016000000063";

  void setLongIntegerX(const char *text) {
    mpz_t n;
    mpz_init_set_str(n, text, 10);
    convertLongIntegerToLongIntegerRegister(n, REGISTER_X);
    mpz_clear(n);
  }

  void primeItem(void) {
    setLongIntegerX(primeArgument);
    reallyRunFunction(ITM_PRIME, NOPARAM);
  }
  void nextPrimeItem(void) {
    setLongIntegerX(nextPrimeArgument);
    reallyRunFunction(ITM_NEXTP, NOPARAM);
  }
  void factorsItem(void) {
    setLongIntegerX(factorsArgument);
    reallyRunFunction(ITM_FACTORS, NOPARAM);
  }

  void setUp(void) {
    static bool done = false;
    if(!done) {
      done = true;
      installGmpMemoryFunctions();
      resetCalculatorMemoryAndRegisters();
    }
  }

  void benchNumberTheory(void) {
    benchRun("numberTheory: PRIME? of a 300-digit prime (item)", setUp, primeItem, 200);
    benchRun("numberTheory: NEXTP of 10^100 (item)", setUp, nextPrimeItem, 200);
    benchRun("numberTheory: FACTORS of 1000000007 x 1000000009 (item)", setUp, factorsItem, 50);
  }
}  // namespace

BENCHMARK_REGISTER(benchNumberTheory);
