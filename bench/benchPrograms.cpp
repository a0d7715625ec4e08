// Keystroke programs: a loop of 100 000 iterations run by the run loop with
// no screen refresh, reported as program steps per second.
#include "bench.h"

#include "settings/config.h"
#include "core/decimalLayer.h"
#include "core/error.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "programming/manage.h"

#include <chrono>
#include <cstring>

namespace {

#define ITERATIONS 100000
#define STEPS_PER_ITERATION 5  // LBL 01, 1, +, DSE 00, GTO 01

// LBL 'B', 0, LBL 01, 1, +, DSE 00, GTO 01, RTN, END
const uint8_t loopProgram[] = {
  0x01, 0xFD, 0x01, 'B',
  0x72, 0x08, 0x01, '0',
  0x01, 0x01,
  0x72, 0x08, 0x01, '1',
  0x5F,
  0x0A, 0x00,
  0x02, 0x01,
  0x04,
  0x85, 0xB2,
};

void loadLoop(void) {
  fnClPAll(CONFIRMED);
  makeRoomInProgramMemory(sizeof(loopProgram));
  memcpy(beginOfProgramMemory, loopProgram, sizeof(loopProgram));
  beginOfProgramMemory[sizeof(loopProgram)] = 0xFF;
  beginOfProgramMemory[sizeof(loopProgram) + 1] = 0xFF;
  firstFreeProgramByte = beginOfProgramMemory + sizeof(loopProgram);
  freeProgramBytes = (uint32_t)((uint8_t *)(ram + RAM_SIZE_IN_BLOCKS) - firstFreeProgramByte - 2);
  currentStep = beginOfProgramMemory;
  currentLocalStepNumber = 1;
  scanLabelsAndPrograms();
}

void benchProgramLoop(void) {
  installGmpMemoryFunctions();
  resetCalculatorMemoryAndRegisters();
  loadLoop();
  reallocateRegister(0, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  int32ToReal34(REGISTER_REAL34_DATA(0), ITERATIONS);
  const calcRegister_t label = findNamedLabel("B");
  const auto start = std::chrono::steady_clock::now();
  lastErrorCode = ERROR_NONE;
  reallyRunFunction(ITM_XEQ, (uint16_t)label);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double steps = (double)ITERATIONS * STEPS_PER_ITERATION + 4;
  // The loop adds 1 per iteration: X must count them all.
  real34_t count;
  uint32_t status = 0;
  convertLongIntegerRegisterToReal34(REGISTER_X, &count);
  const bool complete = lastErrorCode == ERROR_NONE && getRegisterDataType(REGISTER_X) == dtLongInteger && real34ToInt32(&count, &status) == ITERATIONS;
  benchReport(complete ? "program loop of 100000 iterations" : "program loop FAILED", steps / seconds, "steps/s");
}

}  // namespace

BENCHMARK_REGISTER(benchProgramLoop);
