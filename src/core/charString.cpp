/*
 * Steps through, counts and converts strings in which a byte below 0x80 is a glyph by itself and a
 * byte from 0x80 up leads a glyph of two bytes. glyphAt decodes one glyph, and the converters
 * advance by the byte count it gives until that count is 0. They write through a sink, which
 * refuses the first chunk that does not fit and everything after it, and closeSink then adds the
 * terminator. The overloads without a size pass SIZE_MAX, so there the caller must provide enough
 * room. The unit-name functions instead rebuild their argument in place from a local copy.
 */
#include "core/charString.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

// The code of the first glyph of a glyph literal, for the tables and ranges.
static constexpr uint16_t glyphCode(const char *glyph) {
  const uint8_t first = (uint8_t)glyph[0];
  if(first < 0x80) {
    return first;
  }
  // The lead byte goes into the high half, so a two-byte glyph has a code of 0x8000 or more and
  // cannot collide with a one-byte glyph. The bytes 0x81 0x42 give 0x8142.
  return (uint16_t)(first << 8 | (uint8_t)glyph[1]);
}

// Ranges read as runs of consecutive codes.
static_assert(glyphCode(STD_SUP_9) - glyphCode(STD_SUP_0) == 9);
// The difference is one less than the number of glyphs: 9 for ten digits, 25 for 26 letters. The
// code below finds a glyph or its plain character by adding an offset to the first one, so a gap
// in a run would give wrong characters; here it stops the build instead.
static_assert(glyphCode(STD_SUB_9) - glyphCode(STD_SUB_0) == 9);
static_assert(glyphCode(STD_SUP_z) - glyphCode(STD_SUP_a) == 25);
static_assert(glyphCode(STD_SUB_z) - glyphCode(STD_SUB_a) == 25);
static_assert(glyphCode(STD_SUP_Z) - glyphCode(STD_SUP_A) == 25);
static_assert(glyphCode(STD_SUB_Z) - glyphCode(STD_SUB_A) == 25);
static_assert(glyphCode(STD_BASE_16) - glyphCode(STD_BASE_1) == 15);
static_assert(glyphCode(STD_HP_9) - glyphCode(STD_HP_1) == 8);
static_assert(glyphCode(STD_SINGLE_HIGH_QUOTE) - glyphCode(STD_LEFT_SINGLE_QUOTE) == 3);
static_assert(glyphCode(STD_DOUBLE_HIGH_QUOTE) - glyphCode(STD_LEFT_DOUBLE_QUOTE) == 3);

// Positions and lengths are int16_t, so 32767 is the largest that can be expressed.
static constexpr int16_t MAX_POSITION = INT16_MAX;

// The string length as positions see it (rule 2).
static int16_t boundedLength(const char *str) {
  return (int16_t)strnlen(str, (size_t)MAX_POSITION);
}

// The glyph at p: its code and its byte count (0 at the terminator).
static uint16_t glyphAt(const char *p, int *length) {
  // The cast matters where char is signed: a lead byte would then be negative and pass the test
  // for a one-byte glyph.
  const uint8_t first = (uint8_t)p[0];
  if(first == 0) {
    *length = 0;
    return 0;
  }
  if(first < 0x80) {
    *length = 1;
    return first;
  }
  // A lead byte directly before the terminator counts as a glyph of one byte, so a step by length
  // lands on the terminator and not behind it. Its code then has a low byte of 0.
  const uint8_t second = (uint8_t)p[1];
  *length = second == 0 ? 1 : 2;
  return (uint16_t)(first << 8 | second);
}

// Output that is never written past its size, and that takes each chunk
// whole or not at all, so it ends between the forms of two glyphs.
namespace {
// While size is not 0, used stays at or below size - 1, which keeps one byte free for the
// terminator. Once full is set it stays set.
struct sink_t {
  char  *out;
  size_t size;
  size_t used;
  bool   full;
};
}

static sink_t openSink(char *out, size_t size) {
  // A size of 0 starts out full. The put function then returns before it computes size - 1, which
  // would wrap round to a huge number.
  return sink_t{out, size, 0, size == 0};
}

static bool put(sink_t *sink, const char *bytes, size_t n) {
  // One byte is held back for the terminator: with size 8 and 5 bytes used, 8 - 1 - 5 = 2 more fit
  // and a chunk of 3 is refused. Setting full also bars later, shorter chunks, so the output is a
  // true beginning of the whole text and has no hole in it.
  if(sink->full || n > sink->size - 1 - sink->used) {
    sink->full = true;
    return false;
  }
  memcpy(sink->out + sink->used, bytes, n);
  sink->used += n;
  return true;
}

static bool put(sink_t *sink, const char *text) {
  return put(sink, text, strlen(text));
}

// Returns the length without the terminator. With a size of 0 nothing is written, not even the
// terminator.
static size_t closeSink(sink_t *sink) {
  if(sink->size > 0) {
    sink->out[sink->used] = 0;
  }
  return sink->used;
}

// ---------------------------------------------------------------------------
// Stepping and counting
// ---------------------------------------------------------------------------

int glyphLength(const char *str) {
  // Gives 1 or 2 for a glyph and 0 at the terminator, which the loops below take as their end
  // condition.
  int length;
  glyphAt(str, &length);
  return length;
}

uint16_t charCodeFromString(const char *ch, int16_t *offset) {
  int16_t position = offset == nullptr ? 0 : *offset;
  // A zero byte among the first position bytes means that the offset lies behind the end of the
  // string. Such an offset, like a negative one, gives 0 and is left unchanged. An offset exactly
  // at the terminator passes and gives 0 through glyphAt.
  if(position < 0 || memchr(ch, 0, (size_t)position) != nullptr) {
    return 0;
  }
  int length;
  const uint16_t code = glyphAt(ch + position, &length);
  if(offset != nullptr) {
    *offset = (int16_t)(position + length);
  }
  return code;
}

