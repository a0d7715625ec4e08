// Σn, Πn, iΣn and iΠn against exact references (tests/data/programmableSums,
// made by makeSums.py with Python's fractions): the number of terms, the
// stack kept above the inputs, complex terms, the input checks before any
// term, a counter that cannot move, and EXIT.
#include "support/programTestFixture.h"

#include "core/longIntegerRegisters.h"
#include "core/programLabels.h"
#include "core/progress.h"
#include "core/registerGetters.h"
#include "mathematics/comparisonReals.h"
#include "solver/programmableSums.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the sum and product items over small keystroke programs and compares results with exact
// references. SetUp loads termPrograms, so a term is chosen by its label; step, end and start go
// into X, Y and Z, and a marker above them in T. Items whose name begins with i take long integers
// and the others reals, which decides how inputs are written and results read.
// programmableTermCount then tells how far a loop got, and must be 0 where input is refused. To
// end a loop early, a test installs a poll that reports EXIT after a set number of questions.
struct sumCase_t {
  std::string name, item, program, start, end, step, value;
  uint32_t    terms;
};

// A line reads name|item|program|start|end|step|terms|value. std::stoul throws when the terms
// field holds no number, so the file must not contain blank lines. A complex value is written as
// real part, comma, imaginary part.
std::vector<sumCase_t> readSumCases(void) {
  std::vector<sumCase_t> cases;
  std::ifstream in(TEST_SOURCE_DIR "/data/programmableSums/sums.txt");
  EXPECT_TRUE(in.good()) << "fixture missing";
  std::string line;
  while(std::getline(in, line)) {
    std::stringstream fields(line);
    sumCase_t c;
    std::string terms;
    std::getline(fields, c.name, '|');
    std::getline(fields, c.item, '|');
    std::getline(fields, c.program, '|');
    std::getline(fields, c.start, '|');
    std::getline(fields, c.end, '|');
    std::getline(fields, c.step, '|');
    std::getline(fields, terms, '|');
    std::getline(fields, c.value, '|');
    c.terms = (uint32_t)std::stoul(terms);
    cases.push_back(c);
  }
  return cases;
}

// The four programs of the fixture, one after the other.
const bytes_t termPrograms = steps({label("inverseSquare"), {ITM_SQUARE}, {ITM_1ONX}, {ITM_RTN},  //
                                    label("identity"), {ITM_RTN},                                    //
                                    label("square"), {ITM_SQUARE}, {ITM_RTN},                        //
                                    label("rootOfMinus"), {ITM_CHS}, {ITM_SQUAREROOTX}, {ITM_RTN},   //
                                    label("text"), steps({{ITM_LITERAL}, named(STRING_LABEL_VARIABLE, "Hi")}), {ITM_RTN}, END_STEP});

// Keys are the item names as the data file spells them. run looks them up with at, which throws on
// an unknown name instead of running a wrong item.
const std::map<std::string, int16_t> itemOfName = {
  {"SIGMAn", ITM_SIGMAn}, {"PIn", ITM_PIn}, {"iSIGMAn", ITM_iSIGMAn}, {"iPIn", ITM_iPIn}};

// |x - reference| <= 10^(exponent of reference - 33): one unit in the 34th digit.
::testing::AssertionResult withinOneUlp(const real_t *x, const std::string &reference) {
  real_t ref, diff, ulp;
  stringToReal(&ref, reference.c_str(), &ctxtReal75);
  realSubtract(&diff, x, &ref, &ctxtReal75);
  // A real is its digits taken as an integer times a power of ten, so this is the exponent of the
  // leading digit. For 1.5, stored as 15 with exponent -1, it is -1 + 2 - 1 = 0; the 34th digit
  // then stands at 1e-33, which is the limit allowed.
  const int32_t exponent = ref.exponent + ref.digits - 1;
  char text[REAL_STRING_LENGTH];
  snprintf(text, sizeof(text), "1e%d", (int)(exponent - 33));
  stringToReal(&ulp, text, &ctxtReal75);
  realCopyAbs(&diff, &diff);
  if(realCompareLessEqual(&diff, &ulp)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << realToString(x, text) << " is not " << reference;
}

// A register of another type gives a text such as "type 1" instead of a failure here, so the
// caller's comparison fails and shows the type found. The number has to fit into 200 characters
// with its sign and terminator.
std::string longIntegerText(calcRegister_t regist) {
  if(getRegisterDataType(regist) != dtLongInteger) {
    return "type " + std::to_string(getRegisterDataType(regist));
  }
  longInteger_t value;
  convertLongIntegerRegisterToLongInteger(regist, value);  // initialises value
  char text[200];
  mpz_get_str(text, 10, value);
  std::string result(text);
  longIntegerFree(value);
  return result;
}

void setLongInteger(calcRegister_t regist, const char *text) {
  longInteger_t value;
  longIntegerInit(value);
  mpz_set_str(value, text, 10);
  convertLongIntegerToLongIntegerRegister(value, regist);
  longIntegerFree(value);
}

// Shared between the test and the poll callback. The test sets both before a run, since the count
// would otherwise continue from the run before.
int exitAfter = 0, exitTests = 0;
bool exitLater(void) {
  exitTests++;
  return exitAfter > 0 && exitTests >= exitAfter;
}

class ProgrammableSumsTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    loadProgramMemory(termPrograms);
  }

  static void run(const sumCase_t &c) {
    // The first letter separates "iSIGMAn" and "iPIn" from "SIGMAn" and "PIn". setStack takes X
    // first, so its arguments are step, end, start and marker, in the reverse of the order in the
    // file.
    const bool integers = c.item[0] == 'i';
    if(integers) {
      setLongInteger(REGISTER_T, "77");
      setLongInteger(REGISTER_Z, c.start.c_str());
      setLongInteger(REGISTER_Y, c.end.c_str());
      setLongInteger(REGISTER_X, c.step.c_str());
    }
    else {
      setStack(c.step.c_str(), c.end.c_str(), c.start.c_str(), "77");
    }
    lastErrorCode = ERROR_NONE;
    reallyRunFunction(itemOfName.at(c.item), (uint16_t)findNamedLabel(c.program.c_str()));
  }
};

