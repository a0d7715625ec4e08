// The mark of constants in the equations of older files: every word of an
// equation's text that names one of the constants gets "#" in front; words
// that only begin with such a name, marked names and equations that do not
// parse stay as they are.
#include "support/calculatorFixture.h"
#include "support/equationList.h"

#include "settings/backupFile.h"
#include "solver/equation.h"

#include <string>
#include <vector>

namespace {

class ConstantsInEquationsTest : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    forgetEquations();
  }
};

TEST_F(ConstantsInEquationsTest, EveryEquationGetsItsMarks) {
  // The last one is too long for its marks: 509 constants in 1017 bytes.
  std::string tooLong = "c";
  while(tooLong.size() < 1015) {
    tooLong += "+c";
  }
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
    {"c+x", "#c+x"},
    {"cx+c=c", "cx+#c=#c"},
    {"#c+x", "#c+x"},
    {"c+-3", "c+-3"},   // does not parse
    {"y=2", "y=2"},
    {tooLong, tooLong},
  };
  for(const auto &c : cases) {
    newEquation();
    setEquation(currentFormula, c.text.c_str());
    ASSERT_EQ(std::string(equationText(currentFormula)), c.text);
  }
  _updateConstantsInEquations();
  ASSERT_EQ(numberOfFormulae, std::size(cases));
  for(uint16_t i = 0; i < numberOfFormulae; i++) {
    EXPECT_EQ(std::string(equationText(i)), cases[i].expected) << cases[i].text.substr(0, 40);
  }
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  std::string problem;
  EXPECT_TRUE(memoryImageIsSound(&problem)) << problem;
  // Done twice, nothing more changes.
  _updateConstantsInEquations();
  for(uint16_t i = 0; i < numberOfFormulae; i++) {
    EXPECT_EQ(std::string(equationText(i)), cases[i].expected) << cases[i].text.substr(0, 40);
  }
}

} // namespace
