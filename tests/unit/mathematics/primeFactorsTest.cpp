// FACTORS through the dispatcher against sympy's factorint
// (tests/data/numberTheory/factors.txt and its script): the factor matrix,
// its sign column, K, H and G, the bound on distinct factors, the
// refusals, and EXIT during the search.
#include "support/calculatorFixture.h"
#include "support/halStub.h"
#include "support/referenceAccuracy.h"
#include "support/registerValues.h"
#include "support/testItemSupport.h"

#include "core/progress.h"
#include "mathematics/matrixServices.h"
#include "mathematics/primeFactors.h"
#include "mathematics/primeNumbers.h"
#include "pelmo-gtk/hal/hal.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using registerValues::describe;
using registerValues::setLongInteger;

class PrimeFactors : public CalculatorTest {
protected:
  // The columns of the factor matrix in X as "factor^exponent", in their order.
  static std::vector<std::string> columns(void) {
    std::vector<std::string> cols;
    if(getRegisterDataType(REGISTER_X) != dtReal34Matrix) {
      return {"not a matrix: " + describe(REGISTER_X)};
    }
    const matrixHeader_t *header = REGISTER_MATRIX_HEADER(REGISTER_X);
    if(header->matrixRows != 2) {
      return {"rows " + std::to_string(header->matrixRows)};
    }
    const real34_t *e = REGISTER_REAL34_MATRIX_ELEMENTS(REGISTER_X);
    for(uint16_t c = 0; c < header->matrixColumns; c++) {
      cols.push_back(registerValues::reduced(e + c) + "^" + registerValues::reduced(e + header->matrixColumns + c));
    }
    return cols;
  }
};

std::string joined(std::vector<std::string> parts) {
  std::string text;
  for(const std::string &p : parts) {
    text += (text.empty() ? "" : " ") + p;
  }
  return text;
}

// The value a factor of the fixture has in a real34 matrix: its 34
// leading digits.
std::string asStored(const std::string &factor) {
  real34_t r;
  stringToReal34(&r, factor.c_str(), &ctxtReal34);
  return registerValues::reduced(&r);
}

TEST_F(PrimeFactors, agreeWithFactorint) {
  const auto lines = referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/numberTheory/factors.txt");
  ASSERT_GT(lines.size(), 18u);
  for(const auto &line : lines) {
    const std::string n = line.fields[0];
    SCOPED_TRACE("FACTORS " + n.substr(0, 60));
    setLongInteger(REGISTER_X, n.c_str());
    ASSERT_EQ(runQuietly(ITM_FACTORS, NOPARAM), ERROR_NONE);
    EXPECT_EQ(describe(REGISTER_L), "LonI " + n) << "last X";
    std::vector<std::string> got = columns();
    std::vector<std::string> expected;
    const bool negative = n[0] == '-';
    if(negative || line.fields.size() == 1) {
      expected.push_back(std::string(negative ? "-1" : "1") + "^1");
    }
    for(size_t i = 1; i < line.fields.size(); i++) {
      const size_t caret = line.fields[i].find('^');
      expected.push_back(asStored(line.fields[i].substr(0, caret)) + line.fields[i].substr(caret));
    }
    // The sign column first, the factors in the order found.
    ASSERT_FALSE(got.empty());
    std::sort(got.begin() + (negative || line.fields.size() == 1 ? 1 : 0), got.end(),
              [](const std::string &a, const std::string &b) { return a.size() != b.size() ? a.size() < b.size() : a < b; });
    EXPECT_EQ(joined(got), joined(expected));
  }
}

// K holds the last factor recorded, H and G the two before (the sign and
// repeated factors count), exactly even beyond 34 digits.
TEST_F(PrimeFactors, theLastThreeFactorsStayExactInKHAndG) {
  setLongInteger(REGISTER_X, "360");
  ASSERT_EQ(runQuietly(ITM_FACTORS, NOPARAM), ERROR_NONE);
  EXPECT_EQ(describe(REGISTER_K) + " " + describe(REGISTER_H) + " " + describe(REGISTER_G), "LonI 5 LonI 3 LonI 3");
  // 3 (2^61 - 1)(2^89 - 1): the 27-digit prime is kept whole in K or H.
  setLongInteger(REGISTER_X, "4281743078117879641317947842502885969158471683");
  ASSERT_EQ(runQuietly(ITM_FACTORS, NOPARAM), ERROR_NONE);
  const std::string kept = describe(REGISTER_K) + " " + describe(REGISTER_H) + " " + describe(REGISTER_G);
  EXPECT_NE(kept.find("LonI 618970019642690137449562111"), std::string::npos) << kept;
  EXPECT_NE(kept.find("LonI 2305843009213693951"), std::string::npos) << kept;
  EXPECT_NE(kept.find("LonI 3"), std::string::npos) << kept;
}

