#include "mathematics/matrixIndexing.h"

#include "core/adjustResult.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/namedVariables.h"
#include "core/recall.h"
#include "core/registerGetters.h"
#include "core/registers.h"
#include "core/registerValueConversions.h"
#include "core/stack.h"
#include "core/store.h"
#include "core/typeNames.h"
#include "mathematics/luDecomposition.h"
#include "mathematics/matrix.h"
#include "statistics/stats.h"

#include <climits>
#include <cstdio>
#include <cstring>

// ---------------------------------------------------------------------------
// I and J
// ---------------------------------------------------------------------------

namespace {

// Limits of an index read from I or J: one beyond each end of the largest
// matrix, so that every value outside stays outside.
constexpr int32_t INDEX_LOW  = 0;
constexpr int32_t INDEX_HIGH = 4096;

int32_t clampIndex(int64_t value) {
  return value < INDEX_LOW ? INDEX_LOW : (value > INDEX_HIGH ? INDEX_HIGH : (int32_t)value);
}

// The whole-number value of a register (a long integer, a real truncated
// toward zero, any other type 0), saturated to the 32-bit range.
int64_t wholeNumberOfRegister(calcRegister_t reg) {
  switch(getRegisterDataType(reg)) {
    case dtLongInteger: {
      longInteger_t lgInt;
      convertLongIntegerRegisterToLongInteger(reg, lgInt);
      int64_t value;
      if(mpz_cmp_si(lgInt, INT32_MIN) < 0) {
        value = INT32_MIN;
      }
      else if(mpz_cmp_si(lgInt, INT32_MAX) > 0) {
        value = INT32_MAX;
      }
      else {
        value = mpz_get_si(lgInt);
      }
      longIntegerFree(lgInt);
      return value;
    }
    case dtReal34: {
      const real34_t *x = REGISTER_REAL34_DATA(reg);
      if(real34IsNaN(x)) {
        return 0;
      }
      if(real34IsInfinite(x)) {
        return real34IsNegative(x) ? INT32_MIN : INT32_MAX;
      }
      real_t real, whole;
      real34ToReal(x, &real);
      realToIntegralValue(&real, &whole, DEC_ROUND_DOWN, &ctxtReal39);
      bool error = false;
      const int32_t truncated = realToInt32Pelmo(&whole, &error);
      return error ? (realIsNegative(&whole) ? INT32_MIN : INT32_MAX) : truncated;
    }
    default:
      return 0;
  }
}

}  // namespace

int16_t getRegisterAsInt(bool asArrayPointer, calcRegister_t reg) {
  const int32_t value = clampIndex(wholeNumberOfRegister(reg));
  return (int16_t)(asArrayPointer ? value - 1 : value);
}

void setRegisterAsInt(bool asArrayPointer, int16_t toStore, calcRegister_t reg) {
  const int16_t value = (int16_t)(asArrayPointer ? toStore + 1 : toStore);
  uInt64ToLongIntegerRegister(value < 0 ? (uint64_t)(-(int32_t)value) : (uint64_t)value, value < 0, reg);
}

int16_t getIRegisterAsInt(bool asArrayPointer) {
  return getRegisterAsInt(asArrayPointer, REGISTER_I);
}

int16_t getJRegisterAsInt(bool asArrayPointer) {
  return getRegisterAsInt(asArrayPointer, REGISTER_J);
}

void setIRegisterAsInt(bool asArrayPointer, int16_t toStore) {
  setRegisterAsInt(asArrayPointer, toStore, REGISTER_I);
}

void setJRegisterAsInt(bool asArrayPointer, int16_t toStore) {
  setRegisterAsInt(asArrayPointer, toStore, REGISTER_J);
}

