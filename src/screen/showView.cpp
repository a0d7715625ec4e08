// SHOW: the pages of every data type, the paging of long texts and the
// stepping through the registers.
#include "screen/showView.h"

#include "core/calculatorSettings.h"
#include "core/charString.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/itemTable.h"
#include "core/items.h"
#include "programming/programInput.h"
#include "core/programState.h"
#include "core/registers.h"
#include "core/store.h"
#include "core/temporaryInformation.h"
#include "core/typeNames.h"
#include "display/display.h"
#include "display/productSumText.h"
#include "mathematics/angles.h"
#include "mathematics/matrixServices.h"
#include "menus/softmenus.h"
#include "screen/matrixDisplay.h"
#include "screen/registerNames.h"
#include "screen/screen.h"
#include "screen/stackPreviews.h"

#include <cstdio>
#include <cstring>

// Builds the text of one register for viewing as lines in tmpString, SHOW_LINE_BYTES apart, and
// picks large, small or tiny lettering through temporaryInformation. fnPelmoShow is the entry: it
// chooses the register, redraws the screen, empties the lines with SHOW_reset and then runs the
// page builder for the data type. Matrices are the exception, as they are drawn straight into the
// frame buffer. showRegis, IntShowMode, startingLine and source survive between calls, so that a
// further key press continues with the next page or register. The display format and system flags
// are changed on the way and put back at the end of fnPelmoShow.
uint16_t showRegis    = SHOW_NO_REGISTER;
// Stage of a long text: 0 is one page of six large lines, 1 the pages of ten small lines, 2 one
// page of 21 tiny lines.
int16_t  IntShowMode  = 0;
// Rises by 10 with each ITM_RS in stage 1. The values 0, 10 and 20 allow three small pages at
// most; 30 moves on to the tiny page.
int16_t  startingLine = 0;
// Byte offset in the long text where the next small page begins. It belongs to the text of the
// current register and must go back to 0 when that changes.
int16_t  source       = 0;

#define SHOW_TEXT_SIZE     4096   // the whole text of a long value
#define SHOW_PREFIX_SIZE   200
#define LARGE_LINE_WIDTH   379    // pixels of a line of the large real and complex views
#define SMALL_LINES        10
#define TINY_LINES         21
#define LARGE_LINES        6
#define LARGE_GLYPHS_MAX   169    // a long text of more glyphs goes straight to the small font

// Rebuilt by SHOW_reset. The page builders put it in front of the value, so showRegis has to be
// final before SHOW_reset runs.
static char    showPrefix[SHOW_PREFIX_SIZE];   // the name of showRegis and ":"
static int16_t showPrefixWidth = 0;

static char *showLine(int16_t n) {
  return tmpString + SHOW_LINE_BYTES * n;
}

// ---------------------------------------------------------------------------
// Measuring in the three presentations
// ---------------------------------------------------------------------------
static int32_t widthIn(const char *text, uint8_t fontMode) {
  switch(fontMode) {
    case 0:  return stringWidthPelmo(text, stdnumEnlarge, 0, true, true);
    case 1:  return stringWidth(text, &standardFont, true, true);
    default: return stringWidth(text, &tinyFont, true, true);
  }
}

// The bytes of the glyph at `at`; 1 at the terminator.
static int32_t glyphBytes(const char *text, int32_t at) {
  const int length = glyphLength(text + at);
  // Answering 1 rather than 0 keeps the scanning loops moving, since they advance by this amount.
  return length == 0 ? 1 : length;
}

// The byte of the glyph before `at` (text from its start).
static int32_t previousGlyph(const char *text, int32_t start, int32_t at) {
  int32_t pos = start, previous = start;
  while(pos < at) {
    previous = pos;
    pos += glyphBytes(text, pos);
  }
  return previous;
}

// ---------------------------------------------------------------------------
// Names
// ---------------------------------------------------------------------------
void viewRegName2(char *prefix, int16_t *prefixWidth) {
  do_viewRegName((calcRegister_t)showRegis, prefix, prefixWidth, ":");
}

// prefix must have room for SHOW_PREFIX_SIZE bytes. The name is cut at 150 bytes, so with the 8
// bytes in front and the terminator at most 159 are used.
void _fnShowRecallTI(char *prefix, int16_t *prefixWidth) {
  char name[SHOW_PREFIX_SIZE];
  int16_t nameWidth = 0;
  viewRegName2(name, &nameWidth);
  snprintf(prefix, SHOW_PREFIX_SIZE, "SHOW RCL%.150s", name);
  *prefixWidth = (int16_t)(stringWidth(prefix, &standardFont, true, true) + 1);
}

// Clearing the first byte of a line is enough to make it an empty string. The small view set here
// is a default that the page builders replace. tmpString holds the page from here on, so nothing
// may use it as scratch space until the page has been drawn.
void SHOW_reset(void) {
  for(int16_t n = 0; n < SHOW_LINES; n++) {
    showLine(n)[0] = 0;
  }
  temporaryInformation = TI_SHOW_REGISTER_SMALL;
  viewRegName2(showPrefix, &showPrefixWidth);
}

