// Draws the background pictures of the calculator face from the window's own
// key geometry, so that the wells of the picture always lie under the keys:
//   faceGenerator <folder>
// writes one portrait picture <family>.png and one landscape picture
// <family>short.png per keyboard family (Pelmo, Fyrel, Ilvo, Mofra, Yelt,
// Zarn) into the folder, each with the family's name and the wells of its
// shift keys marked in the shift's colour, as the family's built-in layout
// has them. Exit status 0 when every picture was written, 1 otherwise.
#include "pelmo-gtk/faceLayout.h"

#include "core/itemNumbers.h"
#include "keyboard/keyboardLayoutTables.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

struct colour {
  double r, g, b;
};

void setColour(cairo_t *cr, colour c) {
  cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

void roundedRectangle(cairo_t *cr, double x, double y, double w, double h, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

const colour wellColour   = {0.07, 0.08, 0.09};
const colour fShiftColour = {0.95, 0.55, 0.15};
const colour gShiftColour = {0.25, 0.60, 0.95};

// A recess a little larger than the button it holds; the well of a shift key
// in the shift's colour (the combined f/g key: f on the left half, g on the
// right).
void well(cairo_t *cr, double x, double y, double w, double h, int16_t shift = 0) {
  roundedRectangle(cr, x - 3, y - 2, w + 6, h + 5, 7);
  setColour(cr, shift == ITM_SHIFTf ? fShiftColour : shift == ITM_SHIFTg ? gShiftColour : shift == KEY_fg ? fShiftColour : wellColour);
  cairo_fill(cr);
  if(shift == KEY_fg) {
    cairo_save(cr);
    cairo_rectangle(cr, x + w / 2, y - 2, w / 2 + 3, h + 5);
    cairo_clip(cr);
    roundedRectangle(cr, x - 3, y - 2, w + 6, h + 5, 7);
    setColour(cr, gShiftColour);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  roundedRectangle(cr, x - 3, y + h + 1, w + 6, 2, 1);
  setColour(cr, {0.30, 0.33, 0.37});
  cairo_fill(cr);
}

bool drawFace(const std::string &file, bool landscape, const char *brand, colour accent, const calcKey_t *layout) {
  const int width = faceWidth(landscape);
  const int height = faceHeight(landscape);
  cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t *cr = cairo_create(surface);

  // The case.
  cairo_pattern_t *body = cairo_pattern_create_linear(0, 0, 0, height);
  cairo_pattern_add_color_stop_rgb(body, 0, 0.19, 0.21, 0.24);
  cairo_pattern_add_color_stop_rgb(body, 1, 0.11, 0.12, 0.14);
  cairo_set_source(cr, body);
  cairo_paint(cr);
  cairo_pattern_destroy(body);
  roundedRectangle(cr, 4.5, 4.5, width - 9, height - 9, 18);
  cairo_set_line_width(cr, 1.5);
  setColour(cr, {0.36, 0.39, 0.43});
  cairo_stroke(cr);

  // The name of the calculator above the LCD.
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 24);
  setColour(cr, accent);
  cairo_move_to(cr, FACE_LCD_X, FACE_LCD_Y - 26);
  cairo_show_text(cr, brand);
  cairo_set_font_size(cr, 11);
  setColour(cr, {0.62, 0.65, 0.69});
  cairo_show_text(cr, "   RPN SCIENTIFIC");

  // The bezel of the LCD.
  roundedRectangle(cr, FACE_LCD_X - 12, FACE_LCD_Y - 12, FACE_LCD_WIDTH + 24, FACE_LCD_HEIGHT + 24, 10);
  setColour(cr, {0.04, 0.05, 0.06});
  cairo_fill(cr);
  cairo_rectangle(cr, FACE_LCD_X - 1.5, FACE_LCD_Y - 1.5, FACE_LCD_WIDTH + 3, FACE_LCD_HEIGHT + 3);
  cairo_set_line_width(cr, 1);
  setColour(cr, {0.25, 0.27, 0.30});
  cairo_stroke(cr);
  cairo_rectangle(cr, FACE_LCD_X, FACE_LCD_Y, FACE_LCD_WIDTH, FACE_LCD_HEIGHT);
  setColour(cr, {0.878, 0.878, 0.878});
  cairo_fill(cr);

  // The softkeys, with a tick from each up to the LCD's column of it.
  for(int i = 0; i < FACE_SOFTKEY_COUNT; i++) {
    const double x = FACE_SOFTKEY_X0 + FACE_SOFTKEY_PITCH * i;
    setColour(cr, accent);
    cairo_rectangle(cr, x + FACE_SOFTKEY_WIDTH / 2.0 - 8, FACE_SOFTKEY_Y - 14, 16, 3);
    cairo_fill(cr);
    well(cr, x, FACE_SOFTKEY_Y, FACE_SOFTKEY_WIDTH, FACE_SOFTKEY_HEIGHT);
  }

  // The key field.
  const double fieldX = faceKeyX0(landscape) - 16;
  const double fieldY = faceRowY(2, landscape) - (landscape ? 26 : 30);
  const double fieldW = 390 + 47 + 32;
  const double fieldH = faceRowY(8, landscape) + FACE_KEY_HEIGHT + 22 - fieldY;
  roundedRectangle(cr, fieldX, fieldY, fieldW, fieldH, 14);
  setColour(cr, {0.15, 0.16, 0.18});
  cairo_fill(cr);
  roundedRectangle(cr, fieldX + 0.5, fieldY + 0.5, fieldW - 1, fieldH - 1, 14);
  setColour(cr, {0.27, 0.29, 0.33});
  cairo_stroke(cr);
  // The accent line between the upper and the lower keys.
  setColour(cr, accent);
  cairo_rectangle(cr, fieldX + 12, faceRowY(5, landscape) - 30, fieldW - 24, 1.5);
  cairo_fill(cr);

  for(uint8_t k = 0; k < FACE_KEY_COUNT; k++) {
    const int16_t item = layout[k].primary;
    const int16_t shift = (item == ITM_SHIFTf || item == ITM_SHIFTg || item == KEY_fg) ? item : (int16_t)0;
    well(cr, faceKeyX(k, landscape), faceKeyY(k, landscape), faceKeys[k].width, FACE_KEY_HEIGHT, shift);
  }

  cairo_destroy(cr);
  const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
  cairo_surface_destroy(surface);
  if(status != CAIRO_STATUS_SUCCESS) {
    fprintf(stderr, "faceGenerator: cannot write %s: %s\n", file.c_str(), cairo_status_to_string(status));
    return false;
  }
  return true;
}

} // namespace

int main(int argc, char **argv) {
  if(argc != 2) {
    fprintf(stderr, "usage: faceGenerator <folder>\n");
    return 1;
  }
  const std::string folder = argv[1];
  // The family's picture serves each of its models; the Fyrel shows the
  // f and g keys of its f_g layout.
  static const struct {
    const char      *name;
    colour           accent;
    const calcKey_t *layout;
  } families[] = {
    {"Pelmo", {0.36, 0.78, 0.72}, kbd_std_Pelmo},
    {"Fyrel", {0.95, 0.64, 0.24}, kbd_std_Fyrelf_g},
    {"Ilvo",  {0.62, 0.74, 0.36}, kbd_std_Ilvo},
    {"Mofra", {0.78, 0.46, 0.70}, kbd_std_Mofra},
    {"Yelt",  {0.86, 0.80, 0.34}, kbd_std_Yelt},
    {"Zarn",  {0.52, 0.62, 0.90}, kbd_std_Zarn},
  };
  bool ok = true;
  for(const auto &family : families) {
    ok = drawFace(folder + "/" + family.name + ".png", false, family.name, family.accent, family.layout) && ok;
    ok = drawFace(folder + "/" + family.name + "short.png", true, family.name, family.accent, family.layout) && ok;
  }
  return ok ? 0 : 1;
}
