// The settings items and their getters, the display-format items with the
// values they show, the rounding modes, the configuration register's fields
// and the confirmation question of the items that destroy data.
#include "support/keySequence.h"
#include "support/referenceAccuracy.h"
#include "support/testItemSupport.h"

#include "core/calculatorSettings.h"
#include "core/defines.h"
#include "core/entryState.h"
#include "core/longIntegerRegisters.h"
#include "core/namedVariables.h"
#include "core/store.h"
#include "core/temporaryInformation.h"
#include "keyboard/keyboard.h"
#include "keyboard/numberEntry.h"
#include "mathematics/randomNumbers.h"
#include "mathematics/rounding.h"
#include "mathematics/shortIntegers.h"
#include "programming/manage.h"
#include "menus/softkeyPress.h"
#include "menus/softkeyStateMachine.h"
#include "menus/softmenus.h"
#include "menus/softmenuTable.h"
#include "settings/confirmation.h"
#include "settings/displayFormatItems.h"
#include "settings/settingItems.h"
#include "ui/tam.h"

#include <gmp.h>

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Runs the settings items and their setter functions, then checks what they leave in the
// calculator's global settings, its system flags and register X. SetUp puts those globals into
// fixed values on top of the base fixture, so a test can state absolute results; within a test the
// rows of a case table share one calculator and build on one another. Arithmetic and display cases
// come from text fixtures, and their line counts are checked so that a short file cannot pass. The
// confirmation tests add a prepared state that is condensed into one string and compared before
// and after a question is asked, refused or answered. The last fixture repeats part of this
// through simulated keys.
class SettingItemsTest : public CalculatorTest {
public:
  // Public, unlike the fixture's other helpers, because the free function computed() loads its
  // operands through it.
  static void putReal(calcRegister_t regist, const char *value) { setReal(regist, value); }
  static std::string realText(calcRegister_t regist)         { return text(regist); }

protected:
  // ConfirmationTest also calls this directly between the rows of its loops, so it has to work on
  // a calculator that an item has just cleared or reset, not just on a fresh one.
  void SetUp() override {
    CalculatorTest::SetUp();
    // Every setting these tests read, whatever the reset gives.
    displayFormat = DF_ALL;
    displayFormatDigits = 3;
    // 34 digits is the full precision of a real34, so results are not cut short unless a test
    // lowers the setting.
    significantDigits = 34;
    fractionDigits = 34;
    setRoundingMode(RM_HALF_EVEN);
    currentAngularMode = amDegree;
    shortIntegerMode = SIM_2COMPL;
    fnSetWordSize(64);
    gapItemRadix = ITM_PERIOD;
    gapItemLeft = ITM_SPACE_PUNCTUATION;
    gapItemRight = ITM_SPACE_PUNCTUATION;
    grpGroupingLeft = 3;
    grpGroupingRight = 3;
    grpGroupingGr1Left = 0;
    grpGroupingGr1LeftOverflow = 0;
    exponentLimit = 6145;
    exponentHideLimit = 0;
    for(int32_t flag : {FLAG_FRACT, FLAG_PROPFR, FLAG_IRFRAC, FLAG_IRFRQ, FLAG_FRCYC, FLAG_SSIZE8, FLAG_CPXRES, FLAG_SPCRES,
                        FLAG_ENGOVR, FLAG_ALPHA}) {
      _clearSystemFlag(flag);
    }
    // With stack lift enabled a getter pushes its number and moves the old X to Y; with it
    // disabled the push would overwrite X.
    _setSystemFlag(FLAG_ASLIFT);
    calcMode = CM_NORMAL;
    temporaryInformation = TI_NO_INFO;
  }

  // Runs even when a failed ASSERT leaves a test early, so a rounding mode set halfway through a
  // loop does not reach the arithmetic of the next test.
  void TearDown() override {
    setRoundingMode(RM_HALF_EVEN);
  }

  // X as a long integer's decimal text, or "type N".
  static std::string longX(void) {
    // Another type is reported as text instead of being converted. It cannot equal an expected
    // number, and the failure message then shows which type was found.
    if(getRegisterDataType(REGISTER_X) != dtLongInteger) {
      return "type " + std::to_string(getRegisterDataType(REGISTER_X));
    }
    longInteger_t value;
    convertLongIntegerRegisterToLongInteger(REGISTER_X, value);
    // mpz_get_str does not know the buffer's size. 64 bytes hold up to 62 digits with a sign and
    // the terminator, far more than these settings need.
    char text[64];
    mpz_get_str(text, 10, value);
    // The digits are already in the buffer, so the GMP number can be released before the return
    // copies them into a string.
    longIntegerFree(value);
    return text;
  }
};

// ---- Setters and getters as one table ------------------------------------

struct SetterCase {
  int16_t     setter;
  // Passed on when the item's param in the item table is TM_VALUE. Other items carry their own
  // param there, and their rows hold NOPARAM as a filler.
  uint16_t    argument;
  int16_t     getter;
  const char *pushed;   // what the getter leaves in X
};