// ---------------------------------------------------------------------------
// Lines
// ---------------------------------------------------------------------------

// Copies text[from..to) as line n (at most 119 bytes, whole glyphs).
static void setLine(int16_t n, const char *text, int32_t from, int32_t to) {
  char *line = showLine(n);
  int32_t bytes = 0;
  // The limit is tested before a glyph is taken, so a cut never splits a two-byte glyph and the
  // terminator still fits. Bytes past the limit are dropped without notice.
  while(from + bytes < to && bytes + glyphBytes(text, from + bytes) <= SHOW_LINE_BYTES - 1) {
    bytes += glyphBytes(text, from + bytes);
  }
  memcpy(line, text + from, (size_t)bytes);
  line[bytes] = 0;
}

// The end of a line from `from`: glyphs while the line stays within
// maxWidth pixels (narrower than maxWidth when `narrower`) and 119 bytes.
static int32_t fillLine(const char *text, int32_t length, int32_t from, uint8_t fontMode, int32_t maxWidth, bool narrower) {
  char line[SHOW_LINE_BYTES];
  int32_t end = from;
  while(end < length) {
    const int32_t next = end + glyphBytes(text, end);
    if(next - from > SHOW_LINE_BYTES - 1) {
      break;
    }
    memcpy(line, text + from, (size_t)(next - from));
    line[next - from] = 0;
    const int32_t w = widthIn(line, fontMode);
    // With narrower set and a maxWidth of 400, a line ends up at most 399 pixels wide; without it,
    // a width equal to maxWidth is still accepted.
    if(narrower ? w >= maxWidth : w > maxWidth) {
      break;
    }
    end = next;
  }
  return end;
}

int32_t prepLongintIntoLines(const char *text, int32_t length, int32_t from, uint8_t fontMode, int16_t maxWidth, int16_t numberOfLines, bool *textLeft) {
  // A radix mark anywhere in the text selects the separator and group size of the fraction side
  // for all lines, including those that hold integer digits.
  const bool fraction = strchr(text, '.') != nullptr || strstr(text, radixText()) != nullptr;
  char separator[3];
  // Copied because the separator functions return buffers that a later call rebuilds.
  snprintf(separator, sizeof(separator), "%s", fraction ? separatorRight() : separatorLeft());
  const int32_t separatorBytes = separatorLength(separator);
  const int16_t groupWidth = fraction ? grpGroupingRight : grpGroupingLeft;
  const bool breakAtGroups = groupWidth != 0 && (fraction ? gapItemRight : gapItemLeft) != 0 && separatorBytes > 0;
  const int32_t separatorWidth = breakAtGroups ? widthIn(separator, fontMode) : 0;

  // One line beyond the requested ones is emptied too, so a larger page tried before leaves
  // nothing directly below the new one.
  for(int16_t n = 0; n <= numberOfLines && n < SHOW_LINES; n++) {
    showLine(n)[0] = 0;
  }
  int32_t pos = from;
  for(int16_t n = 0; n < numberOfLines && pos < length; n++) {
    // Lines after the first give up the width of a separator, because a break at a group moves the
    // separator to the start of the next line.
    int32_t end = fillLine(text, length, pos, fontMode, maxWidth - (n > 0 ? separatorWidth : 0), true);
    if(end == pos) {
      end = pos + glyphBytes(text, pos);   // a glyph wider than the line still moves on
    }
    // For example, with a two-byte separator s and groups of three, "12s345s678" filled up to byte
    // 11 ends in "67". Stepping back finds the separator that ends at byte 9, so the line is cut
    // at byte 7 and the next one starts with "s678". Without a separator in reach the line stays
    // as filled.
    if(end < length && breakAtGroups) {
      // Back to the last separator within one group, which then begins the
      // next line.
      for(int32_t back = end, steps = 0; back > pos && steps <= groupWidth + 1; steps++) {
        const bool separatorEnds = back - pos >= separatorBytes && memcmp(text + back - separatorBytes, separator, (size_t)separatorBytes) == 0;
        const bool figureEnds    = back - pos >= 2 && memcmp(text + back - 2, STD_SPACE_FIGURE, 2) == 0;
        if(separatorEnds || figureEnds) {
          const int32_t cut = back - (separatorEnds ? separatorBytes : 2);
          // A separator at the very start of a line is the one moved there by the previous break.
          // Cutting before it would leave an empty line and no progress.
          if(cut > pos) {
            end = cut;
          }
          break;
        }
        back = previousGlyph(text, pos, back);
      }
    }
    setLine(n, text, pos, end);
    pos = end;
  }
  *textLeft = pos < length;
  return pos;
}

