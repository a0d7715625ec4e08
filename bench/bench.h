// Benchmarks of the calculator core. Each benchmark file registers its
// measurements at static-initialisation time; benchMain runs them all and
// prints one line per measurement. Run them from an optimised build only.
#pragma once

#include "core/decimalLayer.h"
#include "core/typeDefinitions.h"

void registerBenchmark(const char *name, void (*fn)(void));

// Runs body() iterations times (after a short warm-up) and answers the mean
// time of one call in nanoseconds.
double benchNanosecondsPerCall(void (*body)(void), long iterations);

// Prints "name: value unit" in the common format.
void benchReport(const char *name, double value, const char *unit);

// Runs setUp() (when given), then times body() and reports the mean time of
// one call under name in ns/call.
void benchRun(const char *name, void (*setUp)(void), void (*body)(void), long iterations);

// Reads count decimal texts into reals at 75 digits.
void benchStringsToReals(real_t *reals, const char *const *texts, int count);

// Answers the next of count cycling indices (count a power of two).
inline int benchNextIndex(int &index, int count) {
  index = (index + 1) & (count - 1);
  return index;
}

// Fills regist with the 10 x 10 real matrix of the screen benchmarks (values
// of up to 16 digits, every third an integer); false without memory.
bool benchTenByTenMatrix(calcRegister_t regist);

// fyrelBench --items: times the named items requested on standard input
// (bench/benchItems.cpp describes the requests); answers the exit status.
int benchServeItems(void);

#define BENCHMARK_REGISTER(fn) \
  static const bool fn##Registered = (registerBenchmark(#fn, fn), true)
