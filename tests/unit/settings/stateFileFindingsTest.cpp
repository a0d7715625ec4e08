// Save and state files the fuzz target of their reader found faults with,
// kept as fixtures (tests/data/files/stateFileFindings/): each is refused in
// every load mode, changes nothing of a calculator holding local registers
// and keys of its own, and leaves a sound memory image.
#include "support/calculatorFixture.h"

#include "core/programState.h"
#include "settings/backupFile.h"
#include "settings/reset.h"
#include "settings/stateFile.h"

#include <fstream>
#include <sstream>
#include <string>

namespace {

const std::string folder = std::string(TEST_SOURCE_DIR) + "/data/files/stateFileFindings/";

std::string fixture(const std::string &name) {
  std::ifstream in(folder + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class StateFileFindingsTest : public CalculatorTest {
protected:
  // The calculator before each load: two local registers and a key of its own.
  static void calculatorWithLocalsAndKeys(void) {
    doFnReset(CONFIRMED, false);
    allocateLocalRegisters(2);
    setReal(FIRST_LOCAL_REGISTER + 1, "7");
    kbd_usr[3].primary = ITM_ADD;
    lastErrorCode = ERROR_NONE;
  }
};

TEST_F(StateFileFindingsTest, EachIsRefusedInEveryLoadMode) {
  std::ifstream list(folder + "cases.txt");
  int cases = 0;
  for(std::string line; std::getline(list, line);) {
    if(line.empty() || line[0] == '#') {
      continue;
    }
    const std::string name = line.substr(0, line.find(" | "));
    const std::string reason = line.substr(line.find(" | ") + 3);
    const std::string text = fixture(name);
    ASSERT_FALSE(text.empty()) << name;
    for(uint16_t mode = LM_ALL; mode <= LM_REGISTERS_PARTIAL; mode++) {
      calculatorWithLocalsAndKeys();
      const std::string before = backupImage();
      std::string problem;
      EXPECT_FALSE(loadStateFromText(text, mode, 0, 10, 0, &problem)) << name << " in mode " << mode;
      EXPECT_NE(problem.find(reason), std::string::npos) << name << " in mode " << mode << ": " << problem;
      EXPECT_TRUE(backupImage() == before) << name << " in mode " << mode << ": the calculator changed";
      EXPECT_TRUE(memoryImageIsSound(&problem)) << name << ": " << problem;
    }
    cases++;
  }
  EXPECT_EQ(cases, 2);
}

// The same sections, each once, load: the refusal is for the repetition.
TEST_F(StateFileFindingsTest, EachSectionOnceIsTaken) {
  std::string keys = fixture("repeatedKeyAssignments.sqk");
  keys.erase(keys.rfind("KEYBOARD_ASSIGNMENTS"), keys.find("OTHER_CONFIGURATION_STUFF") - keys.rfind("KEYBOARD_ASSIGNMENTS"));
  calculatorWithLocalsAndKeys();
  std::string problem;
  ASSERT_TRUE(loadStateFromText(keys, LM_SYSTEM_STATE, 0, 0, 0, &problem)) << problem;
  EXPECT_EQ(kbd_usr[3].keyId, 4);
  EXPECT_EQ(kbd_usr[3].primary, 0);
  EXPECT_TRUE(memoryImageIsSound(&problem)) << problem;

  std::string locals = fixture("repeatedLocalRegisters.sqk");
  locals.erase(locals.rfind("LOCAL_REGISTERS"), locals.find("OTHER_CONFIGURATION_STUFF") - locals.rfind("LOCAL_REGISTERS"));
  calculatorWithLocalsAndKeys();
  ASSERT_TRUE(loadStateFromText(locals, LM_REGISTERS, 0, 0, 0, &problem)) << problem;
  // Three local registers, R.01 the date of the file; the entries of
  // unknown types are skipped.
  ASSERT_EQ(currentNumberOfLocalRegisters, 3);
  EXPECT_EQ(getRegisterDataType(FIRST_LOCAL_REGISTER + 1), dtDate);
  EXPECT_TRUE(memoryImageIsSound(&problem)) << problem;
}

} // namespace
