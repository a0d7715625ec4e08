// A calculator for the distribution tests: the four items of each family
// by name, parameters put into the statistics registers, the fixture lines
// of tests/data/distributions, and results measured in units of the last
// of their 34 digits against references of 50 and more digits.
#pragma once

#include "support/calculatorFixture.h"
#include "support/referenceAccuracy.h"

#include "core/calculatorSettings.h"
#include "core/itemTable.h"
#include "mathematics/comparisonReals.h"

#include <string>
#include <vector>

// The four items of a family: density, lower and upper cumulative, quantile.
struct DistributionFamily {
  const char *name;
  int16_t     items[4];
};

inline const std::vector<DistributionFamily> &distributionFamilies(void) {
  static const std::vector<DistributionFamily> families = {
    {"BINOM",      {ITM_BINOMP, ITM_BINOM, ITM_BINOMU, ITM_BINOMM1}},
    {"CAUCH",      {ITM_CAUCHP, ITM_CAUCH, ITM_CAUCHU, ITM_CAUCHM1}},
    {"CHI2",       {ITM_chi2Px, ITM_chi2x, ITM_chi2ux, ITM_chi2M1}},
    {"EXPON",      {ITM_EXPONP, ITM_EXPON, ITM_EXPONU, ITM_EXPONM1}},
    {"F",          {ITM_FPX, ITM_FX, ITM_FUX, ITM_FM1P}},
    {"GEOM",       {ITM_GEOMP, ITM_GEOM, ITM_GEOMU, ITM_GEOMM1}},
    {"GEV",        {ITM_GEVP, ITM_GEV, ITM_GEVU, ITM_GEVM1}},
    {"HYPER",      {ITM_HYPERP, ITM_HYPER, ITM_HYPERU, ITM_HYPERM1}},
    {"LOGIS",      {ITM_LOGISP, ITM_LOGIS, ITM_LOGISU, ITM_LOGISM1}},
    {"NBIN",       {ITM_NBINP, ITM_NBIN, ITM_NBINU, ITM_NBINM1}},
    {"NORML",      {ITM_NORMLP, ITM_NORML, ITM_NORMLU, ITM_NORMLM1}},
    {"LGNRM",      {ITM_LGNRMP, ITM_LGNRM, ITM_LGNRMU, ITM_LGNRMM1}},
    {"STDNORML",   {ITM_STDNORMLP, ITM_STDNORML, ITM_STDNORMLU, ITM_STDNORMLM1}},
    {"PARETO",     {ITM_PARETOP, ITM_PARETOL, ITM_PARETOU, ITM_PARETOM1}},
    {"PARETO2",    {ITM_PARETO2P, ITM_PARETO2L, ITM_PARETO2U, ITM_PARETO2M1}},
    {"POISS",      {ITM_POISSP, ITM_POISS, ITM_POISSU, ITM_POISSM1}},
    {"T",          {ITM_TPX, ITM_TX, ITM_TUX, ITM_TM1P}},
    {"WEIBL",      {ITM_WEIBLP, ITM_WEIBL, ITM_WEIBLU, ITM_WEIBLM1}},
    {"UNIFORM",    {ITM_UNIFORMP, ITM_UNIFORML, ITM_UNIFORMU, ITM_UNIFORMI}},
    {"DISUNIFORM", {ITM_DISUNIFORMP, ITM_DISUNIFORML, ITM_DISUNIFORMU, ITM_DISUNIFORMI}},
  };
  return families;
}

// The item named family + P, L, U or I (as in the fixture files); -1 if none.
inline int16_t distributionItem(const std::string &name) {
  if(name.empty()) {
    return -1;
  }
  const std::string family = name.substr(0, name.size() - 1);
  const size_t kind = std::string("PLUI").find(name.back());
  for(const DistributionFamily &f : distributionFamilies()) {
    if(family == f.name && kind != std::string::npos) {
      return f.items[kind];
    }
  }
  return -1;
}

// A refusal: the item, the parameters M N P Q R S ("-": not set), X and
// the error expected without flag D.
struct DistributionRefusal {
  const char *item;
  const char *params[6];
  const char *x;
  uint8_t     error;
};

