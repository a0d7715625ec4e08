#include "screen/matrixDisplay.h"

#include "core/calculatorSettings.h"
#include "core/charString.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/registers.h"
#include "core/typeDefinitions.h"
#include "display/display.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/angles.h"
#include "mathematics/complexKernels.h"
#include "mathematics/matrixIndexing.h"
#include "mathematics/polarRectangular.h"
#include "mathematics/vectorConversions.h"
#include "pelmo-gtk/hal/lcd.h"
#include "screen/screen.h"
#include "ui/matrixEditor.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>

// Optional hook that drawText calls ahead of the drawing, with the position as computed, so x may
// be negative here although the screen gets 0. While it is null nothing is reported.
void (*matrixTextObserver)(const char *text, const font_t *font, int32_t x, int32_t y, bool reverse) = nullptr;

static const char leftEllipsisText[]      = STD_ELLIPSIS " ";
// The ellipsis of the real layout carries a leading space and the one of the complex layout does
// not. Each is both measured in the fit and drawn, so the two uses must keep the same text.
static const char realEllipsisText[]      = " " STD_ELLIPSIS;
static const char complexEllipsisText[]   = STD_ELLIPSIS;
static const char columnGapText[]         = STD_SPACE_FIGURE;
// The closing brackets of vectors shown in cylindrical, spherical and polar form. realEndText
// picks one, and its width enters the right alignment in realMatrixX.
static const char cylindricalEndText[]    = "]" STD_SPACE_HAIR STD_SUP_c;
static const char sphericalEndText[]      = "]" STD_SPACE_HAIR STD_SUP_s;
static const char polarEndText[]          = "]" STD_SPACE_HAIR STD_SUP_p;
static const char transposedMarkText[]    = STD_SUP_BOLD_T;
static const char polarUnitText[]         = STD_SPACE_4_PER_EM STD_MEASURED_ANGLE STD_SPACE_4_PER_EM;

// ---------------------------------------------------------------------------
// Text widths
// ---------------------------------------------------------------------------
// The layout measures every shown element once per digit count it tries,
// so the widths are summed here from glyph advances looked up once per
// font and glyph. They equal stringWidth(text, font, true, true): the
// advance of a glyph is its columns before, of and after it, and the
// glyph of code 1 takes none. Texts that stringWidth measures another way
// (numeric-font text under the classic look, scaled and with glyphs
// replaced, a glyph missing from the font, or a font other than the
// calculator's three) are left to it.
typedef struct {
  // The glyph table pointer stands for the font in the key. In an untouched slot it is null, which
  // cannot match a font that has a table, so the array needs no set-up.
  const glyph_t *glyphs;   // the font's glyph table, constant data
  uint16_t       code;
  int16_t        advance;  // -1: the font has no such glyph
} glyphAdvanceSlot_t;

// One slot per hash value without probing: a colliding glyph simply replaces the one before it and
// is looked up again when next needed. The contents are constant font data, so nothing here ever
// has to be invalidated.
static glyphAdvanceSlot_t glyphAdvanceSlots[512];

// Only the three fonts of the calculator come here (summedByAdvances).
static int16_t glyphAdvance(const font_t *font, uint16_t code) {
  // The index mixes code and font because the same code is measured in several fonts during one
  // fit. The comparison that follows decides the hit, so the hash affects only speed and not the
  // result.
  glyphAdvanceSlot_t &slot = glyphAdvanceSlots[(code ^ (code >> 7) ^ ((uintptr_t)font->glyphs >> 4) * 7u) % std::size(glyphAdvanceSlots)];
  if(slot.glyphs != font->glyphs || slot.code != code) {
    const int16_t index = findGlyph(font, code);
    slot.glyphs  = font->glyphs;
    slot.code    = code;
    slot.advance = index >= 0 ? (int16_t)(font->glyphs[index].colsBeforeGlyph + font->glyphs[index].colsGlyph + font->glyphs[index].colsAfterGlyph) : -1;
  }
  return slot.advance;
}

// The glyph at p and its length in bytes (0 at the terminator).
static uint16_t glyphCodeAt(const char *p, int *length) {
  // Bytes are read as unsigned: with a signed char a lead byte of 0x80 or more would turn negative
  // and give a wrong code. Codes below 0x80 take one byte, others two, so the bytes 0xA2 0x15 give
  // code 0xA215 and length 2.
  const uint8_t first = (uint8_t)p[0];
  if(first < 0x80) {
    *length = first == 0 ? 0 : 1;
    return first;
  }
  // a lead byte at the end of the text counts as a glyph of its own
  *length = p[1] == 0 ? 1 : 2;
  return (uint16_t)(first << 8 | (uint8_t)p[1]);
}

static bool summedByAdvances(const font_t *font) {
  // The numeric font qualifies only while checkHP is off. This is tested on each scan, since the
  // slots hold plain advances that do not depend on that setting.
  return font == &standardFont || font == &tinyFont || (font == &numericFont && !checkHP);
}

// What one pass over a text finds: its width, where its first radix mark
// and first product sign start (as the width before them, -1 for none),
// and whether it holds a fraction bar. ok is false when the text is not
// summed by advances.
typedef struct {
  // Must be looked at before the other fields: after a failed scan the width and positions stop
  // part way and mean nothing.
  bool    ok;
  bool    slash;
  bool    exponent;   // the text holds the exponent glyph
  int32_t width;
  int32_t radixAt;
  int32_t productAt;
} textScan_t;

// Finds in one pass what the measuring needs, so that the text is not walked once for the width
// and again for each mark. Positions are recorded before the mark's own advance is added: with
// digits of 8 pixels and a period of 4, "12.34" gives width 36 and radixAt 16.
static textScan_t scanText(const char *text, const font_t *font) {
  textScan_t scan = {summedByAdvances(font), false, false, 0, -1, -1};
  const uint16_t cross    = (uint16_t)(((uint8_t)STD_CROSS[0] << 8) | (uint8_t)STD_CROSS[1]);
  const uint16_t dot      = (uint16_t)(((uint8_t)STD_DOT[0] << 8) | (uint8_t)STD_DOT[1]);
  const uint16_t exponent = (uint16_t)(((uint8_t)STD_SUB_10[0] << 8) | (uint8_t)STD_SUB_10[1]);
  for(const char *p = text; scan.ok && *p != 0;) {
    int length;
    const uint16_t code = glyphCodeAt(p, &length);
    // Period and comma both count as a radix mark and only the first one is taken, as in
    // firstRadixMark. The two ways of measuring must agree on this, or anchors would differ
    // between fonts.
    if(code == '.' || code == ',') {
      if(scan.radixAt < 0) {
        scan.radixAt = scan.width;
      }
    }
    else if(code == cross || code == dot) {
      if(scan.productAt < 0) {
        scan.productAt = scan.width;
      }
    }
    else if(code == '/') {
      scan.slash = true;
    }
    else if(code == exponent) {
      scan.exponent = true;
    }
    if(code != 1) {
      const int16_t advance = glyphAdvance(font, code);
      // A missing glyph answers -1, which ends the loop through ok and sends the caller to
      // stringWidth. The -1 added to the width does no harm because a failed scan's width is not
      // used.
      scan.ok = advance >= 0;
      scan.width += advance;
    }
    p += length;
  }
  return scan;
}

static int16_t widthOf(const char *text, const font_t *font) {
  const textScan_t scan = scanText(text, font);
  // Both branches answer the same kind of width, with the columns before the first and after the
  // last glyph included. Positions in the layout add one pixel to it where a part is placed or
  // measured.
  return scan.ok ? (int16_t)scan.width : stringWidth(text, font, true, true);
}

// The pixel distance between matrix rows. The drawing steps upwards from the bottom row by this
// amount, and the cursor's rectangle has this height.
static int16_t rowHeightOf(const font_t *font) {
  return font == &numericFont ? 32 : 20;
}

static void drawText(const char *text, const font_t *font, int32_t x, int32_t y, bool reverse, bool leadingCols, bool endingCols) {
  if(matrixTextObserver != nullptr) {
    matrixTextObserver(text, font, x, y, reverse);
  }
  // x is cut at 0 before the cast, since a negative value would become a huge unsigned column. A
  // matrix wider than expected therefore starts at the left edge.
  showString(text, font, (uint32_t)(x < 0 ? 0 : x), y, reverse ? vmReverse : vmNormal, leadingCols, endingCols);
}

// Whether the text holds the two-byte glyph (compared glyph by glyph).
static const char *findGlyphInText(const char *text, const char *glyph) {
  const uint16_t code = (uint16_t)(((uint8_t)glyph[0] << 8) | (uint8_t)glyph[1]);
  // charCodeFromString moves pos past the glyph it read, so comparisons start on glyph boundaries
  // only. A match on raw bytes could hit the second byte of one glyph and the first of the next.
  int16_t pos = 0;
  while(text[pos] != 0) {
    const int16_t start = pos;
    if(charCodeFromString(text, &pos) == code) {
      return text + start;
    }
    // If the position did not move, the search gives up instead of looping for ever.
    if(pos == start) {
      break;
    }
  }
  return nullptr;
}

// The first one-byte character c of the text, skipping two-byte glyphs.
static const char *findCharInText(const char *text, char c) {
  int16_t pos = 0;
  while(text[pos] != 0) {
    const int16_t start = pos;
    // The test is made at glyph starts, where a one-byte character is told from a second byte that
    // happens to have the same value.
    if(text[pos] == c) {
      return text + start;
    }
    charCodeFromString(text, &pos);
    if(pos == start) {
      break;
    }
  }
  return nullptr;
}

static const char *firstRadixMark(const char *text) {
  const char *period = findCharInText(text, '.');
  const char *comma  = findCharInText(text, ',');
  if(period == nullptr) {
    return comma;
  }
  // Both pointers lie in the same text, so the smaller one is the mark that comes first. With only
  // one of the marks present, that one is answered, and null means there is none.
  return comma != nullptr && comma < period ? comma : period;
}

