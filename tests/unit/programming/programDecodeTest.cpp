// Step texts: one step of every parameter kind of the item table, decoded
// to its display, export and printer texts.
#include "support/programTestFixture.h"

#include "core/charString.h"
#include "core/flags.h"
#include "display/display.h"
#include "programming/decode.h"

#include <string>
#include <vector>

// Steps are built byte by byte and given to the three decoders, which leave their text in the
// shared buffer tmpString. The helper decoded() prepares the step, runs one decoder and copies the
// text out, and the tests compare it with the expected bytes or search it for a message. Glyphs
// outside ASCII are written as two-byte codes.
#define LQ "\xa0\x18"
// Being macros, the glyphs join neighbouring literals while staying separate tokens. Written in
// one literal, the A and B of a name after \x18 would be read as further hex digits of the escape.
#define RQ "\xa0\x19"
#define ARROW "\xa1\x92"

class ProgramDecodeTest : public ProgramTest {
protected:
  // The step is taken by value, so the bytes added here never reach the caller's table. Two 0xFF
  // bytes are the .END. mark, which gives a decoder that looks beyond the step a defined end. The
  // buffer is emptied first so that text from an earlier call cannot pass for this one, and the
  // returned string is a copy that survives the next decode.
  static std::string decoded(bytes_t step, void (*decoder)(uint8_t *)) {
    step.push_back(0xFF);
    step.push_back(0xFF);
    tmpString[0] = 0;
    decoder(step.data());
    return tmpString;
  }
};

// A null printer text means that the printer decoder is not checked for that step.
struct decodeCase_t {
  bytes_t     step;
  const char *display;   // also the export text
  const char *printer;   // plain-ASCII text of the printer
};

// Some values worked out: register 113 is .01 and 0x73 = 115 is .03, as local registers count from
// 112, and flag 120 is .08 in the same way. RNG takes its high byte first, 1 * 256 + 2 = 258. CNST
// adds the byte after 0xFA to 250, so 0x0A gives 260. In the time literal 1.5 the digits after the
// point are minutes, 50 and not half an hour.
TEST_F(ProgramDecodeTest, EveryParameterKindHasItsText) {
  // Grouping of short integers is on (reset); radix mark '.'.
  const std::vector<decodeCase_t> table = {
    {{ITM_ADD}, "+", "+"},                                                                   // none
    {END_STEP, "END", "END"},
    {{0xFF, 0xFF}, ".END.", ".END."},
    {{ITM_LBL, 5}, "LBL 05", "LBL 05"},                                                      // declare label
    {{ITM_LBL, 100}, "LBL A", "LBL A"},
    {{ITM_LBL, 112}, "LBL a", "LBL a"},
    {steps({{ITM_LBL}, named(0xFD, "AB")}), "LBL " LQ "AB" RQ, "LBL " LQ "AB" RQ},
    {{ITM_GTO, 115}, "GTO d", "GTO d"},                                                      // label
    {{ITM_XEQ, INDIRECT_REGISTER, 5}, "XEQ " ARROW "05", "XEQ " ARROW "05"},
    {{ITM_STO, 113}, "STO .01", "STO .01"},                                                  // register
    {{ITM_STO, 212}, "STO N", "STO N"},
    {{ITM_RCL, 101}, "RCL Y", "RCL Y"},
    {steps({{ITM_RCL}, named(0xFF, "ABC")}), "RCL " ARROW LQ "ABC" RQ, "RCL " ARROW LQ "ABC" RQ},
    {{ITM_RCL, INDIRECT_REGISTER, 0x73}, "RCL " ARROW ".03", "RCL " ARROW ".03"},
    {{ITM_SF, 7}, "SF 07", "SF 07"},                                                         // flag
    {{ITM_SF, 224}, "SF W", "SF W"},
    {{ITM_CF, 120}, "CF .08", "CF .08"},
    {steps({op2(ITM_FIX), {4}}), "FIX 04", "FIX 04"},                                        // number 8
    {steps({op2(ITM_RNG), {0x01, 0x02}}), "RNG 258", "RNG 258"},                             // number 16
    {{ITM_XEQU, VALUE_0}, "x=? 0.", "x=? 0."},                                               // compare
    {{ITM_XLT, 0x05}, "x<? 05", "x<? 05"},
    {steps({op2(ITM_KEY), {5, ITM_XEQ, 10}}), "KEY 05 XEQ 10", "KEY 05 XEQ 10"},             // KEY n XEQ
    {steps({op2(ITM_SKIP), {2}}), "SKIP 002", "SKIP 002"},                                   // skip/back
    {{0x80, 0xCF, 0xFA, 0x0A}, "CNST 260", "CNST 260"},                                      // number 8/16
    {steps({op2(ITM_OPEN_MENU), named(0xFD, "MyM")}), "OPENM " LQ "MyM" RQ, "OPENM " LQ "MyM" RQ},  // menu
    {textLiteral(STRING_REAL34, "5"), "5.", "5."},                                           // literals
    {textLiteral(STRING_LONG_INTEGER, "5"), "5", "5"},
    {textLiteral(STRING_REAL34, "1.5e-3"), "1.5" "\x80\xb7" "\xa4\x7d" "\xa1\x6b" "\xa1\x63", nullptr},
    {textLiteral(STRING_TIME, "1.5"), "1:50:00", "1:50:00"},
    {textLiteral(STRING_ANGLE_DMS, "12.3045"), "12\x80\xb0" "30'45\"", nullptr},
    {{ITM_LITERAL, STRING_SHORT_INTEGER, 2, 8, '1', '1', '1', '1', '0', '0', '0', '0'}, "1111\xa0\x08" "0000\xa4\x61", nullptr},
    {steps({{ITM_LITERAL}, named(0xFD, "Hi")}), LQ "Hi" RQ, LQ "Hi" RQ},
    {steps({op2(ITM_REM), named(0xFD, "note")}), "REM " LQ "note" RQ, "REM " LQ "note" RQ},  // REM
  };
  for(const decodeCase_t &c : table) {
    // The cast makes the message show the step's first byte as a number; a uint8_t would be
    // streamed as a character.
    EXPECT_EQ(decoded(c.step, decodeOneStep), c.display) << "display of step " << (int)c.step[0];
    EXPECT_EQ(decoded(c.step, decodeOneStep_XPORT), c.display) << "export of step " << (int)c.step[0];
    if(c.printer != nullptr) {
      EXPECT_EQ(decoded(c.step, decodeOneStep_ALIAS), c.printer) << "printer text of step " << (int)c.step[0];
    }
  }
}

