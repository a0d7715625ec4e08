// Times and D.MS angles: H.MMSS and hours made times, the sexagesimal
// parts of times and angles with the rounding that carries, the .ms toggle
// and its inverse, zyx->T and T->zyx, and ->I between the integer types.
// Expectations are worked out by hand.
#include "support/elementaryFunctionTest.h"

#include "core/entryState.h"
#include "core/items.h"
#include "mathematics/timeConversions.h"
#include "support/dateTimeRegisters.h"

#include <cstdio>
#include <string>

namespace {

// Fixture for the time and angle items. The tests share one pattern: load registers, run an item,
// then compare the type and value of a register with the error code or temporaryInformation. Later
// steps often start from what an earlier run left in X, so their order counts.
class TimeConversions : public ElementaryFunctionTest {
protected:
  // The seconds of a time register, or "type N".
  static std::string seconds(calcRegister_t regist) {
    // The type is tested before the data are read as a real34. Another type gives the text "type
    // N", which matches no expected number and names the wrong type in the failure message.
    if(getRegisterDataType(regist) != dtTime) {
      return "type " + std::to_string(getRegisterDataType(regist));
    }
    real_t s;
    real34ToReal(REGISTER_REAL34_DATA(regist), &s);
    char text[64];
    realToString(&s, text);
    return text;
  }

  // The type must be a plain real34, so a time that holds the same number fails. The tolerance
  // handed to near is 0.
  static bool isValue(calcRegister_t regist, const char *expected) {
    return getRegisterDataType(regist) == dtReal34 && near(REGISTER_REAL34_DATA(regist), expected, 0);
  }
};

TEST_F(TimeConversions, NumbersBecomeTimes) {
  struct Case {
    int16_t item;
    const char *x, *seconds;
  };
  // 1.3045 is 1 h 30 min 45 s: 3600 + 1800 + 45 = 5445. The 75 seconds of 1.3075 are accepted and
  // carried, giving 5475. 1.5 as plain hours is 5400.
  const Case cases[] = {
    {ITM_HMStoTM, "1.3045", "5445"}, {ITM_HMStoTM, "1.3075", "5475"}, {ITM_HMStoTM, "-0.3", "-1800"},
    {ITM_HRtoTM, "1.5", "5400"},
  };
  for(const Case &c : cases) {
    setReal(REGISTER_X, c.x);
    runAsInTable(c.item);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.x;
    real_t got, want;
    real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), &got);
    stringToReal(&want, c.seconds, &ctxtReal75);
    EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtTime) << c.x;
    EXPECT_TRUE(realCompareEqual(&got, &want)) << c.x << " gave " << seconds(REGISTER_X);
  }

  setReal(REGISTER_X, "1.5", amDegree);
  runAsInTable(ITM_HMStoTM);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);

  // Z, Y and X are hours, minutes and seconds: 3600 + 75 * 60 + 30.9 = 8130.9, of which the whole
  // seconds stay. Three operands become one result, so the 8 in T drops to Y.
  setReal(REGISTER_Z, "1");
  setReal(REGISTER_Y, "75");
  setReal(REGISTER_X, "30.9");
  setReal(REGISTER_T, "8");
  runAsInTable(ITM_toTIME);
  EXPECT_EQ(seconds(REGISTER_X), "8130");
  EXPECT_EQ(text(REGISTER_Y), "8");

  // An angle tag on the hours alone is enough for the refusal.
  setReal(REGISTER_Z, "1", amRadian);
  setReal(REGISTER_Y, "2");
  setReal(REGISTER_X, "3");
  runAsInTable(ITM_toTIME);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
}