// The start of the exponent part: the first product sign.
static const char *firstProductSign(const char *text) {
  // Cross and dot are both searched because FLAG_MULTx decides which is shown and the fit of
  // complex matrices can clear that flag.
  const char *cross = findGlyphInText(text, STD_CROSS);
  const char *dot   = findGlyphInText(text, STD_DOT);
  if(cross == nullptr) {
    return dot;
  }
  return dot != nullptr && dot < cross ? dot : cross;
}

// The text cut with an ellipsis so that it takes at most width pixels.
static void cutWithEllipsis(char *text, const font_t *font, int16_t width) {
  // Texts are placed with one pixel beyond their width, so the same pixel is counted here. A text
  // of 40 pixels in a width of 40 is therefore already cut.
  if(widthOf(text, font) + 1 <= width) {
    return;
  }
  // The room left for the text is the width less the ellipsis and that one pixel: with width 50
  // and an ellipsis of 12, 37 remain. If nothing remains, the text becomes the ellipsis alone. The
  // buffer must have space for the ellipsis bytes after the cut.
  const int16_t room = (int16_t)(width - widthOf(STD_ELLIPSIS, font) - 1);
  const char *end = room > 0 ? stringAfterPixels(text, font, room, true, true) : text;
  const size_t keep = (size_t)(end - text);
  text[keep] = 0;
  strcat(text, STD_ELLIPSIS);
}

// ---------------------------------------------------------------------------
// Shape, offsets and cursor
// ---------------------------------------------------------------------------

typedef struct {
  // Tells the open editor's matrix from any other. Only then do the offsets follow the scrolling
  // and the cursor fields hold a position.
  bool     editor;
  bool     columnVector;
  uint16_t rows;       // after the column vector rule
  uint16_t cols;
  // First shown row and column, in the turned shape for a column vector. Element indices are built
  // from them as (sRow + i) * cols + sCol + j.
  uint16_t sRow;
  uint16_t sCol;
  int32_t  cursorRow;  // shown cursor, -1 outside the editor
  int32_t  cursorCol;
} matrixShape_t;

static uint16_t minimum(uint16_t a, uint16_t b) {
  return a < b ? a : b;
}

// Works out the shape the rest of the code uses. A 3 by 1 matrix becomes 1 row of 3 columns; as
// its elements lie one after another either way, the usual row index still finds them. For the
// editor it also corrects the global scroll offsets, so a call can change them.
static void shapeOf(const matrixHeader_t *header, bool editor, matrixShape_t *shape) {
  shape->editor       = editor;
  shape->columnVector = header->matrixColumns == 1 && header->matrixRows > 1;
  shape->rows         = shape->columnVector ? 1 : (uint16_t)header->matrixRows;
  shape->cols         = shape->columnVector ? (uint16_t)header->matrixRows : (uint16_t)header->matrixColumns;
  shape->sRow         = 0;
  shape->sCol         = 0;
  shape->cursorRow    = -1;
  shape->cursorCol    = -1;
  // An empty matrix leaves here with offsets 0 and no cursor, before the clamps below would
  // subtract from a zero count.
  if(!editor || shape->rows == 0 || shape->cols == 0) {
    return;
  }
  // Offsets left behind by a deleted row or column come back into the matrix
  const uint16_t shownRows = minimum(shape->rows, MATRIX_MAX_ROWS);
  if(scrollColumn >= shape->cols) {
    scrollColumn = (uint16_t)(shape->cols - 1);
  }
  // The last shown row must not lie beyond the matrix. With 7 rows of which 5 can be shown,
  // scrollRow is at most 2.
  if(scrollRow + shownRows > shape->rows) {
    scrollRow = (uint16_t)(shape->rows - shownRows);
  }
  shape->sRow = scrollRow;
  shape->sCol = scrollColumn;
  int32_t s = getIRegisterAsInt(true);
  int32_t t = getJRegisterAsInt(true);
  // The registers hold the cursor in stored rows and columns. Since the vector is turned, its row
  // number is the shown column, so the two change places.
  if(shape->columnVector) {
    const int32_t swap = s;
    s = t;
    t = swap;
  }
  // A cursor far outside only decides the scrolling from the nearest edge
  shape->cursorRow = s < 0 ? 0 : s >= shape->rows ? shape->rows - 1 : s;
  shape->cursorCol = t < 0 ? 0 : t >= shape->cols ? shape->cols - 1 : t;
}

static bool isEditorMatrix(const void *matrix) {
  // The test is by address: only the editor's own matrix object counts, and a copy with the same
  // contents is drawn as an ordinary matrix.
  return matrix == (const void *)&openMatrixMIMPointer;
}

// ---------------------------------------------------------------------------
// Vector components
// ---------------------------------------------------------------------------

static bool isVectorShape(uint16_t rows, uint16_t cols) {
  return (rows == 1 && (cols == 2 || cols == 3)) || (cols == 1 && (rows == 2 || rows == 3));
}

// Writes toBeAngle only when component j is an angle and otherwise leaves it untouched, so callers
// must preset it to amNone. The low four bits of mtag hold the angle mode. With three elements j 1
// and 2 are angles in spherical form and j 1 in cylindrical form; with two elements j 1 is one in
// polar form.
void displayVectorAngle(const real34Matrix_t *matrix, int16_t j, uint16_t rows, uint16_t cols, uint8_t *toBeAngle) {
  const uint8_t angleMode = (uint8_t)(matrix->header.mtag & 0x0F);
  const bool    polar     = (matrix->header.mtag & amPolar) != 0;
  if(angleMode == amNone) {
    return;
  }
  const uint32_t n = (uint32_t)rows * cols;
  if(!isVectorShape(rows, cols)) {
    return;
  }
  if((n == 3 && polar && (j == 1 || j == 2)) || (n == 3 && !polar && j == 1) || (n == 2 && polar && j == 1)) {
    *toBeAngle = angleMode;
  }
}

// Answers element ii as stored, or component j of the vector's spherical, cylindrical or polar
// form. A component depends on all the coordinates, so the whole vector is converted on each call
// and one result picked. aa, bb and cc are working space of the caller, and for a plain matrix
// they stay unset.
void extractVectorElement34(const real34Matrix_t *matrix, int16_t j, int32_t ii, uint16_t rows, uint16_t cols, real34_t *element, uint8_t toBeAngle,
                            int16_t digits, real_t *aa, real_t *bb, real_t *cc) {
  const uint8_t angleMode = (uint8_t)(matrix->header.mtag & 0x0F);
  const bool    polar     = (matrix->header.mtag & amPolar) != 0;
  const uint32_t n        = (uint32_t)rows * cols;
  // For three elements an angle mode must be set, and amPolar then chooses between spherical and
  // cylindrical. Without a mode the stored coordinates are shown.
  const bool spherical    = n == 3 && isVectorShape(rows, cols) && angleMode != amNone && polar;
  const bool cylindrical  = n == 3 && isVectorShape(rows, cols) && angleMode != amNone && !polar;
  const bool polar2D      = n == 2 && isVectorShape(rows, cols) && polar;
  if(!spherical && !cylindrical && !polar2D) {
    real34Copy(element, &matrix->matrixElements[ii]);
    return;
  }
  // A local copy of the context, because its digits are changed and the shared ctxtReal39 must
  // stay as it is.
  realContext_t ctx = ctxtReal39;
  if(!getSystemFlag(FLAG_IRFRAC)) {
    const int32_t precision = digits + 3;
    // Three digits more than are to be shown, within 1 to 39: 15 digits give 18, and 38 give 39.
    // With FLAG_IRFRAC set the context keeps its full precision.
    ctx.digits = precision < 1 ? 1 : precision > 39 ? 39 : precision;
  }
  // A component that is no angle itself, such as the magnitude at j 0, comes with amNone. The
  // conversion still needs a unit for its angles and takes the one of the matrix.
  const uint32_t am = toBeAngle == amNone ? (uint32_t)angleMode : toBeAngle;
  const real_t *component = aa;
  if(spherical) {
    convert3DtoSPH(matrix, aa, bb, cc, am, &ctx);
    if(j == 1) {
      // FLAG_3DPHYS exchanges the order in which the two angles are shown. j 0 is the magnitude in
      // both cases.
      component = getSystemFlag(FLAG_3DPHYS) ? cc : bb;
    }
    else if(j == 2) {
      component = getSystemFlag(FLAG_3DPHYS) ? bb : cc;
    }
  }
  else if(cylindrical) {
    convert3DtoCYL(matrix, aa, bb, cc, am, &ctx);
    component = j == 1 ? bb : j == 2 ? cc : aa;
  }
  else {
    convert2DtoPOL(matrix, aa, bb, am, &ctx);
    component = j == 1 ? bb : aa;
  }
  realToReal34(component, element);
}

// ---------------------------------------------------------------------------
// Display settings kept across one layout
// ---------------------------------------------------------------------------

typedef struct {
  // The four settings the fitting may change. Any further global that a fit or a drawing alters
  // must be added here, or it would stay changed after the matrix is drawn.
  uint8_t format;
  uint8_t digits;
  int16_t exponentLimit;
  bool    multx;
} displaySettings_t;

static void keepSettings(displaySettings_t *kept) {
  kept->format        = displayFormat;
  kept->digits        = displayFormatDigits;
  kept->exponentLimit = exponentLimit;
  kept->multx         = getSystemFlag(FLAG_MULTx);
}

static void putSettingsBack(const displaySettings_t *kept) {
  displayFormat       = kept->format;
  displayFormatDigits = kept->digits;
  exponentLimit       = kept->exponentLimit;
  // The flag is written in both cases, since the fit may have cleared it and it can only be set or
  // cleared by call.
  if(kept->multx) {
    setSystemFlag(FLAG_MULTx);
  }
  else {
    clearSystemFlag(FLAG_MULTx);
  }
}

