// The orthogonal polynomials, the Gudermannian function, zeta and the
// Bernoulli numbers, Lambert W, the AGM, the complete elliptic integrals and
// the Jacobi functions, run as items through the dispatcher against the references of
// tests/data/specialFunctions/furtherSpecialFunctions.txt (made by the
// script beside it): within one unit of the 34th digit, and correctly
// rounded where the value is rational. Then their domains, their bounds of
// steps and EXIT, their type errors, the parameter conversions and LINPOL.
#include "support/calculatorFixture.h"
#include "support/dateTimeRegisters.h"
#include "support/referenceAccuracy.h"
#include "support/registerValues.h"
#include "support/systemFlags.h"
#include "support/testItemSupport.h"

#include "constants.h"
#include "core/progress.h"
#include "mathematics/orthogonalPolynomials.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using referenceAccuracy::FixtureLine;
using registerValues::describe;
using registerValues::setComplex;

// How a fixture function runs: its item, the shape of its operands from
// the deepest register to X ('r' a real, one field; 'c' a complex number,
// two fields), whether its values are rational (correctly rounded) and the
// number of result parts.
struct FixtureFunction {
  int16_t item;
  const char *shape;
  bool rational;
  int parts;
};

const std::map<std::string, FixtureFunction> &fixtureFunctions() {
  static const std::map<std::string, FixtureFunction> functions = {
    {"hermiteH",      {ITM_HNP,     "rr",  true,  1}},
    {"hermiteHe",     {ITM_HN,      "rr",  true,  1}},
    {"laguerre",      {ITM_Lm,      "rr",  true,  1}},
    {"laguerreAlpha", {ITM_LmALPHA, "rrr", true,  1}},
    {"legendre",      {ITM_Pn,      "rr",  true,  1}},
    {"chebyshevT",    {ITM_Tn,      "rr",  true,  1}},
    {"chebyshevU",    {ITM_Un,      "rr",  true,  1}},
    {"gd",            {ITM_GD,      "r",   false, 1}},
    {"invgd",         {ITM_GDM1,    "r",   false, 1}},
    {"cgd",           {ITM_GD,      "c",   false, 2}},
    {"cinvgd",        {ITM_GDM1,    "c",   false, 2}},
    {"zeta",          {ITM_zetaX,   "r",   false, 1}},
    {"czeta",         {ITM_zetaX,   "c",   false, 2}},
    {"bernoulli",     {ITM_BN,      "r",   true,  1}},
    {"bernoulliStar", {ITM_BNS,     "r",   true,  1}},
    {"w0",            {ITM_WP,      "r",   false, 1}},
    {"wm1",           {ITM_WM,      "r",   false, 1}},
    {"w0below",       {ITM_WP,      "r",   false, 2}},
    {"cw0",           {ITM_WP,      "c",   false, 2}},
    {"winv",          {ITM_WM1,     "r",   false, 1}},
    {"agm",           {ITM_AGM,     "rr",  false, 1}},
    {"cagm",          {ITM_AGM,     "cc",  false, 2}},
    {"ellipticK",     {ITM_Kk,      "r",   false, 1}},
    {"cellipticK",    {ITM_Kk,      "r",   false, 2}},
    {"ellipticE",     {ITM_Ek,      "r",   false, 1}},
    {"cellipticE",    {ITM_Ek,      "r",   false, 2}},
    {"sn",            {ITM_sn,      "rr",  false, 1}},
    {"cn",            {ITM_cn,      "rr",  false, 1}},
    {"dn",            {ITM_dn,      "rr",  false, 1}},
    {"am",            {ITM_am,      "rr",  false, 1}},
    {"csn",           {ITM_sn,      "rc",  false, 2}},
    {"ccn",           {ITM_cn,      "rc",  false, 2}},
    {"cdn",           {ITM_dn,      "rc",  false, 2}},
  };
  return functions;
}

size_t fieldsOf(const char *shape) {
  size_t n = 0;
  for(const char *p = shape; *p != 0; p++) {
    n += *p == 'c' ? 2 : 1;
  }
  return n;
}

class FurtherSpecialFunctions : public CalculatorTest {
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