// Rows run in order on one calculator. They pin the limits as well as plain values: RNG raises 98
// and 0 to 99, HIDE raises 11 and 1 to 12 but keeps 0 as it is, and a digit count of 0 reads back
// as 34.
TEST_F(SettingItemsTest, SettersClampAndGettersReadBack) {
  static const SetterCase cases[] = {
    {ITM_RNG,      98,  ITM_GETRANGE,  "99"},
    {ITM_RNG,      500, ITM_GETRANGE,  "500"},
    {ITM_RNG,      0,   ITM_GETRANGE,  "99"},
    {ITM_HIDE,     11,  ITM_GETHIDE,   "12"},
    {ITM_HIDE,     1,   ITM_GETHIDE,   "12"},
    {ITM_HIDE,     0,   ITM_GETHIDE,   "0"},
    {ITM_HIDE,     40,  ITM_GETHIDE,   "40"},
    {ITM_SETFDIGS, 0,   ITM_GETFDIGS,  "34"},
    {ITM_SETFDIGS, 7,   ITM_GETFDIGS,  "7"},
    {ITM_SETSIG2,  0,   ITM_GETSDIGS,  "34"},
    {ITM_SETSIG2,  16,  ITM_GETSDIGS,  "16"},
    {ITM_RMODE,    4,   ITM_RMODEQ,    "4"},
    {ITM_WSIZE,    0,   ITM_WSIZEQ,    "64"},
    {ITM_WSIZE,    12,  ITM_WSIZEQ,    "12"},
    {ITM_FIX,      5,   ITM_GET_REALDF, "1"},
    {ITM_SCI,      25,  ITM_GET_NDEC,  "19"},   // a program step out of range is clamped
    {ITM_UNIT,     2,   ITM_GET_REALDF, "5"},
    {ITM_GRAD,     NOPARAM, ITM_GET_ADM, "1"},
    {ITM_MULPI,    NOPARAM, ITM_GET_ADM, "4"},
    {ITM_SIGNMT,   NOPARAM, ITM_GET_ISM, "-1"},
    {ITM_1COMPL,   NOPARAM, ITM_GET_ISM, "1"},
    {ITM_U16,      NOPARAM, ITM_GET_ISM, "0"},
    {ITM_S32,      NOPARAM, ITM_WSIZEQ,  "32"},
  };
  for(const SetterCase &c : cases) {
    SCOPED_TRACE(std::string(indexOfItems[c.setter].itemCatalogName) + " " + std::to_string(c.argument));
    // Items such as GRAD or U16 have their argument fixed in the item table, so that param is
    // passed. For a TM_VALUE item the row's argument takes the place of the number a user would
    // key in.
    ASSERT_EQ(runQuietly(c.setter, indexOfItems[c.setter].param == TM_VALUE ? c.argument : indexOfItems[c.setter].param), ERROR_NONE);
    // Set again for each row, so the getter's push lifts the stack whatever the setter did to the
    // flag.
    _setSystemFlag(FLAG_ASLIFT);
    ASSERT_EQ(runQuietly(c.getter, NOPARAM), ERROR_NONE);
    EXPECT_EQ(longX(), c.pushed);
  }
  // Depends on S32 being the last row. The rows before it leave sign-and-magnitude, one's
  // complement and unsigned in turn, so two's complement here can only come from S32.
  EXPECT_EQ(shortIntegerMode, SIM_2COMPL) << "32:2 is two's complement";
}

// Reading a marker also clears it, which the three calls in the loop rely on: one to discard old
// marks, one that must find the change, and one that must find nothing new.
TEST_F(SettingItemsTest, ModeChangesMarkTheStatusBar) {
  // The order matters. SetUp leaves degrees and two's complement, so RAD and UNSIGN come first as
  // real changes, and DEG and 2COMPL then change back. Swapped, the first run of a pair would
  // change nothing and leave no mark.
  struct { int16_t item; int32_t marker; } cases[] = {
    {ITM_RAD, SETTING_AMODE}, {ITM_DEG, SETTING_AMODE}, {ITM_UNSIGN, SETTING_SINT_MODE}, {ITM_2COMPL, SETTING_SINT_MODE},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(indexOfItems[c.item].itemCatalogName);
    // The result is ignored on purpose: the call drops a mark left by SetUp or by the previous
    // row.
    didSystemFlagChange(c.marker);
    runQuietly(c.item, indexOfItems[c.item].param);
    EXPECT_TRUE(didSystemFlagChange(c.marker)) << "a change marks it";
    runQuietly(c.item, indexOfItems[c.item].param);
    EXPECT_FALSE(didSystemFlagChange(c.marker)) << "the same mode again does not";
  }
}

// Calls the setter functions directly, without the item dispatcher, so arguments that number entry
// would not offer can be tried as well.
TEST_F(SettingItemsTest, SettersOfSingleValues) {
  fnSetBaseNr(1);
  EXPECT_EQ(dispBase, 0) << "base 1 is stored as 0";
  fnSetBaseNr(16);
  EXPECT_EQ(dispBase, 16);
  fnSetBaseNr(17);
  EXPECT_EQ(dispBase, 16) << "the formatter has no digits beyond base 16";
  // The range offered when the number is keyed in must agree with the setter's own limit of 16.
  // The comparison covers the low 16 bits of the packed range.
  EXPECT_EQ(indexOfItems[ITM_BASENR].tamMinMax & 0xFFFF, TAM_MIN_MAX(0, 16) & 0xFFFF);

  fnSetBCD(BCD9c);
  EXPECT_EQ(bcdDisplaySign, BCD9c);
  fnSetBCD(217);
  EXPECT_EQ(bcdDisplaySign, BCD9c) << "a value outside the three changes nothing";

  fnShoiXRepeats(3);
  EXPECT_EQ(displayStackSHOIDISP, 3);

  // One function serves both long-press settings and tells them apart by the argument's value. The
  // second call must therefore leave the M setting made by the first untouched, and 0 puts both
  // back to their defaults.
  fnLongPressSwitches(RBX_M14);
  fnLongPressSwitches(RBX_F1234);
  EXPECT_EQ(LongPressM, RBX_M14);
  EXPECT_EQ(LongPressF, RBX_F1234);
  fnLongPressSwitches(0);
  EXPECT_EQ(LongPressM, RBX_M1234);
  EXPECT_EQ(LongPressF, RBX_F124);

  // Starts from a base other than 0, so that the clearing done by fnInDefault can be seen.
  lastIntegerBase = 16;
  fnInDefault(ID_LI);
  EXPECT_EQ(Input_Default, ID_LI);
  EXPECT_EQ(lastIntegerBase, 0u);

  // Four different numbers, so a setter that wrote to a neighbouring group setting would show up
  // in the checks below.
  fnSettingsDispFormatGrpL(4);
  fnSettingsDispFormatGrp1L(2);
  fnSettingsDispFormatGrp1Lo(1);
  fnSettingsDispFormatGrpR(5);
  EXPECT_EQ(grpGroupingLeft, 4);
  EXPECT_EQ(grpGroupingGr1Left, 2);
  EXPECT_EQ(grpGroupingGr1LeftOverflow, 1);
  EXPECT_EQ(grpGroupingRight, 5);
}

// ISM, ADM, DMXX, DF and NDEC read X.
struct FromXCase {
  // Unlike SetterCase there is no argument: the setter runs with NOPARAM and takes its number from
  // X.
  int16_t     setter;
  const char *x;          // a real's text
  int16_t     getter;
  const char *pushed;
};

