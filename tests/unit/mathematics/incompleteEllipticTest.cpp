// The incomplete elliptic integrals F and E, the Jacobi zeta function,
// Heuman's lambda function and the complete integral of the third kind,
// run as items (Heuman's lambda, which has none, as its kernel) against the
// references of tests/data/specialFunctions/incompleteElliptic.txt (made by
// the script beside it): within one unit of the 34th digit. Then the
// special values, the domains and flags, the type errors, the bound of
// steps and EXIT of the Carlson duplication.
#include "support/calculatorFixture.h"
#include "support/referenceAccuracy.h"
#include "support/registerValues.h"
#include "support/systemFlags.h"
#include "support/testItemSupport.h"
#include "constants.h"
#include "core/progress.h"
#include "mathematics/incompleteElliptic.h"
#include <map>
#include <string>
#include <vector>

namespace {

using referenceAccuracy::FixtureLine;
using registerValues::describe;
using registerValues::setComplex;

// How a fixture function runs: its item (-1: Heuman's lambda kernel, -2
// and -3: RF and RD of three reals), whether X is complex and the number
// of result parts.
struct FixtureFunction {
  int16_t item;
  bool complexX;
  int parts;
};

const std::map<std::string, FixtureFunction> &fixtureFunctions() {
  static const std::map<std::string, FixtureFunction> functions = {
    {"F",      {ITM_Fphik,    false, 1}},
    {"E",      {ITM_Ephik,    false, 1}},
    {"Z",      {ITM_ZETAphik, false, 1}},
    {"cF",     {ITM_Fphik,    false, 2}},
    {"cE",     {ITM_Ephik,    false, 2}},
    {"cZ",     {ITM_ZETAphik, false, 2}},
    {"ccF",    {ITM_Fphik,    true,  2}},
    {"ccE",    {ITM_Ephik,    true,  2}},
    {"ccZ",    {ITM_ZETAphik, true,  2}},
    {"Pi",     {ITM_PInk,     false, 1}},
    {"cPi",    {ITM_PInk,     false, 2}},
    {"lambda", {-1,           false, 1}},
    {"RF",     {-2,           true,  1}},
    {"RD",     {-3,           true,  1}},
  };
  return functions;
}

class IncompleteElliptic : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    systemFlags::setFlag(FLAG_SPCRES, false);
    systemFlags::setFlag(FLAG_CPXRES, true);
    currentAngularMode = amRadian;
  }
  static std::string run(int16_t item) {
    const uint8_t code = runQuietly(item, NOPARAM);
    return code != ERROR_NONE ? "error " + std::to_string(code) : describe(REGISTER_X);
  }
  static std::string stack() {
    return describe(REGISTER_X) + " " + describe(REGISTER_Y) + " " + describe(REGISTER_Z);
  }
};

// One progress poll that reports EXIT at once.
bool exitAtOnce(void) {
  return true;
}

}  // namespace