static uint8_t exponentFormat(void) {
  return getSystemFlag(FLAG_ENGOVR) ? DF_ENG : DF_SCI;
}

// ---------------------------------------------------------------------------
// Column widths
// ---------------------------------------------------------------------------

// k0: the digit count the DF_ALL passes start from.
static int16_t startDigits(uint16_t layoutRows, uint16_t layoutCols) {
  // Guards the division below against a count of zero.
  const uint16_t cols = layoutCols == 0 ? 1 : layoutCols;
  if(isVectorShape(layoutRows, layoutCols)) {
    return (int16_t)((uint32_t)layoutRows * layoutCols == 3 ? 5 : 7);
  }
  int16_t perColumn = (int16_t)(50 / cols);
  if(perColumn < 2) {
    perColumn = 2;
  }
  perColumn = (int16_t)(perColumn - 2);
  const int16_t d = (int16_t)(displayFormat == DF_ALL ? 2 * displayFormatDigits : displayFormatDigits);
  const int16_t k = perColumn < d ? perColumn : d;
  return k > 10 ? k : 10;
}

// Measures one part text into the column maxima: its width and pad (the
// pad marked when the text has no radix mark).
// The measures of one part text: its width and its pad (marked with 0x4000
// and holding the width when the text has no radix mark).
typedef struct {
  int16_t width;
  // The mark shares the number with the width, so widths here must stay below 0x4000, which is
  // 16384 pixels.
  int16_t pad;
} partMeasure_t;

static partMeasure_t measureScannedText(const textScan_t &scan, const char *text, const font_t *font, bool negative, bool exponentAnchor);

static partMeasure_t measureText(const char *text, const font_t *font, bool negative, bool exponentAnchor) {
  return measureScannedText(scanText(text, font), text, font, negative, exponentAnchor);
}

// The measures from the scan of the text (which measureText makes itself).
static partMeasure_t measureScannedText(const textScan_t &scan, const char *text, const font_t *font, bool negative, bool exponentAnchor) {
  if(scan.ok) {
    // the same measures from the one pass
    partMeasure_t measure = {(int16_t)(scan.width + 1), 0};
    if(scan.radixAt >= 0) {
      // A text with a radix mark but without a product sign keeps pad 0 under the exponent anchor.
      // It then lies wholly to the left of the place where the exponents line up.
      const int32_t anchorAt = exponentAnchor ? scan.productAt : scan.radixAt;
      if(anchorAt >= 0) {
        measure.pad = (int16_t)(scan.width - anchorAt + 1);
      }
      return measure;
    }
    if(negative && scan.slash) {
      // Callers measure the value without its sign. For a fraction the width of the minus is added
      // here, so that the column has room for it.
      measure.width = (int16_t)(measure.width + widthOf("-", font));
    }
    measure.pad = (int16_t)(measure.width | 0x4000);
    return measure;
  }
  // The slower path for texts that cannot be summed. It must give the same measures as the path
  // above, so a change to either has to be made in both.
  partMeasure_t measure = {(int16_t)(stringWidth(text, font, true, true) + 1), 0};
  if(firstRadixMark(text) != nullptr) {
    const char *anchor = exponentAnchor ? firstProductSign(text) : firstRadixMark(text);
    if(anchor != nullptr) {
      measure.pad = (int16_t)(widthOf(anchor, font) + 1);
    }
    return measure;
  }
  if(negative && findCharInText(text, '/') != nullptr) {
    measure.width = (int16_t)(measure.width + widthOf("-", font));
  }
  measure.pad = (int16_t)(measure.width | 0x4000);
  return measure;
}

// A measured part into its column's left and right maxima; answers its pad.
static int16_t addToColumn(const partMeasure_t &measure, int16_t *left, int16_t *right) {
  // Marked parts have no anchor and stay out of the maxima. settlePads fits them in once the
  // maxima of the whole column are known.
  if(measure.pad & 0x4000) {
    return measure.pad;
  }
  if(measure.pad > *right) {
    *right = measure.pad;
  }
  if(measure.width - measure.pad > *left) {
    *left = (int16_t)(measure.width - measure.pad);
  }
  return measure.pad;
}

static int16_t measurePart(const char *text, const font_t *font, bool negative, bool exponentAnchor, int16_t *left, int16_t *right) {
  return addToColumn(measureText(text, font, negative, exponentAnchor), left, right);
}

// Steps 5 to 7 of the widths: marked pads widen their column's left part
// and become 0, the others line the anchors up; colWidth is left + right.
static void settlePads(int16_t *pads, uint16_t maxRows, uint16_t maxCols, int16_t *left, const int16_t *right, int16_t *colWidth) {
  for(uint16_t i = 0; i < maxRows; i++) {
    for(uint16_t j = 0; j < maxCols; j++) {
      const int16_t pad = pads[i * MATRIX_MAX_COLUMNS + j];
      if(pad & 0x4000) {
        const int16_t width = (int16_t)(pad & 0x3FFF);
        // Only the left part grows. Changing right would move the anchor away from the texts
        // already measured against it.
        if(left[j] + right[j] < width) {
          left[j] = (int16_t)(width - right[j]);
        }
      }
    }
  }
  for(uint16_t i = 0; i < maxRows; i++) {
    for(uint16_t j = 0; j < maxCols; j++) {
      int16_t *pad = &pads[i * MATRIX_MAX_COLUMNS + j];
      *pad = (*pad & 0x4000) ? 0 : (int16_t)(right[j] - *pad);
    }
  }
  for(uint16_t j = 0; j < maxCols; j++) {
    colWidth[j] = (int16_t)(left[j] + right[j]);
  }
}

// While one matrix is laid out, its attempts (fonts, shown columns, the
// SCI 3 fallback) format the same elements in the same settings again: the
// measures of each element text are kept for the layout's duration, keyed
// by everything the text depends on that changes within a layout. Nothing
// is kept from one layout to the next, so a changed element or setting is
// always formatted anew.
typedef struct {
  // Entries of earlier layouts count as free because their number differs, so starting a layout
  // needs no clearing of the table.
  uint32_t      layout;      // the layout the entry belongs to, 0 none
  int32_t       element;
  const font_t *font;
  uint8_t       format;
  uint8_t       formatDigits;
  int16_t       nDigits;
  uint8_t       irfrac;
  uint8_t       tag;
  bool          exponentAnchor;
  // Sign and exponent are results like the measure and not part of the key. They are stored
  // because a hit skips the formatting that would find them.
  bool          negative;
  bool          exponent;    // the text holds the exponent glyph
  partMeasure_t measure;
} elementMeasure_t;

static elementMeasure_t elementMeasures[1024];
// Number of the latest layout, which fitRealMatrix raises. 0 is skipped on wrap-around because it
// marks unused entries.
static uint32_t         layoutsStarted = 0;
static uint32_t         currentLayout  = 0;   // 0: no layout under way

// Looks at up to eight slots from the hashed place. Entries are not removed within a layout, so
// the first slot of another layout proves that the key is absent, and it is handed out to be
// filled. Null means all eight hold other keys. Must not be called while currentLayout is 0, as
// untouched slots would then seem to be in use.
static elementMeasure_t *elementMeasureSlot(int32_t element, const font_t *font, uint8_t format, uint8_t formatDigits, int16_t nDigits, uint8_t irfrac,
                                            uint8_t tag, bool exponentAnchor, bool *found) {
  uint32_t hash = (uint32_t)element * 2654435761u;
  hash ^= (uint32_t)(format * 131 + formatDigits * 7 + nDigits * 1031 + irfrac * 17 + tag * 257);
  hash ^= (uint32_t)((uintptr_t)font >> 4);
  for(uint32_t probe = 0; probe < 8; probe++) {
    elementMeasure_t &slot = elementMeasures[(hash + probe) % std::size(elementMeasures)];
    if(slot.layout != currentLayout) {
      *found = false;
      return &slot;
    }
    if(slot.element == element && slot.font == font && slot.format == format && slot.formatDigits == formatDigits && slot.nDigits == nDigits
       && slot.irfrac == irfrac && slot.tag == tag && slot.exponentAnchor == exponentAnchor) {
      *found = true;
      return &slot;
    }
  }
  *found = false;
  return nullptr;
}

// The digits of an element's fixed-point form (integer digits and leading
// zeros count, at most 99): with fewer the formatter may choose another
// form. Kept for the layout's duration like the measures.
typedef struct {
  uint32_t layout;
  int32_t  element;
  int16_t  digits;
} elementDigits_t;

static elementDigits_t elementDigitsKept[256];

// 1234.5 has 5 significant digits and 4 before the mark, which gives 5; 1200 reduces to 12E2 and
// gives 4; 0.0012 is 12E-4 and gives 2 + 3 = 5, its leading zeros included.
static int16_t fixedPointDigits(const real34_t *value, int32_t element) {
  elementDigits_t &slot = elementDigitsKept[(uint32_t)element % std::size(elementDigitsKept)];
  // Outside a layout the slot is not trusted, since the element number alone does not tell which
  // matrix it came from.
  if(currentLayout != 0 && slot.layout == currentLayout && slot.element == element) {
    return slot.digits;
  }
  real34_t reducedValue;
  // Trailing zeros are removed first, or 1.500 would count as four digits instead of two.
  real34Reduce(&reducedValue, value, &ctxtReal34);
  // Special values keep 99, so their text is not reused at the small digit counts tried here.
  int32_t digits = 99;
  if(!real34IsSpecial(&reducedValue)) {
    const int32_t significant = (int32_t)real34Digits(&reducedValue);
    const int32_t adjusted    = real34GetExponent(&reducedValue) + significant - 1;
    digits = adjusted >= 0 ? (adjusted + 1 > significant ? adjusted + 1 : significant) : significant - adjusted;
  }
  slot.layout  = currentLayout;
  slot.element = element;
  slot.digits  = (int16_t)(digits > 99 ? 99 : digits);
  return slot.digits;
}