// The mark that more text follows: the last glyph of line `last` becomes
// the ellipsis and a 6-per-em space; *end steps back over what left the
// line. In the small font glyphs go until the line fits 399 pixels.
static void markMoreText(int16_t last, uint8_t fontMode, int32_t *end) {
  char *line = showLine(last);
  int32_t length = (int32_t)strlen(line);
  if(length == 0) {
    return;
  }
  // Longer than a line, so that an oversized result can be built and recognised before it is
  // shortened.
  char marked[SHOW_LINE_BYTES + 8];
  for(;;) {
    // Each round removes one glyph and moves *end back by its bytes, so the removed glyphs open
    // the next page instead of being lost. Removing a one-byte glyph from a 40-byte line gives
    // length 39 and *end one lower.
    const int32_t lastGlyph = previousGlyph(line, 0, length);
    *end -= length - lastGlyph;
    length = lastGlyph;
    snprintf(marked, sizeof(marked), "%.*s" STD_ELLIPSIS STD_SPACE_6_PER_EM, (int)length, line);
    const bool tooLong = (int32_t)strlen(marked) > SHOW_LINE_BYTES - 1;
    // The width is tested in the standard font alone, and shortening for width stops once 10 bytes
    // or fewer remain.
    const bool tooWide = fontMode == 1 && widthIn(marked, fontMode) > SCREEN_WIDTH - 1 && length > 10;
    if(!(tooLong || tooWide) || length == 0) {
      break;
    }
  }
  const size_t bytes = strlen(marked) < SHOW_LINE_BYTES - 1 ? strlen(marked) : SHOW_LINE_BYTES - 1;
  memcpy(line, marked, bytes);
  line[bytes] = 0;
}

// The large view of a real or complex text over lines 0..3.
// The value begins at byte valueStart, after the name (whose digits do not
// count for the sign of the imaginary part).
static void splitLargeLines(const char *text, int32_t valueStart, const char *separators[2], bool complexValue) {
  const int32_t length = (int32_t)strlen(text);
  const int32_t wholeWidth = widthIn(text, 0);
  int32_t pos = 0;
  bool imaginaryPart = false;
  int32_t partStart = 0;
  for(int16_t n = 0; n < 4 && pos < length; n++) {
    char line[SHOW_LINE_BYTES];
    int32_t end = pos;
    bool digitSeen = false;
    // Recounted for each line, so that a continuation line knows whether the value's digits have
    // begun. In "-1.5+2" the first sign has no digit before it and belongs to the value; the
    // second one starts the imaginary part.
    for(int32_t i = valueStart; i < pos; i++) {
      digitSeen = digitSeen || (text[i] >= '0' && text[i] <= '9');
    }
    while(end < length) {
      const int32_t bytes = glyphBytes(text, end);
      if(end - pos + bytes > SHOW_LINE_BYTES - 1) {
        break;
      }
      const char *glyph = text + end;
      if(!complexValue && bytes == 2 && end > pos) {
        // A group separator: the run of up to four two-byte glyphs from it
        // must fit, or the line ends before it.
        if(memcmp(glyph, separators[0], 2) == 0 || memcmp(glyph, separators[1], 2) == 0) {
          int32_t run = end, glyphs = 0;
          while(run < length && glyphs < 4 && glyphBytes(text, run) == 2) {
            run += 2;
            glyphs++;
          }
          // A run that would overflow the line buffer is not measured; the byte limit at the top
          // of the loop ends such a line.
          if(run - pos <= SHOW_LINE_BYTES - 1) {
            memcpy(line, text + pos, (size_t)(run - pos));
            line[run - pos] = 0;
            if(widthIn(line, 0) > LARGE_LINE_WIDTH) {
              break;
            }
          }
        }
      }
      if(complexValue) {
        const bool sign = (glyph[0] == '+' || glyph[0] == '-') && digitSeen && end > 0;
        const bool rectangular = !getSystemFlag(FLAG_POLAR);
        if(sign && !imaginaryPart) {
          imaginaryPart = true;
          partStart     = end;
          // In rectangular form the imaginary part gets its own line, unless the whole text fits
          // the screen width and the first line is still being filled. partStart is recorded in
          // either case, as the width test further down needs it.
          if(rectangular && end > pos && (n > 0 || wholeWidth > SCREEN_WIDTH)) {
            break;
          }
        }
        memcpy(line, text + pos, (size_t)(end - pos));
        line[end - pos] = 0;
        const int32_t w = widthIn(line, 0);
        // Beyond 319 pixels fewer than 60 remain on the line, so the radix mark moves to the next
        // line together with its decimals.
        if(n > 0 && end > pos && (memcmp(glyph, radixText(), strlen(radixText())) == 0) && w > 319) {
          break;
        }
        if(n > 0 && end > pos && getSystemFlag(FLAG_CPXMULT) && (memcmp(glyph, STD_op_i, 2) == 0 || memcmp(glyph, STD_op_j, 2) == 0)) {
          break;
        }
        // showComplex has turned the punctuation spaces into this glyph, so a group has just ended
        // here and the line may be cut.
        if(end > pos && end >= 2 && memcmp(text + end - 2, STD_SPACE_4_PER_EM, 2) == 0) {
          char part[SHOW_TEXT_SIZE];
          const int32_t partEnd = imaginaryPart ? length : (partStart > 0 ? partStart : length);
          const int32_t partFrom = imaginaryPart ? partStart : 0;
          snprintf(part, sizeof(part), "%.*s", (int)(partEnd - partFrom), text + partFrom);
          // Ends the line at a group when it is past 339 pixels and holds over 55 percent of the
          // part. For a part 600 pixels wide the limit is 330, so 340 pixels break. For 700 it is
          // 385, which is beyond the 379 of a line, so the line is simply filled.
          if(w > 339 && w * 100 > 55 * widthIn(part, 0)) {
            break;
          }
        }
      }
      memcpy(line, text + pos, (size_t)(end - pos + bytes));
      line[end - pos + bytes] = 0;
      if(widthIn(line, 0) > LARGE_LINE_WIDTH) {
        break;
      }
      digitSeen = digitSeen || (end >= valueStart && glyph[0] >= '0' && glyph[0] <= '9');
      end += bytes;
    }
    // The early breaks ask for end > pos, so this is the case of a first glyph wider than the
    // line. Taking it anyway keeps the loop moving.
    if(end == pos) {
      end = pos + glyphBytes(text, pos);
    }
    setLine(n, text, pos, end);
    pos = end;
  }
}