bool wrapIJ(uint16_t rows, uint16_t cols) {
  int32_t i = getIRegisterAsInt(true);
  int32_t j = getJRegisterAsInt(true);
  const int32_t r = rows, c = cols;
  _clearSystemFlag(FLAG_WRAPEDG);
  _clearSystemFlag(FLAG_WRAPEND);

  if(i < 0) {
    i = r - 1;
    _setSystemFlag(FLAG_WRAPEDG);
    j = (j != 0) ? j - 1 : c - 1;
    if(i == r - 1 && j == c - 1) {
      _setSystemFlag(FLAG_WRAPEND);
    }
  }
  else if(i == r) {
    i = 0;
    _setSystemFlag(FLAG_WRAPEDG);
    j = (j + 1 != c) ? j + 1 : 0;
    if(i == 0 && j == 0) {
      _setSystemFlag(FLAG_WRAPEND);
    }
  }

  if(j < 0) {
    j = c - 1;
    _setSystemFlag(FLAG_WRAPEDG);
    i = (i != 0) ? i - 1 : r - 1;
    if(i == r - 1 && j == c - 1) {
      _setSystemFlag(FLAG_WRAPEND);
    }
  }
  else if(j == c) {
    j = 0;
    _setSystemFlag(FLAG_WRAPEDG);
    i = (getSystemFlag(FLAG_GROW) || i + 1 != r) ? i + 1 : 0;
    if(i == 0 && j == 0) {
      _setSystemFlag(FLAG_WRAPEND);
    }
  }

  setIRegisterAsInt(true, (int16_t)i);
  setJRegisterAsInt(true, (int16_t)j);
  return i == r;
}

namespace {

// I steps; the matrix never changes for it.
template<typename matrix_t>
bool stepI(const matrix_t *matrix, int16_t delta) {
  setIRegisterAsInt(true, (int16_t)(getIRegisterAsInt(true) + delta));
  wrapIJ((uint16_t)matrix->header.matrixRows, (uint16_t)matrix->header.matrixColumns);
  return false;
}

// J steps; true when a zero row was appended to the matrix.
template<typename matrix_t, typename insert_t>
bool stepJ(matrix_t *matrix, int16_t delta, insert_t insertRow) {
  setJRegisterAsInt(true, (int16_t)(getJRegisterAsInt(true) + delta));
  if(wrapIJ((uint16_t)matrix->header.matrixRows, (uint16_t)matrix->header.matrixColumns)) {
    insertRow(matrix, 0, true);
    return lastErrorCode == ERROR_NONE;
  }
  return false;
}

}  // namespace

bool incIReal(real34Matrix_t *matrix) {
  return stepI(matrix, 1);
}

bool decIReal(real34Matrix_t *matrix) {
  return stepI(matrix, -1);
}

bool incJReal(real34Matrix_t *matrix) {
  return stepJ(matrix, 1, insRowRealMatrix);
}

bool decJReal(real34Matrix_t *matrix) {
  stepJ(matrix, -1, insRowRealMatrix);
  return false;
}

bool incIComplex(complex34Matrix_t *matrix) {
  return stepI(matrix, 1);
}

bool decIComplex(complex34Matrix_t *matrix) {
  return stepI(matrix, -1);
}

bool incJComplex(complex34Matrix_t *matrix) {
  return stepJ(matrix, 1, insRowComplexMatrix);
}

bool decJComplex(complex34Matrix_t *matrix) {
  stepJ(matrix, -1, insRowComplexMatrix);
  return false;
}

void fnIncDecI(uint16_t mode) {
  if(mode == 1) {
    callByIndexedMatrix(decIReal, decIComplex);
  }
  else {
    callByIndexedMatrix(incIReal, incIComplex);
  }
}

void fnIncDecJ(uint16_t mode) {
  if(mode == 1) {
    callByIndexedMatrix(decJReal, decJComplex);
  }
  else {
    callByIndexedMatrix(incJReal, incJComplex);
  }
}

void fnSetGrowMode(uint16_t growFlag) {
  if(growFlag != 0) {
    setSystemFlag(FLAG_GROW);
  }
  else {
    clearSystemFlag(FLAG_GROW);
  }
}

// ---------------------------------------------------------------------------
// Readers of arguments
// ---------------------------------------------------------------------------

bool getSingleDimension(calcRegister_t reg, uint32_t *d) {
  const char *what = reg == REGISTER_X ? "columns" : "rows";
  real_t value, whole;
  if(!getRegisterAsRealQuiet(reg, &value)) {
    displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "invalid data type %s for %s", getRegisterDataTypeName(reg, true, false), what);
    moreInfoOnError("In function getSingleDimension:", errorMessage, nullptr, nullptr);
    return false;
  }
  bool error = realIsSpecial(&value);
  int32_t n = 0;
  if(!error) {
    realToIntegralValue(&value, &whole, DEC_ROUND_DOWN, &ctxtReal39);
    n = realToInt32Pelmo(&whole, &error);
  }
  if(error || n < 1 || n > 4095) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "invalid number of %s", what);
    moreInfoOnError("In function getSingleDimension:", errorMessage, nullptr, nullptr);
    return false;
  }
  *d = (uint32_t)n;
  return true;
}

