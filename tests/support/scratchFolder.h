// A fresh folder under /tmp for the files of one test, optionally its
// working folder while the test runs, and the whole text of a file.
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class ScratchFolder {
public:
  // Makes the folder /tmp/<prefix>XXXXXX; a fatal failure when it cannot.
  void make(const char *prefix) {
    std::string pattern = std::string("/tmp/") + prefix + "XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    path = pattern;
  }

  // Makes the folder and works in it until remove.
  void enter(const char *prefix) {
    ASSERT_NO_FATAL_FAILURE(make(prefix));
    ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
    entered = true;
    ASSERT_EQ(chdir(path.c_str()), 0);
  }

  // Goes back to the working folder of before (when entered) and removes
  // the folder with all it holds.
  void remove(void) {
    if(entered) {
      EXPECT_EQ(chdir(previous), 0);
      entered = false;
    }
    if(!path.empty()) {
      std::filesystem::remove_all(path);
    }
  }

  std::string path;

private:
  char previous[4096];
  bool entered = false;
};

// The whole content of a file, empty when it cannot be read.
inline std::string fileText(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
