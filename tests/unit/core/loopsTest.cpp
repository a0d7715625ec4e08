// INCR, DECR and the loop counters.
#include "core/loops.h"
#include "support/registerValues.h"
#include "support/testItemSupport.h"

#include <cstring>
#include <string>
#include <vector>

using namespace registerValues;

namespace {

// The fixture keeps one register, R05, as the counter of its helpers: a case sets it, step runs an
// item on it, and the answer combines the new contents with the outcome of the item's test.
class Loops : public OperatorTest {
protected:
  // Runs the item on R05; answers "value true|false" or "error n".
  static std::string step(int16_t item) {
    // The item has to run first: both the error code and the contents of R05 are read afterwards.
    // On an error the answer leaves out the contents, so tests that care about them call describe
    // themselves.
    const std::string outcome = testItemOutcome(item, 5);
    return lastErrorCode != ERROR_NONE ? outcome : describe(5) + " " + outcome;
  }

  // The result text joins type, new value and outcome, as in "Real 3.01002 true".
  struct counterCase { int16_t item; const char *counter; const char *result; };

  // Each case: R05 set from the counter text, then the item stepped on it.
  template<typename set_t>
  static void expectSteps(std::initializer_list<counterCase> cases, set_t setCounter) {
    // R05 is set again for every case, so no case depends on the one before. The setter is a
    // parameter because the same text can become a real or a long integer.
    for(const auto &c : cases) {
      setCounter(c.counter);
      EXPECT_EQ(step(c.item), c.result) << c.item << " " << c.counter;
    }
  }
};

TEST_F(Loops, RealCounters) {
  // On equality the pairs differ: 4.00501 becomes 5 with final value 5, which is true for ISG and
  // false for ISE; likewise 2.00101 becomes 1, true for DSL and false for DSE. DSZ and ISZ step by
  // 1 and look at the integer part alone, so 0.5 and -0.5 already count as zero.
  expectSteps({
    {ITM_ISG, "1.01002",  "Real 3.01002 true"},
    {ITM_ISG, "9.01002",  "Real 11.01002 false"},
    {ITM_ISG, "8.01002",  "Real 10.01002 true"},    // reaching the final value is still true
    {ITM_ISE, "4.00501",  "Real 5.00501 false"},
    {ITM_ISG, "4.00501",  "Real 5.00501 true"},
    {ITM_ISE, "3.00501",  "Real 4.00501 true"},
    {ITM_DSE, "5.00101",  "Real 4.00101 true"},
    {ITM_DSE, "2.00101",  "Real 1.00101 false"},
    {ITM_DSL, "2.00101",  "Real 1.00101 true"},
    {ITM_DSL, "1.00101",  "Real 0.00101 false"},
    {ITM_ISG, "-2.00301", "Real -1.00301 true"},
    {ITM_ISG, "-0.00201", "Real 1.00201 true"},
    {ITM_DSE, "1.00001",  "Real 0.00001 false"},    // step 00 counts as 1
    {ITM_DSE, "0.00001",  "Real -1.00001 false"},   // the fraction follows the sign
    {ITM_ISG, "-1.00001", "Real 0.00001 true"},     // a new counter of 0 keeps the fraction positive
    {ITM_DSE, "1E+5",     "Real 99999 true"},       // a counter written with an exponent
    {ITM_ISG, "1.0100511", "Real 6.0100511 true"},  // further digits stay
    {ITM_DSZ, "1.5",      "Real 0.5 false"},
    {ITM_DSZ, "2.5",      "Real 1.5 true"},
    {ITM_ISZ, "-1.5",     "Real -0.5 false"},
  }, [](const char *counter) { setReal(5, counter); });
}

// References from Python's decimal module (34 digits, the same rules of
// exponents as the calculator's decimal arithmetic): the split of a counter
// and the counter after an increment and a decrement by its step, with the
// comparison against the final value. Made by loopCounterReferences.py.
TEST_F(Loops, CounterSplitAndStepFollowDecimalArithmetic) {
  // upCmp and downCmp are -1 when the new counter lies below the final value and 1 when it lies
  // above. For 1.0100511 the final value is 10 and the step 5, while the digits 11 behind them are
  // just carried along. Up gives 6, below 10; down gives 1 - 5 = -4, also below, and the fraction
  // then takes the negative sign.
  struct { const char *counter, *fraction, *final, *step, *up; int upCmp; const char *down; int downCmp; } cases[] = {
    {"5.00101",            "0.00101",          "1",     "1",  "6.00101",             1,  "4.00101",             1},
    {"100000",             "0",                "0",     "1",  "100001",              1,  "99999",               1},
    {"-2.00301",           "0.00301",          "3",     "1",  "-1.00301",            -1, "-3.00301",            -1},
    {"-0.00201",           "0.00201",          "2",     "1",  "1.00201",             -1, "-1.00201",            -1},
    {"1.0100511",          "0.0100511",        "10",    "5",  "6.0100511",           -1, "-4.0100511",          -1},
    {"7.0100000",          "0.0100000",        "10",    "1",  "8.0100000",           -1, "6.0100000",           -1},
    {"12345678901.23456",  "0.23456",          "234",   "56", "12345678957.23456",   1,  "12345678845.23456",   1},
    {"0E-5",               "0.00000",          "0",     "1",  "1.00000",             1,  "-1.00000",            -1},
    {"-0.00000",           "0.00000",          "0",     "1",  "1.00000",             1,  "-1.00000",            -1},
    {"99999999999999.999", "0.999",            "999",   "1",  "100000000000000.999", 1,  "99999999999998.999",  1},
    {"3.99999999999999",   "0.99999999999999", "999",   "99", "102.99999999999999",  -1, "-96.99999999999999",  -1},
    {"1E+5",               "0E+5",             "0E+5",  "1",  "100001",              1,  "99999",               1},
    {"0.999",              "0.999",            "999",   "1",  "1.999",               -1, "-1.999",              -1},
  };
  char text[REAL34_STRING_LENGTH];
  for(const auto &c : cases) {
    setReal(5, c.counter);
    // The fraction comes back without the counter's sign: -2.00301 yields 0.00301. A step of 00
    // has already been replaced by 1 here.
    real34_t fraction, final, step;
    getIterParam(5, &fraction, &final, &step);
    EXPECT_STREQ(real34ToString(&fraction, text), c.fraction) << c.counter;
    EXPECT_STREQ(real34ToString(&final, text), c.final) << c.counter;
    EXPECT_STREQ(real34ToString(&step, text), c.step) << c.counter;
    for(const bool up : {true, false}) {
      // A copy is stepped, so both directions start from the same counter and R05 keeps its value.
      real34_t x = *REGISTER_REAL34_DATA(5);
      // 2 is no possible comparison result, so a route that forgets to set it is noticed.
      int comparison = 2;
      // The integer route is tried first and the decimal one takes over when it declines. 1E+5,
      // for example, has an exponent above 0 and so needs the decimal route.
      if(!stepCounterInIntegers(&x, up ? INC_FLAG : DEC_FLAG, &comparison)) {
        comparison = stepCounterInDecimal(&x, up ? INC_FLAG : DEC_FLAG);
      }
      EXPECT_STREQ(real34ToString(&x, text), up ? c.up : c.down) << c.counter << (up ? " up" : " down");
      EXPECT_EQ(comparison, up ? c.upCmp : c.downCmp) << c.counter << (up ? " up" : " down");
    }
  }
}

// The integer route must give the decimal route's encodings bit for bit (and
// its status, none) on every counter it takes, in every rounding mode, and
// refuse the others: coefficients of 0 to 18 digits, exponents -16..2, both
// signs.
TEST_F(Loops, IntegerRouteOfCountersGivesTheDecimalEncodings) {
  // The fixed values sit on both sides of powers of ten, where the number of digits changes. The
  // longest have 18 digits, one more than the integer route accepts.
  std::vector<std::string> coefficients = {"0", "1", "9", "10", "99", "100", "101", "999", "1000", "1001", "12345", "99999", "100000", "100001",
                                           "1000000", "999999999", "5000000000", "9999999999999999", "10000000000000000", "99999999999999999",
                                           "100000000000000000", "999999999999999999"};
  // A fixed seed gives the same pseudo-random coefficients in every run, so a failure can be
  // repeated. The multiplication wraps modulo 2^64, as unsigned arithmetic does.
  uint64_t seed = 12345;
  for(int i = 0; i < 60; i++) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    // The shift discards the lowest bits, which vary least in such a generator. The moduli
    // alternate between up to 17 digits and up to 7, so short coefficients are represented too.
    coefficients.push_back(std::to_string((seed >> 11) % (i % 2 == 0 ? 100000000000000000ull : 10000000ull)));
  }
  const enum rounding modes[] = {DEC_ROUND_HALF_EVEN, DEC_ROUND_FLOOR, DEC_ROUND_CEILING, DEC_ROUND_DOWN};
  // The context is shared by other code, so its rounding mode is saved here and put back after the
  // loops.
  const enum rounding savedMode = ctxtReal34.round;
  int taken = 0, refused = 0;
  for(const enum rounding mode : modes) {
    ctxtReal34.round = mode;
    for(const std::string &coefficient : coefficients) {
      for(int exponent = -16; exponent <= 2; exponent++) {
        for(const char *sign : {"", "-"}) {
          // The text is written with an explicit exponent to control the encoding: "-12345E-5"
          // keeps coefficient 12345 and exponent -5.
          const std::string counterText = sign + coefficient + "E" + std::to_string(exponent);
          real34_t counter;
          stringToReal34(&counter, counterText.c_str(), &ctxtReal34);
          // Cleared after the conversion, so flags raised by reading the text aren't counted
          // against the split.
          ctxtReal34.status = 0;
          real34_t decimalParts[3], integerParts[3];
          // The decimal route runs first and serves as the reference; its status is noted and
          // cleared before the integer route runs in the same context.
          splitCounterInDecimal(&counter, &decimalParts[0], &decimalParts[1], &decimalParts[2]);
          const uint32_t decimalStatus = ctxtReal34.status;
          ctxtReal34.status = 0;
          const bool split = splitCounterInIntegers(&counter, &integerParts[0], &integerParts[1], &integerParts[2]);
          // The range of the integer route: at most 17 digits and exponents from -14 to 0. The
          // split has to accept exactly these counters, no more and no fewer.
          const bool fits = coefficient.size() <= 17 && exponent >= -14 && exponent <= 0;
          EXPECT_EQ(split, fits) << counterText;
          if(split) {
            EXPECT_EQ(ctxtReal34.status, decimalStatus) << counterText;
            for(int k = 0; k < 3; k++) {
              // Bytes are compared because equal numbers can have different encodings: 1 and 1.0
              // have the same value but other exponents.
              EXPECT_EQ(memcmp(&integerParts[k], &decimalParts[k], sizeof(real34_t)), 0) << counterText << " part " << k;
            }
          }
          for(const uint8_t flag : {(uint8_t)INC_FLAG, (uint8_t)DEC_FLAG}) {
            // Each route gets a copy of its own, so counter stays available as the reference for a
            // refusal.
            real34_t byDecimal = counter, byIntegers = counter;
            ctxtReal34.status = 0;
            const int decimalComparison = stepCounterInDecimal(&byDecimal, flag);
            const uint32_t stepStatus = ctxtReal34.status;
            ctxtReal34.status = 0;
            int integerComparison = 2;
            if(stepCounterInIntegers(&byIntegers, flag, &integerComparison)) {
              taken++;
              // A step that is taken implies a counter in range, but not the reverse: the step may
              // decline a counter that the split accepts.
              EXPECT_TRUE(fits) << counterText;
              EXPECT_EQ(ctxtReal34.status, stepStatus) << counterText;
              EXPECT_EQ(integerComparison, decimalComparison) << counterText << " flag " << (int)flag;
              EXPECT_EQ(memcmp(&byIntegers, &byDecimal, sizeof(real34_t)), 0) << counterText << " flag " << (int)flag;
            }
            else {
              refused++;
              // A refusal may not leave a half-changed operand, because the caller goes on with
              // the decimal route on the same number.
              EXPECT_EQ(memcmp(&byIntegers, &counter, sizeof(real34_t)), 0) << counterText << " left alone";
            }
          }
        }
      }
    }
  }
  ctxtReal34.round = savedMode;
  // 82 coefficients, 19 exponents, 2 signs, 4 modes and 2 directions make 24928 steps. The two
  // minimums make sure that both branches were really exercised.
  EXPECT_GT(taken, 4000);
  EXPECT_GT(refused, 1000);
}

