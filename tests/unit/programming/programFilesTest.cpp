// Program files written and read back, refused files leaving memory as it
// was, names of exported files, the RTF listing, and the short-integer
// literals of the editor.
#include "core/entryState.h"
#include "support/childWithDeadline.h"
#include "support/programTestFixture.h"

#include "keyboard/keyboard.h"
#include "programming/insertion.h"
#include "programming/programFiles.h"
#include "support/memoryExhaustion.h"
#include "support/halStub.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Runs program saving, loading, export and literal entry against the real file system and compares
// the bytes of program memory and of the files. Each test gets a new temporary folder as its
// working directory, so the relative file names stay inside it. The usual path builds steps in
// memory, saves or loads through a one-shot name, then checks programMemory, temporaryInformation
// and lastErrorCode. Those are shared globals, so the load helper clears the last two first.
// Readers that could hang are run in a child process instead.
class ProgramFilesTest : public ProgramTest {
protected:
  char folder[64];
  char previous[4096];

  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
    // mkdtemp replaces the six X in place, so the array must be writable; afterwards it holds the
    // real path that TearDown removes.
    snprintf(folder, sizeof(folder), "/tmp/programFilesTestXXXXXX");
    ASSERT_NE(mkdtemp(folder), nullptr);
    ASSERT_EQ(chdir(folder), 0);
  }

  void TearDown() override {
    halStubAnswerFileDialog(nullptr);
    // Leave the folder before deleting it: in a removed working directory getcwd would fail in the
    // next SetUp.
    ASSERT_EQ(chdir(previous), 0);
    std::string command = std::string("rm -rf ") + folder;
    ASSERT_EQ(system(command.c_str()), 0);
    ProgramTest::TearDown();
  }

  // A file that cannot be opened gives an empty string, so a missing file shows up as a failed
  // comparison rather than as an error here.
  static std::string fileText(const char *path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Replaces an existing file, which lets a loop reuse one name. The stream is closed on return,
  // so the text is complete before a load reads it.
  static void writeFile(const char *path, const std::string &text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
  }

  // Builds the text form of a program file: the header, the number of bytes, then one decimal
  // number per line. The bytes 133 and 178 become "2\n133\n178\n" after the header. The two 255
  // lines of a program without END are not part of the count, so callers append them themselves.
  static std::string programFile(const bytes_t &bytes, const char *header = "PROGRAM_FILE_FORMAT\n0\nPelmo_program_file_version\n1\nPROGRAM\n") {
    std::string text = header + std::to_string(bytes.size()) + "\n";
    for(uint8_t b : bytes) {
      text += std::to_string(b) + "\n";
    }
    return text;
  }

  // Both result variables are cleared first, so that what the caller checks comes from this load
  // and not from an earlier one. The name override serves one operation and is therefore set again
  // for every load.
  static void load(const char *path) {
    setProgramFileNameOverride(path);
    lastErrorCode = ERROR_NONE;
    temporaryInformation = TI_NO_INFO;
    fnLoadProgram(NOPARAM);
  }

  // The value travels out of the child as a plain int and is cast back, so no enumerator may equal
  // CHILD_STILL_RUNNING. MEMORY_CHANGED stands for a load that did not report success and yet
  // altered program memory.
  enum loadOutcome_t { REFUSED, LOADED, MEMORY_CHANGED, STILL_READING };

  // Reads path in a child process, so that a reader that blocks or reads
  // without end is stopped after a few seconds instead of stopping the tests.
  static loadOutcome_t loadWithDeadline(const char *path) {
    const bytes_t before = programMemory();
    const int outcome = runInChildWithDeadline([&] {
      load(path);
      // The comparison has to happen inside the child, because changes it makes to its memory are
      // not visible in the parent.
      return temporaryInformation == TI_PROGRAM_LOADED ? LOADED : (programMemory() == before ? REFUSED : MEMORY_CHANGED);
    });
    return outcome == CHILD_STILL_RUNNING ? STILL_READING : (loadOutcome_t)outcome;
  }
};

