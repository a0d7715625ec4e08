// The equation parser: the variables it collects, the syntax errors and the
// place where the scan stops, and the values it computes on the RPN stack
// (precedence, associativity, functions by name, constants, complex values).
#include "support/calculatorFixture.h"

#include "settings/config.h"
#include "core/glyphNames.h"
#include "core/namedVariables.h"
#include "mathematics/comparisonReals.h"
#include "solver/equation.h"
#include "support/equationList.h"

#include <string>
#include <vector>

namespace {

// Feeds equation texts to the parser along two routes: collect parses in MVAR mode and returns the
// names left in tmpString, calc runs the whole calculation through the dispatcher and returns X as
// text. Both begin with store, which adds a new equation and makes it current, so earlier ones of
// the same test stay in the list. Errors come back in lastErrorCode, which is cleared before the
// step under test. mult is declared ahead of its definition because expectValues calls it inside
// the class.
std::string mult(const std::string &s);

class EquationParserTest : public CalculatorTest {
protected:
  // Radians are needed by the function table: arctan(1)*4 is π there, while in degrees it would be
  // 180.
  void SetUp() override {
    CalculatorTest::SetUp();
    forgetEquations();
    currentAngularMode = amRadian;
  }

  // A new stored equation holding text (the editor left at once).
  static void store(const std::string &text) {
    newEquation();
    lastErrorCode = ERROR_NONE;
    setEquation(currentFormula, text.c_str());
    ASSERT_EQ(lastErrorCode, ERROR_NONE) << text;
  }

  static std::vector<std::string> collect(const std::string &text) {
    store(text);
    lastErrorCode = ERROR_NONE;
    char word[64];
    parseEquation(currentFormula, EQUATION_PARSER_MVAR, word, tmpString);
    std::vector<std::string> entries;
    if(lastErrorCode != ERROR_NONE) {
      return entries;
    }
    // Positional entries may be empty: read exactly as many as were written
    const char *entry = tmpString;
    // Six positions are fixed: four for variables, then ToolS and Calc f. From index 6 on an empty
    // string ends the list, so a+b gives a, b, two empty entries and the two items, and the read
    // stops there.
    for(int i = 0; i < 12; i++) {
      if(entry[0] == 0 && i >= 6) {
        break;
      }
      entries.push_back(entry);
      entry += strlen(entry) + 1;
    }
    return entries;
  }

  static void setVariable(const char *name, const char *value) {
    const calcRegister_t regist = findOrAllocateNamedVariable(name);
    ASSERT_NE(regist, INVALID_VARIABLE) << name;
    setReal(regist, value);
  }

  // Calc f through the dispatcher; answers X as text, or "= expected" when
  // X is a real numerically equal to expected.
  static std::string calc(const std::string &text, const char *expected = nullptr) {
    store(text);
    lastErrorCode = ERROR_NONE;
    reallyRunFunction(ITM_CALC, NOPARAM);
    if(lastErrorCode != ERROR_NONE) {
      return "error " + std::to_string(lastErrorCode);
    }
    if(expected != nullptr && getRegisterDataType(REGISTER_X) == dtReal34) {
      real34_t value;
      // The expected text is rounded to a real34 as well, so the comparison is by value and not by
      // the way X is displayed. On a mismatch the text of X is returned and shows up in the
      // failure message.
      stringToReal34(&value, expected, &ctxtReal34);
      if(real34CompareEqual(REGISTER_REAL34_DATA(REGISTER_X), &value)) {
        return std::string("= ") + expected;
      }
    }
    return CalculatorTest::text(REGISTER_X);
  }

  struct Evaluation {
    const char *text;
    const char *value;
  };

