// The order statistics of a full STATS (4095 points of 34-digit values in
// no particular order): time of one MEDIAN, MAD and PCTILE, each ordering
// both columns.
#include "bench.h"

#include "settings/config.h"
#include "core/decimalLayer.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/namedVariables.h"
#include "core/registers.h"
#include "mathematics/matrixServices.h"
#include "statistics/stats.h"

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace {

// Rows of two columns, so makeFullStats fills 2 x 4095 = 8190 real34 elements.
#define POINTS 4095
#define RUNS   20

// The full matrix is laid out by hand: the register allocator's margin lets
// no item build a matrix of half the memory.
bool makeFullStats(void) {
  installGmpMemoryFunctions();
  resetCalculatorMemoryAndRegisters();
  const calcRegister_t stats = findOrAllocateNamedVariable("STATS");
  // The extra block holds the matrix header, which sits ahead of the elements.
  const size_t blocks = (size_t)POINTS * 2 * REAL34_SIZE_IN_BLOCKS + 1;
  void *data = allocPelmoBlocks(blocks);
  if(stats == INVALID_VARIABLE || data == nullptr) {
    return false;
  }
  // The old size is read from the variable itself, so this has to come before its data pointer and
  // type are replaced.
  freePelmoBlocks(getRegisterDataPointer(stats), getRegisterFullSizeInBlocks(stats));
  matrixHeader_t *header = (matrixHeader_t *)data;
  header->header = 0;
  header->matrixRows = POINTS;
  header->matrixColumns = 2;
  setRegisterDataPointer(stats, data);
  setRegisterDataType(stats, dtReal34Matrix, amNone);
  real34_t *elements = REGISTER_REAL34_MATRIX_ELEMENTS(stats);
  uint64_t seed = 0x2545F4914F6CDD1Dull;
  for(size_t k = 0; k < (size_t)POINTS * 2; k++) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    char text[64];
    // The fixed starting seed gives the same values in every run. The top 20 bits less 500000 make
    // an integer part from -500000 to 548575, and zero-padded fields of 16 and 9 digits make 25
    // decimals.
    snprintf(text, sizeof(text), "%lld.%016llu%09llu", (long long)(seed >> 44) - 500000, (unsigned long long)(seed % 10000000000000000ull),
             (unsigned long long)((seed >> 20) % 1000000000ull));
    stringToReal34(elements + k, text, &ctxtReal34);
  }
  // Cleared here so that the value returned tells only of rebuilding the sums from the new matrix.
  lastErrorCode = ERROR_NONE;
  initStatisticalSums();
  reLoadStatisticalSums();
  return lastErrorCode == ERROR_NONE;
}

void timeItem(const char *name, int16_t item) {
  FILE *saved = stdout;
  stdout = fopen("/dev/null", "w");
  bool ok = makeFullStats();
  const auto start = std::chrono::steady_clock::now();
  // A failed set-up means no run at all, and the first failing item ends the loop; the title then
  // says FAILED, since the figure is no longer a mean over 20 runs.
  for(int i = 0; i < RUNS && ok; i++) {
    reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
    stringToReal34(REGISTER_REAL34_DATA(REGISTER_X), "37.5", &ctxtReal34);
    lastErrorCode = ERROR_NONE;
    reallyRunFunction(item, NOPARAM);
    ok = lastErrorCode == ERROR_NONE;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  fclose(stdout);
  // Put back before benchReport, which would otherwise run with stdout on a closed stream.
  stdout = saved;
  char title[96];
  snprintf(title, sizeof(title), "%s of a full STATS%s", name, ok ? "" : " FAILED");
  benchReport(title, seconds * 1e3 / RUNS, "ms/item");
}

void benchMedianFullStats(void) {
  timeItem("MEDIAN", ITM_MEDIAN);
}

void benchMADFullStats(void) {
  timeItem("MAD", ITM_MAD);
}

void benchPercentileFullStats(void) {
  timeItem("PCTILE", ITM_PERCENTILE);
}

}  // namespace

BENCHMARK_REGISTER(benchMedianFullStats);
BENCHMARK_REGISTER(benchMADFullStats);
BENCHMARK_REGISTER(benchPercentileFullStats);
