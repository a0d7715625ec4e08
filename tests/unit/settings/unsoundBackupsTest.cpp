// Backup files with well-formed lines whose memory image does not hold
// together, the faults the fuzz target of the backup reader found, written
// from the file format (tests/data/files/unsoundBackups.py): each is refused
// whole and leaves the reset state.
#include "support/calculatorFixture.h"
#include "support/scratchFolder.h"
#include "support/writtenFileCases.h"

#include "settings/backupFile.h"
#include "settings/reset.h"

#include <string>
#include <vector>

namespace {

class UnsoundBackupsTest : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(scratch.make("fyrelUnsoundBackups"));
  }
  void TearDown() override {
    scratch.remove();
  }
  ScratchFolder scratch;
};

TEST_F(UnsoundBackupsTest, EachIsRefusedForItsFault) {
  std::vector<writtenFileCase_t> written;
  ASSERT_NO_FATAL_FAILURE(writeFileCases("unsoundBackups.py", scratch.path, &written));
  int cases = 0;
  for(const auto &[name, reason] : written) {
    const std::string text = fileText(scratch.path + "/" + name + ".cfg");
    doFnReset(CONFIRMED, false);
    const std::string reset = backupImage();
    std::string problem;
    EXPECT_FALSE(restoreFromBackupText(text, &problem)) << name;
    EXPECT_NE(problem.find(reason), std::string::npos) << name << ": " << problem;
    EXPECT_TRUE(backupImage() == reset) << name << ": the reset state is not back";
    EXPECT_TRUE(memoryImageIsSound(&problem)) << name << ": " << problem;
    cases++;
  }
  EXPECT_EQ(cases, 4);
}

} // namespace
