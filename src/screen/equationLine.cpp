// The one-line display of an equation: the list and the editor show an
// equation on the line above the softkeys, with blanks around operators, a
// plain exponent raised, an ellipsis where it is cut and the cursor of the
// editor.
#include "screen/equationLine.h"

#include "core/charString.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/entryState.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/textWidth.h"
#include "screen/screen.h"
#include "solver/equation.h"

#include <cstdio>
#include <cstring>

#define EQUATION_LINE_Y     173
// Size of the line buffer with its terminator; the check in appendText keeps the length at 2046
// bytes or less.
#define EQUATION_LINE_BYTES 2048

// Looks at the last whole glyph, not the last byte, because the second byte of a two-byte glyph
// could by itself look like a blank. For a line of one byte, len - 2 wraps round to a huge value
// that cannot equal last, so the two-byte comparison is not reached.
static bool endsInSpace(const char *line, size_t len) {
  if(len == 0) {
    return false;
  }
  const int16_t last = stringLastGlyph(line);
  return (line[last] == ' ' && (size_t)last == len - 1) || ((size_t)last == len - 2 && memcmp(line + last, STD_SPACE_PUNCTUATION, 2) == 0);
}

static void appendText(char *line, size_t *len, const char *text, size_t n) {
  // A piece that does not fit is dropped whole, so a two-byte glyph is not split and the line
  // stays terminated. At length 2046 even one byte is refused, since 2046 + 1 + 1 is not below
  // 2048.
  if(*len + n + 1 < EQUATION_LINE_BYTES) {
    memcpy(line + *len, text, n);
    *len += n;
    line[*len] = 0;
  }
}

static void appendSpaceBefore(char *line, size_t *len) {
  // Neighbouring operators share one blank: in "=(" the "=" has already left a blank, so "(" adds
  // none. At the start of the line there is nothing to separate.
  if(*len > 0 && !endsInSpace(line, *len)) {
    appendText(line, len, STD_SPACE_PUNCTUATION, 2);
  }
}

static void appendSpaceAfter(char *line, size_t *len) {
  appendText(line, len, STD_SPACE_PUNCTUATION, 2);
}

// Length in bytes of the plain exponent at s (an optional sign, then digits up
// to the first other character), or 0 when the exponent is not plain.
static size_t plainExponentLength(const char *s) {
  size_t n = 0;
  if(s[n] == '+' || s[n] == '-') {
    n++;
  }
  const size_t firstDigit = n;
  while(s[n] >= '0' && s[n] <= '9') {
    n++;
  }
  // A sign without a digit after it, as in "^-x", is not a plain exponent.
  if(n == firstDigit) {
    return 0;
  }
  // A number that goes on with a radix mark, or a further power, must not be raised in part: "1.5"
  // and "3^4" both answer 0, while "12+x" answers 2.
  if(s[n] == '.' || s[n] == ',' || s[n] == '^') {
    return 0;
  }
  return n;
}

static void appendSuperscript(char *line, size_t *len, const char *s, size_t n) {
  for(size_t i = 0; i < n; i++) {
    char glyph[2];
    if(s[i] == '+') {
      memcpy(glyph, STD_SUP_PLUS, 2);
    }
    else if(s[i] == '-') {
      memcpy(glyph, STD_SUP_MINUS, 2);
    }
    else {
      // The superscript digits have consecutive codes, so the second byte follows from the digit:
      // '7' gives 0x67.
      glyph[0] = (char)0xA1;
      glyph[1] = (char)(0x60 + (s[i] - '0'));
    }
    appendText(line, len, glyph, 2);
  }
}

// Byte offset of the label's ':' (text "NAME:" with 1 to 7 glyphs before it
// and no '(' before the ':'), or -1 without a label.
static int labelColonOffset(const char *text) {
  // Both pos (bytes) and glyphs (characters) advance together, because a label may hold two-byte
  // glyphs. The loop still looks at the character after seven glyphs, where the ':' of the longest
  // label stands. "VOL:A+B" answers 3, and ":A" answers -1.
  int pos = 0;
  for(int glyphs = 0; text[pos] != 0 && glyphs <= 7; glyphs++) {
    if(text[pos] == '(') {
      return -1;
    }
    if(text[pos] == ':') {
      return glyphs >= 1 ? pos : -1;
    }
    pos += glyphLength(text + pos);
  }
  return -1;
}

