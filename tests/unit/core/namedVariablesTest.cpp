// Named variables: names, lookup, creation, deletion; reserved names.
#include "core/namedVariables.h"
#include "core/glyphNames.h"
#include "core/temporaryInformation.h"
#include "support/calculatorFixture.h"
#include "support/memoryExhaustion.h"
#include "support/registerValues.h"

using registerValues::describe;

// The tests count variables from zero and expect the first one created to get
// FIRST_NAMED_VARIABLE, so they depend on the fixture starting each of them without named
// variables.
class NamedVariables : public CalculatorTest {
protected:
  // Names of eight glyphs are refused and a glyph takes one or two bytes, so the longest name
  // needs 7 * 2 + 1 = 15 bytes and fits the buffer. The result is a std::string so that it
  // outlives the buffer and compares by content.
  static std::string nameOf(calcRegister_t regist) {
    char name[16];
    getNamedVariableName(regist, name);
    return name;
  }
};

TEST_F(NamedVariables, ReservedNamesAreFoundExactly) {
  // The numbers run without a gap from 2031 to 2047 in table order. The literals before EST are
  // split because a hexadecimal escape takes every hex digit that follows: "\x91EST" would read
  // the E as part of the escape, while the L of "\x91Lim" ends it.
  struct { const char *name; calcRegister_t expected; } cases[] = {
    {"ACC", 2031}, {"\xa1\x91Lim", 2032}, {"\xa1\x93Lim", 2033}, {"FV", 2034}, {"I%/a", 2035}, {"NPPER", 2036},
    {"PPER/a", 2037}, {"PMT", 2038}, {"PV", 2039}, {"GRAMOD", 2040}, {"\xa1\x91X", 2041}, {"\xa1\x93X", 2042},
    {"CPER/a", 2043}, {"\xa1\x91" "EST", 2044}, {"\xa1\x93" "EST", 2045}, {"\xa1\x91Y", 2046}, {"\xa1\x93Y", 2047},
    // not reserved: other case, single letters of the lettered registers, near misses
    {"acc", INVALID_VARIABLE}, {"A", INVALID_VARIABLE}, {"X", INVALID_VARIABLE}, {"ACCU", INVALID_VARIABLE},
    {"PVX", INVALID_VARIABLE}, {"GRAMO", INVALID_VARIABLE}, {"AC", INVALID_VARIABLE},
  };
  for(const auto &c : cases) {
    // No variable has been created, so a number that either lookup returns must come from the
    // reserved names; both lookups have to agree on hits and on misses.
    EXPECT_EQ(_findReservedVariable(c.name), c.expected) << c.name;
    EXPECT_EQ(findNamedVariable(c.name), c.expected) << c.name;
  }
  // Looking up a name creates nothing, not even for the names that were not found.
  EXPECT_EQ(numberOfNamedVariables, 0);
}

TEST_F(NamedVariables, NameRules) {
  // Position matters as well as the glyph: a digit or the divide sign is accepted after the first
  // glyph but not as the first one ("Z9" against "1ab"), while the cross is refused in both
  // places. An accented letter or a subscript may begin a name. An empty name is refused.
  struct { const char *name; bool valid; } cases[] = {
    {"abc", true}, {"Z9", true}, {"x" STD_DIVIDE "y", true}, {"A1234567", false} /* 8 glyphs */, {"", false},
    {"1ab", false}, {STD_CROSS "a", false}, {"a+b", false}, {"a b", false}, {"a" STD_CROSS, false},
    {STD_A_GRAVE "b", true}, {STD_DIVIDE "b", false}, {"a(", false}, {"a=", false}, {"ab|", false},
    {"v" STD_SUB_1, true}, {STD_SUB_alpha "x", true},
  };
  for(const auto &c : cases) {
    EXPECT_EQ(validateName(c.name), c.valid) << c.name;
  }
}

