// The cost of the frame every item runs in: NOP, LocR# (with its undo
// snapshot), and a real multiplication through the dispatcher beside the
// undo snapshot and the multiplication called directly; NOP again with a
// 10 x 10 real matrix in X in ALL, whose height on the stack screen every
// item outside a program works out again.
#include "bench.h"

#include "settings/config.h"
#include "core/decimalLayer.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/registers.h"
#include "core/stack.h"
#include "mathematics/matrixServices.h"
#include "mathematics/multiplication.h"

#include <cstdio>

namespace {

real34_t factorY, factorX;

void putFactors(void) {
  reallocateRegister(REGISTER_Y, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  *REGISTER_REAL34_DATA(REGISTER_Y) = factorY;
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  *REGISTER_REAL34_DATA(REGISTER_X) = factorX;
}

void runTrivialItem(void) {
  reallyRunFunction(ITM_NOP, NOPARAM);
}

void runLocRCount(void) {
  reallyRunFunction(ITM_LocRQ, NOPARAM);
}

void runMultiplyItem(void) {
  putFactors();
  reallyRunFunction(ITM_MULT, NOPARAM);
}

void runMultiplyAlone(void) {
  putFactors();
  saveForUndo();
  fnMultiply(NOPARAM);
}

void benchDispatcher(void) {
  installGmpMemoryFunctions();
  resetCalculatorMemoryAndRegisters();
  stringToReal34(&factorY, "1.5", &ctxtReal34);
  stringToReal34(&factorX, "2.718281828459045235360287471352662", &ctxtReal34);
  benchReport("reallyRunFunction(NOP)", benchNanosecondsPerCall(runTrivialItem, 2000000), "ns/item");
  benchReport("reallyRunFunction(LocR#) with snapshot", benchNanosecondsPerCall(runLocRCount, 500000), "ns/item");
  benchReport("reallyRunFunction(MULT) on two reals", benchNanosecondsPerCall(runMultiplyItem, 500000), "ns/item");
  benchReport("saveForUndo + fnMultiply on two reals", benchNanosecondsPerCall(runMultiplyAlone, 500000), "ns/call");

  // X: the 10 x 10 matrix of the screen benchmark, values of up to 16 digits
  if(benchTenByTenMatrix(REGISTER_X)) {
    const uint8_t savedFormat = displayFormat;
    displayFormat = DF_ALL;
    benchReport("reallyRunFunction(NOP), 10 x 10 matrix in X, ALL", benchNanosecondsPerCall(runTrivialItem, 2000) / 1000.0, "us/item");
    displayFormat = savedFormat;
  }
}

}  // namespace

BENCHMARK_REGISTER(benchDispatcher);
