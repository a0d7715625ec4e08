// Flags: storage, change bits, protection, side effects and the flag items.
#include "core/entryState.h"
#include "settings/settingToggles.h"
#include "core/temporaryInformation.h"
#include "support/calculatorFixture.h"

#include "core/programState.h"

namespace {

using Flags = CalculatorTest;

// The low bits hold the flag number, 0x8000 is present in all three codes, and 0x4000 marks
// protection: 0xc023 is protected flag 35, 0x8040 is unprotected flag 64.
TEST_F(Flags, CodesCarryNumberAndProtection) {
  EXPECT_EQ(FLAG_ASLIFT, 0xc023);
  EXPECT_EQ(FLAG_TDM24, 0x8000);
  EXPECT_EQ(FLAG_MONIT, 0x8040);
  EXPECT_EQ(NUMBER_OF_SYSTEM_FLAGS, 105);
  setSystemFlag(FLAG_MONIT);  // number 64 lives in the second word
  EXPECT_EQ(systemFlags1 & 1u, 1u);
}

TEST_F(Flags, UserLetteredAndLocalFlags) {
  fnSetFlag(215);
  // Flag 215 is kept at bit 116 of the global flags, which is bit 4 of word 7 (116 = 7 * 16 + 4).
  EXPECT_EQ((globalFlags[116 / 16] >> (116 % 16)) & 1, 1);
  fnIsFlagSet(215);
  EXPECT_EQ(temporaryInformation, TI_TRUE);
  fnSetFlag(7);
  fnSetFlag(111);
  fnClFAll(CONFIRMED);
  EXPECT_FALSE(getFlag(215));
  EXPECT_FALSE(getFlag(7));
  EXPECT_FALSE(getFlag(111));
  EXPECT_EQ(temporaryInformation, TI_CLEAR_ALL_FLAGS);

  // Without local data a local flag changes nothing and raises no error.
  testing::internal::CaptureStdout();
  fnSetFlag(120);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("no local flags defined!"), std::string::npos);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  // Asking for zero local registers still provides the local flags.
  allocateLocalRegisters(0);
  fnSetFlag(120);
  EXPECT_TRUE(getFlag(120));
  // Local flags are numbered from 112, so flag 120 is bit 8. Flag 150 would be local flag 38,
  // above the last one, 31; reading it answers false and leaves the reason in tmpString.
  EXPECT_EQ(*currentLocalFlags, 1u << 8);
  EXPECT_FALSE(getFlag(150));
  EXPECT_STREQ(tmpString, "there is no local flag above .31 (150)");
}

// The answer describes the flag before the action. fnIsFlagSetFlip on a set flag answers TI_TRUE
// and leaves it clear; fnIsFlagSetSet on a clear flag answers TI_FALSE and leaves it set.
TEST_F(Flags, CombinedTestsTestFirstThenAct) {
  const struct { void (*item)(uint16_t); bool before; uint8_t answer; bool after; } cases[] = {
    {fnIsFlagSetClear, true, TI_TRUE, false},
    {fnIsFlagSetClear, false, TI_FALSE, false},
    {fnIsFlagClearSet, false, TI_TRUE, true},
    {fnIsFlagClearFlip, true, TI_FALSE, false},
    {fnIsFlagSetSet, false, TI_FALSE, true},
    {fnIsFlagSetFlip, true, TI_TRUE, false},
    {fnIsFlagClearClear, true, TI_FALSE, false},
  };
  for(const auto &c : cases) {
    // Each row sets its own starting state, because the item of the row before may have changed
    // flag 5.
    if(c.before) fnSetFlag(5); else fnClearFlag(5);
    c.item(5);
    EXPECT_EQ(temporaryInformation, c.answer);
    EXPECT_EQ(getFlag(5), c.after);
  }
}

TEST_F(Flags, ProtectedFlagsRefuseTheItemsButNotTheProgram) {
  testing::internal::CaptureStdout();
  // The flag is cleared first so that a set that slipped through would show. The protection is
  // checked by fnSetFlag; setSystemFlag and clearSystemFlag change the flag regardless.
  clearSystemFlag(FLAG_ASLIFT);
  fnSetFlag(FLAG_ASLIFT);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_WRITE_PROTECTED_SYSTEM_FLAG);
  EXPECT_FALSE(getSystemFlag(FLAG_ASLIFT));
  EXPECT_NE(out.find("protected system flag (35)!"), std::string::npos);
  setSystemFlag(FLAG_ASLIFT);
  EXPECT_TRUE(getSystemFlag(FLAG_ASLIFT));
}

