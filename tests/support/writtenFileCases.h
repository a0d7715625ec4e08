// Files written apart from the calculator by a script of tests/data/files,
// with its list cases.txt of one line "case | text the refusal names" each.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

struct writtenFileCase_t {
  std::string name;      // the file is <folder>/<name>.cfg
  std::string reason;    // what the refusal must name
};

// Runs tests/data/files/<script> on folder and reads the cases it lists;
// a fatal failure when the script fails.
inline void writeFileCases(const char *script, const std::string &folder, std::vector<writtenFileCase_t> *cases) {
  const std::string command = "/usr/bin/python3 -B " + std::string(TEST_SOURCE_DIR) + "/data/files/" + script + " " + folder;
  ASSERT_EQ(std::system(command.c_str()), 0) << script;
  std::ifstream list(folder + "/cases.txt");
  for(std::string line; std::getline(list, line);) {
    const size_t bar = line.find(" | ");
    cases->push_back({line.substr(0, bar), line.substr(bar + 3)});
  }
}