TEST_F(ProgramFilesTest, AProgramFollowedByAnotherIsWrittenThroughItsEnd) {
  const bytes_t first = steps({label("P"), {ITM_STO, 5}, END_STEP});
  loadProgramMemory(steps({first, label("Q"), END_STEP}));
  setProgramFileNameOverride("p.pqk");
  fnSaveProgram((uint16_t)findNamedLabel("P"));
  EXPECT_EQ(temporaryInformation, TI_SAVED);
  // P has a successor, so its END belongs to it and the file holds all the bytes of first.
  EXPECT_EQ(fileText("p.pqk"), programFile(first));
  // The last program is written without its END, with the two marker lines.
  setProgramFileNameOverride("q.pqk");
  fnSaveProgram((uint16_t)findNamedLabel("Q"));
  EXPECT_EQ(fileText("q.pqk"), programFile(label("Q")) + "255\n255\n");
}

// Without a one-shot name the files are chosen in the platform's dialog in
// the folder PROGRAMS (made first, given as an absolute folder); a save
// proposes the program's name and gets the ending appended; a cancelled
// dialog writes and changes nothing.
TEST_F(ProgramFilesTest, TheDialogChoosesTheProgramFile) {
  const bytes_t first = steps({label("P"), {ITM_STO, 5}, END_STEP});
  loadProgramMemory(steps({first, label("Q"), END_STEP}));
  const std::string programs = std::filesystem::current_path().string() + "/PROGRAMS";
  // Forgetting earlier dialogs makes the count of 1 below belong to the save in this test.
  halStubForgetFileDialog();
  halStubAnswerFileDialog((programs + "/mine").c_str());
  temporaryInformation = TI_NO_INFO;
  fnSaveProgram((uint16_t)findNamedLabel("P"));
  EXPECT_EQ(temporaryInformation, TI_SAVED);
  // The answer was "mine" without an ending, so finding mine.pqk shows that the ending was
  // appended.
  EXPECT_EQ(fileText("PROGRAMS/mine.pqk"), programFile(first));
  // The pointer stays in use for the later dialogs: the stub's record is read again after the
  // export and after the load, and shows the latest dialog.
  const halStubFileDialog_t *dialog = halStubLastFileDialog();
  EXPECT_EQ(dialog->count, 1);
  EXPECT_EQ(dialog->title, "Save Program File");
  EXPECT_EQ(dialog->folder, programs);
  EXPECT_EQ(dialog->pattern, "*.pqk");
  EXPECT_TRUE(dialog->save);
  EXPECT_EQ(dialog->suggestedName, "P.pqk");

  halStubAnswerFileDialog((programs + "/mine").c_str());
  fnExportProgram((uint16_t)findNamedLabel("P"));
  EXPECT_EQ(dialog->title, "Export Program File RTF");
  EXPECT_EQ(dialog->pattern, "*.rtf");
  EXPECT_EQ(dialog->suggestedName, "P.rtf");
  // rfind with position 0 can match only at the start, so this is a "begins with" test.
  EXPECT_EQ(fileText("PROGRAMS/mine.rtf").rfind("{\\rtf1", 0), 0u);

  const bytes_t before = programMemory();
  temporaryInformation = TI_NO_INFO;
  testing::internal::CaptureStderr();
  // No answer is set for this save, so the stub reports a cancelled dialog on stderr.
  fnSaveProgram((uint16_t)findNamedLabel("Q"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Save Program File: no file dialog is opened in this run; taken as cancelled\n");
  EXPECT_EQ(temporaryInformation, TI_NO_INFO);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_FALSE(std::filesystem::exists("PROGRAMS/Q.pqk"));
  EXPECT_EQ(programMemory(), before);

  halStubAnswerFileDialog((programs + "/mine.pqk").c_str());
  lastErrorCode = ERROR_NONE;
  fnLoadProgram(NOPARAM);
  EXPECT_EQ(dialog->title, "Load Program File");
  EXPECT_FALSE(dialog->save);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(temporaryInformation, TI_PROGRAM_LOADED);
  // P is appended behind the END that closes Q, so no further END is put in. The two 0xFF bytes
  // mark the end of program memory.
  EXPECT_EQ(programMemory(), steps({first, label("Q"), END_STEP, first, {0xFF, 0xFF}}));
}

TEST_F(ProgramFilesTest, ReadingAppendsTheProgramAndAnEndWhereNeeded) {
  writeFile("r.pqk", programFile(steps({label("R"), {ITM_RCL, 7}})) + "255\n255\n");
  loadProgramMemory(steps({label("P"), {0x7F}}));  // last program without END
  load("r.pqk");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(temporaryInformation, TI_PROGRAM_LOADED);
  // The added END separates P from R; without it the steps of R would run on as part of P. The 255
  // lines of the file do not add a second end marker.
  EXPECT_EQ(programMemory(), steps({label("P"), {0x7F}, END_STEP, label("R"), {ITM_RCL, 7}, {0xFF, 0xFF}}));
  EXPECT_EQ(numberOfPrograms, 2);
  // The cursor moves to the first step of the program just read.
  EXPECT_EQ(currentProgramNumber, 2);
  EXPECT_EQ(currentLocalStepNumber, 1);
  // Into a fresh calculator no END is added: its only program is END.
  resetCalculatorMemoryAndRegisters();
  load("r.pqk");
  EXPECT_EQ(programMemory(), steps({END_STEP, label("R"), {ITM_RCL, 7}, {0xFF, 0xFF}}));
}

TEST_F(ProgramFilesTest, RefusedFilesChangeNothing) {
  const std::string good = programFile(steps({label("R"), END_STEP}));
  // The first three entries fail in the header: another third line, version 0 instead of 1, and a
  // wrong first line. The others have a valid header and fail in the count, the byte lines or the
  // decoded steps.
  const std::vector<std::string> refused = {
    "PROGRAM_FILE_FORMAT\n0\nOther_program_file_version\n1\nPROGRAM\n2\n133\n178\n",
    "PROGRAM_FILE_FORMAT\n0\nPelmo_program_file_version\n0\nPROGRAM\n2\n133\n178\n",
    "NOT_A_PROGRAM\n",
    "PROGRAM_FILE_FORMAT\n0\nPelmo_program_file_version\n1\nPROGRAM\n9\n1\n253\n1\n82\n",         // lines missing
    "PROGRAM_FILE_FORMAT\n0\nPelmo_program_file_version\n1\nPROGRAM\n2\n133\n999\n",               // not a byte
    "PROGRAM_FILE_FORMAT\n0\nPelmo_program_file_version\n1\nPROGRAM\n2\n133\n178\n7\n",            // more lines
    "PROGRAM_FILE_FORMAT\n0\nPelmo_program_file_version\n1\nPROGRAM\n99999999999\n1\n",            // count beyond memory
    "PROGRAM_FILE_FORMAT\n0\nPelmo_program_file_version\n1\nPROGRAM\n2\n44\n230\n",                // STO 230
    "PROGRAM_FILE_FORMAT\n0\nPelmo_program_file_version\n1\nPROGRAM\n3\n1\n253\n9\n",              // name past the end
    "PROGRAM_FILE_FORMAT\n0\nPelmo_program_file_version\n1\nPROGRAM\n2\n134\n189\n",               // READP as a step
    "PROGRAM_FILE_FORMAT\n0\nPelmo_program_file_version\n1\nPROGRAM\nx2\n133\n178\n",              // count not a number
  };
  loadProgramMemory(steps({label("P"), END_STEP}));
  const bytes_t before = programMemory();
  for(size_t i = 0; i < refused.size(); i++) {
    writeFile("bad.pqk", refused[i]);
    load("bad.pqk");
    EXPECT_EQ(programMemory(), before) << "file " << i;
    EXPECT_NE(temporaryInformation, TI_PROGRAM_LOADED) << "file " << i;
  }
  load("nosuch.pqk");
  EXPECT_EQ(lastErrorCode, ERROR_CANNOT_READ_FILE);
  // A valid file still loads after all the refusals, which shows that they left nothing behind
  // that blocks reading.
  writeFile("good.pqk", good);
  load("good.pqk");
  EXPECT_EQ(temporaryInformation, TI_PROGRAM_LOADED);
  EXPECT_EQ(numberOfPrograms, 2);
}

TEST_F(ProgramFilesTest, AnOverLongLineIsRefusedWithoutReadingTheRest) {
  // The ignored format line: 4 GiB of NUL bytes without a line end (a
  // sparse file).
  loadProgramMemory(steps({label("P"), END_STEP}));
  writeFile("long.pqk", "PROGRAM_FILE_FORMAT\n");
  // truncate extends the file here. The cast comes before the shift because 4 << 30 is 2^32, which
  // does not fit a 32-bit int.
  ASSERT_EQ(truncate("long.pqk", (off_t)4 << 30), 0);
  EXPECT_EQ(loadWithDeadline("long.pqk"), REFUSED);
}

TEST_F(ProgramFilesTest, AFifoIsRefusedAtOnce) {
  loadProgramMemory(steps({label("P"), END_STEP}));
  // Opening a FIFO for reading normally blocks until a writer opens it, and there is none here,
  // hence the deadline.
  ASSERT_EQ(mkfifo("fifo.pqk", 0600), 0);
  EXPECT_EQ(loadWithDeadline("fifo.pqk"), REFUSED);
}

TEST_F(ProgramFilesTest, AFileTooLargeForMemoryIsRefusedWithRamFull) {
  bytes_t big(4000, 0x7F);
  writeFile("big.pqk", programFile(big));
  const bytes_t before = programMemory();
  {
    // The shortage lasts until the end of this block. The same file loads afterwards, so the
    // refusal was due to memory and not to the contents.
    MemoryExhaustion exhaustion(100);
    load("big.pqk");
    EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
    EXPECT_EQ(programMemory(), before);
    EXPECT_NE(temporaryInformation, TI_PROGRAM_LOADED);
  }
  load("big.pqk");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(temporaryInformation, TI_PROGRAM_LOADED);
}

TEST_F(ProgramFilesTest, ExportedFileNamesStayInTheirFolder) {
  loadProgramMemory(steps({label("../x"), END_STEP, label("a/b"), END_STEP}));
  fnSaveAllPrograms(NOPARAM);
  struct stat status;
  // The two dots and the slash of "../x" each become an underscore, giving ___x.
  EXPECT_EQ(stat("PROGRAMS/ALLPGMS/___x.pqk", &status), 0);
  EXPECT_EQ(stat("PROGRAMS/ALLPGMS/___x.rtf", &status), 0);
  EXPECT_EQ(stat("PROGRAMS/ALLPGMS/a_b.pqk", &status), 0);
  // This is where "../x" would have landed if the name had been used as a path from ALLPGMS.
  EXPECT_NE(stat("PROGRAMS/x.pqk", &status), 0);
  EXPECT_NE(stat("PROGRAMS/ALLPGMS/a", &status), 0);
}

TEST_F(ProgramFilesTest, TheRtfListingEscapesBackslashAndBraces) {
  // In memory the text is the five characters {a\b}; the listing must show it as \{a\\b\}.
  loadProgramMemory(steps({label("P"), steps({op2(ITM_REM), named(STRING_LABEL_VARIABLE, "{a\\b}")}), {ITM_XEQU, 5}, {ITM_ADD}, END_STEP}));
  setProgramFileNameOverride("p.rtf");
  fnExportProgram((uint16_t)findNamedLabel("P"));
  const std::string rtf = fileText("p.rtf");
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi", 0), 0u);
  EXPECT_NE(rtf.find("Pelmo Program file export: Export format version 3, Pelmo program version 1.\n"), std::string::npos);
  EXPECT_NE(rtf.find("\\{a\\\\b\\}"), std::string::npos) << rtf;
  EXPECT_EQ(rtf.find("{a\\b}"), std::string::npos);
  // A blank line before the LBL, the LBL at the margin, the step after a
  // test indented by four blanks.
  EXPECT_NE(rtf.find("\\par\n0001:  LBL "), std::string::npos) << rtf;
  // Six blanks follow the colon: the two that every line at the margin has, as in the LBL line
  // above, and four of indentation.
  EXPECT_NE(rtf.find("0004:      +\\par\n"), std::string::npos) << rtf;
  EXPECT_EQ(rtf.substr(rtf.size() - 3), "}}\n");
}

TEST_F(ProgramFilesTest, ShortIntegerDigitsAreCheckedAgainstTheirBase) {
  uint64_t value = 0;
  EXPECT_TRUE(shortIntegerDigitsToUInt64("12345670", 8, &value));
  // The leading 0 makes this a C++ octal constant, so it has the same digits as the string.
  EXPECT_EQ(value, 012345670u);
  EXPECT_FALSE(shortIntegerDigitsToUInt64("12345678", 8, &value));
  EXPECT_FALSE(shortIntegerDigitsToUInt64("1G", 16, &value));
  EXPECT_TRUE(shortIntegerDigitsToUInt64("FFFFFFFFFFFFFFFF", 16, &value));
  EXPECT_EQ(value, UINT64_MAX);
  // Seventeen digits, one more than UINT64_MAX can hold: the value must be refused, not wrapped to
  // 0.
  EXPECT_FALSE(shortIntegerDigitsToUInt64("10000000000000000", 16, &value));  // 2^64
  EXPECT_FALSE(shortIntegerDigitsToUInt64("", 10, &value));
}

TEST_F(ProgramFilesTest, ALongShortIntegerLiteralWithABadDigitIsRefused) {
  loadProgramMemory(steps({label("P"), END_STEP}));
  calcMode = CM_PEM;
  goToPgmStep(1, 2);  // on the END: the literal goes before it
  const bytes_t before = programMemory();
  // The editor holds the literal being typed under the cursor.
  const uint8_t empty[3] = {ITM_LITERAL, STRING_LONG_INTEGER, 0};
  // The empty literal goes in before the END and becomes step 2, so the second goToPgmStep puts
  // the cursor on the literal and no longer on the END.
  ASSERT_TRUE(_insertInProgram(empty, 3));
  goToPgmStep(1, 2);
  strcpy(aimBuffer, "+123456789#8");
  nimNumberPart = NP_INT_BASE;
  pemCloseNumberInput();
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_INTEGER_INPUT);
  // before was taken without the empty literal, so a refusal must also remove that step. This is
  // why it is inserted again below.
  EXPECT_EQ(programMemory(), before);
  lastErrorCode = ERROR_NONE;
  ASSERT_TRUE(_insertInProgram(empty, 3));
  goToPgmStep(1, 2);
  strcpy(aimBuffer, "+12345670#8");
  nimNumberPart = NP_INT_BASE;
  pemCloseNumberInput();
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  bytes_t literal = {ITM_LITERAL, BINARY_SHORT_INTEGER, 8};
  for(int i = 0; i < 8; i++) {
    // The value is stored in eight bytes, lowest first: octal 12345670 is 0x29CBB8, giving B8 CB
    // 29 and five zero bytes.
    literal.push_back((uint8_t)((uint64_t)012345670 >> (8 * i)));
  }
  EXPECT_EQ(programMemory(), steps({label("P"), literal, END_STEP, {0xFF, 0xFF}}));
  calcMode = CM_NORMAL;
}

TEST_F(ProgramFilesTest, ANumberTypedInTheEditorBecomesOneLiteralStep) {
  loadProgramMemory(steps({label("P"), END_STEP}));
  calcMode = CM_NORMAL;
  fnPem(NOPARAM);  // enters program entry with nothing typed
  ASSERT_EQ(calcMode, CM_PEM);
  goToPgmStep(1, 2);
  insertStepInProgram(ITM_1);
  insertStepInProgram(ITM_PERIOD);
  insertStepInProgram(ITM_5);
  // While typed, the step under the cursor is the literal as it stands.
  EXPECT_EQ(getOpAtStep(currentStep, nullptr), ITM_LITERAL);
  insertStepInProgram(ITM_ADD);  // closes the number, then is inserted
  // The literal is laid out as item, type, length and text: three characters, 0x31 0x2E 0x35,
  // which is "1.5". The three keys make one step, not three.
  EXPECT_EQ(programMemory(), steps({label("P"), {0x72, 0x09, 0x03, 0x31, 0x2E, 0x35}, {ITM_ADD}, END_STEP, {0xFF, 0xFF}}));
  calcMode = CM_NORMAL;
}

TEST_F(ProgramFilesTest, KeysAddedAfterTheCursorStepLandInOrder) {
  loadProgramMemory(steps({label("P"), END_STEP}));
  calcMode = CM_NORMAL;
  fnPem(NOPARAM);
  goToPgmStep(1, 1);  // on the LBL: new steps go after it
  addStepInProgram(ITM_2);
  addStepInProgram(ITM_ADD);  // closes the number 2, then + follows it
  addStepInProgram(ITM_CHS);
  EXPECT_EQ(programMemory(), steps({label("P"), textLiteral(STRING_LONG_INTEGER, "2"), {ITM_ADD}, {ITM_CHS}, END_STEP, {0xFF, 0xFF}}));
  // The cursor follows each added step: LBL is 1, the number 2, + is 3 and the sign change 4.
  EXPECT_EQ(currentLocalStepNumber, 4);
  calcMode = CM_NORMAL;
}
