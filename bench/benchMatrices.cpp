// Matrix items through the dispatcher: EIGVAL of the 10 x 10 matrix
// ((5i + 2j + 3ij) mod 13) - 6, and the product, LU factorisation, inverse,
// determinant and quotient of the 20 x 20 matrix
// ((7i + 3j + ij) mod 17) - 8 + 20 [i = j] (i, j from 0), in ms per item.
// bench/compareMatrices.py times mpmath on the same matrices beside them.
#include "bench.h"

#include "core/error.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/registers.h"
#include "mathematics/matrixServices.h"
#include "settings/config.h"

#include <cstdio>

namespace {

constexpr calcRegister_t SOURCE = 50;  // the matrix each call starts from

int16_t benchedItem;
bool benchedItemFailed;

void makeMatrix(calcRegister_t regist, uint16_t n, int (*element)(int, int)) {
  initMatrixRegister(regist, n, n, false);
  for(int i = 0; i < n; i++) {
    for(int j = 0; j < n; j++) {
      int32ToReal34(REGISTER_REAL34_MATRIX_ELEMENTS(regist) + i * n + j, element(i, j));
    }
  }
}

int eigenElement(int i, int j) {
  return (5 * i + 2 * j + 3 * i * j) % 13 - 6;
}

int wideElement(int i, int j) {
  return (7 * i + 3 * j + i * j) % 17 - 8 + (i == j ? 20 : 0);
}

void putBack(void) {
  lastErrorCode = ERROR_NONE;
  copySourceRegisterToDestRegister(SOURCE, REGISTER_Y);
  copySourceRegisterToDestRegister(SOURCE, REGISTER_X);
}

void runItem(void) {
  reallyRunFunction(benchedItem, NOPARAM);
}

void afterwards(bool timed) {
  if(timed && lastErrorCode != ERROR_NONE) {
    benchedItemFailed = true;
  }
}

void timeItem(const char *name, int16_t item, uint16_t n, int (*element)(int, int), int batches, int batchSize) {
  installGmpMemoryFunctions();
  resetCalculatorMemoryAndRegisters();
  makeMatrix(SOURCE, n, element);
  benchedItem = item;
  benchedItemFailed = false;
  double nanoseconds;
  {
    benchQuietStdout_t quiet;
    nanoseconds = benchFastestBatchMean(putBack, runItem, afterwards, batches, batchSize);
  }
  char label[96];
  snprintf(label, sizeof(label), "%s%s", name, benchedItemFailed ? " FAILED" : "");
  benchReport(label, nanoseconds / 1e6, "ms/item");
}

void benchMatrixEigenvalues(void) {
  timeItem("matrix EIGVAL 10x10", ITM_EIGVAL, 10, eigenElement, 3, 1);
}

void benchMatrixProduct(void) {
  timeItem("matrix product 20x20", ITM_MULT, 20, wideElement, 3, 5);
}

void benchMatrixLu(void) {
  timeItem("matrix LU 20x20", ITM_M_LU, 20, wideElement, 3, 5);
}

void benchMatrixInverse(void) {
  timeItem("matrix inverse 20x20", ITM_M_INV, 20, wideElement, 3, 3);
}

void benchMatrixDeterminant(void) {
  timeItem("matrix |M| 20x20", ITM_M_DET, 20, wideElement, 3, 3);
}

void benchMatrixQuotient(void) {
  timeItem("matrix quotient 20x20", ITM_DIV, 20, wideElement, 3, 3);
}

}  // namespace

BENCHMARK_REGISTER(benchMatrixEigenvalues);
BENCHMARK_REGISTER(benchMatrixProduct);
BENCHMARK_REGISTER(benchMatrixLu);
BENCHMARK_REGISTER(benchMatrixInverse);
BENCHMARK_REGISTER(benchMatrixDeterminant);
BENCHMARK_REGISTER(benchMatrixQuotient);