// An integer has no digits for a final value or a step, so it is stepped by 1 and compared with 0.
// ISG therefore answers true at 0 and false at 1, while ISE is already false at 0.
TEST_F(Loops, IntegerCounters) {
  expectSteps({
    {ITM_DSZ, "1",  "LonI 0 false"},
    {ITM_DSZ, "-1", "LonI -2 true"},
    {ITM_ISZ, "-1", "LonI 0 false"},
    {ITM_ISG, "-1", "LonI 0 true"},   // against the final value 0
    {ITM_ISG, "0",  "LonI 1 false"},
    {ITM_ISE, "-1", "LonI 0 false"},
    {ITM_DSE, "2",  "LonI 1 true"},
    {ITM_DSE, "1",  "LonI 0 false"},
    {ITM_DSL, "1",  "LonI 0 true"},
  }, [](const char *counter) { setLongInteger(5, counter); });
  setShortInteger(5, 1, 10);
  // The second step starts from the 0 left by this one. It wraps to 2^64 - 1, which isn't zero, so
  // the answer is true.
  EXPECT_EQ(step(ITM_DSZ), "ShoI 0 base 10 false");
  EXPECT_EQ(step(ITM_DSZ), "ShoI 18446744073709551615 base 10 true");  // -1 in two's complement
}

