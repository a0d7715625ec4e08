// Script commands through the script engine, in process and headless: the
// interpreter that ulmet runs (initDSL once, then Jim_Eval of the script
// text, as --exec does for its commands, so each evaluation parses the text
// again), on a freshly reset calculator. Before each evaluation the stack is
// put back; after it the result is checked, or the line says FAILED. Lines:
//
//   script nim 2.5; nim 0.25; catfn +: T µs per command
//       the three commands as one script, its time divided by three (the
//       time of the whole script follows on the line);
//   script catfn + (Y 2.5, X 0.25): T µs per command
//       catfn + alone, the reals put into Y and X directly;
//   script catfn x⇄y (Y 2.5, X 0.25): T µs per command
//   script catfn x⇄y (Y 2.5, X 20 x 20 real matrix, 34 digits): T µs per command
//       x⇄y as a cheap item, on two reals and with X a 20 x 20 real matrix
//       of 34-digit values: the undo snapshot before the item copies the
//       matrix, the swap itself exchanges the register headers, and no
//       refresh draws it (a script command does not refresh the screen;
//       its trace is the one line naming the item).
//
// T is the lowest of 50 means over 100 evaluations (after 100 of warm-up;
// the stack is put back between them untimed), with standard output sent to
// /dev/null: the trace the engine and the calculator print for each
// command (unbuffered once the engine is set up) is written there and
// counted in T. The engine runs on the headless platform layer, whose
// pending events run nothing.
#include "bench.h"

#include "core/decimalLayer.h"
#include "core/error.h"
#include "core/registers.h"
#include "keyboard/calculatorEntry.h"
#include "mathematics/matrixServices.h"
#include "pelmo-gtk/commandLine.h"
#include "ulmet/dslEngine.h"
#include "ulmet/dslRunCommands.h"

#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

#define MATRIX_SIDE       20
#define SCRIPT_BATCHES    50
#define SCRIPT_BATCH_SIZE 100

real34_t matrixElements[MATRIX_SIDE * MATRIX_SIDE];

void setReal(calcRegister_t regist, const char *text) {
  reallocateRegister(regist, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  stringToReal34(REGISTER_REAL34_DATA(regist), text, &ctxtReal34);
}

bool realIs(calcRegister_t regist, const char *expected) {
  if(getRegisterDataType(regist) != dtReal34) {
    return false;
  }
  char text[REAL34_STRING_LENGTH];
  real34ToString(REGISTER_REAL34_DATA(regist), text);
  return strcmp(text, expected) == 0;
}

// 400 values of 34 significant digits, signs and exponents mixed.
void makeMatrixElements(void) {
  uint32_t state = 12345;
  for(int i = 0; i < MATRIX_SIDE * MATRIX_SIDE; i++) {
    char text[64];
    int length = 0;
    if(i % 3 == 1) {
      text[length++] = '-';
    }
    for(int digit = 0; digit < 34; digit++) {
      state = state * 1103515245u + 12345u;
      text[length++] = (char)('0' + (digit == 0 ? 1 + (state >> 16) % 9 : (state >> 16) % 10));
      if(digit == 0) {
        text[length++] = '.';
      }
    }
    snprintf(text + length, sizeof(text) - length, "e%d", i % 21 - 10);
    stringToReal34(&matrixElements[i], text, &ctxtReal34);
  }
}

void putTwoReals(void) {
  setReal(REGISTER_T, "0");
  setReal(REGISTER_Z, "0");
  setReal(REGISTER_Y, "2.5");
  setReal(REGISTER_X, "0.25");
}

void putRealAndMatrix(void) {
  setReal(REGISTER_T, "0");
  setReal(REGISTER_Z, "0");
  setReal(REGISTER_Y, "2.5");
  if(initMatrixRegister(REGISTER_X, MATRIX_SIDE, MATRIX_SIDE, false)) {
    memcpy(REGISTER_REAL34_MATRIX_ELEMENTS(REGISTER_X), matrixElements, sizeof(matrixElements));
  }
}

bool sumInX(void) {
  return realIs(REGISTER_X, "2.75");
}

bool realsSwapped(void) {
  return realIs(REGISTER_X, "2.5") && realIs(REGISTER_Y, "0.25");
}

bool matrixSwapped(void) {
  return realIs(REGISTER_X, "2.5") && getRegisterDataType(REGISTER_Y) == dtReal34Matrix
         && memcmp(REGISTER_REAL34_MATRIX_ELEMENTS(REGISTER_Y), matrixElements, sizeof(matrixElements)) == 0;
}

struct scriptCase_t {
  const char *name;        // the report line's name
  const char *script;
  int         commands;    // commands in the script
  void      (*putBack)(void);
  bool      (*done)(void); // the expected result is there
};

const scriptCase_t scriptCases[] = {
  {"script nim 2.5; nim 0.25; catfn +", "nim 2.5; nim 0.25; catfn +", 3, putTwoReals, sumInX},
  {"script catfn + (Y 2.5, X 0.25)", "catfn +", 1, putTwoReals, sumInX},
  {"script catfn x\xe2\x87\x84y (Y 2.5, X 0.25)", "catfn x\xe2\x87\x84y", 1, putTwoReals, realsSwapped},
  {"script catfn x\xe2\x87\x84y (Y 2.5, X 20 x 20 real matrix, 34 digits)", "catfn x\xe2\x87\x84y", 1, putRealAndMatrix, matrixSwapped},
};

const scriptCase_t *running;
bool                scriptDone;

void putBackForScript(void) {
  running->putBack();
  lastErrorCode = ERROR_NONE;
}

void evaluateScript(void) {
  scriptDone = Jim_Eval(g_dsl_interpreter, running->script) == JIM_OK && scriptDone;
}

void checkScript(bool timed) {
  (void)timed;
  scriptDone = scriptDone && lastErrorCode == ERROR_NONE && running->done();
}

// Microseconds per evaluation of the script; false when an evaluation
// failed or left another result.
bool timeScript(const scriptCase_t &test, double *microseconds) {
  running = &test;
  scriptDone = true;
  *microseconds = benchFastestBatchMean(putBackForScript, evaluateScript, checkScript, SCRIPT_BATCHES, SCRIPT_BATCH_SIZE) / 1000.0;
  return scriptDone;
}

void benchScriptCommands(void) {
  double microseconds[std::size(scriptCases)];
  bool done[std::size(scriptCases)];
  {
    const benchQuietStdout_t quiet;
    benchFreshCalculator();
    makeMatrixElements();
    headlessMode = true;
    if(g_dsl_interpreter == nullptr) {
      initDSL();
      entryClearInformationAsKeyPress();
    }
    for(size_t i = 0; i < std::size(scriptCases); i++) {
      done[i] = timeScript(scriptCases[i], &microseconds[i]);
    }
  }
  for(size_t i = 0; i < std::size(scriptCases); i++) {
    const scriptCase_t &test = scriptCases[i];
    if(!done[i]) {
      printf("%s: FAILED (the script failed or left another result)\n", test.name);
    }
    else if(test.commands > 1) {
      printf("%s: %.1f \xc2\xb5s per command (%.1f \xc2\xb5s the script of %d)\n", test.name, microseconds[i] / test.commands,
             microseconds[i], test.commands);
    }
    else {
      printf("%s: %.1f \xc2\xb5s per command\n", test.name, microseconds[i]);
    }
  }
}

}  // namespace

BENCHMARK_REGISTER(benchScriptCommands);