  // Places the operands of line on the stack (the last in X) and runs its
  // item; answers the error code.
  static uint8_t runLine(const FixtureLine &line, const FixtureFunction &f) {
    const calcRegister_t stack[] = {REGISTER_X, REGISTER_Y, REGISTER_Z};
    const size_t depth = strlen(f.shape);
    size_t field = 0;
    for(size_t k = 0; k < depth; k++) {
      const calcRegister_t regist = stack[depth - 1 - k];
      if(f.shape[k] == 'c') {
        setComplex(regist, line.fields[field].c_str(), line.fields[field + 1].c_str());
        field += 2;
      }
      else {
        setReal(regist, line.fields[field].c_str());
        field++;
      }
    }
    return runQuietly(f.item, NOPARAM);
  }
};

// One progress poll that reports EXIT at once.
bool exitAtOnce(void) {
  return true;
}

}  // namespace

TEST_F(FurtherSpecialFunctions, agreeWithTheReferences) {
  const std::vector<FixtureLine> lines = referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/specialFunctions/furtherSpecialFunctions.txt");
  ASSERT_GT(lines.size(), 300u);
  std::map<std::string, int> seen;
  for(const FixtureLine &line : lines) {
    const auto known = fixtureFunctions().find(line.name);
    ASSERT_NE(known, fixtureFunctions().end()) << "unknown function " << line.name;
    const FixtureFunction &f = known->second;
    const size_t argumentFields = fieldsOf(f.shape);
    ASSERT_EQ(line.fields.size(), argumentFields + (size_t)f.parts) << line.name;
    std::string args;
    for(size_t k = 0; k < argumentFields; k++) {
      args += " " + line.fields[k];
    }
    const uint8_t code = runLine(line, f);
    const uint32_t type = getRegisterDataType(REGISTER_X);
    if(code != ERROR_NONE || type != (f.parts == 2 ? (uint32_t)dtComplex34 : (uint32_t)dtReal34)) {
      ADD_FAILURE() << line.name << args << ": error " << (int)code << ", X " << describe(REGISTER_X);
      continue;
    }
    for(int p = 0; p < f.parts; p++) {
      const real34_t *got = f.parts == 2 ? (p == 0 ? &REGISTER_COMPLEX34_DATA(REGISTER_X)->re : &REGISTER_COMPLEX34_DATA(REGISTER_X)->im)
                                         : REGISTER_REAL34_DATA(REGISTER_X);
      const std::string &reference = line.fields[argumentFields + (size_t)p];
      const double off = referenceAccuracy::unitsOf34thDigit(got, reference);
      const double allowed = f.rational ? 0.5 : 1.0;
      EXPECT_TRUE(off >= 0 && off <= allowed) << line.name << args << " part " << p << ": "
                                               << referenceAccuracy::partText(got) << " is " << off << " units from " << reference;
    }
    seen[line.name]++;
  }
  EXPECT_EQ(seen.size(), fixtureFunctions().size()) << "every function has cases";
}

// Degrees must be non-negative integers; the generalised Laguerre
// polynomial needs alpha > -1. Each row: item, Z, Y, X, expected.
TEST_F(FurtherSpecialFunctions, polynomialDomainsKeepTheStack) {
  struct Case {
    int16_t item;
    const char *z, *y, *x;
    bool flagD;
    std::string expected;
  };
  const std::string domain = "error " + std::to_string(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);
  const Case cases[] = {
    {ITM_Pn,      "9", "2.5", "0.5", false, domain},
    {ITM_Pn,      "9", "-1",  "0.5", false, domain},
    {ITM_Tn,      "9", "0",   "123", false, "Real 1"},
    {ITM_LmALPHA, "-1", "2",  "0.5", false, domain},
    {ITM_LmALPHA, "-0.999", "1", "0.5", false, "Real -0.499"},
    {ITM_HN,      "9", "100001", "0.5", false, domain},
    {ITM_HN,      "9", "100001", "0.5", true,  "Real NaN"},
  };
  for(const Case &c : cases) {
    systemFlags::setFlag(FLAG_SPCRES, c.flagD);
    setReal(REGISTER_T, "77");
    setReal(REGISTER_Z, c.z);
    setReal(REGISTER_Y, c.y);
    setReal(REGISTER_X, c.x);
    const std::string before = describe(REGISTER_X) + " " + describe(REGISTER_Y) + " " + describe(REGISTER_Z);
    EXPECT_EQ(run(c.item), c.expected) << indexOfItems[c.item].itemCatalogName << " " << c.z << " " << c.y << " " << c.x;
    if(c.expected.rfind("error", 0) == 0) {
      EXPECT_EQ(describe(REGISTER_X) + " " + describe(REGISTER_Y) + " " + describe(REGISTER_Z), before);
    }
  }
  // the generalised Laguerre polynomial consumes X, Y and Z
  systemFlags::setFlag(FLAG_SPCRES, false);
  setReal(REGISTER_T, "77");
  setReal(REGISTER_Z, "0.5");
  setReal(REGISTER_Y, "1");
  setReal(REGISTER_X, "0.25");
  EXPECT_EQ(run(ITM_LmALPHA), "Real 1.25");
  EXPECT_EQ(describe(REGISTER_Y), "Real 77");
}