TEST_F(Loops, CountersOfOtherTypesAreRefusedUnchanged) {
  // A real with an angle unit isn't accepted as a loop counter.
  setReal(5, "3.00501", amDegree);
  EXPECT_EQ(step(ITM_ISG), "error " + std::to_string(ERROR_INVALID_DATA_TYPE_FOR_OP));
  EXPECT_EQ(describe(5), "Real 3.00501");
  // The text from describe doesn't show the unit, so the tag is checked separately.
  EXPECT_EQ(getRegisterTag(5), (uint32_t)amDegree);
  EXPECT_EQ(step(ITM_ISZ), "Real 4.00501 true");  // the zero variants step any real
  setString(5, "a");
  EXPECT_EQ(step(ITM_DSE), "error " + std::to_string(ERROR_INVALID_DATA_TYPE_FOR_OP));
  EXPECT_EQ(describe(5), "Stri a");
  setComplex(5, "1", "2");
  // Complex numbers are refused here, though INC accepts them in the next test.
  EXPECT_EQ(step(ITM_ISG), "error " + std::to_string(ERROR_INVALID_DATA_TYPE_FOR_OP));
}

TEST_F(Loops, IncrementAndDecrement) {
  // The setters capture nothing and so convert to plain function pointers, which lets each case
  // choose its own register type.
  struct { int16_t item; void (*set)(); const char *result; } cases[] = {
    {ITM_INC,  [] { setComplex(5, "1", "2"); },         "Cplx 2 2"},
    {ITM_DECR, [] { setReal(5, "0.5"); },               "Real -0.5"},
    {ITM_INC,  [] { setLongInteger(5, "-1"); },         "LonI 0"},
    {ITM_INC,  [] { setLongInteger(5, "18446744073709551615"); }, "LonI 18446744073709551616"},
    {ITM_INC,  [] { setReal(5, "9999999999999999999999999999999999"); }, "Real 1E+34"},
  };
  for(const auto &c : cases) {
    c.set();
    // INC and DECR make no comparison, so the outcome is "none" instead of true or false. The
    // cases cover a complex number, where the real part alone changes, a long integer passing 2^64
    // - 1, and 34 nines, whose successor is 1E+34.
    EXPECT_EQ(step(c.item), std::string(c.result) + " none") << c.result;
  }
  // Dates are refused and keep their value.
  setSeconds(5, dtDate, "212000000000");
  EXPECT_EQ(step(ITM_INC), "error " + std::to_string(ERROR_INVALID_DATA_TYPE_FOR_OP));
  EXPECT_EQ(describe(5), "Date 212000000000");

  // Eight bits make the wrap visible with small numbers: 255 + 1 gives 0 and 0 - 1 gives 255.
  fnSetWordSize(8);
  shortIntegerMode = SIM_UNSIGN;
  setShortInteger(5, 255, 16);
  EXPECT_EQ(step(ITM_INC), "ShoI 0 base 16 none");
  EXPECT_EQ(step(ITM_DECR), "ShoI 255 base 16 none");
  shortIntegerMode = SIM_2COMPL;
  setShortInteger(5, -1, 10);
  EXPECT_EQ(step(ITM_INC), "ShoI 0 base 10 none");
  // The description prints the stored bits without a sign, so the result reads 255 in this mode as
  // well.
  EXPECT_EQ(step(ITM_DECR), "ShoI 255 base 10 none");  // -1 in 8 bits
}

