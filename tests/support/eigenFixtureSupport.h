// Fixture files of the linear-system, eigenvector and square-root tests
// (tests/data/eigen), working matrices made from decimal texts,
// comparisons within an absolute tolerance, and the fixture of the matrix
// item tests that run short of memory.
#pragma once

#include "core/decimalLayer.h"
#include "mathematics/matrixServices.h"
#include "support/matrixTestSupport.h"
#include "support/memoryExhaustion.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace eigenFixture {

inline std::vector<std::string> words(const std::string &text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  std::string word;
  while(in >> word) {
    out.push_back(word);
  }
  return out;
}

// The fields of a fixture line: the texts between its '|'.
inline std::vector<std::string> fields(const std::string &text) {
  std::vector<std::string> out;
  std::stringstream split(text);
  std::string part;
  while(std::getline(split, part, '|')) {
    out.push_back(part);
  }
  return out;
}

// The data lines of a fixture file, each split at '|' into word lists.
inline std::vector<std::vector<std::vector<std::string>>> lines(const char *name) {
  std::vector<std::vector<std::vector<std::string>>> out;
  std::ifstream in(std::string(TEST_SOURCE_DIR "/data/eigen/") + name);
  std::string text;
  while(std::getline(in, text)) {
    if(text.empty() || text[0] == '#') {
      continue;
    }
    std::vector<std::vector<std::string>> parts;
    for(const std::string &field : fields(text)) {
      parts.push_back(words(field));
    }
    out.push_back(parts);
  }
  return out;
}

// regist := an n x n matrix of the cells (row-major); a complex cell is
// "re,im".
inline void setMatrixOfCells(calcRegister_t regist, uint16_t n, bool complex, const std::vector<std::string> &cells) {
  initMatrixRegister(regist, n, n, complex);
  for(size_t k = 0; k < cells.size(); k++) {
    if(complex) {
      const size_t comma = cells[k].find(',');
      complex34_t *e = REGISTER_COMPLEX34_MATRIX_ELEMENTS(regist) + k;
      stringToReal34(&e->re, cells[k].substr(0, comma).c_str(), &ctxtReal34);
      stringToReal34(&e->im, cells[k].substr(comma + 1).c_str(), &ctxtReal34);
    }
    else {
      stringToReal34(REGISTER_REAL34_MATRIX_ELEMENTS(regist) + k, cells[k].c_str(), &ctxtReal34);
    }
  }
}

// A working real matrix of the texts (row-major).
inline void makeReal(real34Matrix_t *m, uint16_t rows, uint16_t cols, const std::vector<std::string> &values) {
  realMatrixInit(m, rows, cols);
  for(size_t k = 0; k < values.size() && k < (size_t)rows * cols; k++) {
    stringToReal34(m->matrixElements + k, values[k].c_str(), &ctxtReal34);
  }
}

// A working complex matrix; the texts are pairs (real part, imaginary part).
inline void makeComplex(complex34Matrix_t *m, uint16_t rows, uint16_t cols, const std::vector<std::string> &values) {
  complexMatrixInit(m, rows, cols);
  real34_t *parts = (real34_t *)m->matrixElements;
  for(size_t k = 0; k < values.size() && k < (size_t)rows * cols * 2; k++) {
    stringToReal34(parts + k, values[k].c_str(), &ctxtReal34);
  }
}

// |x - expected| <= tol.
inline bool near(const real34_t *x, const std::string &expected, const char *tol) {
  real34_t e, t, d;
  stringToReal34(&e, expected.c_str(), &ctxtReal34);
  stringToReal34(&t, tol, &ctxtReal34);
  real34Subtract(&d, x, &e, &ctxtReal34);
  real34SetPositiveSign(&d);
  real34Compare(&d, &d, &t, &ctxtReal34);
  if(real34IsNaN(&d)) {
    return false;
  }
  return real34IsNegative(&d) || real34IsZero(&d);
}

// Matrix items run through the dispatcher, with a check of a run short of
// memory.
class MatrixItemTest : public MatrixTest {
protected:
  // Runs item on the matrix in X with only leftBlocks blocks free: it must
  // raise ERROR_RAM_FULL and leave X and Y as they were.
  static void expectRamFullLeavesStack(int16_t item, size_t leftBlocks) {
    const std::string x = matrixText(REGISTER_X), y = text(REGISTER_Y);
    {
      MemoryExhaustion exhaustion(leftBlocks);
      EXPECT_EQ(run(item), ERROR_RAM_FULL);
    }
    EXPECT_EQ(matrixText(REGISTER_X), x);
    EXPECT_EQ(text(REGISTER_Y), y);
  }
};

}  // namespace eigenFixture
