// Glyph strings: stepping, UTF-8, ASCII, RTF and file-name conversions, unit
// names and byte helpers.
#include "core/charString.h"
#include "core/glyphNames.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Text in a heap block of exactly its bytes and the terminator, so that the
// address sanitizer sees any read past the terminator.
class exactText {
public:
  explicit exactText(const std::string &bytes) : data_(bytes.begin(), bytes.end()) {
    data_.push_back(0);
  }
  // The pointer is good only while the object lives. A temporary in an argument list lasts to the
  // end of the full expression, so the called function can read it.
  const char *get() const { return data_.data(); }
private:
  std::vector<char> data_;
};

// The UTF-8 of a code point as the C library's converter makes it.
std::string referenceUtf8(uint32_t codePoint) {
  iconv_t cd = iconv_open("UTF-8", "UTF-32LE");
  EXPECT_NE(cd, (iconv_t)-1);
  // UTF-32LE puts the lowest byte first: 0x20AC becomes AC 20 00 00. The last byte can be 0
  // because code points end at 0x10FFFF.
  char in[4] = {(char)(codePoint & 0xFF), (char)(codePoint >> 8 & 0xFF), (char)(codePoint >> 16 & 0xFF), 0};
  char out[8] = {};
  char *inPtr = in, *outPtr = out;
  size_t inLeft = 4, outLeft = sizeof(out);
  EXPECT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), (size_t)-1) << codePoint;
  iconv_close(cd);
  // iconv lowers outLeft by the bytes it wrote: a three-byte result leaves 5 of 8, and 8 - 5 gives
  // the length 3.
  return std::string(out, sizeof(out) - outLeft);
}

// Converts through a buffer sized for the worst case, MAX_UTF8_OF_GLYPH for each input byte, and
// checks that the returned length is that of the text without its terminator.
std::string toUtf8(const std::string &str) {
  std::vector<char> out(str.size() * MAX_UTF8_OF_GLYPH + 1);
  const size_t n = stringToUtf8(exactText(str).get(), out.data(), out.size());
  EXPECT_EQ(n, strlen(out.data()));
  return out.data();
}

// The way back: two output bytes for each input byte are enough, since an input byte starts at
// most one glyph and a glyph has at most two bytes.
std::string fromUtf8(const std::string &utf8) {
  std::vector<char> out(utf8.size() * 2 + 1);
  const size_t n = utf8ToString(exactText(utf8).get(), out.data(), out.size());
  EXPECT_EQ(n, strlen(out.data()));
  return out.data();
}

// Hex dump for failure messages. Two digits, a blank and the terminator fill the four bytes of the
// buffer exactly.
std::string bytesOf(const std::string &s) {
  std::string hex;
  char byte[4];
  for(unsigned char c : s) {
    snprintf(byte, sizeof(byte), "%02X ", c);
    hex += byte;
  }
  return hex;
}

// ---------------------------------------------------------------------------
// UTF-8
// ---------------------------------------------------------------------------

TEST(CharStringUtf8, EveryNamedGlyphRoundTrips) {
  int twoByteGlyphs = 0;
  for(const auto &glyph : glyphNames) {
    // Codes below 0x80 are single ASCII bytes; PrintableAsciiRoundTrips covers the printable ones.
    if(glyph.code < 0x80) {
      continue;
    }
    if(glyph.code == 0xA200) {  // STD_FOR_ALL: its second byte is a zero, see below
      continue;
    }
    twoByteGlyphs++;
    ASSERT_EQ(strlen(glyph.bytes), 2u) << glyph.name;
    const std::string utf8 = toUtf8(glyph.bytes);
    // The top bit of a code only marks a two-byte glyph, and the other 15 bits are the code point:
    // 0x83B1 & 0x7FFF is 0x03B1, the alpha.
    EXPECT_EQ(utf8, referenceUtf8(glyph.code & 0x7FFF)) << glyph.name;
    EXPECT_EQ(fromUtf8(utf8), glyph.bytes) << glyph.name;
  }
  // The fixed count shows that the loop really ran over the table. It has to be changed together
  // with the number of two-byte glyphs in glyphNames.
  EXPECT_EQ(twoByteGlyphs, 655);
}

// The same glyphs run together, so that a conversion taking a byte too many or too few at one
// glyph spoils those after it.
TEST(CharStringUtf8, AllNamedGlyphsInOneString) {
  std::string all, allUtf8;
  for(const auto &glyph : glyphNames) {
    // Inside a string the lone lead byte 0xA2 would take the first byte of the next glyph as its
    // second, so this glyph stays out.
    if(glyph.code != 0xA200) {
      all += glyph.bytes;
      allUtf8 += referenceUtf8(glyph.code >= 0x80 ? glyph.code & 0x7FFF : glyph.code);
    }
  }
  EXPECT_EQ(toUtf8(all), allUtf8);
  EXPECT_EQ(fromUtf8(allUtf8), all);
  // The unsized form with the room its contract asks for.
  std::vector<char> out(stringGlyphLength(all.c_str()) * MAX_UTF8_OF_GLYPH + 1);
  EXPECT_EQ(stringToUtf8(all.c_str(), out.data()), allUtf8.size());
  EXPECT_EQ(std::string(out.data()), allUtf8);
}

TEST(CharStringUtf8, PrintableAsciiRoundTrips) {
  for(int c = 0x20; c < 0x7F; c++) {
    const std::string one(1, (char)c);
    EXPECT_EQ(toUtf8(one), one) << c;
    EXPECT_EQ(fromUtf8(one), one) << c;
  }
}

