// The graph tests: a draw matrix made from a list of points, the plot
// settings set word by word, and the graph area compared with a picture.
#pragma once

#include "support/matrixTestSupport.h"
#include "support/referenceAccuracy.h"

#include "core/flags.h"
#include "core/namedVariables.h"
#include "graphs/graphText.h"
#include "graphs/graphWindow.h"
#include "graphs/plotMemory.h"
#include "graphs/plotSettings.h"
#include "mathematics/matrixServices.h"
#include "pelmo-gtk/hal/lcd.h"

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The words of the lines of the fixture data/graphs/name, without blank lines
// and comments; only the lines whose first word is kind when one is given.
inline std::vector<std::vector<std::string>> graphFixtureLines(const char *name, const char *kind = nullptr) {
  const std::string path = std::string(TEST_SOURCE_DIR) + "/data/graphs/" + name;
  std::vector<std::vector<std::string>> lines;
  for(const referenceAccuracy::FixtureLine &line : referenceAccuracy::fixtureFileLines(path.c_str())) {
    if(kind == nullptr || line.name == kind) {
      std::vector<std::string> words{line.name};
      words.insert(words.end(), line.fields.begin(), line.fields.end());
      lines.push_back(words);
    }
  }
  return lines;
}

// The float of a bit pattern written in hexadecimal (the model's fixtures).
inline float floatOfBits(const std::string &hex) {
  const uint32_t b = (uint32_t)std::stoul(hex, nullptr, 16);
  float value;
  memcpy(&value, &b, sizeof(value));
  return value;
}

// One line of a model's case file: "name | words | x,y;x,y;...", the
// values as decimal texts.
struct GraphCase {
  std::string                                      name, words;
  std::vector<std::pair<std::string, std::string>> points;
};

inline std::string trimmedBlanks(const std::string &s) {
  const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The cases of the file at path; lines starting with '#' are comments.
inline std::vector<GraphCase> readGraphCases(const std::string &path) {
  std::ifstream          file(path);
  std::vector<GraphCase> cases;
  std::string            line;
  while(std::getline(file, line)) {
    if(line.empty() || line[0] == '#') {
      continue;
    }
    const size_t bar1 = line.find('|'), bar2 = line.find('|', bar1 + 1);
    GraphCase c{trimmedBlanks(line.substr(0, bar1)), trimmedBlanks(line.substr(bar1 + 1, bar2 - bar1 - 1)), {}};
    std::istringstream points(line.substr(bar2 + 1));
    std::string        point;
    while(std::getline(points, point, ';')) {
      const size_t comma = point.find(',');
      c.points.emplace_back(trimmedBlanks(point.substr(0, comma)), trimmedBlanks(point.substr(comma + 1)));
    }
    cases.push_back(c);
  }
  return cases;
}

// The pixels of columns 158..399 of the LCD that differ from the 400 x 240
// picture (PBM) at path; -1 when it cannot be read.
inline int differingGraphAreaPixels(const std::string &path) {
  std::ifstream file(path, std::ios::binary);
  std::string header;
  std::getline(file, header);
  std::getline(file, header);
  std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if(data.size() != 50 * 240) {
    return -1;
  }
  int differing = 0;
  for(int y = 0; y < SCREEN_HEIGHT; y++) {
    for(int x = 158; x < SCREEN_WIDTH; x++) {
      const bool expected = ((uint8_t)data[(size_t)(y * 50 + x / 8)] & (0x80 >> (x % 8))) != 0;
      differing += expected != (lcd_buffer_pixel_on((uint32_t)x, (uint32_t)y) != 0);
    }
  }
  return differing;
}

class GraphTest : public MatrixTest {
protected:
  void SetUp() override {
    MatrixTest::SetUp();
    graphTextRecorder = nullptr;
  }
  void TearDown() override {
    graphTextRecorder = nullptr;
  }

  // "DrwMX" as the n x 2 matrix of the points (decimal texts).
  static void makeDrawMatrix(const std::vector<std::pair<std::string, std::string>> &points, uint16_t columns = 2) {
    const calcRegister_t regist = findOrAllocateNamedVariable("DrwMX");
    ASSERT_NE(regist, INVALID_VARIABLE);
    ASSERT_TRUE(initMatrixRegister(regist, (uint16_t)points.size(), columns, false));
    real34Matrix_t view;
    linkToRealMatrixRegister(regist, &view);
    for(size_t i = 0; i < points.size(); i++) {
      stringToReal34(&view.matrixElements[i * columns], points[i].first.c_str(), &ctxtReal34);
      stringToReal34(&view.matrixElements[i * columns + 1], points[i].second.c_str(), &ctxtReal34);
    }
    strcpy(plotStatMx, "DrwMX");
  }

  // Every plot flag and switch from a list of words (BOX CROSS PLUS LINE
  // INTG DIFF RMS SHADE VECT NVECT SCALE SHOWX SHOWY ZMY=n); the rest off.
  static void setPlotSettings(const std::string &words) {
    static const std::pair<const char *, int32_t> flags[] = {
      {"BOX", FLAG_PBOX}, {"CROSS", FLAG_PCROS}, {"PLUS", FLAG_PPLUS}, {"LINE", FLAG_PLINE}, {"VECT", FLAG_VECT},
      {"NVECT", FLAG_NVECT}, {"SCALE", FLAG_SCALE}, {"SHOWX", FLAG_SHOWX}, {"SHOWY", FLAG_SHOWY}};
    for(const auto &flag : flags) {
      clearSystemFlag(flag.second);
    }
    clearSystemFlag(FLAG_PCURVE);
    clearSystemFlag(FLAG_CPXPLOT);
    PLOT_INTG = PLOT_DIFF = PLOT_RMS = PLOT_SHADE = false;
    PLOT_ZMY  = 0;
    PLOT_AXIS = true;
    real34Zero(REGISTER_REAL34_DATA(2046));
    real34Zero(REGISTER_REAL34_DATA(2047));
    std::istringstream in(words);
    std::string        word;
    while(in >> word) {
      for(const auto &flag : flags) {
        if(word == flag.first) {
          setSystemFlag(flag.second);
        }
      }
      PLOT_INTG  = PLOT_INTG || word == "INTG";
      PLOT_DIFF  = PLOT_DIFF || word == "DIFF";
      PLOT_RMS   = PLOT_RMS || word == "RMS";
      PLOT_SHADE = PLOT_SHADE || word == "SHADE";
      if(word.rfind("ZMY=", 0) == 0) {
        PLOT_ZMY = (int8_t)std::stoi(word.substr(4));
      }
      if(word.rfind("UY=", 0) == 0) {
        stringToReal34(REGISTER_REAL34_DATA(2046), word.substr(3).c_str(), &ctxtReal34);  // the upper y limit
      }
      if(word.rfind("LY=", 0) == 0) {
        stringToReal34(REGISTER_REAL34_DATA(2047), word.substr(3).c_str(), &ctxtReal34);  // the lower y limit
      }
    }
  }

  // The pixels of columns 158..399 that differ from the picture
  // tests/data/graphs/<name>.pbm.
  static int differingGraphPixels(const std::string &name) {
    return differingGraphAreaPixels(std::string(TEST_SOURCE_DIR) + "/data/graphs/" + name + ".pbm");
  }
};
