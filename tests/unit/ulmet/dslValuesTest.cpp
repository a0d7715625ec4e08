// Register texts of the script engine that no script can reach yet: values
// made by the calculator itself whose text does not fit the result buffer
// must be refused whole, never cut.
#include "support/calculatorFixture.h"
#include "support/registerValues.h"

#include "core/glyphNames.h"
#include "core/longIntegerRegisters.h"
#include "ulmet/dslValues.h"

#include <string>

namespace {

using registerValues::setLongInteger;

class DslValuesTest : public CalculatorTest {
protected:
  static std::string repeated(const char *glyph, int count) {
    std::string text;
    for(int i = 0; i < count; i++) {
      text += glyph;
    }
    return text;
  }
};

TEST_F(DslValuesTest, StringTextsUpToTheBufferAndNoFurther) {
  char buffer[DSL_RESULT_LENGTH];
  // 341 glyphs of three UTF-8 bytes: 1023 bytes and the terminator fit.
  setString(REGISTER_X, repeated(STD_op_i, 341).c_str());
  ASSERT_EQ(convertRegisterToString(REGISTER_X, buffer, sizeof(buffer)), DSL_TEXT_OK);
  EXPECT_EQ(std::string(buffer), repeated("\xe2\x85\x88", 341));
  // 508 of them, as the calculator may build: 1524 bytes are refused.
  setString(REGISTER_X, repeated(STD_op_i, 508).c_str());
  EXPECT_EQ(convertRegisterToString(REGISTER_X, buffer, sizeof(buffer)), DSL_TEXT_TOO_LONG);
  EXPECT_STREQ(buffer, "");
}

TEST_F(DslValuesTest, LongIntegerTextsUpToTheBufferAndNoFurther) {
  char buffer[DSL_RESULT_LENGTH];
  const std::string fits = "-" + std::string(1022, '9');
  setLongInteger(REGISTER_X, fits.c_str());
  ASSERT_EQ(convertRegisterToString(REGISTER_X, buffer, sizeof(buffer)), DSL_TEXT_OK);
  EXPECT_EQ(std::string(buffer), fits);
  setLongInteger(REGISTER_X, ("-" + std::string(1023, '9')).c_str());
  EXPECT_EQ(convertRegisterToString(REGISTER_X, buffer, sizeof(buffer)), DSL_TEXT_TOO_LONG);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(gmpMemInBytes, 0u);
}

TEST_F(DslValuesTest, BuffersBelow256BytesAreNotUsed) {
  char buffer[255] = "untouched";
  setReal(REGISTER_X, "1");
  EXPECT_EQ(convertRegisterToString(REGISTER_X, buffer, sizeof(buffer)), DSL_TEXT_SMALL);
  EXPECT_STREQ(buffer, "untouched");
}

TEST_F(DslValuesTest, TaggedRealsNameTheirAngularMode) {
  char buffer[DSL_RESULT_LENGTH];
  const struct {
    uint32_t    tag;
    const char *text;
  } cases[] = {
    {amDegree, "1.5 degree"}, {amGrad, "1.5 grad  "}, {amRadian, "1.5 radian"}, {amDMS, "1.5 d.ms  "}, {amMultPi, "1.5 multPi"}, {amNone, "1.5"},
  };
  for(const auto &c : cases) {
    setReal(REGISTER_X, "1.5", c.tag);
    ASSERT_EQ(convertRegisterToString(REGISTER_X, buffer, sizeof(buffer)), DSL_TEXT_OK);
    EXPECT_STREQ(buffer, c.text);
  }
}

}  // namespace