// The product of the first 109 primes fills the 110 columns (the sign
// column counts); one more distinct prime is refused.
// The products of the first 109 and 110 primes, as decimal texts (made
// before the item runs, so that no long integer of the test is alive then).
std::string productOfFirstPrimes(int count) {
  mpz_t product, p;
  mpz_init_set_ui(product, 1);
  mpz_init_set_ui(p, 1);
  for(int i = 0; i < count; i++) {
    mpz_nextprime(p, p);
    mpz_mul(product, product, p);
  }
  std::string text(mpz_sizeinbase(product, 10) + 2, '\0');
  mpz_get_str(text.data(), 10, product);
  text.resize(strlen(text.c_str()));
  mpz_clears(product, p, nullptr);
  return text;
}

TEST_F(PrimeFactors, atMost109DistinctFactors) {
  const std::string fits = productOfFirstPrimes(109), beyond = productOfFirstPrimes(110);
  setLongInteger(REGISTER_X, fits.c_str());
  ASSERT_EQ(runQuietly(ITM_FACTORS, NOPARAM), ERROR_NONE);
  EXPECT_EQ(REGISTER_MATRIX_HEADER(REGISTER_X)->matrixColumns, 109);
  setLongInteger(REGISTER_X, beyond.c_str());
  setLongInteger(REGISTER_Y, "8");
  EXPECT_EQ(runQuietly(ITM_FACTORS, NOPARAM), ERROR_OUT_OF_RANGE);
  EXPECT_EQ(describe(REGISTER_X), "LonI " + beyond) << "X as before";
  EXPECT_EQ(describe(REGISTER_Y), "LonI 8");
}

TEST_F(PrimeFactors, refusalsKeepTheStack) {
  const std::string domain = "error " + std::to_string(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);
  struct Case {
    const char *x;
    uint8_t error;
  };
  const std::string above = "1" + std::string(308, '0') + "1";
  const Case cases[] = {{"0", ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN}, {above.c_str(), ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN}};
  for(const Case &c : cases) {
    setLongInteger(REGISTER_X, c.x);
    EXPECT_EQ(runQuietly(ITM_FACTORS, NOPARAM), c.error) << c.x;
    EXPECT_EQ(describe(REGISTER_X), std::string("LonI ") + c.x);
  }
  setReal(REGISTER_X, "12.5");
  EXPECT_EQ(runQuietly(ITM_FACTORS, NOPARAM), ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN) << "a fraction";
  setString(REGISTER_X, "12");
  EXPECT_EQ(runQuietly(ITM_FACTORS, NOPARAM), ERROR_INVALID_DATA_TYPE_FOR_OP) << "a string";
  setReal(REGISTER_X, "12");
  ASSERT_EQ(runQuietly(ITM_FACTORS, NOPARAM), ERROR_NONE) << "an integral real";
  EXPECT_EQ(joined(columns()), "2^2 3^1");
}

// The split of a 63-bit semiprime by the square forms alone, the rho
// search being part of it: the factor found divides the number.
TEST(Squfof, splitsSemiprimes) {
  for(const char *text : {"1000036000099", "1000000016000000063", "99999999859999999373"}) {
    longInteger_t n, d, r;
    mpz_init_set_str(n, text, 10);
    mpz_inits(d, r, nullptr);
    bool interrupted = false;
    squfofFactor(d, n, &interrupted);
    EXPECT_FALSE(interrupted);
    EXPECT_TRUE(mpz_cmp_ui(d, 1) > 0 && mpz_cmp(d, n) < 0) << text;
    mpz_mod(r, n, d);
    EXPECT_EQ(mpz_sgn(r), 0) << text;
    mpz_clears(n, d, r, nullptr);
  }
}