bool getDimensionArg(uint32_t *rows, uint32_t *cols) {
  return getSingleDimension(REGISTER_X, cols) && getSingleDimension(REGISTER_Y, rows);
}

bool getArg(calcRegister_t regist, real_t *arg) {
  switch(getRegisterDataType(regist)) {
    case dtLongInteger:
      convertLongIntegerRegisterToReal(regist, arg, &ctxtReal39);
      return true;
    case dtReal34: {
      real_t value;
      real34ToReal(REGISTER_REAL34_DATA(regist), &value);
      if(realIsSpecial(&value)) {
        realCopy(arg, &value);
      }
      else {
        realToIntegralValue(&value, arg, DEC_ROUND_DOWN, &ctxtReal39);
      }
      return true;
    }
    default:
      displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
      snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "cannot accept %s as the argument", getRegisterDataTypeName(regist, true, false));
      moreInfoOnError("In function getArg:", errorMessage, nullptr, nullptr);
      return false;
  }
}

bool getMatrixDims(calcRegister_t regist, const char *funcName, uint16_t *rows, uint16_t *cols) {
  const uint32_t type = getRegisterDataType(regist);
  if(type != dtReal34Matrix && type != dtComplex34Matrix) {
    dataTypeNumberError(funcName, regist, "is not a matrix.");
    return false;
  }
  const matrixHeader_t *header = REGISTER_MATRIX_HEADER(regist);
  *rows = (uint16_t)header->matrixRows;
  *cols = (uint16_t)header->matrixColumns;
  return true;
}

// ---------------------------------------------------------------------------
// The dispatcher
// ---------------------------------------------------------------------------

namespace {

bool elementOutOfRange(int16_t i, int16_t j, uint32_t rows, uint32_t cols) {
  if(i < 0 || (uint32_t)i >= rows || j < 0 || (uint32_t)j >= cols) {
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    // The detail names I and J as they are, not as limited for indexing.
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "Cannot execute: element (%lld, %lld) out of range", (long long)wholeNumberOfRegister(REGISTER_I),
             (long long)wholeNumberOfRegister(REGISTER_J));
    moreInfoOnError("In function callByIndexedMatrix:", errorMessage, nullptr, nullptr);
    return true;
  }
  return false;
}

}  // namespace

void callByIndexedMatrix(realMatrixHandler_t real_f, complexMatrixHandler_t complex_f) {
  const int16_t i = getIRegisterAsInt(true);
  const int16_t j = getJRegisterAsInt(true);
  if(matrixIndex == INVALID_VARIABLE || !isRegInRange(matrixIndex)) {
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "Cannot execute: destination register is out of range: %d", matrixIndex);
    moreInfoOnError("In function callByIndexedMatrix:", errorMessage, nullptr, nullptr);
    return;
  }
  const calcRegister_t regist = matrixIndex;
  const uint32_t type = getRegisterDataType(regist);
  if(type == dtReal34Matrix) {
    real34Matrix_t copy = {};
    convertReal34MatrixRegisterToReal34Matrix(regist, &copy);
    if(copy.matrixElements == nullptr) {
      return;
    }
    if(!elementOutOfRange(i, j, copy.header.matrixRows, copy.header.matrixColumns) && real_f(&copy)) {
      convertReal34MatrixToReal34MatrixRegister(&copy, regist);
    }
    realMatrixFree(&copy);
  }
  else if(type == dtComplex34Matrix) {
    complex34Matrix_t copy = {};
    convertComplex34MatrixRegisterToComplex34Matrix(regist, &copy);
    if(copy.matrixElements == nullptr) {
      return;
    }
    if(!elementOutOfRange(i, j, copy.header.matrixRows, copy.header.matrixColumns) && complex_f(&copy)) {
      convertComplex34MatrixToComplex34MatrixRegister(&copy, regist);
    }
    complexMatrixFree(&copy);
  }
  else {
    displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "Cannot execute: something other than a matrix is indexed %s", getRegisterDataTypeName(regist, true, false));
    moreInfoOnError("In function callByIndexedMatrix:", errorMessage, nullptr, nullptr);
  }
}