// The order of the rows matters, because an ignored value is recognised by the number the row
// before it left. ADM with 5 still reads 0 from the ADM 0 row, and REALDF with 6 still reads 2.
// DMX with 1 comes after 100, so its 9999 has been set by that row and not just kept.
TEST_F(SettingItemsTest, SettersFromXTakeIntegersAndIgnoreOthers) {
  static const FromXCase cases[] = {
    {ITM_SET_ISM,    "0",     ITM_GET_ISM,    "0"},
    {ITM_SET_ISM,    "3",     ITM_GET_ISM,    "-1"},
    {ITM_SET_ISM,    "5",     ITM_GET_ISM,    "-1"},
    {ITM_SET_ISM,    "1",     ITM_GET_ISM,    "1"},
    {ITM_SET_ADM,    "0",     ITM_GET_ADM,    "0"},
    {ITM_SET_ADM,    "5",     ITM_GET_ADM,    "0"},   // ignored
    {ITM_SET_ADM,    "-1",    ITM_GET_ADM,    "0"},   // ignored
    {ITM_SET_REALDF, "2",     ITM_GET_REALDF, "2"},
    {ITM_SET_REALDF, "6",     ITM_GET_REALDF, "2"},   // ignored
    {ITM_SET_NDEC,   "7",     ITM_GET_NDEC,   "7"},
    {ITM_SET_NDEC,   "40",    ITM_GET_NDEC,   "19"},
    {ITM_SET_DMX,    "100",   ITM_GET_DMX,    "100"},
    {ITM_SET_DMX,    "1",     ITM_GET_DMX,    "9999"},
    {ITM_SET_DMX,    "1e9",   ITM_GET_DMX,    "9999"},
  };
  for(const FromXCase &c : cases) {
    SCOPED_TRACE(std::string(indexOfItems[c.setter].itemCatalogName) + " with " + c.x);
    // X is a real here, not a long integer, so the rows also show that a real with a whole value
    // is accepted as an integer.
    setReal(REGISTER_X, c.x);
    ASSERT_EQ(runQuietly(c.setter, NOPARAM), ERROR_NONE);
    _setSystemFlag(FLAG_ASLIFT);
    ASSERT_EQ(runQuietly(c.getter, NOPARAM), ERROR_NONE);
    EXPECT_EQ(longX(), c.pushed);
  }
  // SCI was chosen by the REALDF row with 2. The REALDF 6 row and both NDEC rows ran after it and
  // must not have changed the format.
  EXPECT_EQ(displayFormat, DF_SCI) << "NDEC keeps the format";
}

// Tries five setters with three kinds of unsuitable X: a real with a fraction, a string and a
// matrix. Refusing means more than the error code: the type of X, the other stack levels and the
// settings must be as they were.
TEST_F(SettingItemsTest, SettersFromXRefuseWhatIsNoInteger) {
  for(int16_t setter : {ITM_SET_ISM, ITM_SET_ADM, ITM_SET_DMX, ITM_SET_REALDF, ITM_SET_NDEC}) {
    for(int kind = 0; kind < 3; kind++) {
      SCOPED_TRACE(std::string(indexOfItems[setter].itemCatalogName) + " kind " + std::to_string(kind));
      // The arguments go from X to T, which leaves 1, 2 and 3 in Y, Z and T for the check after
      // the setter has run.
      setStack("0", "1", "2", "3");
      if(kind == 0) {
        setReal(REGISTER_X, "2.5");
      }
      else if(kind == 1) {
        setString(REGISTER_X, "2");
      }
      else {
        setReal(REGISTER_X, "2");
        runQuietly(ITM_M_NEW, NOPARAM);   // a 1 x 2 matrix from Y = 1 and X = 2
        // M_NEW takes its dimensions from Y and X, so the upper levels are written again. The
        // check for 1 2 3 then holds for this kind as well.
        setReal(REGISTER_Y, "1");
        setReal(REGISTER_Z, "2");
        setReal(REGISTER_T, "3");
      }
      // Read after X has been prepared, so that the matrix or string is the reference and not the
      // 0 that setStack put there.
      const uint32_t typeOfX = getRegisterDataType(REGISTER_X);
      // Copies of the settings these setters could change. They are taken anew for each setter and
      // kind, just before the refused call.
      const uint8_t mode = shortIntegerMode, angle = currentAngularMode, format = displayFormat, digits = displayFormatDigits;
      const uint32_t den = denMax;
      EXPECT_EQ(runQuietly(setter, NOPARAM), ERROR_INVALID_DATA_TYPE_FOR_OP);
      EXPECT_EQ(getRegisterDataType(REGISTER_X), typeOfX);
      EXPECT_EQ(text(REGISTER_Y) + " " + text(REGISTER_Z) + " " + text(REGISTER_T), "1 2 3");
      EXPECT_EQ(shortIntegerMode, mode);
      EXPECT_EQ(currentAngularMode, angle);
      EXPECT_EQ(displayFormat, format);
      EXPECT_EQ(displayFormatDigits, digits);
      EXPECT_EQ(denMax, den);
    }
  }
}

// Getters share one contract: the result is a long integer, and the stack moves up by exactly one
// level.
TEST_F(SettingItemsTest, EveryGetterLiftsAndLeavesALongInteger) {
  for(int16_t getter : {ITM_RMODEQ, ITM_GET_ISM, ITM_WSIZEQ, ITM_GETSDIGS, ITM_GETFDIGS, ITM_GETRANGE, ITM_GETHIDE, ITM_GET_ADM,
                        ITM_GET_DMX, ITM_GET_REALDF, ITM_GET_NDEC, ITM_MEM, ITM_LASTERR}) {
    SCOPED_TRACE(indexOfItems[getter].itemCatalogName);
    setStack("10", "20", "30", "40");
    _setSystemFlag(FLAG_ASLIFT);
    ASSERT_EQ(runQuietly(getter, NOPARAM), ERROR_NONE);
    EXPECT_EQ(getRegisterDataType(REGISTER_X), dtLongInteger);
    // 10 was in X before the getter ran. After one lift 10, 20 and 30 stand in Y, Z and T, and the
    // 40 has dropped off the top.
    EXPECT_EQ(text(REGISTER_Y) + " " + text(REGISTER_Z) + " " + text(REGISTER_T), "10 20 30");
  }
}

TEST_F(SettingItemsTest, MemAndLastErrorTellWhatTheyRead) {
  // Read before MEM runs, because the pushed result itself takes memory. The number shown may
  // therefore be slightly smaller than this one but not larger.
  const uint32_t before = getFreeRamMemory();
  runQuietly(ITM_MEM, NOPARAM);
  EXPECT_EQ(temporaryInformation, TI_BYTES);
  const long shown = std::stol(longX());
  // X itself and the lifted register take a few blocks of what MEM saw
  EXPECT_LE(shown, (long)before);
  EXPECT_GE(shown, (long)before - 64);

  setString(REGISTER_X, "x");
  runQuietly(ITM_LN, NOPARAM);   // a string has no logarithm
  // Copied before LASTERR runs, since running another item can change lastErrorCode. The expected
  // text is built from this copy.
  const uint8_t code = lastErrorCode;
  ASSERT_NE(code, ERROR_NONE);
  runQuietly(ITM_LASTERR, NOPARAM);
  EXPECT_EQ(longX(), std::to_string(code));

  runQuietly(ITM_WSIZEQ, NOPARAM);
  EXPECT_EQ(temporaryInformation, TI_BITS);
}

