/*
 * Runs the registered benchmarks that match the command line and supplies the timing and reporting
 * they share. Registration fills a single list, which main walks in order after
 * startInteractionLayer. The timing functions return nanoseconds, so a caller scales the value to
 * its own unit before benchReport prints it.
 */
#include "bench.h"
#include "keyboard/keyHandling.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
  struct benchmark_t {
    const char *name;
    void (*fn)(void);
  };

  // A static inside the function is built on first use, so a registration made while another
  // file's globals are initialised finds the list ready.
  std::vector<benchmark_t> &benchmarks() {
    static std::vector<benchmark_t> list;
    return list;
  }
}

void registerBenchmark(const char *name, void (*fn)(void)) {
  benchmarks().push_back({name, fn});
}

// Warms up with a tenth of the calls plus one, untimed: 200 iterations are preceded by 21. The
// count must be above zero, as it divides the total.
double benchNanosecondsPerCall(void (*body)(void), long iterations) {
  for(long i = 0; i < iterations / 10 + 1; i++) {
    body();
  }
  const auto start = std::chrono::steady_clock::now();
  for(long i = 0; i < iterations; i++) {
    body();
  }
  const auto stop = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(stop - start).count() / (double)iterations;
}

double benchFastestBatchMean(void (*putBack)(void), void (*body)(void), void (*afterwards)(bool timed), int batches, int batchSize) {
  double fastest = 0;
  for(int batch = 0; batch <= batches; batch++) {
    double nanoseconds = 0;
    for(int i = 0; i < batchSize; i++) {
      putBack();
      const auto start = std::chrono::steady_clock::now();
      body();
      const auto stop = std::chrono::steady_clock::now();
      afterwards(batch > 0);
      nanoseconds += std::chrono::duration<double, std::nano>(stop - start).count();
    }
    const double mean = nanoseconds / (double)batchSize;
    // Batch 0 is a warm-up and its mean is dropped; batch 1 sets the first value, since the
    // initial 0 would beat any real mean.
    if(batch == 1 || (batch > 1 && mean < fastest)) {
      fastest = mean;
    }
  }
  return fastest;
}

void benchReport(const char *name, double value, const char *unit) {
  printf("%-48s %12.1f %s\n", name, value, unit);
}

void benchRun(const char *name, void (*setUp)(void), void (*body)(void), long iterations) {
  if(setUp != nullptr) {
    setUp();
  }
  benchReport(name, benchNanosecondsPerCall(body, iterations), "ns/call");
}

void benchStringsToReals(real_t *reals, const char *const *texts, int count) {
  realContext_t ctx = ctxtReal75;
  for(int i = 0; i < count; i++) {
    stringToReal(&reals[i], texts[i], &ctx);
  }
}

// Usage: fyrelBench [substring]: runs the benchmarks whose name contains it;
// fyrelBench --items: serves the item timings of benchItems.cpp.
int main(int argc, char **argv) {
  startInteractionLayer();
  if(argc == 2 && strcmp(argv[1], "--items") == 0) {
    return benchServeItems();
  }
  for(const benchmark_t &b : benchmarks()) {
    // Testing argc first keeps strstr from being given a null argv[1].
    if(argc < 2 || strstr(b.name, argv[1]) != nullptr) {
      b.fn();
    }
  }
  return 0;
}
