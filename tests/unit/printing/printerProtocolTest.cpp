// The byte stream of the printer: line geometry, tabs, the character map,
// glyphs without a printer byte on each model, raw bytes and the refusals
// of the byte, character and tab items. Every expected byte sequence is
// worked out by hand from the printer's rules, named in each case.
#include "core/fonts.h"
#include "core/error.h"
#include "core/itemTable.h"
#include "core/itemNumbers.h"
#include "printing/printerFont8.h"
#include "unit/printing/printerTestSupport.h"

#include <set>

namespace {

// The 8-dot glyph of the printer font for code, as the font holds it.
std::vector<uint8_t> fontColumns(uint16_t code) {
  // Stops before the last entry, which is the checkerboard with code 0 and no real glyph. A code
  // that isn't found therefore gives an empty vector instead of the fallback pattern.
  for(int i = 0; i < printerFont8.numberOfGlyphs - 1; i++) {
    if(printerFont8.glyphs[i].charCode == code) {
      return std::vector<uint8_t>(printerFont8.glyphs[i].data, printerFont8.glyphs[i].data + 5);
    }
  }
  return {};
}

// The pattern printed for a code without a glyph; the font test below checks that the font's last
// entry holds the same five columns.
const std::vector<uint8_t> checkerboard = {0x55, 0xAA, 0x55, 0xAA, 0x55};

struct LineCase {
  const char          *rule;
  const char          *text;
  uint8_t              model;
  std::vector<uint8_t> expected;
};

} // namespace

TEST_F(PrinterTest, linesBytesAndGlyphsFollowTheRulesOfThePrinter) {
  const std::vector<uint8_t> printerSign = fontColumns(0xA399);
  // Stops the test here if the glyph is missing, as an empty vector would quietly shorten the
  // expected bytes of several cases.
  ASSERT_EQ(printerSign.size(), 5u) << "the printer sign is a glyph of the printer font";
  // A drawn glyph has five columns of dots plus gaps. At column 0 it needs one gap on the right,
  // so the count after ESC is 6; inside a line it has one on each side and the count is 7. These
  // match the cell widths of ordinary characters.
  const std::vector<LineCase> cases = {
    {"24 characters fill a line (6 + 22 x 7 + 6 columns)", "ABCDEFGHIJKLMNOPQRSTUVWX", PRINTER_HP, ascii("ABCDEFGHIJKLMNOPQRSTUVWX")},
    {"a 25th character is preceded by a line feed", "ABCDEFGHIJKLMNOPQRSTUVWXY", PRINTER_HP,
     ascii("ABCDEFGHIJKLMNOPQRSTUVWX") + std::vector<uint8_t>{10, 'Y'}},
    {"the square root sign is byte 131", "\xa2\x1a", PRINTER_HP, {131}},
    {"the degree sign is byte 145, the first of its two bytes", "\x80\xb0", PRINTER_HP, {145}},
    {"only the upper half of the map is searched: the right quote (byte 96) prints as a glyph", "\xa0\x19", PRINTER_HP,
     std::vector<uint8_t>{27, 6} + fontColumns(0xA019) + std::vector<uint8_t>{0}},
    {"a run of 0x06 prints as one", "\x06\x06\x06" "A", PRINTER_HP, {6, 'A'}},
    {"a glyph without a byte at column 0: ESC, 6, the 5 columns, a gap column", "\xa3\x99", PRINTER_HP,
     std::vector<uint8_t>{27, 6} + printerSign + std::vector<uint8_t>{0}},
    {"a glyph without a byte inside a line: gap columns on both sides", "A\xa3\x99", PRINTER_HP,
     std::vector<uint8_t>{'A', 27, 7, 0} + printerSign + std::vector<uint8_t>{0}},
    {"an unknown code prints the checkerboard", "\xaf\x01" "A", PRINTER_HP,
     std::vector<uint8_t>{27, 6} + checkerboard + std::vector<uint8_t>{0, 'A'}},
    {"the Martel printer prints other glyphs in 8 dots", "\xa3\x99", PRINTER_MARTEL,
     std::vector<uint8_t>{27, 6} + printerSign + std::vector<uint8_t>{0}},
    {"the Other printer prints nothing for a glyph without a byte", "A\xa3\x99" "B", PRINTER_OTHER, ascii("AB")},
  };
  for(const LineCase &c : cases) {
    printerState.printer_model = c.model;
    // Cases print without a line feed, so the column would carry over. A glyph expected with count
    // 6 would then come out with count 7, or a line could break early.
    printerColumn = 0;
    printLine(c.text, false);
    EXPECT_EQ(describeBytes(printed()), describeBytes(c.expected)) << c.rule;
  }
}