// Covers both behaviours of the item, which FLAG_FRCYC selects: a plain toggle without it, a walk
// through four flag combinations with it.
TEST_F(SettingItemsTest, FractionTypeCycle) {
  // Without FRCYC: FRACT flips, or IRFRAC when IRFRQ is set.
  fnFractionType(NOPARAM);
  EXPECT_TRUE(getSystemFlag(FLAG_FRACT));
  fnFractionType(NOPARAM);
  EXPECT_FALSE(getSystemFlag(FLAG_FRACT));
  _setSystemFlag(FLAG_IRFRQ);
  // IRFRQ redirects the toggle: IRFRAC is switched and FRACT stays clear, where the same call
  // flipped FRACT a few lines above.
  fnFractionType(NOPARAM);
  EXPECT_TRUE(getSystemFlag(FLAG_IRFRAC));
  EXPECT_FALSE(getSystemFlag(FLAG_FRACT));

  // With FRCYC from all four clear: FRACT, IRFRAC+IRFRQ+PROPFR, IRFRAC+IRFRQ, FRACT+PROPFR, FRACT.
  _clearSystemFlag(FLAG_IRFRAC);
  _clearSystemFlag(FLAG_IRFRQ);
  _setSystemFlag(FLAG_FRCYC);
  // The start with all four flags clear is not part of the cycle. The fifth entry repeats the
  // first, which shows that the cycle closes after four steps.
  const char *expected[] = {"FRACT", "IRFRAC IRFRQ PROPFR", "IRFRAC IRFRQ", "PROPFR FRACT", "FRACT"};
  for(const char *state : expected) {
    fnFractionType(NOPARAM);
    std::string flags;
    // The order of this list fixes the order of the names in the text, which is why the fourth
    // state is written as PROPFR FRACT.
    for(auto [flag, name] : {std::pair{FLAG_IRFRAC, "IRFRAC"}, {FLAG_IRFRQ, "IRFRQ"}, {FLAG_PROPFR, "PROPFR"}, {FLAG_FRACT, "FRACT"}}) {
      if(getSystemFlag(flag)) {
        flags += (flags.empty() ? "" : " ") + std::string(name);
      }
    }
    EXPECT_EQ(flags, state);
  }
}

// One item works as a toggle: a comfort option that is on makes it switch them off, and with none
// on it switches them on. BASE_MYM ends up on and BASE_HOME off in both directions.
TEST_F(SettingItemsTest, SafeResetTwice) {
  for(int32_t flag : {FLAG_G_DOUBLETAP, FLAG_SHFT_4s, FLAG_HOME_TRIPLE, FLAG_FGLNFUL, FLAG_FGLNLIM, FLAG_BASE_MYM}) {
    _clearSystemFlag(flag);
  }
  // Of the options switched by the item, MYM_TRIPLE and FGLNLIM are on here, so the first call
  // must take the off direction although the others are clear.
  _setSystemFlag(FLAG_MYM_TRIPLE);
  _setSystemFlag(FLAG_BASE_HOME);
  _setSystemFlag(FLAG_FGLNLIM);
  // MyM triple is on: the first SRESET turns the comfort options off
  fnSafeReset(NOPARAM);
  for(int32_t flag : {FLAG_G_DOUBLETAP, FLAG_SHFT_4s, FLAG_HOME_TRIPLE, FLAG_FGLNFUL, FLAG_FGLNLIM, FLAG_MYM_TRIPLE, FLAG_BASE_HOME}) {
    EXPECT_FALSE(getSystemFlag(flag)) << flag;
  }
  EXPECT_TRUE(getSystemFlag(FLAG_BASE_MYM));
  // none is on now: the second turns them on
  fnSafeReset(NOPARAM);
  for(int32_t flag : {FLAG_G_DOUBLETAP, FLAG_SHFT_4s, FLAG_HOME_TRIPLE, FLAG_FGLNFUL, FLAG_BASE_MYM}) {
    EXPECT_TRUE(getSystemFlag(flag)) << flag;
  }
  for(int32_t flag : {FLAG_FGLNLIM, FLAG_MYM_TRIPLE, FLAG_BASE_HOME}) {
    EXPECT_FALSE(getSystemFlag(flag)) << flag;
  }
}

// A shorter word normally keeps just the low bits. In sign-and-magnitude that would lose the sign,
// which sits in the top bit, so it has to move to the new top bit. For 0x8000000000001234 and 8
// bits the magnitude gives 0x1234 & 0x7F = 0x34, and the sign adds 0x80, which makes 0xB4.
TEST_F(SettingItemsTest, ShrinkingTheWordSizeKeepsTheSignOfSignAndMagnitude) {
  struct { uint8_t mode; uint64_t word; uint64_t masked; } cases[] = {
    {SIM_SIGNMT, 0x8000000000000005ULL, 0x85},   // -5 stays -5
    {SIM_SIGNMT, 0x8000000000001234ULL, 0xB4},   // magnitude masked to 7 bits, sign kept
    {SIM_SIGNMT, 0x0000000000001234ULL, 0x34},
    {SIM_2COMPL, 0xFFFFFFFFFFFFFFFBULL, 0xFB},   // -5 in two's complement is masked as written
    {SIM_UNSIGN, 0x1234ULL,             0x34},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(c.word);
    // The row before left the word size at 8. It goes back to 64 before the new word is written,
    // so that the row's full 64 bits are there when the size shrinks.
    shortIntegerMode = SIM_2COMPL;
    fnSetWordSize(64);
    shortIntegerMode = c.mode;
    // The register is made a short integer of base 16 and its word is then written directly, so
    // the bit pattern gets there without passing through number entry or a conversion.
    reallocateRegister(REGISTER_X, dtShortInteger, SHORT_INTEGER_SIZE_IN_BLOCKS, 16);
    *REGISTER_SHORT_INTEGER_DATA(REGISTER_X) = c.word;
    fnSetWordSize(8);
    EXPECT_EQ((uint64_t)*REGISTER_SHORT_INTEGER_DATA(REGISTER_X), c.masked);
  }
}

// ---- Display-format items -------------------------------------------------

