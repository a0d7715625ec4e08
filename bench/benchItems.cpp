// One named item on given arguments, through the dispatcher as a user runs
// it (reallyRunFunction, no screen refresh), for a driver such as
// bench/compareMpmath.py. Reads requests from standard input, one a line:
//
//   MODE rad|deg|grad|mulpi   the angular mode of the requests that follow
//                             (radians until the first MODE line); no answer
//   NAME seconds x            a real item on the real x (seconds -N: N calls)
//   NAME seconds y x          a two-argument item (y in Y, x in X)
//   NAME seconds re im        a complex item (NAME ends in _C) on re + i im
//
// and answers each with one line: "nanoseconds-per-call result" (the real
// part of the result for complex items, or "ERROR n" when the item raised
// one). Each request runs the item in batches for about the given time and
// answers the fastest batch, so that a moment of load elsewhere counts less.
#include "bench.h"

#include "settings/config.h"
#include "core/decimalLayer.h"
#include "core/error.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/registers.h"

#include "constants.h"

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {
  struct benchItem_t {
    const char *name;
    int16_t     item;
    int         arguments;  // 1 real, 2 reals (Y, X), or 0 for one complex
  };

  const benchItem_t benchItems[] = {
    {"SIN", ITM_sin, 1},        {"COS", ITM_cos, 1},        {"TAN", ITM_tan, 1},
    {"ARCSIN", ITM_arcsin, 1},  {"ARCCOS", ITM_arccos, 1},  {"ARCTAN", ITM_arctan, 1},
    {"ATAN2", ITM_atan2, 2},
    {"SINH", ITM_sinh, 1},      {"COSH", ITM_cosh, 1},      {"TANH", ITM_tanh, 1},
    {"ARSINH", ITM_arsinh, 1},  {"ARCOSH", ITM_arcosh, 1},  {"ARTANH", ITM_artanh, 1},
    {"LN", ITM_LN, 1},          {"LOG", ITM_LOG10, 1},      {"LB", ITM_LOG2, 1},
    {"LN1X", ITM_LN1X, 1},      {"EXP", ITM_EXP, 1},        {"EXPM1", ITM_EX1, 1},
    {"10X", ITM_10x, 1},        {"2X", ITM_2X, 1},          {"YX", ITM_YX, 2},
    {"SQRT", ITM_SQUAREROOTX, 1}, {"CBRT", ITM_CUBEROOT, 1}, {"XRTY", ITM_XTHROOT, 2},
    {"MULT", ITM_MULT, 2},      {"NOP", ITM_NOP, 1},
    {"LN_C", ITM_LN, 0},        {"EXP_C", ITM_EXP, 0},      {"SQRT_C", ITM_SQUAREROOTX, 0},
    {"SIN_C", ITM_sin, 0},
  };

  const benchItem_t *request;
  real34_t           first, second;
  uint32_t           requestAngularMode = amRadian;

  struct benchMode_t {
    const char *name;
    uint32_t    mode;
  };
  const benchMode_t benchModes[] = {
    {"rad", amRadian}, {"deg", amDegree}, {"grad", amGrad}, {"mulpi", amMultPi},
  };

  void putReal(calcRegister_t regist, const real34_t *value) {
    reallocateRegister(regist, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
    *REGISTER_REAL34_DATA(regist) = *value;
  }

  void runRequest(void) {
    if(request->arguments == 0) {
      reallocateRegister(REGISTER_X, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
      REGISTER_COMPLEX34_DATA(REGISTER_X)->re = first;
      REGISTER_COMPLEX34_DATA(REGISTER_X)->im = second;
    }
    else if(request->arguments == 2) {
      putReal(REGISTER_Y, &first);
      putReal(REGISTER_X, &second);
    }
    else {
      putReal(REGISTER_X, &first);
    }
    reallyRunFunction(request->item, NOPARAM);
  }

  // Nanoseconds per call of the fastest batch within about `seconds`; a
  // negative `seconds` runs exactly that many calls as one batch (for
  // counting instructions under a profiler).
  double timeRequest(double seconds) {
    using clock = std::chrono::steady_clock;
    if(seconds < 0) {
      const long calls = (long)-seconds;
      const auto start = clock::now();
      for(long i = 0; i < calls; i++) {
        runRequest();
      }
      return std::chrono::duration<double, std::nano>(clock::now() - start).count() / (double)calls;
    }
    long batch = 1;
    for(;;) {  // a batch of at least a millisecond
      const auto start = clock::now();
      for(long i = 0; i < batch; i++) {
        runRequest();
      }
      if(std::chrono::duration<double>(clock::now() - start).count() >= 1e-3) {
        break;
      }
      batch *= 2;
    }
    double best = 1e30;
    const auto begin = clock::now();
    do {
      const auto start = clock::now();
      for(long i = 0; i < batch; i++) {
        runRequest();
      }
      const double ns = std::chrono::duration<double, std::nano>(clock::now() - start).count() / (double)batch;
      if(ns < best) {
        best = ns;
      }
    } while(std::chrono::duration<double>(clock::now() - begin).count() < seconds);
    return best;
  }
}

int benchServeItems(void) {
  installGmpMemoryFunctions();
  resetCalculatorMemoryAndRegisters();
  char line[512], name[32], a[200], b[200];
  double seconds;
  while(fgets(line, sizeof(line), stdin) != nullptr) {
    b[0] = 0;
    if(sscanf(line, "MODE %31s", name) == 1) {
      bool known = false;
      for(const benchMode_t &m : benchModes) {
        if(strcmp(m.name, name) == 0) {
          requestAngularMode = m.mode;
          known = true;
        }
      }
      if(!known) {
        printf("BAD %s", line);
        fflush(stdout);
      }
      continue;
    }
    const int fields = sscanf(line, "%31s %lf %199s %199s", name, &seconds, a, b);
    request = nullptr;
    for(const benchItem_t &candidate : benchItems) {
      if(strcmp(candidate.name, name) == 0) {
        request = &candidate;
      }
    }
    if(request == nullptr || fields < 3 || (request->arguments != 1 && fields < 4)) {
      printf("BAD %s", line);
      fflush(stdout);
      continue;
    }
    resetCalculatorMemoryAndRegisters();
    currentAngularMode = requestAngularMode;
    stringToReal34(&first, a, &ctxtReal34);
    if(request->arguments != 1) {
      stringToReal34(&second, b, &ctxtReal34);
    }
    lastErrorCode = ERROR_NONE;
    runRequest();
    const uint8_t error = lastErrorCode;
    const double ns = error == ERROR_NONE ? timeRequest(seconds) : 0.0;
    char result[REAL34_STRING_LENGTH];
    if(error != ERROR_NONE) {
      snprintf(result, sizeof(result), "ERROR %d", error);
    }
    else if(getRegisterDataType(REGISTER_X) == dtComplex34) {
      real34ToString(&REGISTER_COMPLEX34_DATA(REGISTER_X)->re, result);
    }
    else if(getRegisterDataType(REGISTER_X) == dtReal34) {
      real34ToString(REGISTER_REAL34_DATA(REGISTER_X), result);
    }
    else {
      snprintf(result, sizeof(result), "type %u", (unsigned)getRegisterDataType(REGISTER_X));
    }
    printf("%.1f %s\n", ns, result);
    fflush(stdout);
  }
  return 0;
}