TEST_F(ProgramDecodeTest, ASystemFlagStepShowsTheFlagName) {
  // The name is read from the item table, where flag 3 is found 3 entries after SFL_TDM24, so the
  // test holds if the flag's name is changed there.
  const std::string expected = std::string("SF " LQ) + indexOfItems[SFL_TDM24 + 3].itemSoftmenuName + RQ;
  EXPECT_EQ(decoded({ITM_SF, SYSTEM_FLAG_NUMBER, 3}, decodeOneStep), expected);
}

TEST_F(ProgramDecodeTest, MalformedParametersShowWhyInsteadOfAValue) {
  // Only the reason is searched for, so the rest of the message may change. Flag 150 lies between
  // the local flags, such as 120, and the lettered ones, such as 211.
  EXPECT_NE(decoded({ITM_STO, 230}, decodeOneStep).find("is not a valid parameter"), std::string::npos);
  EXPECT_NE(decoded({ITM_LBL, 124}, decodeOneStep).find("is not a valid label"), std::string::npos);
  EXPECT_NE(decoded({ITM_SF, 150}, decodeOneStep).find("is not a valid parameter"), std::string::npos);
}

TEST_F(ProgramDecodeTest, TheMultiplicationFlagChangesTheExponentSign) {
  setSystemFlag(FLAG_MULTx);
  // The exponent sign is now 80 d7, where the table's 1.5e-3, decoded without setting the flag,
  // has 80 b7.
  EXPECT_EQ(decoded(textLiteral(STRING_REAL34, "2e5"), decodeOneStep), "2." "\x80\xd7" "\xa4\x7d" "\xa1\x65");
}

// This holds for an item's name. Quotes and arrows around a parameter keep their two-byte codes in
// the printer text, as the table shows.
TEST_F(ProgramDecodeTest, ThePrinterTextIsPlainAscii) {
  // The catalog name of x<-> y holds a two-byte arrow glyph.
  const std::string text = decoded({ITM_XexY}, decodeOneStep_ALIAS);
  for(char c : text) {
    // Where char is signed, a glyph byte such as 0xa1 is negative and would pass the comparison
    // without the cast.
    EXPECT_LT((uint8_t)c, 0x80) << text;
  }
  // The display text must differ, which shows that the printer decoder really replaced the name.
  EXPECT_NE(decoded({ITM_XexY}, decodeOneStep), text);
}