TEST_F(TimeConversions, PartsOfTimesAndAngles) {
  struct Case {
    bool angle;
    const char *value;
    const char *hour, *minute, *second;
  };
  // Each part carries the sign, hence -0 seconds for -5400. Just under 3600 s, rounding carries
  // from seconds through minutes into 1 h 0 min 0 s. The angle has 45.678 seconds, of which the
  // expected 45.67 keeps two decimals, cut and not rounded.
  const Case cases[] = {
    {false, "5445.5", "1", "30", "45.5"},
    {false, "-5400", "-1", "-30", "-0"},
    {false, "3599.99999999999999999", "1", "0", "0"},
    {true, "12.51268833333333333333333333333333", "12", "30", "45.67"},
  };
  const int16_t items[3] = {ITM_HR_DEG, ITM_MINUTE, ITM_SECOND};
  for(const Case &c : cases) {
    const char *expected[3] = {c.hour, c.minute, c.second};
    for(int i = 0; i < 3; i++) {
      // X is loaded again for each item, since the run before replaced it with one part.
      if(c.angle) {
        setReal(REGISTER_X, c.value, amDMS);
      }
      else {
        setTime(REGISTER_X, c.value);
      }
      runAsInTable(items[i]);
      EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.value;
      EXPECT_TRUE(isValue(REGISTER_X, expected[i])) << c.value << " part " << i << " gave " << text(REGISTER_X);
    }
  }

  // One operand becomes three results, so the 9 in Y rises two levels to T.
  setTime(REGISTER_X, "5445");
  setReal(REGISTER_Y, "9");
  runAsInTable(ITM_TIMEto);
  EXPECT_TRUE(isValue(REGISTER_Z, "1"));
  EXPECT_TRUE(isValue(REGISTER_Y, "30"));
  EXPECT_TRUE(isValue(REGISTER_X, "45"));
  EXPECT_EQ(text(REGISTER_T), "9");

  setReal(REGISTER_X, "2");
  runAsInTable(ITM_MINUTE);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(text(REGISTER_X), "2");
}

TEST_F(TimeConversions, TheMsToggleAndItsInverse) {
  setReal(REGISTER_L, "77");
  // A plain 2.5 counts as hours and becomes 9000 s. From then on the item alternates between the
  // time and the D.MS angle 2.5.
  setReal(REGISTER_X, "2.5");
  runAsInTable(ITM_ms);
  EXPECT_TRUE(isTime(REGISTER_X, "9000")) << seconds(REGISTER_X);
  runAsInTable(ITM_ms);
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amDMS);
  EXPECT_TRUE(nearX("2.5", 0)) << text(REGISTER_X);
  runAsInTable(ITM_ms);
  EXPECT_TRUE(isTime(REGISTER_X, "9000")) << seconds(REGISTER_X);
  EXPECT_EQ(text(REGISTER_L), "77") << ".ms leaves last X alone";

  setReal(REGISTER_X, "1", amRadian);
  runAsInTable(ITM_ms);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);

  // 307 s are 5 min 7 s, and both parts are padded to two digits: 0.0507.
  setTime(REGISTER_X, "307");
  runAsInTable(ITM_msTo);
  EXPECT_TRUE(isValue(REGISTER_X, "0.0507")) << text(REGISTER_X);
  EXPECT_EQ(temporaryInformation, TI_FROM_MS_TIME);

  setTime(REGISTER_X, "45045.5");
  runAsInTable(ITM_msTo);
  EXPECT_TRUE(isValue(REGISTER_X, "12.30455")) << text(REGISTER_X);

  setReal(REGISTER_X, "12.5125", amDMS);  // 12°30'45"
  runAsInTable(ITM_msTo);
  EXPECT_TRUE(isValue(REGISTER_X, "12.3045")) << text(REGISTER_X);
  EXPECT_EQ(temporaryInformation, TI_FROM_MS_DEG);

  setReal(REGISTER_X, "5");
  runAsInTable(ITM_msTo);
  EXPECT_EQ(text(REGISTER_X), "5");

  // 1.3045 is 1 + 30/60 + 45/3600 = 1.5125 hours, and the next item goes back.
  setReal(REGISTER_X, "1.3045");
  runAsInTable(ITM_HMStoHR);
  EXPECT_TRUE(isValue(REGISTER_X, "1.5125")) << text(REGISTER_X);
  setReal(REGISTER_X, "1.5125");
  runAsInTable(ITM_HRtoHMS);
  EXPECT_TRUE(isValue(REGISTER_X, "1.3045")) << text(REGISTER_X);
}