// The settings of one pass: the format (and digits) the elements are
// formatted in.
static void setPassFormat(uint8_t callerFormat, bool noFix, int16_t k) {
  // Acts only once a DF_ALL search has met an exponent. From then on the digit count k is the
  // setting of the exponent format, while in other cases the caller's settings stand.
  if(callerFormat == DF_ALL && noFix) {
    displayFormat       = exponentFormat();
    displayFormatDigits = (uint8_t)k;
  }
}

// Answers the total width, negated when a DF_ALL search had to go over to an exponent format, so
// callers must take off the sign. In DF_ALL it lowers the digit count from k0 until the columns
// fit, leaving the count in digits; if none fits, the measures for 1 digit remain. Other formats
// need a single pass. The display settings are back at the caller's on return.
int16_t getRealMatrixColumnWidths(const real34Matrix_t *matrix, int16_t prefixWidth, const font_t *font, int16_t *colWidth, int16_t *rPadWidth, int16_t *digits,
                                  uint16_t maxCols, const bool *allElementsInColAreIntegers) {
  matrixShape_t shape;
  shapeOf(&matrix->header, isEditorMatrix(matrix), &shape);
  const uint16_t rowLength = shape.cols;
  const uint16_t cols      = minimum(minimum(maxCols, rowLength), MATRIX_MAX_COLUMNS);
  const uint16_t maxRows   = minimum(shape.rows, MATRIX_MAX_ROWS);
  const int16_t  maxWidth  = (int16_t)(MATRIX_LINE_WIDTH - prefixWidth);
  const int16_t  gap       = widthOf(columnGapText, font);
  const uint8_t  callerFormat = displayFormat;
  const uint8_t  callerDigits = displayFormatDigits;
  const irfracOption_t irfrac = (uint32_t)shape.rows * cols > 3 ? LIMITIRFRAC : LIGHTIRFRAC;
  if(cols == 0 || maxRows == 0) {
    return 0;
  }

  const int16_t k0 = startDigits(maxRows, cols);
  bool    noFix = false;
  int16_t total = 0;
  int16_t left[MATRIX_MAX_COLUMNS];
  int16_t right[MATRIX_MAX_COLUMNS];
  char    text[256];
  real_t  aa, bb, cc;
  // In the DF_ALL passes without exponent an element of at most k digits
  // shows the same text at k as at k + 1: its measures are kept (elements
  // shown as stored only, not the components of a vector form).
  const bool    storedElements = !isVectorShape(shape.rows, rowLength) || ((matrix->header.mtag & 0x0F) == amNone && !(matrix->header.mtag & amPolar));
  elementMeasure_t scratchMeasure;
  partMeasure_t kept[MATRIX_MAX_ROWS * MATRIX_MAX_COLUMNS];
  int16_t       keptDigits[MATRIX_MAX_ROWS * MATRIX_MAX_COLUMNS];
  bool          keptValid[MATRIX_MAX_ROWS * MATRIX_MAX_COLUMNS] = {};
  // Filled only for stored elements in DF_ALL. The array is otherwise uninitialised, and the
  // reusable test below asks for the same conditions before reading it.
  for(uint16_t i = 0; i < maxRows && storedElements && callerFormat == DF_ALL; i++) {
    for(uint16_t j = 0; j < cols; j++) {
      const int32_t element = (int32_t)(shape.sRow + i) * rowLength + shape.sCol + j;
      keptDigits[i * MATRIX_MAX_COLUMNS + j] = fixedPointDigits(&matrix->matrixElements[element], element);
    }
  }

  // The count goes down, so the first one that fits shows the most digits. It can pass k0 a second
  // time, after the restart below.
  for(int16_t k = k0; k > 0; k--) {
    if(callerFormat == DF_ALL) {
      *digits = k;
    }
    setPassFormat(callerFormat, noFix, k);
    const uint8_t passFormat = displayFormat;
    const uint8_t passDigits = displayFormatDigits;
    // In DF_ALL this follows the caller's format and FLAG_ENGOVR rather than the pass, so it does
    // not change between the passes before and after the restart.
    const bool exponentAnchor = passFormat == DF_ENG || (callerFormat == DF_ALL && getSystemFlag(FLAG_ENGOVR));
    memset(left, 0, sizeof(left));
    memset(right, 0, sizeof(right));
    total = 0;
    bool restart = false;

    for(uint16_t i = 0; i < maxRows && !restart; i++) {
      for(uint16_t j = 0; j < cols; j++) {
        const int32_t ii   = (int32_t)(shape.sRow + i) * rowLength + shape.sCol + j;
        const int     cell = i * MATRIX_MAX_COLUMNS + j;
        const bool reusable = callerFormat == DF_ALL && !noFix && storedElements && !allElementsInColAreIntegers[j];
        // 1234.5 has 5 fixed-point digits: measured at 10, it is reused for 9 down to 5 and
        // formatted again at 4. Its measures still have to go into the maxima, which each pass
        // starts from zero.
        if(reusable && keptValid[cell] && keptDigits[cell] <= k) {
          rPadWidth[cell] = addToColumn(kept[cell], &left[j], &right[j]);
          continue;
        }
        uint8_t tag = amNone;
        displayVectorAngle(matrix, (int16_t)(shape.sCol + j), shape.rows, rowLength, &tag);
        const int16_t nDigits = callerFormat == DF_ALL ? k : 15;
        // Columns of whole numbers are formatted with no decimals whatever the pass uses. The
        // drawing makes the same choice, and without it the widths would not match the text.
        const uint8_t elementFormat = allElementsInColAreIntegers[j] ? (uint8_t)DF_FIX : passFormat;
        const uint8_t elementDigits = allElementsInColAreIntegers[j] ? (uint8_t)0 : passDigits;
        bool found = false;
        // With no layout under way, or with all eight slots taken, the scratch entry serves for
        // this element and nothing is remembered.
        elementMeasure_t *measured = currentLayout == 0 ? nullptr
                                   : elementMeasureSlot(ii, font, elementFormat, elementDigits, nDigits, (uint8_t)irfrac, tag, exponentAnchor, &found);
        if(!found) {
          real34_t value;
          extractVectorElement34(matrix, (int16_t)(shape.sCol + j), ii, shape.rows, rowLength, &value, tag, nDigits, &aa, &bb, &cc);
          const bool negative = real34IsNegative(&value);
          // The magnitude is what gets formatted. The sign was read just before, since it is lost
          // from here on.
          real34SetPositiveSign(&value);
          displayFormat       = elementFormat;
          displayFormatDigits = elementDigits;
          real34ToDisplayString(&value, tag, text, font, maxWidth, nDigits, true, true, irfrac);
          // Put back at once, because the element's own settings may be those of a whole-number
          // column and the next element belongs to the pass format.
          displayFormat       = passFormat;
          displayFormatDigits = passDigits;
          if(measured == nullptr) {
            measured = &scratchMeasure;
          }
          measured->layout       = currentLayout;
          measured->element      = ii;
          measured->font         = font;
          measured->format       = elementFormat;
          measured->formatDigits = elementDigits;
          measured->nDigits      = nDigits;
          measured->irfrac       = (uint8_t)irfrac;
          measured->tag          = tag;
          measured->exponentAnchor = exponentAnchor;
          measured->negative     = negative;
          const textScan_t scan  = scanText(text, font);
          measured->exponent     = scan.ok ? scan.exponent : findGlyphInText(text, STD_SUB_10) != nullptr;
          measured->measure      = measureScannedText(scan, text, font, negative, exponentAnchor);
        }
        // One element with an exponent moves the whole matrix to the exponent format, so that its
        // elements share one form. The maxima gathered so far are for the other format and are
        // thrown away.
        if(callerFormat == DF_ALL && !noFix && measured->exponent) {
          noFix   = true;
          restart = true;
          break;
        }
        kept[cell]      = measured->measure;
        keptValid[cell] = reusable;
        rPadWidth[cell] = addToColumn(kept[cell], &left[j], &right[j]);
      }
    }
    if(restart) {
      displayFormat       = callerFormat;
      displayFormatDigits = callerDigits;
      // The loop's own decrement brings k back to k0. As noFix is now set, the test above cannot
      // fire again, so there is one restart at most.
      k = (int16_t)(k0 + 1);  // the passes start again at k0, now with an exponent
      continue;
    }

    settlePads(rPadWidth, maxRows, cols, left, right, colWidth);
    for(uint16_t j = 0; j < cols; j++) {
      // Two gaps are counted for each column, less one at the end, while shownColumnsWidth counts
      // one between columns. The fitting test is thus stricter than the width drawn.
      total = (int16_t)(total + colWidth[j] + 2 * gap);
    }
    total = (int16_t)(total - gap);
    // The caller's format must be in place before the next pass reads it and before returning, as
    // fitRealMatrix tests it for DF_ALL afterwards.
    displayFormat       = callerFormat;
    displayFormatDigits = callerDigits;
    if(callerFormat != DF_ALL) {
      break;
    }
    if(total <= maxWidth) {
      *digits = k;
      break;
    }
  }
  return noFix ? (int16_t)-total : total;
}

// ---------------------------------------------------------------------------
// Placement and clearing
// ---------------------------------------------------------------------------

static int16_t bottomRowY(bool editor, bool complexMatrix, const font_t *font, uint16_t maxRows, int16_t prefixWidth, bool regXposition) {
  const int16_t rowHeight = rowHeightOf(font);
  if(!regXposition && prefixWidth > 0) {
    int16_t y = (int16_t)(rowHeight * maxRows - 11);
    if(font == &standardFont) {
      y = (int16_t)(y + (maxRows == 1 ? 20 : 16));
    }
    return y;
  }
  int16_t y = font == &numericFont ? 100 : complexMatrix ? 114 : 112;
  if(!editor) {
    y = (int16_t)(y + 36);
  }
  return y;
}