// ---------------------------------------------------------------------------
// Element handlers
// ---------------------------------------------------------------------------

namespace {

size_t currentElement(const matrixHeader_t *header) {
  return (size_t)getIRegisterAsInt(true) * header->matrixColumns + (size_t)getJRegisterAsInt(true);
}

void cannotStore(void) {
  displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "Cannot store %s in a matrix", getRegisterDataTypeName(REGISTER_X, true, false));
  moreInfoOnError("In function storeElement:", errorMessage, nullptr, nullptr);
}

}  // namespace

bool storeElementReal(real34Matrix_t *matrix) {
  real34_t *element = matrix->matrixElements + currentElement(&matrix->header);
  switch(getRegisterDataType(REGISTER_X)) {
    case dtLongInteger:
      convertLongIntegerRegisterToReal34(REGISTER_X, element);
      return true;
    case dtReal34:
      real34Copy(element, REGISTER_REAL34_DATA(REGISTER_X));
      return true;
    default:
      cannotStore();
      return false;
  }
}

bool storeElementComplex(complex34Matrix_t *matrix) {
  complex34_t *element = matrix->matrixElements + currentElement(&matrix->header);
  switch(getRegisterDataType(REGISTER_X)) {
    case dtLongInteger:
      convertLongIntegerRegisterToReal34(REGISTER_X, &element->re);
      real34Zero(&element->im);
      return true;
    case dtReal34:
      real34Copy(&element->re, REGISTER_REAL34_DATA(REGISTER_X));
      real34Zero(&element->im);
      return true;
    case dtComplex34:
      real34Copy(&element->re, REGISTER_REAL34_DATA(REGISTER_X));
      real34Copy(&element->im, REGISTER_REAL34_DATA(REGISTER_X) + 1);
      return true;
    default:
      cannotStore();
      return false;
  }
}

bool recallElementReal(real34Matrix_t *matrix) {
  const real34_t element = matrix->matrixElements[currentElement(&matrix->header)];
  liftStack();
  if(lastErrorCode == ERROR_NONE) {
    real34Copy(REGISTER_REAL34_DATA(REGISTER_X), &element);
  }
  return false;
}

bool recallElementComplex(complex34Matrix_t *matrix) {
  const complex34_t element = matrix->matrixElements[currentElement(&matrix->header)];
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return false;
  }
  reallocateRegister(REGISTER_X, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
  if(getRegisterDataType(REGISTER_X) == dtComplex34) {
    real34Copy(REGISTER_REAL34_DATA(REGISTER_X), &element.re);
    real34Copy(REGISTER_REAL34_DATA(REGISTER_X) + 1, &element.im);
  }
  return false;
}

namespace {

bool storeIj(const matrixHeader_t *header) {
  uint32_t row, col;
  if(!getDimensionArg(&row, &col)) {
    return false;
  }
  if(row > header->matrixRows || col > header->matrixColumns) {
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "(%u, %u) out of range", (unsigned)row, (unsigned)col);
    moreInfoOnError("In function storeIj:", errorMessage, nullptr, nullptr);
    return false;
  }
  copySourceRegisterToDestRegister(REGISTER_Y, REGISTER_I);
  copySourceRegisterToDestRegister(REGISTER_X, REGISTER_J);
  return lastErrorCode == ERROR_NONE;
}

// Number of rows and columns asked of M.GETM, from Y and X.
bool readSubMatrixSize(const matrixHeader_t *header, uint32_t *rows, uint32_t *cols) {
  real_t y, x;
  if(!getArg(REGISTER_Y, &y) || !getArg(REGISTER_X, &x)) {
    return false;
  }
  const int32_t i = getIRegisterAsInt(true), j = getJRegisterAsInt(true);
  bool errorY = false, errorX = false;
  const int32_t r = realIsSpecial(&y) ? -1 : realToInt32Pelmo(&y, &errorY);
  const int32_t c = realIsSpecial(&x) ? -1 : realToInt32Pelmo(&x, &errorX);
  // A count of 0 would give a matrix without rows or columns: refused too.
  if(errorY || errorX || r < 1 || c < 1 || c > (int32_t)header->matrixColumns - j || r > (int32_t)header->matrixRows - i) {
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "%u " STD_CROSS " %u out of range", (unsigned)r, (unsigned)c);
    moreInfoOnError("In function getMatrix:", errorMessage, nullptr, nullptr);
    return false;
  }
  *rows = (uint32_t)r;
  *cols = (uint32_t)c;
  return true;
}