// Fixed bytes that depend neither on glyphNames nor on iconv. The euro sign U+20AC gets the top
// bit and becomes the bytes A0 AC; alpha, U+03B1, becomes 83 B1.
TEST(CharStringUtf8, KnownGlyphs) {
  EXPECT_EQ(toUtf8(STD_alpha), "\xce\xb1");
  EXPECT_EQ(fromUtf8("\xce\xb1"), "\x83\xb1");
  EXPECT_EQ(fromUtf8("\xe2\x82\xac"), "\xa0\xac");  // the euro sign
  EXPECT_EQ(toUtf8(STD_AE), "\xc3\x86");
  EXPECT_EQ(toUtf8(STD_SUB_0), "\xe2\x82\x80");
  EXPECT_EQ(toUtf8(""), "");
  EXPECT_EQ(fromUtf8(""), "");
  EXPECT_EQ(toUtf8("x=" STD_alpha "+" STD_SUB_0), "x=\xce\xb1+\xe2\x82\x80");
}

// A zero second byte cannot stand in a glyph string: STD_FOR_ALL at the end
// of a literal is the lone lead byte, which reads as the code 0xA200.
TEST(CharStringUtf8, LeadByteBeforeTerminator) {
  EXPECT_EQ(std::string(STD_FOR_ALL), "\xa2");
  EXPECT_EQ(toUtf8(STD_FOR_ALL), "\xe2\x88\x80");
  EXPECT_EQ(toUtf8("x" STD_FOR_ALL), "x\xe2\x88\x80");
  EXPECT_EQ(toUtf8("\x80"), "?");  // would be U+0000
  // U+2200 would become A2 00, and the zero would end the string early, so this direction gives a
  // question mark and the glyph does not round-trip.
  EXPECT_EQ(fromUtf8("\xe2\x88\x80"), "?");
}

// A sequence that is valid as far as it goes but is cut short gives one '?' for all its bytes.
// When the second byte cannot follow the lead, the lead alone gives a '?' and reading goes on at
// the next byte: E0 80 AF gives three. A well-formed code point gives a single '?' when it lies
// above U+7FFF or its low byte is 0.
TEST(CharStringUtf8, InvalidInputBecomesSubstitutes) {
  const struct { const char *utf8; const char *glyphs; const char *what; } cases[] = {
    {"\xce",                 "?",                 "two-byte sequence cut by the terminator"},
    {"\xce" "A",             "?A",                "two-byte sequence cut by ASCII"},
    {"\xe2\x82",             "?",                 "three-byte sequence cut after two"},
    {"\xe2",                 "?",                 "three-byte sequence cut after one"},
    {"\xe2\x82" "AB",        "?AB",               "three-byte sequence cut by ASCII"},
    {"\xe2" "\xce\xb1",      "?" STD_alpha,       "three-byte lead before a valid sequence"},
    {"\x80",                 "?",                 "lone continuation byte"},
    {"\xbf\x80",             "??",                "two continuation bytes"},
    {"\xc0\xaf",             "??",                "overlong two-byte slash"},
    {"\xc1\xbf",             "??",                "overlong two-byte DEL"},
    {"\xe0\x80\xaf",         "???",               "overlong three-byte slash"},
    {"\xe0\x9f\xbf",         "???",               "overlong three-byte U+07FF"},
    {"\xf0\x80\x80\xaf",     "????",              "overlong four-byte slash"},
    {"\xed\xa0\x80",         "???",               "high surrogate"},
    {"\xed\xbf\xbf",         "???",               "low surrogate"},
    {"\xf4\x90\x80\x80",     "????",              "above U+10FFFF"},
    {"\xf5\x80\x80\x80",     "????",              "lead byte F5"},
    {"\xff" "a",             "?a",                "lead byte FF"},
    {"\xf0\x9f\x98\x80",     "?",                 "four-byte U+1F600"},
    {"\xf0\x9f\x98",         "?",                 "four-byte sequence cut after three"},
    {"\xf0\x9f",             "?",                 "four-byte sequence cut after two"},
    {"\xe8\x80\x80",         "?",                 "U+8000, above U+7FFF"},
    {"\xef\xbf\xbd",         "?",                 "U+FFFD, above U+7FFF"},
    {"\xc4\x80",             "?",                 "U+0100, low byte 0"},
    {"\xe2\x80\x80",         "?",                 "U+2000, low byte 0"},
    {"\xc4\x81",             "\x81\x01",          "U+0101 beside it is fine"},
    {"\xe7\xbf\xbf",         "\xff\xff",          "U+7FFF, the last code point with a glyph"},
    {"a\xe2\x82\xac" "b",    "a\xa0\xac" "b",     "euro sign between letters"},
  };
  for(const auto &c : cases) {
    // Passed through exactText, a sequence cut by the terminator also shows whether the decoder
    // reads on behind it.
    EXPECT_EQ(fromUtf8(c.utf8), c.glyphs) << c.what;
  }
}

// The answer is the number of bytes used, which tells the caller where to go on. A bad sequence
// reads as U+FFFD and uses only the bytes that could belong together: F4 8F BF uses 3, but F4 90
// uses 1, as it would lead above U+10FFFF. The empty string uses 0, so a loop over a text must
// stop there.
TEST(CharStringUtf8, CodePointReading) {
  const struct { const char *utf8; uint32_t codePoint; int used; } cases[] = {
    {"",                 0,       0},
    {"A",                0x41,    1},
    {"\x7f",             0x7F,    1},
    {"\xc2\x80",         0x80,    2},
    {"\xdf\xbf",         0x7FF,   2},
    {"\xe0\xa0\x80",     0x800,   3},
    {"\xef\xbf\xbf",     0xFFFF,  3},
    {"\xf0\x90\x80\x80", 0x10000, 4},
    {"\xf4\x8f\xbf\xbf", 0x10FFFF, 4},
    {"\xc2",             0xFFFD,  1},
    {"\xe0\xa0",         0xFFFD,  2},
    {"\xf4\x8f\xbf",     0xFFFD,  3},
    {"\xf4\x90",         0xFFFD,  1},
    {"\x85",             0xFFFD,  1},
  };
  for(const auto &c : cases) {
    // A value that no case expects, so that an output left unwritten is noticed.
    uint32_t codePoint = 12345;
    EXPECT_EQ(utf8ToCodePoint(exactText(c.utf8).get(), &codePoint), c.used) << bytesOf(c.utf8);
    EXPECT_EQ(codePoint, c.codePoint) << bytesOf(c.utf8);
  }
}

