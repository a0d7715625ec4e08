// The tab-separated export of register listings when no printer is
// active: the lines of each item, the file name with its two-minute rule,
// and files that cannot be written. Each test works in a fresh folder with
// the test clock: 2026-01-31 14:22:05 UTC is 1769869325 s (Python's
// calendar.timegm), local time = UTC.
#include "core/entryState.h"
#include "keyboard/calculatorEntry.h"
#include "core/modeCodes.h"
#include "core/namedVariables.h"
#include "printing/textExport.h"
#include "support/halStub.h"
#include "support/registerValues.h"
#include "support/matrixTestSupport.h"
#include "support/scratchFolder.h"
#include "support/testItemSupport.h"

#include "printing/printerItems.h"

#include <algorithm>
#include <sstream>
#include <filesystem>
#include <functional>

namespace {

// The tests run print items or call the export functions directly, then read back what appeared in
// the working folder. Two stub clocks steer the result: the real time gives a new file its name,
// and the uptime decides whether the last name is used again, so a test that lets time pass moves
// both. The name in use lives in the global filename_csv, which SetUp empties before each test.
// Tests that change calcMode set it back to CM_NORMAL once the export has run.
const int64_t startSeconds = 1769869325;

// Sorted because directory_iterator gives entries in no fixed order, while the tests compare whole
// vectors.
std::vector<std::string> filesHere(void) {
  std::vector<std::string> names;
  for(const auto &entry : std::filesystem::directory_iterator(".")) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

} // namespace

class TextExportTest : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    // A fatal failure inside enter() would only leave enter() itself. The macro makes SetUp return
    // as well, and GoogleTest then skips the test body, so no test writes or removes files in the
    // wrong folder.
    ASSERT_NO_FATAL_FAILURE(folder.enter("fyrelExport"));
    halStubSetUptime(1000000);
    halStubSetRealTime(startSeconds, 0);
    // The name and its time of use are globals that outlive a test. Clearing both makes the first
    // export build a name from the stub's real time instead of continuing an earlier test's file.
    filename_csv[0] = 0;
    exportNameUsedMs = 0;
    cancelFilename = false;
    ASSERT_FALSE(getSystemFlag(FLAG_PRTACT));
  }
  void TearDown() override {
    folder.remove();
  }
  ScratchFolder folder;
};

TEST_F(TextExportTest, eachRegisterItemWritesItsLines) {
  const calcRegister_t price = findOrAllocateNamedVariable("price");
  char priceNumber[16];
  // The variable's number depends on what is already allocated, so the expected name is computed.
  // A difference of 7 would give N007.
  snprintf(priceNumber, sizeof(priceNumber), "N%03d", price - 100);
  setReal(price, "1.5");
  setReal(5, "2.5");
  setReal(6, "-7.25");
  // set runs just before the item and its effect stays for the later rows. The rows for R05 and
  // R06 rely on the values stored above the table.
  struct ExportCase {
    const char                *rule;
    std::function<void(void)>  set;
    int16_t                    item;
    uint16_t                   param;
    std::string                expected;
  };
  const std::vector<ExportCase> cases = {
    {"the stack from X to T: letters bare, long integers and strings quoted",
     [] { setReal(REGISTER_X, "1.5"); registerValues::setLongInteger(REGISTER_Y, "3"); setString(REGISTER_Z, "abc"); setReal(REGISTER_T, "2.5"); },
     ITM_PRINTERSTK, PRN_STK, "X\t1.5\nY\t\"3\"\nZ\t\"abc\"\nT\t2.5\n"},
    {"one numbered register, its name quoted", [] {}, ITM_PRINTERR, 5, "\"R05\"\t2.5\n"},
    {"a named variable: N and the number less 100, then its name", [] {}, ITM_PRINTERR, (uint16_t)price,
     std::string("\"") + priceNumber + "\"\t\"price\"\t1.5\n"},
    {"the block of X = 5.02 (first 5, count 2): R05 and R06", [] { setReal(REGISTER_X, "5.02"); }, ITM_PRINTERREGS, PRN_REGS, "\"R05\"\t2.5\n\"R06\"\t-7.25\n"},
    {"a long integer of many digits stays whole and quoted", [] { registerValues::setLongInteger(REGISTER_X, "123456789012345678901234567890"); },
     ITM_PRINTERX, PRN_Xr, "X\t\"123456789012345678901234567890\"\n"},
    {"X and Y on one line", [] { setReal(REGISTER_X, "1.5"); setReal(REGISTER_Y, "2.5"); }, ITM_PRINTERXY, PRN_XYr, "X\t1.5\tY\t2.5\n"},
    {"a 4 x 14 real matrix (56 x 46 = 2576 bytes) is too large",
     [] { setRealMatrix(REGISTER_X, 4, 14, {"1"}); }, ITM_PRINTERX, PRN_Xr, "X\tReal matrix 4x14 too large for transfer\n"},
  };
  for(const ExportCase &c : cases) {
    c.set();
    // The clock stands still, so each case exports to the same name and would append to the
    // previous case's lines. For the first case there is nothing to remove, which
    // std::filesystem::remove reports by returning false, not by throwing.
    std::filesystem::remove("20260131-14220500.REGS.TSV");
    EXPECT_EQ(runQuietly(c.item, c.param), ERROR_NONE) << c.rule;
    EXPECT_EQ(fileText("20260131-14220500.REGS.TSV"), c.expected) << c.rule;
  }
  // 55 elements of 46 bytes make 2530, one element less than the refused 4 x 14 matrix of 2576, so
  // the two cases enclose the size limit from both sides.
  setRealMatrix(REGISTER_X, 5, 11, {"1"});
  std::filesystem::remove("20260131-14220500.REGS.TSV");
  runQuietly(ITM_PRINTERX, PRN_Xr);
  EXPECT_EQ(fileText("20260131-14220500.REGS.TSV").find("too large"), std::string::npos) << "5 x 11 (2530 bytes) is exported whole";
}

