// The cost of the frame every item runs in: NOP, LocR# (with its undo
// snapshot), and a real multiplication through the dispatcher beside the
// undo snapshot and the multiplication called directly; the square root of
// a real beside NOP (in degrees, the calculator's start mode), the two
// timed in turns, with their ratio, and the root's kernel alone; NOP again
// with a 10 x 10 real matrix in X in ALL, whose height on the stack screen
// every item outside a program works out again.
#include "bench.h"

#include "settings/config.h"
#include "core/decimalLayer.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/registers.h"
#include "core/stack.h"
#include "mathematics/matrixServices.h"
#include "mathematics/multiplication.h"
#include "mathematics/shortPathKernels.h"

#include <algorithm>
#include <cstdio>

namespace {

real34_t factorY, factorX;
real34_t rootResult;
realContext_t rootContext;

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

void putSquareRootArgument(void) {
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  *REGISTER_REAL34_DATA(REGISTER_X) = factorX;
}

void runSquareRootItem(void) {
  putSquareRootArgument();
  reallyRunFunction(ITM_SQUAREROOTX, NOPARAM);
}

void runTrivialItemOnReal(void) {
  putSquareRootArgument();
  reallyRunFunction(ITM_NOP, NOPARAM);
}

void runSquareRootKernel(void) {
  Kavlo_SquareRootReal34(&factorX, &rootResult, &rootContext);
}

// The square root and NOP on the same real in X (put back before each
// call, inside the timing for both) over the stack of reals of a fresh
// calculator, in alternating batches of 20000 calls: the fastest batch of
// each counts, so that both see the same load.
void benchSquareRootBesideNop(void) {
  resetCalculatorMemoryAndRegisters();
  const uint8_t savedMode = currentAngularMode;
  currentAngularMode = amDegree;
  double root = 1e30, nop = 1e30;
  for(int turn = 0; turn < 40; turn++) {
    root = std::min(root, benchNanosecondsPerCall(runSquareRootItem, 20000));
    nop = std::min(nop, benchNanosecondsPerCall(runTrivialItemOnReal, 20000));
  }
  currentAngularMode = savedMode;
  printf("%-48s %12.1f ns/item  NOP %.1f ns/item  ratio %.2f\n", "reallyRunFunction(SQRT) on a real, DEG", root, nop, root / nop);
  rootContext = shortPathContext();
  benchReport("Kavlo_SquareRootReal34 alone", benchNanosecondsPerCall(runSquareRootKernel, 2000000), "ns/call");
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
  benchSquareRootBesideNop();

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