void showEquation(uint16_t equationId, uint16_t startAt, uint16_t cursorAt, bool dryRun, bool *cursorShown, bool *rightEllipsis) {
  static char line[EQUATION_LINE_BYTES];
  const char *text = equationId == EQUATION_AIM_BUFFER ? aimBuffer : equationText(equationId);
  const bool withCursor = cursorAt != EQUATION_NO_CURSOR;
  // With a cursor the line is drawn 20 pixels further right, so the width limit drops from 398 to
  // 378 to keep the same right edge.
  const int32_t margin = withCursor ? 20 : 0;
  const int32_t widthLimit = 398 - margin;
  size_t len = 0;
  bool shown = false;
  bool ellipsis = false;
  line[0] = 0;

  // Both multiplication glyphs in the text are shown as the one the flag selects, whichever was
  // stored.
  const char *mult = getSystemFlag(FLAG_MULTx) ? STD_CROSS : STD_DOT;
  int pos = 0;
  uint16_t glyphIndex = 0;

  // The label: copied unchanged, then a blank
  const int colon = labelColonOffset(text);
  int labelGlyphs = 0;
  if(colon >= 0) {
    for(int p = 0; p < colon; p += glyphLength(text + p)) {
      labelGlyphs++;
    }
  }
  // The label is shown whole or left out whole. In "VOL:A+B" labelGlyphs is 3, so startAt 0 to 3
  // shows "VOL:" and goes on at glyph 4, while startAt 4 takes the other branch and skips to "A".
  if(colon >= 0 && startAt <= labelGlyphs) {
    appendText(line, &len, text, (size_t)colon + 1);
    appendText(line, &len, " ", 1);
    pos = colon + 1;
    glyphIndex = (uint16_t)(labelGlyphs + 1);
    if(withCursor && cursorAt < glyphIndex) {
      // A cursor inside the label shows at the label's end.
      appendText(line, &len, STD_CURSOR, 2);
      shown = true;
    }
  }
  else {
    while(glyphIndex < startAt && text[pos] != 0) {
      pos += glyphLength(text + pos);
      glyphIndex++;
    }
  }
  // The ellipsis has to go in front of what is already laid out, so the line is copied aside and
  // rebuilt behind it.
  if(startAt > 0) {
    char head[EQUATION_LINE_BYTES];
    snprintf(head, sizeof(head), "%s", line);
    len = 0;
    line[0] = 0;
    appendText(line, &len, STD_ELLIPSIS, 2);
    appendText(line, &len, head, strlen(head));
  }
  // The main loop tests the cursor after each glyph it passes, so a cursor before the first glyph
  // needs this test of its own. A cursor left of startAt matches neither and stays unshown.
  if(withCursor && cursorAt == glyphIndex && !shown) {
    appendText(line, &len, STD_CURSOR, 2);
    shown = true;
  }

  // These four flags are the parser's memory of what came before. The first makes a '-' a sign
  // without a blank after it. The next two decide whether an 'E' belongs to a number: it needs a
  // digit before it and no letter since the last operator. The last marks an 'E' that was copied
  // as typed.
  bool unaryMinusMayCome = true;
  bool numberRunning = true;
  bool numberAtBeginning = true;
  bool inExponent = false;
  const int firstShownPos = pos;

  while(text[pos] != 0) {
    const char c = text[pos];
    const int glen = glyphLength(text + pos);
    const bool firstShown = (pos == firstShownPos);
    int consumed = glen;
    bool isMult = (glen == 2 && (memcmp(text + pos, STD_CROSS, 2) == 0 || memcmp(text + pos, STD_DOT, 2) == 0));

    if(c == '-' && unaryMinusMayCome && !inExponent) {
      // Right behind the ellipsis of a line that starts later, the sign gets no blank.
      if(!firstShown) {
        appendSpaceBefore(line, &len);
      }
      appendText(line, &len, "-", 1);
      unaryMinusMayCome = false;
    }
    else if(c == '(') {
      appendSpaceBefore(line, &len);
      appendText(line, &len, "(", 1);
      appendSpaceAfter(line, &len);
      unaryMinusMayCome = true;
      numberRunning = true;
      numberAtBeginning = true;
      inExponent = false;
    }
    else if(c == '^' && !withCursor && plainExponentLength(text + pos + 1) > 0) {
      // Raising is limited to lines without a cursor, where no position inside the exponent has to
      // be shown. For "^12" consumed is 3, so the digits are not laid out a second time.
      const size_t n = plainExponentLength(text + pos + 1);
      appendSuperscript(line, &len, text + pos + 1, n);
      consumed = 1 + (int)n;
      unaryMinusMayCome = false;
      numberRunning = false;
      inExponent = false;
    }
    else if(c == ')' || c == '^') {
      appendSpaceBefore(line, &len);
      appendText(line, &len, text + pos, 1);
      unaryMinusMayCome = c == '^';
      numberRunning = c == '^';
      numberAtBeginning = c == '^';
      inExponent = false;
    }
    else if((c == '+' || c == '-') && inExponent) {
      appendText(line, &len, text + pos, 1);
    }
    else if(c == '=' || c == '+' || c == '-' || c == '/' || c == '!' || c == '|' || (c == ':' && pos != colon)) {
      if(c != '|' || !firstShown) {
        appendSpaceBefore(line, &len);
      }
      appendText(line, &len, text + pos, 1);
      appendSpaceAfter(line, &len);
      unaryMinusMayCome = true;
      numberRunning = true;
      numberAtBeginning = true;
      inExponent = false;
    }
    else if(isMult) {
      appendSpaceBefore(line, &len);
      appendText(line, &len, mult, 2);
      appendSpaceAfter(line, &len);
      unaryMinusMayCome = false;
      numberRunning = true;
      numberAtBeginning = true;
      inExponent = false;
    }
    else if((c >= '0' && c <= '9') || c == '.' || c == ',') {
      appendText(line, &len, text + pos, 1);
      // A digit leaves numberRunning as it was: in "A2E5" the letter has cleared it, so that 'E'
      // is copied as part of the name.
      numberAtBeginning = false;
      unaryMinusMayCome = false;
    }
    else if(c == 'E' && numberRunning && !numberAtBeginning && !inExponent) {
      // "2E5" becomes 2, the multiplication glyph, a small 10 and a raised 5. With a cursor, or
      // before an exponent such as "1.5", the 'E' stays as typed.
      if(!withCursor && plainExponentLength(text + pos + 1) > 0) {
        const size_t n = plainExponentLength(text + pos + 1);
        appendText(line, &len, mult, 2);
        appendText(line, &len, STD_SUB_10, 2);
        appendSuperscript(line, &len, text + pos + 1, n);
        consumed = 1 + (int)n;
        numberRunning = false;
      }
      else {
        appendText(line, &len, "E", 1);
        inExponent = true;
      }
      unaryMinusMayCome = false;
    }
    else {
      appendText(line, &len, text + pos, (size_t)glen);
      numberRunning = false;
      unaryMinusMayCome = false;
      inExponent = false;
    }

    // Glyph positions of the consumed characters
    for(int p = pos; p < pos + consumed && text[p] != 0; p += glyphLength(text + p)) {
      // Counts glyphs of the source text, not of the laid-out line, so inserted blanks do not
      // shift cursorAt. After an operator the cursor lands behind the blank that follows it.
      glyphIndex++;
      if(withCursor && !shown && cursorAt == glyphIndex) {
        appendText(line, &len, STD_CURSOR, 2);
        shown = true;
      }
    }
    pos += consumed;

    if(stringWidth(line, &standardFont, true, true) > widthLimit) {
      const int32_t ellipsisWidth = stringWidth(STD_ELLIPSIS, &standardFont, true, true);
      // Takes glyphs off the end until the ellipsis fits as well. If the cursor is among them,
      // shown goes back to false and the caller learns that this startAt does not bring it into
      // view.
      while(len > 0 && stringWidth(line, &standardFont, true, true) + ellipsisWidth > widthLimit) {
        const int16_t last = stringLastGlyph(line);
        if(withCursor && memcmp(line + last, STD_CURSOR, 2) == 0) {
          shown = false;
        }
        len = (size_t)last;
        line[len] = 0;
      }
      appendText(line, &len, STD_ELLIPSIS, 2);
      ellipsis = true;
      break;
    }
  }

  if(cursorShown != nullptr) {
    *cursorShown = shown;
  }
  if(rightEllipsis != nullptr) {
    *rightEllipsis = ellipsis;
  }
  snprintf(tmpString, TMP_STR_LENGTH, "%s", line);
  // A line whose cursor was cut off or lies left of startAt is not drawn, though tmpString and
  // both results are set.
  if(!dryRun && (shown || !withCursor)) {
    showString(line, &standardFont, (uint32_t)(1 + margin), EQUATION_LINE_Y, vmNormal, true, true);
  }
}