// EXIT stops a recurrence: "Operation aborted", the stack as it was.
TEST_F(FurtherSpecialFunctions, exitStopsThePolynomialRecurrence) {
  const progressPoll_t installed = *installedProgressPoll();
  progressPoll_t exiting = installed;
  exiting.exitKeyWaiting = exitAtOnce;
  setReal(REGISTER_Y, "50");
  setReal(REGISTER_X, "0.5");
  installProgressPoll(&exiting);
  const std::string got = run(ITM_Pn);
  installProgressPoll(&installed);
  EXPECT_EQ(got, "error " + std::to_string(ERROR_SOLVER_ABORT));
  EXPECT_EQ(describe(REGISTER_X) + " " + describe(REGISTER_Y), "Real 0.5 Real 50");
}

// gd^-1 is real only inside (-pi/2, pi/2); the complex form is not refused.
TEST_F(FurtherSpecialFunctions, inverseGudermannianDomainAndRoundTrip) {
  setReal(REGISTER_X, "2");
  EXPECT_EQ(run(ITM_GDM1), "error " + std::to_string(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN));
  EXPECT_EQ(describe(REGISTER_X), "Real 2");
  setComplex(REGISTER_X, "2", "0");
  EXPECT_EQ(run(ITM_GDM1).rfind("Cplx 1.5", 0), 0u) << describe(REGISTER_X);
  for(const char *x : {"1", "-0.5", "1E-30", "3"}) {
    setReal(REGISTER_X, x);
    run(ITM_GD);
    run(ITM_GDM1);
    EXPECT_TRUE(referenceAccuracy::near(REGISTER_REAL34_DATA(REGISTER_X), x, 3)) << x << " came back as " << describe(REGISTER_X);
  }
}

// A text where a number is asked is the type error with the stack kept.
TEST_F(FurtherSpecialFunctions, textsAreTypeErrors) {
  const int16_t items[] = {ITM_HN, ITM_LmALPHA, ITM_GD, ITM_GDM1};
  for(int16_t item : items) {
    const bool dyadic = item == ITM_HN || item == ITM_LmALPHA;
    setReal(REGISTER_Z, "2");
    setString(REGISTER_Y, "abc");
    setReal(REGISTER_X, "0.5");
    EXPECT_EQ(run(item).rfind("error", 0) == 0, dyadic) << indexOfItems[item].itemCatalogName;
    EXPECT_EQ(describe(REGISTER_Y), "Stri abc");
    setString(REGISTER_X, "abc");
    setReal(REGISTER_Y, "2");
    EXPECT_EQ(run(item), "error " + std::to_string(ERROR_INVALID_DATA_TYPE_FOR_OP)) << indexOfItems[item].itemCatalogName;
    EXPECT_EQ(describe(REGISTER_X), "Stri abc");
  }
}

