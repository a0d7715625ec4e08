// The printer trace: the text of each traced command and its parameter,
// program steps under TRACE and not under NORM, the stack under STRACE,
// views, and the program listing. Each printed trace line is echoed as
// "**[DL]** Trace: <text>" on standard output; the cases read the echo and,
// for ASCII texts, the printed line.
#include "core/namedVariables.h"
#include "core/progress.h"
#include "keyboard/calcModes.h"
#include "mathematics/dateTime.h"
#include "printing/printRegisters.h"
#include "printing/printer.h"
#include "screen/viewItems.h"
#include "support/halStub.h"
#include "support/programTestFixture.h"
#include "ui/tam.h"
#include "ui/matrixEditor.h"
#include "ui/tamInput.h"
#include "support/registerValues.h"
#include "unit/printing/printerTestSupport.h"

#include <sstream>

namespace {

// The echo lines of output, the prefix taken away.
std::vector<std::string> traceLines(const std::string &output) {
  std::vector<std::string> lines;
  std::stringstream text(output);
  for(std::string line; std::getline(text, line);) {
    const std::string prefix = "**[DL]** Trace: ";
    if(line.rfind(prefix, 0) == 0) {
      lines.push_back(line.substr(prefix.size()));
    }
  }
  return lines;
}

std::string joined(const std::vector<std::string> &lines) {
  std::string all;
  for(const std::string &line : lines) {
    all += line + "\n";
  }
  return all;
}

// LBL 'T', STO 05, STO 'price', STO ->07, SF M, XEQ 'S', END; LBL 'S', RTN, END
bytes_t tracedProgram(void) {
  return steps({label("T"), {ITM_STO, 5}, {ITM_STO}, named(STRING_LABEL_VARIABLE, "price"), {ITM_STO, INDIRECT_REGISTER, 7},
                {ITM_SF, 211}, {ITM_XEQ}, named(STRING_LABEL_VARIABLE, "S"), END_STEP, label("S"), {ITM_RTN}, END_STEP});
}

} // namespace

class TraceTest : public PrinterTest {
protected:
  void SetUp() override {
    PrinterTest::SetUp();
    tam = tamState_t{};
    runQuietly(ITM_TRACE, 2);
    printed();
  }
  void TearDown() override {
    tam = tamState_t{};
    PrinterTest::TearDown();
  }
};

TEST_F(TraceTest, aCommandIsTracedWithItsParameter) {
  const calcRegister_t price = findOrAllocateNamedVariable("price");
  struct TraceCase {
    const char *rule;
    int16_t     item;
    uint16_t    param;
    bool        indirect;
    const char *echo;     // UTF-8
    const char *printed;  // the printed line when it is ASCII, else null
  };
  const std::vector<TraceCase> cases = {
    {"a numbered register in two digits", ITM_STO, 5, false, "STO 05", "STO 05"},
    {"R99", ITM_STO, 99, false, "STO 99", "STO 99"},
    {"a lettered register by its letter", ITM_STO, REGISTER_Y, false, "STO Y", "STO Y"},
    {"a named variable in quotes", ITM_STO, (uint16_t)price, false, "STO ‘price’", nullptr},
    {"through R07: the arrow and the register without a blank", ITM_STO, 0, true, "STO →07", nullptr},
    {"lettered flag M is flag 211", ITM_SF, 211, false, "SF M", "SF M"},
    {"local flag 3 is flag 115", ITM_SF, 115, false, "SF .03", "SF .03"},
    {"lettered flag X is flag 100", ITM_SF, 100, false, "SF X", "SF X"},
    {"a label 0..99 in two digits", ITM_XEQ, 99, false, "XEQ 99", "XEQ 99"},
    {"label 100 is A", ITM_XEQ, 100, false, "XEQ A", "XEQ A"},
    {"a number argument in as many digits as its maximum", ITM_PRINTERTAB, 7, false, "⎙TAB 007", nullptr},
    {"an item whose name the printer lacks prints its alias", ITM_SQUARE, NOPARAM, false, "x^2", "x^2"},
  };
  for(const TraceCase &c : cases) {
    tam = tamState_t{};
    if(c.indirect) {
      tam.mode = TM_REGISTER;
      tam.indirect = true;
      tam.value0 = 7;
    }
    printerColumn = 0;
    testing::internal::CaptureStdout();
    printTrace(c.item, c.param);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(joined(traceLines(output)), std::string(c.echo) + "\n") << c.rule;
    const std::string line = lineText(printed());
    if(c.printed != nullptr) {
      EXPECT_EQ(line, c.printed) << c.rule;
    }
    else {
      EXPECT_FALSE(line.empty()) << c.rule;
    }
  }
}