// One extra line at byte d: the prefix and the real of showRegis converted
// into angular mode am (dt 1), the complex in polar form tagPolar (dt 2),
// or the plain real (dt 0), in display format df with dfd digits.
static void printXSHOW(uint32_t am, uint16_t d, uint8_t df, uint8_t dfd, uint8_t dt, bool tagPolar) {
  displayFormat       = df;
  displayFormatDigits = dfd;
  const int16_t room  = (int16_t)(384 - showPrefixWidth);
  char value[COMPLEX_TEXT_LENGTH + 8];
  if(dt == 2) {
    const uint32_t tag = getRegisterTag((calcRegister_t)showRegis);
    complex34ToDisplayString(REGISTER_COMPLEX34_DATA((calcRegister_t)showRegis), value, &numericFont, room, 34, false, false, NOIRFRAC,
                             (uint16_t)(tag & ~(uint32_t)amPolar), tagPolar);
  }
  else {
    // A copy, so that the angle conversion below does not touch the register.
    real34_t real = *REGISTER_REAL34_DATA((calcRegister_t)showRegis);
    uint32_t tag = am;
    if(dt == 1) {
      // Degrees-minutes-seconds are stored and converted as decimal degrees. The target tag stays
      // amDMS, which lets the formatter write the converted degrees in that form.
      const uint32_t from = getRegisterTag((calcRegister_t)showRegis) == amDMS ? (uint32_t)amDegree : getRegisterTag((calcRegister_t)showRegis);
      convertAngle34FromTo(&real, from, am == amDMS ? (uint32_t)amDegree : am);
    }
    else {
      tag = amNone;
    }
    real34ToDisplayString(&real, tag, value, &numericFont, room, 34, false, false, NOIRFRAC);
  }
  // Measured as it was fitted: the name in the standard font, the value in
  // the numeric font (the drawing picks the string mode that fits)
  char whole[SHOW_PREFIX_SIZE + COMPLEX_TEXT_LENGTH + 8];
  snprintf(whole, sizeof(whole), "%s%s", showPrefix, value);
  // Emptied before the width test, so a value that is too wide leaves a blank line and not the
  // remains of an earlier text.
  tmpString[d] = 0;
  if(showPrefixWidth + stringWidth(value, &numericFont, true, true) > SCREEN_WIDTH) {
    return;
  }
  setLine((int16_t)(d / SHOW_LINE_BYTES), whole, 0, (int32_t)strlen(whole));
}

// The short integer of regist in base `tag` over numLines lines from byte
// startOffset, behind the name when showName.
static void showShortIntegerLine(uint16_t regist, uint32_t tag, uint16_t startOffset, uint8_t numLines, bool showName) {
  static char digits[TMP_STR_LENGTH];
  const uint32_t ownTag = getRegisterTag((calcRegister_t)regist);
  // The formatter takes the base from the register's tag, so the tag is changed for the call and
  // put back right after it. The integer itself is untouched, and no return may come between the
  // two.
  setRegisterTag((calcRegister_t)regist, tag);
  shortIntegerToDisplayString((calcRegister_t)regist, digits, false, 0);
  setRegisterTag((calcRegister_t)regist, ownTag);

  char text[SHOW_PREFIX_SIZE + TMP_STR_LENGTH];
  snprintf(text, sizeof(text), "%s%s", showName ? showPrefix : "", digits);
  const int32_t length = (int32_t)strlen(text);
  const bool grouping = grpGroupingLeft != 0 && gapItemLeft != 0;
  int32_t pos = 0;
  for(uint8_t k = 0; k < numLines && pos < length; k++) {
    char *line = tmpString + startOffset + SHOW_LINE_BYTES * k;
    int32_t bytes = 0;
    // Continuation lines are indented by two blanks, which count towards the limit of 117 bytes.
    if(k > 0) {
      strcpy(line, "  ");
      bytes = 2;
    }
    int32_t end = pos;
    while(end < length && bytes + (end - pos) + glyphBytes(text, end) <= 117) {
      end += glyphBytes(text, end);
    }
    if(end < length && grouping) {
      // checkAndEat: end just after a punctuation space or a blank
      for(int32_t back = end; back > pos && end - back <= 16; back = previousGlyph(text, pos, back)) {
        if(text[back - 1] == ' ' || (back - pos >= 2 && memcmp(text + back - 2, STD_SPACE_PUNCTUATION, 2) == 0)) {
          end = back;
          break;
        }
      }
    }
    memcpy(line + bytes, text + pos, (size_t)(end - pos));
    line[bytes + end - pos] = 0;
    pos = end;
  }
}