TEST_F(TextExportTest, allRegistersGoFromXToWThenR00ToR99ThenTheVariables) {
  findOrAllocateNamedVariable("price");
  runQuietly(ITM_P_ALLREGS, PRN_ALL);
  std::vector<std::string> lines;
  std::stringstream text(fileText("20260131-14220500.REGS.TSV"));
  for(std::string line; std::getline(text, line);) {
    // Keeps the first field, the register's name. A line without a tab would be kept whole, as
    // find then returns npos.
    lines.push_back(line.substr(0, line.find('\t')));
  }
  ASSERT_EQ(lines.size(), 26u + 100u + numberOfNamedVariables);
  EXPECT_EQ(lines[0], "X");
  EXPECT_EQ(lines[25], "W");
  EXPECT_EQ(lines[26], "\"R00\"");
  EXPECT_EQ(lines[125], "\"R99\"");
  EXPECT_EQ(lines[126].substr(0, 2), "\"N");
}

TEST_F(TextExportTest, exportsWithinTwoMinutesShareAFileAndALaterOneStartsANewFile) {
  runQuietly(ITM_PRINTERX, PRN_Xr);
  // The uptime advances in microseconds, here 30 s. A fresh name would now read 142235, so finding
  // only 142205 shows that the old name was used again.
  halStubAdvance(30000000);
  halStubSetRealTime(startSeconds + 30, 0);
  runQuietly(ITM_PRINTERX, PRN_Xr);
  EXPECT_EQ(filesHere(), std::vector<std::string>{"20260131-14220500.REGS.TSV"});
  // 2 minutes and 1 ms after the second export
  halStubAdvance(120001000);
  // 151 s after 14:22:05 is 14:24:36, the time in the second file's name.
  halStubSetRealTime(startSeconds + 151, 0);
  runQuietly(ITM_PRINTERX, PRN_Xr);
  EXPECT_EQ(filesHere(), (std::vector<std::string>{"20260131-14220500.REGS.TSV", "20260131-14243600.REGS.TSV"}));
  // Each export of X writes one line, so two line feeds in the first file show that the second
  // export was appended and the third went elsewhere.
  size_t lines = 0;
  for(char c : fileText("20260131-14220500.REGS.TSV")) {
    lines += c == '\n' ? 1 : 0;
  }
  EXPECT_EQ(lines, 2u);
}

TEST_F(TextExportTest, theAlphaTextIsExportedDuringAlphaEntryAndNothingDuringNumberEntry) {
  calcMode = CM_AIM;
  strcpy(aimBuffer, "Hi");
  fnP_Alpha(NOPARAM);
  calcMode = CM_NORMAL;
  EXPECT_EQ(fileText("20260131-14220500.REGS.TSV"), "\"Alpha buffer: \"\t\"Hi\"\n");
  // Without this the file from alpha entry would still be there, and the empty folder checked
  // below could not show that number entry writes nothing.
  std::filesystem::remove("20260131-14220500.REGS.TSV");
  calcMode = CM_NIM;
  fnP_All_Regs(PRN_STK);
  calcMode = CM_NORMAL;
  EXPECT_TRUE(filesHere().empty());
}