TEST_F(TraceTest, traceFollowsTheStepsOfAProgramAndNormOnlyTheKeyboard) {
  findOrAllocateNamedVariable("price");
  ASSERT_NO_FATAL_FAILURE(loadProgramBytes(tracedProgram()));
  setReal(7, "9");
  const calcRegister_t labelT = findNamedLabel("T");
  ASSERT_NE(labelT, INVALID_VARIABLE);
  testing::internal::CaptureStdout();
  reallyRunFunction(ITM_XEQ, (uint16_t)labelT);
  std::string output = testing::internal::GetCapturedStdout();
  EXPECT_EQ(joined(traceLines(output)),
            "XEQ ‘T’\n 01▶LBL ‘T’\nSTO 05\nSTO ‘price’\nSTO →07\nSF M\nXEQ ‘S’\n 01▶LBL ‘S’\nRTN\nEND\n");
  EXPECT_NE(describeBytes(printed()).find("STO 05<10>"), std::string::npos);

  runQuietly(ITM_NORM, 1);
  printed();
  testing::internal::CaptureStdout();
  reallyRunFunction(ITM_XEQ, (uint16_t)labelT);
  output = testing::internal::GetCapturedStdout();
  EXPECT_EQ(joined(traceLines(output)), "XEQ ‘T’\n") << "NORM traces the command, not the steps";
}

TEST_F(TraceTest, strtracePrintsTheStackAndTraceTheX) {
  setStack("1.5", "2.5", "3.5", "4.5");
  runQuietly(ITM_STRACE, 3);
  printed();
  testing::internal::CaptureStdout();
  printTraceX(LINE_FULL);
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_EQ(joined(traceLines(output)), "T=4.5\nZ=3.5\nY=2.5\nX=1.5\n");
  const std::string bytes = describeBytes(printed());
  // "X=" takes 13 columns, "1.5" is 20 wide: tab to 146, 133 columns = 19 blanks
  EXPECT_NE(bytes.find("X=" + std::string(19, ' ') + "1.5<10>"), std::string::npos) << bytes;

  runQuietly(ITM_TRACE, 2);
  printed();
  printTraceX(LINE_FULL);
  EXPECT_EQ(lineText(printed()), "1.5    ***") << "TRACE prints X alone";
}

TEST_F(TraceTest, viewPrintsTheRegisterWithItsLabelInEveryPrintMode) {
  runQuietly(ITM_MAN, 0);
  printed();
  setReal(5, "2.5");
  testing::internal::CaptureStdout();
  fnView(5);
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_EQ(joined(traceLines(output)), "R05=2.5\n");
  EXPECT_EQ(describeBytes(printed()), "R05=2.5<10>");
}

TEST_F(TraceTest, aListingStartsWithTimeDateAndTheProgramsSize) {
  ASSERT_NO_FATAL_FAILURE(loadProgramBytes(tracedProgram()));
  halStubSetRealTime(1769869325, 0);  // 2026-01-31 14:22:05
  runQuietly(ITM_MAN, 0);
  printed();
  char time[16], date[16];
  getTimeString(time);
  getDateString(date);
  ASSERT_NE(std::string(time).find("2:22"), std::string::npos) << time;
  testing::internal::CaptureStdout();
  printProgram(false, 0);
  const std::string output = testing::internal::GetCapturedStdout();
  const std::vector<std::string> lines = traceLines(output);
  ASSERT_GE(lines.size(), 3u) << output;
  EXPECT_EQ(lines[0], std::string(time) + " " + date);
  // LBL 'T' 4 bytes, STO 05 2, STO 'price' 8, STO ->07 3, SF M 2, XEQ 'S' 4, END 2
  EXPECT_EQ(lines[1], "00 { 25-Byte Prgm }");
  EXPECT_EQ(lines[2], "01▶LBL ‘T’");
  EXPECT_EQ(lines[3], "02 STO 05");
  EXPECT_EQ(lines.back(), "07 END") << "the listing stops after the program's END";
}

