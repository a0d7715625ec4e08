// The cost of the frame every item runs in.
#include "bench.h"

#include "settings/config.h"
#include "core/items.h"
#include "core/memory.h"

namespace {

void runTrivialItem(void) {
  reallyRunFunction(ITM_NOP, NOPARAM);
}

void runLocRCount(void) {
  reallyRunFunction(ITM_LocRQ, NOPARAM);
}

void benchDispatcher(void) {
  installGmpMemoryFunctions();
  resetCalculatorMemoryAndRegisters();
  benchReport("reallyRunFunction(NOP)", benchNanosecondsPerCall(runTrivialItem, 2000000), "ns/item");
  benchReport("reallyRunFunction(LocR#) with snapshot", benchNanosecondsPerCall(runLocRCount, 500000), "ns/item");
}

}  // namespace

BENCHMARK_REGISTER(benchDispatcher);