TEST_F(SettingItemsTest, FormatItemsAndTheirCycle) {
  // Calls the format functions directly and checks three things: the digits are limited to 19,
  // which items end the fraction display, and the order in which the cycle item visits the
  // formats.
  fnDisplayFormatFix(25);
  EXPECT_EQ(displayFormatDigits, 19) << "a program step out of range is clamped";

  fnDisplayFormatSci(2);
  // Fraction display is switched on first, so that DSP can be seen to end it. DSP changes the
  // digits but must keep the SCI format chosen above.
  _setSystemFlag(FLAG_FRACT);
  fnDisplayFormatDsp(4);
  EXPECT_EQ(displayFormat, DF_SCI);
  EXPECT_EQ(displayFormatDigits, 4);
  EXPECT_FALSE(getSystemFlag(FLAG_FRACT));

  _setSystemFlag(FLAG_FRACT);
  fnDisplayFormatTime(30);
  EXPECT_EQ(timeDisplayFormatDigits, 19);
  EXPECT_TRUE(getSystemFlag(FLAG_FRACT)) << "TDISP leaves the fraction display";

  fnDisplayFormatFix(3);
  // Starting from FIX, six steps visit the other five formats and come back to FIX. The digits
  // stay at 3 throughout.
  const uint8_t cycle[] = {DF_SCI, DF_ENG, DF_UN, DF_SF, DF_ALL, DF_FIX};
  for(uint8_t format : cycle) {
    fnDisplayFormatCycle(NOPARAM);
    EXPECT_EQ(displayFormat, format);
    EXPECT_EQ(displayFormatDigits, 3);
    EXPECT_EQ(DM_Cycling, 1);
  }
  // Choosing a format by its own item ends the cycling state, which the steps above had left at 1.
  fnDisplayFormatEng(3);
  EXPECT_EQ(DM_Cycling, 0);

  // With the prefix menu on top the first FSE gives UNIT, the second SIG.
  fnDisplayFormatFix(2);
  showSoftmenu(-MNU_PREFIX);
  fnDisplayFormatCycle(NOPARAM);
  // In the cycle tested above the step after FIX is SCI, so DF_UN here shows that the open prefix
  // menu changes the order.
  EXPECT_EQ(displayFormat, DF_UN);
  fnDisplayFormatCycle(NOPARAM);
  EXPECT_EQ(displayFormat, DF_SF);
}

// Set a format, put the value into X and let ROUND read back what is shown.
TEST_F(SettingItemsTest, RoundReadsTheShownValue) {
  // Counts the lines that got through to the end of the loop. The check against 28 fails when the
  // fixture file is cut short, where an empty loop would pass unnoticed.
  int cases = 0;
  for(const referenceAccuracy::FixtureLine &line : referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/settings/shownValues.txt")) {
    ASSERT_EQ(line.fields.size(), 4u);
    // On a fixture line the format comes first, then the digits, the radix mark, the value and the
    // number as shown.
    const std::string &format = line.name, &radix = line.fields[1], &value = line.fields[2], &shown = line.fields[3];
    const int digits = std::stoi(line.fields[0]);
    SCOPED_TRACE(format + " " + line.fields[0] + " " + radix + " " + value);
    gapItemRadix = radix == "," ? ITM_COMMA : ITM_PERIOD;
    gapItemLeft = radix == "," ? ITM_PERIOD : ITM_COMMA;   // the grouping mark of the preset with that radix
    // The name must be FIX, SCI or ENG. With another name none of the three calls would run and
    // the line would be tested in the format of the line before.
    if(format == "FIX") fnDisplayFormatFix((uint16_t)digits);
    if(format == "SCI") fnDisplayFormatSci((uint16_t)digits);
    if(format == "ENG") fnDisplayFormatEng((uint16_t)digits);
    setReal(REGISTER_X, value.c_str());
    temporaryInformation = TI_NO_INFO;
    ASSERT_EQ(runQuietly(ITM_ROUND2, NOPARAM), ERROR_NONE);
    real34_t expected, difference;
    stringToReal34(&expected, shown.c_str(), &ctxtReal34);
    // Compared by subtraction because a decimal number keeps its trailing zeros: 1.5 and 1.50
    // differ as text but their difference is zero.
    real34Subtract(&difference, REGISTER_REAL34_DATA(REGISTER_X), &expected, &ctxtReal34);
    EXPECT_TRUE(real34IsZero(&difference)) << "ROUND gave " << text(REGISTER_X);
    cases++;
  }
  EXPECT_EQ(cases, 28);
}

// ---- Rounding modes ---------------------------------------------------------

struct RoundingCase {
  int         mode;
  // The operation is sqrt or div, and another word is computed as a multiplication. For sqrt the
  // field rhs is read from the file but not used.
  std::string operation, lhs, rhs, result;
};

// A line without four fields is reported and left out, so the case count checked by
// ResultsFollowTheRoundingMode is wrong as well.
std::vector<RoundingCase> roundingCases(void) {
  std::vector<RoundingCase> cases;
  for(const referenceAccuracy::FixtureLine &line : referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/settings/roundingModes.txt")) {
    // EXPECT and an if, because ASSERT returns without a value and so cannot be used in a function
    // that returns a vector. The if keeps the field accesses within range.
    EXPECT_EQ(line.fields.size(), 4u);
    if(line.fields.size() == 4) {
      cases.push_back({std::stoi(line.name), line.fields[0], line.fields[1], line.fields[2], line.fields[3]});
    }
  }
  return cases;
}

// Works in the rounding mode in force, so the caller sets the mode first. The result is returned
// as text and is not affected when the mode is changed afterwards.
std::string computed(const RoundingCase &c) {
  if(c.operation == "sqrt") {
    SettingItemsTest::putReal(REGISTER_X, c.lhs.c_str());
    runQuietly(ITM_SQUAREROOTX, NOPARAM);
  }
  else {
    // The left operand goes into Y and the right one into X, since division computes Y / X.
    SettingItemsTest::putReal(REGISTER_Y, c.lhs.c_str());
    SettingItemsTest::putReal(REGISTER_X, c.rhs.c_str());
    runQuietly(c.operation == "div" ? ITM_DIV : ITM_MULT, NOPARAM);
  }
  return SettingItemsTest::realText(REGISTER_X);
}

// Reads a reference number and writes it out again, so that expected and computed values have the
// same notation. Reading rounds by the mode in ctxtReal34, so callers switch to half-even first.
std::string normalised(const std::string &text) {
  real34_t value;
  char buffer[64];
  stringToReal34(&value, text.c_str(), &ctxtReal34);
  return real34ToString(&value, buffer);
}