TEST_F(Flags, ChangeBitsMarkOnlyRealChanges) {
  setSystemFlag(FLAG_CPXRES);
  EXPECT_TRUE(didSystemFlagChange(FLAG_CPXRES));
  // Asking also takes the mark away, so a second question without a change in between answers
  // false.
  EXPECT_FALSE(didSystemFlagChange(FLAG_CPXRES));
  setSystemFlag(FLAG_CPXRES);  // already set
  EXPECT_FALSE(didSystemFlagChange(FLAG_CPXRES));
  // Two flips bring the old value back, yet the flag counts as changed: the mark records that a
  // change took place, not a difference in value.
  flipSystemFlag(FLAG_CPXRES);
  flipSystemFlag(FLAG_CPXRES);
  EXPECT_TRUE(didSystemFlagChange(FLAG_CPXRES));
  setAllSystemFlagChanged();
  EXPECT_TRUE(didSystemFlagChange(FLAG_NORM));
  EXPECT_TRUE(didSystemFlagChange(SETTING_PRINTERICON));
}

// Setting FLAG_IRFRAC turns FLAG_FRACT off and FLAG_IRFRQ on; setting FLAG_FRACT turns both of the
// others off again.
TEST_F(Flags, ExclusivePartners) {
  setSystemFlag(FLAG_IRFRAC);
  EXPECT_FALSE(getSystemFlag(FLAG_FRACT));
  EXPECT_TRUE(getSystemFlag(FLAG_IRFRQ));
  setSystemFlag(FLAG_FRACT);
  EXPECT_FALSE(getSystemFlag(FLAG_IRFRAC));
  EXPECT_FALSE(getSystemFlag(FLAG_IRFRQ));
  setSystemFlag(FLAG_SBtime);
  setSystemFlag(FLAG_SBwoy);
  EXPECT_FALSE(getSystemFlag(FLAG_SBtime));
  // A base is put in place so that its reset to 0 by the flip can be seen.
  lastIntegerBase = 16;
  flipSystemFlag(FLAG_SBfrac);
  EXPECT_EQ(lastIntegerBase, 0u);
}

TEST_F(Flags, SettingsToggles) {
  SetSetting(SS_8);
  EXPECT_TRUE(getSystemFlag(FLAG_SSIZE8));
  SetSetting(SS_4);
  EXPECT_FALSE(getSystemFlag(FLAG_SSIZE8));
  SetSetting(FLAG_CPXRES);
  EXPECT_TRUE(getSystemFlag(FLAG_CPXRES));
  // The two flags exclude each other: switching FLAG_DENFIX on switches FLAG_DENANY off.
  SetSetting(FLAG_DENANY);
  SetSetting(FLAG_DENFIX);
  EXPECT_TRUE(getSystemFlag(FLAG_DENFIX));
  EXPECT_FALSE(getSystemFlag(FLAG_DENANY));
  // The setting steps through a cycle and is back at 0 after three calls.
  for(int i = 0; i < 3; i++) {
    SetSetting(JC_SS);
  }
  EXPECT_EQ(scrLock, 0);
  alphaCase = 7;
  SetSetting(JC_UC);
  EXPECT_EQ(alphaCase, AC_LOWER);
  SetSetting(JC_UC);
  EXPECT_EQ(alphaCase, AC_UPPER);
  testing::internal::CaptureStdout();
  SetSetting(FLAG_PRTACT);  // printing is switched by the printer items only
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_WRITE_PROTECTED_SYSTEM_FLAG);
}

// The flag and the mode move together: setting it through the item enters CM_AIM, flipping it back
// returns to CM_NORMAL.
TEST_F(Flags, AlphaFlagFollowsTheMode) {
  fnSetFlag(FLAG_ALPHA);
  EXPECT_EQ(calcMode, CM_AIM);
  EXPECT_TRUE(getSystemFlag(FLAG_ALPHA));
  fnFlipFlag(FLAG_ALPHA);
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_FALSE(getSystemFlag(FLAG_ALPHA));
}

TEST_F(Flags, SystemFlagItemsAnswerTrueOrFalse) {
  setSystemFlag(FLAG_POLAR);
  fnGetSystemFlag(FLAG_POLAR);
  EXPECT_EQ(temporaryInformation, TI_TRUE);
  fnGetSystemFlag(FLAG_CPXj);
  EXPECT_EQ(temporaryInformation, TI_FALSE);
}

TEST_F(Flags, UndoRestoresFlagWordsButNotSolving) {
  setSystemFlag(FLAG_CPXRES);
  saveForUndo();
  clearSystemFlag(FLAG_CPXRES);
  // This flag is set after the save, so a plain restore of all flag words would lose it; undo has
  // to carry its present value over.
  setSystemFlag(FLAG_SOLVING);
  undo();
  EXPECT_TRUE(getSystemFlag(FLAG_CPXRES));
  EXPECT_TRUE(getSystemFlag(FLAG_SOLVING));
}

}  // namespace