TEST_F(ProgrammableSumsTest, SumsAndProductsMatchTheExactValues) {
  const std::vector<sumCase_t> cases = readSumCases();
  ASSERT_GE(cases.size(), 8u);
  for(const sumCase_t &c : cases) {
    SCOPED_TRACE(c.name);
    // This program takes the square root of -n, which is imaginary for positive n, so complex
    // results must be allowed. The flag is cleared right after the run to keep it out of the next
    // case.
    if(c.program == "rootOfMinus") {
      setSystemFlag(FLAG_CPXRES);
    }
    run(c);
    clearSystemFlag(FLAG_CPXRES);
    ASSERT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_EQ(programmableTermCount, c.terms);
    if(c.item[0] == 'i') {
      EXPECT_EQ(longIntegerText(REGISTER_X), c.value);
      // Three inputs are replaced by one result, so the marker drops two places, from T to Y.
      EXPECT_EQ(longIntegerText(REGISTER_Y), "77") << "the register above the inputs comes down";
      continue;
    }
    EXPECT_EQ(text(REGISTER_Y), "77") << "the register above the inputs comes down";
    const size_t comma = c.value.find(',');
    if(comma == std::string::npos) {
      real_t x;
      ASSERT_TRUE(getRegisterAsRealQuiet(REGISTER_X, &x));
      EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtReal34);
      EXPECT_TRUE(withinOneUlp(&x, c.value));
    }
    else {
      ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtComplex34);
      // A complex34 keeps two real34 side by side, real part first, so parts + 1 is the imaginary
      // part.
      const real34_t *parts = (const real34_t *)REGISTER_COMPLEX34_DATA(REGISTER_X);
      real_t re, im, limit;
      real34ToReal(parts, &re);
      real34ToReal(parts + 1, &im);
      stringToReal(&limit, "1e-32", &ctxtReal39);
      // The real part is expected to be zero, so the text before the comma is not read. Both parts
      // are held to an absolute 1e-32, not to one unit in the last digit.
      EXPECT_TRUE(realCompareAbsLessThan(&re, &limit));
      real_t ref, diff;
      stringToReal(&ref, c.value.substr(comma + 1).c_str(), &ctxtReal75);
      realSubtract(&diff, &im, &ref, &ctxtReal75);
      EXPECT_TRUE(realCompareAbsLessThan(&diff, &limit));
    }
  }
}

// The cases are a start above the end with a positive step, a start below it with a negative step,
// and a step of 0, none of which could reach the end.
TEST_F(ProgrammableSumsTest, InputsThatCannotCountRaiseBadInputBeforeAnyTerm) {
  const struct {
    int16_t     item;
    const char *start, *end, *step;
  } cases[] = {
    {ITM_SIGMAn, "10", "1", "1"},  {ITM_PIn, "1", "10", "-1"},  {ITM_SIGMAn, "1", "10", "0"},
    {ITM_iSIGMAn, "10", "1", "1"}, {ITM_iPIn, "1", "10", "0"},
  };
  const calcRegister_t identity = findNamedLabel("identity");
  for(const auto &c : cases) {
    SCOPED_TRACE(std::string(c.start) + " " + c.end + " " + c.step);
    if(c.item == ITM_iSIGMAn || c.item == ITM_iPIn) {
      setLongInteger(REGISTER_Z, c.start);
      setLongInteger(REGISTER_Y, c.end);
      setLongInteger(REGISTER_X, c.step);
      setLongInteger(REGISTER_T, "5");
    }
    else {
      setStack(c.step, c.end, c.start, "5");
    }
    lastErrorCode = ERROR_NONE;
    reallyRunFunction(c.item, (uint16_t)identity);
    EXPECT_EQ(lastErrorCode, ERROR_BAD_INPUT);
    EXPECT_EQ(programmableTermCount, 0u);
  }
  // Counter-check with the same label: 1 to 10 by 1 runs, so the refusals above came from the
  // inputs and not from the program.
  setStack("1", "10", "1", "5");
  lastErrorCode = ERROR_NONE;
  reallyRunFunction(ITM_SIGMAn, (uint16_t)identity);
  EXPECT_EQ(lastErrorCode, ERROR_NONE) << "the same inputs counting the right way";
}