TEST_F(PrinterTest, theMartelPrinterDrawsTheExponentSignIn24Dots) {
  // The glyph's 16 columns of 3 bytes, as the 24-dot font gives them.
  const std::vector<uint8_t> exponentSign = {
    0x30, 0x00, 0x00, 0x3F, 0x80, 0x00, 0x3F, 0x80, 0x00, 0x30, 0x00, 0x00, 0x30, 0x00, 0x00, 0x3F, 0x80, 0x00,
    0x3F, 0x80, 0x00, 0x30, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3F, 0x80, 0x00, 0x1F, 0x80, 0x00, 0x38, 0x00, 0x00,
    0x30, 0x00, 0x00, 0x30, 0x00, 0x00, 0x38, 0x00, 0x00, 0x18, 0x00, 0x00};
  printerState.printer_model = PRINTER_MARTEL;
  printLine("\xac\x66", false);
  // ESC, 0, "*", "!", 48 / 3 columns, 0, the bytes; 48 + 8 columns used.
  EXPECT_EQ(describeBytes(printed()), describeBytes(std::vector<uint8_t>{27, 0, 42, 33, 16, 0} + exponentSign));
  // The head counts 56 columns although 16 were sent, so later tabs and line breaks on this line
  // must reckon with the larger number.
  EXPECT_EQ(printerColumn, 56);
}

TEST_F(PrinterTest, tabsAndJustificationMoveTheHeadByColumnsAndBlanks) {
  struct TabCase {
    const char          *rule;
    void               (*print)(void);
    std::vector<uint8_t> expected;
    uint16_t             column;
  };
  // AB is 6 + 7 = 13 columns wide, and 166 - 13 = 153 gives its tab. For the left half, 76 - 13 =
  // 63; the head then ends at 63 + 2 x 7 = 77, since neither glyph stands at column 0. From column
  // 0 a multiple of 7 still begins with blank columns: 63 is 7 columns and 8 blanks.
  const std::vector<TabCase> cases = {
    {"tab 7 from column 0: seven blank columns, no blank", [] { printTab(7); }, blankColumns(7), 7},
    {"tab 20 from column 0: six blank columns, then two blanks", [] { printTab(20); }, blankColumns(6) + ascii("  "), 20},
    {"right-aligned AB: 13 columns wide, tab to 153 (6 columns, 21 blanks), then a line feed",
     [] { printJustified("AB"); }, blankColumns(6) + ascii(std::string(21, ' ') + "AB\n"), 0},
    {"AB right-aligned at column 76: tab to 63 (7 columns, 8 blanks), two cells of 7, no line feed",
     [] { printJustifiedLeft("AB"); }, blankColumns(7) + ascii(std::string(8, ' ') + "AB"), 77},
  };
  for(const TabCase &c : cases) {
    printerColumn = 0;
    c.print();
    EXPECT_EQ(describeBytes(printed()), describeBytes(c.expected)) << c.rule;
    EXPECT_EQ(printerColumn, c.column) << c.rule;
  }
  // The head can't move back, so the line feed first returns it to column 0. From there 10 columns
  // are 3 blank columns and one blank of 7.
  printerColumn = 30;
  printTab(10);
  EXPECT_EQ(describeBytes(printed()), describeBytes(std::vector<uint8_t>{10} + blankColumns(3) + ascii(" "))) << "a tab left of the head starts a new line";
}

