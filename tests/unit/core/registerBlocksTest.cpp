// Register block items R-CLR, R-COPY, R-SWAP, R-SORT and the sss.nnddd
// parameter.
#include "core/charString.h"
#include "core/consoleDumps.h"
#include "core/glyphNames.h"
#include "core/indirectAddressing.h"
#include "core/registerBlocks.h"
#include "support/memoryExhaustion.h"
#include "core/typeNames.h"
#include "support/registerValues.h"
#include "support/testItemSupport.h"

using namespace registerValues;

namespace {

// Checks the items that clear, copy, swap and sort runs of numbered registers, and the console
// dumps of values and registers. The fixture fills R00 to R06 with different types; run then
// writes the block parameter to X as a real and starts the item, and block turns a range of
// registers into text that can be compared in one step. Copy and sort are also run with no memory
// left to allocate, to see which values survive. The dumps write to standard output, which the
// tests capture and compare with the expected text.
class RegisterBlocks : public OperatorTest {
protected:
  // R00..R06: a small block of mixed types.
  void SetUp() override {
    OperatorTest::SetUp();
    // The order matters to the tests below: R00 to R02 mix numbers with a string, R04 starts with
    // a complex, and R06 holds a matrix.
    setReal(0, "1.5");
    setLongInteger(1, "-7");
    setString(2, "two");
    setShortInteger(3, 12, 16);
    setComplex(4, "1", "-2");
    setReal(5, "5", amDegree);
    setMatrix(6, 1, 2, {"3", "4"}, false);
  }

  // The text names type and value but leaves out the angle tag of a real, so tests that care about
  // tags read getRegisterTag as well.
  static std::vector<std::string> block(calcRegister_t first, int count) {
    std::vector<std::string> values;
    for(int i = 0; i < count; i++) {
      values.push_back(describe((calcRegister_t)(first + i)));
    }
    return values;
  }

