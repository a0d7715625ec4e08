#include "core/charString.h"

int glyphLength(const char *str) {
  if(str[0] == 0) {
    return 0;
  }
  if((uint8_t)str[0] < 0x80) {
    return 1;
  }
  return str[1] == 0 ? 1 : 2;  // a lone lead byte at the end counts as one
}

static size_t encodeUtf8(uint32_t codePoint, char *out) {
  if(codePoint < 0x80) {
    out[0] = (char)codePoint;
    return 1;
  }
  if(codePoint < 0x800) {
    out[0] = (char)(0xC0 | (codePoint >> 6));
    out[1] = (char)(0x80 | (codePoint & 0x3F));
    return 2;
  }
  out[0] = (char)(0xE0 | (codePoint >> 12));
  out[1] = (char)(0x80 | ((codePoint >> 6) & 0x3F));
  out[2] = (char)(0x80 | (codePoint & 0x3F));
  return 3;
}

size_t stringToUtf8(const char *str, char *utf8, size_t size) {
  if(size == 0) {
    return 0;
  }
  size_t written = 0;
  while(*str != 0) {
    uint32_t codePoint;
    const int length = glyphLength(str);
    if(length == 1) {
      codePoint = (uint8_t)str[0] & 0x7F;
    }
    else {
      codePoint = (((uint32_t)(uint8_t)str[0] << 8) | (uint8_t)str[1]) & 0x7FFF;
    }
    char encoded[4];
    const size_t n = encodeUtf8(codePoint, encoded);
    if(written + n + 1 > size) {
      break;
    }
    for(size_t i = 0; i < n; i++) {
      utf8[written++] = encoded[i];
    }
    str += length;
  }
  utf8[written] = 0;
  return written;
}