TEST_F(TraceTest, printUserListsTheVariablesThenTheLabelsOfEachProgram) {
  runQuietly(ITM_MAN, 0);
  setReal(findOrAllocateNamedVariable("price"), "1.5");
  ASSERT_NO_FATAL_FAILURE(loadProgramBytes(steps({label("AB"), {ITM_RTN}, END_STEP, {ITM_RTN}, END_STEP})));
  printed();
  ASSERT_EQ(runQuietly(ITM_PRINTERUSER, NOPARAM), ERROR_NONE);
  std::string text;
  for(uint8_t b : printed()) {
    if(b >= 32 && b < 127) {
      text.push_back((char)b);
    }
    else if(b == 10) {
      text += "|";
    }
  }
  // Blanks of the alignment squeezed out.
  std::string squeezed;
  for(char c : text) {
    if(c != ' ') {
      squeezed.push_back(c);
    }
  }
  // price=1.5, a line feed; LBL 'AB' with "Prgm #1/2" beside it, END; a
  // program without a label: END with "Prgm #2/2"; then .END.
  EXPECT_EQ(squeezed, "price=1.5||LBLABPrgm#1/2|END|ENDPrgm#2/2|.END.|") << text;
  EXPECT_EQ(text.find("Mat_A"), std::string::npos) << "the calculator's own variables are left out";
}

// A name typed in argument entry that names nothing: the trace prints the
// item with the name in quotes, then the error, and argument entry ends.
TEST_F(TraceTest, anUnknownNameInArgumentEntryIsTracedBeforeItsError) {
  calcModeNormal();
  tamEnterMode(ITM_RCL);
  ASSERT_NE(tam.mode, 0);
  tamProcessInput(ITM_alpha);
  for(const char *c = "ZZ"; *c != 0; c++) {
    const size_t length = strlen(aimBuffer);
    aimBuffer[length] = *c;
    aimBuffer[length + 1] = 0;
    alphaCursor++;
    tamProcessInput((uint16_t)(ITM_A + (*c - 'A')));
  }
  testing::internal::CaptureStdout();
  tamProcessInput(ITM_ENTER);
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_UNDEF_SOURCE_VAR);
  EXPECT_EQ(tam.mode, 0);
  const std::vector<std::string> lines = traceLines(output);
  ASSERT_EQ(lines.size(), 2u) << output;
  EXPECT_EQ(lines[0], "RCL ‘ZZ’");
  EXPECT_EQ(lines[1], "Undefined source variable");
  lastErrorCode = ERROR_NONE;
  aimBuffer[0] = 0;
  calcModeNormal();
}

