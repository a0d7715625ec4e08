#include "mathematics/matrix.h"

#include "core/decimalLayer.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/progress.h"
#include "core/registerGetters.h"
#include "core/registers.h"
#include "core/store.h"

#include <cstdio>
#include <vector>

calcRegister_t matrixIndex = INVALID_VARIABLE;

bool isMatrixIndexed(void) {
  if(matrixIndex == INVALID_VARIABLE || !isRegInRange(matrixIndex)) {
    return false;
  }
  const uint32_t dataType = getRegisterDataType(matrixIndex);
  return dataType == dtReal34Matrix || dataType == dtComplex34Matrix;
}


namespace {

// An operand of an element-wise run: the elements of a matrix, or one
// number; each is put into its register as a real or as a complex.
struct operand_t {
  bool                   used = false;
  bool                   matrix = false;
  bool                   putComplex = false;
  uint32_t               rows = 0, columns = 0;
  std::vector<real34_t>  re, im;  // one entry for a number
};

bool readOperand(calcRegister_t regist, bool matrix, bool putComplex, operand_t *operand) {
  operand->used = true;
  operand->matrix = matrix;
  operand->putComplex = putComplex;
  if(matrix) {
    const bool complexStorage = getRegisterDataType(regist) == dtComplex34Matrix;
    const matrixHeader_t *header = REGISTER_MATRIX_HEADER(regist);
    operand->rows = header->matrixRows;
    operand->columns = header->matrixColumns;
    const size_t count = (size_t)operand->rows * operand->columns;
    const real34_t *elements = (const real34_t *)(REGISTER_DATA(regist) + 1);
    operand->re.resize(count);
    operand->im.resize(count);
    for(size_t i = 0; i < count; i++) {
      real34Copy(&operand->re[i], elements + (complexStorage ? 2 * i : i));
      if(complexStorage) {
        real34Copy(&operand->im[i], elements + 2 * i + 1);
      }
      else {
        real34Zero(&operand->im[i]);
      }
    }
    return true;
  }
  real_t re, im;
  uint8_t cmplx = 0;
  if(putComplex ? !getRegisterAsComplexOrReal(regist, &re, &im, &cmplx) : !getRegisterAsReal(regist, &re)) {
    return false;
  }
  if(!putComplex) {
    realSetZero(&im);
  }
  operand->re.resize(1);
  operand->im.resize(1);
  realToReal34(&re, &operand->re[0]);
  realToReal34(&im, &operand->im[0]);
  return true;
}

// Puts element i of the operand into the register.
void putElement(calcRegister_t regist, const operand_t &operand, size_t i) {
  const size_t index = operand.matrix ? i : 0;
  if(!operand.putComplex) {
    reallocateRegister(regist, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
    real34Copy(REGISTER_REAL34_DATA(regist), &operand.re[index]);
  }
  else {
    reallocateRegister(regist, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
    real34Copy(REGISTER_REAL34_DATA(regist), &operand.re[index]);
    real34Copy(REGISTER_REAL34_DATA(regist) + 1, &operand.im[index]);
  }
}

// Runs f over the elements. yMatrix/xMatrix: the operand is a matrix;
// yComplex/xComplex: its elements go in as complex numbers. monadic: no Y.
void run(elementFunction_t f, bool monadic, bool yMatrix, bool yComplex, bool xMatrix, bool xComplex) {
  operand_t y, x;
  if(!monadic && !readOperand(REGISTER_Y, yMatrix, yComplex, &y)) {
    return;
  }
  if(!readOperand(REGISTER_X, xMatrix, xComplex, &x)) {
    return;
  }
  if(!monadic && yMatrix && xMatrix && (x.rows != y.rows || x.columns != y.columns)) {
    displayCalcErrorMessage(ERROR_MATRIX_MISMATCH, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "cannot combine %ux%u-matrix and %ux%u-matrix element by element", y.rows, y.columns, x.rows, x.columns);
    moreInfoOnError("In function elementwise:", errorMessage, nullptr, nullptr);
    return;
  }
  const operand_t &shape = xMatrix ? x : y;
  const size_t count = (size_t)shape.rows * shape.columns;
  // Y keeps its value: it is saved while its elements pass through it.
  if(!monadic) {
    copySourceRegisterToDestRegister(REGISTER_Y, TEMP_REGISTER_1);
    if(lastErrorCode != ERROR_NONE) {
      return;
    }
  }

  // With a complex operand the results are complex; otherwise they are,
  // from the first complex result on.
  std::vector<real34_t> resultRe(count), resultIm(count);
  bool anyComplex = xComplex || yComplex;
  // A slow variant over a large matrix lets the window breathe, shows the
  // element count with MONIT and stops at EXIT. Inside a solver the key
  // that started the outer computation is already forgotten.
  if(currentSolverNestingDepth == 0) {
    progressPollStart();
  }
  int32_t loop = 0;
  for(size_t i = 0; i < count && lastErrorCode == ERROR_NONE; i++) {
    if(monitorExit(&loop, "Element: ")) {
      displayCalcErrorMessage(ERROR_SOLVER_ABORT, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function elementwise:", "Exit while calculating", nullptr, nullptr);
      break;
    }
    if(!monadic) {
      putElement(REGISTER_Y, y, i);
    }
    putElement(REGISTER_X, x, i);
    if(lastErrorCode != ERROR_NONE) {
      break;
    }
    f();
    if(lastErrorCode != ERROR_NONE) {
      break;
    }
    real_t re, im;
    uint8_t cmplx = 0;
    if(!getRegisterAsComplexOrReal(REGISTER_X, &re, &im, &cmplx)) {
      break;
    }
    realToReal34(&re, &resultRe[i]);
    realToReal34(&im, &resultIm[i]);
    anyComplex = anyComplex || cmplx;
  }

  if(!monadic) {
    copySourceRegisterToDestRegister(TEMP_REGISTER_1, REGISTER_Y);
  }
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  const uint32_t type = anyComplex ? dtComplex34Matrix : dtReal34Matrix;
  reallocateRegister(REGISTER_X, type, (uint16_t)(count * (anyComplex ? 8 : 4)), amNone);
  if(getRegisterDataType(REGISTER_X) != type) {
    return;
  }
  matrixHeader_t *header = REGISTER_MATRIX_HEADER(REGISTER_X);
  header->matrixRows = shape.rows;
  header->matrixColumns = shape.columns;
  real34_t *elements = (real34_t *)(REGISTER_DATA(REGISTER_X) + 1);
  for(size_t i = 0; i < count; i++) {
    if(anyComplex) {
      real34Copy(elements + 2 * i, &resultRe[i]);
      real34Copy(elements + 2 * i + 1, &resultIm[i]);
    }
    else {
      real34Copy(elements + i, &resultRe[i]);
    }
  }
}

}  // namespace

//                                                    monadic  yMatrix yComplex xMatrix xComplex
void elementwiseRema(elementFunction_t f)     { run(f, true,  false, false, true,  false); }
void elementwiseCxma(elementFunction_t f)     { run(f, true,  false, false, true,  true);  }
void elementwiseRemaRema(elementFunction_t f) { run(f, false, true,  false, true,  false); }
void elementwiseCxmaRema(elementFunction_t f) { run(f, false, true,  true,  true,  false); }
void elementwiseCplxRema(elementFunction_t f) { run(f, false, false, true,  true,  true);  }
void elementwiseRealRema(elementFunction_t f) { run(f, false, false, false, true,  false); }
void elementwiseRemaCxma(elementFunction_t f) { run(f, false, true,  false, true,  true);  }
void elementwiseCxmaCxma(elementFunction_t f) { run(f, false, true,  true,  true,  true);  }
void elementwiseCplxCxma(elementFunction_t f) { run(f, false, false, true,  true,  true);  }
void elementwiseRemaReal(elementFunction_t f) { run(f, false, true,  false, false, false); }
void elementwiseRemaCplx(elementFunction_t f) { run(f, false, true,  true,  false, true);  }
void elementwiseCxmaCplx(elementFunction_t f) { run(f, false, true,  true,  false, true);  }
