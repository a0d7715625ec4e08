// The macro layer of the style sheet: directives in file order, each acting
// on the text after it, and every fault refused (unterminated or overlong
// names, values holding their own name, "$" left over, missing " with "),
// the growth of the text beyond the buffer it came in, and the expansion of
// large sheets in linear time. The sheet read: a folder in its place and a
// comment left open at its end are refused before GTK sees them.
#include "pelmo-gtk/cssPreparation.h"

#include "core/charString.h"
#include "pelmo-gtk/resourcePath.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct expansion {
  int         result;
  std::string text;
};

// Expands text in a buffer of exactly its length + 1 bytes.
expansion expand(const std::string &text) {
  size_t capacity = text.size() + 1;
  char *buffer = (char *)malloc(capacity);
  memcpy(buffer, text.c_str(), capacity);
  const int result = expandCssMacros(&buffer, &capacity);
  expansion e = {result, buffer};
  EXPECT_GT(capacity, strlen(buffer));
  free(buffer);
  return e;
}

struct macroCase {
  const char *input;
  int         result;
  const char *expected;   // nullptr: not compared
};

const macroCase macroCases[] = {
  // No directive and no "$": unchanged.
  {"a { color: red; }", CSS_OK, "a { color: red; }"},
  // One name, used twice, also inside a word; the directive stays with "$" and "w" blanked.
  {"/* Replace $C with #123 */ a{color:$C;} b{x:y$Cz}", CSS_OK, "/* Replace  C  ith #123 */ a{color:#123;} b{x:y#123z}"},
  // Words between the name and " with " are allowed.
  {"/* Replace $W by the value with 3px */ p{m:$W}", CSS_OK, "/* Replace  W by the value  ith 3px */ p{m:3px}"},
  // A use before its directive is not replaced.
  {"a{c:$C} /* Replace $C with red */", CSS_UNREPLACED_DOLLAR, nullptr},
  // A shorter name first eats the longer one: $AB becomes 1B and its directive is never applied.
  {"/* Replace $A with 1 */ /* Replace $AB with 2 */ x:$AB;", CSS_OK, "/* Replace  A  ith 1 */ /* Replace 1B with 2 */ x:1B;"},
  // Longer names first work as meant.
  {"/* Replace $AB with 2 */ /* Replace $A with 1 */ x:$AB;y:$A;", CSS_OK, "/* Replace  AB  ith 2 */ /* Replace  A  ith 1 */ x:2;y:1;"},
  // A value holding a later name is replaced by that later directive where it lands after it.
  // (the first directive's own comment keeps its "$Q", which is then left over)
  {"/* Replace $P with $Q */ /* Replace $Q with 7 */ v:$P;", CSS_UNREPLACED_DOLLAR, "/* Replace  P  ith $Q */ /* Replace  Q  ith 7 */ v:7;"},
  {"/* Replace $P with $Q */ v:$P; /* Replace $Q with 7 */", CSS_UNREPLACED_DOLLAR, nullptr},
  // A value ended by a line end takes the next line up to a space.
  {"/* Replace $L with red\nb */ c:$L;", CSS_OK, "/* Replace  L  ith red\nb */ c:red\nb;"},
  // Faults.
  {"/* Replace $C red */ a{c:$C}", CSS_NO_WITH, nullptr},
  {"/* Replace $C", CSS_NAME_UNTERMINATED, nullptr},
  {"/* Replace $C with red", CSS_NAME_UNTERMINATED, nullptr},
  {"/* Replace $V with x$Vx */ a:$V;", CSS_VALUE_CONTAINS_NAME, nullptr},
};

TEST(WindowStyleSheet, macroCases) {
  for(const macroCase &c : macroCases) {
    const expansion e = expand(c.input);
    EXPECT_EQ(e.result, c.result) << c.input;
    if(c.expected != nullptr) {
      EXPECT_EQ(e.text, c.expected) << c.input;
    }
  }
}

TEST(WindowStyleSheet, namesAndValuesOfUpTo99Bytes) {
  const std::string name99 = "$" + std::string(98, 'N');
  const std::string value99(99, 'v');
  const expansion ok = expand("/* Replace " + name99 + " with " + value99 + " */ x:" + name99 + ";");
  EXPECT_EQ(ok.result, CSS_OK);
  EXPECT_NE(ok.text.find("x:" + value99 + ";"), std::string::npos);

  EXPECT_EQ(expand("/* Replace " + name99 + "N with 1 */ x").result, CSS_NAME_TOO_LONG);
  EXPECT_EQ(expand("/* Replace $N with " + value99 + "v */ x").result, CSS_NAME_TOO_LONG);
}