TEST_F(TimeConversions, ToIntegerTypes) {
  fnSetWordSize(8);
  // 300 exceeds the 255 that 8 bits can hold. The flag is cleared first so that an old overflow
  // can't satisfy the check.
  setLongInteger(REGISTER_X, "300");
  clearSystemFlag(FLAG_OVERFLOW);
  runAsInTable(ITM_RI);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtShortInteger);
  EXPECT_TRUE(getSystemFlag(FLAG_OVERFLOW));
  EXPECT_EQ(temporaryInformation, TI_DATA_LOSS);

  shortIntegerMode = SIM_UNSIGN;
  setLongInteger(REGISTER_X, "-1");
  runAsInTable(ITM_RI);
  EXPECT_EQ(temporaryInformation, TI_DATA_NEG_OVRFL);
  // Two's complement must be back before the last step, where the word 0xfe reads as 254 - 256 =
  // -2.
  shortIntegerMode = SIM_2COMPL;

  setLongInteger(REGISTER_X, "100");
  clearSystemFlag(FLAG_OVERFLOW);
  runAsInTable(ITM_RI);
  EXPECT_EQ(word(REGISTER_X), 100u);
  EXPECT_FALSE(getSystemFlag(FLAG_OVERFLOW));

  setShortIntegerWord(REGISTER_X, 0xfe, 16);
  runAsInTable(ITM_RI);
  EXPECT_EQ(longText(REGISTER_X), "-2");
}

// ->I while a number is being typed: number entry answers it itself when
// the integer typed waits on its base, and the item then leaves X alone.
TEST_F(TimeConversions, ToIntegerLeavesXWhileTheTypedIntegerWaitsOnItsBase) {
  struct Case {
    uint8_t     mode, numberPart;
    const char *typed;
    uint32_t    base;
    bool        converts;
  };
  const Case cases[] = {
    {CM_NIM,    NP_INT_BASE, "+12#",  0,  false},   // the base mark typed last
    {CM_NIM,    NP_INT_BASE, "+12#1", 0,  true},    // ... its base begun
    {CM_NIM,    NP_INT_BASE, "",      0,  true},
    {CM_NIM,    NP_INT_10,   "+12",   16, false},   // decimal digits with a base chosen
    {CM_NIM,    NP_INT_10,   "+12",   0,  true},
    {CM_NIM,    NP_INT_16,   "+1A",   16, true},    // only decimal digits wait
    {CM_NORMAL, NP_INT_BASE, "+12#",  0,  true},    // no number entry
    {CM_NORMAL, NP_INT_10,   "+12",   16, true},
  };
  fnSetWordSize(64);
  for(const Case &c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " part " + std::to_string(c.numberPart) + " base " + std::to_string(c.base) + " mode " + std::to_string(c.mode));
    // X is loaded for every case, because a converting case leaves a short integer there.
    setLongInteger(REGISTER_X, "100");
    calcMode        = c.mode;
    nimNumberPart   = c.numberPart;
    lastIntegerBase = c.base;
    snprintf(aimBuffer, AIM_BUFFER_LENGTH, "%s", c.typed);
    fnZorb_2SI(NOPARAM);
    EXPECT_EQ(getRegisterDataType(REGISTER_X), c.converts ? (uint32_t)dtShortInteger : (uint32_t)dtLongInteger);
    if(!c.converts) {
      EXPECT_EQ(longText(REGISTER_X), "100");
      EXPECT_EQ(lastIntegerBase, c.base) << "the pending base stays";
    }
  }
  // The entry state is global, so it is put back for the tests that follow.
  calcMode        = CM_NORMAL;
  nimNumberPart   = NP_EMPTY;
  lastIntegerBase = 0;
  aimBuffer[0]    = 0;
}

}  // namespace
