// Backup files with well-formed lines whose memory image does not hold
// together, the faults the fuzz target of the backup reader found, written
// from the file format (tests/data/files/unsoundBackups.py): each is refused
// whole and leaves the reset state.
#include "support/calculatorFixture.h"

#include "settings/backupFile.h"
#include "settings/reset.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class UnsoundBackupsTest : public CalculatorTest {};

TEST_F(UnsoundBackupsTest, EachIsRefusedForItsFault) {
  char folderTemplate[] = "/tmp/fyrelUnsoundBackupsXXXXXX";
  ASSERT_NE(mkdtemp(folderTemplate), nullptr);
  const std::string folder = folderTemplate;
  const std::string command = "/usr/bin/python3 -B " + std::string(TEST_SOURCE_DIR) + "/data/files/unsoundBackups.py " + folder;
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream list(folder + "/cases.txt");
  int cases = 0;
  for(std::string line; std::getline(list, line);) {
    const std::string name = line.substr(0, line.find(" | "));
    const std::string reason = line.substr(line.find(" | ") + 3);
    std::ifstream in(folder + "/" + name + ".cfg", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    doFnReset(CONFIRMED, false);
    const std::string reset = backupImage();
    std::string problem;
    EXPECT_FALSE(restoreFromBackupText(text.str(), &problem)) << name;
    EXPECT_NE(problem.find(reason), std::string::npos) << name << ": " << problem;
    EXPECT_TRUE(backupImage() == reset) << name << ": the reset state is not back";
    EXPECT_TRUE(memoryImageIsSound(&problem)) << name << ": " << problem;
    cases++;
  }
  EXPECT_EQ(cases, 4);
  std::filesystem::remove_all(folder);
}

} // namespace