// Takes the length as an argument so that a loop over a string measures it once and not at each
// step. A negative position leads to the first glyph, and one at or behind the end leads to the
// end.
static int16_t nextGlyph(const char *str, int16_t length, int16_t pos) {
  if(pos < 0) {
    return 0;
  }
  if(pos >= length) {
    return length;
  }
  const int16_t next = (int16_t)(pos + glyphLength(str + pos));
  return next > length ? length : next;
}

int16_t stringNextGlyph(const char *str, int16_t pos) {
  if(str == nullptr) {
    return 0;
  }
  return nextGlyph(str, boundedLength(str), pos);
}

// Saves the length scan that stringNextGlyph makes on each call. In return pos must already be the
// start of a glyph or the terminator, where it stays.
int16_t stringNextGlyphNoEndCheck_Zorb(const char *str, int16_t pos) {
  const uint8_t first = (uint8_t)str[pos];
  if(first == 0) {
    return pos;
  }
  return (int16_t)(pos + (first < 0x80 ? 1 : 2));
}

// A second byte may have any value but 0, so looking backwards cannot tell it from a glyph of its
// own. The search therefore walks from the start of the string, and its cost grows with the
// position.
static int16_t prevGlyph(const char *str, int16_t length, int16_t pos) {
  if(pos > length) {
    pos = length;
  }
  // Only a glyph that starts at 0 can lie before position 1.
  if(pos <= 1) {
    return 0;
  }
  int16_t position = 0;
  for(;;) {
    const int16_t next = nextGlyph(str, length, position);
    // Stops at the last glyph that starts before pos. With a one-byte glyph at 0 and a two-byte
    // glyph at 1, both pos 3 and pos 2 give 1, so a position inside a glyph leads to the start of
    // that glyph.
    if(next >= pos || next == position) {
      return position;
    }
    position = next;
  }
}

int16_t stringPrevGlyph(const char *str, int16_t pos) {
  if(str == nullptr) {
    return 0;
  }
  return prevGlyph(str, boundedLength(str), pos);
}

int16_t stringLastGlyph(const char *str) {
  if(str == nullptr) {
    // An empty string gives 0, so -1 tells a null pointer apart from it.
    return -1;
  }
  const int16_t length = boundedLength(str);
  return prevGlyph(str, length, length);
}

int16_t stringGlyphLength(const char *str) {
  if(str == nullptr) {
    return 0;
  }
  const int16_t length = boundedLength(str);
  int16_t glyphs = 0;
  for(int16_t pos = 0; pos < length; pos = nextGlyph(str, length, pos)) {
    glyphs++;
  }
  return glyphs;
}

int16_t stringPrevNumberGlyph(const char *str, int16_t pos) {
  if(str == nullptr || pos <= 0) {
    return 0;
  }
  const int16_t length = boundedLength(str);
  if(pos > length) {
    pos = length;
  }
  // From a radix mark the move is one glyph to the left, whatever stands there; the search for a
  // digit below is not made.
  if(str[pos] == '.' || str[pos] == ',') {
    return prevGlyph(str, length, pos);
  }
  // Skips everything that is not a digit. In "12.5" position 3 first reaches the point at 2,
  // passes it and returns 1, the position of the 2. Without a digit on the left the result is 0.
  while(pos > 0) {
    pos = prevGlyph(str, length, pos);
    if(str[pos] >= '0' && str[pos] <= '9') {
      return pos;
    }
  }
  return 0;
}

// Compares byte by byte against a pattern: a point stands for either radix mark, d for a digit and
// s for a sign. The pattern "sd.d" accepts "+1,5". Equal lengths are required first, so the loop
// can index both strings by the pattern alone.
bool isValidNumber(const char *ss, const char *template_) {
  if(ss == nullptr || template_ == nullptr || strlen(ss) != strlen(template_)) {
    return false;
  }
  for(size_t i = 0; template_[i] != 0; i++) {
    const char c = ss[i];
    switch(template_[i]) {
      case '.': if(c != '.' && c != ',') return false; break;
      case 'd': if(c < '0' || c > '9') return false; break;
      case 's': if(c != '+' && c != '-') return false; break;
      // Any other pattern character accepts every byte, not just itself: "d-d" also accepts "1x2".
      default: break;
    }
  }
  return true;
}