// ---------------------------------------------------------------------------
// Pages by data type
// ---------------------------------------------------------------------------

// Paging of a long text (long integer, product-sum, long string).
static void pageLongText(const char *text, bool stringText) {
  const int32_t length = (int32_t)strlen(text);
  bool left = false;
  if(IntShowMode == 0 && !stringText) {
    if(stringGlyphLength(text) <= LARGE_GLYPHS_MAX) {
      temporaryInformation = TI_SHOW_REGISTER_BIG;
      source = (int16_t)prepLongintIntoLines(text, length, 0, 0, SCREEN_WIDTH, LARGE_LINES, &left);
      if(!left) {
        return;
      }
    }
    IntShowMode  = 1;
    startingLine = 0;
    source       = 0;
  }
  // A string arrives with source 0, so it gets the first small page whatever stage an earlier text
  // had reached.
  if(IntShowMode == 1 || stringText) {
    temporaryInformation = TI_SHOW_REGISTER_SMALL;
    // The last small page left source at the end of the text, so there is no further page to show.
    // The test for source > 0 keeps an empty text out of this branch.
    if(source >= length && source > 0) {
      IntShowMode  = 2;
      startingLine = 0;
      source       = 0;
    }
    else {
      int32_t end = prepLongintIntoLines(text, length, source, 1, SCREEN_WIDTH, SMALL_LINES, &left);
      if(left) {
        // This also moves end back, so the next page begins with the glyphs that made way for the
        // ellipsis.
        markMoreText(SMALL_LINES - 1, 1, &end);
      }
      source = (int16_t)end;
      return;
    }
  }
  temporaryInformation = TI_SHOW_REGISTER_TINY;
  int32_t end = prepLongintIntoLines(text, length, 0, 2, SCREEN_WIDTH, TINY_LINES, &left);
  if(left) {
    markMoreText(TINY_LINES - 1, 2, &end);
  }
  source = (int16_t)end;
}

static void showLongInteger(void) {
  static char value[SHOW_TEXT_SIZE];
  // Sized for the longest name and the longest value together, so joining them cuts nothing.
  static char text[SHOW_TEXT_SIZE + SHOW_PREFIX_SIZE];
  longIntegerRegisterToDisplayString((calcRegister_t)showRegis, value, SHOW_TEXT_SIZE, 32000, 1010, false);
  snprintf(text, sizeof(text), "%s%s", showPrefix, value);
  pageLongText(text, false);
}

