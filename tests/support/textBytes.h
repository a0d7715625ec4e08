// Texts of the calculator's character set shown byte for byte, so that a
// failing comparison of display texts says which bytes differ.
#pragma once

#include <cstdio>
#include <string>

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

}  // namespace textBytes