// The steps in the loop have a fixed order: set the mode, compute, go back to half-even, and then
// convert the reference text. Converting it earlier would let the mode under test affect the
// expected value.
TEST_F(SettingItemsTest, ResultsFollowTheRoundingMode) {
  const std::vector<RoundingCase> cases = roundingCases();
  ASSERT_EQ(cases.size(), 35u);
  for(const RoundingCase &c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + c.operation + " " + c.lhs + " " + c.rhs);
    ASSERT_EQ(runQuietly(ITM_RMODE, (uint16_t)c.mode), ERROR_NONE);
    const std::string result = computed(c);
    setRoundingMode(RM_HALF_EVEN);   // the exact reference text is read without rounding
    EXPECT_EQ(result, normalised(c.result));
  }
}

// Checks that a recalled rounding mode reaches the arithmetic and not just the variable: after
// each recall the reference calculations for that mode are run again.
TEST_F(SettingItemsTest, RecalledConfigurationBringsItsRoundingMode) {
  const std::vector<RoundingCase> cases = roundingCases();
  for(int mode = 0; mode < NUMBER_OF_ROUNDING_MODES; mode++) {
    SCOPED_TRACE(mode);
    setRoundingMode((uint8_t)mode);
    ASSERT_EQ(runQuietly(ITM_STOCFG, 50), ERROR_NONE);
    // Makes sure the recall has something to change. Mode 4 is a valid setting, so there are at
    // least five modes, and moving on by 3 with wrap-around cannot land on the same one.
    setRoundingMode((uint8_t)((mode + 3) % NUMBER_OF_ROUNDING_MODES));
    ASSERT_EQ(runQuietly(ITM_RCLCFG, 50), ERROR_NONE);
    EXPECT_EQ(roundingMode, mode);
    for(const RoundingCase &c : cases) {
      if(c.mode == mode) {
        const std::string result = computed(c);
        // Holds the recalled mode while the reference text is read in half-even. It is put back
        // afterwards because the next case must again be computed in that mode.
        const uint8_t kept = roundingMode;
        setRoundingMode(RM_HALF_EVEN);
        EXPECT_EQ(result, normalised(c.result)) << c.operation << " " << c.lhs;
        setRoundingMode(kept);
      }
    }
  }
}

// ---- The configuration register -------------------------------------------

TEST_F(SettingItemsTest, ConfigurationKeepsTheSevenFieldsAtTheirOffsets) {
  // These bytes form a stored layout, so the test checks their positions as well as a store and
  // recall. The values are chosen to show mistakes: a 15-character name that fills its 16 bytes
  // with the terminator, and numbers whose bytes all differ.
  Norm_Key_00.func = 0x1234;
  strcpy(Norm_Key_00.funcParam, "ABCDEFGHIJKLMNO");
  Norm_Key_00.used = true;
  displayStackSHOIDISP = 2;
  DM_Cycling = 1;
  LongPressM = RBX_M124;
  LongPressF = RBX_F1234;
  lastDenominator = 0x01020304;
  pcg32_srandom(42, 54);
  // A copy of the freshly seeded generator, because pcg32_global is seeded differently before the
  // recall. It serves as reference for the stored bytes and for the recalled state.
  const pcg32_random_t generator = pcg32_global;

  ASSERT_EQ(runQuietly(ITM_STOCFG, 60), ERROR_NONE);
  // Looks at raw bytes and not at the structure's members. A field that moved would still survive
  // store and recall, but it would no longer be found at its offset.
  const uint8_t *bytes = (const uint8_t *)getRegisterDataPointer(60);
  // Low byte first: 0x34 at 744 and 0x12 at 745 combine to 0x1234. The name takes bytes 746 to 761
  // with its terminator, which puts the used mark at 762.
  EXPECT_EQ(bytes[744] | bytes[745] << 8, 0x1234);
  EXPECT_EQ(std::string((const char *)bytes + 746, 15), "ABCDEFGHIJKLMNO");
  EXPECT_EQ(bytes[762], 1);
  EXPECT_EQ(bytes[785], 2);
  EXPECT_EQ(bytes[790], 1);
  EXPECT_EQ(bytes[792], RBX_M124);
  EXPECT_EQ(bytes[793], RBX_F1234);
  EXPECT_EQ(bytes[796] | bytes[797] << 8 | bytes[798] << 16 | bytes[799] << 24, 0x01020304);
  uint64_t state = 0, inc = 0;
  // Goes from the highest byte down and shifts the earlier ones up, which reads two 64-bit numbers
  // stored low byte first: the state from 808 to 815 and the increment from 816 to 823.
  for(int i = 7; i >= 0; i--) {
    state = state << 8 | bytes[808 + i];
    inc = inc << 8 | bytes[816 + i];
  }
  EXPECT_EQ(state, generator.state);
  EXPECT_EQ(inc, generator.inc);

  // Each of the seven fields gets another value before the recall. Otherwise the checks below
  // would pass even if the recall did nothing.
  memset(&Norm_Key_00, 0, sizeof(Norm_Key_00));
  displayStackSHOIDISP = 0;
  DM_Cycling = 0;
  LongPressM = RBX_M1234;
  LongPressF = RBX_F124;
  lastDenominator = 7;
  pcg32_srandom(1, 1);
  ASSERT_EQ(runQuietly(ITM_RCLCFG, 60), ERROR_NONE);
  EXPECT_EQ(Norm_Key_00.func, 0x1234);
  EXPECT_STREQ(Norm_Key_00.funcParam, "ABCDEFGHIJKLMNO");
  EXPECT_TRUE(Norm_Key_00.used);
  EXPECT_EQ(displayStackSHOIDISP, 2);
  EXPECT_EQ(DM_Cycling, 1);
  EXPECT_EQ(LongPressM, RBX_M124);
  EXPECT_EQ(LongPressF, RBX_F1234);
  EXPECT_EQ(lastDenominator, 0x01020304u);
  EXPECT_EQ(pcg32_global.state, generator.state);
  EXPECT_EQ(pcg32_global.inc, generator.inc);
}

// Needs no calculator fixture, as it touches nothing but the generator's global state. A fixture
// line holds the seed, the sequence number and eight expected outputs in hexadecimal.
TEST(RandomGenerator, SeedsAndStepsAsTheReference) {
  const auto lines = referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/settings/pcg32Sequence.txt");
  ASSERT_EQ(lines.size(), 4u);
  for(const referenceAccuracy::FixtureLine &line : lines) {
    SCOPED_TRACE(line.name + " " + line.fields[0]);
    ASSERT_EQ(line.fields.size(), 9u);
    pcg32_srandom(std::stoull(line.name), std::stoull(line.fields[0]));
    // Starts at 1 because field 0 is the sequence number. The outputs must be drawn in file order,
    // since each call advances the state.
    for(size_t i = 1; i < line.fields.size(); i++) {
      EXPECT_EQ(pcg32_random_r(&pcg32_global), (uint32_t)std::stoul(line.fields[i], nullptr, 16));
    }
  }
}

