// Strings in the calculator's character set: a byte below 0x80 is an ASCII
// glyph, a byte of 0x80 or above starts a two-byte glyph whose code is
// first byte * 256 + second byte and whose Unicode code point is that code
// with bit 15 cleared. A zero byte ends the string.
#pragma once

#include <cstddef>
#include <cstdint>

// Number of bytes of the glyph that starts at str (1 or 2; 0 at the end).
int      glyphLength(const char *str);

// Converts a glyph string to UTF-8 into utf8 (size bytes, always terminated;
// the text is cut at a glyph boundary when it does not fit). Answers the
// number of bytes written without the terminator.
size_t   stringToUtf8(const char *str, char *utf8, size_t size);