TEST(CharStringUtf8, CodePointWriting) {
  for(uint32_t codePoint : {0x01u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0x20ACu, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
    char utf8[5];
    // The filling makes the check of the tail below meaningful: bytes the function does not write
    // stay 'x'.
    memset(utf8, 'x', sizeof(utf8));
    const std::string expected = referenceUtf8(codePoint);
    EXPECT_EQ(codePointToUtf8(codePoint, utf8), (int)expected.size()) << codePoint;
    EXPECT_EQ(std::string(utf8, expected.size()), expected) << codePoint;
    // All five bytes must be written: for 0x20AC the sequence takes bytes 0 to 2, and bytes 3 and
    // 4 must be zero.
    for(size_t i = expected.size(); i < sizeof(utf8); i++) {
      EXPECT_EQ(utf8[i], 0) << codePoint << " byte " << i;
    }
  }
  char utf8[5];
  // A surrogate and a number above 0x10FFFF are no characters; both are written as U+FFFD, the
  // three bytes EF BF BD.
  EXPECT_EQ(codePointToUtf8(0xD800, utf8), 3);
  EXPECT_EQ(std::string(utf8), "\xef\xbf\xbd");
  EXPECT_EQ(codePointToUtf8(0x110000, utf8), 3);
  EXPECT_EQ(std::string(utf8), "\xef\xbf\xbd");
  memset(utf8, 'x', sizeof(utf8));
  // Code point 0 has length 0, since a zero byte would be the terminator, but the buffer is
  // cleared all the same.
  EXPECT_EQ(codePointToUtf8(0, utf8), 0);
  EXPECT_EQ(std::string(utf8, 5), std::string(5, '\0'));
}

// Outputs of exactly size bytes: the sanitizer catches a write past them.
TEST(CharStringUtf8, SmallBuffers) {
  // The size includes the terminator. "A" and alpha need 1 + 2 + 1 = 4 bytes, so with 3 the alpha
  // is left out whole, not cut to its first byte.
  const struct { const char *str; size_t size; const char *utf8; } toCases[] = {
    {"A" STD_alpha, 1, ""},
    {"A" STD_alpha, 2, "A"},
    {"A" STD_alpha, 3, "A"},           // alpha needs two bytes and the terminator
    {"A" STD_alpha, 4, "A\xce\xb1"},
    {"A" STD_SUB_0, 4, "A"},
    {"A" STD_SUB_0, 5, "A\xe2\x82\x80"},
  };
  for(const auto &c : toCases) {
    std::vector<char> out(c.size, 'x');
    EXPECT_EQ(stringToUtf8(exactText(c.str).get(), out.data(), c.size), strlen(c.utf8)) << c.size;
    EXPECT_STREQ(out.data(), c.utf8) << c.size;
  }
  // Here the room is counted in glyph bytes, not in UTF-8 bytes: the four bytes of U+1F600 become
  // one '?', which fits in 2 with its terminator.
  const struct { const char *utf8; size_t size; const char *str; } fromCases[] = {
    {"ab\xce\xb1", 3, "ab"},
    {"ab\xce\xb1", 4, "ab"},              // alpha needs two bytes and the terminator
    {"ab\xce\xb1", 5, "ab" STD_alpha},
    {"\xce\xb1" "b", 2, ""},
    {"\xf0\x9f\x98\x80" "b", 2, "?"},
  };
  for(const auto &c : fromCases) {
    std::vector<char> out(c.size, 'x');
    EXPECT_EQ(utf8ToString(exactText(c.utf8).get(), out.data(), c.size), strlen(c.str)) << c.size;
    EXPECT_STREQ(out.data(), c.str) << c.size;
  }
  // With size 0 there is no room even for the terminator, so the output must not be touched.
  char untouched = 'x';
  EXPECT_EQ(stringToUtf8("abc", &untouched, 0), 0u);
  EXPECT_EQ(utf8ToString("abc", &untouched, 0), 0u);
  EXPECT_EQ(untouched, 'x');
}

// ---------------------------------------------------------------------------
// Stepping and counting
// ---------------------------------------------------------------------------

TEST(CharStringStepping, ThreeGlyphs) {
  // The positions are byte offsets: "A" at 0, alpha at 1 and 2, "B" at 3, the terminator at 4. A
  // step must never land on 2.
  const exactText text("A" STD_alpha "B");
  const char *s = text.get();
  EXPECT_EQ(stringGlyphLength(s), 3);
  EXPECT_EQ(strlen(s), 4u);
  EXPECT_EQ(stringNextGlyph(s, 0), 1);
  EXPECT_EQ(stringNextGlyph(s, 1), 3);
  EXPECT_EQ(stringNextGlyph(s, 3), 4);
  // At the end the position stays. One beyond the string is clamped to the length 4, and a
  // negative one gives 0.
  EXPECT_EQ(stringNextGlyph(s, 4), 4);
  EXPECT_EQ(stringNextGlyph(s, 30), 4);
  EXPECT_EQ(stringNextGlyph(s, -3), 0);
  EXPECT_EQ(stringPrevGlyph(s, 3), 1);
  EXPECT_EQ(stringPrevGlyph(s, 4), 3);
  // Clamped to 4 first, so the answer is the start of the last glyph, as from 4 itself.
  EXPECT_EQ(stringPrevGlyph(s, 30), 3);
  EXPECT_EQ(stringPrevGlyph(s, 1), 0);
  EXPECT_EQ(stringPrevGlyph(s, 0), 0);
  EXPECT_EQ(stringLastGlyph(s), 3);
  EXPECT_EQ(glyphLength(s + 1), 2);
  EXPECT_EQ(glyphLength(s + 4), 0);
}

TEST(CharStringStepping, EmptyNullAndLoneLeadByte) {
  // Null and empty differ here: -1 says that there is no string, 0 is the position in an empty
  // one.
  EXPECT_EQ(stringLastGlyph(nullptr), -1);
  EXPECT_EQ(stringLastGlyph(""), 0);
  EXPECT_EQ(stringGlyphLength(""), 0);
  EXPECT_EQ(stringGlyphLength(nullptr), 0);
  EXPECT_EQ(stringNextGlyph("", 0), 0);
  EXPECT_EQ(stringPrevGlyph("", 5), 0);

  // The lead byte stands at 1 and the terminator at 2. It counts as a glyph of one byte, so no
  // function that checks the end goes beyond 2.
  const exactText lone("A\x83");
  EXPECT_EQ(stringGlyphLength(lone.get()), 2);
  EXPECT_EQ(stringNextGlyph(lone.get(), 1), 2);  // clamped to the length
  EXPECT_EQ(stringLastGlyph(lone.get()), 1);
  EXPECT_EQ(glyphLength(lone.get() + 1), 1);
  // This one trusts the lead byte and adds 2, which gives 3, past the terminator. It suits only
  // strings whose glyphs are known to be whole; at the terminator itself it stays.
  EXPECT_EQ(stringNextGlyphNoEndCheck_Zorb(lone.get(), 1), 3);  // no clamp
  EXPECT_EQ(stringNextGlyphNoEndCheck_Zorb(lone.get(), 2), 2);
  EXPECT_EQ(stringNextGlyphNoEndCheck_Zorb(lone.get(), 0), 1);
}

// Every glyph of the character set once, mixed with ASCII: stepping forward
// and backward meets exactly the glyph starts recorded while building it.
TEST(CharStringStepping, ForwardAndBackwardThroughMixedText) {
  std::string text;
  std::vector<int16_t> starts;
  for(const auto &glyph : glyphNames) {
    if(glyph.code == 0xA200) {
      continue;
    }
    // Taken before the glyph is appended, the length so far is the offset at which the glyph will
    // start.
    starts.push_back((int16_t)text.size());
    text += glyph.bytes;
  }
  const exactText exact(text);
  const char *s = exact.get();
  const int16_t length = (int16_t)text.size();

  std::vector<int16_t> forward;
  for(int16_t pos = 0; pos < length; pos = stringNextGlyph(s, pos)) {
    forward.push_back(pos);
  }
  EXPECT_EQ(forward, starts);

  std::vector<int16_t> backward;
  // The loop header has no step: the position falls inside the body, and the loop ends when it
  // reaches 0, the start of the first glyph.
  for(int16_t pos = length; pos > 0; ) {
    pos = stringPrevGlyph(s, pos);
    // Inserting in front turns the descending positions into ascending ones, ready to compare with
    // starts.
    backward.insert(backward.begin(), pos);
  }
  EXPECT_EQ(backward, starts);
  EXPECT_EQ(stringGlyphLength(s), (int16_t)starts.size());
  EXPECT_EQ(stringLastGlyph(s), starts.back());

  int16_t offset = 0;
  // i runs over the table and g over the recorded starts. They part at the glyph left out, so g
  // moves on only for glyphs that are in the text.
  for(size_t i = 0, g = 0; i < std::size(glyphNames); i++) {
    if(glyphNames[i].code == 0xA200) {
      continue;
    }
    EXPECT_EQ(offset, starts[g++]);
    EXPECT_EQ(charCodeFromString(s, &offset), glyphNames[i].code) << glyphNames[i].name;
  }
  EXPECT_EQ(offset, length);
}

// Reads one glyph and moves the offset past it, so that repeated calls walk through the string.
// The offset may be null when only the first code is wanted.
TEST(CharStringStepping, CharCodeFromString) {
  const exactText text("a" STD_alpha "\xa2");
  int16_t offset = 0;
  EXPECT_EQ(charCodeFromString(text.get(), nullptr), 'a');
  EXPECT_EQ(charCodeFromString(text.get(), &offset), 'a');
  EXPECT_EQ(offset, 1);
  EXPECT_EQ(charCodeFromString(text.get(), &offset), 0x83B1);
  EXPECT_EQ(offset, 3);
  // The lead byte becomes the high half and the terminator the zero low half. The offset moves by
  // 1 only, onto the terminator, so the next call sees the end.
  EXPECT_EQ(charCodeFromString(text.get(), &offset), 0xA200);  // lone lead byte
  EXPECT_EQ(offset, 4);
  EXPECT_EQ(charCodeFromString(text.get(), &offset), 0);       // terminator: stays
  EXPECT_EQ(offset, 4);
  // Offsets outside the string give code 0 and are not corrected; a walk ends at the code,
  // whatever the offset.
  offset = 9;
  EXPECT_EQ(charCodeFromString(text.get(), &offset), 0);       // beyond the string
  EXPECT_EQ(offset, 9);
  offset = -1;
  EXPECT_EQ(charCodeFromString(text.get(), &offset), 0);
  EXPECT_EQ(offset, -1);
}

// From an ordinary position the search goes back to the nearest digit, or to 0 when there is none:
// in "12+ab" from 5 it passes b, a and + and stops at the "2" at 1. From a "." or "," it goes back
// just one glyph, whatever that is.
TEST(CharStringStepping, PrevNumberGlyph) {
  const struct { const char *str; int16_t pos; int16_t expected; } cases[] = {
    {"12+34", 5, 4},               // the digit just before
    {"12+ab", 5, 1},               // over letters and the sign to "2"
    {"ab" STD_alpha "c", 5, 0},    // no digit: the start
    {"1" STD_alpha "x", 4, 0},     // the digit at the start
    {"12.5", 2, 1},                // at ".": the glyph before
    {"1" STD_alpha ",5", 3, 1},    // at ",": the two-byte glyph before
    {"ab.5", 2, 1},                // at ".": the glyph before even if no digit
    {"12", 30, 1},                 // clamped to the length
    {"12", 0, 0},
  };
  for(const auto &c : cases) {
    EXPECT_EQ(stringPrevNumberGlyph(exactText(c.str).get(), c.pos), c.expected) << c.str << " from " << c.pos;
  }
}

// In the template s stands for a sign, d for a digit and "." for either radix mark. The text must
// match it byte for byte in length.
TEST(CharStringStepping, IsValidNumber) {
  const struct { const char *ss; const char *templ; bool valid; } cases[] = {
    {"+12.3456", "sdd.dddd", true},
    {"-12,3456", "sdd.dddd", true},
    {"12.3456",  "sdd.dddd", false},   // too short
    {"+1.2345",  "sd.dddd",  true},
    {"*1.2345",  "sd.dddd",  false},   // not a sign
    {"+1;2345",  "sd.dddd",  false},   // not a radix mark
    {"+1.23x5",  "sd.dddd",  false},   // not a digit
    {"+1.2345x", "sd.dddd",  false},   // too long
    {"a?",       "xy",       true},    // other template bytes take anything
    {"",         "",         true},
  };
  for(const auto &c : cases) {
    EXPECT_EQ(isValidNumber(c.ss, c.templ), c.valid) << c.ss << " " << c.templ;
  }
}

// Finds the first place where the two characters stand side by side. In "a:b::c" the colon at 1 is
// followed by b, so the answer is 3.
TEST(CharStringStepping, FindTwoChars) {
  int16_t position = -7;
  EXPECT_TRUE(findTwoChars("a:b::c", ':', ':', &position));
  EXPECT_EQ(position, 3);
  // A second character of 0 matches the terminator, so this asks whether the string ends in 'b'.
  EXPECT_TRUE(findTwoChars("ab", 'b', 0, &position));
  EXPECT_EQ(position, 1);
  position = -7;
  // The last colon has only the terminator after it: no match, and the search must not read on. A
  // failed search leaves position alone, hence the odd value -7.
  EXPECT_FALSE(findTwoChars(exactText("a:b:").get(), ':', ':', &position));
  EXPECT_FALSE(findTwoChars("ab", 0, 'a', &position));
  EXPECT_EQ(position, -7);
}

// The code is replaced in place. Several forms of a sign or digit share one replacement, and codes
// without one, such as those of "A" and alpha, stay as they are.
TEST(CharStringStepping, ClassicLookCodes) {
  const struct { const char *in; const char *out; } cases[] = {
    {STD_SUP_MINUS, STD_HP_MINUS}, {STD_MINUS, STD_HP_MINUS}, {STD_SUP_PLUS, STD_HP_PLUS},
    {STD_PLUS, STD_HP_PLUS}, {STD_EulerE, STD_e}, {STD_op_i, STD_i}, {STD_op_j, STD_j},
    {STD_WDOT, STD_HP_PERIOD}, {STD_CROSS, STD_SPACE_PUNCTUATION}, {STD_DOT, STD_SPACE_PUNCTUATION},
    {STD_SUB_10, STD_SPACE_4_PER_EM}, {STD_0, STD_BASE_0}, {STD_SUP_0, STD_BASE_0},
    {"1", STD_HP_1}, {"5", STD_HP_5}, {"9", STD_HP_9},
    {STD_SUP_1, STD_HP_1}, {STD_SUP_7, STD_HP_7}, {STD_SUP_9, STD_HP_9},
    {"A", "A"}, {STD_alpha, STD_alpha}, {STD_SUB_1, STD_SUB_1},
  };
  for(const auto &c : cases) {
    uint16_t code = charCodeFromString(c.in, nullptr);
    charCodeHPReplacement(&code);
    EXPECT_EQ(code, charCodeFromString(c.out, nullptr)) << bytesOf(c.in);
  }
  // After the replacements above, the Nr of each row must still be 0.
  for(int row = 0; row < NUMBER_OF_REPLACEMENTS; row++) {
    EXPECT_EQ(replacementTable[row].Nr, 0);
  }
}

// ---------------------------------------------------------------------------
// ASCII, RTF, file names, graph labels
// ---------------------------------------------------------------------------

std::string toASCII(const std::string &str) {
  // As in toUtf8, the input bytes are at least as many as its glyphs, so this is room for the
  // longest form of each.
  std::vector<char> out(str.size() * MAX_ASCII_OF_GLYPH + 1);
  const size_t n = stringToASCII(exactText(str).get(), out.data(), out.size());
  EXPECT_EQ(n, strlen(out.data()));
  return out.data();
}

TEST(CharStringExport, ASCII) {
  const struct { const char *str; const char *ascii; } cases[] = {
    {"Ab 1",                          "Ab 1"},
    {STD_SUB_1 STD_SUB_2,             "12"},
    {STD_BASE_16,                     "#16"},
    {STD_BASE_1,                      "#1"},
    {STD_DEGREE,                      "deg"},
    {STD_A_GRAVE,                     "`A"},
    {STD_SUB_EARTH,                   "`earth"},
    {STD_ALPHA STD_omega,             "Alphaomega"},
    {STD_GAUSS_BLACK_L,               "GAUSS_BL_L "},
    {STD_ELLIPSIS,                    "\xe2\x80\xa6"},
    {STD_BINARY_ONE STD_BINARY_ZERO,  "10"},
    {STD_TRI_RHB,                     "GAUSS_RHB"},
    {STD_RIGHT_DOUBLE_QUOTE,          "\""},
    {STD_SUP_0 STD_SUP_9,             "09"},
    {STD_SUB_0 STD_SUB_9,             "09"},
    {STD_SUP_a STD_SUP_z,             "az"},
    {STD_SUB_a STD_SUB_z,             "az"},
    {STD_SUP_A STD_SUP_Z,             "AZ"},
    {STD_SUB_A STD_SUB_Z,             "AZ"},
    {STD_a_MACRON STD_Y_BAR,          "__"},   // Latin extensions not listed
    {STD_LEFT_SINGLE_QUOTE STD_SINGLE_HIGH_QUOTE, "''"},
    {STD_LEFT_DOUBLE_QUOTE STD_DOUBLE_HIGH_QUOTE, "\"\""},
    {"x" STD_SUP_2 "=" STD_pi,        "x2=pi"},
  };
  for(const auto &c : cases) {
    // Output is captured because the converter reports glyphs it has no form for on stdout. The
    // glyphs listed here must convert without such a message, even those that become "_".
    testing::internal::CaptureStdout();
    EXPECT_EQ(toASCII(c.str), c.ascii) << bytesOf(c.str);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << bytesOf(c.str);
  }
}

// A glyph without a form becomes "_" and is reported, and the text after it is still converted.
TEST(CharStringExport, ASCIIOfUnlistedGlyph) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(toASCII("a" STD_BOX "b"), "a_b");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Not decoded, replace with _: --a1=166--a2=16\n");
}

