// Runs the built program as a separate process, once per case of a case
// file, and compares its standard output, standard error, files and exit
// status with the case.
//
// Usage: scriptCaseRunner <folder of fyrel and ulmet> <case file>...
//
// A case is one line of six fields separated by " | ":
//   id | mode | script | expectations | stderr | status
// Lines that are empty or begin with "#" are comments; a comment names the
// fault that the cases below it hunt.
//   mode          how the script reaches the program:
//                   exec          ulmet --exec <script>
//                   file          ulmet --script <file holding the script>
//                   stdin         ulmet --script - with the script on standard input
//                   ulmet:ARGS    ulmet ARGS (blank-separated) with the script on standard input
//                   fyrel:ARGS    fyrel ARGS with the script on standard input
//                 A mode preceded by "display " runs with a display: a virtual
//                 X server of the runner's own (Xvfb, started at the first
//                 such case, stopped at the end); every other case runs
//                 without any display.
//   expectations  "-" for none, else checks joined by " && ", on standard
//                 output unless prefixed "@NAME:" (a file the run left in
//                 its working folder):
//                   LINE      an output line equal to LINE, after the line
//                             matched by the previous check of that stream
//                   ~TEXT     a line containing TEXT, likewise in order
//                   !LINE     no line equal to LINE anywhere
//                   !~TEXT    no line containing TEXT anywhere
//                   #N=LINE   line N (from 1) equal to LINE
//   stderr        "-" for no check, "=" for empty, else a text that standard
//                 error must contain
//   status        the exit status
// In every field "\t" is a tab, "\n" a line feed, "\|" a bar, "\&" an
// ampersand and "\\" a backslash. Each case runs in a fresh empty working
// folder; a failure prints the case file, its line and the case, and the
// runner's exit status counts the failures.
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string programFolder;

// The virtual display of the cases that need a window: its number, -1
// before it is started; the server's process.
int   displayNumber = -1;
pid_t displayServer = -1;