// Clears the register lines the matrix will cover. The editor fills the screen from X upwards and
// a matrix after a prefix from T downwards; the taller numeric rows reach a further line one row
// earlier. In the place of X nothing is cleared here.
static void clearBeforeDrawing(bool editor, uint16_t rows, const font_t *font, int16_t prefixWidth, bool regXposition) {
  const bool standard = font == &standardFont;
  if(editor) {
    clearRegisterLine(REGISTER_X, true, true);
    clearRegisterLine(REGISTER_Y, true, true);
    if(rows >= (standard ? 3 : 2)) {
      clearRegisterLine(REGISTER_Z, true, true);
    }
    if(rows >= (standard ? 4 : 3)) {
      clearRegisterLine(REGISTER_T, true, true);
    }
  }
  else if(prefixWidth > 0 && !regXposition) {
    clearRegisterLine(REGISTER_T, true, true);
    if(rows > 1) {
      clearRegisterLine(REGISTER_Z, true, true);
    }
    if(rows >= (standard ? 4 : 3)) {
      clearRegisterLine(REGISTER_Y, true, true);
    }
    if(rows == 4 && !standard) {
      clearRegisterLine(REGISTER_X, true, true);
    }
  }
}

static const char *leftBracketOf(uint16_t i, uint16_t maxRows) {
  // A single row has plain brackets. Several rows use corner and middle pieces, chosen by the
  // shown row, so a scrolled matrix still has closed corners.
  return maxRows == 1 ? "[" : i == 0 ? STD_MAT_TL : i == maxRows - 1 ? STD_MAT_BL : STD_MAT_ML;
}

static const char *rightBracketOf(uint16_t i, uint16_t maxRows, const char *endText) {
  // endText, with its mark for the vector form, shows only on a single row. Vectors meet this
  // because a column vector has been turned into a row.
  return maxRows == 1 ? endText : i == 0 ? STD_MAT_TR : i == maxRows - 1 ? STD_MAT_BR : STD_MAT_MR;
}

static bool isEllipsisCell(const matrixShape_t *shape, uint16_t i, uint16_t j, uint16_t maxRows, uint16_t maxCols, bool rightEllipsis) {
  // A hidden row above or below turns the entire first or last shown row into ellipses. The extra
  // column at maxCols exists only for the right ellipsis.
  return (i == maxRows - 1 && shape->rows > shape->sRow + maxRows) || (j == maxCols && rightEllipsis) || (i == 0 && shape->sRow > 0);
}

// ---------------------------------------------------------------------------
// Real matrices
// ---------------------------------------------------------------------------



static void markIntegerColumns(const real34Matrix_t *matrix, const matrixShape_t *shape, realMatrixLayout_t *layout) {
  // The components shown in a vector form are computed, so whole stored values prove nothing: (3,
  // 4) has the magnitude 5 but an angle that is not whole. All columns then stay unmarked.
  const bool vectorForm = isVectorShape(layout->maxRows, layout->maxCols)
                          && ((matrix->header.mtag & 0x0F) != amNone || (matrix->header.mtag & amPolar) != 0);
  for(uint16_t j = 0; j < MATRIX_MAX_COLUMNS; j++) {
    layout->integerColumn[j] = false;
  }
  if(vectorForm) {
    return;
  }
  for(uint16_t j = 0; j < layout->maxCols; j++) {
    bool integers = true;
    // Only the rows on screen decide. The marks depend on the scroll offsets, so the fit sets them
    // again in each attempt.
    for(uint16_t i = 0; i < layout->maxRows && integers; i++) {
      const int32_t ii = (int32_t)(shape->sRow + i) * shape->cols + shape->sCol + j;
      integers = real34IsAnInteger(&matrix->matrixElements[ii]);
    }
    layout->integerColumn[j] = integers;
  }
}

static void resetColumns(const matrixShape_t *shape, uint16_t *maxCols) {
  *maxCols = minimum(shape->cols, MATRIX_MAX_COLUMNS);
  // From the scroll offset on, no more columns than remain: with 10 columns and an offset of 8,
  // two. shapeOf keeps the offset below the column count, so at least one is left.
  if(shape->sCol + *maxCols >= shape->cols) {
    *maxCols = (uint16_t)(shape->cols - shape->sCol);
  }
}

// The numeric font for a few rows (fewer in the editor), else the standard.
static const font_t *startingFont(const matrixShape_t *shape) {
  return (shape->editor ? shape->rows < 4 : shape->rows < 5) ? &numericFont : &standardFont;
}

// The ellipses of an attempt: columns hidden on the left or the right; the
// width they take (rightText: the right ellipsis of the matrix type).
static int16_t ellipsesOf(const matrixShape_t *shape, uint16_t maxCols, const font_t *font, const char *rightText, bool *left, bool *right) {
  *right = maxCols < shape->cols && shape->sCol + maxCols < shape->cols;
  *left  = shape->sCol != 0;
  return (int16_t)((*left ? widthOf(leftEllipsisText, font) : 0) + (*right ? widthOf(rightText, font) : 0));
}

// Editor: one column of scrolling towards a cursor left or right of the
// shown columns (with the ellipsis on that side when asked). true: scrolled.
static bool scrolledToCursor(matrixShape_t *shape, uint16_t maxCols, bool leftEllipsis, bool rightEllipsis) {
  if(!shape->editor) {
    return false;
  }
  // Moves by one column a call and lets the fit measure again, as the number of columns that fit
  // depends on which ones are shown. A cursor left of the offset means that the offset is above 0,
  // so it cannot wrap.
  if(shape->cursorCol < shape->sCol && leftEllipsis) {
    shape->sCol--;
  }
  else if(shape->cursorCol >= shape->sCol + maxCols && rightEllipsis) {
    shape->sCol++;
  }
  else {
    return false;
  }
  // The global follows the local offset, so the next drawing starts from the column reached here.
  scrollColumn = shape->sCol;
  return true;
}

// The shown columns with a gap between each two.
static int16_t shownColumnsWidth(const int16_t *colWidth, uint16_t maxCols, const font_t *font) {
  const int16_t gap = widthOf(columnGapText, font);
  int16_t sum = 0;
  for(uint16_t j = 0; j < maxCols; j++) {
    sum = (int16_t)(sum + colWidth[j] + gap);
  }
  return (int16_t)(sum - gap);
}

// The layout attempts of a real matrix; the format chosen stays in the
// settings for the drawing (the caller puts the settings back).
static void fitRealMatrix(const real34Matrix_t *matrix, matrixShape_t *shape, int16_t prefixWidth, bool regXposition, const displaySettings_t *caller,
                          realMatrixLayout_t *layout) {
  const int16_t maxWidth = (int16_t)(MATRIX_LINE_WIDTH - prefixWidth);
  layout->maxRows = minimum(shape->rows, MATRIX_MAX_ROWS);
  resetColumns(shape, &layout->maxCols);
  layout->font = startingFont(shape);
  layout->cut  = false;
  bool sci3    = false;
  layoutsStarted = layoutsStarted == UINT32_MAX ? 1 : layoutsStarted + 1;
  // At number 1 both tables are emptied. After a wrap-around, entries from the earlier count could
  // otherwise carry a number that is in use again.
  if(layoutsStarted == 1) {
    memset(elementMeasures, 0, sizeof(elementMeasures));
    memset(elementDigitsKept, 0, sizeof(elementDigitsKept));
  }
  currentLayout = layoutsStarted;

  for(;;) {
    layout->y = bottomRowY(shape->editor, false, layout->font, layout->maxRows, prefixWidth, regXposition);
    const int16_t base = ellipsesOf(shape, layout->maxCols, layout->font, realEllipsisText, &layout->leftEllipsis, &layout->rightEllipsis);
    markIntegerColumns(matrix, shape, layout);
    // Preset in each attempt because the widths function writes it in DF_ALL only, and an earlier
    // attempt may have lowered it.
    layout->digits = caller->digits;
    int16_t widths = getRealMatrixColumnWidths(matrix, prefixWidth, layout->font, layout->colWidth, layout->rPadWidth, &layout->digits, layout->maxCols,
                                               layout->integerColumn);
    const bool noFix = widths < 0;
    int16_t total = (int16_t)(base + (noFix ? -widths : widths));
    if(displayFormat == DF_ALL && noFix) {
      displayFormat       = exponentFormat();
      displayFormatDigits = (uint8_t)layout->digits;
    }

    // The numeric font has no ellipsis glyph: a matrix with hidden columns
    // goes to the standard font
    if(total > maxWidth || layout->leftEllipsis || (layout->rightEllipsis && layout->font == &numericFont)) {
      if(layout->font == &numericFont) {
        // The smaller font gets a fresh start with the caller's format, since the numeric font may
        // have left an exponent format or few digits in the settings.
        putSettingsBack(caller);
        layout->font = &standardFont;
        continue;
      }
      // Once SCI 3 is in force the widths above were already measured with it, so later attempts
      // with fewer columns skip the second measuring.
      if(!sci3 || displayFormat != DF_SCI || displayFormatDigits != 3) {
        sci3                = true;
        displayFormat       = DF_SCI;
        displayFormatDigits = 3;
        widths = getRealMatrixColumnWidths(matrix, prefixWidth, layout->font, layout->colWidth, layout->rPadWidth, &layout->digits, layout->maxCols,
                                           layout->integerColumn);
        total  = (int16_t)(base + (widths < 0 ? -widths : widths));
      }
      if(total > maxWidth) {
        if(layout->maxCols > 1) {
          layout->maxCols--;
          continue;
        }
        // One column is the least: its width shrinks to the line
        layout->cut         = true;
        // With 410 pixels in all and 380 available, a column of 400 becomes 370. The drawing then
        // cuts the texts to it, and the pads go to 0 because there is no room left to line up the
        // marks.
        layout->colWidth[0] = (int16_t)(layout->colWidth[0] - (total - maxWidth));
        if(layout->colWidth[0] < 1) {
          layout->colWidth[0] = 1;
        }
        for(uint16_t i = 0; i < layout->maxRows; i++) {
          layout->rPadWidth[i * MATRIX_MAX_COLUMNS] = 0;
        }
      }
    }

    if(scrolledToCursor(shape, layout->maxCols, layout->leftEllipsis, layout->rightEllipsis)) {
      // After scrolling, the column count starts from the maximum again: the columns now shown may
      // be narrower than those that forced it down.
      resetColumns(shape, &layout->maxCols);
      layout->font = &standardFont;
      continue;
    }
    layout->baseWidth = base;
    break;
  }
  layout->baseWidth = (int16_t)(layout->baseWidth + shownColumnsWidth(layout->colWidth, layout->maxCols, layout->font) + 3);
  // From here no layout is under way, so a direct call of the widths function neither finds nor
  // stores measures for another matrix.
  currentLayout = 0;
}

