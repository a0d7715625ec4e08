// The frame buffer as the screen tests see it: dark pixels and counts of
// them, and the whole screen as a one-bit PBM picture compared with a stored
// one in tests/data.
#pragma once

#include "pelmo-gtk/hal/lcd.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace screenPictures {

inline bool dark(int x, int y) {
  return lcd_buffer_pixel_on((uint32_t)x, (uint32_t)y) != 0;
}

// Rows y0..y1 - 1, columns x0..x1 - 1 as text, one character per pixel
// ('#' dark, '.' light): the rows run on, or each ends in a newline when
// rowBreaks is set.
inline std::string pixelText(int x0, int y0, int x1, int y1, bool rowBreaks = false) {
  std::string pixels;
  for(int y = y0; y < y1; y++) {
    for(int x = x0; x < x1; x++) {
      pixels += dark(x, y) ? '#' : '.';
    }
    if(rowBreaks) {
      pixels += '\n';
    }
  }
  return pixels;
}

// Dark pixels of rows y0..y1 - 1 in columns x0..x1 - 1.
inline int darkIn(int x0, int y0, int x1, int y1) {
  int count = 0;
  for(int y = y0; y < y1; y++) {
    for(int x = x0; x < x1; x++) {
      count += dark(x, y);
    }
  }
  return count;
}

// Dark pixels of rows top..bottom (both included) across the screen.
inline int darkPixels(uint32_t top, uint32_t bottom) {
  int count = 0;
  for(uint32_t y = top; y <= bottom; y++) {
    for(uint32_t x = 0; x < SCREEN_WIDTH; x++) {
      count += lcd_buffer_pixel_on(x, y) ? 1 : 0;
    }
  }
  return count;
}

inline std::string pbmOfScreen(void) {
  std::string pbm = "P4\n400 240\n";
  for(int y = 0; y < SCREEN_HEIGHT; y++) {
    for(int byte = 0; byte < SCREEN_WIDTH / 8; byte++) {
      uint8_t b = 0;
      for(int bit = 0; bit < 8; bit++) {
        if(dark(8 * byte + bit, y)) {
          b |= (uint8_t)(0x80 >> bit);
        }
      }
      pbm += (char)b;
    }
  }
  return pbm;
}

// The screen against the picture tests/data/<folder>/<name>. A run with
// FYREL_WRITE_SCREEN_PICTURES set rewrites the picture from the drawing, to
// be looked at before it is kept; a failing comparison leaves the drawing in
// the test's temporary folder.
inline void compareWithStoredPicture(const char *folder, const char *name) {
  const std::string path   = std::string(TEST_SOURCE_DIR) + "/data/" + folder + "/" + name;
  const std::string actual = pbmOfScreen();
  if(getenv("FYREL_WRITE_SCREEN_PICTURES") != nullptr) {
    std::ofstream(path, std::ios::binary) << actual;
  }
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file.good()) << "missing " << path;
  std::stringstream stored;
  stored << file.rdbuf();
  if(stored.str() != actual) {
    const std::string actualPath = testing::TempDir() + name;
    std::ofstream(actualPath, std::ios::binary) << actual;
    size_t differing = 0;
    for(size_t i = 0; i < actual.size() && i < stored.str().size(); i++) {
      differing += actual[i] != stored.str()[i];
    }
    FAIL() << name << " differs from the stored picture in " << differing << " bytes; this drawing is in " << actualPath;
  }
}

}  // namespace screenPictures