TEST(CharStringExport, ASCIITable) {
  for(int row = 0; row < NUMBER_OF_ASCII_TEXTS; row++) {
    const glyphAsText_t &entry = indexOfStringsASCII[row];
    // An assertion that stops the test, since the strlen below cannot take a null pointer.
    ASSERT_NE(entry.glyph, nullptr) << row;
    EXPECT_EQ(strlen(entry.glyph), 2u) << row;
    // The buffers of toASCII are sized by MAX_ASCII_OF_GLYPH, so a longer text in the table calls
    // for a larger constant.
    EXPECT_LE(strlen(entry.text), (size_t)MAX_ASCII_OF_GLYPH) << row;
  }
  // Every glyph has a form within the room callers give.
  testing::internal::CaptureStdout();
  for(const auto &glyph : glyphNames) {
    EXPECT_LE(toASCII(glyph.bytes).size(), (size_t)MAX_ASCII_OF_GLYPH) << glyph.name;
  }
  testing::internal::GetCapturedStdout();
}

TEST(CharStringExport, RTF) {
  const struct { const char *str; const char *rtf; } cases[] = {
    {"Ab1",                      "Ab1"},
    {STD_BINARY_ONE STD_BINARY_ZERO, "10"},
    {STD_SUP_2,                  "\\super 2\\nosupersub "},
    {STD_SUP_Q,                  "\\super Q\\nosupersub "},
    {STD_SUB_x,                  "\\sub x\\nosupersub "},
    {STD_SUB_9,                  "\\sub 9\\nosupersub "},
    {STD_alpha,                  "\\u945?"},
    {"\xa0\xac",                 "\\u8364?"},   // the euro sign
    {"\xff\xff",                 "\\u32767?"},
    {"x" STD_SUP_2,              "x\\super 2\\nosupersub "},
  };
  for(const auto &c : cases) {
    std::vector<char> out(strlen(c.str) * MAX_RTF_OF_GLYPH + 1);
    EXPECT_EQ(stringToRTF(exactText(c.str).get(), out.data(), out.size()), strlen(c.rtf)) << bytesOf(c.str);
    EXPECT_STREQ(out.data(), c.rtf) << bytesOf(c.str);
  }
  for(const auto &glyph : glyphNames) {
    // Room for one glyph at its longest: a form that outgrows MAX_RTF_OF_GLYPH would also overrun
    // buffers sized by it.
    char out[MAX_RTF_OF_GLYPH + 1];
    EXPECT_LE(stringToRTF(glyph.bytes, out), (size_t)MAX_RTF_OF_GLYPH) << glyph.name;
  }
}