TEST_F(ProgrammableSumsTest, TheIntegerItemsRefuseOtherTypesBeforeAnyTerm) {
  const calcRegister_t identity = findNamedLabel("identity");
  // Puts a real into one register at a time while the other two stay valid, so a missing check on
  // a single input would be noticed.
  for(calcRegister_t culprit : {REGISTER_X, REGISTER_Y, REGISTER_Z}) {
    setLongInteger(REGISTER_X, "1");
    setLongInteger(REGISTER_Y, "5");
    setLongInteger(REGISTER_Z, "1");
    setReal(culprit, "2.5");
    lastErrorCode = ERROR_NONE;
    reallyRunFunction(ITM_iSIGMAn, (uint16_t)identity);
    EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP) << culprit;
    EXPECT_EQ(programmableTermCount, 0u);
    EXPECT_EQ(text(culprit), "2.5") << "nothing changed";
  }
  // a term that is not a long integer ends the loop with the type error
  setLongInteger(REGISTER_X, "1");
  setLongInteger(REGISTER_Y, "5");
  setLongInteger(REGISTER_Z, "1");
  lastErrorCode = ERROR_NONE;
  reallyRunFunction(ITM_iSIGMAn, (uint16_t)findNamedLabel("text"));
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  // The inputs were accepted and the program ran once; its string was then refused, so the loop
  // ended at the first of five terms.
  EXPECT_EQ(programmableTermCount, 1u);
  EXPECT_EQ(longIntegerText(REGISTER_X), "1") << "the dispatcher took the stack back";
  EXPECT_EQ(longIntegerText(REGISTER_Z), "1");
}

TEST_F(ProgrammableSumsTest, ACounterThatNoLongerMovesEndsWithBadInput) {
  // 1e40 + 1 is 1e40 at 34 digits
  setStack("1", "2e40", "1e40", "5");
  lastErrorCode = ERROR_NONE;
  reallyRunFunction(ITM_SIGMAn, (uint16_t)findNamedLabel("identity"));
  EXPECT_EQ(lastErrorCode, ERROR_BAD_INPUT);
  // The sum of 1e40 and 1 needs 41 digits and rounds back to 1e40, far below the end 2e40, so the
  // loop could not finish by itself. The first term is still computed; the standstill shows when
  // the counter is stepped.
  EXPECT_EQ(programmableTermCount, 1u);
  EXPECT_EQ(text(REGISTER_X), "1") << "undone";
  EXPECT_EQ(getSystemFlag(FLAG_SOLVING), false);
}

TEST_F(ProgrammableSumsTest, ExitEndsTheLoopWithOperationAborted) {
  const progressPoll_t saved = *installedProgressPoll();
  progressPoll_t poll = saved;
  // Only the EXIT question is replaced; the rest of the table stays as installed, and saved is put
  // back after the loop for the tests that follow.
  poll.exitKeyWaiting = exitLater;
  installProgressPoll(&poll);
  for(int16_t item : {ITM_SIGMAn, ITM_iPIn}) {
    exitAfter = 5;
    exitTests = 0;
    if(item == ITM_iPIn) {
      setLongInteger(REGISTER_X, "1");
      setLongInteger(REGISTER_Y, "1000");
      setLongInteger(REGISTER_Z, "1");
    }
    else {
      setStack("1", "1000", "1", "5");
    }
    lastErrorCode = ERROR_NONE;
    reallyRunFunction(item, (uint16_t)findNamedLabel("identity"));
    EXPECT_EQ(lastErrorCode, ERROR_SOLVER_ABORT) << item;
    // EXIT is asked before a term is counted: questions 1 to 4 let four terms through and the
    // fifth ends the loop, far short of the 1000 asked for.
    EXPECT_EQ(programmableTermCount, 4u) << item;
    EXPECT_FALSE(getSystemFlag(FLAG_SOLVING));
  }
  installProgressPoll(&saved);
}

TEST_F(ProgrammableSumsTest, LabelsAreResolvedBeforeAnyTerm) {
  setStack("1", "3", "1", "5");
  lastErrorCode = ERROR_NONE;
  reallyRunFunction(ITM_SIGMAn, REGISTER_X);  // no label named X
  EXPECT_EQ(lastErrorCode, ERROR_LABEL_NOT_FOUND);
  lastErrorCode = ERROR_NONE;
  // 12 is neither a label nor one of the lettered registers that stand for one-letter labels, so
  // it is out of range rather than not found. Neither refusal touches the stack, which is why one
  // setStack serves both.
  reallyRunFunction(ITM_PIn, 12);
  EXPECT_EQ(lastErrorCode, ERROR_OUT_OF_RANGE);
  EXPECT_EQ(programmableTermCount, 0u);
  EXPECT_EQ(stack(), "1 3 1 5");
}

}  // namespace