TEST_F(IncompleteElliptic, agreeWithTheReferences) {
  const std::vector<FixtureLine> lines = referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/specialFunctions/incompleteElliptic.txt");
  ASSERT_GT(lines.size(), 100u);
  std::map<std::string, int> seen;
  for(const FixtureLine &line : lines) {
    const auto known = fixtureFunctions().find(line.name);
    ASSERT_NE(known, fixtureFunctions().end()) << "unknown function " << line.name;
    const FixtureFunction &f = known->second;
    const size_t argumentFields = f.complexX ? 3 : 2;
    ASSERT_EQ(line.fields.size(), argumentFields + (size_t)f.parts) << line.name;
    std::string args;
    for(size_t k = 0; k < argumentFields; k++) {
      args += " " + line.fields[k];
    }
    real34_t parts[2];
    if(f.item < -1) {
      real_t x, y, z, zero, r, ri;
      stringToReal(&x, line.fields[0].c_str(), &ctxtReal75);
      stringToReal(&y, line.fields[1].c_str(), &ctxtReal75);
      stringToReal(&z, line.fields[2].c_str(), &ctxtReal75);
      realZero(&zero);
      const carlsonOutcome_t outcome = f.item == -2 ? carlsonRF(&x, &zero, &y, &zero, &z, &zero, &r, &ri, &ctxtReal39)
                                                    : carlsonRD(&x, &zero, &y, &zero, &z, &zero, &r, &ri, &ctxtReal39);
      ASSERT_EQ(outcome, carlsonDone) << line.name << args;
      EXPECT_TRUE(realIsZero(&ri)) << line.name << args;
      realToReal34(&r, &parts[0]);
    }
    else if(f.item < 0) {
      real_t phi, m, r;
      stringToReal(&m, line.fields[0].c_str(), &ctxtReal75);
      stringToReal(&phi, line.fields[1].c_str(), &ctxtReal75);
      ASSERT_EQ(heumanLambda(&phi, &m, &r, &ctxtReal39), carlsonDone);
      realToReal34(&r, &parts[0]);
    }
    else {
      setReal(REGISTER_Y, line.fields[0].c_str());
      if(f.complexX) {
        setComplex(REGISTER_X, line.fields[1].c_str(), line.fields[2].c_str());
      }
      else {
        setReal(REGISTER_X, line.fields[1].c_str());
      }
      const uint8_t code = runQuietly(f.item, NOPARAM);
      const uint32_t type = getRegisterDataType(REGISTER_X);
      if(code != ERROR_NONE || type != (f.parts == 2 ? (uint32_t)dtComplex34 : (uint32_t)dtReal34)) {
        ADD_FAILURE() << line.name << args << ": error " << (int)code << ", X " << describe(REGISTER_X);
        continue;
      }
      if(f.parts == 2) {
        parts[0] = REGISTER_COMPLEX34_DATA(REGISTER_X)->re;
        parts[1] = REGISTER_COMPLEX34_DATA(REGISTER_X)->im;
      }
      else {
        parts[0] = *REGISTER_REAL34_DATA(REGISTER_X);
      }
    }
    for(int p = 0; p < f.parts; p++) {
      const std::string &reference = line.fields[argumentFields + (size_t)p];
      const double off = referenceAccuracy::unitsOf34thDigit(&parts[p], reference);
      EXPECT_TRUE(off >= 0 && off <= 1.0) << line.name << args << " part " << p << ": " << referenceAccuracy::partText(&parts[p]) << " is "
                                          << off << " units from " << reference;
    }
    seen[line.name]++;
  }
  EXPECT_EQ(seen.size(), fixtureFunctions().size()) << "every function has cases";
}

// Exact values: zero amplitudes, m = 0 (the amplitude itself), m = 1 with a
// real logarithm or a pole, the amplitude in degrees. Each row: item, Y (m),
// X, angular mode of X, expected.
TEST_F(IncompleteElliptic, specialValuesAndAngularModes) {
  struct Case {
    int16_t item;
    const char *m, *x;
    uint32_t tag;
    std::string expected;
  };
  const std::string plusInfinity = "error " + std::to_string(ERROR_OVERFLOW_PLUS_INF);
  const Case cases[] = {
    {ITM_Fphik,    "0.5", "0",   amNone,   "Real 0"},
    {ITM_Ephik,    "0.5", "0",   amNone,   "Real 0"},
    {ITM_ZETAphik, "0.5", "0",   amNone,   "Real 0"},
    {ITM_Fphik,    "0",   "2.5", amNone,   "Real 2.5"},
    {ITM_Ephik,    "0",   "-7",  amNone,   "Real -7"},
    {ITM_ZETAphik, "0",   "1.3", amNone,   "Real 0"},
    // beyond a quarter turn F(φ|1) diverges
    {ITM_Fphik,    "1",   "2",   amNone,   plusInfinity},
    // E(φ|1) = sin r + 2j, r the amplitude less j half-turns
    {ITM_Ephik,    "1",   "180", amDegree, "Real 2"},
    {ITM_Ephik,    "1",   "-180", amDegree, "Real -2"},
    // Z(90°|m) = 0 and Z(30°|1) = sin 30° = 1/2
    {ITM_ZETAphik, "0.5", "90",  amDegree, "Real 0"},
    {ITM_ZETAphik, "1",   "30",  amDegree, "Real 0.5"},
    // Π(0|m) = K(m), Π(n|0) = π/(2√(1 - n)) from the exact value 4/3·π/2
    {ITM_PInk,     "0",   "0.4375", amNone, "Real 2.094395102393195492308428922186335"},
  };
  for(const Case &c : cases) {
    setReal(REGISTER_Y, c.m);
    setReal(REGISTER_X, c.x, c.tag);
    EXPECT_EQ(run(c.item), c.expected) << indexOfItems[c.item].itemCatalogName << " " << c.m << " " << c.x;
  }
  // F(90°|0.5) = K(0.5) and the grad amplitude is converted too
  setReal(REGISTER_Y, "0.5");
  setReal(REGISTER_X, "90", amDegree);
  run(ITM_Fphik);
  EXPECT_TRUE(referenceAccuracy::near(REGISTER_REAL34_DATA(REGISTER_X), "1.854074677301371918433850347195260046217598823521766905585928", 1))
      << describe(REGISTER_X);
  setReal(REGISTER_Y, "0.5");
  setReal(REGISTER_X, "100", amGrad);
  run(ITM_Fphik);
  EXPECT_TRUE(referenceAccuracy::near(REGISTER_REAL34_DATA(REGISTER_X), "1.854074677301371918433850347195260046217598823521766905585928", 1))
      << describe(REGISTER_X);
}