// The answer counts the glyphs read, not the characters written: with distinct set, a double quote
// becomes two apostrophes, so the first case writes 6 characters and answers 5. Without it the
// quote becomes one. An alpha gives one "_" for its two bytes.
TEST(CharStringExport, FileNameChars) {
  const struct { const char *str; bool distinct; const char *name; int16_t glyphs; } cases[] = {
    {"a:b\"c",            true,  "a-b''c", 5},
    {"a:b\"c",            false, "a-b'c",  5},
    {"x/y\\z",            false, "x_y_z",  5},
    {"|?*:<>",            false, "------", 6},
    {"T" STD_alpha "\t.", false, "T__.",   4},
    {"PRG-1 (v2)",        false, "PRG-1 (v2)", 10},
  };
  for(const auto &c : cases) {
    char out[32];
    EXPECT_EQ(stringToFileNameChars(exactText(c.str).get(), out, sizeof(out), c.distinct), c.glyphs) << c.str;
    EXPECT_STREQ(out, c.name) << c.str;
    // The form without a size must give the same name and count.
    EXPECT_EQ(stringToFileNameChars(c.str, out, c.distinct), c.glyphs) << c.str;
    EXPECT_STREQ(out, c.name) << c.str;
  }
}

// Digits, signs and some of the letters become subscripts; the rest, such as b, E, blank and ".",
// pass unchanged. The text has to be read glyph by glyph: in A0 31 the second byte equals "1" and
// must not be converted.
TEST(CharStringExport, GraphLabels) {
  const struct { const char *in; const char *out; } cases[] = {
    {"-1,5",  STD_SUB_MINUS STD_SUB_1 STD_SINGLE_LOW_QUOTE STD_SUB_5},
    {"+0/9:", STD_SUB_PLUS STD_SUB_0 STD_OBLIQUE3 STD_SUB_9 STD_RATIO},
    {"acikstxy", STD_SUB_a STD_SUB_c STD_SUB_i STD_SUB_k STD_SUB_s STD_SUB_t STD_SUB_x STD_SUB_y},
    {"bE .",  "bE ."},
    {STD_alpha "1", STD_alpha STD_SUB_1},
    {"\xa0\x31", "\xa0\x31"},   // a glyph whose second byte is "1" stays whole
  };
  for(const auto &c : cases) {
    char out[64];
    EXPECT_EQ(convertDigits(exactText(c.in).get(), out, sizeof(out)), strlen(c.out)) << c.in;
    EXPECT_STREQ(out, c.out) << c.in;
  }
}