// ---- The confirmation question --------------------------------------------

struct ConfirmingItem {
  int16_t     item;
  const char *question;
};

// The position in this table links an item to its line in stateAfterYes, so a new item needs a
// line at the same place there.
const ConfirmingItem confirmingItems[] = {
  {ITM_DELALL,  "Delete all?"},
  {ITM_CLFALL,  "Clear all flags?"},
  {ITM_DELPALL, "Delete all programs?"},
  {ITM_CLREGS,  "Clear registers?"},
  {ITM_RESET,   "Reset?"},
  {ITM_CLVALL,  "Clear all user variables?"},
  {ITM_DELVALL, "Delete all user variables?"},
};

// The state of ConfirmationTest::state() after YES, item by item of the
// table above, from the prepared state "123 F5 DF16 var 7 programs 1".
const char *const stateAfterYes[] = {
  "0 - DF16 noVar programs 1",      // DELall: registers, flags, variables, programs; settings stay
  "123 - DF16 var 7 programs 1",    // CLFALL
  "123 F5 DF16 var 7 programs 1",   // DELPALL (only the empty program was there)
  "0 F5 DF16 var 7 programs 1",     // CLREGS
  "0 - noVar programs 1",           // RESET: the display format is the reset's own
  "123 F5 DF16 var 0 programs 1",   // CLVall clears the variable's value, keeps it
  "123 F5 DF16 noVar programs 1",   // DELVall
};
// Compares the lengths of the two tables. It cannot notice two lines that have been swapped, so
// the order has to be kept by hand.
static_assert(std::size(stateAfterYes) == std::size(confirmingItems));

class ConfirmationTest : public SettingItemsTest {
protected:
  // A state each of the seven items changes: register 10, user flag 5,
  // the display format, a named variable.
  void prepare(void) {
    // Calling this again restores what an earlier item cleared. The variable is found or created,
    // so it works whether or not Abc survived.
    setReal(10, "123");
    fnSetFlag(5);
    displayFormat = DF_FIX;
    displayFormatDigits = 6;
    const calcRegister_t variable = findOrAllocateNamedVariable("Abc");
    ASSERT_NE(variable, INVALID_VARIABLE);
    setReal(variable, "7");
    // Puts the first entry of the menu table on top, so a YES/NO menu seen later was opened by the
    // question under test.
    softmenuStack[0].softmenuId = 0;
  }

  // Register 10, user flag 5, the display format (unless left out), the
  // variable Abc and the number of programs.
  static std::string state(bool withFormat = true) {
    // Looks the variable up without creating it, so a deleted one is reported as noVar while a
    // cleared one shows its value. After prepare() the text is 123 F5 DF16 var 7 programs 1, where
    // DF16 is format 1 (FIX) followed by its 6 digits.
    const calcRegister_t variable = findNamedVariable("Abc");
    return text(10) + (getFlag(5) ? " F5" : " -")
           + (withFormat ? " DF" + std::to_string(displayFormat) + std::to_string(displayFormatDigits) : std::string())
           + (variable == INVALID_VARIABLE ? " noVar" : " var " + text(variable)) + " programs " + std::to_string(numberOfPrograms);
  }

  void ask(int16_t item) {
    // Success here means that the question was opened. The item's own work waits for the answer.
    ASSERT_EQ(runQuietly(item, indexOfItems[item].param), ERROR_NONE);
  }
};

// Goes through a whole question per item: ask, press an unrelated key, answer NO, call YES too
// late, ask again and leave with EXIT. The state text must stay the same at each checked step.
TEST_F(ConfirmationTest, EachItemAsksAndNoOrExitChangesNothing) {
  for(const ConfirmingItem &c : confirmingItems) {
    SCOPED_TRACE(c.question);
    prepare();
    const std::string before = state();
    // Switched on beforehand, so that the check below can see the question turn alpha entry off.
    _setSystemFlag(FLAG_ALPHA);
    ask(c.item);
    EXPECT_EQ(calcMode, CM_CONFIRMATION);
    // The mode to return to is remembered here. NO, YES and EXIT are all expected to end in
    // CM_NORMAL.
    EXPECT_EQ(previousCalcMode, CM_NORMAL);
    EXPECT_EQ(temporaryInformation, TI_ARE_YOU_SURE);
    EXPECT_FALSE(getSystemFlag(FLAG_ALPHA));
    EXPECT_FALSE(cursorEnabled);
    EXPECT_EQ(softmenu[softmenuStack[0].softmenuId].menuItem, -MNU_YESNO);
    EXPECT_STREQ(confirmationTI[getConfirmationTiId()].question, c.question);
    EXPECT_EQ(state(), before) << "asking changes nothing";

    // a key other than YES, NO or EXIT runs nothing
    runQuietly(ITM_CLX, NOPARAM);
    EXPECT_EQ(calcMode, CM_CONFIRMATION);

    // The answer must take the YES/NO menu away as well as restore the mode, or its softkeys would
    // still be offered with no question open.
    fnConfirmationNo(NOPARAM);
    EXPECT_EQ(calcMode, CM_NORMAL);
    EXPECT_NE(softmenu[softmenuStack[0].softmenuId].menuItem, -MNU_YESNO);
    EXPECT_EQ(state(), before);

    // YES once the question is over does nothing
    fnConfirmationYes(NOPARAM);
    // YES was called directly, past the dispatcher, so the function itself has to notice that no
    // question is waiting.
    EXPECT_EQ(state(), before);

    ask(c.item);
    fnKeyExit(NOPARAM);
    EXPECT_EQ(calcMode, CM_NORMAL);
    EXPECT_EQ(temporaryInformation, TI_NO_INFO);
    EXPECT_EQ(state(), before);
  }
}

TEST_F(ConfirmationTest, YesPerforms) {
  const char *const *after = stateAfterYes;
  for(size_t i = 0; i < std::size(confirmingItems); i++) {
    const ConfirmingItem &c = confirmingItems[i];
    SCOPED_TRACE(c.question);
    // The item before may have deleted variables, flags or registers. Setting up again gives each
    // item the same start, which the texts in stateAfterYes assume.
    SettingItemsTest::SetUp();
    prepare();
    ask(c.item);
    // Standard output is captured and thrown away, so that what an item prints does not end up in
    // the test log.
    testing::internal::CaptureStdout();
    fnConfirmationYes(NOPARAM);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(calcMode, CM_NORMAL);
    // For RESET the format is left out of the text, because the reset chooses its own. The check
    // that follows just requires that the prepared FIX 6 is gone.
    EXPECT_EQ(state(c.item != ITM_RESET), after[i]);
    if(c.item == ITM_RESET) {
      EXPECT_FALSE(displayFormat == DF_FIX && displayFormatDigits == 6);
    }
  }
}