static const char *realEndText(const real34Matrix_t *matrix);

static int32_t realMatrixX(const real34Matrix_t *matrix, const matrixShape_t *shape, const realMatrixLayout_t *layout, int16_t prefixWidth, bool regXposition) {
  const font_t *font = layout->font;
  if(!regXposition && prefixWidth > 0) {
    return prefixWidth;
  }
  if(shape->editor) {
    return 0;
  }
  // Right-aligned from pixel 399: the width between the brackets, both brackets and the transposed
  // mark are taken off. With a base width of 100, brackets of 8 and the numeric font, x is 399 -
  // 117 = 282. The end text is measured with its form mark.
  return 399 - (layout->baseWidth + widthOf("[", font) + widthOf(realEndText(matrix), font) + (shape->columnVector ? widthOf(transposedMarkText, font) : 0)
                + (font == &numericFont ? 1 : 0));
}

// Computes a layout without drawing. The format found travels in the layout because the settings
// are put back before returning. Answers false, with the layout untouched, for a matrix without
// rows, columns or elements. For the editor's matrix it may still move the scroll offsets.
bool layoutRealMatrix(const real34Matrix_t *matrix, int16_t prefixWidth, bool regXposition, realMatrixLayout_t *layout) {
  matrixShape_t shape;
  shapeOf(&matrix->header, isEditorMatrix(matrix), &shape);
  if(shape.rows == 0 || shape.cols == 0 || matrix->matrixElements == nullptr) {
    return false;
  }
  displaySettings_t caller;
  keepSettings(&caller);
  fitRealMatrix(matrix, &shape, prefixWidth, regXposition, &caller, layout);
  layout->format       = displayFormat;
  layout->formatDigits = displayFormatDigits;
  layout->sRow         = shape.sRow;
  layout->sCol         = shape.sCol;
  layout->x            = (int16_t)realMatrixX(matrix, &shape, layout, prefixWidth, regXposition);
  putSettingsBack(&caller);
  return true;
}

static const char *realEndText(const real34Matrix_t *matrix) {
  const uint32_t n         = (uint32_t)matrix->header.matrixRows * matrix->header.matrixColumns;
  const uint8_t  angleMode = (uint8_t)(matrix->header.mtag & 0x0F);
  const bool     polar     = (matrix->header.mtag & amPolar) != 0;
  // Works from the stored shape, not the turned one, which makes no difference since isVectorShape
  // accepts both directions.
  if(isVectorShape(matrix->header.matrixRows, matrix->header.matrixColumns)) {
    if(n == 3 && angleMode != amNone) {
      return polar ? sphericalEndText : cylindricalEndText;
    }
    if(n == 2 && polar) {
      return polarEndText;
    }
  }
  return "]";
}

static void appendText(char *text, size_t size, const char *part) {
  const size_t used = strlen(text);
  // A text that fills the buffer is left alone, and a part that does not fit is shortened, so the
  // result stays terminated and within size.
  if(used < size) {
    snprintf(text + used, size - used, "%s", part);
  }
}

// Draws the matrix or, for a single row outside the editor with toDisplay false, writes it as text
// into errorMessage, replacing what was there. Both ways share the layout, so the text has the
// digits and ellipses the screen would show.
void showRealMatrix(const real34Matrix_t *matrix, int16_t prefixWidth, bool toDisplay, bool regXposition) {
  matrixShape_t shape;
  shapeOf(&matrix->header, isEditorMatrix(matrix), &shape);
  if(shape.rows == 0 || shape.cols == 0 || matrix->matrixElements == nullptr) {
    return;
  }
  // Several rows cannot be put into one line of text and the editor needs its screen, so both are
  // drawn whatever was asked.
  if(shape.editor || shape.rows > 1) {
    toDisplay = true;
  }
  realMatrixLayout_t layout;
  if(!layoutRealMatrix(matrix, prefixWidth, regXposition, &layout)) {
    return;
  }
  // The layout may have scrolled towards the cursor after this shape was taken. With the old
  // offset the wrong elements would be drawn and the cursor missed.
  shape.sCol = layout.sCol;
  displaySettings_t caller;
  keepSettings(&caller);
  const font_t  *font      = layout.font;
  const int16_t  rowHeight = rowHeightOf(font);
  const int16_t  gap       = widthOf(columnGapText, font);
  const char    *endText   = realEndText(matrix);
  const int16_t  bracketWidth = widthOf("[", font);
  const irfracOption_t irfrac = (uint32_t)shape.rows * shape.cols > 3 ? LIMITIRFRAC : LIGHTIRFRAC;
  // Kept apart from the globals, which switch to fixed format for each column of whole numbers and
  // have to return to these for the next one.
  const uint8_t  fittedFormat = layout.format;
  const uint8_t  fittedDigits = layout.formatDigits;
  const int32_t  x0           = layout.x;

  if(toDisplay) {
    clearBeforeDrawing(shape.editor, shape.rows, font, prefixWidth, regXposition);
  }
  else {
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "[");
  }

  char    text[256];
  real_t  aa, bb, cc;
  for(uint16_t i = 0; i < layout.maxRows; i++) {
    // Counted up from the bottom row: three rows of 32 with the bottom at 136 lie at 72, 104 and
    // 136.
    const int32_t y = layout.y - (layout.maxRows - 1 - i) * rowHeight;
    int32_t colX = bracketWidth;
    if(toDisplay) {
      drawText(leftBracketOf(i, layout.maxRows), font, x0 + 5, y, false, false, false);
      if(layout.leftEllipsis) {
        drawText(leftEllipsisText, font, x0 + 5 + bracketWidth, y, false, true, true);
      }
    }
    if(layout.leftEllipsis) {
      colX += widthOf(leftEllipsisText, font);
    }
    const uint16_t lastColumn = (uint16_t)(layout.maxCols + (layout.rightEllipsis ? 1 : 0));
    for(uint16_t j = 0; j < lastColumn; j++) {
      const bool extraColumn = j == layout.maxCols;
      if(!extraColumn && layout.integerColumn[j]) {
        displayFormat       = DF_FIX;
        displayFormatDigits = 0;
      }
      else {
        displayFormat       = fittedFormat;
        displayFormatDigits = fittedDigits;
      }
      // The column of the right ellipsis has no entry in the width and pad arrays. Reading one
      // there would take leftovers or pass the end when the maximum number of columns is shown.
      const int16_t width = extraColumn ? 0 : layout.colWidth[j];
      const int16_t pad   = extraColumn ? 0 : layout.rPadWidth[i * MATRIX_MAX_COLUMNS + j];
      bool reverse = false;
      if(isEllipsisCell(&shape, i, j, layout.maxRows, layout.maxCols, layout.rightEllipsis)) {
        snprintf(text, sizeof(text), "%s", realEllipsisText);
      }
      else {
        const int32_t ii = (int32_t)(shape.sRow + i) * shape.cols + shape.sCol + j;
        uint8_t tag = amNone;
        displayVectorAngle(matrix, (int16_t)(shape.sCol + j), shape.rows, shape.cols, &tag);
        const int16_t nDigits = displayFormat == DF_ALL ? layout.digits : 15;
        real34_t value;
        extractVectorElement34(matrix, (int16_t)(shape.sCol + j), ii, shape.rows, shape.cols, &value, tag, nDigits, &aa, &bb, &cc);
        real34ToDisplayString(&value, tag, text, font, width, nDigits, true, true, irfrac);
        if(layout.cut) {
          cutWithEllipsis(text, font, width);
        }
        if(shape.editor && shape.sRow + i == shape.cursorRow && shape.sCol + j == shape.cursorCol && toDisplay) {
          // The rectangle is filled first and the text drawn over it in reverse. The other order
          // would cover the digits.
          lcd_fill_rect((uint32_t)(x0 + 5 + colX), (uint32_t)y, (uint32_t)width, (uint32_t)rowHeight, 1);
          reverse = true;
        }
      }
      if(toDisplay) {
        // The text ends at the column's right edge less its pad. In a column of 37, "1.5" of width
        // 20 and pad 8 starts at 37 - 21 - 8 = 8 and "22.25" at 0, which puts both radix marks at
        // 16.
        const int32_t x = extraColumn ? x0 + 5 + colX - widthOf(" ", font) : x0 + 5 + colX + width - (widthOf(text, font) + 1) - pad;
        drawText(text, font, x, y, reverse, true, false);
      }
      else {
        appendText(errorMessage, ERROR_MESSAGE_LENGTH, j == 0 ? "" : " ");
        appendText(errorMessage, ERROR_MESSAGE_LENGTH, text);
      }
      colX += width + gap - 1;
    }
    if(toDisplay) {
      drawText(rightBracketOf(i, layout.maxRows, endText), font, x0 + bracketWidth + layout.baseWidth, y, false, false, false);
      if(shape.columnVector) {
        drawText(transposedMarkText, font, x0 + bracketWidth + widthOf(endText, font) + layout.baseWidth, y, false, false, false);
      }
    }
  }
  // The text form gets its closing bracket after the loop, with the same end marks the screen
  // shows.
  if(!toDisplay) {
    appendText(errorMessage, ERROR_MESSAGE_LENGTH, endText);
    if(shape.columnVector) {
      appendText(errorMessage, ERROR_MESSAGE_LENGTH, transposedMarkText);
    }
  }
  putSettingsBack(&caller);
}