// EXIT pressed during the trial division of 2^3 3 p q: what is left to
// split stands as one factor, so the matrix still stands for the input.
int eventRounds = 0;
void pressExitOnTheThirdRound(void) {
  if(++eventRounds == 3) {
    currentKeyCode = 32;   // EXIT
  }
}
bool pendingEventsAtEveryPoll(void) {
  halProcessPendingEvents();
  return false;
}

TEST_F(PrimeFactors, exitKeepsAMatrixWhoseProductIsTheInput) {
  // 2^3 * 3 * 1000000000039 * 1000000000000037
  const char *input = "24000000000936888000000034632";
  setLongInteger(REGISTER_X, input);
  currentKeyCode = 32;
  eventRounds = 0;
  halStubSetPendingEventsHook(pressExitOnTheThirdRound);
  const progressPoll_t installed = *installedProgressPoll();
  progressPoll_t everyPoll = installed;
  everyPoll.checkHalfSec = pendingEventsAtEveryPoll;
  installProgressPoll(&everyPoll);
  const uint8_t error = runQuietly(ITM_FACTORS, NOPARAM);
  installProgressPoll(&installed);
  halStubSetPendingEventsHook(nullptr);
  currentKeyCode = 255;
  EXPECT_EQ(error, ERROR_NONE);
  // The product of the columns is the input; two divisions by 2 were done.
  const std::vector<std::string> cols = columns();
  ASSERT_EQ(cols.size(), 2u) << joined(cols);
  EXPECT_EQ(cols[0], "2^2");
  mpz_t product, factor, expected;
  mpz_init_set_ui(product, 1);
  mpz_init(factor);
  mpz_init_set_str(expected, input, 10);
  for(const std::string &col : cols) {
    const size_t caret = col.find('^');
    mpz_set_str(factor, col.substr(0, caret).c_str(), 10);
    mpz_pow_ui(factor, factor, std::stoul(col.substr(caret + 1)));
    mpz_mul(product, product, factor);
  }
  EXPECT_EQ(mpz_cmp(product, expected), 0) << joined(cols);
  mpz_divexact_ui(expected, expected, 4);
  char buffer[64];
  EXPECT_EQ(describe(REGISTER_K), std::string("LonI ") + mpz_get_str(buffer, 10, expected)) << "the cofactor, the last factor recorded";
  mpz_clears(product, factor, expected, nullptr);
}

// At the half-second tick FACTORS shows the factor found last and the
// number under test: for 2^3 p q first 1 (the sign) with the input, then 2
// with the halved inputs, then 2 with p q while it is split, and at the end
// one of p, q found last and the other under test.
std::vector<std::pair<std::string, std::string>> progressShown;
bool tickAtEveryPoll(void) {
  return true;
}
void recordFactorsProgress(const real34_t *lastFactor, const real34_t *underTest) {
  progressShown.push_back({registerValues::reduced(lastFactor), registerValues::reduced(underTest)});
}

TEST_F(PrimeFactors, progressShowsTheLastFactorAndTheNumberUnderTest) {
  const std::string p = "1000000007", q = "1000000009", pq = "1000000016000000063";
  setLongInteger(REGISTER_X, "8000000128000000504");
  progressShown.clear();
  const progressPoll_t installed = *installedProgressPoll();
  progressPoll_t poll = installed;
  poll.checkHalfSec    = tickAtEveryPoll;
  poll.factorsProgress = recordFactorsProgress;
  installProgressPoll(&poll);
  const uint8_t error = runQuietly(ITM_FACTORS, NOPARAM);
  installProgressPoll(&installed);
  EXPECT_EQ(error, ERROR_NONE);
  ASSERT_GE(progressShown.size(), 6u);
  const std::vector<std::pair<std::string, std::string>> start = {
    {"1", "8000000128000000504"}, {"2", "4000000064000000252"}, {"2", "2000000032000000126"}, {"2", pq}};
  for(size_t i = 0; i < start.size(); i++) {
    EXPECT_EQ(progressShown[i], start[i]) << "poll " << i;
  }
  for(size_t i = start.size(); i < progressShown.size(); i++) {
    const auto &[last, test] = progressShown[i];
    EXPECT_TRUE(test == pq || test == p || test == q) << "poll " << i << ": " << test;
    EXPECT_TRUE(last == "2" || last == p || last == q) << "poll " << i << ": " << last;
  }
  const auto &[last, test] = progressShown.back();
  EXPECT_TRUE((last == p && test == q) || (last == q && test == p)) << last << " " << test;
}

}  // namespace
