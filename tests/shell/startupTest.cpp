// The program as a process: its command line, help text, exit statuses,
// resource files and locale. Each run happens in a fresh working folder
// without a display unless the case starts a virtual one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string programFolder = FYREL_PROGRAM_DIR;
const std::string workFolder = SHELL_TEST_WORK_DIR;

struct run_t {
  std::string out;
  std::string err;
  int         status = -1;
  std::string folder;
};

std::string readFile(const std::string &path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

void writeFile(const std::string &path, const std::string &content) {
  std::ofstream file(path, std::ios::binary);
  file << content;
}

std::string newFolder(void) {
  char folder[] = "/tmp/fyrelShellXXXXXX";
  return mkdtemp(folder) == nullptr ? std::string() : std::string(folder);
}

// A program started in folder, not waited for yet.
struct started_t {
  pid_t       pid = -1;
  std::string folder;
};

// Starts arguments[0] with the rest in folder (a new one when empty), with
// input on standard input and the environment changed by env ("NAME=value"
// sets, "NAME" removes); standard output and error go to .stdout and
// .stderr of the folder. DISPLAY is always removed first. The program is
// stopped after 30 seconds.
started_t startIn(std::string folder, const std::vector<std::string> &arguments, const std::string &input = "",
                  const std::vector<std::string> &env = {}) {
  started_t started;
  started.folder = folder.empty() ? newFolder() : folder;
  const std::string inPath = started.folder + "/.stdin", outPath = started.folder + "/.stdout", errPath = started.folder + "/.stderr";
  writeFile(inPath, input);
  const pid_t pid = fork();
  if(pid == 0) {
    if(chdir(started.folder.c_str()) != 0) {
      _exit(126);
    }
    const int in = open(inPath.c_str(), O_RDONLY), out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644),
              err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if(in < 0 || out < 0 || err < 0) {
      _exit(125);
    }
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    for(const std::string &setting : env) {
      const size_t equals = setting.find('=');
      if(equals == std::string::npos) {
        unsetenv(setting.c_str());
      }
      else {
        setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
      }
    }
    std::vector<char *> argv;
    for(const std::string &argument : arguments) {
      argv.push_back(const_cast<char *>(argument.c_str()));
    }
    argv.push_back(nullptr);
    alarm(30);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  started.pid = pid;
  return started;
}

// Waits for a started program: its status (128 + the signal that ended it)
// and what it wrote.
run_t finish(const started_t &started) {
  run_t run;
  run.folder = started.folder;
  int status = 0;
  waitpid(started.pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = readFile(started.folder + "/.stdout");
  run.err = readFile(started.folder + "/.stderr");
  return run;
}

// Runs arguments[0] with the rest in folder and waits for it (see startIn).
run_t runIn(std::string folder, const std::vector<std::string> &arguments, const std::string &input = "",
            const std::vector<std::string> &env = {}) {
  return finish(startIn(folder, arguments, input, env));
}

run_t ulmet(const std::vector<std::string> &arguments, const std::string &input = "", const std::vector<std::string> &env = {}) {
  std::vector<std::string> all = {programFolder + "/ulmet"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  return runIn("", all, input, env);
}

bool hasLine(const std::string &text, const std::string &line) {
  std::istringstream stream(text);
  std::string current;
  while(std::getline(stream, current)) {
    if(current == line) {
      return true;
    }
  }
  return false;
}

bool contains(const std::string &text, const std::string &part) {
  return text.find(part) != std::string::npos;
}

std::string describe(const run_t &run) {
  return "status " + std::to_string(run.status) + "\n--- stdout\n" + run.out + "\n--- stderr\n" + run.err;
}

bool haveXvfb(void) {
  return access("/usr/bin/xvfb-run", X_OK) == 0;
}

// Runs under a virtual display; the toolkit's own leaks are not ours.
run_t withDisplay(const std::string &folder, const std::vector<std::string> &arguments) {
  std::vector<std::string> all = {"/usr/bin/xvfb-run", "-a"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  const std::vector<std::string> env = {std::string("LSAN_OPTIONS=suppressions=") + LSAN_SUPPRESSIONS + ":print_suppressions=0"};
  run_t run = runIn(folder, all, "", env);
  // Tests running side by side can race for the same display number, and
  // xvfb-run then may fail to start its server or to remove its own
  // temporary folder; either replaces the program's status by its own.
  const auto raced = [](const run_t &r) {
    return contains(r.err, "Xvfb failed to start") || contains(r.err, "problem while cleaning up temporary directory");
  };
  for(int attempt = 0; attempt < 3 && raced(run); attempt++) {
    run = runIn(run.folder, all, "", env);
  }
  return run;
}

// ---------------------------------------------------------------------------
// The help text
// ---------------------------------------------------------------------------

TEST(StartupHelp, ListsExactlyTheSwitchesInTheirOrder) {
  const run_t run = ulmet({"--help"});
  ASSERT_EQ(run.status, 0) << describe(run);
  const std::vector<std::string> expected = {
    "--background", "--functionkeys", "--landscape", "--portrait", "--auto", "--pelmo", "--fyrel", "--fyrelv0",
    "--fyrelv1", "--fyrelv2", "--fyrelv3", "--oxmor", "--ilvo", "--zarn", "--yelt", "--mofra", "--zorb", "--bixo",
    "--hp35", "--deadkeys", "--swapctrlcode", "--testPgms", "--testData", "--help", "--h,", "--mockup",
    "--dumpMenus1", "--dumpMenus2", "--dumpMenusAll", "--writeexportall", "--script", "--exec", "--e,",
    "--headless", "--dslcommands",
  };
  std::vector<std::string> listed;
  std::istringstream stream(run.out);
  std::string line;
  while(std::getline(stream, line)) {
    if(line.rfind("fyrel ", 0) == 0) {
      listed.push_back(line.substr(6, line.find(' ', 6) - 6));
      EXPECT_NE(line.find(": "), std::string::npos) << line;
    }
  }
  EXPECT_EQ(listed, expected);
  EXPECT_TRUE(contains(run.out, "fyrel --h, fyrel -h")) << run.out;
  EXPECT_TRUE(contains(run.out, "fyrel --e, fyrel -e <commands>")) << run.out;
  EXPECT_TRUE(contains(run.out, "ulmet-op-commands.txt")) << run.out;
  EXPECT_TRUE(hasLine(run.out, "Activated: --help")) << run.out;
  EXPECT_TRUE(hasLine(run.out, "Dev and Automation")) << run.out;
  EXPECT_TRUE(hasLine(run.out, "Example: ./fyrel --headless --script ./res/SCRIPTS/example.ulmet")) << run.out;
  EXPECT_TRUE(contains(run.out, "\nFyrel Sim ")) << run.out;
  EXPECT_TRUE(hasLine(run.out, std::string(61, '-'))) << run.out;
  // Nothing runs after the help.
  EXPECT_FALSE(contains(run.out, "Registered")) << run.out;
}

// The lines of a text, in order.
std::vector<std::string> linesOf(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  std::string line;
  while(std::getline(stream, line)) {
    lines.push_back(line);
  }
  return lines;
}

// Whether every line of wanted stands in text, in this order.
bool hasLinesInOrder(const std::string &text, const std::vector<std::string> &wanted) {
  size_t next = 0;
  for(const std::string &line : linesOf(text)) {
    if(next < wanted.size() && line == wanted[next]) {
      next++;
    }
  }
  return next == wanted.size();
}

// The example script that the help names ships beside the program, in its
// res folder, and prints what an independent computation gives.
TEST(StartupHelp, TheExampleScriptShipsAndRuns) {
  const std::string script = programFolder + "/res/SCRIPTS/example.ulmet";
  ASSERT_TRUE(std::filesystem::is_regular_file(script)) << script;
  const std::vector<std::string> expected = linesOf(readFile(std::string(TEST_DATA_DIR) + "/scripts/exampleScript.expected"));
  ASSERT_EQ(expected.size(), 4u);
  const run_t run = runIn("", {programFolder + "/fyrel", "--headless", "--script", script});
  EXPECT_EQ(run.status, 0) << describe(run);
  EXPECT_TRUE(hasLinesInOrder(run.out, expected)) << describe(run);
  std::filesystem::remove_all(run.folder);
}

// cmake --install puts the program, ulmet as a link to it, the resources
// with the example script, the README and the licence under the prefix;
// the installed ulmet runs a script.
TEST(StartupInstall, TheProgramItsLinkResourcesAndLicence) {
  const std::string prefix = newFolder();
  ASSERT_FALSE(prefix.empty());
  const std::string command = "'" + std::string(CMAKE_COMMAND_PATH) + "' --install '" + FYREL_BUILD_DIR + "' --prefix '" + prefix + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::string bin = prefix + "/bin";
  EXPECT_EQ(access((bin + "/fyrel").c_str(), X_OK), 0);
  ASSERT_TRUE(std::filesystem::is_symlink(bin + "/ulmet"));
  EXPECT_EQ(std::filesystem::read_symlink(bin + "/ulmet").string(), "fyrel");
  for(const char *file : {"share/fyrel/res/pelmo_pre.css", "share/fyrel/res/Fyrel.png", "share/fyrel/res/Pelmo.png",
                          "share/fyrel/res/SCRIPTS/example.ulmet", "share/doc/fyrel/README.md", "share/doc/fyrel/LICENSE",
                          "share/doc/fyrel/docs/calculatorFace.png"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(prefix + "/" + file)) << file;
  }
  const std::string licence = readFile(prefix + "/share/doc/fyrel/LICENSE");
  EXPECT_EQ(licence.rfind("MIT License\n", 0), 0u) << licence;
  EXPECT_TRUE(contains(licence, "Permission is hereby granted, free of charge")) << licence;
  const run_t run = runIn("", {bin + "/ulmet", "--exec", "nim 2; nim 3; catfn +; puts <[reg X]>"});
  EXPECT_EQ(run.status, 0) << describe(run);
  EXPECT_TRUE(hasLine(run.out, "<5>")) << describe(run);
  std::filesystem::remove_all(run.folder);
  std::filesystem::remove_all(prefix);
}

TEST(StartupHelp, EverySwitchWithoutArgumentIsRecognised) {
  // The harmless switches at once; the last layout switch wins.
  const std::vector<std::string> switches = {
    "--functionkeys", "--landscape", "--portrait", "--auto", "--pelmo", "--fyrel", "--fyrelv0", "--fyrelv1",
    "--fyrelv2", "--fyrelv3", "--ilvo", "--zarn", "--yelt", "--mofra", "--deadkeys", "--swapctrlcode",
    "--testData", "--oxmor",
  };
  std::vector<std::string> arguments = switches;
  arguments.push_back("--exec");
  arguments.push_back("");
  const run_t run = ulmet(arguments);
  EXPECT_EQ(run.status, 0) << describe(run);
  for(const std::string &name : switches) {
    EXPECT_TRUE(hasLine(run.out, "Activated: " + name)) << name << "\n" << run.out;
  }
  EXPECT_TRUE(hasLine(run.out, "calcModel A re-set to 45")) << run.out;
  EXPECT_TRUE(hasLine(run.out, "calcModel B re-set to 45")) << run.out;
  EXPECT_TRUE(hasLine(run.out, "ClrMod due to calculator model change.")) << run.out;
  EXPECT_TRUE(hasLine(run.out, "Resetting keys due to incompatible layout.")) << run.out;
}

// ---------------------------------------------------------------------------
// Exit statuses
// ---------------------------------------------------------------------------

struct statusCase_t {
  const char              *what;
  std::vector<std::string> arguments;
  std::string              input;
  int                      status;
  std::string              outLine;      // a line of standard output ("" none)
  std::string              errPart;      // a text of standard error ("" none)
  std::string              absentPart;   // a text that must not be on standard output
};

void PrintTo(const statusCase_t &c, std::ostream *os) {
  *os << c.what;
}

class StartupExitStatus : public testing::TestWithParam<statusCase_t> {};

TEST_P(StartupExitStatus, AsTheRunEnds) {
  const statusCase_t &c = GetParam();
  const run_t run = ulmet(c.arguments, c.input);
  EXPECT_EQ(run.status, c.status) << c.what << "\n" << describe(run);
  if(!c.outLine.empty()) {
    EXPECT_TRUE(hasLine(run.out, c.outLine)) << c.what << "\n" << describe(run);
  }
  if(!c.errPart.empty()) {
    EXPECT_TRUE(contains(run.err, c.errPart)) << c.what << "\n" << describe(run);
  }
  if(!c.absentPart.empty()) {
    EXPECT_FALSE(contains(run.out, c.absentPart)) << c.what << "\n" << describe(run);
  }
}

const std::string longName46(46, 'b');
const std::string longName45 = std::string(41, 'b') + ".png";
const std::string longPath500(500, 'p');

INSTANTIATE_TEST_SUITE_P(Cases, StartupExitStatus, testing::Values(
  statusCase_t{"inline commands", {"--exec", "nim 2; nim 3; catfn +"}, "", 0, "Register X:long integer (4 + 8 bytes) 5", "", ""},
  statusCase_t{"inline error", {"--exec", "nim 2; error boom"}, "", 1, "NIM: 2", "boom", "End of script."},
  statusCase_t{"inline exit code", {"--exec", "exit 7"}, "", 7, "End of script.", "", ""},
  statusCase_t{"help after a switch", {"--landscape", "--help", "--exec", "nim 4"}, "", 0, "Activated: --landscape", "", "NIM: 4"},
  statusCase_t{"empty menu-dump path", {"--dumpMenus2", "", "--exec", "nim 4"}, "", 1,
               "Error: implausible --dumpMenus2 path. No work done.", "", "NIM: 4"},
  statusCase_t{"menu-dump path above 499 bytes", {"--dumpMenusAll", longPath500}, "", 1,
               "Error: implausible --dumpMenusAll path. No work done.", "", "Registered"},
  statusCase_t{"background name above 45 bytes", {"--background", longName46, "--exec", "nim 4"}, "", 1, "", "", "NIM: 4"},
  statusCase_t{"background name of 45 bytes", {"--background", longName45, "--exec", "nim 4"}, "", 0, "NIM: 4", "", ""},
  statusCase_t{"script read from standard input", {"--script", "-"}, "nim 6\nexit 3\n", 3, "File name: -", "", ""},
  statusCase_t{"missing script file", {"--script", "nosuch.tcl"}, "", 1, "File name: nosuch.tcl", "nosuch.tcl", "End of script."},
  statusCase_t{"command table", {"--dslcommands"}, "nim 5\n", 0, "Registered commands written to ulmet-op-commands.txt.", "", "NIM: 5"}
), [](const testing::TestParamInfo<statusCase_t> &info) {
  std::string name;
  for(const char *p = info.param.what; *p != 0; p++) {
    name += isalnum((unsigned char)*p) ? *p : '_';
  }
  return name;
});

TEST(StartupBackground, RefusalNamesTheLimit) {
  const run_t run = ulmet({"--background", longName46, "--exec", ""});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(contains(run.out + run.err, "45")) << describe(run);
  EXPECT_FALSE(contains(run.out, "Registered")) << describe(run);
}

TEST(StartupCommandTable, UnwritableFileEndsTheRunWithoutReadingAScript) {
  const std::string folder = newFolder();
  // A folder of the table's name: the file cannot be opened.
  ASSERT_EQ(mkdir((folder + "/ulmet-op-commands.txt").c_str(), 0755), 0);
  const run_t run = runIn(folder, {programFolder + "/ulmet", "--dslcommands"}, "nim 5\n");
  EXPECT_EQ(run.status, 1) << describe(run);
  EXPECT_FALSE(contains(run.out, "NIM: 5")) << describe(run);
  EXPECT_FALSE(contains(run.out, "Registered commands written")) << describe(run);
  EXPECT_TRUE(contains(run.err, "ulmet-op-commands.txt")) << describe(run);
}

TEST(StartupCommandTable, TableIsWritten) {
  const run_t run = ulmet({"--dslcommands"});
  ASSERT_EQ(run.status, 0) << describe(run);
  const std::string table = readFile(run.folder + "/ulmet-op-commands.txt");
  EXPECT_EQ(table.rfind("Pelmo/Fyrel ops registered as Ulmet commands\n", 0), 0u) << table.substr(0, 200);
  EXPECT_TRUE(contains(table, "\tfill\tFILL\t")) << table.substr(0, 400);
}

TEST(StartupInteractive, WithoutADisplayTheWindowCannotBeBuilt) {
  const run_t run = runIn("", {programFolder + "/fyrel"}, "nim 9\n");
  EXPECT_EQ(run.status, 1) << describe(run);
  EXPECT_FALSE(contains(run.out, "NIM: 9")) << describe(run);
}

TEST(StartupProgramName, UlmetReadsAScriptFromStandardInput) {
  const run_t run = ulmet({}, "nim 8\n");
  EXPECT_EQ(run.status, 0) << describe(run);
  EXPECT_TRUE(hasLine(run.out, "NIM: 8")) << describe(run);
  EXPECT_FALSE(contains(run.out, "Activated")) << describe(run);
}

TEST(StartupProgramName, FyrelRunsAScriptWithoutADisplay) {
  const run_t run = runIn("", {programFolder + "/fyrel", "--exec", "nim 8"});
  EXPECT_EQ(run.status, 0) << describe(run);
  EXPECT_TRUE(hasLine(run.out, "NIM: 8")) << describe(run);
}

// ---------------------------------------------------------------------------
// Resource files
// ---------------------------------------------------------------------------

TEST(StartupResources, BrokenTestProgramFileIsReportedAndTheRunGoesOn) {
  const std::string folder = newFolder();
  ASSERT_EQ(mkdir((folder + "/res").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((folder + "/res/testPgms").c_str(), 0755), 0);
  // A count of 100 bytes, but only 3 follow.
  writeFile(folder + "/res/testPgms/testPgms.bin", std::string("\x64\x00\x00\x00\x85\xB2\xFF", 7));
  const run_t run = runIn(folder, {programFolder + "/ulmet", "--testPgms", "--exec", "nim 4"});
  EXPECT_EQ(run.status, 0) << describe(run);
  EXPECT_TRUE(hasLine(run.out, "100 bytes")) << describe(run);
  EXPECT_TRUE(hasLine(run.out, "The test programs are not loaded.")) << describe(run);
  EXPECT_TRUE(hasLine(run.out, "NIM: 4")) << describe(run);
  EXPECT_TRUE(hasLine(run.out, "End of script.")) << describe(run);
}

// A working folder whose test-program file holds two programs, AB and CD.
std::string folderWithTwoTestPrograms(void) {
  const std::string folder = newFolder();
  mkdir((folder + "/res").c_str(), 0755);
  mkdir((folder + "/res/testPgms").c_str(), 0755);
  // LBL 'AB', one step, END, LBL 'CD', END, the end marker.
  const std::string program("\x01\xFD\x02" "AB" "\x7F\x85\xB2\x01\xFD\x02" "CD" "\x85\xB2\xFF\xFF", 17);
  writeFile(folder + "/res/testPgms/testPgms.bin", std::string(1, (char)program.size()) + std::string(3, '\0') + program);
  return folder;
}

// The menu dump as a batch run: every file checked by a separate reader of
// the picture format, and a folder that cannot be made ends with status 1.
TEST(StartupMenuDump, EveryPageIsAWellFormedPicture) {
  const std::string folder = newFolder();
  const run_t run = runIn(folder, {programFolder + "/ulmet", "--dumpMenus2", "pages"});
  ASSERT_EQ(run.status, 0) << describe(run);
  EXPECT_TRUE(hasLine(run.out, "Output menus saved.")) << describe(run);
  EXPECT_TRUE(hasLine(run.out, ">>> menuDump: wrote pages/FCNS.77.bmp")) << describe(run);
  const std::string check = "/usr/bin/python3 " + std::string(TEST_DATA_DIR) + "/screen/menuDumpFiles.py " + folder + "/pages > " + folder + "/check.txt";
  EXPECT_EQ(system(check.c_str()), 0) << readFile(folder + "/check.txt");
  EXPECT_TRUE(contains(readFile(folder + "/check.txt"), " files checked")) << readFile(folder + "/check.txt");
}

TEST(StartupMenuDump, AFolderThatCannotBeMadeEndsWithStatus1) {
  const std::string folder = newFolder();
  writeFile(folder + "/menuDump", "not a folder");
  const run_t run = runIn(folder, {programFolder + "/ulmet", "--dumpMenusAll"});
  EXPECT_EQ(run.status, 1) << describe(run);
  EXPECT_TRUE(hasLine(run.out, ">>> menuDump: cannot create folder menuDump")) << describe(run);
  EXPECT_FALSE(contains(run.out, "wrote")) << describe(run);
}

// The mock-up names the file it wrote (seconds and all); a folder where the
// file belongs makes the write fail with status 1.
TEST(StartupMockup, PrintsTheNameOfThePictureItWrote) {
  const std::string folder = newFolder();
  const run_t run = runIn(folder, {programFolder + "/ulmet", "--mockup"});
  ASSERT_EQ(run.status, 0) << describe(run);
  const std::string mark = "Output file saved to: ";
  const size_t at = run.out.find(mark);
  ASSERT_NE(at, std::string::npos) << describe(run);
  const std::string name = run.out.substr(at + mark.size(), run.out.find(".\n", at) - at - mark.size());
  EXPECT_EQ(name.size(), 21u) << name;
  EXPECT_EQ(name.find('*'), std::string::npos) << name;
  EXPECT_EQ(readFile(folder + "/" + name).size(), 12610u) << name;
}

TEST(StartupMockup, AFileThatCannotBeWrittenEndsWithStatus1) {
  const std::string folder = newFolder();
  // Folders under every name the next two minutes can give.
  const time_t now = time(nullptr);
  for(time_t t = now; t < now + 120; t++) {
    char name[32];
    struct tm local;
    localtime_r(&t, &local);
    strftime(name, sizeof(name), "%Y%m%d-%H%M%S00.bmp", &local);
    ASSERT_EQ(mkdir((folder + "/" + name).c_str(), 0755), 0);
  }
  const run_t run = runIn(folder, {programFolder + "/ulmet", "--mockup"});
  EXPECT_EQ(run.status, 1) << describe(run);
  EXPECT_TRUE(contains(run.out, "The mock-up could not be written to ")) << describe(run);
  EXPECT_FALSE(contains(run.out, "Output file saved to")) << describe(run);
}

TEST(StartupExportAll, EveryTestProgramIsWritten) {
  const std::string folder = folderWithTwoTestPrograms();
  const run_t run = runIn(folder, {programFolder + "/ulmet", "--writeexportall"});
  EXPECT_EQ(run.status, 0) << describe(run);
  EXPECT_TRUE(hasLine(run.out, "17 bytes")) << describe(run);
  for(const char *file : {"AB.pqk", "AB.rtf", "CD.pqk", "CD.rtf"}) {
    EXPECT_EQ(access((folder + "/PROGRAMS/ALLPGMS/" + file).c_str(), R_OK), 0) << file << "\n" << describe(run);
  }
}

TEST(StartupExportAll, AFailedWriteEndsWithStatus1) {
  const std::string folder = folderWithTwoTestPrograms();
  // A file where the program folder belongs: nothing can be written.
  writeFile(folder + "/PROGRAMS", "not a folder");
  const run_t run = runIn(folder, {programFolder + "/ulmet", "--writeexportall"});
  EXPECT_EQ(run.status, 1) << describe(run);
}

TEST(StartupResources, TooLargeTestProgramFileDoesNotEndTheRun) {
  const std::string folder = newFolder();
  ASSERT_EQ(mkdir((folder + "/res").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((folder + "/res/testPgms").c_str(), 0755), 0);
  writeFile(folder + "/res/testPgms/testPgms.bin", std::string("\xF1\x55\x00\x00\x85\xB2\xFF\xFF", 8));   // 22001
  const run_t run = runIn(folder, {programFolder + "/ulmet", "--testPgms", "--exec", "nim 4"});
  EXPECT_EQ(run.status, 0) << describe(run);
  EXPECT_TRUE(hasLine(run.out, "Increase allocated memory for programs! File config 1st line of function addTestPrograms")) << describe(run);
  EXPECT_TRUE(hasLine(run.out, "NIM: 4")) << describe(run);
}

TEST(StartupResources, BrokenStyleSheetEndsTheRunWithStatus1) {
  if(!haveXvfb()) {
    GTEST_SKIP() << "xvfb-run is not installed: the style sheet is only read with a display";
  }
  const std::string folder = newFolder();
  ASSERT_EQ(mkdir((folder + "/res").c_str(), 0755), 0);
  writeFile(folder + "/res/pelmo_pre.css", "this { is not : a style sheet\n");
  const run_t run = withDisplay(folder, {programFolder + "/ulmet", "--headless", "--exec", "nim 4"});
  EXPECT_EQ(run.status, 1) << describe(run);
  EXPECT_TRUE(contains(run.out, "error while loading CSS style sheet")) << describe(run);
  EXPECT_FALSE(contains(run.out, "NIM: 4")) << describe(run);
}

TEST(StartupResources, SourceResourcesAreFoundFromAnyFolder) {
  if(!haveXvfb()) {
    GTEST_SKIP() << "xvfb-run is not installed: the style sheet is only read with a display";
  }
  // An empty working folder: the style sheet comes from the installed or
  // source resource folder, and the run succeeds.
  const run_t run = withDisplay("", {programFolder + "/ulmet", "--headless", "--exec", "nim 4"});
  EXPECT_EQ(run.status, 0) << describe(run);
  EXPECT_TRUE(hasLine(run.out, "NIM: 4")) << describe(run);
}

TEST(StartupWindow, ScriptRunsWithTheWindowBuilt) {
  if(!haveXvfb()) {
    GTEST_SKIP() << "xvfb-run is not installed";
  }
  // Without --headless the window is built and shown while the script runs.
  const run_t run = withDisplay("", {programFolder + "/fyrel", "--landscape", "--exec", "nim 2; nim 3; catfn +"});
  EXPECT_EQ(run.status, 0) << describe(run);
  EXPECT_TRUE(hasLine(run.out, "Activated: --landscape")) << describe(run);
  EXPECT_TRUE(hasLine(run.out, "Register X:long integer (4 + 8 bytes) 5")) << describe(run);
}

// ---------------------------------------------------------------------------
// Numbers do not follow the locale
// ---------------------------------------------------------------------------

// A locale whose decimal mark is a comma: the system's, or one compiled into
// the test folder. Empty when neither is possible.
std::vector<std::string> commaLocaleEnvironment(void) {
  static std::vector<std::string> environment;
  static bool looked = false;
  if(looked) {
    return environment;
  }
  looked = true;
  locale_t installed = newlocale(LC_ALL_MASK, "de_DE.UTF-8", (locale_t)0);
  if(installed != (locale_t)0) {
    freelocale(installed);
    environment = {"LC_ALL=de_DE.UTF-8"};
    return environment;
  }
  const std::string localeFolder = workFolder + "/locale";
  if(access((localeFolder + "/de_DE.UTF-8/LC_NUMERIC").c_str(), R_OK) != 0) {
    mkdir(workFolder.c_str(), 0755);
    mkdir(localeFolder.c_str(), 0755);
    const std::string command = "localedef -i de_DE -f UTF-8 '" + localeFolder + "/de_DE.UTF-8' >/dev/null 2>&1";
    if(std::system(command.c_str()) != 0) {
      return environment;
    }
  }
  if(access((localeFolder + "/de_DE.UTF-8/LC_NUMERIC").c_str(), R_OK) == 0) {
    environment = {"LOCPATH=" + localeFolder, "LC_ALL=de_DE.UTF-8"};
  }
  return environment;
}

TEST(StartupLocale, DecimalCommaLocaleChangesNoResult) {
  const std::vector<std::string> comma = commaLocaleEnvironment();
  if(comma.empty()) {
    GTEST_SKIP() << "no locale with a decimal comma (de_DE.UTF-8) is installed and localedef could not make one";
  }
  const std::string script = "nim 1.5; nim 2.25; catfn +; puts [reg X]; puts [expr {1.5 * 3}]; puts [format %.2f 0.25]";
  const run_t plain = ulmet({"--exec", script}, "", {"LC_ALL=C"});
  const run_t german = ulmet({"--exec", script}, "", comma);
  ASSERT_EQ(plain.status, 0) << describe(plain);
  EXPECT_EQ(german.status, 0) << describe(german);
  EXPECT_TRUE(hasLine(plain.out, "4.5")) << describe(plain);
  EXPECT_TRUE(hasLine(plain.out, "0.25")) << describe(plain);
  EXPECT_EQ(german.out, plain.out);
  EXPECT_EQ(german.err, plain.err);
}


// The backup: one run switches the calculator off, the next starts where it
// was left, in the same (otherwise empty) working folder.
TEST(StartupBackup, OffWritesWhatTheNextRunReads) {
  const std::string folder = newFolder();
  const std::string ulmetPath = programFolder + "/ulmet";
  const run_t first = runIn(folder, {ulmetPath, "--exec", "nim 7; nim 5; catfn +; nim 2.5; sto 12; sf 33; off"});
  ASSERT_EQ(first.status, 0) << describe(first);
  EXPECT_TRUE(hasLine(first.out, "End of calc's backup")) << describe(first);
  const std::string written = readFile(folder + "/backupFyrel.cfg");
  ASSERT_FALSE(written.empty());
  const run_t second = runIn(folder, {ulmetPath, "--exec", "puts \"X=[reg X] Y=[reg Y] R12=[reg 12] F33=[flag 33]\"; off"});
  ASSERT_EQ(second.status, 0) << describe(second);
  EXPECT_TRUE(hasLine(second.out, "End of calc's restoration")) << describe(second);
  EXPECT_TRUE(hasLine(second.out, "X=2.5 Y=12 R12=2.5 F33=1")) << describe(second);
  // Written again: as many lines (the rebuilt program lists may take other
  // blocks, so the allocator's lines may differ).
  const std::string again = readFile(folder + "/backupFyrel.cfg");
  EXPECT_EQ(std::count(again.begin(), again.end(), '\n'), std::count(written.begin(), written.end(), '\n'));
  // A run without OFF leaves the file alone.
  const run_t third = runIn(folder, {ulmetPath, "--exec", "nim 99"});
  EXPECT_EQ(third.status, 0) << describe(third);
  EXPECT_EQ(readFile(folder + "/backupFyrel.cfg"), again);
  std::filesystem::remove_all(folder);
}

// A backup that cannot be written fails the run, says so on standard error
// and does not claim the backup ended; a damaged one is refused whole.
TEST(StartupBackup, UnwritableAndDamagedBackups) {
  const std::string folder = newFolder();
  const std::string ulmetPath = programFolder + "/ulmet";
  ASSERT_EQ(mkdir((folder + "/backupFyrel.cfg").c_str(), 0755), 0);
  const run_t unwritable = runIn(folder, {ulmetPath, "--exec", "nim 1; off"});
  EXPECT_EQ(unwritable.status, 1) << describe(unwritable);
  EXPECT_TRUE(contains(unwritable.err, "Cannot write the backup file backupFyrel.cfg")) << describe(unwritable);
  EXPECT_FALSE(contains(unwritable.out, "End of calc's backup")) << describe(unwritable);
  std::filesystem::remove_all(folder + "/backupFyrel.cfg");
  writeFile(folder + "/backupFyrel.cfg", "backupVersion:uint32:1014\nramSizeInBlocks:uint32:65534\nnumberOfFreeMemoryRegions:int32:x\n");
  const run_t damaged = runIn(folder, {ulmetPath, "--exec", "puts \"X=[reg X]\""});
  EXPECT_EQ(damaged.status, 0) << describe(damaged);
  EXPECT_TRUE(contains(damaged.err, "The backup file backupFyrel.cfg is refused")) << describe(damaged);
  EXPECT_TRUE(hasLine(damaged.out, "X=0")) << describe(damaged);
  std::filesystem::remove_all(folder);
}

// State files: savest in one run, loadst in a new one (no backup between),
// and the same for a copy with CR LF line ends. The file saved again by the
// loading run is the file it loaded, byte for byte; a missing file and an
// over-long name fail the command with the calculator's error.
TEST(StartupStateFiles, SavestThenLoadstInANewRun) {
  const std::string folder = newFolder();
  const std::string ulmetPath = programFolder + "/ulmet";
  const std::string fill = "nim 7; nim 5; catfn +; nim 2.5; sto 12; reg 13 {1 + ix2}; reg 14 abc; reg 15 15#8; reg 16 -123456789012345678901234567890;"
                           " var price 12.5; sf 33; catfn FIX 4; ";
  const run_t first = runIn(folder, {ulmetPath, "--exec", fill + "savest first.sqk"});
  ASSERT_EQ(first.status, 0) << describe(first);
  const std::string written = readFile(folder + "/first.sqk");
  ASSERT_FALSE(written.empty());
  EXPECT_FALSE(std::filesystem::exists(folder + "/backupFyrel.cfg"));
  std::string crlf;
  for(const char c : written) {
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  }
  writeFile(folder + "/crlf.sqk", crlf);
  for(const std::string name : {"first.sqk", "crlf.sqk"}) {
    const run_t second = runIn(folder, {ulmetPath, "--exec", "loadst " + name + "; puts \"X=[reg X] R12=[reg 12] R13=[reg 13] R14=[reg 14] R16=[reg 16] V=[var price] F33=[flag 33]\"; savest again.sqk"});
    ASSERT_EQ(second.status, 0) << describe(second);
    EXPECT_TRUE(contains(second.out, "X=2.5 R12=2.5 R13=1 + ix2 R14=abc R16=-123456789012345678901234567890 V=12.5 F33=1")) << name << describe(second);
    EXPECT_EQ(readFile(folder + "/again.sqk"), written) << name;
  }
  const run_t missing = runIn(folder, {ulmetPath, "--exec", "loadst none.sqk"});
  EXPECT_NE(missing.status, 0) << describe(missing);
  EXPECT_TRUE(contains(missing.out + missing.err, "loadst: No backup data found")) << describe(missing);
  writeFile(folder + "/cut.sqk", written.substr(0, written.size() / 2));
  const run_t cut = runIn(folder, {ulmetPath, "--exec", "nim 5; catch {loadst cut.sqk} m; puts \"$m X=[reg X]\""});
  EXPECT_EQ(cut.status, 0) << describe(cut);
  EXPECT_TRUE(contains(cut.out, "loadst: Invalid or corrupted data X=5")) << describe(cut);
  EXPECT_TRUE(contains(cut.err, "The file cut.sqk is refused")) << describe(cut);
  const run_t tooLong = runIn(folder, {ulmetPath, "--exec", "savest [string repeat a 4096]"});
  EXPECT_NE(tooLong.status, 0) << describe(tooLong);
  EXPECT_TRUE(contains(tooLong.out + tooLong.err, "savest: file name too long")) << describe(tooLong);
  ASSERT_EQ(mkdir((folder + "/dir.sqk").c_str(), 0755), 0);
  const run_t unwritable = runIn(folder, {ulmetPath, "--exec", "savest dir.sqk"});
  EXPECT_NE(unwritable.status, 0) << describe(unwritable);
  EXPECT_TRUE(contains(unwritable.out + unwritable.err, "savest: Cannot write file")) << describe(unwritable);
  std::filesystem::remove_all(folder);
}

// ---------------------------------------------------------------------------
// The layout the backup holds, and a layout switch after the restore
// ---------------------------------------------------------------------------

// The first key's primary item in the user keyboard of a backup text made
// 256: a key the standard tables do not hold there, so that a key reset shows.
std::string withMarkedFirstKey(std::string text) {
  const size_t entry = text.find("\nkbd_usr:hexDump:666\n");
  if(entry == std::string::npos) {
    return "";
  }
  const size_t dump = text.find('\n', entry + 1) + 1;
  text.replace(dump + 13, 5, "00 01");  // bytes 2 and 3, little-endian 256
  text[dump + 105 + 2] = ' ';
  text[dump + 105 + 3] = ' ';
  return text;
}

std::string firstKeyDumpLine(const std::string &text) {
  const size_t entry = text.find("\nkbd_usr:hexDump:666\n");
  if(entry == std::string::npos) {
    return "";
  }
  const size_t dump = text.find('\n', entry + 1) + 1;
  return text.substr(dump, 138);
}

// A backup of layout 62 (Fyrel, bk fg) comes back as it was: no ribbon or
// key reset, and it is written again under 62; --pelmo after the same
// restore switches to 46 with the ribbon, ClrMod and the key reset, and then
// writes no backup.
TEST(StartupBackup, Layout62ComesBackAndAPelmoSwitchResetsRibbonAndKeys) {
  const std::string folder = newFolder();
  const std::string ulmetPath = programFolder + "/ulmet";
  const run_t first = runIn(folder, {ulmetPath, "--fyrelv3", "--exec", "off"});
  ASSERT_EQ(first.status, 0) << describe(first);
  const std::string written = readFile(folder + "/backupFyrel.cfg");
  ASSERT_TRUE(contains(written, "\ncalcModel:uint8:62\n")) << describe(first);
  const std::string marked = withMarkedFirstKey(written);
  ASSERT_FALSE(marked.empty());
  ASSERT_NE(firstKeyDumpLine(marked), firstKeyDumpLine(written));
  writeFile(folder + "/backupFyrel.cfg", marked);

  const run_t plain = runIn(folder, {ulmetPath, "--exec", "off"});
  ASSERT_EQ(plain.status, 0) << describe(plain);
  EXPECT_TRUE(hasLine(plain.out, "End of calc's restoration")) << describe(plain);
  for(const char *line : {"Restoring ribbon to Fyrel due to calculator model change.", "Resetting keys due to incompatible layout.",
                          "ClrMod due to calculator model change."}) {
    EXPECT_FALSE(hasLine(plain.out, line)) << line << "\n" << describe(plain);
  }
  const std::string again = readFile(folder + "/backupFyrel.cfg");
  EXPECT_TRUE(contains(again, "\ncalcModel:uint8:62\n"));
  EXPECT_EQ(firstKeyDumpLine(again), firstKeyDumpLine(marked));

  writeFile(folder + "/backupFyrel.cfg", marked);
  const run_t pelmo = runIn(folder, {ulmetPath, "--pelmo", "--exec", "off"});
  ASSERT_EQ(pelmo.status, 0) << describe(pelmo);
  EXPECT_TRUE(hasLine(pelmo.out, "End of calc's restoration")) << describe(pelmo);
  const std::vector<std::string> inOrder = {"calcModel B re-set to 46", "Restoring ribbon to Fyrel due to calculator model change.",
                                            "ClrMod due to calculator model change.", "Resetting keys due to incompatible layout.",
                                            "Not saving the backup cfg file due to a non-permanent layout being selected"};
  size_t at = pelmo.out.find("End of calc's restoration");
  for(const std::string &line : inOrder) {
    const size_t found = pelmo.out.find("\n" + line + "\n", at);
    EXPECT_NE(found, std::string::npos) << line << "\n" << describe(pelmo);
    at = found == std::string::npos ? at : found;
  }
  EXPECT_EQ(readFile(folder + "/backupFyrel.cfg"), marked);
  std::filesystem::remove_all(folder);
}

// ---------------------------------------------------------------------------
// File dialogs
// ---------------------------------------------------------------------------

// A run without a window opens no file dialog: the command ends as if it
// were cancelled, with one line on standard error, and the script goes on.
TEST(StartupDialogs, AHeadlessRunTakesTheDialogAsCancelled) {
  const run_t run = ulmet({"--exec", "catfn READP; puts \"after [reg X]\""});
  EXPECT_EQ(run.status, 0) << describe(run);
  EXPECT_TRUE(hasLine(run.out, "after 0")) << describe(run);
  EXPECT_TRUE(hasLine(run.err, "Load Program File: no file dialog is opened in this run; taken as cancelled")) << describe(run);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << describe(run);
  std::filesystem::remove_all(run.folder);
}

// A script run in the shown window opens no dialog either: nobody would
// answer it, and the script would wait for ever (the run is stopped after
// 30 seconds). SAVEST, LOADST and READP end as cancelled, each with its line.
TEST(StartupDialogs, AScriptRunInTheWindowTakesTheDialogAsCancelled) {
  if(!haveXvfb()) {
    GTEST_SKIP() << "xvfb-run is not installed";
  }
  const run_t run = withDisplay("", {programFolder + "/fyrel", "--exec", "savest; loadst; catfn READP; puts \"after [reg X]\""});
  EXPECT_EQ(run.status, 0) << describe(run);
  EXPECT_TRUE(hasLine(run.out, "after 0")) << describe(run);
  for(const char *title : {"Save State File", "Load State File", "Load Program File"}) {
    EXPECT_TRUE(hasLine(run.err, std::string(title) + ": no file dialog is opened in this run; taken as cancelled")) << describe(run);
  }
  EXPECT_TRUE(std::filesystem::is_empty(run.folder + "/STATE")) << describe(run);
  std::filesystem::remove_all(run.folder);
}

// ---------------------------------------------------------------------------
// Signals
// ---------------------------------------------------------------------------

// Whether process pid runs the program named name and catches every signal
// of signals (its SigCgt mask in /proc).
bool catchesSignals(pid_t pid, const std::string &name, const std::vector<int> &signals) {
  if(readFile("/proc/" + std::to_string(pid) + "/comm") != name + "\n") {
    return false;
  }
  std::istringstream status(readFile("/proc/" + std::to_string(pid) + "/status"));
  std::string line;
  while(std::getline(status, line)) {
    if(line.rfind("SigCgt:", 0) == 0) {
      const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
      for(const int signalNumber : signals) {
        if((caught & (1ULL << (signalNumber - 1))) == 0) {
          return false;
        }
      }
      return true;
    }
  }
  return false;
}

// Polls ready() every 50 ms for at most 20 seconds.
template <typename condition_t>
bool waitFor(condition_t ready) {
  for(int i = 0; i < 400; i++) {
    if(ready()) {
      return true;
    }
    usleep(50000);
  }
  return false;
}

// The registers that --testData fills at a reset, as a script shows them.
const std::string testDataScript = "puts \"R10=[reg 10] R20=[reg 20] R38=[reg 38]\"";

std::string lineStartingWith(const std::string &text, const std::string &start) {
  std::istringstream stream(text);
  std::string line;
  while(std::getline(stream, line)) {
    if(line.rfind(start, 0) == 0) {
      return line;
    }
  }
  return "";
}

// The window program ended by a signal (Ctrl+C in its terminal, the end of
// the desktop session, the terminal closed) writes the backup that closing
// the window writes, and ends cleanly: the next start finds what the ended
// run held (here the test values that its reset loaded), not a reset. The
// desktop sends SIGHUP right after SIGTERM: the second signal, another one,
// does not end the program before its backup.
TEST(StartupSignals, TheWindowProgramWritesTheBackupAndEnds) {
  if(!haveXvfb()) {
    GTEST_SKIP() << "xvfb-run is not installed";
  }
  const run_t reference = ulmet({"--testData", "--exec", testDataScript});
  ASSERT_EQ(reference.status, 0) << describe(reference);
  const std::string expected = lineStartingWith(reference.out, "R10=");
  const run_t reset = ulmet({"--exec", testDataScript});
  ASSERT_FALSE(expected.empty()) << describe(reference);
  ASSERT_NE(lineStartingWith(reset.out, "R10="), expected) << "the test values must differ from a reset";

  const std::vector<std::string> env = {std::string("LSAN_OPTIONS=suppressions=") + LSAN_SUPPRESSIONS + ":print_suppressions=0",
                                        "NO_AT_BRIDGE=1"};
  const std::vector<std::vector<int>> signalCases = {{SIGTERM}, {SIGINT}, {SIGHUP}, {SIGTERM, SIGHUP}};
  for(const std::vector<int> &signals : signalCases) {
    std::string names;
    for(const int signalNumber : signals) {
      names += std::string(names.empty() ? "" : ", ") + strsignal(signalNumber);
    }
    SCOPED_TRACE(names);
    const std::string folder = newFolder();
    // The shell that the program replaces tells its process id.
    const std::vector<std::string> arguments = {"/usr/bin/xvfb-run", "-a", "/bin/sh", "-c", "echo $$ > .pid; exec \"$0\" \"$@\"",
                                                programFolder + "/fyrel", "--testData"};
    started_t started;
    pid_t pid = -1;
    for(int attempt = 0; attempt < 3 && pid < 0; attempt++) {
      started = startIn(folder, arguments, "", env);
      const bool told = waitFor([&] {
        return std::filesystem::exists(folder + "/.pid") || waitpid(started.pid, nullptr, WNOHANG) == started.pid;
      });
      if(told && std::filesystem::exists(folder + "/.pid")) {
        waitFor([&] { return !readFile(folder + "/.pid").empty(); });
        pid = (pid_t)std::atoi(readFile(folder + "/.pid").c_str());
      }
      else {
        // Tests running side by side can race for the same display number.
        finish(started);
      }
    }
    ASSERT_GT(pid, 0);
    const bool ready = waitFor([&] { return catchesSignals(pid, "fyrel", {SIGINT, SIGTERM, SIGHUP}); });
    if(!ready) {
      kill(pid, SIGKILL);
    }
    ASSERT_TRUE(ready) << describe(finish(started));
    for(const int signalNumber : signals) {
      ASSERT_EQ(kill(pid, signalNumber), 0);
    }
    const run_t run = finish(started);
    EXPECT_EQ(run.status, 0) << describe(run);
    bool told = false;
    for(const int signalNumber : signals) {
      told = told || hasLine(run.out, std::string(strsignal(signalNumber)) + ": the backup is written and the calculator ends.");
    }
    EXPECT_TRUE(told) << describe(run);
    EXPECT_TRUE(hasLine(run.out, "End of calc's backup")) << describe(run);
    const run_t next = runIn(folder, {programFolder + "/ulmet", "--exec", testDataScript});
    EXPECT_EQ(next.status, 0) << describe(next);
    EXPECT_TRUE(hasLine(next.out, "End of calc's restoration")) << describe(next);
    EXPECT_EQ(lineStartingWith(next.out, "R10="), expected) << describe(next);
    std::filesystem::remove_all(folder);
  }
}

// A script run keeps the signals' default actions: it ends at once, killed
// by the signal, and writes no backup.
TEST(StartupSignals, AScriptRunEndsAtOnceWithoutABackup) {
  const started_t started = startIn("", {programFolder + "/ulmet", "--exec", "puts ready; sleep 20; puts late"});
  const bool ready = waitFor([&] { return hasLine(readFile(started.folder + "/.stdout"), "ready"); });
  EXPECT_TRUE(ready);
  kill(started.pid, SIGTERM);
  const run_t run = finish(started);
  EXPECT_EQ(run.status, 128 + SIGTERM) << describe(run);
  EXPECT_FALSE(hasLine(run.out, "late")) << describe(run);
  EXPECT_FALSE(std::filesystem::exists(run.folder + "/backupFyrel.cfg"));
  std::filesystem::remove_all(run.folder);
}

// A program waiting for a key that never comes (LBL P, KEY? 01, GTO P)
// runs until the user stops it: SIGTERM ends the run at once.
TEST(StartupSignals, AKeyQLoopEndsOnSigterm) {
  const std::string program = "set f [open p.pqk w]; puts $f [join {PROGRAM_FILE_FORMAT 0 Pelmo_program_file_version 1 PROGRAM 13 "
                              "1 253 1 80 135 219 1 2 253 1 80 133 178} \"\\n\"]; close $f; readp p.pqk; puts ready; xeq P; puts late";
  const started_t started = startIn("", {programFolder + "/ulmet", "--exec", program});
  const bool ready = waitFor([&] { return hasLine(readFile(started.folder + "/.stdout"), "ready"); });
  EXPECT_TRUE(ready);
  usleep(300000);   // the loop runs
  kill(started.pid, SIGTERM);
  const run_t run = finish(started);
  EXPECT_EQ(run.status, 128 + SIGTERM) << describe(run);
  EXPECT_FALSE(hasLine(run.out, "late")) << describe(run);
  std::filesystem::remove_all(run.folder);
}

// ---------------------------------------------------------------------------
// Temporary files of the atomic writes
// ---------------------------------------------------------------------------

// Every file below folder whose name holds ".tmp".
std::vector<std::string> temporariesBelow(const std::string &folder) {
  std::vector<std::string> found;
  for(const auto &entry : std::filesystem::recursive_directory_iterator(folder)) {
    if(entry.path().filename().string().find(".tmp") != std::string::npos) {
      found.push_back(entry.path().string());
    }
  }
  return found;
}

struct sizeLimitCase_t {
  const char *what;
  std::string command;
  std::string target;
  std::string errPart;
  int         status;    // SAVE's error is the calculator's: the script goes on
  std::string keptAs;    // where the old file is found after the run
};

// Under a file-size limit (ulimit -f) the write of each file fails as any
// failed write does: the message, the run's status, the old file kept byte
// for byte, and no temporary left. The program was killed by SIGXFSZ (status 153) in
// the middle of the write, leaving its temporary for ever. The limit (16
// blocks of 512 bytes) lets the run's messages through and stops each file
// written here, which long texts in R10 to R49 make larger.
TEST(StartupFileSizeLimit, AWriteBeyondTheLimitFailsCleanly) {
  const std::vector<sizeLimitCase_t> cases = {
    {"SAVEST", "savest big.sqk", "big.sqk", "Cannot write the file big.sqk", 1, "big.sqk"},
    {"SAVE", "catfn SAVE", "SAVFILES/Fyrel.sav", "Cannot write the file SAVFILES/Fyrel.sav", 0, "SAVFILES/Fyrel.sav"},
    // the old backup is no backup: the start refuses it and keeps it beside itself
    {"backup", "off", "backupFyrel.cfg", "Cannot write the backup file backupFyrel.cfg", 1, "backupFyrel.cfg.refused"},
  };
  const std::string fill = "for {set i 10} {$i < 50} {incr i} {reg $i [string repeat abcdefgh 60]}; ";
  for(const sizeLimitCase_t &c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = newFolder();
    ASSERT_EQ(mkdir((folder + "/SAVFILES").c_str(), 0755), 0);
    const std::string old = "the old file\n";
    writeFile(folder + "/" + c.target, old);
    const run_t run = runIn(folder, {"/bin/sh", "-c", "ulimit -f 16; exec \"$0\" \"$@\"", programFolder + "/ulmet", "--exec", fill + c.command});
    EXPECT_EQ(run.status, c.status) << describe(run);
    EXPECT_TRUE(contains(run.err, c.errPart)) << describe(run);
    EXPECT_TRUE(contains(run.err, "File too large")) << describe(run);
    EXPECT_EQ(readFile(folder + "/" + c.keptAs), old);
    EXPECT_EQ(temporariesBelow(folder), std::vector<std::string>{});
    std::filesystem::remove_all(folder);
  }
}

struct leftOverCase_t {
  std::string path;
  bool        old;       // last changed an hour ago (else just now)
  bool        removed;   // by the next start
};

// A run killed while it wrote leaves its temporary beside the target; the
// next start removes the old ones of the files the calculator names itself
// (the backup, the save file, the state files of STATE) and nothing else: no
// other name, no young temporary (another calculator may be writing it),
// no folder.
TEST(StartupFileSizeLimit, AStartRemovesOldTemporariesOfItsOwnFilesOnly) {
  const std::vector<leftOverCase_t> cases = {
    {"backupFyrel.cfg.tmpAb3XyZ", true, true},
    {"SAVFILES/Fyrel.sav.tmpQ1w2E3", true, true},
    {"STATE/mine.sqk.tmp000000", true, true},
    {"backupFyrel.cfg.tmpYoung1", false, false},
    {"STATE/mine.sqk.tmpYoung2", false, false},
    {"backupFyrel.cfg.tmpAb3Xy", true, false},
    {"backupFyrel.cfg.tmpAb3Xy-", true, false},
    {"backupFyrel.cfg.tmpAb3XyZ0", true, false},
    {"xbackupFyrel.cfg.tmpAb3XyZ", true, false},
    {"other.cfg.tmpAb3XyZ", true, false},
    {"SAVFILES/other.sav.tmpAb3XyZ", true, false},
    {"STATE/mine.sqk", true, false},
    {"STATE/mine.sav.tmpAb3XyZ", true, false},
    {"mine.sqk.tmpAb3XyZ", true, false},
  };
  const std::string folder = newFolder();
  ASSERT_EQ(mkdir((folder + "/SAVFILES").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((folder + "/STATE").c_str(), 0755), 0);
  // A folder of a temporary's name stays.
  ASSERT_EQ(mkdir((folder + "/backupFyrel.cfg.tmpFolder").c_str(), 0755), 0);
  const auto anHourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  std::filesystem::last_write_time(folder + "/backupFyrel.cfg.tmpFolder", anHourAgo);
  for(const leftOverCase_t &c : cases) {
    writeFile(folder + "/" + c.path, "left over\n");
    if(c.old) {
      std::filesystem::last_write_time(folder + "/" + c.path, anHourAgo);
    }
  }
  const run_t run = runIn(folder, {programFolder + "/ulmet", "--exec", "nim 1"});
  EXPECT_EQ(run.status, 0) << describe(run);
  for(const leftOverCase_t &c : cases) {
    EXPECT_EQ(std::filesystem::exists(folder + "/" + c.path), !c.removed) << c.path;
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/backupFyrel.cfg.tmpFolder"));
  std::filesystem::remove_all(folder);
}

}  // namespace
