// The three-phase items through the dispatcher against their formulas in
// mpmath (tests/data/electrical/electrical.txt and its script): the
// delta-star transforms, the symmetrical components, the balanced set and
// the Ohm's-law triples; the round trips; zero divisors and complex
// results refused with the stack as before; the operators a and a^2 and the
// matrices [A] and [A^-1].
#include "support/calculatorFixture.h"
#include "support/referenceAccuracy.h"
#include "support/registerValues.h"
#include "support/systemFlags.h"
#include "support/testItemSupport.h"

#include "core/itemTable.h"
#include "core/temporaryInformation.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"
#include "mathematics/matrixServices.h"

#include <map>
#include <string>

namespace {

using registerValues::describe;
using registerValues::setComplex;

// Maps the item names used in electrical.txt to item numbers. Lookups go through at(), which
// throws for an unknown name, so a data line with a new name fails the test instead of being
// skipped.
const std::map<std::string, int16_t> items = {
  {"Y2D", ITM_EE_Y2D}, {"D2Y", ITM_EE_D2Y}, {"S2A", ITM_EE_S2A}, {"A2S", ITM_EE_A2S}, {"BAL", ITM_EE_X2BAL},
  {"VI", ITM_EE_STO_V_I}, {"IZ", ITM_EE_STO_IR}, {"VZ", ITM_EE_STO_V_Z},
};

// Runs each item on values given as text and compares the registers with reference texts "re:im"
// at 75 digits. The checks return a description of the mismatch, or an empty string when all is
// well, so a test compares with "" and a failure prints what the register held.
class ElectricalTransforms : public CalculatorTest {
protected:
  // Four stack levels make T the top one, which the lift checks rely on. Complex results start out
  // allowed; the refusals test switches them itself.
  void SetUp() override {
    CalculatorTest::SetUp();
    systemFlags::setFlag(FLAG_SSIZE8, false);
    systemFlags::setFlag(FLAG_SPCRES, false);
    systemFlags::setFlag(FLAG_CPXRES, true);
  }
  // Hands the item the parameter from its own table entry, as these items take none from the user.
  static uint8_t run(int16_t item) {
    return runQuietly(item, indexOfItems[item].param);
  }
  // Text without a colon is stored as a real, "1:2" as the complex number 1 + 2i. The choice
  // matters, since "1:0" makes a complex register and "1" a real one.
  static void setValue(calcRegister_t regist, const std::string &value) {
    const size_t colon = value.find(':');
    if(colon == std::string::npos) {
      setReal(regist, value.c_str());
    }
    else {
      setComplex(regist, value.substr(0, colon).c_str(), value.substr(colon + 1).c_str());
    }
  }
  // Empty when regist holds "re:im" within 5 units of the 33rd digit of its
  // modulus (a real when both the inputs and the imaginary part are real).
  static std::string problem(calcRegister_t regist, const real34_t *values, bool isComplex, const std::string &expected, bool mustBeReal) {
    // The expected text must hold a colon. Without one, colon + 1 wraps round to 0 and the whole
    // text would be read as the imaginary part as well.
    const size_t colon = expected.find(':');
    real_t want[2], got[2], modulus, tolerance, difference;
    stringToReal(&want[0], expected.substr(0, colon).c_str(), &ctxtReal75);
    stringToReal(&want[1], expected.substr(colon + 1).c_str(), &ctxtReal75);
    if(mustBeReal && isComplex) {
      return "stored as complex: " + describe(regist);
    }
    // A real register holds a single real34, so the second one is read only for complex data and
    // the imaginary part is otherwise zero.
    real34ToReal(values, &got[0]);
    realZero(&got[1]);
    if(isComplex) {
      real34ToReal(values + 1, &got[1]);
    }
    // The tolerance scales with the modulus, not with each part, so a small part beside a large
    // one isn't held to its own last digits. For "3:4" the modulus is 5 and either part may be off
    // by 2.5E-32. An expected "0:0" gives tolerance 0 and demands an exact zero.
    complexMagnitude(&want[0], &want[1], &modulus, &ctxtReal75);
    stringToReal(&tolerance, "5E-33", &ctxtReal75);
    realMultiply(&tolerance, &tolerance, &modulus, &ctxtReal75);
    for(int part = 0; part < 2; part++) {
      realSubtract(&difference, &got[part], &want[part], &ctxtReal75);
      if(realCompareAbsLessThan(&tolerance, &difference)) {
        return "off: " + describe(regist) + " expected " + expected;
      }
    }
    return "";
  }
  // Checks the type before the register's data is read as real34 values; a matrix or a string is
  // reported, not misread.
  static std::string registerProblem(calcRegister_t regist, const std::string &expected, bool mustBeReal) {
    const uint32_t type = getRegisterDataType(regist);
    if(type != dtReal34 && type != dtComplex34) {
      return "not a number: " + describe(regist);
    }
    return problem(regist, REGISTER_REAL34_DATA(regist), type == dtComplex34, expected, mustBeReal);
  }
};

// Judges by the notation alone: "5:0" counts as complex because of its colon, which matches how
// setValue stores it.
bool allReal(const std::vector<std::string> &values) {
  for(const std::string &v : values) {
    if(v.find(':') != std::string::npos) {
      return false;
    }
  }
  return true;
}

TEST_F(ElectricalTransforms, agreeWithTheirFormulas) {
  const auto lines = referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/electrical/electrical.txt");
  // Keeps an empty or shortened data file from passing with hardly a case run.
  ASSERT_GT(lines.size(), 10u);
  for(const auto &line : lines) {
    const std::string name = line.fields[0];
    SCOPED_TRACE(line.name + " " + name + " " + line.fields[1] + " " + line.fields[2]);
    const bool isTriple = line.name == "triple";
    const size_t inputs = isTriple ? 9 : 3;
    // The fields are the item name, the inputs, one field that is skipped, then three results for
    // X, Y and Z. With 3 inputs these are fields 1 to 3 and 5 to 7, with 9 inputs fields 1 to 9
    // and 11 to 13.
    std::vector<std::string> in(line.fields.begin() + 1, line.fields.begin() + 1 + (long)inputs);
    const std::vector<std::string> out(line.fields.begin() + 2 + (long)inputs, line.fields.end());
    ASSERT_EQ(out.size(), 3u);
    // Marks T, and for a triple X as well, with values that show afterwards whether the stack was
    // lifted.
    setReal(REGISTER_T, "42");
    if(isTriple) {
      setReal(REGISTER_X, "43");
      // Registers 90 to 92 hold the voltages, 93 to 95 the currents and 96 to 98 the impedances,
      // all loaded before the item overwrites one group.
      for(int k = 0; k < 9; k++) {
        setValue((calcRegister_t)(90 + k), in[k]);
      }
    }
    else {
      const calcRegister_t xyz[3] = {REGISTER_X, REGISTER_Y, REGISTER_Z};
      for(int k = 0; k < 3; k++) {
        setValue(xyz[k], in[k]);
      }
    }
    ASSERT_EQ(run(items.at(name)), ERROR_NONE);
    const calcRegister_t xyz[3] = {REGISTER_X, REGISTER_Y, REGISTER_Z};
    // Results of real inputs without an imaginary part are reals.
    const bool realInputs = name != "BAL" && allReal(in);
    for(int k = 0; k < 3; k++) {
      const bool mustBeReal = realInputs && out[k].substr(out[k].find(':')) == ":0";
      EXPECT_EQ(registerProblem(xyz[k], out[k], mustBeReal), "") << "register " << "XYZ"[k];
    }
    if(isTriple) {
      // The group that is computed from the other two: VI fills the impedances from 96, IZ the
      // voltages from 90 and VZ the currents from 93. The same three results must also be in X, Y
      // and Z.
      const calcRegister_t base = name == "VI" ? 96 : (name == "IZ" ? 90 : 93);
      for(int k = 0; k < 3; k++) {
        EXPECT_EQ(registerProblem((calcRegister_t)(base + k), out[k], false), "") << "register " << base + k;
      }
      EXPECT_EQ(text(REGISTER_T), "43") << "three lifts: T was X";
    }
    else if(name != "BAL") {
      // These items replace X, Y and Z in place, so the mark in T must survive.
      EXPECT_EQ(text(REGISTER_T), "42");
    }
  }
}

TEST_F(ElectricalTransforms, roundTrips) {
  // The three values add up to 4.5 + 5i, so the first conversion doesn't meet the zero sum that
  // the refusals test provokes.
  const char *impedances[3] = {"1:2", "3:-1", "0.5:4"};
  for(const auto &[there, back] : {std::pair{ITM_EE_Y2D, ITM_EE_D2Y}, std::pair{ITM_EE_D2Y, ITM_EE_Y2D}, std::pair{ITM_EE_A2S, ITM_EE_S2A}}) {
    const calcRegister_t xyz[3] = {REGISTER_X, REGISTER_Y, REGISTER_Z};
    for(int k = 0; k < 3; k++) {
      setValue(xyz[k], impedances[k]);
    }
    ASSERT_EQ(run(there), ERROR_NONE);
    ASSERT_EQ(run(back), ERROR_NONE);
    for(int k = 0; k < 3; k++) {
      EXPECT_EQ(registerProblem(xyz[k], impedances[k], false), "") << there << " then " << back;
    }
  }
  // 3R<->3P: complex values go polar and back; a real becomes complex.
  setComplex(REGISTER_X, "1", "2");
  setComplex(REGISTER_Y, "-3", "1");
  setReal(REGISTER_Z, "5");
  // Z is left out because it doesn't return to its first form: the first run makes it a
  // rectangular complex number, and the second, which brings X and Y back, turns it polar.
  const std::string before = describe(REGISTER_X) + " " + describe(REGISTER_Y);
  ASSERT_EQ(run(ITM_3R3P), ERROR_NONE);
  EXPECT_TRUE(getRegisterTag(REGISTER_X) & amPolar);
  EXPECT_TRUE(getRegisterTag(REGISTER_Y) & amPolar);
  EXPECT_EQ(getRegisterDataType(REGISTER_Z), dtComplex34);
  EXPECT_FALSE(getRegisterTag(REGISTER_Z) & amPolar);
  ASSERT_EQ(run(ITM_3R3P), ERROR_NONE);
  EXPECT_FALSE(getRegisterTag(REGISTER_X) & amPolar);
  EXPECT_EQ(describe(REGISTER_X) + " " + describe(REGISTER_Y), before);
  EXPECT_TRUE(getRegisterTag(REGISTER_Z) & amPolar);
}

// Zero divisors and complex results without complex results on are
// refused, the stack as before; a complex input turns complex results on.
TEST_F(ElectricalTransforms, refusals) {
  struct Case {
    const char *what;
    int16_t item;
    const char *x, *y, *z;
    bool cpxres;
  };
  const Case cases[] = {
    {"Δ→Y of a zero sum", ITM_EE_Y2D, "1", "-1", "0", true},
    {"Y→Δ with a zero impedance", ITM_EE_D2Y, "1", "0", "2", true},
    {"012→abc with complex phases", ITM_EE_S2A, "0", "1", "0", false},
  };
  for(const Case &c : cases) {
    // Set for each case, because the last one needs complex results off: its inputs are all real,
    // yet its phases are complex.
    systemFlags::setFlag(FLAG_CPXRES, c.cpxres);
    setValue(REGISTER_X, c.x);
    setValue(REGISTER_Y, c.y);
    setValue(REGISTER_Z, c.z);
    const std::string before = describe(REGISTER_X) + " " + describe(REGISTER_Y) + " " + describe(REGISTER_Z);
    EXPECT_EQ(run(c.item), ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN) << c.what;
    EXPECT_EQ(describe(REGISTER_X) + " " + describe(REGISTER_Y) + " " + describe(REGISTER_Z), before) << c.what;
  }
  for(int k = 0; k < 9; k++) {
    setReal((calcRegister_t)(90 + k), "2");
  }
  // Only the second current is zero. The first quotient, 2/2 = 1, would show up in register 96 if
  // results were stored before all divisors had been checked; 96 must still hold 2.
  setReal((calcRegister_t)94, "0");
  setReal(REGISTER_X, "7");
  EXPECT_EQ(run(ITM_EE_STO_V_I), ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN) << "Z = V/I with I1 = 0";
  EXPECT_EQ(text(REGISTER_X), "7");
  EXPECT_EQ(text((calcRegister_t)96), "2");
  // A complex input turns complex results on, even for real results.
  systemFlags::setFlag(FLAG_CPXRES, false);
  setComplex(REGISTER_X, "3", "1");
  setComplex(REGISTER_Y, "3", "-1");
  setReal(REGISTER_Z, "3");
  ASSERT_EQ(run(ITM_EE_A2S), ERROR_NONE);
  EXPECT_TRUE(getSystemFlag(FLAG_CPXRES));
}

// a and a^2 push the balanced set's operators (from the fixture's X->BAL
// of 1: Y = a, X = a^2); [A] holds 1, a, a^2 and [A^-1] their conjugates
// over 3; [A^-1][A] is the identity.
TEST_F(ElectricalTransforms, operatorsAndTheirMatrices) {
  std::string a, a2;
  for(const auto &line : referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/electrical/electrical.txt")) {
    // For an input of 1 the balanced set is made of the operators themselves, with X in field 5
    // and Y in field 6.
    if(line.name == "stack" && line.fields[0] == "BAL" && line.fields[1] == "1") {
      a2 = line.fields[5];
      a = line.fields[6];
    }
  }
  ASSERT_FALSE(a.empty());
  setReal(REGISTER_X, "9");
  ASSERT_EQ(run(ITM_op_a), ERROR_NONE);
  EXPECT_EQ(registerProblem(REGISTER_X, a, false), "");
  ASSERT_EQ(run(ITM_op_a2), ERROR_NONE);
  EXPECT_EQ(registerProblem(REGISTER_X, a2, false), "");
  EXPECT_EQ(text(REGISTER_Z), "9") << "both push";

  ASSERT_EQ(run(ITM_MATX_A), ERROR_NONE);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtComplex34Matrix);
  // Elements lie row by row, each as two real34 values, real part first, so element i starts at 2
  // * i.
  const real34_t *m = (const real34_t *)REGISTER_COMPLEX34_MATRIX_ELEMENTS(REGISTER_X);
  const std::string pattern[9] = {"1:0", "1:0", "1:0", "1:0", a, a2, "1:0", a2, a};
  for(int i = 0; i < 9; i++) {
    EXPECT_EQ(problem(REGISTER_X, m + 2 * i, true, pattern[i], false), "") << "[A] element " << i;
  }
  ASSERT_EQ(run(ITM_MATX_A_1), ERROR_NONE);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtComplex34Matrix);
  // The second matrix pushed [A] up to Y, so both element pointers are taken after that run.
  const real34_t *inv = (const real34_t *)REGISTER_COMPLEX34_MATRIX_ELEMENTS(REGISTER_X);
  const real34_t *forward = (const real34_t *)REGISTER_COMPLEX34_MATRIX_ELEMENTS(REGISTER_Y);
  for(int r = 0; r < 3; r++) {
    for(int c = 0; c < 3; c++) {
      real_t sumRe, sumIm, pr, pi, qr, qi, tr, ti;
      realZero(&sumRe);
      realZero(&sumIm);
      // Element (r, c) of the product, summed at 75 digits so that only the rounding of the stored
      // elements remains.
      for(int k = 0; k < 3; k++) {
        real34ToReal(inv + 2 * (r * 3 + k), &pr);
        real34ToReal(inv + 2 * (r * 3 + k) + 1, &pi);
        real34ToReal(forward + 2 * (k * 3 + c), &qr);
        real34ToReal(forward + 2 * (k * 3 + c) + 1, &qi);
        mulComplexComplex(&pr, &pi, &qr, &qi, &tr, &ti, &ctxtReal75);
        realAdd(&sumRe, &sumRe, &tr, &ctxtReal75);
        realAdd(&sumIm, &sumIm, &ti, &ctxtReal75);
      }
      if(r == c) {
        real34_t s[2];
        realToReal34(&sumRe, s);
        realToReal34(&sumIm, s + 1);
        EXPECT_EQ(problem(REGISTER_X, s, true, "1:0", false), "") << "diagonal " << r;
      }
      else {
        // The expected value is zero, for which the relative tolerance of problem() would be zero
        // too. The thirds and the irrational parts are rounded to 34 digits, so a fixed bound is
        // used instead. For r = 0 and c = 1 the sum is (1 + a + a^2)/3.
        real_t magnitude, bound;
        complexMagnitude(&sumRe, &sumIm, &magnitude, &ctxtReal75);
        stringToReal(&bound, "1E-32", &ctxtReal75);
        EXPECT_TRUE(realCompareLessThan(&magnitude, &bound)) << "off-diagonal " << r << c;
      }
    }
  }
}

}  // namespace
