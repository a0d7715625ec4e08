// EIGVAL on hard matrices: random orders up to 12 with complex pairs,
// rotations, symmetric and companion matrices, Jordan blocks under integer
// similarity or perturbed in a corner, triangular, nilpotent, singular,
// complex and scaled ones. References in tests/data/eigen/hardEigenvalues.txt
// (by construction, closed forms, or mpmath at 60 digits confirmed at 80;
// script makeHardEigenvalues.py beside it).
#include "support/calculatorFixture.h"

#include "support/eigenFixtureSupport.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"
#include "mathematics/eigenvalueQr.h"
#include "support/memoryExhaustion.h"

#include <fstream>
#include <vector>

namespace {

using eigenFixture::words;

struct hardCase_t {
  std::string name;
  bool complexInput;
  uint16_t n;
  std::vector<std::string> cells;
  std::vector<std::pair<std::string, std::string>> values;
};

std::vector<hardCase_t> hardCases(void) {
  std::vector<hardCase_t> out;
  std::ifstream in(TEST_SOURCE_DIR "/data/eigen/hardEigenvalues.txt");
  std::string lineText;
  while(std::getline(in, lineText)) {
    if(lineText.empty() || lineText[0] == '#') {
      continue;
    }
    const std::vector<std::string> parts = eigenFixture::fields(lineText);
    hardCase_t c;
    c.name = parts.at(0);
    c.complexInput = parts.at(1) == "complex";
    c.n = (uint16_t)std::stoi(parts.at(2));
    c.cells = words(parts.at(3));
    for(const std::string &cell : words(parts.at(4))) {
      const size_t comma = cell.find(',');
      c.values.emplace_back(cell.substr(0, comma), cell.substr(comma + 1));
    }
    out.push_back(c);
  }
  return out;
}

class HardEigenvalues : public eigenFixture::MatrixItemTest, public testing::WithParamInterface<int> {
protected:
  void SetUp() override {
    MatrixItemTest::SetUp();
    significantDigits = 0;
  }
};

TEST(HardEigenvalueFile, HoldsEveryCase) {
  EXPECT_EQ(hardCases().size(), 41u);
}

// The computed row: every reference value matched by its own element within
// 1e-33 of its modulus (a zero exactly), parts that are 0 in the reference
// exactly 0, and the moduli descending.
TEST_P(HardEigenvalues, MatchTheReference) {
  const std::vector<hardCase_t> cases = hardCases();
  ASSERT_LT((size_t)GetParam(), cases.size());
  const hardCase_t &c = cases[(size_t)GetParam()];
  eigenFixture::setMatrixOfCells(REGISTER_X, c.n, c.complexInput, c.cells);
  ASSERT_EQ(run(ITM_EIGVAL), ERROR_NONE) << c.name;
  bool complexResult = c.complexInput;
  for(const auto &v : c.values) {
    complexResult = complexResult || v.second != "0";
  }
  ASSERT_EQ(getRegisterDataType(REGISTER_X), complexResult ? (uint32_t)dtComplex34Matrix : (uint32_t)dtReal34Matrix) << c.name;
  ASSERT_EQ(REGISTER_MATRIX_HEADER(REGISTER_X)->matrixColumns, c.n) << c.name;

  std::vector<real_t> re(c.n), im(c.n);
  for(uint16_t k = 0; k < c.n; k++) {
    if(complexResult) {
      real34ToReal(&REGISTER_COMPLEX34_MATRIX_ELEMENTS(REGISTER_X)[k].re, &re[k]);
      real34ToReal(&REGISTER_COMPLEX34_MATRIX_ELEMENTS(REGISTER_X)[k].im, &im[k]);
    }
    else {
      real34ToReal(REGISTER_REAL34_MATRIX_ELEMENTS(REGISTER_X) + k, &re[k]);
      realZero(&im[k]);
    }
  }
  std::vector<bool> used(c.n, false);
  for(const auto &v : c.values) {
    real_t er, ei, modulus, limit;
    stringToReal(&er, v.first.c_str(), &ctxtReal75);
    stringToReal(&ei, v.second.c_str(), &ctxtReal75);
    complexMagnitude(&er, &ei, &modulus, &ctxtReal75);
    stringToReal(&limit, "1E-33", &ctxtReal75);
    realMultiply(&limit, &limit, &modulus, &ctxtReal75);
    bool found = false;
    for(uint16_t k = 0; k < c.n && !found; k++) {
      if(used[k]) {
        continue;
      }
      real_t dr, di, d;
      realSubtract(&dr, &re[k], &er, &ctxtReal75);
      realSubtract(&di, &im[k], &ei, &ctxtReal75);
      complexMagnitude(&dr, &di, &d, &ctxtReal75);
      const bool zerosKept = (!realIsZero(&er) || realIsZero(&re[k])) && (!realIsZero(&ei) || realIsZero(&im[k]));
      if(realCompareLessEqual(&d, &limit) && zerosKept) {
        used[k] = found = true;
      }
    }
    EXPECT_TRUE(found) << c.name << ": no element for " << v.first << "," << v.second << " in " << matrixText(REGISTER_X);
  }
  for(uint16_t k = 1; k < c.n; k++) {
    real_t before, after, slack;
    complexMagnitude(&re[k - 1], &im[k - 1], &before, &ctxtReal75);
    complexMagnitude(&re[k], &im[k], &after, &ctxtReal75);
    stringToReal(&slack, "1.000000000000000000000000000000001", &ctxtReal75);
    realMultiply(&before, &before, &slack, &ctxtReal75);
    EXPECT_TRUE(realCompareLessEqual(&after, &before)) << c.name << ": moduli not descending at " << k << " in " << matrixText(REGISTER_X);
  }
}

INSTANTIATE_TEST_SUITE_P(Eigenvalues, HardEigenvalues, testing::Range(0, 41));

}  // namespace

