// Strings in the calculator's character set: a byte below 0x80 is an ASCII
// glyph, a byte of 0x80 or above starts a two-byte glyph whose code is
// first byte * 256 + second byte and whose Unicode code point is that code
// with bit 15 cleared. A zero byte ends the string.
//
// Rules of this file:
// 1. Nothing here reads past a string's terminator or writes past a buffer
//    the caller sized. A lead byte directly followed by the terminator is a
//    glyph of one byte whose code is that byte * 256 (its missing second byte
//    reads as the terminator, 0): STD_FOR_ALL "\xa2\x00" at the end of a
//    literal is such a glyph.
// 2. Positions and byte lengths are 16-bit and always point at the first
//    byte of a glyph; strings are looked at up to 32767 bytes at most.
// 3. Text that cannot become a glyph (invalid or truncated UTF-8, code points
//    above U+7FFF, code points whose low byte is 0 so that the glyph would
//    hold a zero byte, U+0000 itself) becomes GLYPH_SUBSTITUTE, the question
//    mark: every font has it, and it survives every export (ASCII, RTF, file
//    names), as the question mark of legacy encoders does.
// 4. The conversions with a size argument never write more than size bytes,
//    always terminate the output when size > 0, and cut it only between the
//    converted forms of two glyphs. The forms without a size argument are
//    for the calculator's own strings (at most 508 glyphs); their caller
//    gives room for 3 UTF-8, 11 ASCII, 20 RTF, 2 file-name or 2 glyph bytes
//    per input glyph and the terminator.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/glyphNames.h"

#define GLYPH_SUBSTITUTE          STD_QUESTION_MARK
#define GLYPH_SUBSTITUTE_CODE     0x003F
#define MAX_UTF8_OF_GLYPH         3    // bytes of UTF-8 per glyph, at most
#define MAX_ASCII_OF_GLYPH        11   // bytes of stringToASCII per glyph, at most
#define MAX_RTF_OF_GLYPH          20   // bytes of stringToRTF per glyph, at most
#define CONVERSION_NAME_LENGTH    50   // bytes of a unit-conversion name that are read

// ---------------------------------------------------------------------------
// Stepping and counting (positions are byte offsets)
// ---------------------------------------------------------------------------

// Number of bytes of the glyph that starts at str (1 or 2; 0 at the end).
int      glyphLength(const char *str);

// The code of the glyph at *offset (at 0 when offset is null); when offset is
// given it is moved past the glyph, but never past the terminator. At the
// terminator, or at an offset that is negative or beyond the string, the
// answer is 0 and *offset stays.
uint16_t charCodeFromString(const char *ch, int16_t *offset);

// The position after the glyph at pos, never beyond the string length; a pos
// at or past the end gives the length, a negative pos gives 0.
int16_t  stringNextGlyph(const char *str, int16_t pos);

// pos itself at the terminator, else pos + 2 or pos + 1 by the glyph's first
// byte, with no clamp: for number entry on its own buffer, whose caller
// knows that the byte after a lead byte belongs to the buffer.
int16_t  stringNextGlyphNoEndCheck_Zorb(const char *str, int16_t pos);

// The start of the glyph before pos (pos clamped to the length; 0 when
// pos <= 1).
int16_t  stringPrevGlyph(const char *str, int16_t pos);

// The position of the last glyph; 0 for an empty string, -1 for a null pointer.
int16_t  stringLastGlyph(const char *str);

// The number of glyphs (0 for a null pointer).
int16_t  stringGlyphLength(const char *str);

// Steps back glyph by glyph from pos (the glyph at pos itself excluded) to the
// nearest digit "0".."9" and answers its position, 0 when the start is
// reached without one. When the glyph at pos is "." or ",", the glyph just
// before pos is answered whatever it is.
int16_t  stringPrevNumberGlyph(const char *str, int16_t pos);

// True when ss has the length of template and each byte fits the template
// byte at its place: "." takes "." or ","; "d" a digit; "s" "+" or "-"; any
// other template byte takes anything.
bool     isValidNumber(const char *ss, const char *template_);

// The first index where the byte char1 is followed by the byte char2: true
// and *position set; false (and *position untouched) when there is none.
// char1 = 0 never matches; char2 = 0 matches char1 as the last byte.
bool     findTwoChars(const char *tmpstring, char char1, char char2, int16_t *position);

// ---------------------------------------------------------------------------
// Classic look
// ---------------------------------------------------------------------------

struct replaceTable_t {
  uint8_t     Nr;      // 0 in every row
  const char *inStr;   // one glyph
  const char *outStr;  // its classic-look glyph
};
#define NUMBER_OF_REPLACEMENTS 13
extern const replaceTable_t replacementTable[];   // NUMBER_OF_REPLACEMENTS rows

// Swaps *charCode in place for its classic-look glyph: a code found as inStr
// of replacementTable becomes that row's outStr; "1".."9" and
// STD_SUP_1..STD_SUP_9 become STD_HP_1..STD_HP_9; other codes stay.
void     charCodeHPReplacement(uint16_t *charCode);

// ---------------------------------------------------------------------------
// Conversions
// ---------------------------------------------------------------------------

// Writes one code point as UTF-8 (1 to 4 bytes) followed by zero bytes, 5
// bytes in all; answers the number of UTF-8 bytes (0 for U+0000, which
// writes 5 zero bytes). Surrogates and values above U+10FFFF give U+FFFD.
int      codePointToUtf8(uint32_t codePoint, char *utf8);