// While a question waits, an item other than the answers is refused with a
// short message whether it is keyed, picked (runFunction) or run by a script
// (the dispatcher itself): the question stays, nothing changes, and the
// answer given afterwards still does what was asked.
TEST_F(ConfirmationTest, OtherItemsAreRefusedAndTheQuestionStays) {
  struct Refused {
    int16_t item;
    bool    picked;   // through runFunction (a key or a softkey), else as a script runs it
  };
  // The selection covers different ways of being refused: functions that would change X, STO,
  // which would ask for a register, and CLREGS, which would open a question of its own over the
  // waiting one.
  const Refused refused[] = {
    {ITM_ms, true}, {ITM_ms, false}, {ITM_CC, true}, {ITM_sin, false}, {ITM_STO, true}, {ITM_CLREGS, false},
  };
  for(size_t i = 0; i < std::size(confirmingItems); i++) {
    const ConfirmingItem &c = confirmingItems[i];
    SettingItemsTest::SetUp();
    prepare();
    // Gives the refused functions a number to work on, so that one which ran after all would be
    // seen in X.
    setReal(REGISTER_X, "7");
    const std::string before = state();
    ask(c.item);
    for(const Refused &r : refused) {
      SCOPED_TRACE(std::string(c.question) + " then " + indexOfItems[r.item].itemCatalogName + (r.picked ? " picked" : " from a script"));
      // Both are cleared for each attempt, so the error found afterwards belongs to this item. The
      // refusal has to be an ordinary error and not the bug screen.
      bugScreenCount = 0;
      lastErrorCode  = ERROR_NONE;
      testing::internal::CaptureStdout();
      if(r.picked) {
        runFunction(r.item);
      }
      else {
        reallyRunFunction(r.item, indexOfItems[r.item].param);
      }
      testing::internal::GetCapturedStdout();
      EXPECT_EQ(bugScreenCount, 0) << lastBugScreenText;
      EXPECT_EQ(lastErrorCode, ERROR_OPERATION_UNDEFINED);
      EXPECT_EQ(calcMode, CM_CONFIRMATION);
      EXPECT_EQ(tam.mode, 0) << "no argument entry opened";
      EXPECT_EQ(softmenu[softmenuStack[0].softmenuId].menuItem, -MNU_YESNO);
      EXPECT_EQ(text(REGISTER_X), "7");
      EXPECT_EQ(state(), before);
    }
    lastErrorCode = ERROR_NONE;
    testing::internal::CaptureStdout();
    // YES takes the same path that refused the picked items above, so this also shows that the
    // refusal lets the answers through.
    runFunction(ITM_YES);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(calcMode, CM_NORMAL) << c.question;
    EXPECT_EQ(state(c.item != ITM_RESET), stateAfterYes[i]) << c.question;
  }
}

TEST_F(ConfirmationTest, AQuestionForNoItemIsTheDefaultOne) {
  // fnSetBCD has no question of its own in the table, so the lookup falls back to the general one.
  setConfirmationMode(fnSetBCD);
  EXPECT_STREQ(confirmationTI[getConfirmationTiId()].question, "Are you sure?");
  // Closes the question again, so the test does not end in confirmation mode.
  fnConfirmationNo(NOPARAM);
}

// Checks items whose visible effect is a menu or a message: which menu is on top of the stack, or
// which temporary information is set.
TEST_F(SettingItemsTest, MenuAndScreenItems) {
  fnMenuGapRX(NOPARAM);
  EXPECT_EQ(softmenu[softmenuStack[0].softmenuId].menuItem, -MNU_GAP_RX);
  fnCFGsettings(NOPARAM);
  EXPECT_NE(tam.mode, 0) << "the flag to flip is asked for";
  EXPECT_EQ(softmenu[softmenuStack[0].softmenuId].menuItem, -MNU_SYSFL);
  // CFGsettings has opened an argument entry. It is closed here so that the next two items run
  // from the normal state.
  leaveTamModeIfEnabled();
  fnVersion(NOPARAM);
  EXPECT_EQ(temporaryInformation, TI_VERSION);
  fnWho(NOPARAM);
  EXPECT_EQ(temporaryInformation, TI_WHO);
}

// From the keys: while the question is open the keys run nothing, the
// softkeys YES (first) and NO (sixth) answer it.
class ConfirmationKeysTest : public KeySequenceTest {
protected:
  // Plays a complete stroke, press and release with a pause after each, on the path a real softkey
  // takes. n must be a single digit, since it is turned into one character: 6 becomes the text 6.
  void softkey(int n) {
    const std::string key(1, (char)('0' + n));
    const keyPressEvent_t event = {KEY_EVENT_PRESS, 1};
    btnFnPressed(nullptr, &event, key.c_str());
    wait(50);
    btnFnReleased(nullptr, nullptr, key.c_str());
    wait(50);
  }
};

// Repeats the confirmation rules through the keyboard. Register 10 tells whether CLREGS ran, and
// the stack tells whether one of the other keys did anything.
TEST_F(ConfirmationKeysTest, OnlyYesNoAndExitAnswer) {
  testing::internal::CaptureStdout();
  setStack("1", "2", "3", "4");
  setReal(10, "123");
  runFunction(ITM_CLREGS);
  ASSERT_EQ(calcMode, CM_CONFIRMATION);
  // A mix of digit, operator, function, editing and menu keys. Both the question and the stack
  // must survive them.
  keys({"5", "+", "ENTER", "SQRT", "CHS", "BACKSPACE", "UP"});
  EXPECT_EQ(calcMode, CM_CONFIRMATION);
  EXPECT_EQ(stack(), "1 2 3 4");
  EXPECT_EQ(text(10), "123");
  softkey(6);   // NO
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(text(10), "123");

  runFunction(ITM_CLREGS);
  keys({"EXIT"});
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(text(10), "123");

  runFunction(ITM_CLREGS);
  softkey(1);   // YES
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(text(10), "0");
  // CLREGS has emptied register 10, but the stack levels are not among the registers it clears.
  EXPECT_EQ(stack(), "1 2 3 4");
  testing::internal::GetCapturedStdout();
}

}  // namespace