static void showReal(void) {
  const calcRegister_t regist = (calcRegister_t)showRegis;
  const uint32_t tag = getRegisterTag(regist);
  temporaryInformation = TI_SHOW_REGISTER_BIG;
  const bool timeTag = tag == amSecond || tag == TM_HMS;
  char value[REAL_TEXT_LENGTH];
  real34ToDisplayString(REGISTER_REAL34_DATA(regist), timeTag ? (uint32_t)amSecond : tag == amDMS ? (uint32_t)amDegree : tag, value, &numericFont, 800, 34,
                        false, false, NOIRFRAC);
  char text[SHOW_PREFIX_SIZE + REAL_TEXT_LENGTH];
  snprintf(text, sizeof(text), "%s%s", showPrefix, value);
  char left[3], right[3];   // the texts live in buffers the next call rebuilds
  snprintf(left, sizeof(left), "%s", separatorLeft());
  snprintf(right, sizeof(right), "%s", separatorRight());
  const char *both[2] = {left, right};
  splitLargeLines(text, (int32_t)strlen(showPrefix), both, false);

  if(timeTag) {
    // Seconds and hours-minutes-seconds: the value as a time, every digit
    reallocateRegister(TEMP_REGISTER_1, dtTime, REAL34_SIZE_IN_BLOCKS, amNone);
    // If the scratch register could not be allocated, the time line is left out and the value in
    // seconds remains.
    if(lastErrorCode == ERROR_NONE) {
      *REGISTER_REAL34_DATA(TEMP_REGISTER_1) = *REGISTER_REAL34_DATA(regist);
      char time[REAL_TEXT_LENGTH];
      timeToDisplayString(TEMP_REGISTER_1, time, true);
      char whole[SHOW_PREFIX_SIZE + REAL_TEXT_LENGTH];
      snprintf(whole, sizeof(whole), "%s%s", showPrefix, time);
      setLine(2, whole, 0, fillLine(whole, (int32_t)strlen(whole), 0, 0, 384, false));
    }
    // Puts the rule at row 240 - 36 * 30 / 10 = 132.
    overrideShowBottomLine = 30;
    return;
  }
  if(tag == amNone) {
    overrideShowBottomLine = 30;
    _setSystemFlag(FLAG_ENGOVR);
    printXSHOW(amNone, 360, DF_SF, 6, 0, false);
    printXSHOW(amNone, 480, DF_UN, 3, 0, false);
    printXSHOW(amNone, 600, DF_SCI, 3, 0, false);
    return;
  }
  overrideShowBottomLine = 40;
  // The four other angular modes, by the register's own
  static const struct { uint32_t own; uint32_t lines[4]; } conversions[] = {
    {amRadian, {amMultPi, amDegree, amDMS, amGrad}},
    {amGrad,   {amDegree, amDMS, amRadian, amMultPi}},
    {amDegree, {amDMS, amRadian, amMultPi, amGrad}},
    {amDMS,    {amDMS, amRadian, amMultPi, amGrad}},
    {amMultPi, {amRadian, amDegree, amDMS, amGrad}},
  };
  // The degree row serves for a tag missing from the table. The DMS row lists amDMS again because
  // the upper lines show that value as decimal degrees.
  const uint32_t *lines = conversions[2].lines;
  for(const auto &entry : conversions) {
    if(entry.own == tag) {
      lines = entry.lines;
    }
  }
  for(int i = 0; i < 4; i++) {
    printXSHOW(lines[i], (uint16_t)(240 + 120 * i), DF_ALL, 0, 1, false);
  }
}

static void showComplex(void) {
  const calcRegister_t regist = (calcRegister_t)showRegis;
  const uint32_t tag = getRegisterTag(regist);
  temporaryInformation = TI_SHOW_REGISTER_BIG;
  char value[COMPLEX_TEXT_LENGTH];
  complex34ToDisplayString(REGISTER_COMPLEX34_DATA(regist), value, &numericFont, 2000, 34, false, false, NOIRFRAC, (uint16_t)(tag & ~(uint32_t)amPolar),
                           (tag & amPolar) != 0);
  char text[SHOW_PREFIX_SIZE + COMPLEX_TEXT_LENGTH];
  snprintf(text, sizeof(text), "%s%s", showPrefix, value);
  // Gives splitLargeLines the group glyph at which it may end a complex line; without this its 55
  // percent rule would not see these groups.
  strReplace(text, STD_SPACE_PUNCTUATION, STD_SPACE_4_PER_EM);
  // Fills the parameter only: the separators are compared for reals, not for complex values.
  const char *none[2] = {"\xff\xff", "\xff\xff"};
  splitLargeLines(text, (int32_t)strlen(showPrefix), none, true);

  overrideShowBottomLine = 20;
  _setSystemFlag(FLAG_ENGOVR);
  printXSHOW(amNone, 480, DF_SF, 4, 2, true);
  printXSHOW(amNone, 600, DF_SF, 4, 2, false);
}

static void showString(void) {
  static char text[SHOW_TEXT_SIZE];
  snprintf(text, sizeof(text), "%s'%s'", showPrefix, REGISTER_STRING_DATA((calcRegister_t)showRegis));
  const int32_t length = (int32_t)strlen(text);
  temporaryInformation = TI_SHOW_REGISTER_BIG;
  bool left = false;
  // A trial in the large font. If it fails, the small page rewrites these lines, so nothing of the
  // trial stays visible.
  prepLongintIntoLines(text, length, 0, 0, SCREEN_WIDTH, 4, &left);
  if(left) {
    // Past four large lines: the standard font
    source = 0;
    pageLongText(text, true);
  }
}

static void showShortInteger(void) {
  temporaryInformation = TI_SHOW_REGISTER_BIG;
  const uint32_t base = getRegisterTag((calcRegister_t)showRegis);
  uint32_t bases[4];
  switch(base) {
    case 2:  bases[0] = 8; bases[1] = 10; bases[2] = 16; bases[3] = 2;    break;
    case 4:
    case 10: bases[0] = 2; bases[1] = 8;  bases[2] = 16; bases[3] = base; break;
    case 16: bases[0] = 2; bases[1] = 8;  bases[2] = 10; bases[3] = 16;   break;
    default: bases[0] = 2; bases[1] = 10; bases[2] = 16; bases[3] = base; break;
  }
  showShortIntegerLine(showRegis, bases[0], 0, 2, true);
  showShortIntegerLine(showRegis, bases[1], 240, 1, false);
  showShortIntegerLine(showRegis, bases[2], 360, 1, false);
  showShortIntegerLine(showRegis, bases[3], 480, 2, false);
}