// Domains, flags and types, the stack as it was after each error. Each
// row: item, Y, X (a complex X when im is set), flag I, flag D, expected.
TEST_F(IncompleteElliptic, domainsFlagsAndTypes) {
  struct Case {
    int16_t item;
    const char *y, *x, *im;
    bool i, d;
    std::string expected;
  };
  const std::string domain = "error " + std::to_string(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);
  const std::string type = "error " + std::to_string(ERROR_INVALID_DATA_TYPE_FOR_OP);
  const Case cases[] = {
    // a complex result from a real amplitude needs flag I
    {ITM_Fphik,    "3",    "1",   nullptr, false, false, domain},
    {ITM_Ephik,    "3",    "1",   nullptr, false, false, domain},
    {ITM_ZETAphik, "3",    "1",   nullptr, false, false, domain},
    // m above 1 with a real value stays real without flag I
    {ITM_Fphik,    "3",    "0",   nullptr, false, false, "Real 0"},
    // Π: m outside [0, 1) before any type test; a complex n; n above 1
    {ITM_PInk,     "1",    "0.5", nullptr, true,  false, domain},
    {ITM_PInk,     "-0.1", "0.5", nullptr, true,  false, domain},
    {ITM_PInk,     "1",    "0.5", "1",     true,  false, domain},
    {ITM_PInk,     "0.5",  "0.5", "1",     true,  false, type},
    {ITM_PInk,     "0",    "2",   nullptr, false, false, domain},
    {ITM_PInk,     "0.5",  "1",   nullptr, true,  false, "error " + std::to_string(ERROR_OVERFLOW_PLUS_INF)},
    // NaN: the domain error, or NaN with flag D
    {ITM_Fphik,    "NaN",  "1",   nullptr, true,  false, domain},
    {ITM_Ephik,    "0.5",  "NaN", nullptr, true,  true,  "Real NaN"},
    {ITM_ZETAphik, "0.5",  "Inf", nullptr, true,  true,  "Real NaN"},
    {ITM_PInk,     "0.5",  "NaN", nullptr, true,  false, domain},
  };
  for(const Case &c : cases) {
    systemFlags::setFlag(FLAG_CPXRES, c.i);
    systemFlags::setFlag(FLAG_SPCRES, c.d);
    setReal(REGISTER_Z, "77");
    setReal(REGISTER_Y, c.y);
    if(c.im != nullptr) {
      setComplex(REGISTER_X, c.x, c.im);
    }
    else {
      setReal(REGISTER_X, c.x);
    }
    const std::string before = stack();
    EXPECT_EQ(run(c.item), c.expected) << indexOfItems[c.item].itemCatalogName << " " << c.y << " " << c.x;
    if(c.expected.rfind("error", 0) == 0) {
      EXPECT_EQ(stack(), before) << indexOfItems[c.item].itemCatalogName << " " << c.y << " " << c.x;
    }
  }
  // a text, a date or a matrix where a number is asked
  systemFlags::setFlag(FLAG_CPXRES, true);
  systemFlags::setFlag(FLAG_SPCRES, false);
  for(int16_t item : {ITM_Fphik, ITM_Ephik, ITM_ZETAphik, ITM_PInk}) {
    setString(REGISTER_X, "abc");
    setReal(REGISTER_Y, "0.5");
    EXPECT_EQ(run(item), type) << indexOfItems[item].itemCatalogName;
    EXPECT_EQ(describe(REGISTER_X), "Stri abc");
    setReal(REGISTER_X, "0.5");
    registerValues::setMatrix(REGISTER_Y, 1, 1, {"0.5"}, false);
    EXPECT_EQ(run(item), type) << indexOfItems[item].itemCatalogName;
    EXPECT_EQ(describe(REGISTER_X), "Real 0.5");
  }
}