template<typename matrix_t, typename element_t>
bool getSubMatrix(matrix_t *matrix, bool complex) {
  uint32_t rows, cols;
  if(!readSubMatrixSize(&matrix->header, &rows, &cols)) {
    return false;
  }
  fnDropY(NOPARAM);
  if(lastErrorCode != ERROR_NONE) {
    return false;
  }
  if(!initMatrixRegister(REGISTER_X, (uint16_t)rows, (uint16_t)cols, complex)) {
    ramFullError("In function getMatrix:", "Ram full");
    return false;
  }
  const uint32_t i = (uint32_t)getIRegisterAsInt(true), j = (uint32_t)getJRegisterAsInt(true);
  element_t *target = (element_t *)(REGISTER_DATA(REGISTER_X) + 1);
  for(uint32_t r = 0; r < rows; r++) {
    for(uint32_t c = 0; c < cols; c++) {
      target[r * cols + c] = matrix->matrixElements[(size_t)(i + r) * matrix->header.matrixColumns + j + c];
    }
  }
  return false;
}

template<typename matrix_t, typename element_t>
bool putSubMatrix(matrix_t *matrix, uint32_t type, const char *typeText) {
  if(getRegisterDataType(REGISTER_X) != type) {
    displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, typeText, getRegisterDataTypeName(REGISTER_X, true, false));
    moreInfoOnError("In function putMatrix:", errorMessage, nullptr, nullptr);
    return false;
  }
  const matrixHeader_t x = *REGISTER_MATRIX_HEADER(REGISTER_X);
  const uint32_t i = (uint32_t)getIRegisterAsInt(true), j = (uint32_t)getJRegisterAsInt(true);
  if(i + x.matrixRows > matrix->header.matrixRows || j + x.matrixColumns > matrix->header.matrixColumns) {
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "%u " STD_CROSS " %u out of range", (unsigned)x.matrixRows, (unsigned)x.matrixColumns);
    moreInfoOnError("In function putMatrix:", errorMessage, nullptr, nullptr);
    return false;
  }
  const element_t *source = (const element_t *)(REGISTER_DATA(REGISTER_X) + 1);
  for(uint32_t r = 0; r < x.matrixRows; r++) {
    for(uint32_t c = 0; c < x.matrixColumns; c++) {
      matrix->matrixElements[(size_t)(i + r) * matrix->header.matrixColumns + j + c] = source[r * x.matrixColumns + c];
    }
  }
  return true;
}

// The two row (column) numbers of an exchange, 1..limit, from Y and X.
bool readExchange(uint32_t limit, bool isRow, uint16_t *a, uint16_t *b) {
  real_t y, x;
  if(!getArg(REGISTER_Y, &y) || !getArg(REGISTER_X, &x)) {
    return false;
  }
  bool errorY = false, errorX = false;
  const int32_t ny = realIsSpecial(&y) ? 0 : realToInt32Pelmo(&y, &errorY);
  const int32_t nx = realIsSpecial(&x) ? 0 : realToInt32Pelmo(&x, &errorX);
  if(errorY || errorX || ny < 1 || nx < 1 || (uint32_t)ny > limit || (uint32_t)nx > limit) {
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "%s %u and/or %u out of range", isRow ? "rows" : "columns", (unsigned)ny, (unsigned)nx);
    moreInfoOnError(isRow ? "In function swapRows:" : "In function swapColumns:", errorMessage, nullptr, nullptr);
    return false;
  }
  *a = (uint16_t)(ny - 1);
  *b = (uint16_t)(nx - 1);
  return true;
}

void exchangeLines(real34Matrix_t *matrix, uint16_t a, uint16_t b, bool isRow) {
  (isRow ? realMatrixSwapRows : realMatrixSwapColumns)(matrix, matrix, a, b);
}

void exchangeLines(complex34Matrix_t *matrix, uint16_t a, uint16_t b, bool isRow) {
  (isRow ? complexMatrixSwapRows : complexMatrixSwapColumns)(matrix, matrix, a, b);
}

