// The Bessel functions J and Y as items against the references of
// tests/data/specialFunctions/bessel.txt (made by the script beside it):
// within one unit of the 34th digit, also next to zeros. Then negative
// arguments with and without flag I, zero and NaN operands, and EXIT.
#include "support/calculatorFixture.h"
#include "support/referenceAccuracy.h"
#include "support/registerValues.h"
#include "support/systemFlags.h"
#include "support/testItemSupport.h"
#include "core/progress.h"
#include <string>
#include <vector>

namespace {

using referenceAccuracy::FixtureLine;
using registerValues::describe;

class Bessel : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    systemFlags::setFlag(FLAG_SPCRES, false);
    systemFlags::setFlag(FLAG_CPXRES, false);
  }
  static std::string run(int16_t item, const char *nu, const char *x) {
    setReal(REGISTER_Y, nu);
    setReal(REGISTER_X, x);
    const uint8_t code = runQuietly(item, NOPARAM);
    return code != ERROR_NONE ? "error " + std::to_string(code) : describe(REGISTER_X);
  }
};

bool exitAtOnce(void) {
  return true;
}

}  // namespace

TEST_F(Bessel, agreesWithTheReferences) {
  const std::vector<FixtureLine> lines = referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/specialFunctions/bessel.txt");
  ASSERT_GT(lines.size(), 200u);
  for(const FixtureLine &line : lines) {
    ASSERT_EQ(line.fields.size(), 3u) << line.name;
    const int16_t item = line.name == "J" ? ITM_JYX : ITM_YYX;
    const std::string got = run(item, line.fields[0].c_str(), line.fields[1].c_str());
    if(getRegisterDataType(REGISTER_X) != dtReal34 || got.rfind("error", 0) == 0) {
      ADD_FAILURE() << line.name << " " << line.fields[0] << " " << line.fields[1] << ": " << got;
      continue;
    }
    const double off = referenceAccuracy::unitsOf34thDigit(REGISTER_REAL34_DATA(REGISTER_X), line.fields[2]);
    EXPECT_TRUE(off >= 0 && off <= 1.0) << line.name << " " << line.fields[0] << " " << line.fields[1] << ": " << got << " is " << off
                                        << " units from " << line.fields[2];
  }
}

// Negative arguments: integer orders stay real, others need flag I; zero
// and NaN operands. Each row: item, ν, x, flag I, flag D, expected.
TEST_F(Bessel, negativeArgumentsZerosAndNaN) {
  struct Case {
    int16_t item;
    const char *nu, *x;
    bool i, d;
    std::string expected;
  };
  const std::string domain = "error " + std::to_string(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);
  const Case cases[] = {
    {ITM_JYX, "1.5", "-2", false, false, domain},
    {ITM_YYX, "1",   "-1", false, false, domain},
    {ITM_JYX, "0",   "0",  false, false, "Real 1"},
    {ITM_JYX, "3",   "0",  false, false, "Real 0"},
    {ITM_YYX, "0",   "0",  false, false, "error " + std::to_string(ERROR_OVERFLOW_MINUS_INF)},
    {ITM_YYX, "0",   "0",  false, true,  "Real -Infinity"},
    {ITM_JYX, "NaN", "1",  false, false, domain},
    {ITM_JYX, "NaN", "1",  false, true,  "Real NaN"},
    {ITM_YYX, "1E6", "1",  false, true,  "Real NaN"},
  };
  for(const Case &c : cases) {
    systemFlags::setFlag(FLAG_CPXRES, c.i);
    systemFlags::setFlag(FLAG_SPCRES, c.d);
    setReal(REGISTER_Z, "77");
    EXPECT_EQ(run(c.item, c.nu, c.x), c.expected) << indexOfItems[c.item].itemCatalogName << " " << c.nu << " " << c.x;
    if(c.expected.rfind("error", 0) == 0) {
      EXPECT_EQ(describe(REGISTER_X) + " " + describe(REGISTER_Y), std::string("Real ") + c.x + " Real " + c.nu);
    }
  }
  // J_2(-2) = J_2(2); J_1.5(-2) = -i·J_1.5(2); Y_1(-1) = -Y_1(1) - 2i·J_1(1)
  const std::string j2 = run(ITM_JYX, "2", "2");
  EXPECT_EQ(run(ITM_JYX, "2", "-2"), j2);
  systemFlags::setFlag(FLAG_CPXRES, true);
  run(ITM_JYX, "1.5", "-2");
  ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtComplex34);
  // references: mpmath besselj(1.5, 2), bessely(1, 1), besselj(1, 1) at 60 digits
  EXPECT_TRUE(real34IsZero(&REGISTER_COMPLEX34_DATA(REGISTER_X)->re)) << describe(REGISTER_X);
  EXPECT_TRUE(referenceAccuracy::near(&REGISTER_COMPLEX34_DATA(REGISTER_X)->im, "-0.491293778687162345006880608107053421131430439432785198918208", 1))
      << describe(REGISTER_X);
  run(ITM_YYX, "1", "-1");
  ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtComplex34);
  EXPECT_TRUE(referenceAccuracy::near(&REGISTER_COMPLEX34_DATA(REGISTER_X)->re, "0.781212821300288716547150000047964820549906390716444607843833", 1))
      << describe(REGISTER_X);
  EXPECT_TRUE(referenceAccuracy::near(&REGISTER_COMPLEX34_DATA(REGISTER_X)->im, "-0.880101171489867031919364407437829826254744603985530502273516", 1))
      << describe(REGISTER_X);
}

// EXIT stops the series, Hankel's expansion and the recurrence:
// "Operation aborted", the stack as it was.
TEST_F(Bessel, exitStopsEveryLoop) {
  const progressPoll_t installed = *installedProgressPoll();
  progressPoll_t exiting = installed;
  exiting.exitKeyWaiting = exitAtOnce;
  const char *const cases[][2] = {{"0.3", "5"}, {"0.3", "500"}, {"40", "500"}};
  for(const auto &c : cases) {
    for(int16_t item : {ITM_JYX, ITM_YYX}) {
      installProgressPoll(&exiting);
      const std::string got = run(item, c[0], c[1]);
      installProgressPoll(&installed);
      EXPECT_EQ(got, "error " + std::to_string(ERROR_SOLVER_ABORT)) << c[0] << " " << c[1];
      EXPECT_EQ(describe(REGISTER_X) + " " + describe(REGISTER_Y), std::string("Real ") + c[1] + " Real " + c[0]);
    }
  }
}