TEST_F(PrinterTest, aRawLineFeedKeepsTheColumnCount) {
  printLine("ABCDEFGHIJKLMNOPQRSTUVW", false);  // 23 characters: the head at 160
  // Reading the bytes also empties the record, so this call discards the 23 letters and the final
  // check sees just what follows.
  printed();
  // A raw byte bypasses the column count, which stays at 160. If it were reset to 0, X and Y would
  // share a line and the second 10 would be missing.
  fnP_Byte(10);
  printLine("XY", false);
  // X still fits (160 + 6), Y is taken to a new line.
  EXPECT_EQ(describeBytes(printed()), describeBytes(std::vector<uint8_t>{10, 'X', 10, 'Y'}));
}

TEST_F(PrinterTest, printCharPrintsTheCharacterOfTheCodeInTheRegister) {
  struct CharCase {
    const char          *rule;
    const char          *value;
    std::vector<uint8_t> expected;
    uint8_t              error;
  };
  // Codes above the single-byte range get the top bit to form the font's code: 233 is 0xE9 and
  // becomes 0x80E9, 8730 is 0x221A and becomes 0xA21A. The character map then supplies the printer
  // byte.
  const std::vector<CharCase> cases = {
    {"65 is A", "65", ascii("A"), ERROR_NONE},
    {"233 is the glyph e acute, byte 197", "233", {197}, ERROR_NONE},
    {"8730 is the two-byte glyph 0xA21A, the square root, byte 131", "8730", {131}, ERROR_NONE},
    {"a fraction is truncated", "66.9", ascii("B"), ERROR_NONE},
    {"-1 is out of range", "-1", {}, ERROR_OUT_OF_RANGE},
    {"40000 is out of range", "40000", {}, ERROR_OUT_OF_RANGE},
  };
  for(const CharCase &c : cases) {
    setReal(5, c.value);
    printerColumn = 0;
    // The parameter 5 is the register's number, not the character code. Refused values have an
    // empty expected list, so the next check also proves that no byte went out before the error.
    EXPECT_EQ(runQuietly(ITM_PRINTERCHAR, 5), c.error) << c.rule;
    EXPECT_EQ(describeBytes(printed()), describeBytes(c.expected)) << c.rule;
  }
  setString(5, "A");
  EXPECT_EQ(runQuietly(ITM_PRINTERCHAR, 5), ERROR_INVALID_DATA_TYPE_FOR_OP) << "a string holds no code";
  EXPECT_TRUE(printed().empty());
}

TEST_F(PrinterTest, theItemsRefusePrintingWhenThePrinterIsOff) {
  runQuietly(ITM_PRINTEROFF, 0);
  EXPECT_FALSE(getSystemFlag(FLAG_PRTACT));
  EXPECT_FALSE(printerState.print_on);
  // 65 is a valid code, so the error below can come from the disabled printer alone and not from
  // the register's content.
  setReal(5, "65");
  EXPECT_EQ(runQuietly(ITM_PRINTERCHAR, 5), ERROR_PRINTING_DISABLED);
  EXPECT_EQ(runQuietly(ITM_PRINTERHASH, 65), ERROR_PRINTING_DISABLED);
  EXPECT_EQ(runQuietly(ITM_PRINTERTAB, 20), ERROR_PRINTING_DISABLED);
  EXPECT_TRUE(printed().empty());
  // The items that follow need the printer on, otherwise they would fail with
  // ERROR_PRINTING_DISABLED instead of showing that they do nothing.
  runQuietly(ITM_PRINTERON, 1);
  EXPECT_TRUE(getSystemFlag(FLAG_PRTACT));
  EXPECT_TRUE(getSystemFlag(FLAG_PRTEN));
  EXPECT_TRUE(printerState.print_on);
  printerState.printer_model = PRINTER_MARTEL;  // the only model with the item
  EXPECT_EQ(runQuietly(ITM_PRINTERLCD, NOPARAM), ERROR_NONE) << "PRINT LCD with a printer does nothing";
  EXPECT_EQ(runQuietly(ITM_PRINTERMODE, NOPARAM), ERROR_NONE) << "PRINT MODE does nothing";
  EXPECT_TRUE(printed().empty());
}