// Each output of exactly size bytes ends between the forms of two glyphs.
TEST(CharStringExport, SmallBuffers) {
  // Runs one converter into a buffer of exactly size bytes and checks the returned length against
  // the text written.
  const auto cut = [](size_t (*convert)(const char *, char *, size_t), const char *str, size_t size) {
    std::vector<char> out(size, 'x');
    const size_t n = convert(exactText(str).get(), out.data(), size);
    EXPECT_EQ(n, strlen(out.data()));
    return std::string(out.data());
  };
  testing::internal::CaptureStdout();
  // "aAlpha" has 6 characters and needs 7 bytes with its terminator; with 6 the whole "Alpha" is
  // dropped.
  EXPECT_EQ(cut(stringToASCII, "a" STD_ALPHA, 6), "a");
  EXPECT_EQ(cut(stringToASCII, "a" STD_ALPHA, 7), "aAlpha");
  EXPECT_EQ(cut(stringToASCII, "a" STD_BOX "b", 3), "a_");
  EXPECT_EQ(cut(stringToASCII, "ab", 1), "");
  testing::internal::GetCapturedStdout();
  // The form of the superscript is 20 characters long, so with "a" and the terminator 22 bytes are
  // needed. Cutting inside it could leave the superscript switched on.
  EXPECT_EQ(cut(stringToRTF, "a" STD_SUP_2, 21), "a");
  EXPECT_EQ(cut(stringToRTF, "a" STD_SUP_2, 22), "a\\super 2\\nosupersub ");
  // Two subscripts of two bytes and the terminator need 5 bytes. Sizes 4 and 3 hold one of them,
  // size 2 none.
  EXPECT_EQ(cut(convertDigits, "12", 4), STD_SUB_1);
  EXPECT_EQ(cut(convertDigits, "12", 3), STD_SUB_1);
  EXPECT_EQ(cut(convertDigits, "12", 2), "");

  std::vector<char> name(3, 'x');
  // The two apostrophes would bring the name to 3 characters and a terminator. In 3 bytes only the
  // "a" fits, and the count covers only glyphs that were written.
  EXPECT_EQ(stringToFileNameChars("a\"b", name.data(), name.size(), true), 1);
  EXPECT_STREQ(name.data(), "a");
  char untouched = 'x';
  EXPECT_EQ(stringToASCII("abc", &untouched, 0), 0u);
  EXPECT_EQ(untouched, 'x');
}