namespace {

using UnresolvedEigenvalues = eigenFixture::MatrixItemTest;

// 1 on the diagonal and subdiagonal and 1e-120 in the top-right corner: the
// eigenvalues 1 + 1e-15 e^(2 pi i k / 8) move by 1e-15 when an element moves
// by 1e-120, so 159 digits cannot confirm them to 34. EIGVAL and EIGVEC
// answer "No root found" and leave the stack as it was, rather than give
// values of which only 15 digits hold.
TEST_F(UnresolvedEigenvalues, AreRefusedNotGuessed) {
  std::vector<std::string> cells;
  for(int i = 0; i < 8; i++) {
    for(int j = 0; j < 8; j++) {
      cells.push_back(i == 0 && j == 7 ? "1E-120" : (j == i || j == i - 1 ? "1" : "0"));
    }
  }
  const int16_t items[] = {ITM_EIGVAL, ITM_EIGVEC};
  for(int16_t item : items) {
    SetUp();
    setStack("0", "11", "22", "33");
    eigenFixture::setMatrixOfCells(REGISTER_X, 8, false, cells);
    const std::string input = matrixText(REGISTER_X);
    EXPECT_EQ(run(item), ERROR_NO_ROOT_FOUND) << item;
    EXPECT_EQ(matrixText(REGISTER_X), input) << item;
    EXPECT_EQ(text(REGISTER_Y) + " " + text(REGISTER_Z) + " " + text(REGISTER_T), "11 22 33") << item;
  }
}

}  // namespace

namespace {

using EigenvalueSolverMemory = CalculatorTest;

// The solver's own working matrix (159-digit numbers) does not fit: RAM
// full, nothing left allocated; with room it solves the same matrix.
TEST_F(EigenvalueSolverMemory, ALackOfRoomIsRamFull) {
  const char *cells[] = {"4", "1", "-2", "2", "1", "2", "0", "1", "-2", "0", "3", "-2", "2", "1", "-2", "-1"};
  std::vector<real_t> a(32), values(8);
  for(int k = 0; k < 16; k++) {
    stringToReal(&a[2 * k], cells[k], &ctxtReal75);
    realZero(&a[2 * k + 1]);
  }
  const uint32_t before = getFreeRamMemory();
  {
    MemoryExhaustion exhaustion(200);
    lastErrorCode = ERROR_NONE;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(qrEigenvalues(a.data(), 4, true, values.data(), nullptr));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
  }
  EXPECT_EQ(getFreeRamMemory(), before);
  lastErrorCode = ERROR_NONE;
  EXPECT_TRUE(qrEigenvalues(a.data(), 4, true, values.data(), nullptr));
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(getFreeRamMemory(), before);
}

}  // namespace