TEST_F(PrinterTest, theModeItemsSetTheTwoTraceFlags) {
  // Two flags encode four modes: both set is ITM_STRACE, none is ITM_MAN. The cases run one after
  // another without a reset, so each item must clear the flag it doesn't want as well as set the
  // other.
  const struct {
    int16_t item;
    bool    norm, trace;
  } cases[] = {{ITM_NORM, true, false}, {ITM_TRACE, false, true}, {ITM_STRACE, true, true}, {ITM_MAN, false, false}};
  for(const auto &c : cases) {
    // The mode's own parameter comes from the item table, so the test uses the value the table
    // holds instead of a copy.
    runQuietly(c.item, indexOfItems[c.item].param);
    EXPECT_EQ(getSystemFlag(FLAG_NORM), c.norm) << c.item;
    EXPECT_EQ(getSystemFlag(FLAG_TRACE), c.trace) << c.item;
  }
  runQuietly(ITM_PRINTERMARTEL, 1);
  EXPECT_EQ(printerState.printer_model, PRINTER_MARTEL);
  runQuietly(ITM_PRINTERDLAY, 42);
  EXPECT_EQ(printerState.delay, 42);
  runQuietly(ITM_PRINTERDLAYQ, NOPARAM);
  // Checks the type alone, because the value depends on the platform and need not be the 42 set
  // above.
  EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtLongInteger) << "the platform's delay, a long integer";
}

TEST(PrinterFont, holdsEveryTwoByteGlyphOfTheStandardFontInOrderThenTheCheckerboard) {
  // Guards the accesses at numberOfGlyphs - 1 and - 2, which need the checkerboard and at least
  // one real glyph.
  ASSERT_GE(printerFont8.numberOfGlyphs, 2);
  const glyphPrinter_t &last = printerFont8.glyphs[printerFont8.numberOfGlyphs - 1];
  EXPECT_EQ(last.charCode, 0);
  EXPECT_EQ(std::vector<uint8_t>(last.data, last.data + 5), checkerboard);
  std::set<uint16_t> codes;
  for(int i = 0; i < printerFont8.numberOfGlyphs - 1; i++) {
    if(i > 0) {
      // Strictly less, so a repeated code fails as well as a wrong order.
      EXPECT_LT(printerFont8.glyphs[i - 1].charCode, printerFont8.glyphs[i].charCode) << "sorted and unique at " << i;
    }
    codes.insert(printerFont8.glyphs[i].charCode);
  }
  int twoByteGlyphs = 0;
  for(int i = 0; i < standardFont.numberOfGlyphs; i++) {
    const uint16_t code = standardFont.glyphs[i].charCode;
    // Two-byte codes have the top bit set. Codes below 0x8000 are single bytes and are not
    // expected in the printer font.
    if(code >= 0x8000) {
      twoByteGlyphs++;
      EXPECT_EQ(codes.count(code), 1u) << "glyph " << std::hex << code << " would print as the checkerboard";
    }
  }
  // Together with the presence check in the loop this rules out extra glyphs: each two-byte code
  // is there, and the only entry beyond them is the checkerboard.
  EXPECT_EQ(printerFont8.numberOfGlyphs, twoByteGlyphs + 1);
  EXPECT_EQ(printerFont8.glyphs[0].charCode, 0x80A1);
  EXPECT_EQ(printerFont8.glyphs[printerFont8.numberOfGlyphs - 2].charCode, 0xAC6F);
}