// The answer is the address of the new terminator, where the next call can append without
// searching for the end. Appending an empty text gives the same address back.
TEST(CharStringExport, StringAppend) {
  char buffer[16] = "ab";
  char *end = stringAppend(buffer + 2, "cd");
  EXPECT_EQ(end, buffer + 4);
  EXPECT_EQ(*end, 0);
  end = stringAppend(end, "");
  EXPECT_EQ(end, buffer + 4);
  EXPECT_STREQ(buffer, "abcd");
}

TEST(CharStringExport, CopyWholeGlyphsCutsBetweenGlyphs) {
  // "a", a two-byte glyph, "b": four bytes
  const exactText text(std::string("a") + STD_ALPHA + "b");
  std::vector<char> out(8, 'x');
  // The size counts the terminator: 4 bytes of text fit exactly in 5, and with 4 the "b" is
  // dropped.
  copyWholeGlyphs(out.data(), 5, text.get());
  EXPECT_EQ(std::string(out.data()), text.get());
  copyWholeGlyphs(out.data(), 4, text.get());
  EXPECT_EQ(std::string(out.data()), std::string("a") + STD_ALPHA);
  // the two-byte glyph does not fit in two bytes: left out whole
  copyWholeGlyphs(out.data(), 3, text.get());
  EXPECT_STREQ(out.data(), "a");
  copyWholeGlyphs(out.data(), 1, text.get());
  EXPECT_STREQ(out.data(), "");
  // a lead byte at the end is a glyph of one byte
  const exactText cut("a\xa2");
  copyWholeGlyphs(out.data(), 3, cut.get());
  EXPECT_STREQ(out.data(), "a\xa2");
}

// ---------------------------------------------------------------------------
// Unit-conversion names
// ---------------------------------------------------------------------------

#define COMPACT_100 STD_BINARY_ONE STD_BINARY_ZERO STD_BINARY_ZERO