bool realMatrixToOneLineText(const real34Matrix_t *matrix, char *text, size_t size) {
  matrixShape_t shape;
  shapeOf(&matrix->header, false, &shape);
  // Several rows or the editor's matrix would be drawn on the screen by showRealMatrix instead of
  // written as text, so they are refused first. A column vector passes, as it has one row once
  // turned. The text is built in errorMessage, whose former contents are lost.
  if(shape.rows != 1 || isEditorMatrix(matrix)) {
    return false;
  }
  showRealMatrix(matrix, 0, false, true);
  snprintf(text, size, "%s", errorMessage);
  return true;
}

// For registers holding a real vector of two or three elements; others answer false and leave
// displayString alone. displayString must offer ERROR_MESSAGE_LENGTH bytes.
bool vectorToDisplayString(calcRegister_t regist, char *displayString) {
  if(getRegisterDataType(regist) != dtReal34Matrix) {
    return false;
  }
  const matrixHeader_t *header = REGISTER_MATRIX_HEADER(regist);
  if(!isVectorShape((uint16_t)header->matrixRows, (uint16_t)header->matrixColumns)) {
    return false;
  }
  real34Matrix_t matrix;
  linkToRealMatrixRegister(regist, &matrix);
  char savedErrorMessage[ERROR_MESSAGE_LENGTH];
  // The text is assembled in errorMessage, so a message standing there is saved first and put back
  // afterwards.
  memcpy(savedErrorMessage, errorMessage, ERROR_MESSAGE_LENGTH);
  const bool built = realMatrixToOneLineText(&matrix, displayString, ERROR_MESSAGE_LENGTH);
  memcpy(errorMessage, savedErrorMessage, ERROR_MESSAGE_LENGTH);
  return built;
}

// ---------------------------------------------------------------------------
// Complex matrices
// ---------------------------------------------------------------------------

// The two parts of element ii as shown: real and imaginary parts, or in
// polar mode magnitude and angle in angleMode.
static void complexParts(const complex34Matrix_t *matrix, int32_t ii, bool polarMode, uint8_t angleMode, real34_t *re, real34_t *im) {
  const complex34_t *element = &matrix->matrixElements[ii];
  real34Copy(re, &element->re);
  real34Copy(im, &element->im);
  if(polarMode) {
    real_t a, b, magnitude, angle;
    real34ToReal(re, &a);
    real34ToReal(im, &b);
    // The angle comes in radians and is converted to the unit shown: 3 + 4i gives magnitude 5 and
    // about 53.13 in degrees. Both steps use 39 digits and round to 34 only at the end.
    realRectangularToPolar(&a, &b, &magnitude, &angle, &ctxtReal39);
    convertAngleFromTo(&angle, amRadian, angleMode, &ctxtReal39);
    realToReal34(&magnitude, re);
    realToReal34(&angle, im);
  }
}

// The text between the two parts; unit must hold 16 bytes. Outside polar mode it begins with a
// plus, which the drawing overwrites for a negative imaginary part. It depends on FLAG_MULTx, so
// it has to be built again after the fit may have cleared that flag.
static void complexUnitText(char *unit, bool polarMode) {
  if(polarMode) {
    snprintf(unit, 16, "%s", polarUnitText);
  }
  else {
    snprintf(unit, 16, "+%s%s", getSystemFlag(FLAG_CPXj) ? STD_op_j : STD_op_i, getSystemFlag(FLAG_MULTx) ? STD_CROSS : STD_DOT);
  }
}

// Measures the two parts of each element apart, so that a column lines up its real and its
// imaginary parts separately. As for real matrices, only DF_ALL lowers the digit count until the
// total fits. There is no change to an exponent format here, so the answer is not negated.
int16_t getComplexMatrixColumnWidths(const complex34Matrix_t *matrix, int16_t prefixWidth, const font_t *font, int16_t *colWidth, int16_t *colWidth_r,
                                     int16_t *colWidth_i, int16_t *rPadWidth_r, int16_t *rPadWidth_i, int16_t *digits, uint16_t maxCols, uint8_t angleMode,
                                     bool polarMode) {
  matrixShape_t shape;
  shapeOf(&matrix->header, isEditorMatrix(matrix), &shape);
  const uint16_t rowLength = shape.cols;
  const uint16_t cols      = minimum(minimum(maxCols, rowLength), MATRIX_MAX_COLUMNS);
  const uint16_t maxRows   = minimum(shape.rows, MATRIX_MAX_ROWS);
  const int16_t  maxWidth  = (int16_t)(MATRIX_LINE_WIDTH - prefixWidth);
  const int16_t  gap       = widthOf(columnGapText, font);
  const uint8_t  callerFormat = displayFormat;
  if(cols == 0 || maxRows == 0) {
    return 0;
  }
  char unit[16];
  complexUnitText(unit, polarMode);
  const int16_t unitWidth = widthOf(unit, font);
  const bool exponentAnchor = displayFormat == DF_ENG || (displayFormat == DF_ALL && getSystemFlag(FLAG_ENGOVR));

  int16_t total = 0;
  int16_t leftR[MATRIX_MAX_COLUMNS], rightR[MATRIX_MAX_COLUMNS], leftI[MATRIX_MAX_COLUMNS], rightI[MATRIX_MAX_COLUMNS];
  char    text[256];
  for(int16_t k = startDigits(maxRows, cols); k > 0; k--) {
    if(callerFormat == DF_ALL) {
      *digits = k;
    }
    const int16_t nDigits = callerFormat == DF_ALL ? k : 15;
    memset(leftR, 0, sizeof(leftR));
    memset(rightR, 0, sizeof(rightR));
    memset(leftI, 0, sizeof(leftI));
    memset(rightI, 0, sizeof(rightI));
    for(uint16_t i = 0; i < maxRows; i++) {
      for(uint16_t j = 0; j < cols; j++) {
        const int32_t ii = (int32_t)(shape.sRow + i) * rowLength + shape.sCol + j;
        real34_t re, im;
        complexParts(matrix, ii, polarMode, angleMode, &re, &im);
        const bool reNegative = real34IsNegative(&re);
        real34SetPositiveSign(&re);
        real34ToDisplayString(&re, amNone, text, font, maxWidth, nDigits, true, true, LIMITIRFRAC);
        rPadWidth_r[i * MATRIX_MAX_COLUMNS + j] = measurePart(text, font, reNegative, exponentAnchor, &leftR[j], &rightR[j]);
        bool imNegative = false;
        if(polarMode) {
          // An angle is measured with its sign, which is drawn as part of it. An imaginary part is
          // measured without, because its sign goes into the unit text.
          real34ToDisplayString(&im, angleMode, text, font, maxWidth, nDigits, true, false, LIMITIRFRAC);
        }
        else {
          imNegative = real34IsNegative(&im);
          real34SetPositiveSign(&im);
          real34ToDisplayString(&im, amNone, text, font, maxWidth, nDigits, true, false, LIMITIRFRAC);
        }
        rPadWidth_i[i * MATRIX_MAX_COLUMNS + j] = measurePart(text, font, imNegative, exponentAnchor, &leftI[j], &rightI[j]);
      }
    }
    settlePads(rPadWidth_r, maxRows, cols, leftR, rightR, colWidth_r);
    settlePads(rPadWidth_i, maxRows, cols, leftI, rightI, colWidth_i);
    total = 0;
    for(uint16_t j = 0; j < cols; j++) {
      // A column of 37 for the real parts, 30 for the imaginary ones and a unit of 14 takes 81.
      // The unit is left out if the imaginary side has no width.
      colWidth[j] = (int16_t)(colWidth_r[j] + (colWidth_i[j] > 0 ? colWidth_i[j] + unitWidth : 0));
      total       = (int16_t)(total + colWidth[j] + 2 * gap);
    }
    total = (int16_t)(total - gap);
    if(callerFormat != DF_ALL || total <= maxWidth) {
      break;
    }
  }
  return total;
}

typedef struct {
  const font_t *font;
  uint16_t      maxRows;
  uint16_t      maxCols;
  bool          leftEllipsis;
  bool          rightEllipsis;
  int16_t       colWidth[MATRIX_MAX_COLUMNS];
  int16_t       colWidth_r[MATRIX_MAX_COLUMNS];
  int16_t       colWidth_i[MATRIX_MAX_COLUMNS];
  int16_t       rPadWidth_r[MATRIX_MAX_ROWS * MATRIX_MAX_COLUMNS];
  int16_t       rPadWidth_i[MATRIX_MAX_ROWS * MATRIX_MAX_COLUMNS];
  int16_t       digits;
  int16_t       baseWidth;
  int16_t       y;
  // Set when even one column is too wide. Only the imaginary part, or the angle, is then shortened
  // with an ellipsis.
  bool          cut;
} complexLayout_t;

