// A calculator for the statistics tests: points entered with Σ+ as the
// keyboard enters them (x from X, y from Y).
#pragma once

#include "support/matrixTestSupport.h"

#include "core/error.h"
#include "core/itemTable.h"
#include "statistics/stats.h"

#include <string>
#include <vector>

class StatisticsTest : public MatrixTest {
protected:
  // Σ+ of the point (x, y); answers the error it raised.
  static uint8_t addPoint(const std::string &x, const std::string &y) {
    setReal(REGISTER_X, x.c_str());
    setReal(REGISTER_Y, y.c_str());
    lastErrorCode = ERROR_NONE;
    fnSigmaAddRem(SIGMA_PLUS);
    return lastErrorCode;
  }

  // CLΣ, then Σ+ of the points given as x, y, x, y, ...
  static void enterPoints(const std::vector<std::string> &values) {
    ASSERT_EQ(run(ITM_CLSIGMA), ERROR_NONE);
    for(size_t i = 0; i + 1 < values.size(); i += 2) {
      ASSERT_EQ(addPoint(values[i], values[i + 1]), ERROR_NONE) << i / 2;
    }
  }
};