// Does nothing for a register that holds no matrix. A null prefix counts as empty, and then no
// room is kept for a name.
void dispM(calcRegister_t regist, const char *prefix) {
  const uint32_t type = getRegisterDataType(regist);
  if(type != dtReal34Matrix && type != dtComplex34Matrix) {
    return;
  }
  if(prefix == nullptr) {
    prefix = "";
  }
  const int16_t prefixWidth = prefix[0] == 0 ? 0 : (int16_t)(stringWidth(prefix, &standardFont, true, true) + 1);
  drawMatrixInRegister(regist, prefixWidth, false);
  // Follows the matrix because it clears its own band before writing the message; drawn earlier,
  // the message could be covered by the matrix.
  refreshErrorLine();
  if(prefixWidth > 0) {
    showString(prefix, &standardFont, 1, SHOW_MATRIX_PREFIX_ROW, vmNormal, true, true);
  }
}

static void showMatrix(void) {
  clearScreenOld(false, true, true);
  dispM((calcRegister_t)showRegis, showPrefix);
  drawSinglePixelFullWidthLine(SHOW_MATRIX_PREFIX_ROW);
  temporaryInformation = TI_SHOWNOTHING;
  // A running program gets the matrix for a moment and continues with the temporary information
  // cleared. Otherwise TI_SHOWNOTHING stays set.
  if(programRunStop == PGM_RUNNING) {
    refreshScreen(302);
    fnPause(10);   // one second
    temporaryInformation = TI_NO_INFO;
  }
}

// The product-sum view of three registers on top of the extended
// functions: true when it applies (the text is then in text).
static bool productSumText(char *text) {
  if(currentMenu() != -MNU_SHOW || menu(1) != -MNU_XXFCNS) {
    return false;
  }
  const calcRegister_t r = (calcRegister_t)showRegis;
  if(!(r == 90 || r == 93 || r == 96 || r == REGISTER_X || r == REGISTER_T)) {
    return false;
  }
  if(!(realOrLongInteger(r) && realOrLongInteger((calcRegister_t)(r + 1)) && plainOperand((calcRegister_t)(r + 2))
       && plainOperand((calcRegister_t)(r + 3)))) {
    return false;
  }
  char prefix[SHOW_PREFIX_SIZE + 16];
  snprintf(prefix, sizeof(prefix), "%s%s", showPrefix, r == REGISTER_X ? "XY+Z = " : r == REGISTER_T ? "TA+B = " : "FMA: ");
  return registerFMAOutputString(r, prefix, text);
}

// ---------------------------------------------------------------------------
// Stepping through the registers
// ---------------------------------------------------------------------------

// The next (up) or previous register in the order 0..99, X..W, the named
// variables, that exists.
static uint16_t stepRegister(uint16_t regist, bool up) {
  // Without named variables this lies below FIRST_NAMED_VARIABLE, so the range tests below fail
  // and the steps stay within the numbered registers and the stack.
  const uint16_t lastNamed = (uint16_t)(FIRST_NAMED_VARIABLE + numberOfNamedVariables - 1);
  // The bound ends the search when no candidate exists; the answer is then X.
  for(int guard = 0; guard < 2200; guard++) {
    if(up) {
      if(regist < REGISTER_W) {
        regist++;
      }
      else if(regist == REGISTER_W) {
        regist = numberOfNamedVariables > 0 ? (uint16_t)FIRST_NAMED_VARIABLE : (uint16_t)0;
      }
      else if(regist >= FIRST_NAMED_VARIABLE && regist < lastNamed) {
        regist++;
      }
      else {
        // Reached from the last named variable and from numbers outside the order. With two named
        // variables, stepping up from W gives the first, the second and then 0.
        regist = 0;
      }
    }
    else {
      if(regist == 0) {
        regist = numberOfNamedVariables > 0 ? lastNamed : (uint16_t)REGISTER_W;
      }
      else if(regist <= REGISTER_W) {
        regist--;
      }
      else if(regist > FIRST_NAMED_VARIABLE && regist <= lastNamed) {
        regist--;
      }
      else {
        // Reached from the first named variable and from numbers outside the order.
        regist = REGISTER_W;
      }
    }
    if(isRegInRange((calcRegister_t)regist)) {
      return regist;
    }
  }
  return REGISTER_X;
}