class DistributionTest : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    // Every mode the items depend on, set explicitly.
    clearSystemFlag(FLAG_SPCRES);
    clearSystemFlag(FLAG_CPXRES);
    significantDigits = 34;
  }

  // Runs item with the parameter of its row; answers the error it raised.
  static uint8_t runDistributionItem(int16_t item) {
    lastErrorCode = ERROR_NONE;
    reallyRunFunction(item, indexOfItems[item].param);
    return lastErrorCode;
  }

  // The parameter registers M, N, P, Q, R, S from six fields ("-": left as is).
  static void setParameters(const std::vector<std::string> &fields) {
    static const calcRegister_t regs[6] = {REGISTER_M, REGISTER_N, REGISTER_P, REGISTER_Q, REGISTER_R, REGISTER_S};
    for(int i = 0; i < 6; i++) {
      if(fields[i] != "-") {
        setReal(regs[i], fields[i].c_str());
      }
    }
  }

  // Whether X holds a real within ulps units of its own last digit of the
  // reference (an exact zero reference asks for a zero).
  static bool withinUlps(const std::string &expected, int ulps = 1) {
    if(getRegisterDataType(REGISTER_X) != dtReal34) {
      return false;
    }
    real_t got, reference, difference, ulp;
    real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), &got);
    stringToReal(&reference, expected.c_str(), &ctxtReal75);
    if(realIsNaN(&got) || realIsInfinite(&got)) {
      return false;
    }
    if(realIsZero(&reference)) {
      return realIsZero(&got);
    }
    realSubtract(&difference, &got, &reference, &ctxtReal75);
    realSetPositiveSign(&difference);
    const std::string ulpText = std::to_string(ulps) + "E" + std::to_string(realGetExponentComp(&got) - 33);
    stringToReal(&ulp, ulpText.c_str(), &ctxtReal75);
    return realCompareLessEqual(&difference, &ulp);
  }

  // Each refusal without flag D raises its error and leaves X; with flag D
  // it raises none and leaves NaN; the parameter registers never change.
  template <size_t N>
  static void checkRefusals(const DistributionRefusal (&refusals)[N]) {
    for(const DistributionRefusal &r : refusals) {
      const int16_t item = distributionItem(r.item);
      ASSERT_GE(item, 0) << r.item;
      for(bool spcres : {false, true}) {
        const std::string where = std::string(r.item) + "(" + r.x + (spcres ? ") with D" : ")");
        spcres ? setSystemFlag(FLAG_SPCRES) : clearSystemFlag(FLAG_SPCRES);
        setParameters(std::vector<std::string>(r.params, r.params + 6));
        setReal(REGISTER_X, r.x);
        const std::string before = parameterTexts();
        const uint8_t error = runDistributionItem(item);
        EXPECT_EQ(error, spcres ? (uint8_t)ERROR_NONE : r.error) << where;
        EXPECT_EQ(text(REGISTER_X), spcres ? std::string("NaN") : std::string(r.x)) << where;
        EXPECT_EQ(parameterTexts(), before) << where;
      }
    }
  }

  static std::string parameterTexts(void) {
    return text(REGISTER_M) + " " + text(REGISTER_N) + " " + text(REGISTER_P) + " " + text(REGISTER_Q) + " " + text(REGISTER_R) + " " + text(REGISTER_S);
  }

  // Each line of the fixture: parameters, x, the item, and the result
  // within ulps of the reference.
  static void checkFixture(const char *file, int ulps = 1) {
    const std::string path = std::string(TEST_SOURCE_DIR) + "/data/distributions/" + file;
    const auto lines = referenceAccuracy::fixtureFileLines(path.c_str());
    ASSERT_FALSE(lines.empty());
    for(const auto &line : lines) {
      ASSERT_EQ(line.fields.size(), 8u) << line.name;
      const int16_t item = distributionItem(line.name);
      ASSERT_GE(item, 0) << line.name;
      setParameters(line.fields);
      setReal(REGISTER_X, line.fields[6].c_str());
      const std::string where = line.name + "(" + line.fields[6] + ")";
      EXPECT_EQ(runDistributionItem(item), ERROR_NONE) << where;
      EXPECT_TRUE(withinUlps(line.fields[7], ulps)) << where << ": " << text(REGISTER_X) << " vs " << line.fields[7];
    }
  }
};