TEST_F(Loops, UndefinedLocalRegisterIsReportedAndLeftAlone) {
  // One local register is allocated, so FIRST_LOCAL_REGISTER exists and the one after it does not.
  allocateLocalRegisters(1);
  setReal(FIRST_LOCAL_REGISTER, "1");
  testing::internal::CaptureStdout();
  // Cleared because the check below expects the code to be untouched by fnInc.
  lastErrorCode = ERROR_NONE;
  // For INC the undefined register is reported on the output alone, and no error code is set.
  fnInc(FIRST_LOCAL_REGISTER + 1);
  const std::string detail = testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_NE(detail.find("local register .01"), std::string::npos);
  fnInc(FIRST_LOCAL_REGISTER);
  EXPECT_EQ(describe(FIRST_LOCAL_REGISTER), "Real 2");
  // a loop counter that does not exist stops the program
  testing::internal::CaptureStdout();
  // Unlike INC, a loop item sets an error code here, since without a counter it has no answer to
  // give the program.
  fnIsg(FIRST_LOCAL_REGISTER + 1);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_OUT_OF_RANGE);
}

TEST_F(Loops, ReservedVariables) {
  setReal(RESERVED_VARIABLE_ACC, "1.00301");
  // The functions are called directly instead of through step, so the error code has to be reset
  // by hand.
  lastErrorCode = ERROR_NONE;
  fnIsg(RESERVED_VARIABLE_ACC);
  EXPECT_EQ(describe(RESERVED_VARIABLE_ACC), "Real 2.00301");
  // GRAMOD holds 0..3 only: changed by STO alone
  const std::string gramod = describe(RESERVED_VARIABLE_GRAMOD);
  testing::internal::CaptureStdout();
  // The decrement is refused with an error code, and the comparison with the text taken beforehand
  // shows that the variable kept its value.
  fnDec(RESERVED_VARIABLE_GRAMOD);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_OUT_OF_RANGE);
  EXPECT_EQ(describe(RESERVED_VARIABLE_GRAMOD), gramod);
}

}  // namespace