// The text grows far beyond twice its first length: the buffer follows.
TEST(WindowStyleSheet, growthBeyondTheBuffer) {
  std::string text = "/* Replace $S with " + std::string(90, 'w') + " */ ";
  for(int i = 0; i < 200; i++) {
    text += "$S;";
  }
  const expansion e = expand(text);
  ASSERT_EQ(e.result, CSS_OK);
  size_t count = 0;
  for(size_t at = e.text.find(std::string(90, 'w') + ";"); at != std::string::npos; at = e.text.find(std::string(90, 'w') + ";", at + 1)) {
    count++;
  }
  EXPECT_EQ(count, 200u);
  EXPECT_EQ(e.text.find('$'), std::string::npos);
}

// The expansion as it was first written, one strReplace per directive over
// the rest of the text (quadratic in the uses of a name): the reference
// that the one-pass expansion has to match on every sheet.
expansion expandAsFirstWritten(const std::string &text) {
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back(0);
  char *t = buffer.data();
  char name[CSS_MACRO_NAME_LENGTH + 1];
  char value[CSS_MACRO_NAME_LENGTH + 1];
  auto word = [](const char *from, char *to) {
    const char *space = strchr(from, ' ');
    if(space == nullptr) {
      return CSS_NAME_UNTERMINATED;
    }
    if(space - from > CSS_MACRO_NAME_LENGTH) {
      return CSS_NAME_TOO_LONG;
    }
    memcpy(to, from, (size_t)(space - from));
    to[space - from] = 0;
    return CSS_OK;
  };
  for(char *directive = strstr(t, "/* Replace $"); directive != nullptr; directive = strstr(t, "/* Replace $")) {
    char *dollar = directive + 11;
    if(const int r = word(dollar, name); r != CSS_OK) {
      return {r, t};
    }
    *dollar = ' ';
    char *with = strstr(dollar, " with ");
    if(with == nullptr) {
      return {CSS_NO_WITH, t};
    }
    with[1] = ' ';
    if(const int r = word(with + 6, value); r != CSS_OK) {
      return {r, t};
    }
    if(strstr(value, name) != nullptr) {
      return {CSS_VALUE_CONTAINS_NAME, t};
    }
    // Room for every byte becoming the value.
    const size_t offset = (size_t)(dollar - t);
    buffer.resize(std::max(buffer.size(), strlen(t) * std::max(strlen(value), (size_t)1) + 1));
    t = buffer.data();
    strReplace(t + offset, name, value);
  }
  return {strchr(t, '$') == nullptr ? CSS_OK : CSS_UNREPLACED_DOLLAR, t};
}

