// Benchmarks of the calculator core. Each benchmark file registers its
// measurements at static-initialisation time; benchMain runs them all and
// prints one line per measurement. Run them from an optimised build only.
#pragma once

#include "core/decimalLayer.h"
#include "core/typeDefinitions.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

void registerBenchmark(const char *name, void (*fn)(void));

// Runs body() iterations times (after a short warm-up) and answers the mean
// time of one call in nanoseconds.
double benchNanosecondsPerCall(void (*body)(void), long iterations);

// Times body() alone: one warm-up batch, then batches of batchSize calls;
// before each call putBack() runs and after it afterwards(timed) (timed
// false in the warm-up), both untimed. Answers the lowest of the batches'
// mean times of one call, in nanoseconds, so that a moment of load
// elsewhere counts less.
double benchFastestBatchMean(void (*putBack)(void), void (*body)(void), void (*afterwards)(bool timed), int batches, int batchSize);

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

// Resets the calculator as the program does when it starts without a backup
// (the Fyrel f g layout, normal mode, no key held, the screen drawn), for
// the benchmarks of keys and script commands.
void benchFreshCalculator(void);

// fyrelBench --items: times the named items requested on standard input
// (bench/benchItems.cpp describes the requests); answers the exit status.
int benchServeItems(void);

// While it lives, standard output goes to /dev/null: the calculator writes
// trace lines there (each refresh, each script command), which stay part of
// the measured cost without mixing into the report.
struct benchQuietStdout_t {
  int saved, devNull;
  benchQuietStdout_t(void) {
    fflush(stdout);
    saved   = dup(STDOUT_FILENO);
    devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDOUT_FILENO);
  }
  ~benchQuietStdout_t(void) {
    fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(devNull);
    close(saved);
  }
};

#define BENCHMARK_REGISTER(fn) \
  static const bool fn##Registered = (registerBenchmark(#fn, fn), true)