TEST_F(NamedVariables, CreateFindAndCompareNames) {
  const calcRegister_t abc = findOrAllocateNamedVariable("Abc");
  // An assertion, because the checks that follow build on this number.
  ASSERT_EQ(abc, FIRST_NAMED_VARIABLE);
  // Nothing has been stored yet: a variable made by the find-or-create form starts as a real zero.
  EXPECT_EQ(describe(abc), "Real 0");
  EXPECT_EQ(findOrAllocateNamedVariable("Abc"), abc);  // no second variable
  EXPECT_EQ(numberOfNamedVariables, 1);
  EXPECT_EQ(findNamedVariable("abc"), INVALID_VARIABLE);  // case counts
  const calcRegister_t x1 = findOrAllocateNamedVariable("x1");
  // Numbers are handed out in order of creation, so the second variable follows directly after the
  // first.
  EXPECT_EQ(x1, FIRST_NAMED_VARIABLE + 1);
  // a subscript digit names the same variable as the plain digit
  EXPECT_EQ(findNamedVariable("x" STD_SUB_1), x1);
  // The variable keeps the spelling it was created with; finding it through the subscript form
  // does not rewrite its name.
  EXPECT_EQ(nameOf(x1), "x1");
  // 8 glyphs: neither found nor created
  EXPECT_EQ(findOrAllocateNamedVariable("abcdefgh"), INVALID_VARIABLE);
  EXPECT_EQ(numberOfNamedVariables, 2);
  // a reserved name is found, never created
  EXPECT_EQ(findOrAllocateNamedVariable("ACC"), 2031);
  EXPECT_EQ(numberOfNamedVariables, 2);
}

// Creation reports through lastErrorCode. A reserved name is an error here, although the
// find-or-create form returns its number. A name of eight glyphs creates nothing and sets no
// error, so a caller cannot take ERROR_NONE alone as proof that the variable exists.
TEST_F(NamedVariables, CreationErrors) {
  struct { const char *name; uint8_t error; } cases[] = {
    {"ACC", ERROR_INVALID_NAME}, {"1a", ERROR_INVALID_NAME}, {"a-b", ERROR_INVALID_NAME}, {"abcdefgh", ERROR_NONE},
  };
  for(const auto &c : cases) {
    // The code of the previous case would otherwise still be there: "abcdefgh" expects ERROR_NONE
    // right after three names that set an error.
    lastErrorCode = ERROR_NONE;
    testing::internal::CaptureStdout();
    allocateNamedVariable(c.name, dtReal34, REAL34_SIZE_IN_BLOCKS);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(lastErrorCode, c.error) << c.name;
    EXPECT_EQ(numberOfNamedVariables, 0) << c.name;
  }
}

// Both kinds of bad name give the same error code, so the printed detail is what tells them apart.
// The glyph reason wins when both apply: "1" followed by the thorn also breaks the rule for the
// first glyph, yet the detail speaks of the glyph.
TEST_F(NamedVariables, CreationDetailNamesAGlyphTheCalculatorCannotShow) {
  // 0xA63A (a smiling face) and 0x80DE (a thorn) have no glyph in the
  // standard font; the alpha is shown.
  struct { const char *name; bool glyphNotShown; const char *detail; } cases[] = {
    {"\xa6\x3a" "x", true, "holds a glyph the calculator cannot show!"},
    {"x\xa6\x3a+", true, "holds a glyph the calculator cannot show!"},
    {"1" "\x80\xde", true, "holds a glyph the calculator cannot show!"},
    {"1" STD_alpha, false, "is incorrect! The name does not follow"},
    {"a-b", false, "is incorrect! The name does not follow"},
  };
  for(const auto &c : cases) {
    EXPECT_EQ(nameHoldsGlyphNotShown(c.name), c.glyphNotShown) << c.name;
    lastErrorCode = ERROR_NONE;
    testing::internal::CaptureStdout();
    allocateNamedVariable(c.name, dtReal34, REAL34_SIZE_IN_BLOCKS);
    // The detail goes to standard output, so the capture here is the thing under test and not just
    // a way to keep the log quiet.
    const std::string detail = testing::internal::GetCapturedStdout();
    EXPECT_EQ(lastErrorCode, ERROR_INVALID_NAME) << c.name;
    EXPECT_NE(detail.find(c.detail), std::string::npos) << c.name << ": " << detail;
    EXPECT_EQ(numberOfNamedVariables, 0) << c.name;
  }
  // Accented letters and subscripts lie outside ASCII but have a glyph, so they do not count as
  // not shown.
  EXPECT_FALSE(nameHoldsGlyphNotShown("Z" STD_a_GRAVE STD_SUB_1));
}

