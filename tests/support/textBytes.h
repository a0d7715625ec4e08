// Texts of the calculator's character set shown byte for byte, so that a
// failing comparison of display texts says which bytes differ.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace textBytes {

// Printable ASCII as it is, every other byte as \xHH.
inline std::string hex(const std::string &s) {
  std::string out;
  char buffer[4];
  for(unsigned char c : s) {
    if(c >= 0x20 && c < 0x7f) {
      out += (char)c;
    }
    else {
      snprintf(buffer, sizeof(buffer), "%02X", c);
      out += "\\x";
      out += buffer;
    }
  }
  return out;
}

// The bytes of a fixture text: \xHH is one byte, everything else as it is.
inline std::string unescaped(const std::string &s) {
  std::string out;
  for(size_t i = 0; i < s.size(); i++) {
    if(s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x') {
      out += (char)strtol(s.substr(i + 2, 2).c_str(), nullptr, 16);
      i += 3;
    }
    else {
      out += s[i];
    }
  }
  return out;
}

// The fields of a fixture line separated by " | " (a field may begin with
// a blank of its own).
inline std::vector<std::string> fields(const std::string &line) {
  std::vector<std::string> out;
  size_t start = 0;
  while(true) {
    const size_t bar = line.find(" | ", start);
    out.push_back(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if(bar == std::string::npos) {
      return out;
    }
    start = bar + 3;
  }
}

}  // namespace textBytes
