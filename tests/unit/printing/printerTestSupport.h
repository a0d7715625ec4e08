// A calculator with the test printer listening and the printer switched
// on, for the tests of the byte stream, the printed values and the items.
#pragma once

#include "core/flags.h"
#include "core/printerState.h"
#include "core/systemFlags.h"
#include "printing/printerItems.h"
#include "printing/printerProtocol.h"
#include "support/calculatorFixture.h"
#include "support/testItemSupport.h"
#include "support/testPrinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class PrinterTest : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    resetByteSink();
    ASSERT_TRUE(printer.listening()) << "the test printer cannot listen on 127.0.0.1:5025";
    fnP_PrinterOnOff(1);
    printerColumn = 0;
    printerState.printer_model = PRINTER_HP;
    printer.clear();
  }
  void TearDown() override {
    resetByteSink();
  }

  // The bytes printed since the last call (or the start of the test).
  std::vector<uint8_t> printed() {
    std::vector<uint8_t> all = printer.bytes();
    printer.clear();
    return all;
  }

  TestPrinter printer;
};

// The bytes of a text as they go on the wire when every glyph is ASCII.
inline std::vector<uint8_t> ascii(const std::string &text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

inline std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t> &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// ESC and blank graphics columns: printTab's first move.
inline std::vector<uint8_t> blankColumns(uint8_t n) {
  std::vector<uint8_t> bytes = {27, n};
  bytes.insert(bytes.end(), n, 0);
  return bytes;
}

// The line printed, with the head's first move (blank columns and blanks)
// and the final line feed taken away: the text as the paper shows it.
inline std::string lineText(const std::vector<uint8_t> &bytes) {
  size_t i = 0;
  if(bytes.size() >= 2 && bytes[0] == 27) {
    i = 2 + bytes[1];
  }
  while(i < bytes.size() && bytes[i] == ' ') {
    i++;
  }
  size_t end = bytes.size();
  if(end > i && bytes[end - 1] == 10) {
    end--;
  }
  return std::string(bytes.begin() + (long)i, bytes.begin() + (long)end);
}
