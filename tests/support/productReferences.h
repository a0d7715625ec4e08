// The reference values of products and quotients (tests/data/products),
// computed independently of the calculator.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace productReferences {

// The reference lines of one kind and operation, split into fields.
inline std::vector<std::vector<std::string>> referenceLines(const std::string &kind, const std::string &operation) {
  std::ifstream in(TEST_SOURCE_DIR "/data/products/productsReference.txt");
  std::vector<std::vector<std::string>> lines;
  std::string line;
  while(std::getline(in, line)) {
    std::istringstream fields(line);
    std::vector<std::string> f;
    std::string field;
    while(fields >> field) {
      f.push_back(field);
    }
    if(f.size() >= 2 && f[0] == kind && f[1] == operation) {
      lines.push_back(f);
    }
  }
  return lines;
}

}  // namespace productReferences