// ---------------------------------------------------------------------------
// The item
// ---------------------------------------------------------------------------
void fnPelmoShow(uint16_t fnShow_param) {
  const uint8_t  savedFormat = displayFormat;
  const uint8_t  savedDigits = displayFormatDigits;
  const uint64_t savedFlags0 = systemFlags0;
  const uint64_t savedFlags1 = systemFlags1;
  displayFormat       = DF_ALL;
  displayFormatDigits = 0;
  _clearSystemFlag(FLAG_IRFRAC);

  static char longText[SHOW_TEXT_SIZE + SHOW_PREFIX_SIZE];
  bool productSum = false;
  switch(fnShow_param) {
    case NOPARAM:
      if(currentMenu() != -MNU_SHOW) {
        showSoftmenu(-MNU_SHOW);
      }
      showRegis    = REGISTER_X;
      source       = 0;
      startingLine = 0;
      IntShowMode  = 0;
      break;
    case ITM_RS: {
      const bool longInteger = showRegis != SHOW_NO_REGISTER && getRegisterDataType((calcRegister_t)showRegis) == dtLongInteger;
      // ITM_RS pages long integers and product-sums; for other contents it shows the same view
      // again. productSumText serves as a test here, and its text is built anew after SHOW_reset.
      if(longInteger || (showRegis != SHOW_NO_REGISTER && productSumText(longText))) {
        if(IntShowMode == 2) {
          IntShowMode  = 0;
          startingLine = 0;
          source       = 0;
        }
        else if(IntShowMode == 0) {
          IntShowMode  = 1;
          startingLine = 0;
          source       = 0;
        }
        else {
          startingLine = (int16_t)(startingLine + 10);
          // The third step in stage 1 reaches 30 and switches to the tiny page. pageLongText may
          // switch sooner, when the text ends before that.
          if(startingLine > 29 || source == 0) {
            IntShowMode  = 2;
            startingLine = 0;
            source       = 0;
          }
        }
      }
      break;
    }
    case ITM_UP1:
    case ITM_DOWN1:
      // The offset belongs to the text of the register being left, so paging starts over with the
      // new one.
      source       = 0;
      startingLine = 0;
      IntShowMode  = 0;
      showRegis    = stepRegister(showRegis == SHOW_NO_REGISTER ? (uint16_t)REGISTER_X : showRegis, fnShow_param == ITM_UP1);
      break;
    default:
      break;
  }
  if(showRegis == SHOW_NO_REGISTER) {
    showRegis = REGISTER_X;
  }

  // Has to come before the page is built, because a redraw leaves the SHOW view. The lines and the
  // temporary information set below are meant for the next refresh.
  refreshScreen(300);
  SHOW_reset();

  // The product-sum is tried for reals and long integers alone, and it replaces the normal page of
  // the register when it applies.
  if(showRegis != SHOW_NO_REGISTER && (getRegisterDataType((calcRegister_t)showRegis) == dtReal34 || getRegisterDataType((calcRegister_t)showRegis) == dtLongInteger)) {
    longText[0] = 0;
    productSum = productSumText(longText);
  }

  if(productSum) {
    pageLongText(longText, false);
  }
  else {
    switch(getRegisterDataType((calcRegister_t)showRegis)) {
      case dtLongInteger:     showLongInteger();   break;
      case dtReal34:          showReal();          break;
      case dtComplex34:       showComplex();       break;
      case dtString:          showString();        break;
      case dtShortInteger:    showShortInteger();  break;
      case dtReal34Matrix:
      case dtComplex34Matrix: showMatrix();        break;
      case dtTime: {
        char value[REAL_TEXT_LENGTH];
        timeToDisplayString((calcRegister_t)showRegis, value, true);
        char text[SHOW_PREFIX_SIZE + REAL_TEXT_LENGTH];
        snprintf(text, sizeof(text), "%s%s", showPrefix, value);
        setLine(0, text, 0, (int32_t)strlen(text));
        temporaryInformation = TI_SHOW_REGISTER_BIG;
        break;
      }
      case dtDate: {
        char value[REAL_TEXT_LENGTH];
        dateToDisplayString((calcRegister_t)showRegis, value);
        char text[SHOW_PREFIX_SIZE + REAL_TEXT_LENGTH];
        snprintf(text, sizeof(text), "%s%s", showPrefix, value);
        setLine(0, text, 0, (int32_t)strlen(text));
        temporaryInformation = TI_SHOW_REGISTER_BIG;
        break;
      }
      case dtConfig:
        // 18 is the length of the text in bytes and has to change with it.
        setLine(0, "Configuration data", 0, 18);
        temporaryInformation = TI_SHOW_REGISTER_BIG;
        break;
      default: {
        char detail[SHOW_PREFIX_SIZE + 60];
        snprintf(detail, sizeof(detail), "cannot SHOW %s%s", showPrefix, getRegisterDataTypeName((calcRegister_t)showRegis, true, false));
        // The lines stay empty as SHOW_reset left them.
        displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
        moreInfoOnError("In function fnPelmoShow:", detail, nullptr, nullptr);
        break;
      }
    }
  }

  displayFormat       = savedFormat;
  displayFormatDigits = savedDigits;
  // Both flag words go back whole, which undoes FLAG_ENGOVR and the cleared FLAG_IRFRAC. A flag
  // that a page builder sets in them on purpose would be lost here as well.
  systemFlags0        = savedFlags0;
  systemFlags1        = savedFlags1;
}