// Domains, poles, branch points and special values of zeta, the Bernoulli
// numbers and Lambert W, with flags D and I. Each row: item, X (real, or
// complex with an imaginary part), flag D, flag I, expected.
TEST_F(FurtherSpecialFunctions, zetaBernoulliAndWDomains) {
  struct Case {
    int16_t item;
    const char *re, *im;
    bool d, i;
    std::string expected;
  };
  const std::string domain = "error " + std::to_string(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);
  const std::string minusInfinity = "error " + std::to_string(ERROR_OVERFLOW_MINUS_INF);
  const std::string plusInfinity = "error " + std::to_string(ERROR_OVERFLOW_PLUS_INF);
  const Case cases[] = {
    // the trivial zeros are exact, also far out; the pole
    {ITM_zetaX, "-2", nullptr, false, false, "Real 0"},
    {ITM_zetaX, "-100", nullptr, false, false, "Real 0"},
    {ITM_zetaX, "-123456", nullptr, false, false, "Real 0"},
    {ITM_zetaX, "0", nullptr, false, false, "Real -0.5"},
    {ITM_zetaX, "1", nullptr, false, false, minusInfinity},
    {ITM_zetaX, "1", nullptr, true, false, "Real -Infinity"},
    {ITM_zetaX, "1", "0", false, false, minusInfinity},
    {ITM_zetaX, "-500001.5", nullptr, false, false, minusInfinity},
    {ITM_zetaX, "-500003.5", nullptr, false, false, plusInfinity},
    // beyond the bound of terms: no value, in no time
    {ITM_zetaX, "0.5", "1E9", false, false, domain},
    {ITM_zetaX, "0.5", "1E9", true, false, "Cplx NaN NaN"},
    {ITM_BN, "2.5", nullptr, false, false, domain},
    {ITM_BN, "-2", nullptr, false, false, domain},
    {ITM_BN, "1", nullptr, false, false, "Real -0.5"},
    {ITM_BN, "0", nullptr, false, false, "Real 1"},
    {ITM_BN, "7", nullptr, false, false, "Real 0"},
    {ITM_BN, "1E7", nullptr, false, false, minusInfinity},
    {ITM_BNS, "0", nullptr, false, false, domain},
    // -1/e rounded to 34 digits lies just below -1/e: the branch point
    {ITM_WP, "-0.3678794411714423215955237701614609", nullptr, false, false, "Real -1"},
    {ITM_WM, "-0.3678794411714423215955237701614609", nullptr, false, false, "Real -1"},
    {ITM_WP, "-0.3678794411714423215955237701615", nullptr, false, false, domain},
    {ITM_WP, "0", nullptr, false, false, "Real 0"},
    {ITM_WM, "0", nullptr, false, false, minusInfinity},
    {ITM_WM, "0.5", nullptr, false, false, domain},
    {ITM_WM, "-0.5", nullptr, false, false, domain},
    {ITM_WM, "-0.1", "0.5", false, false, domain},
    {ITM_WM, "-0.1", "0", false, false, "Cplx -3.577152063957297218409391963511995 0"},
    {ITM_WP, "-1", nullptr, false, false, domain},
    {ITM_WP, "0", "0", false, false, "Cplx 0 0"},
    {ITM_WM1, "1", nullptr, false, false, "Real 2.718281828459045235360287471352662"},
  };
  for(const Case &c : cases) {
    systemFlags::setFlag(FLAG_SPCRES, c.d);
    systemFlags::setFlag(FLAG_CPXRES, c.i);
    setReal(REGISTER_Y, "5");
    if(c.im == nullptr) {
      setReal(REGISTER_X, c.re);
    }
    else {
      setComplex(REGISTER_X, c.re, c.im);
    }
    const std::string before = describe(REGISTER_X) + " " + describe(REGISTER_Y);
    EXPECT_EQ(run(c.item), c.expected) << indexOfItems[c.item].itemCatalogName << " of " << c.re << (c.im ? " i " : "")
                                       << (c.im ? c.im : "") << " (D " << c.d << ", I " << c.i << ")";
    if(c.expected.rfind("error", 0) == 0) {
      EXPECT_EQ(describe(REGISTER_X) + " " + describe(REGISTER_Y), before) << "stack after the error";
    }
  }
}