bool findTwoChars(const char *tmpstring, char char1, char char2, int16_t *position) {
  for(int16_t i = 0; i < MAX_POSITION && tmpstring[i] != 0; i++) {
    // Reading one byte ahead stays within the string, because the current byte is not the
    // terminator. The comparison is by bytes and ignores glyph borders, and position is written
    // only on success.
    if(tmpstring[i] == char1 && tmpstring[i + 1] == char2) {
      *position = i;
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------
// Classic look
// ---------------------------------------------------------------------------

const replaceTable_t replacementTable[] = {
  {0, STD_SUP_MINUS, STD_HP_MINUS},
  {0, STD_MINUS,     STD_HP_MINUS},
  {0, STD_SUP_PLUS,  STD_HP_PLUS},
  {0, STD_PLUS,      STD_HP_PLUS},
  {0, STD_EulerE,    STD_e},
  {0, STD_op_i,      STD_i},
  {0, STD_op_j,      STD_j},
  {0, STD_WDOT,      STD_HP_PERIOD},
  {0, STD_CROSS,     STD_SPACE_PUNCTUATION},
  {0, STD_DOT,       STD_SPACE_PUNCTUATION},
  {0, STD_SUB_10,    STD_SPACE_4_PER_EM},
  {0, STD_0,         STD_BASE_0},
  {0, STD_SUP_0,     STD_BASE_0},
};
// The search below runs over NUMBER_OF_REPLACEMENTS rows, so a row added without changing that
// constant must fail to build.
static_assert(std::size(replacementTable) == NUMBER_OF_REPLACEMENTS);

// The row of replacementTable whose inStr is code, or -1.
static int replace(uint16_t code) {
  for(int row = 0; row < NUMBER_OF_REPLACEMENTS; row++) {
    if(glyphCode(replacementTable[row].inStr) == code) {
      return row;
    }
  }
  return -1;
}

// The table is asked first and the digits 1 to 9 are then mapped by offset: '7' lies 6 above '1'
// and becomes the glyph 6 above STD_HP_1, and a superscript 7 becomes the same one. Zero needs its
// table rows because that run starts at 1. A code that matches nothing stays as it is.
void charCodeHPReplacement(uint16_t *charCode) {
  const uint16_t code = *charCode;
  const int row = replace(code);
  if(row >= 0) {
    *charCode = glyphCode(replacementTable[row].outStr);
  }
  else if(code >= '1' && code <= '9') {
    *charCode = (uint16_t)(glyphCode(STD_HP_1) + (code - '1'));
  }
  else if(code >= glyphCode(STD_SUP_1) && code <= glyphCode(STD_SUP_9)) {
    *charCode = (uint16_t)(glyphCode(STD_HP_1) + (code - glyphCode(STD_SUP_1)));
  }
}

// ---------------------------------------------------------------------------
// UTF-8
// ---------------------------------------------------------------------------

int codePointToUtf8(uint32_t codePoint, char *utf8) {
  // Surrogates and values above U+10FFFF have no valid UTF-8 form, so the replacement character
  // U+FFFD is encoded for them.
  if((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) {
    codePoint = 0xFFFD;
  }
  int n;
  if(codePoint < 0x80) {
    utf8[0] = (char)codePoint;
    // Code point 0 gives length 0, which makes the output an empty string.
    n = codePoint == 0 ? 0 : 1;
  }
  else if(codePoint < 0x800) {
    // The lead byte takes the bits above the low six: U+00E9 gives 0xC0 | 3 = 0xC3, and the next
    // byte is 0x80 | 0x29 = 0xA9.
    utf8[0] = (char)(0xC0 | codePoint >> 6);
    utf8[1] = (char)(0x80 | (codePoint & 0x3F));
    n = 2;
  }
  else if(codePoint < 0x10000) {
    utf8[0] = (char)(0xE0 | codePoint >> 12);
    utf8[1] = (char)(0x80 | (codePoint >> 6 & 0x3F));
    utf8[2] = (char)(0x80 | (codePoint & 0x3F));
    n = 3;
  }
  else {
    utf8[0] = (char)(0xF0 | codePoint >> 18);
    utf8[1] = (char)(0x80 | (codePoint >> 12 & 0x3F));
    utf8[2] = (char)(0x80 | (codePoint >> 6 & 0x3F));
    utf8[3] = (char)(0x80 | (codePoint & 0x3F));
    n = 4;
  }
  // Clears the rest of five bytes, which also terminates the text. The buffer must therefore hold
  // five bytes even for a one-byte character.
  for(int i = n; i < 5; i++) {
    utf8[i] = 0;
  }
  return n;
}

// Returns the number of bytes used, which is 0 only at the terminator. Malformed input yields
// U+FFFD and uses at least one byte, so a loop that advances by the result always moves on.
int utf8ToCodePoint(const char *utf8, uint32_t *codePoint) {
  const uint8_t lead = (uint8_t)utf8[0];
  if(lead < 0x80) {
    *codePoint = lead;
    return lead == 0 ? 0 : 1;
  }

  // The well-formed sequences: the count of continuation bytes, the range of
  // the first one (it excludes overlong forms, surrogates and values above
  // U+10FFFF), the others are 0x80..0xBF.
  int continuations;
  uint8_t low = 0x80, high = 0xBF;
  uint32_t value;
  if(lead >= 0xC2 && lead <= 0xDF) {
    continuations = 1;
    value = lead & 0x1F;
  }
  else if(lead >= 0xE0 && lead <= 0xEF) {
    continuations = 2;
    value = lead & 0x0F;
    if(lead == 0xE0) low = 0xA0;
    if(lead == 0xED) high = 0x9F;
  }
  else if(lead >= 0xF0 && lead <= 0xF4) {
    continuations = 3;
    value = lead & 0x07;
    if(lead == 0xF0) low = 0x90;
    if(lead == 0xF4) high = 0x8F;
  }
  else {  // a continuation byte, C0, C1 (overlong) or F5..FF
    *codePoint = 0xFFFD;
    return 1;
  }

  for(int i = 1; i <= continuations; i++) {
    const uint8_t byte = (uint8_t)utf8[i];  // the terminator stops here: it is below 0x80
    if(byte < low || byte > high) {
      *codePoint = 0xFFFD;
      // Uses up only the bytes before the one that did not fit, since that one may begin the next
      // character. For E2 82 41 the result is 2, and the next call reads 41 as the letter A.
      return i;
    }
    // Each continuation byte adds six bits. For E2 82 AC the value goes from 2 to 0x82 and then to
    // 0x20AC.
    value = value << 6 | (byte & 0x3F);
    // The narrowed range applies to the first continuation byte alone, so the full range is
    // restored for those after it.
    low = 0x80;
    high = 0xBF;
  }
  *codePoint = value;
  return continuations + 1;
}

// The UTF-8 of the glyph code (rule 3 for the code point 0).
static int glyphToUtf8(uint16_t code, char *utf8) {
  // The low 15 bits of a glyph code are its Unicode code point: 0xA0AC stands for U+20AC. One-byte
  // codes are not changed by the mask.
  uint32_t codePoint = code & 0x7FFF;
  if(codePoint == 0) {
    codePoint = GLYPH_SUBSTITUTE_CODE;
  }
  return codePointToUtf8(codePoint, utf8);
}

size_t stringToUtf8(const char *str, char *utf8, size_t size) {
  sink_t sink = openSink(utf8, size);
  int length;
  for(uint16_t code; (code = glyphAt(str, &length)), length != 0; str += length) {
    // Five bytes, because codePointToUtf8 clears all five whatever the length of the character.
    char encoded[5];
    if(!put(&sink, encoded, (size_t)glyphToUtf8(code, encoded))) {
      break;
    }
  }
  return closeSink(&sink);
}

size_t stringToUtf8(const char *str, char *utf8) {
  return stringToUtf8(str, utf8, SIZE_MAX);
}

size_t utf8ToString(const char *utf8, char *str, size_t size) {
  sink_t sink = openSink(str, size);
  uint32_t codePoint;
  for(int used; (used = utf8ToCodePoint(utf8, &codePoint)) != 0; utf8 += used) {
    char glyph[2];
    size_t n;
    if(codePoint < 0x80) {
      glyph[0] = (char)codePoint;
      n = 1;
    }
    else if(codePoint <= 0x7FFF && (codePoint & 0xFF) != 0) {
      // The reverse of glyphToUtf8: U+20AC is stored as 0x80 | 0x20 = 0xA0 followed by 0xAC.
      glyph[0] = (char)(0x80 | codePoint >> 8);
      glyph[1] = (char)(codePoint & 0xFF);
      n = 2;
    }
    else {
      // Reached above U+7FFF, where 15 bits are not enough, and for code points such as U+0100,
      // whose low byte of 0 would read as the end of the string.
      glyph[0] = GLYPH_SUBSTITUTE[0];
      n = 1;
    }
    if(!put(&sink, glyph, n)) {
      break;
    }
  }
  return closeSink(&sink);
}

// ---------------------------------------------------------------------------
// ASCII, RTF, file names, graph labels
// ---------------------------------------------------------------------------

const glyphAsText_t indexOfStringsASCII[] = {
  // Letters with marks and small glyphs: a grave accent, then the plain text
  {STD_A_GRAVE,               "`A"},
  {STD_U_GRAVE,               "`U"},
  {STD_a_GRAVE,               "`a"},
  {STD_u_GRAVE,               "`u"},
  {STD_A_BREVE,               "`A"},
  {STD_a_BREVE,               "`a"},
  {STD_E_MACRON,              "`E"},
  {STD_e_MACRON,              "`e"},
  {STD_I_MACRON,              "`I"},
  {STD_i_MACRON,              "`i"},
  {STD_I_BREVE,               "`I"},
  {STD_i_BREVE,               "`i"},
  {STD_U_BREVE,               "`U"},
  {STD_u_BREVE,               "`u"},
  {STD_Y_CIRC,                "`Y"},
  {STD_y_CIRC,                "`y"},
  {STD_SUB_E_OUTLINE,         "`E"},
  {STD_SUB_PLUS,              "`+"},
  {STD_SUB_MINUS,             "`-"},
  {STD_SUP_ASTERISK,          "`*"},
  {STD_SUB_EARTH,             "`earth"},
  {STD_SUB_alpha,             "`alpha"},
  {STD_SUB_delta,             "`delta"},
  {STD_SUB_mu,                "`mu"},
  {STD_SUB_SUN,               "`sun"},
  // Symbols
  {STD_NOT,                   "<>"},
  {STD_DEGREE,                "deg"},
  {STD_PLUS_MINUS,            "+-"},
  {STD_CROSS,                 "*"},
  {STD_DIVIDE,                "/"},
  {STD_y_BAR,                 "y_mean"},
  {STD_x_BAR,                 "x_mean"},
  {STD_x_CIRC,                "x_circ"},
  // Greek
  {STD_ALPHA,                 "Alpha"},
  {STD_BETA,                  "Beta"},
  {STD_GAMMA,                 "Gamma"},
  {STD_DELTA,                 "Delta"},
  {STD_EPSILON,               "Epsilon"},
  {STD_ZETA,                  "Zeta"},
  {STD_PI,                    "Pi"},
  {STD_SIGMA,                 "Sigma"},
  {STD_PHI,                   "Phi"},
  {STD_CHI,                   "Chi"},
  {STD_PSI,                   "Psi"},
  {STD_alpha,                 "alpha"},
  {STD_beta,                  "beta"},
  {STD_gamma,                 "gamma"},
  {STD_delta,                 "delta"},
  {STD_epsilon,               "epsilon"},
  {STD_zeta,                  "zeta"},
  {STD_lambda,                "lambda"},
  {STD_mu,                    "mu"},
  {STD_pi,                    "pi"},
  {STD_SUB_pi,                "pi"},
  {STD_SUP_pi,                "pi"},
  {STD_sigma,                 "sigma"},
  {STD_phi,                   "phi"},
  {STD_phi_m,                 "phi"},
  {STD_theta,                 "theta"},
  {STD_theta_m,               "theta"},
  {STD_chi,                   "chi"},
  {STD_psi,                   "psi"},
  {STD_omega,                 "omega"},
  // Punctuation, infinity, constants, operators
  {STD_ELLIPSIS,              "\xe2\x80\xa6"},  // the UTF-8 ellipsis
  {STD_BINARY_ONE,            "1"},
  {STD_SUP_INFINITY,          "inf"},
  {STD_SUB_INFINITY,          "inf"},
  {STD_PLANCK,                "Planck"},
  {STD_PLANCK_2PI,            "Planck2pi"},
  {STD_SUP_PLUS,              "+"},
  {STD_SUP_MINUS,             "-"},
  {STD_BINARY_ZERO,           "0"},
  {STD_INFINITY,              "inf"},
  {STD_MEASURED_ANGLE,        "angle"},
  {STD_INTEGRAL,              "integral"},
  {STD_ALMOST_EQUAL,          "approx"},
  {STD_NOT_EQUAL,             "<>"},
  {STD_LESS_EQUAL,            "<="},
  {STD_GREATER_EQUAL,         ">="},
  {STD_PRINTER,               "Print"},
  {STD_UK,                    "UK"},
  {STD_US,                    "US"},
  {STD_GAUSS_BLACK_L,         "GAUSS_BL_L "},
  {STD_GAUSS_WHITE_R,         "GAUSS_WH_R "},
  {STD_GAUSS_WHITE_L,         "GAUSS_WH_L "},
  {STD_GAUSS_BLACK_R,         "GAUSS_BL_R "},
  {STD_SUB_10,                "10^"},
  {STD_EulerE,                "e"},
  {STD_RIGHT_OVER_LEFT_ARROW, "<>"},
  {STD_SQUARE_ROOT,           "root"},
  {STD_RIGHT_SINGLE_QUOTE,    "'"},
  {STD_RIGHT_DOUBLE_QUOTE,    "\""},
  {STD_op_i,                  "i"},
  {STD_op_j,                  "j"},
  {STD_BINARY_ONE,            "1"},
  {STD_BINARY_ZERO,           "0"},
  {STD_CR,                    "|"},
  {STD_RIGHT_TACK,            "'"},
  {STD_WDOT,                  "."},
  {STD_DOT,                   "."},
  {STD_WPERIOD,               "."},
  {STD_WCOMMA,                ","},
  {STD_NQUOTE,                "'"},
  {STD_INV_BRIDGE,            ","},
  // Spaces
  {STD_SPACE_EM,              " "},
  {STD_SPACE_3_PER_EM,        " "},
  {STD_SPACE_4_PER_EM,        " "},
  {STD_SPACE_6_PER_EM,        " "},
  {STD_SPACE_FIGURE,          " "},
  {STD_SPACE_PUNCTUATION,     " "},
  {STD_SPACE_HAIR,            " "},
  // Data types and number sets
  {STD_TIME_T,                "T"},
  {STD_DATE_D,                "D"},
  {STD_COMPLEX_C,             "C"},
  {STD_INTEGER_Z,             "Z"},
  {STD_INTEGER_Z_SMALL,       "Z"},
  {STD_NATURAL_N,             "N"},
  {STD_RATIONAL_Q,            "Q"},
  {STD_IRRATIONAL_I,          "I"},
  {STD_REAL_R,                "R"},
  {STD_u_BAR,                 "u_vec"},
  {STD_v_BAR,                 "v_vec"},
  {STD_w_BAR,                 "w_vec"},
  // Arrows
  {STD_RIGHT_DOUBLE_ARROW,    ">>"},
  {STD_RIGHT_DASHARROW,       "->"},
  {STD_RIGHT_ARROW,           "->"},
  {STD_RIGHT_SHORT_ARROW,     "->"},
  {STD_LEFT_DASHARROW,        "<-"},
  {STD_LEFT_ARROW,            "<-"},
  {STD_UP_DASHARROW,          "^"},
  {STD_UP_ARROW,              "^"},
  {STD_HOLLOW_UP_ARROW,       "^"},
  {STD_DOWN_DASHARROW,        "v"},
  {STD_DOWN_ARROW,            "v"},
  {STD_HOLLOW_DOWN_ARROW,     "v"},
  {STD_LEFT_RIGHT_ARROWS,     "><"},
  // Combined glyphs of item names
  {STD_SUP_pir,               "pi"},
  {STD_M_ALPHA,               "ma"},
  {STD_N_ASTERISK,            "*n"},
  {STD_D_MINUS1,              "d^-1"},
  {STD_1_ASTERISK,            "1*"},
  {STD_K_ASTERISK,            "k*"},
  {STD_EQUALS_SH,             "="},
  {STD_TRI_LHB_2,             "^2_LHB"},
  {STD_TRI_RHB_2,             "^2_RHB"},
  {STD_P_2,                   "^2p"},
  {STD_TRI_LHB,               "GAUSS_LHB"},
  {STD_TRI_RHB,               "GAUSS_RHB"},
};
// Ties the table to the row count that _getText passes on; without the match the search would miss
// rows or run past the end.
static_assert(std::size(indexOfStringsASCII) == NUMBER_OF_ASCII_TEXTS);

const glyphAsText_t indexOfStringsRTF[] = {
  {STD_BINARY_ONE,  "1"},
  {STD_BINARY_ZERO, "0"},
};
static_assert(std::size(indexOfStringsRTF) == NUMBER_OF_RTF_TEXTS);

static const char *lookUpText(const glyphAsText_t *table, int rows, uint16_t code) {
  for(int row = 0; row < rows; row++) {
    // The first matching row wins. STD_BINARY_ONE and STD_BINARY_ZERO are listed twice with the
    // same text, so the later rows do not change the result.
    if(glyphCode(table[row].glyph) == code) {
      return table[row].text;
    }
  }
  return nullptr;
}

static const char *_getText(uint16_t code) {
  return lookUpText(indexOfStringsASCII, NUMBER_OF_ASCII_TEXTS, code);
}

static const char *_getTextRTF(uint16_t code) {
  return lookUpText(indexOfStringsRTF, NUMBER_OF_RTF_TEXTS, code);
}

// The ASCII form needs only the plain character, but RTF must also know whether to raise or lower
// it.
enum smallGlyph_t {SG_NONE, SG_SUPERSCRIPT, SG_SUBSCRIPT};

// The plain character of a superscript or subscript digit or letter.
static smallGlyph_t smallGlyphPlain(uint16_t code, char *plain) {
  static const struct {uint16_t first, last; char plainFirst; smallGlyph_t kind;} ranges[] = {
    {glyphCode(STD_SUP_0), glyphCode(STD_SUP_9), '0', SG_SUPERSCRIPT},
    {glyphCode(STD_SUB_0), glyphCode(STD_SUB_9), '0', SG_SUBSCRIPT},
    {glyphCode(STD_SUP_a), glyphCode(STD_SUP_z), 'a', SG_SUPERSCRIPT},
    {glyphCode(STD_SUB_a), glyphCode(STD_SUB_z), 'a', SG_SUBSCRIPT},
    {glyphCode(STD_SUP_A), glyphCode(STD_SUP_Z), 'A', SG_SUPERSCRIPT},
    {glyphCode(STD_SUB_A), glyphCode(STD_SUB_Z), 'A', SG_SUBSCRIPT},
  };
  // The offset within the run is added to the first plain character: the superscript c lies 2
  // above the superscript a and gives 'a' + 2 = 'c'. When no range matches, plain is not set, so
  // callers must look at the returned kind first.
  for(const auto &range : ranges) {
    if(code >= range.first && code <= range.last) {
      *plain = (char)(range.plainFirst + (code - range.first));
      return range.kind;
    }
  }
  return SG_NONE;
}

// The ASCII of one two-byte glyph into text (room for 12 bytes).
static void twoByteGlyphToASCII(uint16_t code, char *text) {
  // The listed texts come before the ranges, so a row in the table overrides the general rule for
  // its glyph.
  const char *listed = _getText(code);
  char plain;
  if(listed != nullptr) {
    // Nothing checks the length here. The longest rows, such as "GAUSS_BL_L ", have 11 characters
    // and fill the 12 bytes with their terminator, so a longer text in the table needs larger
    // buffers here and in stringToASCII.
    stringAppend(text, listed);
  }
  else if(smallGlyphPlain(code, &plain) != SG_NONE) {
    text[0] = plain;
    text[1] = 0;
  }
  else if(code >= glyphCode(STD_BASE_1) && code <= glyphCode(STD_BASE_16)) {
    // The position in the run is the base itself: STD_BASE_16 lies 15 above STD_BASE_1 and gives
    // "#16".
    snprintf(text, 12, "#%d", code - glyphCode(STD_BASE_1) + 1);
  }
  else if(code >> 8 >= 0x81 && code >> 8 <= 0x83) {
    // Covers the code points U+0100 to U+03FF that are not listed, and gives the underscore
    // without the message printed in the last branch.
    stringAppend(text, "_");
  }
  else if(code >= glyphCode(STD_LEFT_SINGLE_QUOTE) && code <= glyphCode(STD_SINGLE_HIGH_QUOTE)) {
    stringAppend(text, "'");
  }
  else if(code >= glyphCode(STD_LEFT_DOUBLE_QUOTE) && code <= glyphCode(STD_DOUBLE_HIGH_QUOTE)) {
    stringAppend(text, "\"");
  }
  else {
    stringAppend(text, "_");
    printf("Not decoded, replace with _: --a1=%u--a2=%u\n", (unsigned)(code >> 8), (unsigned)(code & 0xFF));
  }
}

size_t stringToASCII(const char *str, char *ascii, size_t size) {
  sink_t sink = openSink(ascii, size);
  int length;
  for(uint16_t code; (code = glyphAt(str, &length)), length != 0; str += length) {
    char text[12];
    if(code < 0x80) {
      text[0] = (char)code;
      text[1] = 0;
    }
    else {
      twoByteGlyphToASCII(code, text);
    }
    // The text of a glyph goes in as one chunk: "alpha" needs five free bytes, or the output ends
    // before it.
    if(!put(&sink, text)) {
      break;
    }
  }
  return closeSink(&sink);
}

size_t stringToASCII(const char *str, char *ascii) {
  return stringToASCII(str, ascii, SIZE_MAX);
}

size_t stringToRTF(const char *str, char *ascii, size_t size) {
  sink_t sink = openSink(ascii, size);
  int length;
  for(uint16_t code; (code = glyphAt(str, &length)), length != 0; str += length) {
    char text[MAX_RTF_OF_GLYPH + 1];
    const char *listed;
    char plain;
    smallGlyph_t kind;
    if(code < 0x80) {
      text[0] = (char)code;
      text[1] = 0;
    }
    else if((listed = _getTextRTF(code)) != nullptr) {
      snprintf(text, sizeof(text), "%s", listed);
    }
    else if((kind = smallGlyphPlain(code, &plain)) != SG_NONE) {
      // The position is switched on and off again for each character, so every small glyph stands
      // by itself and runs are not merged. A superscript 2 gives the super control word, the digit
      // 2 and then nosupersub.
      snprintf(text, sizeof(text), "%s%c\\nosupersub ", kind == SG_SUPERSCRIPT ? "\\super " : "\\sub ", plain);
    }
    else if((code & 0x7FFF) == 0) {
      // A code whose low 15 bits are 0 would otherwise be written as the character 0. It arises
      // from a lone 0x80 at the end of the string.
      snprintf(text, sizeof(text), "%s", GLYPH_SUBSTITUTE);
    }
    else {
      // RTF takes the code point in decimal, followed by a character for readers without Unicode:
      // 0xA0AC becomes the number 8364 and a question mark. With 15 bits the number stays within
      // the signed 16-bit range that RTF expects.
      snprintf(text, sizeof(text), "\\u%i?", code & 0x7FFF);
    }
    if(!put(&sink, text)) {
      break;
    }
  }
  return closeSink(&sink);
}

size_t stringToRTF(const char *str, char *ascii) {
  return stringToRTF(str, ascii, SIZE_MAX);
}

// The result counts the glyphs taken from str, not the bytes written: a double quote written as
// two apostrophes counts once. The output still has a form for every glyph counted.
int16_t stringToFileNameChars(const char *str, char *ascii, size_t size, bool distinctQuotes) {
  sink_t sink = openSink(ascii, size);
  int16_t glyphs = 0;
  int length;
  for(uint16_t code; glyphs < MAX_POSITION && ((code = glyphAt(str, &length)), length != 0); str += length) {
    const char *text;
    // The cast would cut off the lead byte of a two-byte code, but this string is used only in the
    // last branch, which such codes never reach.
    char same[2] = {(char)code, 0};
    if(code >= 0x80 || code < 0x20 || code == '/' || code == '\\') {
      text = "_";
    }
    else if(strchr("|?*:<>", (int)code) != nullptr) {
      // strchr also finds the terminator of its list when asked for code 0; the control codes have
      // already been taken by the branch above.
      text = "-";
    }
    else if(code == '"') {
      // Two apostrophes keep a double quote distinguishable from a single one in the resulting
      // name.
      text = distinctQuotes ? "''" : "'";
    }
    else {
      text = same;
    }
    if(!put(&sink, text)) {
      break;
    }
    glyphs++;
  }
  closeSink(&sink);
  return glyphs;
}

int16_t stringToFileNameChars(const char *str, char *ascii, bool distinctQuotes) {
  return stringToFileNameChars(str, ascii, SIZE_MAX, distinctQuotes);
}

size_t convertDigits(const char *refstr, char *outstr, size_t size) {
  static const struct {char ascii; const char *glyph;} smallForms[] = {
    {'0', STD_SUB_0}, {'1', STD_SUB_1}, {'2', STD_SUB_2}, {'3', STD_SUB_3}, {'4', STD_SUB_4},
    {'5', STD_SUB_5}, {'6', STD_SUB_6}, {'7', STD_SUB_7}, {'8', STD_SUB_8}, {'9', STD_SUB_9},
    {'+', STD_SUB_PLUS}, {'-', STD_SUB_MINUS}, {',', STD_SINGLE_LOW_QUOTE}, {'/', STD_OBLIQUE3},
    {':', STD_RATIO}, {'a', STD_SUB_a}, {'c', STD_SUB_c}, {'i', STD_SUB_i}, {'k', STD_SUB_k},
    {'s', STD_SUB_s}, {'t', STD_SUB_t}, {'x', STD_SUB_x}, {'y', STD_SUB_y},
  };
  sink_t sink = openSink(outstr, size);
  for(int length; (length = glyphLength(refstr)) != 0; refstr += length) {
    const char *form = nullptr;
    // The small forms are listed for one-byte characters only, so a two-byte glyph skips the
    // search and its lead byte is never compared.
    if(length == 1) {
      for(const auto &small : smallForms) {
        if(small.ascii == refstr[0]) {
          form = small.glyph;
          break;
        }
      }
    }
    // A glyph without a small form is copied unchanged, with both bytes in one chunk so that it
    // cannot be split.
    if(!(form != nullptr ? put(&sink, form) : put(&sink, refstr, (size_t)length))) {
      break;
    }
  }
  return closeSink(&sink);
}

size_t convertDigits(const char *refstr, char *outstr) {
  return convertDigits(refstr, outstr, SIZE_MAX);
}

// Writes at dest itself and does not look for the end of a string there. The returned pointer is
// the new terminator, where the next piece can be appended. The source must not overlap the
// target.
char *stringAppend(char *dest, const char *source) {
  const size_t length = strlen(source);
  memcpy(dest, source, length + 1);
  return dest + length;
}

// The size must be at least 1, since one byte is kept for the terminator. With size 4, "ab" and
// then a two-byte glyph, 2 + 2 = 4 exceeds 3, so only "ab" is copied.
void copyWholeGlyphs(char *dest, size_t size, const char *source) {
  size_t length = 0;
  while(source[length] != 0) {
    const size_t next = length + (((uint8_t)source[length] >= 0x80 && source[length + 1] != 0) ? 2 : 1);
    if(next > size - 1) {
      break;
    }
    length = next;
  }
  memcpy(dest, source, length);
  dest[length] = 0;
}

// ---------------------------------------------------------------------------
// Unit-conversion names
// ---------------------------------------------------------------------------

// At most the first CONVERSION_NAME_LENGTH bytes of name, cut between glyphs.
static void copyConversionName(const char *name, char *copy) {
  int pos = 0;
  // The loop header does all the work: pos moves on only while the next glyph still fits as a
  // whole, so the cut never leaves half a glyph.
  for(int length; (length = glyphLength(name + pos)) != 0 && pos + length <= CONVERSION_NAME_LENGTH; pos += length) {
  }
  memcpy(copy, name, (size_t)pos);
  copy[pos] = 0;
}

static bool startsWith(const char *text, const char *prefix) {
  // The comparison ends at the first difference, so a text shorter than the prefix is not read
  // beyond its terminator.
  return strncmp(text, prefix, strlen(prefix)) == 0;
}

// Copies the glyph at in + *i to out + *j and moves both past it.
static void copyGlyph(const char *in, int *i, char *out, int *j) {
  const int length = glyphLength(in + *i);
  memcpy(out + *j, in + *i, (size_t)length);
  *i += length;
  *j += length;
}

// Turns the "100k" at the start of "100km" into small binary digits and the k. It writes 7 bytes
// for the 4 it stands for, moves *jjPtr by 7 and adds no terminator; the caller has to skip the 4
// input bytes and end the string. Without a match nothing is written.
bool compressBinary(const char *in, char *out, int *jjPtr) {
  if(!startsWith(in, "100k") && !startsWith(in, "100m")) {
    return false;
  }
  char *to = out + *jjPtr;
  // The three digit glyphs take two bytes each, hence 6, and the k or m at index 3 of the input
  // follows them.
  to = (char *)memcpy(to, STD_BINARY_ONE STD_BINARY_ZERO STD_BINARY_ZERO, 6) + 6;
  *to = in[3];
  *jjPtr += 7;
  return true;
}

// Works from a copy because the result can be longer than the input and would overwrite text not
// yet read. "hkm/E" becomes "100km" and then "/kWh". The buffer behind msg1 must have room for the
// longer name.
void expandConversionName(char *msg1) {
  char copy[CONVERSION_NAME_LENGTH + 1];
  copyConversionName(msg1, copy);
  int i = 0, j = 0;
  while(copy[i] != 0) {
    const char *expanded = nullptr;
    int taken = 0;
    if(startsWith(copy + i, "hkm"))     { expanded = "100km"; taken = 3; }
    else if(startsWith(copy + i, "/E")) { expanded = "/kWh";  taken = 2; }
    else if(startsWith(copy + i, "E/")) { expanded = "kWh/";  taken = 2; }
    if(expanded != nullptr) {
      // stringAppend returns the address of the new terminator, and its distance from the start of
      // msg1 is the next output index.
      j = (int)(stringAppend(msg1 + j, expanded) - msg1);
      i += taken;
    }
    else {
      // Moves by whole glyphs, so a second byte that happens to equal a letter such as h or E is
      // never taken for the start of an abbreviation.
      copyGlyph(copy, &i, msg1, &j);
    }
  }
  msg1[j] = 0;
}

// Rebuilds msg1 from in with "100k"/"100m" compressed and, when withEnergy,
// "/kWh" and "kWh/" shortened.
static void compressFrom(const char *in, char *msg1, bool withEnergy) {
  int i = 0, j = 0;
  while(in[i] != 0) {
    if(compressBinary(in + i, msg1, &j)) {
      // Four bytes, because compressBinary has already written the k or m as well.
      i += 4;
    }
    else if(withEnergy && startsWith(in + i, "/kWh")) {
      j = (int)(stringAppend(msg1 + j, "/E") - msg1);
      i += 4;
    }
    else if(withEnergy && startsWith(in + i, "kWh/")) {
      j = (int)(stringAppend(msg1 + j, "E/") - msg1);
      i += 4;
    }
    else {
      copyGlyph(in, &i, msg1, &j);
    }
  }
  msg1[j] = 0;
}

// Despite the shortened energy units the name can grow, as each "100k" or "100m" turns from 4
// bytes into 7, so msg1 needs room to spare.
void compressConversionName(char *msg1) {
  char copy[CONVERSION_NAME_LENGTH + 1];
  copyConversionName(msg1, copy);
  compressFrom(copy, msg1, true);
}

// Expands first so that a "100km" that came from "hkm" is also given the small digits. The second
// pass leaves the energy units alone: "hkm/E" ends as the small 100 followed by "km/kWh".
void expandAbbreviations(char *msg1) {
  expandConversionName(msg1);
  // The expanded name is at most twice the bytes read.
  char copy[2 * CONVERSION_NAME_LENGTH + 1];
  const size_t length = strnlen(msg1, 2 * CONVERSION_NAME_LENGTH);
  memcpy(copy, msg1, length);
  copy[length] = 0;
  compressFrom(copy, msg1, false);
}

// ---------------------------------------------------------------------------
// Byte helpers
// ---------------------------------------------------------------------------

void *xcopy(void *dest, const void *source, int n) {
  char *to = (char *)dest;
  const char *from = (const char *)source;
  // A count of 0 or less copies nothing.
  if(n <= 0 || to == from) {
    return dest;
  }
  // The regions may overlap. Copying upwards is right when the target lies below the source, and
  // the other branch copies downwards, so in both cases a byte is read before it is overwritten.
  if(to < from) {
    for(int i = 0; i < n; i++) {
      to[i] = from[i];
    }
  }
  else {
    for(int i = n - 1; i >= 0; i--) {
      to[i] = from[i];
    }
  }
  return dest;
}

void addChrBothSides(char t, char *str) {
  const size_t length = strlen(str);
  // Moves the characters without their terminator, which is set again below. The buffer must have
  // room for two more bytes.
  memmove(str + 1, str, length);
  str[0] = t;
  str[length + 1] = t;
  str[length + 2] = 0;
}

void addStrBothSides(char *str, const char *prefix, const char *suffix) {
  const size_t length = strlen(str);
  const size_t prefixLength = strlen(prefix);
  // The old text has to move before the prefix is written over its place. The prefix and the
  // suffix are read after this, so neither may lie inside str.
  memmove(str + prefixLength, str, length);
  memcpy(str, prefix, prefixLength);
  // Copying the suffix also brings the terminator, which the move above left out.
  strcpy(str + prefixLength + length, suffix);
}

void strReplace(char *haystack, const char *needle, const char *newNeedle) {
  const size_t needleLength = strlen(needle);
  const size_t newLength = strlen(newNeedle);
  // An empty needle is found at every position, so with an empty replacement the loop would never
  // advance.
  if(needleLength == 0) {
    return;
  }
  char *from = haystack;
  // The search goes on behind the inserted text, so a replacement that contains the needle is not
  // replaced again: "a" to "aa" turns "a-a" into "aa-aa" and ends. The haystack buffer must have
  // room for all the growth.
  for(char *found; (found = strstr(from, needle)) != nullptr; from = found + newLength) {
    const char *rest = found + needleLength;
    // The tail is set aside because a replacement of another length would overwrite it or leave a
    // gap. If no memory can be had, the program ends.
    char *saved = (char *)malloc(strlen(rest) + 1);
    if(saved == nullptr) {
      printf("In function strReplace: error allocating memory for str!\n");
      exit(1);
    }
    strcpy(saved, rest);
    memcpy(found, newNeedle, newLength);
    strcpy(found + newLength, saved);
    free(saved);
  }
}

void debug_utf8_string(const char *label, const char *str, int max_len) {
  int count = 0;
  // Stops at the terminator or at max_len bytes, whichever comes first, so a buffer without a
  // terminator can be shown if max_len stays within it.
  while(count < max_len && str[count] != 0) {
    count++;
  }
  printf("%s:", label);
  printf("  Hex:   ");
  for(int i = 0; i < count; i++) {
    printf("%02X ", (unsigned)(uint8_t)str[i]);
  }
  printf("; ");
  printf("  Dec:   ");
  for(int i = 0; i < count; i++) {
    printf("%3d ", (int)(uint8_t)str[i]);
  }
  printf("; ");
  printf("  Char:  ");
  for(int i = 0; i < count; i++) {
    const uint8_t byte = (uint8_t)str[i];
    // Bytes outside printable ASCII appear as blanks. Each entry is four columns wide, like those
    // of the decimal list.
    if(byte >= 0x20 && byte < 0x7F) {
      printf(" %c  ", byte);
    }
    else {
      printf("    ");
    }
  }
  printf("\n");
}