std::string projectStyleSheet(void) {
  char path[4096];
  EXPECT_TRUE(resourceFilePath("res/pelmo_pre.css", path, sizeof(path)));
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(WindowStyleSheet, expansionAsFirstWritten) {
  const std::string project = projectStyleSheet();
  ASSERT_NE(project.find("$KEYFACE"), std::string::npos);
  std::vector<std::string> sheets = {
    // No directive.
    "label { color: red; }\n",
    "",
    // A name defined twice: the first directive eats the second one's name.
    "/* Replace $C with red */ a{c:$C;} /* Replace $C with blue */ b{c:$C;}",
    // Names inside values, defined before and after, and a name that runs into the next use.
    "/* Replace $IN with 1px */ /* Replace $OUT with $IN */ a{m:$OUT $IN;}",
    "/* Replace $OUT with $IN */ /* Replace $IN with 1px */ a{m:$OUT;} b{m:$IN$IN$OUT}",
    "/* Replace $AB with x$A */ /* Replace $A with y */ t:$ABB $A$AB;",
    // Empty values, shorter, equal and longer values, uses side by side and at both ends.
    "/* Replace $E with  */ a{x:$E;y:$E$E}$E",
    "/* Replace $LONGNAME with s */ /* Replace $EQ with ab */ /* Replace $S with longervalue */ $LONGNAME$EQ$S;$S$S$LONGNAME\n",
    // Directives across lines and with words between name and " with ".
    "/* Replace $L with red\nb */ c:$L;\n/* Replace $W by the rest with 3px */ $W",
    // Faults, with the text as far as it got.
    "/* Replace $C with red */ a:$C; /* Replace $D blue */ $D",
    "/* Replace $V with x$Vx */ a:$V;",
    "a:$X; /* Replace $X with 1 */",
    "/* Replace $C with red */ $C /* Replace $N",
    project,
  };
  // And sheets put together from pieces that meet in every way.
  const char *const pieces[] = {"/* Replace $A with 1 */ ", "/* Replace $AB with $A2 */ ", "/* Replace $B with  */ ",
                                "$A", "$AB", "$B", "x", " ", "\n", " with ", "$", "/* Replace $"};
  unsigned state = 12345;
  for(int s = 0; s < 300; s++) {
    std::string sheet;
    const int length = 1 + s % 17;
    for(int p = 0; p < length; p++) {
      state = state * 1103515245u + 12345u;
      sheet += pieces[(state >> 16) % (sizeof(pieces) / sizeof(pieces[0]))];
    }
    sheets.push_back(sheet + " ");
  }

  for(const std::string &sheet : sheets) {
    const expansion before = expandAsFirstWritten(sheet);
    const expansion now = expand(sheet);
    EXPECT_EQ(now.result, before.result) << sheet;
    EXPECT_EQ(now.text, before.text) << sheet;
  }
}

// A large sheet (420 kB, 30 000 uses of one name) expands in well under a
// second, also in a checking build; expanding it by one strReplace took
// seconds even in an optimised build.
TEST(WindowStyleSheet, manyUsesOfOneNameExpandInLinearTime) {
  const int uses = 30000;
  std::string sheet = "/* Replace $KEY with #0a1b2c */\n";
  std::string expected = "/* Replace  KEY  ith #0a1b2c */\n";
  for(int i = 0; i < uses; i++) {
    sheet += "k{color:$KEY}\n";
    expected += "k{color:#0a1b2c}\n";
  }
  size_t capacity = 2 * sheet.size() + 1;
  char *buffer = (char *)malloc(capacity);
  memcpy(buffer, sheet.c_str(), sheet.size() + 1);
  const auto start = std::chrono::steady_clock::now();
  const int result = expandCssMacros(&buffer, &capacity);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(result, CSS_OK);
  EXPECT_TRUE(buffer == expected);
  EXPECT_LT(seconds, 1.0);
  free(buffer);
}

// The project's own style sheet: every name replaced, and GTK takes it.
TEST(WindowStyleSheet, theStyleSheetOfTheWindowLoads) {
  prepareCssData();
  ASSERT_NE(cssData, nullptr);
  EXPECT_EQ(strchr(cssData, '$'), nullptr);
  GtkCssProvider *provider = gtk_css_provider_new();
  GError *error = nullptr;
  EXPECT_TRUE(gtk_css_provider_load_from_data(provider, cssData, -1, &error)) << (error != nullptr ? error->message : "");
  if(error != nullptr) {
    g_error_free(error);
  }
  g_object_unref(provider);
  free(cssData);
  cssData = nullptr;
}

// A broken style sheet in the working folder ends the program with status 1.
// Prepares the sheet and loads it into GTK as the window does (below).
void prepareAndLoadLikeTheWindow(void);

struct sheetEnd_t {
  const char *text;
  const char *refusal;   // the message that refuses the sheet, or null
};

class WindowStyleSheetFile : public testing::Test {
protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "fast");
    char pattern[] = "/tmp/fyrelCssXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    std::filesystem::create_directory(folder + "/res");
    ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
    ASSERT_EQ(chdir(folder.c_str()), 0);
  }
  void TearDown() override {
    EXPECT_EQ(chdir(previous), 0);
    std::filesystem::remove_all(folder);
  }
  void write(const std::string &text) {
    std::ofstream(folder + "/res/pelmo_pre.css") << text;
  }
  // Writes each sheet and prepares and loads it as the window does: refused
  // with its message and exit status 1, or loaded.
  void expectSheetEnds(const std::vector<sheetEnd_t> &cases) {
    for(const auto &c : cases) {
      write(c.text);
      if(c.refusal != nullptr) {
        EXPECT_EXIT(prepareAndLoadLikeTheWindow(), testing::ExitedWithCode(1), c.refusal) << c.text;
      }
      else {
        EXPECT_EXIT(prepareAndLoadLikeTheWindow(), testing::ExitedWithCode(0), "") << c.text;
      }
    }
  }
  std::string folder;
  char previous[4096];
};