// The first zero on the critical line: zeta is tiny there.
TEST_F(FurtherSpecialFunctions, zetaVanishesAtTheFirstNontrivialZero) {
  setComplex(REGISTER_X, "0.5", "14.13472514173469379045725198356247");
  ASSERT_EQ(runQuietly(ITM_zetaX, NOPARAM), ERROR_NONE);
  real_t re, im, bound;
  real34ToReal(&REGISTER_COMPLEX34_DATA(REGISTER_X)->re, &re);
  real34ToReal(&REGISTER_COMPLEX34_DATA(REGISTER_X)->im, &im);
  stringToReal(&bound, "1E-32", &ctxtReal39);
  EXPECT_TRUE(realCompareAbsLessThan(&re, &bound) && realCompareAbsLessThan(&im, &bound)) << describe(REGISTER_X);
}

// EXIT stops the series of zeta (also inside B_n): "Operation aborted",
// the stack as it was.
TEST_F(FurtherSpecialFunctions, exitStopsTheZetaSeries) {
  const progressPoll_t installed = *installedProgressPoll();
  progressPoll_t exiting = installed;
  exiting.exitKeyWaiting = exitAtOnce;
  struct Case {
    int16_t item;
    const char *re, *im;
  };
  const Case cases[] = {{ITM_zetaX, "3", nullptr}, {ITM_zetaX, "-2.5", nullptr}, {ITM_zetaX, "0.5", "20"}, {ITM_BN, "10", nullptr}};
  for(const Case &c : cases) {
    if(c.im == nullptr) {
      setReal(REGISTER_X, c.re);
    }
    else {
      setComplex(REGISTER_X, c.re, c.im);
    }
    const std::string before = describe(REGISTER_X);
    installProgressPoll(&exiting);
    const std::string got = run(c.item);
    installProgressPoll(&installed);
    EXPECT_EQ(got, "error " + std::to_string(ERROR_SOLVER_ABORT)) << c.re;
    EXPECT_EQ(describe(REGISTER_X), before);
  }
}

// The AGM's zero operands, negative operands and flag I, NaN and flag D,
// the complete integrals above m = 1 and at 1, and the semi-axes. Each
// row: item, Y, X (an imaginary part of X when xi is given), flags D and
// I, expected.
TEST_F(FurtherSpecialFunctions, agmAndEllipticDomains) {
  struct Case {
    int16_t item;
    const char *y, *x, *xi;
    bool d, i;
    std::string expected;
  };
  const std::string domain = "error " + std::to_string(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);
  const Case cases[] = {
    {ITM_AGM, "5", "0", nullptr, false, false, "Real 0"},
    {ITM_AGM, "-5", "0", nullptr, false, false, "Real 0"},
    {ITM_AGM, "0", "-7", nullptr, false, true, "Real 0"},
    {ITM_AGM, "-3", "3", nullptr, false, false, "Real 0"},
    {ITM_AGM, "-3", "3", "0", false, false, "Cplx 0 0"},
    {ITM_AGM, "3", "3", nullptr, false, false, "Real 3"},
    {ITM_AGM, "2", "-1", nullptr, false, false, domain},
    {ITM_AGM, "2", "NaN", nullptr, false, false, domain},
    {ITM_AGM, "2", "NaN", nullptr, true, false, "Real NaN"},
    {ITM_AGM, "Infinity", "2", nullptr, true, false, "Real NaN"},
    {ITM_Kk, "7", "2", nullptr, false, false, domain},
    {ITM_Ek, "7", "2", nullptr, false, false, domain},
    {ITM_Kk, "7", "1", nullptr, false, false, "error " + std::to_string(ERROR_OVERFLOW_PLUS_INF)},
    {ITM_Kk, "7", "1", nullptr, true, false, "Real Infinity"},
    {ITM_Ek, "7", "1", nullptr, false, false, "Real 1"},
    {ITM_Kk, "7", "0", nullptr, false, false, "Real 1.570796326794896619231321691639751"},
    {ITM_Kk, "7", "NaN", nullptr, false, false, domain},
    {ITM_ELLIPSE, "5", "3", nullptr, false, false, "Real 0.64"},
    {ITM_ELLIPSE, "3", "5", nullptr, false, false, "Real 0.64"},
    {ITM_ELLIPSE, "4", "4", nullptr, false, false, "Real 0"},
    {ITM_ELLIPSE, "0", "3", nullptr, false, false, domain},
    {ITM_ELLIPSE, "3", "-1", nullptr, false, false, domain},
    {ITM_KtoM, "7", "0.5", nullptr, false, false, "Real 0.25"},
    {ITM_MtoK, "7", "0.25", nullptr, false, false, "Real 0.5"},
  };
  for(const Case &c : cases) {
    systemFlags::setFlag(FLAG_SPCRES, c.d);
    systemFlags::setFlag(FLAG_CPXRES, c.i);
    setReal(REGISTER_Y, c.y);
    if(c.xi == nullptr) {
      setReal(REGISTER_X, c.x);
    }
    else {
      setComplex(REGISTER_X, c.x, c.xi);
    }
    const std::string before = describe(REGISTER_X) + " " + describe(REGISTER_Y);
    EXPECT_EQ(run(c.item), c.expected) << indexOfItems[c.item].itemCatalogName << " of " << c.y << ", " << c.x
                                       << (c.xi ? " i " : "") << (c.xi ? c.xi : "") << " (D " << c.d << ", I " << c.i << ")";
    if(c.expected.rfind("error", 0) == 0) {
      EXPECT_EQ(describe(REGISTER_X) + " " + describe(REGISTER_Y), before) << "stack after the error";
    }
  }
}