TEST_F(TextExportTest, aFileThatCannotBeOpenedLosesTheLineWithoutAnError) {
  // Opening a file for appending creates the file but not its folder, so a path into a folder that
  // does not exist makes the open fail.
  strcpy(filename_csv, "missing/run.ULMET.TSV");
  setReal(REGISTER_X, "1.5");
  lastErrorCode = ERROR_NONE;
  testing::internal::CaptureStdout();
  reallyRunFunction(ITM_PRINTERX, PRN_Xr);
  const std::string told = testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  // The message carries both the path and the line that was not written, so the value can still be
  // read on standard output.
  EXPECT_NE(told.find("Cannot open to append ID011: missing/run.ULMET.TSV X\t1.5\n"), std::string::npos) << told;
  EXPECT_TRUE(filesHere().empty());
}

TEST_F(TextExportTest, aNamedSnapInAlphaEntryListsTheAlphaTextBesideThePicture) {
  calcMode = CM_AIM;
  strcpy(aimBuffer, "Hi");
  testing::internal::CaptureStdout();
  entrySnapScreenAndListing("s1");
  const std::string told = testing::internal::GetCapturedStdout();
  calcMode = CM_NORMAL;
  EXPECT_NE(told.find("Overrode TSV file name to s1.REGS.TSV.ULMET.TSV\n"), std::string::npos) << told;
  // The order is by byte value: the capital R of REGS sorts before the small b of bmp.
  EXPECT_EQ(filesHere(), (std::vector<std::string>{"s1.REGS.TSV.ULMET.TSV", "s1.bmp"}));
  EXPECT_EQ(fileText("s1.REGS.TSV.ULMET.TSV"), "\"Alpha buffer: \"\t\"Hi\"\n");
  EXPECT_EQ(filename_csv[0], 0) << "the listing name is cleared after the snap";
}

// FACTORS of a number beyond 34 digits exports its factors, which the
// matrix keeps to 34 digits only: a file of its own, time-stamped without
// suffix, whose rows are the file's name, the number, "FACTORS:", the sign
// and each factor as it is found. 6 (2^127 - 1): 2^127 - 1 is a Mersenne
// prime.
TEST_F(TextExportTest, factorsOfANumberBeyond34DigitsAreExported) {
  registerValues::setLongInteger(REGISTER_X, "1020847100762815390390123822295304634362");
  EXPECT_EQ(runQuietly(ITM_FACTORS, NOPARAM), ERROR_NONE);
  ASSERT_EQ(filesHere(), std::vector<std::string>{"20260131-14220500"});
  std::vector<std::string> rows;
  std::stringstream text(fileText("20260131-14220500"));
  for(std::string line; std::getline(text, line);) {
    // Keeps the last field of each row. Without a tab, rfind returns npos, and npos + 1 wraps to
    // 0, so the whole line is kept.
    rows.push_back(line.substr(line.rfind('\t') + 1));
  }
  // Seven rows are the name, the number, the heading, the sign and three factors. Fewer would put
  // rows[3] or begin() + 4 out of range, hence ASSERT.
  ASSERT_EQ(rows.size(), 7u) << fileText("20260131-14220500");
  EXPECT_EQ(rows[0], "\"20260131-14220500\"");
  EXPECT_EQ(rows[1], "\"1020847100762815390390123822295304634362\"");
  EXPECT_EQ(rows[2], "\"FACTORS:\"");
  EXPECT_EQ(rows[3], "\"1\"") << "the sign of a positive number";
  std::vector<std::string> factors(rows.begin() + 4, rows.end());
  // The test does not depend on the order in which factors are found. As strings they sort by
  // character, so the 39-digit factor starting with 1 comes before 2 and 3.
  std::sort(factors.begin(), factors.end());
  EXPECT_EQ(factors, (std::vector<std::string>{"\"170141183460469231731687303715884105727\"", "\"2\"", "\"3\""}));

  // up to 34 digits nothing is exported
  std::filesystem::remove("20260131-14220500");
  // The largest number of 34 digits, the last one for which no file is written.
  registerValues::setLongInteger(REGISTER_X, "9999999999999999999999999999999999");
  EXPECT_EQ(runQuietly(ITM_FACTORS, NOPARAM), ERROR_NONE);
  EXPECT_TRUE(filesHere().empty());
}