// Like fitRealMatrix, with one more step: after the numeric font it lowers exponentLimit to 99,
// and only then turns to SCI 2. The settings it ends with stay in force for the drawing, so the
// caller must have kept its own and put them back.
static void fitComplexMatrix(const complex34Matrix_t *matrix, matrixShape_t *shape, int16_t prefixWidth, bool regXposition, uint8_t angleMode, bool polarMode,
                             const displaySettings_t *caller, complexLayout_t *layout) {
  const int16_t maxWidth = (int16_t)(MATRIX_LINE_WIDTH - prefixWidth);
  layout->maxRows = minimum(shape->rows, MATRIX_MAX_ROWS);
  resetColumns(shape, &layout->maxCols);
  layout->font = startingFont(shape);
  layout->cut  = false;
  bool sci2    = false;

  for(;;) {
    layout->y = bottomRowY(shape->editor, true, layout->font, layout->maxRows, prefixWidth, regXposition);
    const int16_t base = ellipsesOf(shape, layout->maxCols, layout->font, complexEllipsisText, &layout->leftEllipsis, &layout->rightEllipsis);
    layout->digits = caller->digits;
    int16_t total = (int16_t)(base + getComplexMatrixColumnWidths(matrix, prefixWidth, layout->font, layout->colWidth, layout->colWidth_r, layout->colWidth_i,
                                                                  layout->rPadWidth_r, layout->rPadWidth_i, &layout->digits, layout->maxCols, angleMode,
                                                                  polarMode));
    if(total > maxWidth || layout->leftEllipsis || (layout->rightEllipsis && layout->font == &numericFont)) {
      if(layout->font == &numericFont) {
        putSettingsBack(caller);
        layout->font = &standardFont;
        continue;
      }
      if(exponentLimit > 99) {
        // Tried once, since the condition fails afterwards. The font change that restores the
        // caller's limit comes earlier and does not come again.
        exponentLimit = 99;
        continue;
      }
      if(!sci2) {
        sci2                = true;
        displayFormat       = DF_SCI;
        displayFormatDigits = 2;
        // The product signs become dots, in the unit text as well. The widths must be measured
        // after this, which is why the measuring is repeated here.
        clearSystemFlag(FLAG_MULTx);
        total = (int16_t)(base + getComplexMatrixColumnWidths(matrix, prefixWidth, layout->font, layout->colWidth, layout->colWidth_r, layout->colWidth_i,
                                                              layout->rPadWidth_r, layout->rPadWidth_i, &layout->digits, layout->maxCols, angleMode, polarMode));
      }
      if(total > maxWidth) {
        if(layout->maxCols > 1) {
          layout->maxCols--;
          continue;
        }
        layout->cut = true;
        const int16_t excess = (int16_t)(total - maxWidth);
        layout->colWidth[0]   = (int16_t)(layout->colWidth[0] - excess);
        // The whole excess comes off the imaginary side and the real part keeps its width.
        // colWidth shrinks by the same amount to place what follows.
        layout->colWidth_i[0] = (int16_t)(layout->colWidth_i[0] - excess);
        if(layout->colWidth_i[0] < 1) {
          layout->colWidth_i[0] = 1;
        }
        for(uint16_t i = 0; i < layout->maxRows; i++) {
          layout->rPadWidth_i[i * MATRIX_MAX_COLUMNS] = 0;
        }
      }
    }
    // The complex scrolling needs no ellipsis
    if(scrolledToCursor(shape, layout->maxCols, true, true)) {
      resetColumns(shape, &layout->maxCols);
      layout->font = &standardFont;
      continue;
    }
    layout->baseWidth = base;
    break;
  }
  layout->baseWidth = (int16_t)(layout->baseWidth + shownColumnsWidth(layout->colWidth, layout->maxCols, layout->font));
}

// Draws only; there is no text form. The fit works on this shape directly, so an offset moved
// towards the cursor is already in it when the elements are read.
void showComplexMatrix(const complex34Matrix_t *matrix, int16_t prefixWidth, uint8_t angleMode, bool polarMode, bool regXposition) {
  matrixShape_t shape;
  shapeOf(&matrix->header, isEditorMatrix(matrix), &shape);
  if(shape.rows == 0 || shape.cols == 0 || matrix->matrixElements == nullptr) {
    return;
  }
  displaySettings_t caller;
  keepSettings(&caller);
  complexLayout_t layout;
  fitComplexMatrix(matrix, &shape, prefixWidth, regXposition, angleMode, polarMode, &caller, &layout);
  const font_t  *font         = layout.font;
  const int16_t  rowHeight    = rowHeightOf(font);
  const int16_t  gap          = widthOf(columnGapText, font);
  const int16_t  bracketWidth = widthOf("[", font);
  // Read after the fit, which may have left DF_ALL. The digit count found in the search applies
  // only while that format is still set.
  const int16_t  nDigits      = displayFormat == DF_ALL ? layout.digits : 15;

  int32_t x0;
  if(!regXposition && prefixWidth > 0) {
    x0 = prefixWidth;
  }
  else if(shape.editor) {
    x0 = 0;
  }
  else {
    // Right-aligned at 400, with both brackets and, for a column vector, the transposed mark
    // measured as one text.
    x0 = 400 - (layout.baseWidth + widthOf(shape.columnVector ? "[]" STD_SUP_BOLD_T : "[]", font) + (font == &numericFont ? 1 : 0));
  }
  clearBeforeDrawing(shape.editor, shape.rows, font, prefixWidth, regXposition);

  char unit[16];
  complexUnitText(unit, polarMode);
  const int16_t unitWidth = widthOf(unit, font);
  char text[256];
  for(uint16_t i = 0; i < layout.maxRows; i++) {
    const int32_t y = layout.y - (layout.maxRows - 1 - i) * rowHeight;
    int32_t colX = bracketWidth;
    drawText(leftBracketOf(i, layout.maxRows), font, x0 + 1, y, false, false, false);
    if(layout.leftEllipsis) {
      drawText(leftEllipsisText, font, x0 + bracketWidth, y, false, true, true);
      colX += widthOf(leftEllipsisText, font);
    }
    const uint16_t lastColumn = (uint16_t)(layout.maxCols + (layout.rightEllipsis ? 1 : 0));
    for(uint16_t j = 0; j < lastColumn; j++) {
      const bool extraColumn = j == layout.maxCols;
      if(isEllipsisCell(&shape, i, j, layout.maxRows, layout.maxCols, layout.rightEllipsis)) {
        const int32_t x = extraColumn ? x0 + colX + gap - (widthOf(complexEllipsisText, font) + 1)
                                      : x0 + colX + layout.colWidth_r[j] - (widthOf(complexEllipsisText, font) + 1) - layout.rPadWidth_r[i * MATRIX_MAX_COLUMNS + j];
        drawText(complexEllipsisText, font, x, y, false, true, false);
        if(!extraColumn) {
          colX += layout.colWidth[j] + gap;
        }
        continue;
      }
      const int32_t ii = (int32_t)(shape.sRow + i) * shape.cols + shape.sCol + j;
      real34_t re, im;
      complexParts(matrix, ii, polarMode, angleMode, &re, &im);
      const bool reverse = shape.editor && shape.sRow + i == shape.cursorRow && shape.sCol + j == shape.cursorCol;
      if(reverse) {
        lcd_fill_rect((uint32_t)(x0 + colX), (uint32_t)y, (uint32_t)layout.colWidth[j], (uint32_t)rowHeight, 1);
      }
      real34ToDisplayString(&re, amNone, text, font, layout.colWidth_r[j], nDigits, true, true, LIMITIRFRAC);
      drawText(text, font, x0 + colX + layout.colWidth_r[j] - (widthOf(text, font) + 1) - layout.rPadWidth_r[i * MATRIX_MAX_COLUMNS + j], y, reverse, true, false);

      char shownUnit[16];
      // A new copy for each element, since the sign written into it must not reach the next one.
      // In polar mode the first byte belongs to a spacing glyph and is left as it is.
      snprintf(shownUnit, sizeof(shownUnit), "%s", unit);
      if(!polarMode && real34IsNegative(&im)) {
        shownUnit[0] = '-';
        real34SetPositiveSign(&im);
      }
      // Aligned to the right, so a minus of another width than the plus moves the start and leaves
      // the rest of the unit against the imaginary part.
      drawText(shownUnit, font, x0 + colX + layout.colWidth_r[j] + unitWidth - widthOf(shownUnit, font), y, reverse, true, false);

      real34ToDisplayString(&im, polarMode ? (uint32_t)angleMode : (uint32_t)amNone, text, font, layout.colWidth_i[j], nDigits, true, false, LIMITIRFRAC);
      if(layout.cut) {
        cutWithEllipsis(text, font, layout.colWidth_i[j]);
      }
      int32_t x = x0 + colX + layout.colWidth_r[j] + unitWidth;
      // Before a right ellipsis the last column's imaginary part begins directly after its unit.
      // Elsewhere it is set to the right with its pad, so that the anchors line up.
      if(!(j == layout.maxCols - 1 && layout.rightEllipsis)) {
        x += layout.colWidth_i[j] - (widthOf(text, font) + 1) - layout.rPadWidth_i[i * MATRIX_MAX_COLUMNS + j];
      }
      drawText(text, font, x, y, reverse, true, false);
      colX += layout.colWidth[j] + gap;
    }
    drawText(layout.maxRows == 1 ? "]" : rightBracketOf(i, layout.maxRows, "]"), font, x0 + bracketWidth + layout.baseWidth - 1, y, false, false, false);
    if(shape.columnVector) {
      drawText(transposedMarkText, font, x0 + widthOf("[]", font) + layout.baseWidth, y, false, false, false);
    }
  }
  putSettingsBack(&caller);
}

// ---------------------------------------------------------------------------
// The register line of X
// ---------------------------------------------------------------------------

void drawMatrixInRegister(calcRegister_t regist, int16_t prefixWidth, bool regXposition) {
  // The register must hold a matrix: whatever is not a complex one is taken as real. The
  // register's tag supplies the angle mode in its low four bits and the polar form in amPolar,
  // while a real matrix carries both in its own header.
  if(getRegisterDataType(regist) == dtComplex34Matrix) {
    complex34Matrix_t matrix;
    linkToComplexMatrixRegister(regist, &matrix);
    const uint32_t tag = getRegisterTag(regist);
    showComplexMatrix(&matrix, prefixWidth, (uint8_t)(tag & 0x0F), (tag & amPolar) != 0, regXposition);
  }
  else {
    real34Matrix_t matrix;
    linkToRealMatrixRegister(regist, &matrix);
    showRealMatrix(&matrix, prefixWidth, true, regXposition);
  }
}