// Reads one code point at utf8 and answers the number of bytes used. A
// well-formed sequence (1 to 4 bytes, shortest form, no surrogate, at most
// U+10FFFF) gives its code point. At the terminator: 0 bytes and U+0000.
// Anything else gives U+FFFD and the length of its longest valid start (at
// least 1, never past the terminator), so that the next read resynchronises.
int      utf8ToCodePoint(const char *utf8, uint32_t *codePoint);

// Converts a glyph string to UTF-8 into utf8 (size bytes, always terminated;
// the text is cut at a glyph boundary when it does not fit). Answers the
// number of bytes written without the terminator.
size_t   stringToUtf8(const char *str, char *utf8, size_t size);
size_t   stringToUtf8(const char *str, char *utf8);

// Converts UTF-8 from outside (script values, file names, the clipboard) to a
// glyph string in str (size bytes, always terminated, cut between glyphs).
// Code points 1..127 become one byte, code points 0x80..0x7FFF whose low byte
// is not 0 become 0x80 | cp >> 8 and cp & 0xFF; everything else (rule 3)
// becomes GLYPH_SUBSTITUTE, one per invalid sequence. Answers the bytes written
// without the terminator.
size_t   utf8ToString(const char *utf8, char *str, size_t size);

// Plain ASCII for text exports, printing, program file names and the
// clipboard; glyphs without a plain form become "_" with a console note.
// Answers the bytes written without the terminator.
size_t   stringToASCII(const char *str, char *ascii, size_t size);
size_t   stringToASCII(const char *str, char *ascii);

// RTF text for program listings. Answers the bytes written.
size_t   stringToRTF(const char *str, char *ascii, size_t size);
size_t   stringToRTF(const char *str, char *ascii);

// Characters safe in a file name; answers the number of glyphs converted.
int16_t  stringToFileNameChars(const char *str, char *ascii, size_t size, bool distinctQuotes);
int16_t  stringToFileNameChars(const char *str, char *ascii, bool distinctQuotes);

// ASCII number text to small glyphs for graph axis labels. Answers the bytes
// written.
size_t   convertDigits(const char *refstr, char *outstr, size_t size);
size_t   convertDigits(const char *refstr, char *outstr);

// Copies source with its terminator to dest and answers a pointer to the
// copied terminator.
char    *stringAppend(char *dest, const char *source);

// Copies the whole glyphs of source that fit in size - 1 bytes (size >= 1)
// to dest and terminates it: a two-byte glyph that does not fit is left out
// whole.
void     copyWholeGlyphs(char *dest, size_t size, const char *source);

struct glyphAsText_t {
  const char *glyph;   // one two-byte glyph
  const char *text;    // its text
};
#define NUMBER_OF_ASCII_TEXTS 148
#define NUMBER_OF_RTF_TEXTS   2
extern const glyphAsText_t indexOfStringsASCII[];  // NUMBER_OF_ASCII_TEXTS rows, searched in order
extern const glyphAsText_t indexOfStringsRTF[];    // NUMBER_OF_RTF_TEXTS rows

// ---------------------------------------------------------------------------
// Unit-conversion names, in place. Each reads at most the first
// CONVERSION_NAME_LENGTH bytes of msg1 (cut between glyphs) and rebuilds
// msg1 from them; msg1 has room for the longer form (at most 8/3 of that).
// ---------------------------------------------------------------------------

// "hkm" -> "100km", "/E" -> "/kWh", "E/" -> "kWh/".
void     expandConversionName(char *msg1);
// "100k"/"100m" -> the three compact glyphs and "k"/"m", "/kWh" -> "/E",
// "kWh/" -> "E/". For short labels in menus.
void     compressConversionName(char *msg1);
// expandConversionName, then every "100k"/"100m" compressed. For full names.
void     expandAbbreviations(char *msg1);
// When in starts with "100k" or "100m": writes STD_BINARY_ONE STD_BINARY_ZERO
// STD_BINARY_ZERO and the "k" or "m" (7 bytes) at out + *jjPtr, advances
// *jjPtr by 7 and answers true; otherwise writes nothing and answers false.
bool     compressBinary(const char *in, char *out, int *jjPtr);

// ---------------------------------------------------------------------------
// Byte helpers
// ---------------------------------------------------------------------------

// Copies n bytes, also when the areas overlap; nothing when n <= 0 or
// dest == source. Answers dest.
void    *xcopy(void *dest, const void *source, int n);
// str becomes t + str + t (str has room for 2 more bytes).
void     addChrBothSides(char t, char *str);
// str becomes prefix + str + suffix (str has room for them; neither overlaps str).
void     addStrBothSides(char *str, const char *prefix, const char *suffix);
// Replaces every occurrence of needle in haystack by newNeedle, in place
// (haystack has room for the result). The search goes on after each inserted
// text, so a newNeedle that contains needle ends too; an empty needle
// replaces nothing. Exits with status 1 when memory runs out.
void     strReplace(char *haystack, const char *needle, const char *newNeedle);
// Console dump of the bytes of str up to max_len or the terminator: the
// label, hexadecimal, decimal and printable characters.
void     debug_utf8_string(const char *label, const char *str, int max_len);