TEST(CharStringNames, ConversionNames) {
  // The names are converted in place. In the short form E stands for kWh and an h before km for
  // 100. compressConversionName shortens a 100 to the compact digits before km and mi, not before
  // g; expandAbbreviations spells out kWh but keeps those digits.
  const struct { void (*convert)(char *); const char *in; const char *out; } cases[] = {
    {expandConversionName,   "E/hkm",        "kWh/100km"},
    {expandConversionName,   "mi/E",         "mi/kWh"},
    {expandConversionName,   "\xa1\x45" "/h",  "\xa1\x45" "/h"},  // "E/" inside a glyph is no name
    {compressConversionName, "kWh/100km",    "E/" COMPACT_100 "km"},
    {compressConversionName, "l/100mi",      "l/" COMPACT_100 "mi"},
    {compressConversionName, "km/kWh",       "km/E"},
    {compressConversionName, "100g",         "100g"},
    {expandAbbreviations,    "E/hkm",        "kWh/" COMPACT_100 "km"},
    {expandAbbreviations,    "l/100mi",      "l/" COMPACT_100 "mi"},
    {expandAbbreviations,    "mi/E",         "mi/kWh"},
  };
  for(const auto &c : cases) {
    // A name can grow, as "E/hkm" does from 5 to 9 characters, so the buffer must be larger than
    // the text put in.
    char buffer[160];
    strcpy(buffer, c.in);
    c.convert(buffer);
    EXPECT_STREQ(buffer, c.out) << c.in;
  }
}

// At most fifty bytes of the name are read, and what lies beyond is dropped, not kept unconverted.
TEST(CharStringNames, ConversionNameReadsFiftyBytes) {
  char buffer[160];
  std::string longName(49, 'a');
  strcpy(buffer, (longName + STD_alpha "hkm").c_str());  // the alpha would end at byte 51
  expandConversionName(buffer);
  // The alpha would take bytes 50 and 51, so it is left out whole, and the "hkm" after it goes
  // too.
  EXPECT_EQ(std::string(buffer), longName);
  // 47 letters and "hkm" make exactly 50, so "zz" is lost. The limit is on what is read: the
  // result has 52 characters.
  strcpy(buffer, (std::string(47, 'a') + "hkmzz").c_str());
  expandConversionName(buffer);
  EXPECT_EQ(std::string(buffer), std::string(47, 'a') + "100km");
}

// Writes at out[jj] and moves jj on. The three compact digits take 6 bytes and the m one, so jj
// goes from 2 to 9. The i is left to the caller, and no terminator is written: byte 9 is still
// 'x'.
TEST(CharStringNames, CompressBinary) {
  char out[16];
  memset(out, 'x', sizeof(out));
  int jj = 2;
  EXPECT_TRUE(compressBinary("100mi", out, &jj));
  EXPECT_EQ(jj, 9);
  EXPECT_EQ(std::string(out, 10), std::string("xx") + COMPACT_100 "mx");
  // Without a match jj must stay, since the caller goes on writing from it.
  EXPECT_FALSE(compressBinary("100g", out, &jj));
  EXPECT_FALSE(compressBinary("10", out, &jj));
  EXPECT_EQ(jj, 9);
}

// ---------------------------------------------------------------------------
// Byte helpers
// ---------------------------------------------------------------------------

TEST(CharStringBytes, Xcopy) {
  char up[] = "abcdef";
  // Copied upwards from the first byte, this would read bytes already overwritten and give
  // "ababab"; an overlap to higher addresses has to start at the end.
  EXPECT_EQ(xcopy(up + 2, up, 4), up + 2);     // overlapping, to higher addresses
  EXPECT_STREQ(up, "ababcd");
  char down[] = "abcdef";
  // The opposite overlap: starting at the end would give "efefef" here.
  xcopy(down, down + 2, 4);                    // overlapping, to lower addresses
  EXPECT_STREQ(down, "cdefef");
  char same[] = "abc";
  xcopy(same, same, 3);
  EXPECT_STREQ(same, "abc");
  // A count of zero or less copies nothing; -4 must not turn into a huge unsigned length.
  xcopy(same, "zz", 0);
  xcopy(same, "zz", -4);
  EXPECT_STREQ(same, "abc");
}

TEST(CharStringBytes, BothSides) {
  char buffer[16] = "abc";
  addChrBothSides('"', buffer);
  EXPECT_STREQ(buffer, "\"abc\"");
  // Two marks and the terminator take 3 of the 4 bytes. The function works in place, so the caller
  // provides the extra room.
  char empty[4] = "";
  addChrBothSides('|', empty);
  EXPECT_STREQ(empty, "||");
  char text[16] = "mid";
  addStrBothSides(text, "<<", ">");
  EXPECT_STREQ(text, "<<mid>");
}

// Replaces each occurrence and goes on behind the inserted text, so a replacement that holds the
// needle is not searched again: "$c$c" becomes four, not an endless text. An empty needle changes
// nothing.
TEST(CharStringBytes, StrReplace) {
  const struct { const char *haystack, *needle, *newNeedle, *result; } cases[] = {
    {"a $name b $name", "$name", "X",        "a X b X"},
    {"$c$c",            "$c",    "$c$c",     "$c$c$c$c"},   // the new text holds the needle: it ends
    {"abab",            "ab",    "",         ""},
    {"color: $fg;",     "$bg",   "red",      "color: $fg;"},
    {"xyz",             "",      "Q",        "xyz"},
  };
  for(const auto &c : cases) {
    // The text is changed in place, so the buffer leaves room for replacements longer than the
    // needle.
    char buffer[64];
    strcpy(buffer, c.haystack);
    strReplace(buffer, c.needle, c.newNeedle);
    EXPECT_STREQ(buffer, c.result) << c.haystack;
  }
}

TEST(CharStringBytes, DebugDump) {
  testing::internal::CaptureStdout();
  // The number is an upper limit: the dump stops at the terminator after 3 bytes although 8 are
  // allowed. The two bytes of the alpha show as blanks in the character part.
  debug_utf8_string("t", "A\xce\xb1", 8);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "t:  Hex:   41 CE B1 ;   Dec:    65 206 177 ;   Char:   A          \n");
  testing::internal::CaptureStdout();
  // Here the limit comes first, and the z is left out.
  debug_utf8_string("u", "xyz", 2);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "u:  Hex:   78 79 ;   Dec:   120 121 ;   Char:   x   y  \n");
}

}  // namespace