// The conversions of the parameter show what they give and come back.
TEST_F(FurtherSpecialFunctions, parameterConversionsRoundTripAndAreLabelled) {
  currentAngularMode = amDegree;
  setReal(REGISTER_X, "0.5");
  run(ITM_MtoTH);
  EXPECT_TRUE(referenceAccuracy::near(REGISTER_REAL34_DATA(REGISTER_X), "45", 2)) << describe(REGISTER_X);
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amDegree);
  EXPECT_EQ(temporaryInformation, TI_ELLIPSE_Theta);
  run(ITM_THtoM);
  EXPECT_TRUE(referenceAccuracy::near(REGISTER_REAL34_DATA(REGISTER_X), "0.5", 2)) << describe(REGISTER_X);
  EXPECT_EQ(temporaryInformation, TI_ELLIPSE_M);
  setReal(REGISTER_X, "0.3");
  run(ITM_MtoK);
  EXPECT_EQ(temporaryInformation, TI_ELLIPSE_K);
  run(ITM_KtoM);
  EXPECT_TRUE(referenceAccuracy::near(REGISTER_REAL34_DATA(REGISTER_X), "0.3", 2)) << describe(REGISTER_X);
  setReal(REGISTER_Y, "9");
  setReal(REGISTER_X, "3");
  run(ITM_ELLIPSE);
  EXPECT_EQ(temporaryInformation, TI_ELLIPSE_M);
  EXPECT_EQ(describe(REGISTER_X), "Real 0.8888888888888888888888888888888889");
}