template<typename matrix_t>
bool swapLines(matrix_t *matrix, bool isRow) {
  uint16_t a, b;
  if(!readExchange(isRow ? matrix->header.matrixRows : matrix->header.matrixColumns, isRow, &a, &b)) {
    return false;
  }
  exchangeLines(matrix, a, b, isRow);
  return true;
}

}  // namespace

bool storeIjReal(real34Matrix_t *matrix) {
  return storeIj(&matrix->header);
}

bool storeIjComplex(complex34Matrix_t *matrix) {
  return storeIj(&matrix->header);
}

bool getMatrixReal(real34Matrix_t *matrix) {
  return getSubMatrix<real34Matrix_t, real34_t>(matrix, false);
}

bool getMatrixComplex(complex34Matrix_t *matrix) {
  return getSubMatrix<complex34Matrix_t, complex34_t>(matrix, true);
}

bool putMatrixReal(real34Matrix_t *matrix) {
  return putSubMatrix<real34Matrix_t, real34_t>(matrix, dtReal34Matrix, "%s is not a real matrix");
}

bool putMatrixComplex(complex34Matrix_t *matrix) {
  return putSubMatrix<complex34Matrix_t, complex34_t>(matrix, dtComplex34Matrix, "%s is not a complex matrix");
}

bool swapRowsReal(real34Matrix_t *matrix) {
  return swapLines(matrix, true);
}

bool swapColumnsReal(real34Matrix_t *matrix) {
  return swapLines(matrix, false);
}

bool swapRowsComplex(complex34Matrix_t *matrix) {
  return swapLines(matrix, true);
}

bool swapColumnsComplex(complex34Matrix_t *matrix) {
  return swapLines(matrix, false);
}

// ---------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------

namespace {

bool noMatrixIndexed(const char *itemName) {
  if(matrixIndex != INVALID_VARIABLE) {
    return false;
  }
  displayCalcErrorMessage(ERROR_NO_MATRIX_INDEXED, REGISTER_Z, REGISTER_X);
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "Cannot execute %s without a matrix indexed", itemName);
  moreInfoOnError("In function noMatrixIndexed:", errorMessage, nullptr, nullptr);
  return true;
}

// After a store into the indexed matrix: the sums follow "STATS".
void recalculateSumsWhenStats(void) {
  uint16_t rows;
  if(lastErrorCode == ERROR_NONE && matrixIndex >= FIRST_NAMED_VARIABLE && matrixIndex != INVALID_VARIABLE && isStatsMatrixN(&rows, matrixIndex)
     && matrixIndex == findNamedVariable("STATS")) {
    calcSigma(0);
  }
}

void _fnStoreElement(bool stepForward) {
  if(noMatrixIndexed("STOEL")) {
    return;
  }
  // A complex X makes a real matrix complex, once the element is known to
  // lie inside it: a refused store leaves the matrix real.
  if(isRegInRange(matrixIndex) && getRegisterDataType(matrixIndex) == dtReal34Matrix && getRegisterDataType(REGISTER_X) == dtComplex34) {
    const matrixHeader_t *header = REGISTER_MATRIX_HEADER(matrixIndex);
    const int16_t i = getIRegisterAsInt(true), j = getJRegisterAsInt(true);
    if(i >= 0 && (uint32_t)i < header->matrixRows && j >= 0 && (uint32_t)j < header->matrixColumns) {
      convertReal34MatrixRegisterToComplex34MatrixRegister(matrixIndex, matrixIndex);
      if(lastErrorCode != ERROR_NONE) {
        return;
      }
    }
  }
  callByIndexedMatrix(storeElementReal, storeElementComplex);
  if(stepForward) {
    fnIncDecJ(0);
  }
  recalculateSumsWhenStats();
}

void _fnRecallElement(bool stepForward) {
  if(noMatrixIndexed("RCLEL")) {
    return;
  }
  callByIndexedMatrix(recallElementReal, recallElementComplex);
  if(stepForward) {
    fnIncDecJ(0);
  }
}

// Index state kept by the vector-element items and given back on every exit.
struct savedIndex_t {
  calcRegister_t regist;
  int64_t        i, j;
};

savedIndex_t saveIndex(void) {
  return {matrixIndex, wholeNumberOfRegister(REGISTER_I), wholeNumberOfRegister(REGISTER_J)};
}