  // Overwrites X with the parameter. X lies outside R00 to R99, so the blocks under test are not
  // disturbed.
  static uint8_t run(int16_t item, const char *x) {
    setReal(REGISTER_X, x);
    return runQuietly(item, NOPARAM);
  }
};

TEST_F(RegisterBlocks, Parameters) {
  struct { const char *x; bool withD; uint8_t error; uint16_t s, n, d; } cases[] = {
    {"10.05", false, ERROR_NONE, 10, 5, 0},
    {"12.03045", true, ERROR_NONE, 12, 3, 45},
    {"95.05", false, ERROR_NONE, 95, 5, 0},
    {"96.05", false, ERROR_OUT_OF_RANGE, 0, 0, 0},
    {"95", false, ERROR_NONE, 95, 5, 0},
    {"0", false, ERROR_NONE, 0, 100, 0},
    {"1000", false, ERROR_OUT_OF_RANGE, 0, 0, 0},
    {"-3.02", false, ERROR_OUT_OF_RANGE, 0, 0, 0},
    {"0.0005", true, ERROR_OUT_OF_RANGE, 0, 0, 0},   // 100 registers from R00 to R05
    {"0.05095", true, ERROR_NONE, 0, 5, 95},
    {"0.05096", true, ERROR_OUT_OF_RANGE, 0, 0, 0},
    // blocks beyond R99 (the lettered and internal registers) are refused
    {"100.01", false, ERROR_OUT_OF_RANGE, 0, 0, 0},
    {"126.05", false, ERROR_OUT_OF_RANGE, 0, 0, 0},
    {"0.05130", true, ERROR_OUT_OF_RANGE, 0, 0, 0},
    {"999.99", true, ERROR_OUT_OF_RANGE, 0, 0, 0},
  };
  for(const auto &c : cases) {
    setReal(REGISTER_X, c.x);
    // Start values of 1 make an expected 0 meaningful, because the call has to write it.
    uint16_t s = 1, n = 1, d = 1;
    // A null destination pointer means that no ddd digits are wanted. 12.03045 reads as start 12,
    // count 03, destination 045. Without a count the block runs to R99: 95 gives 5 registers and 0
    // gives 100. The last register must not pass R99, so 95.05 is accepted and 96.05 is not; the
    // destination block obeys the same limit.
    EXPECT_EQ(getRegParam(nullptr, &s, &n, c.withD ? &d : nullptr), c.error) << c.x;
    if(c.error == ERROR_NONE) {
      EXPECT_EQ(s, c.s) << c.x;
      EXPECT_EQ(n, c.n) << c.x;
      if(c.withD) {
        EXPECT_EQ(d, c.d) << c.x;
      }
    }
  }
  bool negative = false;
  uint16_t s, n, d;
  setReal(REGISTER_X, "-3.02001");
  // A caller that passes a pointer for the sign gets it reported along with the digits of the
  // absolute value. With a null pointer, as in the table, a negative parameter is out of range.
  EXPECT_EQ(getRegParam(&negative, &s, &n, &d), ERROR_NONE);
  EXPECT_TRUE(negative);
  // Packs the three results into one comparison: 3, 2 and 1 give 32001.
  EXPECT_EQ(s * 10000 + n * 1000 + d, 3 * 10000 + 2 * 1000 + 1);
  setString(REGISTER_X, "1.02");
  EXPECT_EQ(getRegParam(nullptr, &s, &n, nullptr), ERROR_INVALID_DATA_TYPE_FOR_OP);
}

TEST_F(RegisterBlocks, Clear) {
  EXPECT_EQ(run(ITM_R_CLR, "1.03"), ERROR_NONE);
  // R01 to R03 become real zeros whatever type they had, while the neighbours R00 and R04 stay as
  // they were.
  EXPECT_EQ(block(0, 5), (std::vector<std::string>{"Real 1.5", "Real 0", "Real 0", "Real 0", "Cplx 1 -2"}));
  setReal(98, "1");
  setReal(99, "2");
  // No count, so the block runs from R98 to R99.
  EXPECT_EQ(run(ITM_R_CLR, "98"), ERROR_NONE);
  EXPECT_EQ(block(98, 2), (std::vector<std::string>{"Real 0", "Real 0"}));
}

TEST_F(RegisterBlocks, CopyOverlappingInBothDirections) {
  const std::vector<std::string> original = block(0, 7);
  const uint32_t freeBefore = getFreeRamMemory();
  // upwards: R00..R06 onto R02..R08
  EXPECT_EQ(run(ITM_R_COPY, "0.07002"), ERROR_NONE);
  // The ranges share R02 to R06. Going upwards from R00 would overwrite R02 before it had been
  // read, so the order of copying has to depend on the direction.
  EXPECT_EQ(block(2, 7), original);
  EXPECT_EQ(block(0, 2), std::vector<std::string>(original.begin(), original.begin() + 2));
  // downwards: R02..R08 back onto R01..R07
  EXPECT_EQ(run(ITM_R_COPY, "2.07001"), ERROR_NONE);
  // Here the low end has to go first, as R01 is written from R02 and R02 is then written from R03.
  EXPECT_EQ(block(1, 7), original);
  // The block now begins at R01, so the real tagged in degrees, once in R05, sits in R06.
  EXPECT_EQ(getRegisterTag(6), (uint32_t)amDegree);
  // same place: nothing changes
  EXPECT_EQ(run(ITM_R_COPY, "1.07001"), ERROR_NONE);
  EXPECT_EQ(block(1, 7), original);
  (void)freeBefore;
}

TEST_F(RegisterBlocks, CopyStopsWhenMemoryRunsOut) {
  setString(10, "a rather long string that needs many blocks of memory to hold");
  {
    // Allocation fails until the closing brace. The copy reports it, and the destination R20 keeps
    // the zero it had.
    MemoryExhaustion exhaustion(0);
    EXPECT_EQ(run(ITM_R_COPY, "10.01020"), ERROR_RAM_FULL);
  }
  EXPECT_EQ(describe(20), "Real 0");
}

TEST_F(RegisterBlocks, Swap) {
  const std::vector<std::string> first = block(0, 5), second = block(5, 5);
  // R00 to R04 and R03 to R07 overlap, so a swap has no clear meaning and is refused before
  // anything moves. R05 to R09 only touches the first block and is accepted.
  EXPECT_EQ(run(ITM_R_SWAP, "0.05003"), ERROR_OUT_OF_RANGE);
  EXPECT_EQ(block(0, 5), first);
  EXPECT_EQ(run(ITM_R_SWAP, "0.05005"), ERROR_NONE);
  EXPECT_EQ(block(0, 5), second);
  EXPECT_EQ(block(5, 5), first);
}

TEST_F(RegisterBlocks, SortNumbersAcrossTypes) {
  setLongInteger(20, "5");
  setReal(21, "2.5");
  setShortInteger(22, 3, 10);
  setReal(23, "-1E+400");
  setLongInteger(24, "-8");
  const uint32_t freeBefore = getFreeRamMemory();
  EXPECT_EQ(run(ITM_R_SORT, "20.05"), ERROR_NONE);
  // Values are compared as numbers across the types, and each one keeps its own type: the short
  // integer 3 falls between the real 2.5 and the long integer 5.
  EXPECT_EQ(block(20, 5), (std::vector<std::string>{"Real -1E+400", "LonI -8", "Real 2.5", "ShoI 3 base 10", "LonI 5"}));
  // Sorting only rearranges values, so no block may be lost or left over.
  EXPECT_EQ(getFreeRamMemory(), freeBefore);
}

TEST_F(RegisterBlocks, SortIsStableAndKeepsEveryRegister) {
  // equal values keep their order: tell them apart by their tags
  const char *values[] = {"3", "1", "3", "2", "1", "3", "0", "2", "1"};
  const uint32_t tags[] = {amRadian, amRadian, amDegree, amNone, amDegree, amGrad, amNone, amGrad, amGrad};
  for(int i = 0; i < 9; i++) {
    setReal((calcRegister_t)(30 + i), values[i], tags[i]);
  }
  // The three 3s start in R30, R32 and R35, tagged radian, degree and grad, and must reach R36 to
  // R38 in that order.
  EXPECT_EQ(run(ITM_R_SORT, "30.09"), ERROR_NONE);
  const char *sorted[] = {"0", "1", "1", "1", "2", "2", "3", "3", "3"};
  const uint32_t sortedTags[] = {amNone, amRadian, amDegree, amGrad, amNone, amGrad, amRadian, amDegree, amGrad};
  for(int i = 0; i < 9; i++) {
    EXPECT_EQ(describe((calcRegister_t)(30 + i)), std::string("Real ") + sorted[i]) << i;
    EXPECT_EQ(getRegisterTag((calcRegister_t)(30 + i)), sortedTags[i]) << i;
  }
}

TEST_F(RegisterBlocks, SortStringsAndRefusedMixtures) {
  setString(40, "pear");
  setString(41, "Apple");
  setString(42, "banana");
  EXPECT_EQ(run(ITM_R_SORT, "40.03"), ERROR_NONE);
  EXPECT_EQ(block(40, 3), (std::vector<std::string>{"Stri Apple", "Stri banana", "Stri pear"}));
  // the mixed fixture: a real and a string, a complex first
  const std::vector<std::string> original = block(0, 7);
  // R00 to R02 fail on the string, R04 on the complex. The matrix block holds one register and is
  // refused too, so the type check is not skipped when there is nothing to order.
  EXPECT_EQ(run(ITM_R_SORT, "0.03"), ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(run(ITM_R_SORT, "4.02"), ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(run(ITM_R_SORT, "6.01"), ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(block(0, 7), original);
}

TEST_F(RegisterBlocks, SortWithoutMemoryKeepsEveryRegister) {
  for(int i = 0; i < 6; i++) {
    setReal((calcRegister_t)(50 + i), std::to_string(6 - i).c_str());
  }
  {
    MemoryExhaustion exhaustion(0);
    EXPECT_EQ(run(ITM_R_SORT, "50.06"), ERROR_RAM_FULL);
  }
  std::vector<std::string> values = block(50, 6);
  // After a failure the order of the registers is left open. Sorting the text here checks just
  // that each of the six values is still present once.
  std::sort(values.begin(), values.end());
  EXPECT_EQ(values, (std::vector<std::string>{"Real 1", "Real 2", "Real 3", "Real 4", "Real 5", "Real 6"}));
}

// Runs dump with standard output redirected and returns what it printed. Captures cannot be
// nested, so dump must not start one itself.
template <typename F>
std::string captured(F dump) {
  testing::internal::CaptureStdout();
  dump();
  return testing::internal::GetCapturedStdout();
}

TEST_F(RegisterBlocks, ConsoleDumps) {
  // After the quoted text come as many spaces as it has characters, then five columns per glyph:
  // two spaces plus "   41" make the gap of five before 41.
  EXPECT_EQ(captured([] { printStringToConsole("AB", "<", ">"); }), "<\"AB\"     41   42>");
  const char *text = "x" STD_alpha;
  char ascii[40];
  stringToASCII(text, ascii, sizeof(ascii));
  char hex[16];
  // A glyph of two bytes fills its five columns with a space and four hex digits.
  snprintf(hex, sizeof(hex), " %2x%2x", (uint8_t)STD_alpha[0], (uint8_t)STD_alpha[1]);
  EXPECT_EQ(captured([&] { printStringToConsole(text, "", ""); }),
            "\"" + std::string(ascii) + "\"" + std::string(strlen(ascii), ' ') + "   78" + hex);

  real34_t x;
  stringToReal34(&x, "1.5", &ctxtReal34);
  EXPECT_EQ(captured([&] { printReal34ToConsole(&x, "X=", "\n"); }), "X=real34 1.5\n");
  real_t r;
  stringToReal(&r, "-0.0012300", &ctxtReal39);
  // The 5 counts coefficient digits, trailing zeros included: 12300.
  EXPECT_EQ(captured([&] { printRealToConsole(&r, "r ", "."); }), "r (5) -0.0012300.");
  // The plus sign is fixed text and the imaginary part brings its own minus.
  EXPECT_EQ(captured([] { printComplex34ToConsole(REGISTER_COMPLEX34_DATA(4), "z: ", "!"); }), "z: complex34 1 + -2i!");

  longInteger_t big;
  longIntegerInit(big);
  // This is 2^64, the smallest value that needs a second 64-bit limb, hence 16 bytes of digits.
  stringToLongInteger("18446744073709551616", 10, big);
  const std::string dump = captured([&] { printLongIntegerToConsole(big, "[", "]"); });
  longIntegerFree(big);
  // Beginning and end are matched separately, because the reserved size between them depends on
  // the library.
  EXPECT_EQ(dump.rfind("[long integer (16 + 16 <", 0), 0u) << dump;
  EXPECT_NE(dump.find(" reserved> bytes) 18446744073709551616]"), std::string::npos) << dump;

  const std::string descriptor = captured([] { printRegisterDescriptorToConsole(2); });
  const unsigned block = TO_PELMOMEMPTR(getRegisterDataPointer(2));
  // The string's header takes the first block, so its data starts one block later. "two" with its
  // terminator is 4 bytes, one block.
  EXPECT_EQ(descriptor, "Header informations of register 2\n    reg ptr   = " + std::to_string(block) + "\n    data type = 5 = " +
                        getDataTypeName(dtString, false, false) + "\n    data ptr  = " + std::to_string(block + 1) +
                        "\n    data size = 1\n    tag       = " + std::to_string(amNone) + "\n");
}

}  // namespace

// The developer dumps of a working real and of a short text, worked out by
// hand: -123.45 has the coefficient 12345 (units 12 and 345) and the
// exponent -2; "A", the degree sign 0x80B0 and "b" are 3 glyphs of 4 bytes.
TEST(ConsoleDumps, aRealsPartsAndAShortTextsGlyphs) {
  real_t value;
  stringToReal(&value, "-123.45", &ctxtReal39);
  testing::internal::CaptureStdout();
  printRealInfoToConsole(&value, "x");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "x(5) -123.45\n"
            "  ├─ digits           = 5\n"
            "  ├─ exponent         = -2\n"
            "  ├─ digits per unit  = 3\n"
            "  ├─ sNaN             = no\n"
            "  ├─ NaN              = no\n"
            "  ├─ infinite         = no\n"
            "  ├─ sign             = -\n"
            "  └─ mantissa         = 12 345\n");
  testing::internal::CaptureStdout();
  // The literal is split because b is a hex digit and would otherwise be read as part of the \xb0
  // escape.
  printPelmoShortStringToConsole("A\x80\xb0" "b", "[", "]");
  // The text column is 20 wide, 5 characters and 15 spaces, and the hex column 60 wide, 11 and 49.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "[" + std::string("\"A.b\"") + std::string(15, ' ') + "41 80B0 62 " + std::string(49, ' ') + "( 3 cp,  4 bytes)]");
}