TEST_F(NamedVariables, OutOfMemoryRemovesTheEntry) {
  // An entry that exists beforehand makes the failing creation grow the array, and shows
  // afterwards that the rollback left the older entry and its value alone.
  findOrAllocateNamedVariable("keep");
  // Measured with "keep" in place and compared after the inner scope has ended the exhaustion, so
  // a block left behind by a failed creation would show as a difference.
  const uint32_t freeBefore = getFreeRamMemory();
  {
    // room for the grown entry array (10 blocks) but not for a data run
    MemoryExhaustion exhaustion(10);
    lastErrorCode = ERROR_NONE;
    testing::internal::CaptureStdout();
    // The 50 blocks of data cannot be had with 10 left. The new entry has to be taken out again,
    // or the list would hold a name without data.
    allocateNamedVariable("big", dtString, 50);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
    EXPECT_EQ(numberOfNamedVariables, 1);
    EXPECT_EQ(findNamedVariable("big"), INVALID_VARIABLE);
    lastErrorCode = ERROR_NONE;
    testing::internal::CaptureStdout();
    // The find-or-create form passes the same failure on as INVALID_VARIABLE, so its callers must
    // check the number before they use it.
    EXPECT_EQ(findOrAllocateNamedVariable("other"), INVALID_VARIABLE);
    testing::internal::GetCapturedStdout();
  }
  EXPECT_EQ(getFreeRamMemory(), freeBefore);
  EXPECT_EQ(nameOf(FIRST_NAMED_VARIABLE), "keep");
  EXPECT_EQ(describe(FIRST_NAMED_VARIABLE), "Real 0");
}

TEST_F(NamedVariables, DeletionRenumbersAndRefusesOtherNumbers) {
  // Taken before the first creation, so the comparison at the end covers the entry array as well
  // as the data of the variables.
  const uint32_t freeBefore = getFreeRamMemory();
  findOrAllocateNamedVariable("a");
  findOrAllocateNamedVariable("b");
  findOrAllocateNamedVariable("c");
  // A string in the last variable shows that type and content move along with the name when the
  // numbers shift.
  setString(FIRST_NAMED_VARIABLE + 2, "hello");
  // Deleting b moves c from FIRST_NAMED_VARIABLE + 2 down to + 1. A number kept across a deletion
  // may therefore mean another variable or none, and has to be looked up again by name.
  fnDeleteVariable(FIRST_NAMED_VARIABLE + 1);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(numberOfNamedVariables, 2);
  EXPECT_EQ(findNamedVariable("c"), FIRST_NAMED_VARIABLE + 1);
  EXPECT_EQ(describe(FIRST_NAMED_VARIABLE + 1), "Stri hello");
  EXPECT_EQ(findNamedVariable("b"), INVALID_VARIABLE);

  // Numbers without a variable and registers that may not be deleted give different errors.
  // FIRST_NAMED_VARIABLE + 2 was c before the deletion and now lies just past the end.
  struct { uint16_t regist; uint8_t error; } refused[] = {
    {1999, ERROR_UNDEF_SOURCE_VAR}, {FIRST_NAMED_VARIABLE + 2, ERROR_UNDEF_SOURCE_VAR},
    {2031, ERROR_CANNOT_DELETE_PREDEF_ITEM}, {5, ERROR_CANNOT_DELETE_PREDEF_ITEM}, {REGISTER_X, ERROR_CANNOT_DELETE_PREDEF_ITEM},
  };
  for(const auto &c : refused) {
    lastErrorCode = ERROR_NONE;
    fnDeleteVariable(c.regist);
    EXPECT_EQ(lastErrorCode, c.error) << c.regist;
    EXPECT_EQ(numberOfNamedVariables, 2);
  }
  lastErrorCode = ERROR_NONE;
  fnDeleteVariable(FIRST_NAMED_VARIABLE);
  // The same number again is intended: once a is gone, c has moved down to it.
  fnDeleteVariable(FIRST_NAMED_VARIABLE);
  EXPECT_EQ(numberOfNamedVariables, 0);
  // With the last variable the entry array itself is released, and the pointer is null again.
  EXPECT_EQ(allNamedVariables, nullptr);
  EXPECT_EQ(getFreeRamMemory(), freeBefore);
}

