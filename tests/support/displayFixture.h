// The display tests that read reference texts: every display setting those
// texts depend on, the rows of a fixture file whose fields are separated by
// " | " (a field may begin with a blank of its own), and reals from text.
#pragma once

#include "support/textBytes.h"

#include "core/calculatorSettings.h"
#include "core/decimalLayer.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/temporaryInformation.h"
#include "display/display.h"
#include "core/entryState.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace displayFixture {

// ALL 0, groups of three with the punctuation space, the period as radix
// mark, no classic display, degrees, and none of the flags that change a
// real's text.
inline void setDisplayForTexts(void) {
  resetDisplaySettings();
  calcMode             = CM_NORMAL;
  temporaryInformation = TI_NO_INFO;
  displayStack         = 4;
  significantDigits    = 34;
  Input_Default        = ID_OMBRI;
  exponentLimit        = 6145;
  displayFormat        = DF_ALL;
  displayFormatDigits  = 0;
  currentAngularMode   = amDegree;
  gapItemLeft          = ITM_SPACE_PUNCTUATION;
  gapItemRight         = ITM_SPACE_PUNCTUATION;
  gapItemRadix         = ITM_PERIOD;
  grpGroupingLeft      = 3;
  grpGroupingGr1Left   = 0;
  grpGroupingRight     = 3;
  fractionDigits       = 0;
  denMax               = 0;
  IrFractionsCurrentStatus = 1;
  for(int32_t flag : {FLAG_MULTx, FLAG_ENGOVR, FLAG_IRFRAC, FLAG_FRACT, FLAG_PROPFR, FLAG_2TO10, FLAG_CPXj, FLAG_CPXMULT, FLAG_POLAR}) {
    _clearSystemFlag(flag);
  }
}

// The fields of every line of the file but blank lines and comments.
inline std::vector<std::vector<std::string>> rows(const char *path) {
  std::vector<std::vector<std::string>> result;
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << "fixture missing: " << path;
  std::string line;
  while(std::getline(in, line)) {
    if(!line.empty() && line[0] != '#') {
      result.push_back(textBytes::fields(line));
    }
  }
  return result;
}

inline real34_t real34Of(const std::string &value) {
  real34_t r;
  stringToReal34(&r, value.c_str(), &ctxtReal34);
  return r;
}

}  // namespace displayFixture