// Under TRACE the listing runs its steps on one line, two blanks apart, a
// label starting a new line with its number and the mark; the header lines
// begin with a blank. EXIT stops a listing after the step being printed.
TEST_F(TraceTest, aListingUnderTraceRunsItsStepsOnOneLine) {
  ASSERT_NO_FATAL_FAILURE(loadProgramBytes(steps({label("T"), {ITM_STO, 5}, {ITM_RCL, 6}, {ITM_ADD}, END_STEP})));
  halStubSetRealTime(1769869325, 0);
  printed();
  printProgram(false, 0);
  const std::string bytes = describeBytes(printed());
  char time[16], date[16];
  getTimeString(time);
  getDateString(date);
  // LBL 'T' 4 bytes, STO 05 2, RCL 06 2, + 1, END 2
  EXPECT_NE(bytes.find(std::string(" ") + "00 { 11-Byte Prgm }<10>"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("STO 05  RCL 06  +  END"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("<10> 01"), std::string::npos) << "the label's own line: " << bytes;
}

namespace {
int exitAfter = 0;
bool exitAfterSomeSteps(void) {
  return --exitAfter <= 0;
}
}

TEST_F(TraceTest, exitStopsALongListingAfterTheCurrentStep) {
  bytes_t program = label("T");
  for(int i = 0; i < 200; i++) {
    program = steps({program, {ITM_STO, (uint8_t)(i % 100)}});
  }
  ASSERT_NO_FATAL_FAILURE(loadProgramBytes(steps({program, END_STEP})));
  runQuietly(ITM_MAN, 0);
  printed();
  const progressPoll_t saved = *installedProgressPoll();
  progressPoll_t poll = saved;
  poll.exitKeyWaiting = exitAfterSomeSteps;
  installProgressPoll(&poll);
  exitAfter = 5;
  testing::internal::CaptureStdout();
  printProgram(false, 0);
  const std::string output = testing::internal::GetCapturedStdout();
  installProgressPoll(&saved);
  const std::vector<std::string> lines = traceLines(output);
  // the time and size lines, LBL and four STO steps: EXIT seen after the fifth step
  ASSERT_EQ(lines.size(), 7u) << output;
  EXPECT_EQ(lines.back(), "05 STO 03");
  EXPECT_FALSE(programListEnd);
}

// A number typed into the matrix editor is traced when it goes into the
// element: its text, right-aligned, as the printer shows a typed number.
TEST_F(TraceTest, aNumberTypedIntoTheMatrixEditorIsTraced) {
  registerValues::setMatrix(REGISTER_X, 1, 2, {"1", "2"}, false);
  ASSERT_EQ(runQuietly(ITM_M_EDI, NOPARAM), ERROR_NONE);
  ASSERT_EQ(calcMode, CM_MIM);
  testing::internal::CaptureStdout();
  mimAddNumber(ITM_4);
  mimAddNumber(ITM_2);
  printed();
  mimEnter(false);
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_NE(output.find("printTraceString Trace: 42"), std::string::npos) << output;
  const std::string line = lineText(printed());
  EXPECT_NE(line.find("42"), std::string::npos) << line;
  EXPECT_EQ(line.find('"'), std::string::npos) << "a typed number is not quoted: " << line;
  mimFinalize();
  calcModeNormal();
}

// ⎙ITEMS: a heading, then per item its number in four places, its catalog
// name, a tab to column 97 and its softmenu name; EXIT ends the list.
TEST_F(TraceTest, printItemsListsTheItemTableUntilExit) {
  runQuietly(ITM_MAN, 0);
  printed();
  const progressPoll_t saved = *installedProgressPoll();
  progressPoll_t poll = saved;
  poll.exitKeyWaiting = exitAfterSomeSteps;
  installProgressPoll(&poll);
  exitAfter = 3;
  temporaryInformation = TI_NO_INFO;
  reallyRunFunction(ITM_PRINT_ALL_ITEMS, NOPARAM);
  installProgressPoll(&saved);
  EXPECT_EQ(temporaryInformation, TI_PRINT_COMPLETE);
  std::vector<std::vector<uint8_t>> lines(1);
  for(uint8_t b : printed()) {
    lines.back().push_back(b);
    if(b == 10) {
      lines.emplace_back();
    }
  }
  if(lines.back().empty()) {
    lines.pop_back();
  }
  ASSERT_EQ(lines.size(), 4u) << "the heading and three items";
  EXPECT_EQ(lineText(lines[0]), "item catname  menuname");
  for(int item = 1; item <= 3; item++) {
    const std::string line(lines[item].begin(), lines[item].end());
    char number[8];
    snprintf(number, sizeof(number), "%4d ", item);
    // The head after number and name (ASCII here): 6 columns for the first
    // glyph of a line, 7 for each other; the tab to 97 sends (97 - c) mod 7
    // blank graphics columns after ESC, then blanks of 7 columns.
    const std::string head = std::string(number) + indexOfItems[item].itemCatalogName;
    const int column = 6 + 7 * ((int)head.size() - 1);
    const int columns = (97 - column) % 7;
    std::string expected = head;
    if(columns != 0) {
      expected += std::string("\x1b") + (char)columns + std::string((size_t)columns, '\0');
    }
    expected += std::string((size_t)((97 - column) / 7), ' ') + indexOfItems[item].itemSoftmenuName + " \n";
    EXPECT_EQ(line, expected);
  }
}

// ⎙LIST n: n steps from the current one, without the heading lines.
TEST_F(TraceTest, printListPrintsTheStepsFromTheCurrentOne) {
  ASSERT_NO_FATAL_FAILURE(loadProgramBytes(steps({label("T"), {ITM_STO, 5}, {ITM_RCL, 6}, {ITM_ADD}, END_STEP})));
  runQuietly(ITM_MAN, 0);
  currentLocalStepNumber = 2;
  currentStep = findNextStep(beginOfProgramMemory);
  printed();
  testing::internal::CaptureStdout();
  printProgram(true, 2);
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_EQ(joined(traceLines(output)), "02 STO 05\n03 RCL 06\n");
  EXPECT_FALSE(programListEnd);
}