TEST_F(WindowStyleSheetFile, aLeftOverDollarEndsTheProgramWithStatus1) {
  write("a{c:$X}");
  EXPECT_EXIT(prepareCssData(), testing::ExitedWithCode(1), "");
}

TEST_F(WindowStyleSheetFile, aDirectiveWithoutWithEndsTheProgramWithStatus1) {
  write("/* Replace $X red */");
  EXPECT_EXIT(prepareCssData(), testing::ExitedWithCode(1), "");
}

// The messages go to standard output; a death test reads standard error.
void prepareWithMessagesOnStderr(void) {
  fflush(stdout);
  dup2(STDERR_FILENO, STDOUT_FILENO);
  prepareCssData();
}

// What the window does with the sheet; the child ends 0 when GTK takes it.
void prepareAndLoadLikeTheWindow(void) {
  prepareWithMessagesOnStderr();
  GtkCssProvider *provider = gtk_css_provider_new();
  const bool loaded = gtk_css_provider_load_from_data(provider, cssData, -1, nullptr);
  exit(loaded ? 0 : 2);
}

// A sheet that ends inside a comment made GTK's parser read beyond the text;
// it is refused before GTK sees it. "/*" inside a string, a quote inside a
// comment and an escaped "/" open no comment.
TEST_F(WindowStyleSheetFile, aCommentLeftOpenAtTheEndIsRefused) {
  const char *open = "A comment is not closed";
  expectSheetEnds({
    {"/* x", open},
    {"label{color:red;} /* a */ /* c ", open},
    {"label{color:red;} /* c *", open},
    {"/*/", open},
    {"label{font-family:\"/*\";} /* c", open},
    {"/* Replace $C with red */ label{color:$C;} /* $C", open},
    {"label{font-family:\"/*\";}", nullptr},
    {"label{font-family:'a\\'/*';}", nullptr},
    {"/* a \"*/ label{color:red;} /* ' */", nullptr},
    {"label{color:red;} /**/", nullptr},
    {"a \\/* b {}", nullptr},
  });
}

// A lone backslash at the very end escapes the end of the text, and GTK's
// parser read beyond it; the sheet is refused first. A backslash that
// escapes a character, also inside a string or a comment, stays.
TEST_F(WindowStyleSheetFile, aBackslashAtTheEndIsRefused) {
  const char *lone = "A backslash escapes nothing";
  expectSheetEnds({
    {"a\\", lone},
    {"label{color:red;} \\", lone},
    {"label{font-family:\"a\\", lone},
    {"label{content:\"\\\\\";}", nullptr},
    {"label{color:red;} /* \\ */", nullptr},
    {"a \\/ b {}", nullptr},
  });
}

// A folder in place of the sheet made the size of the buffer wrap round; it
// is a read error like any other unreadable sheet.
TEST_F(WindowStyleSheetFile, aFolderInPlaceOfTheSheetIsAReadError) {
  ASSERT_TRUE(std::filesystem::create_directory(folder + "/res/pelmo_pre.css"));
  EXPECT_EXIT(prepareWithMessagesOnStderr(), testing::ExitedWithCode(1), "In function prepareCssData:\n+error reading file res/pelmo_pre.css!");
}

// A FIFO in place of the sheet blocked the start for ever in its open,
// waiting for a writer; it is refused at once as a read error. (Should the
// open wait again, the alarm ends the child and the test fails.)
void prepareWithinTenSeconds(void) {
  alarm(10);
  prepareWithMessagesOnStderr();
}

TEST_F(WindowStyleSheetFile, aFifoInPlaceOfTheSheetIsAReadErrorAtOnce) {
  ASSERT_EQ(mkfifo((folder + "/res/pelmo_pre.css").c_str(), 0644), 0);
  EXPECT_EXIT(prepareWithinTenSeconds(), testing::ExitedWithCode(1), "In function prepareCssData:\n+error reading file res/pelmo_pre.css!");
}

TEST_F(WindowStyleSheetFile, theWorkingFolderComesFirst) {
  write("/* Replace $X with blue */ label{color:$X;}");
  prepareCssData();
  ASSERT_NE(cssData, nullptr);
  EXPECT_NE(strstr(cssData, "label{color:blue;}"), nullptr);
  free(cssData);
  cssData = nullptr;
}

} // namespace