  // Each text (with '*' for the multiplication glyph) calculates to its value.
  template <size_t N>
  static void expectValues(const Evaluation (&cases)[N]) {
    for(const Evaluation &c : cases) {
      EXPECT_EQ(calc(mult(c.text), c.value), std::string("= ") + c.value) << c.text;
    }
  }
};

std::string mult(const std::string &s) {
  // '*' in the tables stands for the multiplication glyph
  std::string out;
  for(char c : s) {
    if(c == '*') {
      out += STD_CROSS;
    }
    else {
      out += c;
    }
  }
  return out;
}

// The cases fix what counts as a variable: a repeated x is listed once, and the label F:, function
// names, π, i, j, the marked constant #c and the E of an exponent are left out. A fifth variable
// goes behind the two items instead of moving them.
TEST_F(EquationParserTest, CollectsVariablesInPositionsWithTheSolverItems) {
  struct {
    const char              *text;
    std::vector<std::string> entries;
  } cases[] = {
    {"a+b",          {"a", "b", "", "", "ToolS", "Calc f"}},
    {"a+b+c+d+e",    {"a", "b", "c", "d", "ToolS", "Calc f", "e"}},
    {"F:y=x^2",      {"y", "x", "", "", "ToolS", "Calc f"}},
    {"x*x+x",        {"x", "", "", "", "ToolS", "Calc f"}},
    {"x+" STD_pi "+i+j", {"x", "", "", "", "ToolS", "Calc f"}},
    {"2*r*#c",       {"r", "", "", "", "ToolS", "Calc f"}},
    {"sin (x)+COS(y)", {"x", "y", "", "", "ToolS", "Calc f"}},
    {"1.5E-3*t",     {"t", "", "", "", "ToolS", "Calc f"}},
    {"foo(x)",       {"x", "", "", "", "ToolS", "Calc f"}},  // functions are only checked when evaluated
  };
  for(const auto &c : cases) {
    EXPECT_EQ(collect(mult(c.text)), c.entries) << c.text;
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.text;
  }
  // The collected names exist as variables
  EXPECT_NE(findNamedVariable("r"), INVALID_VARIABLE);
  EXPECT_EQ(findNamedVariable("foo"), INVALID_VARIABLE);
}

// The error can be noticed after its cause: in 2x the scan first reads the name and stops at
// offset 2, the end, while in 2(x) it stops at the parenthesis, offset 1. The eight-letter name is
// likewise refused at the + behind it, offset 8.
TEST_F(EquationParserTest, SyntaxErrorsStopAtTheirCharacter) {
  struct {
    const char *text;
    uint16_t    mode;
    uint8_t     error;
    uint16_t    offset;  // byte offset of the character where the scan stopped
  } cases[] = {
    {"2+-3",          EQUATION_PARSER_MVAR, ERROR_SYNTAX_ERROR_IN_EQUATION, 2},
    {"2*-3",          EQUATION_PARSER_MVAR, ERROR_SYNTAX_ERROR_IN_EQUATION, 3},  // the glyph takes two bytes
    {"MAX((5):3)",    EQUATION_PARSER_MVAR, ERROR_SYNTAX_ERROR_IN_EQUATION, 7},
    {"2(x)",          EQUATION_PARSER_MVAR, ERROR_SYNTAX_ERROR_IN_EQUATION, 1},
    {"2x",            EQUATION_PARSER_MVAR, ERROR_SYNTAX_ERROR_IN_EQUATION, 2},
    {"abcdefgh+1",    EQUATION_PARSER_MVAR, ERROR_SYNTAX_ERROR_IN_EQUATION, 8},
    {"a=b=c",         EQUATION_PARSER_MVAR, ERROR_SYNTAX_ERROR_IN_EQUATION, 3},
    {"a;b",           EQUATION_PARSER_MVAR, ERROR_SYNTAX_ERROR_IN_EQUATION, 1},
    {"(|x)|",         EQUATION_PARSER_XEQ,  ERROR_SYNTAX_ERROR_IN_EQUATION, 3},
    {"x)",            EQUATION_PARSER_XEQ,  ERROR_SYNTAX_ERROR_IN_EQUATION, 1},
    {"(x",            EQUATION_PARSER_XEQ,  ERROR_SYNTAX_ERROR_IN_EQUATION, 2},
    {"x+",            EQUATION_PARSER_XEQ,  ERROR_SYNTAX_ERROR_IN_EQUATION, 2},
    {"foo(x)",        EQUATION_PARSER_XEQ,  ERROR_FUNCTION_NOT_FOUND,       3},
    {"((((((((((1))))))))))", EQUATION_PARSER_XEQ, ERROR_EQUATION_TOO_COMPLEX, 11},
  };
  // The XEQ cases read x while evaluating, and without a value they could end in the
  // undefined-variable error instead of the expected one.
  setVariable("x", "1");
  for(const auto &c : cases) {
    store(mult(c.text));
    lastErrorCode = ERROR_NONE;
    char word[64];
    parseEquation(currentFormula, c.mode, word, c.mode == EQUATION_PARSER_XEQ ? tmpString + 1024 : tmpString);
    EXPECT_EQ(lastErrorCode, c.error) << c.text;
    EXPECT_EQ(equationErrorOffset, c.offset) << c.text;
  }
}

// Several cases would give another number under the other grouping: 2^3^2 is 2^9 = 512 and not 64,
// 10-4-3 is 3 and not 9, 8/4/2 is 1 and not 4. The sign binds weaker than the power, so -x^2 is
// -9, and x=y yields y - x = 1 - 3 = -2.
TEST_F(EquationParserTest, EvaluatesWithPrecedenceAndAssociativity) {
  setVariable("x", "3");
  setVariable("y", "1");
  const Evaluation cases[] = {
    {"x^2",            "9"},
    {"-x^2",           "-9"},
    {"2^3^2",          "512"},
    {"1+2*3",          "7"},
    {"(1+2)*3",        "9"},
    {"10-4-3",         "3"},
    {"2*3^2",          "18"},
    {"8/4/2",          "1"},
    {"2+(-3)",         "-1"},
    {"F:y=x^2",        "8"},         // right minus left: 9 - 1
    {"x=y",            "-2"},
    {"|y-5|",          "4"},
    {"MAX(5:x)",       "5"},
    {"MIN(5:x)",       "3"},
    {"1,5+1",          "2.5"},
    {"1E3+1",          "1001"},
    {"1E-3+1",         "1.001"},
    {"(((((((((1)))))))))", "1"},   // nine levels fit the operator stack
  };
  expectValues(cases);
}

// Function names work in the spellings cos and COS, and a space before the parenthesis is
// accepted. The comparison is for equality, so arctan(1)*4 has to round to the same 34 digits as
// the π glyph.
TEST_F(EquationParserTest, FunctionsByNameAndConstants) {
  setVariable("x", "0");
  const Evaluation cases[] = {
    {"cos (x)",                    "1"},
    {"COS(x)+sin(x)",              "1"},
    {"EXP(x)",                     "1"},
    {"ln(1)",                      "0"},
    {"log(100)",                   "2"},
    {"ABS(x-7)",                   "7"},
    {STD_SQUARE_ROOT "(16)",       "4"},
    {"arctan(1)*4",                "3.141592653589793238462643383279503"},
    {STD_pi,                       "3.141592653589793238462643383279503"},
    {STD_EulerE "^(1)",            "2.718281828459045235360287471352662"},
    {"#c",                         "299792458"},
  };
  expectValues(cases);
}

TEST_F(EquationParserTest, TheImaginaryUnitMakesAComplexValue) {
  setVariable("x", "2");
  EXPECT_EQ(calc("x+i"), "type 2");
  // A complex34 is stored as two real34 in a row, the real part first, so parts + 1 is the
  // imaginary part.
  const real34_t *parts = (const real34_t *)REGISTER_COMPLEX34_DATA(REGISTER_X);
  char re[64], im[64];
  EXPECT_STREQ(real34ToString(parts, re), "2");
  EXPECT_STREQ(real34ToString(parts + 1, im), "1");
}

TEST_F(EquationParserTest, EvaluationLeavesTheStackLiftedByOneValue) {
  setVariable("x", "4");
  setStack("10", "20", "30", "40");
  setSystemFlag(FLAG_ASLIFT);
  EXPECT_EQ(calc(mult("x*x+1"), "17"), "= 17");
  // The value is lifted in; registers above the ones in use may hold copies
  EXPECT_EQ(text(REGISTER_Y), "10");
}

// Both texts are valid syntax, so the errors arise while computing: the division by x = 0, and
// undefd, which was given no value.
TEST_F(EquationParserTest, ErrorsOfTheItemsStopTheEvaluation) {
  setVariable("x", "0");
  EXPECT_EQ(calc("1/x"), "error " + std::to_string(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN));
  EXPECT_EQ(calc("undefd+1"), "error " + std::to_string(ERROR_UNDEF_SOURCE_VAR));
}

TEST_F(EquationParserTest, DyadicFunctions) {
  EXPECT_TRUE(isDyadicFunction(ITM_MAX));
  EXPECT_TRUE(isDyadicFunction(ITM_atan2));
  EXPECT_TRUE(isDyadicFunction(PARSER_OPERATOR_ITM_YX));
  EXPECT_FALSE(isDyadicFunction(ITM_sin));
  EXPECT_FALSE(isDyadicFunction(ITM_EXP));
}

// The names jump from h to k because i and j are read as the imaginary unit and would not be
// counted. The refusal both answers -1 and sets the error.
TEST_F(EquationParserTest, TheMvarMenuRefusesMoreThanTwelveEntries) {
  store("a+b+c+d+e+f+g+h+k");  // 9 variables and the two items: 11 entries
  lastErrorCode = ERROR_NONE;
  EXPECT_EQ(equationMvarEntries(), 11);
  store("a+b+c+d+e+f+g+h+k+m+n");  // 13 entries
  lastErrorCode = ERROR_NONE;
  EXPECT_EQ(equationMvarEntries(), -1);
  EXPECT_EQ(lastErrorCode, ERROR_EQUATION_TOO_COMPLEX);
}

TEST_F(EquationParserTest, OldConstantNamesGetTheirMark) {
  store(mult("2*c+x-#c"));
  // In this mode tmpString is the text being rewritten, so it has to hold a copy of the equation
  // before the parse. The bare c gains its mark, while the #c at the end is not marked twice.
  snprintf(tmpString, TMP_STR_LENGTH, "%s", mult("2*c+x-#c").c_str());
  updateOldConstants = true;
  lastErrorCode = ERROR_NONE;
  char word[64];
  parseEquation(currentFormula, EQUATION_PARSER_MVAR, word, tmpString);
  // The flag is global and would make later parses rewrite text instead of collecting variables.
  updateOldConstants = false;
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(std::string(tmpString), mult("2*#c+x-#c"));
  EXPECT_EQ(findNamedVariable("x"), INVALID_VARIABLE);  // nothing collected
}

}  // namespace
