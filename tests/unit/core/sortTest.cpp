// String comparison in its four ways.
#include "core/sort.h"

#include "core/glyphNames.h"

#include <gtest/gtest.h>

namespace {

// Runs compareString over a table of string pairs in its four comparison types, then checks the
// reduction of raised or lowered character codes to plain ones and the distance between single
// glyphs. The table gives the expected sign for a against b, and the loop tries each pair in both
// directions.
TEST(Sort, TableOfComparisons) {
  const struct { const char *a, *b; int32_t type, expected; } cases[] = {
    {"abc", "ABC", CMP_CLEANED_STRING_ONLY, 0},
    {"ab", "abc", CMP_CLEANED_STRING_ONLY, -1},
    {STD_A_GRAVE "x", "AX", CMP_CLEANED_STRING_ONLY, 0},
    {"9", "A", CMP_CLEANED_STRING_ONLY, -1},
    {"Z", STD_ALPHA, CMP_CLEANED_STRING_ONLY, -1},
    {STD_ALPHA, "+", CMP_CLEANED_STRING_ONLY, -1},
    {" ", "0", CMP_CLEANED_STRING_ONLY, -1},
    {"ABC", "abc", CMP_EXTENSIVE, -1},
    {"b", "A", CMP_EXTENSIVE, 1},
    {"Ab", "aB", CMP_EXTENSIVE, -1},
    {"abc", "abc", CMP_EXTENSIVE, 0},
    {"a", STD_SUP_a, CMP_EXTENSIVE, -1},
    {STD_SUB_1, "1", CMP_NAME, 0},
    {"X" STD_SUP_2, "X2", CMP_NAME, -1},  // the superscript 2 is not folded
    {STD_SUB_delta, STD_delta, CMP_NAME, 0},
    {STD_SUP_a "b", "ab", CMP_NAME, 0},
    {STD_TIME_T, "T", CMP_NAME, 0},
    {STD_alpha, "A", CMP_BINARY, -1},
    {"B", "A", CMP_BINARY, 1},
    {"A", "AB", CMP_BINARY, -1},
    {"", "", CMP_BINARY, 0},
    {STD_SUB_1, "1", CMP_BINARY, -1},
  };
  for(const auto &c : cases) {
    EXPECT_EQ(compareString(c.a, c.b, c.type), c.expected) << c.a << " / " << c.b << " type " << c.type;
    // Swapped operands must negate the result, so a row with -1 expects 1 here and a row with 0
    // expects 0 both ways.
    EXPECT_EQ(compareString(c.b, c.a, c.type), -c.expected) << c.b << " / " << c.a << " type " << c.type;
  }
}

TEST(Sort, PlainCodes) {
  EXPECT_EQ(_charCodeUnSupSubStruck(0xA4B6 + 25), 'Z');  // superscript Z
  EXPECT_EQ(_charCodeUnSupSubStruck(0xA080 + 9), '9');   // subscript 9
  // A code that is neither raised nor lowered comes back unchanged.
  EXPECT_EQ(_charCodeUnSupSubStruck('q'), 'q');
  EXPECT_EQ(_charCodeUnSupSubStruck(0xA192), '>');
}

TEST(Sort, GlyphDifference) {
  // compareChar returns a distance and not just a sign, so callers must not test its result
  // against 1 or -1.
  EXPECT_EQ(compareChar(STD_AE, "A"), 133);
  EXPECT_EQ(compareChar("b", "a"), 1);
  EXPECT_EQ(compareChar("a", "a"), 0);
}

}  // namespace
