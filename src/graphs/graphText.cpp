/*
 * Prints lines of text on the graph screens at positions kept between calls. print_linestr and
 * print_numberstr share g_line_x and g_line_y, while print_inlinestr moves t_line_x and t_line_y
 * on its own. Texts are offered to graphTextRecorder before they are drawn.
 */
#include "graphs/graphText.h"

#include "display/registerText.h"
#include "pelmo-gtk/hal/lcd.h"
#include "screen/screen.h"

#include <cstdio>
#include <cstring>

int16_t  g_line_x = 0;
int16_t  g_line_y = 0;
uint32_t t_line_x = 0;
uint32_t t_line_y = 0;

void (*graphTextRecorder)(const char *text, uint32_t x, int32_t y) = nullptr;

uint32_t drawGraphText(const char *text, const font_t *font, uint32_t x, int32_t y, bool showLeadingCols, bool showEndingCols, bool bold) {
  if(graphTextRecorder != nullptr) {
    graphTextRecorder(text, x, y);
  }
  return showStringEnhanced(text, font, x, y, vmNormal, showLeadingCols, showEndingCols, 0, 0, 0, bold ? 1 : 0, false);
}

static int32_t widthOf(const char *text) {
  return stringWidthPelmo(text, stdNoEnlarge, 0, true, true);
}

// Appends whole glyphs of line1 to text while the text is narrower than
// limit pixels and the next glyph starts at byte 97 or earlier.
static size_t appendGlyphs(char *text, const char *line1, int32_t limit) {
  size_t length = 0;
  size_t i      = 0;
  while(line1[i] != 0 && i <= 97 && widthOf(text) < limit) {
    const size_t glyph = ((unsigned char)line1[i] >= 0x80 && line1[i + 1] != 0) ? 2 : 1;
    memcpy(text + length, line1 + i, glyph);
    length += glyph;
    i += glyph;
    text[length] = 0;
  }
  return length;
}

void print_linestr(const char *line1, bool line_init) {
  if(line_init) {
    g_line_y = 20;
    g_line_x = 0;
  }
  char         text[224] = "";
  const int32_t limit    = 388 - g_line_x;
  size_t       length    = appendGlyphs(text, line1, limit);
  // The length bound ends the padding inside the 224-byte buffer even if the width is never
  // reached.
  while(widthOf(text) < limit && length < 200) {
    text[length++] = '.';
    text[length]   = 0;
  }
  if(g_line_y <= 239) {
    drawGraphText(text, &standardFont, (uint32_t)g_line_x, g_line_y, true, true, false);
  }
  // A header leaves the row at 20, because print_numberstr moves down before it draws and so puts
  // the next line at row 40.
  if(!line_init) {
    g_line_y += 20;
  }
  if(g_line_y > 220) {
    g_line_y = 40;
    g_line_x += 4;
  }
}

void print_numberstr(const char *line1, bool line_init) {
  if(line_init || g_line_y >= 240) {
    g_line_y = 0;
    g_line_x = 0;
  }
  g_line_y += 20;
  if(g_line_y < 240) {
    // Recorded here as one whole line, since the loop below draws single characters without
    // drawGraphText.
    if(graphTextRecorder != nullptr) {
      graphTextRecorder(line1, 0, g_line_y);
    }
    for(size_t k = 0; line1[k] != 0 && g_line_x <= 392; k++) {
      const char glyph[2] = {line1[k], 0};
      g_line_x = (int16_t)showString(glyph, &standardFont, (uint32_t)(8 * k), g_line_y, vmNormal, true, true);
    }
  }
  // The loop used it as the column reached; print_linestr reads it as a starting column.
  g_line_x = 0;
}

void print_inlinestr(const char *line1, bool endline) {
  char text[224] = "";
  appendGlyphs(text, line1, 388 - (int32_t)t_line_x);
  if(t_line_y <= 239) {
    t_line_x = drawGraphText(text, &standardFont, t_line_x, (int32_t)t_line_y, true, true, false);
  }
  // The row advances without wrapping, so the caller sets t_line_y for a new page.
  if(endline) {
    t_line_y += 20;
    t_line_x = 0;
  }
}

void print_Register_line(calcRegister_t regist, const char *before, const char *after, bool line_init) {
  char value[200];
  if(!copyRegisterToClipboardString(regist, value, sizeof(value), false)) {
    value[0] = 0;
  }
  char line[400];
  snprintf(line, sizeof(line), "%s%s%s", before, value, after);
  print_numberstr(line, line_init);
}