void restoreIndex(const savedIndex_t &saved) {
  matrixIndex = saved.regist;
  uInt64ToLongIntegerRegister(saved.i < 0 ? (uint64_t)-saved.i : (uint64_t)saved.i, saved.i < 0, REGISTER_I);
  uInt64ToLongIntegerRegister(saved.j < 0 ? (uint64_t)-saved.j : (uint64_t)saved.j, saved.j < 0, REGISTER_J);
}

// I and J from element number n (1-based, row-major) of a matrix of cols columns.
void indexFromElementNumber(uint16_t n, uint16_t cols) {
  const int32_t k = (int32_t)n - 1;
  setIRegisterAsInt(false, (int16_t)(k / cols + 1));
  setJRegisterAsInt(false, (int16_t)(k % cols + 1));
}

void putWholeNumberIntoRegister(calcRegister_t source, calcRegister_t destination) {
  switch(getRegisterDataType(source)) {
    case dtLongInteger:
      copySourceRegisterToDestRegister(source, destination);
      break;
    case dtReal34: {
      real34_t value = *REGISTER_REAL34_DATA(source);
      if(real34IsSpecial(&value)) {
        uInt64ToLongIntegerRegister(0, false, destination);
      }
      else {
        convertReal34ToLongIntegerRegister(&value, destination, DEC_ROUND_DOWN);
      }
      break;
    }
    default:
      uInt64ToLongIntegerRegister(0, false, destination);
      break;
  }
}

}  // namespace

void fnIndexMatrix(uint16_t regist) {
  const calcRegister_t r = (calcRegister_t)regist;
  if(!regInRange(r)) {
    return;
  }
  const uint32_t type = getRegisterDataType(r);
  if(type != dtReal34Matrix && type != dtComplex34Matrix) {
    dataTypeNumberError("In function fnIndexMatrix:", r, "is not a matrix.");
    return;
  }
  matrixIndex = r;
  setIRegisterAsInt(false, 1);
  setJRegisterAsInt(false, 1);
  _clearSystemFlag(FLAG_WRAPEDG);
  _clearSystemFlag(FLAG_WRAPEND);
}

void fnStoreElement(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  _fnStoreElement(false);
}

void fnStoreElementPlus(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  _fnStoreElement(true);
}

void fnRecallElement(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  _fnRecallElement(false);
}

void fnRecallElementPlus(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  _fnRecallElement(true);
}

void fnStoreIJ(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(noMatrixIndexed("STOIJ")) {
    return;
  }
  callByIndexedMatrix(storeIjReal, storeIjComplex);
  recalculateSumsWhenStats();
}

void fnRecallIJ(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(noMatrixIndexed("RCLIJ")) {
    return;
  }
  if(!saveLastX()) {
    return;
  }
  liftStack();
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  const uint32_t type = isRegInRange(matrixIndex) ? getRegisterDataType(matrixIndex) : (uint32_t)dtConfig;
  if(type != dtReal34Matrix && type != dtComplex34Matrix) {
    uInt64ToLongIntegerRegister(0, false, REGISTER_Y);
    uInt64ToLongIntegerRegister(0, false, REGISTER_X);
  }
  else {
    putWholeNumberIntoRegister(REGISTER_I, REGISTER_Y);
    putWholeNumberIntoRegister(REGISTER_J, REGISTER_X);
  }
  adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
  adjustResult(REGISTER_Y, false, false, REGISTER_Y, -1, -1);
}

void fnGetMatrix(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  callByIndexedMatrix(getMatrixReal, getMatrixComplex);
}

void fnPutMatrix(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  callByIndexedMatrix(putMatrixReal, putMatrixComplex);
}

void fnSwapRows(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  callByIndexedMatrix(swapRowsReal, swapRowsComplex);
}

void fnSwapColumns(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  callByIndexedMatrix(swapColumnsReal, swapColumnsComplex);
}

void fnRecallVElement(uint16_t elementNo) {
  uint16_t rows, cols;
  if(!getMatrixDims(REGISTER_X, "In function fnRecallVElement:", &rows, &cols)) {
    return;
  }
  const savedIndex_t saved = saveIndex();
  indexFromElementNumber(elementNo, cols);
  matrixIndex = REGISTER_X;
  callByIndexedMatrix(recallElementReal, recallElementComplex);
  restoreIndex(saved);
}

