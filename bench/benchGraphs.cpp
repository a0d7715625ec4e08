// Speed of the plot-memory graph: a full drawing of a 1000-point draw
// matrix joined by lines, and the same with the integral, slope and RMS.
#include "bench.h"

#include "core/decimalLayer.h"
#include "core/entryState.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/namedVariables.h"
#include "core/registers.h"
#include "graphs/plotMemory.h"
#include "graphs/plotSettings.h"
#include "mathematics/matrixServices.h"
#include "settings/config.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace {

// Raises reDraw before every call, so that each timed call begins with the same request for a full
// drawing.
void drawOnce(void) {
  reDraw = true;
  graph_plotmem();
}

void benchGraphs(void) {
  installGmpMemoryFunctions();
  resetCalculatorMemoryAndRegisters();
  const calcRegister_t regist = findOrAllocateNamedVariable("DrwMX");
  // The validity test comes first, so initMatrixRegister is not reached with INVALID_VARIABLE.
  if(regist == INVALID_VARIABLE || !initMatrixRegister(regist, 1000, 2, false)) {
    benchReport("graph_plotmem: no room for the draw matrix", 0, "");
    return;
  }
  real34Matrix_t view;
  // The loop writes through this view and stores nothing back, so the view has to share the
  // register's own elements.
  linkToRealMatrixRegister(regist, &view);
  for(int i = 0; i < 1000; i++) {
    char text[40];
    snprintf(text, sizeof(text), "%d", i);
    // Elements lie row by row, two to a row: for i = 25, element 50 takes x = 25 and element 51
    // takes y = 10 sin(0.5) = 4.794255.
    stringToReal34(&view.matrixElements[2 * i], text, &ctxtReal34);
    snprintf(text, sizeof(text), "%.6f", std::sin(i / 50.0) * 10.0);
    stringToReal34(&view.matrixElements[2 * i + 1], text, &ctxtReal34);
  }
  strcpy(plotStatMx, "DrwMX");
  calcMode = CM_GRAPH;
  PLOT_AXIS = true;
  for(int32_t flag : {FLAG_PBOX, FLAG_PCROS, FLAG_PPLUS, FLAG_VECT, FLAG_NVECT, FLAG_PCURVE, FLAG_SCALE, FLAG_SHOWX, FLAG_SHOWY}) {
    clearSystemFlag(flag);
  }
  setSystemFlag(FLAG_PLINE);
  PLOT_INTG = PLOT_DIFF = PLOT_RMS = PLOT_SHADE = false;
  PLOT_ZMY = 0;

  // The drawing traces points outside the window to standard output
  fflush(stdout);
  // Keeps a second descriptor for the real output, because the dup2 below replaces the first.
  const int savedStdout = dup(STDOUT_FILENO);
  const int devNull = open("/dev/null", O_WRONLY);
  dup2(devNull, STDOUT_FILENO);
  const double line = benchNanosecondsPerCall(drawOnce, 200);
  PLOT_INTG = PLOT_DIFF = PLOT_RMS = PLOT_SHADE = true;
  const double overlays = benchNanosecondsPerCall(drawOnce, 200);
  // Traces still buffered have to leave while the descriptor points at /dev/null; after the next
  // dup2 they would mix with the reported results.
  fflush(stdout);
  dup2(savedStdout, STDOUT_FILENO);
  close(devNull);
  close(savedStdout);

  benchReport("graph_plotmem, 1000 points, LINE", line / 1e6, "ms/drawing");
  benchReport("graph_plotmem, 1000 points, LINE with integral, slope, RMS and area", overlays / 1e6, "ms/drawing");
}

}  // namespace

BENCHMARK_REGISTER(benchGraphs);
