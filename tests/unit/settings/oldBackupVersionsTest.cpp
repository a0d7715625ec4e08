// Backup files of the older versions, written apart from the calculator's
// writer from the file format (tests/data/files/oldBackups.py): 1010 is
// refused as too old and 1015 as newer than the program, 1011 to 1014 are
// taken with the carry-overs of their version.
#include "support/calculatorFixture.h"
#include "support/scratchFolder.h"

#include "core/flags.h"
#include "core/calculatorSettings.h"
#include "keyboard/keyboard.h"
#include "menus/softkeyStateMachine.h"
#include "menus/softmenus.h"
#include "settings/backupFile.h"
#include "settings/reset.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

class OldBackupVersionsTest : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    // A fatal failure inside make() returns only from make(), so the wrapper is needed to end
    // SetUp as well.
    ASSERT_NO_FATAL_FAILURE(scratch.make("fyrelOldBackups"));
  }
  void TearDown() override {
    scratch.remove();
  }
  ScratchFolder scratch;
  // A reference and not a copy, so it shows the path as make() leaves it; it stands after scratch
  // because members are built in the order of declaration.
  const std::string &folder = scratch.path;
};

// Keys are the names that follow "flag:" in cases.txt.
const std::map<std::string, int> flagsByName = {
  {"FLAG_G_DOUBLETAP", FLAG_G_DOUBLETAP}, {"FLAG_HOME_TRIPLE", FLAG_HOME_TRIPLE}, {"FLAG_MYM_TRIPLE", FLAG_MYM_TRIPLE},
  {"FLAG_SHFT_4s", FLAG_SHFT_4s}, {"FLAG_BASE_HOME", FLAG_BASE_HOME}, {"FLAG_BASE_MYM", FLAG_BASE_MYM}, {"FLAG_BCD", FLAG_BCD},
  {"FLAG_FGLNLIM", FLAG_FGLNLIM}, {"FLAG_FGLNFUL", FLAG_FGLNFUL},
};

// Pointers to the live settings, so a look-up after the restore reads the restored value.
const std::map<std::string, const uint8_t *> settingsByName = {
  {"bcdDisplaySign", &bcdDisplaySign}, {"LongPressM", &LongPressM}, {"LongPressF", &LongPressF},
};

TEST_F(OldBackupVersionsTest, EachAcceptedVersionIsTakenWithItsCarryOvers) {
  // -B keeps Python from writing bytecode files into the source folder.
  const std::string command = "/usr/bin/python3 -B " + std::string(TEST_SOURCE_DIR) + "/data/files/oldBackups.py " + folder;
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream list(folder + "/cases.txt");
  int files = 0;
  for(std::string line; std::getline(list, line);) {
    std::istringstream fields(line);
    std::string version, bar, taken, reason;
    // A line reads: version | taken | reason | name=value ... The separators go into bar and are
    // dropped; the expectations stay in the stream for the loop further down.
    fields >> version >> bar >> taken >> bar >> reason >> bar;
    const std::string file = fileText(folder + "/version" + version + ".cfg");
    ASSERT_FALSE(file.empty()) << version;
    // Each file is restored onto a reset machine, so nothing taken from the version before can
    // satisfy an expectation of this one.
    doFnReset(CONFIRMED, false);
    setUnitTestModes();
    // The 23rd catalog position is not in the file: only a 1011 file clears it.
    lastCatalogPosition[NUMBER_OF_CATALOGS - 1] = 7;
    // The flags as the reset left them, for expectations whose value is "reset": there the restore
    // must leave the flag as it was.
    std::map<int, bool> resetFlags;
    for(const auto &[name, flag] : flagsByName) {
      resetFlags[flag] = getSystemFlag(flag);
    }
    std::string problem;
    const bool accepted = restoreFromBackupText(file, &problem);
    ASSERT_EQ(accepted, taken == "1") << version << ": " << problem;
    files++;
    if(!accepted) {
      // The reason is a single word in the list, with underscores for the spaces of the message.
      std::replace(reason.begin(), reason.end(), '_', ' ');
      EXPECT_NE(problem.find(reason), std::string::npos) << version << ": " << problem;
      // X is still the real of the reset, so the refused file has not replaced it.
      EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtReal34) << version;
      continue;
    }
    EXPECT_TRUE(memoryImageIsSound(&problem)) << version << ": " << problem;
    for(std::string expectation; fields >> expectation;) {
      // "flag:FLAG_BCD=1" gives the name "flag:FLAG_BCD" and the value "1".
      const std::string name = expectation.substr(0, expectation.find('='));
      const std::string value = expectation.substr(expectation.find('=') + 1);
      if(name == "x") {
        ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtShortInteger) << version;
        EXPECT_EQ(*REGISTER_SHORT_INTEGER_DATA(REGISTER_X), std::stoull(value)) << version;
      }
      else if(name.rfind("flag:", 0) == 0) {
        // The prefix "flag:" is five characters long. An unlisted flag name makes at() throw,
        // which fails the test.
        const int flag = flagsByName.at(name.substr(5));
        const bool expected = value == "reset" ? resetFlags[flag] : value == "1";
        EXPECT_EQ(getSystemFlag(flag), expected) << version << " " << name;
      }
      else if(name == "catalog22") {
        // "0" expects the position to be cleared, and another value expects the 7 set before the
        // restore.
        EXPECT_EQ(lastCatalogPosition[NUMBER_OF_CATALOGS - 1], value == "0" ? 0 : 7) << version;
      }
      else {
        // An unknown name stops here with its text, before at() could throw.
        ASSERT_EQ(settingsByName.count(name), 1u) << name;
        EXPECT_EQ(*settingsByName.at(name), std::stoi(value)) << version << " " << name;
      }
    }
  }
  // Without this count a missing or empty cases.txt would pass, since the loop would not run at
  // all.
  EXPECT_EQ(files, 6);
}

} // namespace