TEST(PrinterCharacterMap, givesEachSignTheFirstOfItsBytes) {
  // The table holds some code points twice; the lower byte prints.
  const struct {
    uint16_t code;
    uint8_t  byte;
  } cases[] = {{0x80B0, 145}, {0x80AB, 146}, {0x80BB, 147}, {0x80FB, 174}, {0xA21A, 131}, {0x80E9, 197}, {0xA399, 0}};
  for(const auto &c : cases) {
    EXPECT_EQ(charMap(c.code), c.byte) << std::hex << c.code;
  }
  // The table holds plain code points, while charMap takes font codes with the top bit: 0x2019
  // here corresponds to 0xA019 in the font. Entries of 0 are bytes without a character.
  EXPECT_EQ(hp82240CharMap[96], 0x2019);
  EXPECT_EQ(hp82240CharMap[65], 'A');
  EXPECT_EQ(hp82240CharMap[127], 0);
  EXPECT_EQ(hp82240CharMap[255], 0);
}

// No printer listening: the bytes are lost, the program goes on, and each
// kind of failure is told once until a byte goes through again.
TEST(PrinterByteSink, losesBytesWithoutAListenerAndTellsEachFailureOnce) {
  // The sink keeps its socket and remembers which failures it has told, so traces of earlier tests
  // could hide the message expected here.
  resetByteSink();
  testing::internal::CaptureStdout();
  for(int i = 0; i < 5; i++) {
    sendByteIR('A');
  }
  std::string told = testing::internal::GetCapturedStdout();
  size_t lines = 0;
  // Counts the messages by their prefix: five bytes are lost, but one line is told.
  for(size_t at = told.find("Printer:"); at != std::string::npos; at = told.find("Printer:", at + 1)) {
    lines++;
  }
  EXPECT_EQ(lines, 1u) << told;

  {
    // The printer lives until the end of this block. Its destruction leaves the sink without a
    // listener again, which the last part of the test relies on.
    TestPrinter printer;
    ASSERT_TRUE(printer.listening());
    // The refusal of the last byte sent into the void may still be
    // pending and cost the first byte; the second goes through.
    sendByteIR('B');
    sendByteIR('C');
    const std::string received = describeBytes(printer.bytes());
    EXPECT_TRUE(received == "BC" || received == "C") << "the kept socket reaches a printer that came: " << received;
  }
  testing::internal::CaptureStdout();
  // A refusal may surface at a later send than the one that caused it, so one byte could pass
  // without a message. Three give the failure time to show and also prove that it isn't repeated.
  sendByteIR('D');
  sendByteIR('D');
  sendByteIR('D');
  told = testing::internal::GetCapturedStdout();
  EXPECT_NE(told.find("Printer:"), std::string::npos) << "told again after a byte went through";
  // The first and the last match coincide, so the message occurs once.
  EXPECT_EQ(told.find("Printer:"), told.rfind("Printer:")) << told;
  // Leaves no socket or told failure behind for the tests that follow.
  resetByteSink();
}

TEST_F(PrinterTest, pra42PrintsTheAlphaRegisterAndPrintAlphaAStringRegister) {
  setString(REGISTER_K, "HELLO");
  EXPECT_EQ(runQuietly(ITM_42PRA, NOPARAM), ERROR_NONE);
  // describeBytes writes the line feed as its decimal value in angle brackets, so <10> is one
  // byte.
  EXPECT_EQ(describeBytes(printed()), "HELLO<10>") << "the alpha register K, then a line feed";
  setString(5, "abc");
  EXPECT_EQ(runQuietly(ITM_PRINTERALPHA, 5), ERROR_NONE);
  EXPECT_EQ(describeBytes(printed()), "abc<10>");
  setReal(5, "2.5");
  // Unlike the character item, which reports a wrong data type, this item accepts a number without
  // an error and prints nothing, not even a line feed.
  EXPECT_EQ(runQuietly(ITM_PRINTERALPHA, 5), ERROR_NONE);
  EXPECT_TRUE(printed().empty()) << "a number is no text to print";
}