// sn, cn, dn at u = 0 for parameters of every range; the identities
// sn² + cn² = 1 and dn² + m sn² = 1 through the transformations; am in
// degrees stays within a quarter turn.
TEST_F(FurtherSpecialFunctions, jacobiFunctionsKeepTheirIdentities) {
  for(const char *m : {"-3", "0.5", "7", "1", "0"}) {
    const struct {
      int16_t item;
      const char *expected;
    } atZero[] = {{ITM_sn, "Real 0"}, {ITM_cn, "Real 1"}, {ITM_dn, "Real 1"}, {ITM_am, "Real 0"}};
    for(const auto &z : atZero) {
      setReal(REGISTER_Y, m);
      setReal(REGISTER_X, "0");
      EXPECT_EQ(run(z.item), z.expected) << indexOfItems[z.item].itemCatalogName << " m = " << m;
    }
  }
  for(const char *m : {"4", "-1", "0.75"}) {
    real_t value[3];
    const int16_t items[] = {ITM_sn, ITM_cn, ITM_dn};
    for(int k = 0; k < 3; k++) {
      setReal(REGISTER_Y, m);
      setReal(REGISTER_X, "0.7");
      ASSERT_EQ(runQuietly(items[k], NOPARAM), ERROR_NONE);
      real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), &value[k]);
    }
    real_t mm, one, two, t;
    stringToReal(&mm, m, &ctxtReal39);
    realMultiply(&one, &value[0], &value[0], &ctxtReal39);
    realFMA(&one, &value[1], &value[1], &one, &ctxtReal39);
    realMultiply(&two, &value[0], &value[0], &ctxtReal39);
    realMultiply(&two, &two, &mm, &ctxtReal39);
    realFMA(&two, &value[2], &value[2], &two, &ctxtReal39);
    stringToReal(&t, "1E-32", &ctxtReal39);
    real_t d1, d2;
    realSubtract(&d1, &one, const_1, &ctxtReal39);
    realSubtract(&d2, &two, const_1, &ctxtReal39);
    EXPECT_TRUE(realCompareAbsLessThan(&d1, &t) && realCompareAbsLessThan(&d2, &t)) << "m = " << m;
  }
  currentAngularMode = amDegree;
  setReal(REGISTER_Y, "0.9");
  setReal(REGISTER_X, "5");
  ASSERT_EQ(runQuietly(ITM_am, NOPARAM), ERROR_NONE);
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amDegree);
  real_t a, ninety;
  real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), &a);
  int32ToReal(&ninety, 90);
  EXPECT_TRUE(realCompareAbsLessThan(&a, &ninety)) << describe(REGISTER_X);
}

// EXIT stops the AGM and every integral or function built on it.
TEST_F(FurtherSpecialFunctions, exitStopsTheAgm) {
  const progressPoll_t installed = *installedProgressPoll();
  progressPoll_t exiting = installed;
  exiting.exitKeyWaiting = exitAtOnce;
  for(int16_t item : {ITM_AGM, ITM_Kk, ITM_Ek, ITM_sn, ITM_am}) {
    setReal(REGISTER_Y, "0.5");
    setReal(REGISTER_X, "0.7");
    installProgressPoll(&exiting);
    const std::string got = run(item);
    installProgressPoll(&installed);
    EXPECT_EQ(got, "error " + std::to_string(ERROR_SOLVER_ABORT)) << indexOfItems[item].itemCatalogName;
    EXPECT_EQ(describe(REGISTER_X) + " " + describe(REGISTER_Y), "Real 0.7 Real 0.5") << indexOfItems[item].itemCatalogName;
  }
}

// A text or a date where a number is asked: the type error, the stack kept.
TEST_F(FurtherSpecialFunctions, ellipticTypeErrors) {
  for(int16_t item : {ITM_AGM, ITM_Kk, ITM_sn, ITM_ELLIPSE, ITM_zetaX, ITM_WP, ITM_BN, ITM_Pn, ITM_GD}) {
    setReal(REGISTER_Y, "0.5");
    setString(REGISTER_X, "abc");
    EXPECT_EQ(run(item), "error " + std::to_string(ERROR_INVALID_DATA_TYPE_FOR_OP)) << indexOfItems[item].itemCatalogName;
    EXPECT_EQ(describe(REGISTER_X), "Stri abc");
    setDate(REGISTER_X, 2024, 1, 1);
    const std::string date = describe(REGISTER_X);
    EXPECT_EQ(run(item), "error " + std::to_string(ERROR_INVALID_DATA_TYPE_FOR_OP)) << indexOfItems[item].itemCatalogName << " of a date";
    EXPECT_EQ(describe(REGISTER_X) + " " + describe(REGISTER_Y), date + " Real 0.5");
  }
}