void fnStoreVElement(uint16_t elementNo) {
  uint16_t rows, cols;
  if(!getMatrixDims(REGISTER_Y, "In function fnStoreVElement:", &rows, &cols)) {
    return;
  }
  const uint32_t type = getRegisterDataType(REGISTER_X);
  if(!typeIsNumber(type, nullptr)) {
    dataTypeNumberError("In function fnStoreVElement:", REGISTER_X, "is not a Real/Integer/Complex.");
    return;
  }
  const savedIndex_t saved = saveIndex();
  indexFromElementNumber(elementNo, cols);
  matrixIndex = REGISTER_Y;
  _fnStoreElement(false);
  restoreIndex(saved);
}

namespace {

// Element k (0-based, row-major) of the matrix in X into register t.
void elementIntoRegister(uint32_t k, calcRegister_t t) {
  if(getRegisterDataType(REGISTER_X) == dtReal34Matrix) {
    const real34_t element = REGISTER_REAL34_MATRIX_ELEMENTS(REGISTER_X)[k];
    reallocateRegister(t, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
    if(getRegisterDataType(t) == dtReal34) {
      real34Copy(REGISTER_REAL34_DATA(t), &element);
    }
  }
  else {
    const complex34_t element = REGISTER_COMPLEX34_MATRIX_ELEMENTS(REGISTER_X)[k];
    reallocateRegister(t, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
    if(getRegisterDataType(t) == dtComplex34) {
      *REGISTER_COMPLEX34_DATA(t) = element;
    }
  }
}

}  // namespace

void fnRecallVector(uint16_t regist) {
  uint16_t rows, cols;
  if(!getMatrixDims(REGISTER_X, "In function fnRecallVector:", &rows, &cols)) {
    return;
  }
  const savedIndex_t saved = saveIndex();
  const calcRegister_t top = (calcRegister_t)topOfStack();
  const uint32_t count = (uint32_t)rows * cols;
  for(uint32_t k = 1; k <= count && lastErrorCode == ERROR_NONE; k++) {
    matrixIndex = REGISTER_X;
    indexFromElementNumber((uint16_t)k, cols);
    callByIndexedMatrix(recallElementReal, recallElementComplex);
    if(lastErrorCode != ERROR_NONE) {
      break;
    }
    // A stack register below the top takes the value one higher: the drop
    // brings it down into place.
    const calcRegister_t t = (calcRegister_t)(regist + k - 1);
    fnStore((uint16_t)((t > REGISTER_X && t < top) ? t + 1 : t));
    if(lastErrorCode != ERROR_NONE) {
      break;
    }
    fnDrop(NOPARAM);
  }
  // Each lift of the loop pushes the elements already stored in the stack
  // one register up, where the next store can overwrite them: elements
  // whose register is a stack register above X are put into place again.
  for(uint32_t k = 1; k <= count && lastErrorCode == ERROR_NONE; k++) {
    const calcRegister_t t = (calcRegister_t)(regist + k - 1);
    if(t > REGISTER_X && t <= top) {
      elementIntoRegister(k - 1, t);
    }
  }
  restoreIndex(saved);
}

void fnStoreVector(uint16_t regist) {
  uint16_t rows, cols;
  if(!getMatrixDims(REGISTER_X, "In function fnStoreVector:", &rows, &cols)) {
    return;
  }
  const savedIndex_t saved = saveIndex();
  const calcRegister_t top = (calcRegister_t)topOfStack();
  copySourceRegisterToDestRegister(top, TEMP_REGISTER_1);
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  const uint32_t count = (uint32_t)rows * cols;
  for(uint32_t k = 1; k <= count && lastErrorCode == ERROR_NONE; k++) {
    matrixIndex = REGISTER_Y;
    indexFromElementNumber((uint16_t)k, cols);
    fnDrop(NOPARAM);
    setSystemFlag(FLAG_ASLIFT);
    fnRecall((uint16_t)(regist + k - 1));
    if(lastErrorCode != ERROR_NONE) {
      break;
    }
    if(getRegisterDataType(REGISTER_X) != dtComplex34) {
      fnToReal(NOPARAM);
      if(lastErrorCode != ERROR_NONE) {
        break;
      }
    }
    _fnStoreElement(false);
  }
  if(lastErrorCode == ERROR_NONE) {
    fnDrop(NOPARAM);
    copySourceRegisterToDestRegister(TEMP_REGISTER_1, top);
  }
  restoreIndex(saved);
}