// The symmetric integrals at equal operands, RF(x, x, x) = 1/√x and
// RD(x, x, x) = x^(-3/2); the poles; NaN at once; a bound of steps too
// small for the duplication to agree gives NaN.
TEST_F(IncompleteElliptic, carlsonKernels) {
  real_t four, zero, nan, r, ri, expected;
  int32ToReal(&four, 4);
  realZero(&zero);
  realSetNaN(&nan);
  ASSERT_EQ(carlsonRF(&four, &zero, &four, &zero, &four, &zero, &r, &ri, &ctxtReal39), carlsonDone);
  EXPECT_TRUE(realCompareEqual(&r, const_1on2)) << referenceAccuracy::text(&r);
  ASSERT_EQ(carlsonRD(&four, &zero, &four, &zero, &four, &zero, &r, &ri, &ctxtReal39), carlsonDone);
  stringToReal(&expected, "0.125", &ctxtReal39);
  EXPECT_TRUE(realCompareEqual(&r, &expected)) << referenceAccuracy::text(&r);
  // RF(0, 0, z) and RD(x, y, 0) are infinite
  ASSERT_EQ(carlsonRF(&zero, &zero, &zero, &zero, &four, &zero, &r, &ri, &ctxtReal39), carlsonDone);
  EXPECT_TRUE(realIsInfinite(&r));
  ASSERT_EQ(carlsonRD(&four, &zero, &four, &zero, &zero, &zero, &r, &ri, &ctxtReal39), carlsonDone);
  EXPECT_TRUE(realIsInfinite(&r));
  ASSERT_EQ(carlsonRF(&four, &zero, &nan, &zero, &four, &zero, &r, &ri, &ctxtReal39), carlsonDone);
  EXPECT_TRUE(realIsNaN(&r) && realIsNaN(&ri));
  // RF(1, 2, 3) needs about 15 steps
  real_t one, two, three;
  int32ToReal(&one, 1);
  int32ToReal(&two, 2);
  int32ToReal(&three, 3);
  EXPECT_EQ(carlsonRF(&one, &zero, &two, &zero, &three, &zero, &r, &ri, &ctxtReal39, 5), carlsonNoConvergence);
  EXPECT_TRUE(realIsNaN(&r) && realIsNaN(&ri));
  EXPECT_EQ(carlsonRD(&one, &zero, &two, &zero, &three, &zero, &r, &ri, &ctxtReal39, 5), carlsonNoConvergence);
  EXPECT_TRUE(realIsNaN(&r));
  EXPECT_EQ(carlsonRD(&one, &zero, &two, &zero, &three, &zero, &r, &ri, &ctxtReal39, 40), carlsonDone);
}

// EXIT stops the duplication: "Operation aborted", the stack as it was.
TEST_F(IncompleteElliptic, exitStopsTheDuplication) {
  const progressPoll_t installed = *installedProgressPoll();
  progressPoll_t exiting = installed;
  exiting.exitKeyWaiting = exitAtOnce;
  for(int16_t item : {ITM_Fphik, ITM_Ephik, ITM_ZETAphik, ITM_PInk}) {
    setReal(REGISTER_Y, "0.5");
    setReal(REGISTER_X, "0.3");
    installProgressPoll(&exiting);
    const std::string got = run(item);
    installProgressPoll(&installed);
    EXPECT_EQ(got, "error " + std::to_string(ERROR_SOLVER_ABORT)) << indexOfItems[item].itemCatalogName;
    EXPECT_EQ(describe(REGISTER_X) + " " + describe(REGISTER_Y), "Real 0.3 Real 0.5");
  }
}