TEST_F(NamedVariables, DeleteAllAndClearAll) {
  findOrAllocateNamedVariable("a");
  setString(findOrAllocateNamedVariable("s"), "text");
  // With CONFIRMED the deletion is carried out within this call, which the checks right after it
  // need.
  fnDeleteAllVariables(CONFIRMED);
  EXPECT_EQ(findNamedVariable("a"), INVALID_VARIABLE);
  EXPECT_EQ(findNamedVariable("s"), INVALID_VARIABLE);
  // Deleting everything does not leave an empty list: the Mat_ variables are there afterwards as
  // 1x1 zero matrices, so the test asks for names and not for a count of zero.
  ASSERT_NE(findNamedVariable("Mat_A"), INVALID_VARIABLE);
  EXPECT_EQ(describe(findNamedVariable("Mat_X")), "Rema 1x1 0");
  EXPECT_EQ(temporaryInformation, TI_DEL_ALL_VARIABLES);

  setString(findOrAllocateNamedVariable("s"), "text");
  setReal(findOrAllocateNamedVariable("r"), "7");
  setReal(findOrAllocateNamedVariable("STATS"), "3");
  // A wrong type in a matrix variable shows that clearing brings back the matrix itself and does
  // not just zero a value.
  setString(findNamedVariable("Mat_B"), "not a matrix");
  fnClearAllVariables(CONFIRMED);
  // Clearing differs from deleting: the name stays, and the string becomes a real zero, so the
  // type is reset too.
  EXPECT_EQ(describe(findNamedVariable("s")), "Real 0");
  EXPECT_EQ(describe(findNamedVariable("r")), "Real 0");
  // the statistics go with their own clearing, the matrices are reset
  EXPECT_EQ(findNamedVariable("STATS"), INVALID_VARIABLE);
  EXPECT_EQ(describe(findNamedVariable("Mat_B")), "Rema 1x1 0");
  EXPECT_EQ(temporaryInformation, TI_CLEAR_ALL_VARIABLES);
}


TEST_F(NamedVariables, TheVariableAfterTheLastAllowedOne) {
  // The longest name, "v1743", takes 6 bytes with its terminator.
  char name[8];
  for(int i = 0; i < MAX_NUMBER_OF_NAMED_VARIABLES; i++) {
    snprintf(name, sizeof(name), "v%d", i);
    allocateNamedVariable(name, dtReal34, REAL34_SIZE_IN_BLOCKS);
    ASSERT_EQ(lastErrorCode, ERROR_NONE) << i;
  }
  EXPECT_EQ(numberOfNamedVariables, MAX_NUMBER_OF_NAMED_VARIABLES);
  // The names count from 0, so v1743 as the last one means 1744 variables, and the last of them
  // gets LAST_NAMED_VARIABLE.
  EXPECT_EQ(findNamedVariable("v1743"), LAST_NAMED_VARIABLE);
  // silent refusal by the find-or-create form, the error by the creation
  EXPECT_EQ(findOrAllocateNamedVariable("w"), INVALID_VARIABLE);
  // The loop ended with ERROR_NONE, so an error code set by the refusal would show here.
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  testing::internal::CaptureStdout();
  allocateNamedVariable("w", dtReal34, REAL34_SIZE_IN_BLOCKS);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_TOO_MANY_VARIABLES);
  EXPECT_EQ(numberOfNamedVariables, MAX_NUMBER_OF_NAMED_VARIABLES);
}

TEST_F(NamedVariables, MenuNamesClashWithMenuItems) {
  EXPECT_FALSE(isUniqueMenuName("DISTR"));
  EXPECT_TRUE(isUniqueMenuName("Mine"));
  // The storing items may bring a new variable into being; recalling and deleting need one that
  // exists.
  EXPECT_TRUE(isFunctionAllowingNewVariable(ITM_STOCFG));
  EXPECT_TRUE(isFunctionAllowingNewVariable(ITM_STO));
  EXPECT_FALSE(isFunctionAllowingNewVariable(ITM_RCL));
  EXPECT_FALSE(isFunctionAllowingNewVariable(ITM_DELITM));
}