// LINPOL between Z (at 0) and Y (at 1) at X, by the types of Y and Z: the
// ends exact, angles keeping a common tag, dates rounded up to a whole day,
// times, complex numbers; the former T lands in Y. Type mixes it refuses
// leave the stack as it was.
TEST_F(FurtherSpecialFunctions, linpolCarriesTheTypesOfItsEnds) {
  struct Case {
    const char *name;
    void (*setUp)(void);
    std::string expected;
  };
  const std::string typeError = "error " + std::to_string(ERROR_INVALID_DATA_TYPE_FOR_OP);
  const Case cases[] = {
    {"reals", [] { setReal(REGISTER_Z, "10"); setReal(REGISTER_Y, "20"); setReal(REGISTER_X, "0.25"); }, "Real 12.5"},
    {"at 0", [] { setReal(REGISTER_Z, "0.1"); setReal(REGISTER_Y, "1E30"); setReal(REGISTER_X, "0"); }, "Real 0.1"},
    {"at 1", [] { setReal(REGISTER_Z, "0.1"); setReal(REGISTER_Y, "1E30"); setReal(REGISTER_X, "1"); }, "Real 1000000000000000000000000000000"},
    {"opposite signs", [] { setReal(REGISTER_Z, "-1"); setReal(REGISTER_Y, "1"); setReal(REGISTER_X, "0.5"); }, "Real 0"},
    {"long integer position", [] { setReal(REGISTER_Z, "1"); setReal(REGISTER_Y, "2"); registerValues::setLongInteger(REGISTER_X, "3"); }, "Real 4"},
    {"complex", [] { setComplex(REGISTER_Z, "1", "1"); setReal(REGISTER_Y, "3"); setReal(REGISTER_X, "0.5"); }, "Cplx 2 0.5"},
    {"time and real", [] { setTime(REGISTER_Z, "3600"); setReal(REGISTER_Y, "2"); setReal(REGISTER_X, "0.5"); }, typeError},
    {"angle and real", [] { setReal(REGISTER_Z, "30", amDegree); setReal(REGISTER_Y, "2"); setReal(REGISTER_X, "0.5"); }, typeError},
    {"text in Z", [] { setString(REGISTER_Z, "abc"); setReal(REGISTER_Y, "2"); setReal(REGISTER_X, "0.5"); }, typeError},
    {"date in X", [] { setReal(REGISTER_Z, "1"); setReal(REGISTER_Y, "2"); setDate(REGISTER_X, 2024, 1, 1); }, typeError},
  };
  for(const Case &c : cases) {
    setReal(REGISTER_T, "77");
    c.setUp();
    const std::string before = describe(REGISTER_X) + " " + describe(REGISTER_Y) + " " + describe(REGISTER_Z);
    EXPECT_EQ(run(ITM_LINPOL), c.expected) << c.name;
    if(c.expected.rfind("error", 0) == 0) {
      EXPECT_EQ(describe(REGISTER_X) + " " + describe(REGISTER_Y) + " " + describe(REGISTER_Z), before) << c.name;
    }
    else {
      EXPECT_EQ(describe(REGISTER_Y), "Real 77") << c.name;
    }
  }
  // angles: a common tag is kept, two tags give the current mode (values
  // not converted)
  currentAngularMode = amGrad;
  setReal(REGISTER_Z, "30", amDegree);
  setReal(REGISTER_Y, "60", amDegree);
  setReal(REGISTER_X, "0.5");
  EXPECT_EQ(run(ITM_LINPOL), "Real 45");
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amDegree);
  setReal(REGISTER_Z, "1", amRadian);
  setReal(REGISTER_Y, "30", amDegree);
  setReal(REGISTER_X, "0.5");
  EXPECT_EQ(run(ITM_LINPOL), "Real 15.5");
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amGrad);
  // dates: half-way between 1 and 4 January is 2.5 days on, rounded up
  setDate(REGISTER_Z, 2024, 1, 1);
  setDate(REGISTER_Y, 2024, 1, 4);
  setReal(REGISTER_X, "0.5");
  ASSERT_EQ(runQuietly(ITM_LINPOL, NOPARAM), ERROR_NONE);
  setDate(REGISTER_T, 2024, 1, 3);
  EXPECT_EQ(describe(REGISTER_X), describe(REGISTER_T));
  // times: half-way between one and two hours
  setTime(REGISTER_Z, "3600");
  setTime(REGISTER_Y, "7200");
  setReal(REGISTER_X, "0.5");
  ASSERT_EQ(runQuietly(ITM_LINPOL, NOPARAM), ERROR_NONE);
  setTime(REGISTER_T, "5400");
  EXPECT_EQ(describe(REGISTER_X), describe(REGISTER_T));
}
