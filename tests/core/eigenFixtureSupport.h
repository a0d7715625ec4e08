// Fixture files of the linear-system, eigenvector and square-root tests
// (tests/data/eigen), working matrices made from decimal texts, and
// comparisons within an absolute tolerance.
#pragma once

#include "core/decimalLayer.h"
#include "mathematics/matrixServices.h"
#include "matrixTestSupport.h"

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
    std::stringstream split(text);
    std::string part;
    while(std::getline(split, part, '|')) {
      parts.push_back(words(part));
    }
    out.push_back(parts);
  }
  return out;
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

}  // namespace eigenFixture