// Starts Xvfb on a display number it chooses itself (so that runs in
// parallel never pick the same one); answers whether it is ready.
bool ensureDisplay(std::string *problem) {
  if(displayNumber >= 0) {
    return true;
  }
  int fds[2];
  if(pipe(fds) != 0) {
    *problem = "cannot make a pipe for the display server";
    return false;
  }
  displayServer = fork();
  if(displayServer < 0) {
    *problem = "fork of the display server failed";
    return false;
  }
  if(displayServer == 0) {
    close(fds[0]);
    const int null = open("/dev/null", O_RDWR);
    if(null >= 0) {
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
    }
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", (char *)nullptr);
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  struct pollfd wait = {fds[0], POLLIN, 0};
  while(number.find('\n') == std::string::npos && poll(&wait, 1, 20000) > 0) {
    char buffer[32];
    const ssize_t n = read(fds[0], buffer, sizeof(buffer));
    if(n <= 0) {
      break;
    }
    number.append(buffer, (size_t)n);
  }
  close(fds[0]);
  if(number.find('\n') == std::string::npos) {
    *problem = "the virtual display server (Xvfb) did not start";
    kill(displayServer, SIGTERM);
    waitpid(displayServer, nullptr, 0);
    displayServer = -1;
    return false;
  }
  displayNumber = atoi(number.c_str());
  return true;
}

void stopDisplay(void) {
  if(displayServer > 0) {
    kill(displayServer, SIGTERM);
    waitpid(displayServer, nullptr, 0);
    displayServer = -1;
    displayNumber = -1;
  }
}

std::string unescape(const std::string &text) {
  std::string result;
  for(size_t i = 0; i < text.size(); i++) {
    if(text[i] == '\\' && i + 1 < text.size()) {
      const char c = text[++i];
      switch(c) {
        case 't': result += '\t'; break;
        case 'n': result += '\n'; break;
        case '|': result += '|';  break;
        case '&': result += '&';  break;
        case '\\': result += '\\'; break;
        default: result += '\\'; result += c; break;
      }
    }
    else {
      result += text[i];
    }
  }
  return result;
}

// Splits at the separator, leaving escaped bars and ampersands (\| \&) alone.
std::vector<std::string> splitRaw(const std::string &line, const std::string &separator) {
  std::vector<std::string> fields;
  size_t start = 0;
  for(size_t i = 0; i + separator.size() <= line.size();) {
    if(line[i] == '\\') {
      i += 2;
      continue;
    }
    if(line.compare(i, separator.size(), separator) == 0) {
      fields.push_back(line.substr(start, i - start));
      i += separator.size();
      start = i;
      continue;
    }
    i++;
  }
  fields.push_back(line.substr(start));
  return fields;
}

std::string trim(const std::string &text) {
  const size_t first = text.find_first_not_of(' ');
  if(first == std::string::npos) {
    return "";
  }
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::vector<std::string> linesOf(const std::string &text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream stream(text);
  while(std::getline(stream, line)) {
    lines.push_back(line);
  }
  return lines;
}

std::string readFile(const std::string &path, bool *found) {
  std::ifstream file(path, std::ios::binary);
  *found = static_cast<bool>(file);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

struct run_t {
  std::string out;
  std::string err;
  int         status;
  std::string folder;
};

// Runs the program with argv in a fresh folder, feeding input on standard
// input; at most 60 seconds.
bool runProgram(const std::vector<std::string> &arguments, const std::string &input, run_t *run, std::string *problem, bool withDisplay = false) {
  char folderTemplate[] = "/tmp/ulmetCaseXXXXXX";
  if(mkdtemp(folderTemplate) == nullptr) {
    *problem = "cannot make a working folder";
    return false;
  }
  run->folder = folderTemplate;
  const std::string inPath = run->folder + "/.stdin", outPath = run->folder + "/.stdout", errPath = run->folder + "/.stderr";
  {
    std::ofstream in(inPath, std::ios::binary);
    in << input;
  }
  const pid_t child = fork();
  if(child < 0) {
    *problem = "fork failed";
    return false;
  }
  if(child == 0) {
    if(chdir(run->folder.c_str()) != 0) {
      _exit(125);
    }
    const int in = open(inPath.c_str(), O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if(in < 0 || out < 0 || err < 0) {
      _exit(125);
    }
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char *> argv;
    for(const std::string &argument : arguments) {
      argv.push_back(const_cast<char *>(argument.c_str()));
    }
    argv.push_back(nullptr);
    // No display: the cases never open a window, whatever the environment,
    // except those that ask for the runner's virtual display.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    if(withDisplay) {
      setenv("DISPLAY", (":" + std::to_string(displayNumber)).c_str(), 1);
      setenv("NO_AT_BRIDGE", "1", 1);
#ifdef LSAN_SUPPRESSIONS
      // The toolkit's own libraries keep memory to the end.
      setenv("LSAN_OPTIONS", "suppressions=" LSAN_SUPPRESSIONS ":print_suppressions=0", 1);
#endif
    }
    alarm(60);
    execv(argv[0], argv.data());
    _exit(126);
  }
  int waitStatus = 0;
  while(waitpid(child, &waitStatus, 0) < 0) {
    if(errno != EINTR) {
      *problem = "waitpid failed";
      return false;
    }
  }
  if(WIFSIGNALED(waitStatus)) {
    run->status = 128 + WTERMSIG(waitStatus);
  }
  else {
    run->status = WEXITSTATUS(waitStatus);
  }
  bool found;
  run->out = readFile(outPath, &found);
  run->err = readFile(errPath, &found);
  return true;
}

void removeFolder(const std::string &folder) {
  const std::string command = "rm -rf '" + folder + "'";
  if(system(command.c_str()) != 0) {
    fprintf(stderr, "cannot remove %s\n", folder.c_str());
  }
}

// Checks one expectation against the lines of a stream; cursor is the line
// after the last ordered match.
bool checkExpectation(const std::string &check, const std::vector<std::string> &lines, size_t *cursor, std::string *problem) {
  if(check.size() >= 2 && check[0] == '!' && check[1] == '~') {
    const std::string text = check.substr(2);
    for(const std::string &line : lines) {
      if(line.find(text) != std::string::npos) {
        *problem = "a line contains \"" + text + "\": \"" + line + "\"";
        return false;
      }
    }
    return true;
  }
  if(!check.empty() && check[0] == '!') {
    const std::string text = check.substr(1);
    for(const std::string &line : lines) {
      if(line == text) {
        *problem = "the line \"" + text + "\" is there";
        return false;
      }
    }
    return true;
  }
  if(!check.empty() && check[0] == '#') {
    const size_t equals = check.find('=');
    const size_t number = (size_t)atol(check.substr(1, equals).c_str());
    const std::string text = equals == std::string::npos ? "" : check.substr(equals + 1);
    if(number == 0 || number > lines.size() || lines[number - 1] != text) {
      *problem = "line " + std::to_string(number) + " is \"" + (number >= 1 && number <= lines.size() ? lines[number - 1] : std::string("(none)")) + "\", expected \"" + text + "\"";
      return false;
    }
    return true;
  }
  const bool contains = !check.empty() && check[0] == '~';
  const std::string text = contains ? check.substr(1) : check;
  for(size_t i = *cursor; i < lines.size(); i++) {
    if(contains ? lines[i].find(text) != std::string::npos : lines[i] == text) {
      *cursor = i + 1;
      return true;
    }
  }
  *problem = std::string(contains ? "no line containing \"" : "no line \"") + text + "\" after line " + std::to_string(*cursor);
  return false;
}

bool runCase(const std::vector<std::string> &fields, std::string *problem, std::string *output) {
  std::string mode = unescape(fields[1]);
  const bool withDisplay = mode.rfind("display ", 0) == 0;
  if(withDisplay) {
    mode = mode.substr(8);
    if(!ensureDisplay(problem)) {
      return false;
    }
  }
  const std::string script = unescape(fields[2]);
  const std::string ulmet = programFolder + "/ulmet";
  std::vector<std::string> arguments;
  std::string input;
  bool scriptInFile = false;
  if(mode == "exec") {
    arguments = {ulmet, "--exec", script};
  }
  else if(mode == "file") {
    arguments = {ulmet, "--script", ""};
    scriptInFile = true;
  }
  else if(mode == "stdin") {
    arguments = {ulmet, "--script", "-"};
    input = script;
  }
  else if(mode.rfind("ulmet", 0) == 0 || mode.rfind("fyrel", 0) == 0) {
    arguments = {programFolder + "/" + mode.substr(0, 5)};
    if(mode.size() > 6 && mode[5] == ':') {
      std::istringstream words(mode.substr(6));
      std::string word;
      while(words >> word) {
        arguments.push_back(word);
      }
    }
    input = script;
  }
  else {
    *problem = "unknown mode \"" + mode + "\"";
    return false;
  }

  run_t run;
  if(scriptInFile) {
    // The script lies outside the working folder, which the run gets empty.
    char folderTemplate[] = "/tmp/ulmetScriptXXXXXX";
    if(mkdtemp(folderTemplate) == nullptr) {
      *problem = "cannot make a script folder";
      return false;
    }
    const std::string path = std::string(folderTemplate) + "/case.tcl";
    {
      std::ofstream file(path, std::ios::binary);
      file << script;
    }
    arguments[2] = path;
    const bool ran = runProgram(arguments, input, &run, problem, withDisplay);
    removeFolder(folderTemplate);
    if(!ran) {
      return false;
    }
  }
  else if(!runProgram(arguments, input, &run, problem, withDisplay)) {
    return false;
  }
  *output = "--- status " + std::to_string(run.status) + "\n--- stdout\n" + run.out + "--- stderr\n" + run.err;

  bool ok = true;
  const std::string expectations = trim(fields[3]);
  if(expectations != "-") {
    size_t outCursor = 0;
    std::vector<std::pair<std::string, size_t>> fileCursors;
    for(const std::string &raw : splitRaw(expectations, " && ")) {
      std::string check = unescape(trim(raw));
      std::vector<std::string> lines;
      size_t *cursor = &outCursor;
      std::string where = "stdout";
      if(check.size() > 1 && check[0] == '@') {
        const size_t colon = check.find(':');
        const std::string name = check.substr(1, colon - 1);
        check = colon == std::string::npos ? "" : check.substr(colon + 1);
        bool found;
        const std::string content = readFile(run.folder + "/" + name, &found);
        if(!found) {
          *problem = "the run left no file " + name;
          ok = false;
          break;
        }
        lines = linesOf(content);
        where = name;
        size_t index = 0;
        while(index < fileCursors.size() && fileCursors[index].first != name) {
          index++;
        }
        if(index == fileCursors.size()) {
          fileCursors.push_back({name, 0});
        }
        cursor = &fileCursors[index].second;
      }
      else {
        lines = linesOf(run.out);
      }
      std::string why;
      if(!checkExpectation(check, lines, cursor, &why)) {
        *problem = where + ": " + why;
        ok = false;
        break;
      }
    }
  }
  const std::string errorText = unescape(trim(fields[4]));
  if(ok && errorText == "=" && !run.err.empty()) {
    *problem = "standard error is not empty";
    ok = false;
  }
  else if(ok && errorText != "-" && errorText != "=" && run.err.find(errorText) == std::string::npos) {
    *problem = "standard error does not contain \"" + errorText + "\"";
    ok = false;
  }
  const int status = atoi(trim(fields[5]).c_str());
  if(ok && run.status != status) {
    *problem = "exit status " + std::to_string(run.status) + ", expected " + std::to_string(status);
    ok = false;
  }
  removeFolder(run.folder);
  return ok;
}

}  // namespace

int main(int argc, char **argv) {
  if(argc < 3) {
    fprintf(stderr, "usage: %s <program folder> <case file>...\n", argv[0]);
    return 2;
  }
  programFolder = argv[1];
  int cases = 0, failures = 0;
  for(int f = 2; f < argc; f++) {
    std::ifstream file(argv[f]);
    if(!file) {
      fprintf(stderr, "%s: cannot open\n", argv[f]);
      failures++;
      continue;
    }
    std::string line;
    for(int number = 1; std::getline(file, line); number++) {
      if(trim(line).empty() || trim(line)[0] == '#') {
        continue;
      }
      const std::vector<std::string> fields = splitRaw(line, " | ");
      cases++;
      std::string problem, output;
      if(fields.size() != 6) {
        problem = "the case has " + std::to_string(fields.size()) + " fields, not 6";
      }
      else if(runCase(fields, &problem, &output)) {
        continue;
      }
      failures++;
      printf("%s:%d: FAILED: %s\n  case: %s\n%s\n", argv[f], number, problem.c_str(), line.c_str(), output.c_str());
    }
  }
  stopDisplay();
  printf("%d cases, %d failed\n", cases, failures);
  return failures == 0 ? 0 : 1;
}
