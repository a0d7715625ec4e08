// The calculator window on a virtual display: its construction (sizes,
// places, names, tooltips, background picture), the LCD picture as the
// frame buffer fills it and as the window paints it, the clipboard images,
// the key views and the placement of the captions, the activity settle
// timer, the widget names and the UTF-8 self-test; script commands in a run
// with the window (its picture after each command, the PC keys they post);
// zero-length clicks, whose press and release come in one burst.
#include "support/calculatorFixture.h"
#include "support/programTestFixture.h"
#include "support/gtkMainLoop.h"
#include "support/scratchFolder.h"

#include "core/entryState.h"
#include "core/longIntegerRegisters.h"
#include "core/programLabels.h"
#include "core/programState.h"
#include "core/progress.h"
#include "core/temporaryInformation.h"
#include "keyboard/calcModes.h"
#include "keyboard/keyHandling.h"
#include "keyboard/keyboard.h"
#include "pelmo-gtk/commandLine.h"
#include "keyboard/keyboardLayouts.h"
#include "pelmo-gtk/faceLayout.h"
#include "pelmo-gtk/gtkGui.h"
#include "pelmo-gtk/hal/halGtk.h"
#include "pelmo-gtk/hal/hal.h"
#include "pelmo-gtk/hal/lcd.h"
#include "pelmo-gtk/keyCaptions.h"
#include "pelmo-gtk/labelConsistency.h"
#include "pelmo-gtk/pcKeyboardGtk.h"
#include "core/registerValueConversions.h"
#include "screen/screen.h"
#include "menus/softkeyPress.h"
#include "menus/softkeyStateMachine.h"
#include "menus/softmenus.h"
#include "settings/fileLayer.h"
#include "ui/tam.h"
#include "ulmet/dslEngine.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gdk/gdkx.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using gtkMainLoop::drain;
using gtkMainLoop::runFor;

void ensureWindow(void) {
  static bool built = false;
  if(built) {
    return;
  }
  built = true;
  calcModel = USER_Fyrelf_g;   // the tooltips and the picture of the Fyrel layouts
  setupUI();
  calcModeAimGui();
  drain();
  calcModeNormalGui();
  // Wait until the window has its size.
  for(int i = 0; i < 200 && gtk_widget_get_allocated_width(frmCalc) < 100; i++) {
    runFor(10);
  }
  runFor(50);
}

cairo_surface_t *render(GtkWidget *widget, int width, int height) {
  cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t *cr = cairo_create(surface);
  gtk_widget_draw(widget, cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  return surface;
}

uint32_t pixelOf(cairo_surface_t *surface, int x, int y) {
  const unsigned char *data = cairo_image_surface_get_data(surface);
  return ((const uint32_t *)(data + (size_t)y * cairo_image_surface_get_stride(surface)))[x] & 0xFFFFFFu;
}

uint32_t pixbufPixel(GdkPixbuf *picture, int x, int y) {
  const guchar *p = gdk_pixbuf_get_pixels(picture) + (size_t)y * gdk_pixbuf_get_rowstride(picture) + (size_t)x * gdk_pixbuf_get_n_channels(picture);
  return ((uint32_t)p[0] << 16) | ((uint32_t)p[1] << 8) | p[2];
}

uint32_t expectedLcdPixel(int x, int y) {
  return lcd_buffer_pixel_on((uint32_t)x, (uint32_t)y) ? LCD_DARK_PIXEL : LCD_LIGHT_PIXEL;
}

// How many pixels of the frame-buffer rows y0 to y1 - 1 the picture, with the
// LCD at (left, top), shows otherwise.
int pictureMismatches(cairo_surface_t *picture, int left, int top, int y0 = 0, int y1 = SCREEN_HEIGHT) {
  int mismatches = 0;
  for(int y = y0; y < y1; y++) {
    for(int x = 0; x < SCREEN_WIDTH; x++) {
      mismatches += pixelOf(picture, left + x, top + y) != expectedLcdPixel(x, y);
    }
  }
  return mismatches;
}

void childPlace(GtkWidget *widget, int *x, int *y) {
  gtk_container_child_get(GTK_CONTAINER(grid), widget, "x", x, "y", y, NULL);
}

int requestedWidth(GtkWidget *widget) {
  int w, h;
  gtk_widget_get_size_request(widget, &w, &h);
  return w;
}

std::string tooltip(GtkWidget *widget) {
  gchar *text = gtk_widget_get_tooltip_text(widget);
  std::string result = text == nullptr ? "" : text;
  g_free(text);
  return result;
}

// Key code of a key id (row and column digits).
int codeOf(int keyId) {
  static const int rowStart[9] = {0, 0, 0, 6, 12, 17, 22, 27, 32};
  return rowStart[keyId / 10] + keyId % 10 - 1;
}

// The key captions below are those of the Pelmo layout.
class WindowTest : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    ensureWindow();
    savedModel = calcModel;
    calcModel = USER_Pelmo;
  }
  void TearDown() override {
    calcModel = savedModel;
  }
  uint8_t savedModel = USER_Fyrelf_g;
};

TEST_F(WindowTest, theWindowIsBuiltForItsOrientation) {
  GdkMonitor *monitor = gdk_display_get_monitor(gdk_display_get_default(), 0);
  GdkRectangle geometry;
  gdk_monitor_get_geometry(monitor, &geometry);
  EXPECT_EQ(calcLandscape, geometry.height <= 1024);

  int width = 0, height = 0;
  gtk_window_get_default_size(GTK_WINDOW(frmCalc), &width, &height);
  EXPECT_EQ(width, calcLandscape ? 1000 : 526);
  EXPECT_EQ(height, calcLandscape ? 540 : 980);
  EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(frmCalc)), "Fyrel");
  EXPECT_STREQ(gtk_widget_get_name(frmCalc), "mainWindow");
  EXPECT_FALSE(gtk_window_get_resizable(GTK_WINDOW(frmCalc)));
  EXPECT_TRUE(gtk_widget_get_visible(frmCalc));
}

TEST_F(WindowTest, lcdSoftkeysAndKeysStandWhereTheFaceHasThem) {
  int x, y;
  childPlace(screen, &x, &y);
  EXPECT_EQ(x, 63);
  EXPECT_EQ(y, 72);
  for(int i = 0; i < 6; i++) {
    childPlace(softkeyButton[i], &x, &y);
    EXPECT_EQ(x, 45 + 78 * i);
    EXPECT_EQ(y, 376);
    EXPECT_FALSE(gtk_widget_get_focus_on_click(softkeyButton[i]));
    EXPECT_STREQ(gtk_widget_get_name(softkeyButton[i]), "calcKey");
  }

  // Portrait places; landscape keys stand 499 to the right and 420 higher.
  const int dx = calcLandscape ? 499 : 0;
  const int dy = calcLandscape ? -420 : 0;
  struct place {
    int keyId, x, y, width;
  };
  const place places[] = {
    {21, 45, 450, 47}, {26, 435, 450, 47}, {31, 45, 524, 47}, {41, 45, 598, 125}, {42, 201, 598, 47},
    {45, 435, 598, 47}, {51, 45, 673, 47}, {52, 141, 673, 56}, {55, 426, 673, 56}, {65, 426, 748, 56},
    {71, 45, 823, 47}, {81, 45, 898, 47}, {85, 426, 898, 56},
  };
  for(const place &p : places) {
    const int k = codeOf(p.keyId);
    childPlace(keyButton[k], &x, &y);
    EXPECT_EQ(x, p.x + dx) << p.keyId;
    EXPECT_EQ(y, p.y + dy) << p.keyId;
    EXPECT_EQ(requestedWidth(keyButton[k]), p.width) << p.keyId;
  }

  // Alpha twins: 32, at the place of their key; the one of key 71 is 47 wide.
  int twins = 0;
  for(int k = 0; k < 37; k++) {
    if(keyAlphaButton[k] != nullptr) {
      twins++;
      int tx, ty;
      childPlace(keyButton[k], &x, &y);
      childPlace(keyAlphaButton[k], &tx, &ty);
      EXPECT_EQ(tx, x);
      EXPECT_EQ(ty, y);
      EXPECT_EQ(requestedWidth(keyAlphaButton[k]), requestedWidth(keyButton[k]));
    }
  }
  EXPECT_EQ(twins, 32);
  for(int keyId : {41, 45, 51, 61, 81}) {
    EXPECT_EQ(keyAlphaButton[codeOf(keyId)], nullptr) << keyId;
  }
  EXPECT_EQ(keyLabelFa[codeOf(81)], nullptr);
  EXPECT_EQ(requestedWidth(keyAlphaButton[codeOf(71)]), 47);

  // The style sheet gives keys and softkeys the height the face has wells for.
  EXPECT_EQ(gtk_widget_get_allocated_height(keyButton[codeOf(21)]), FACE_KEY_HEIGHT);
  EXPECT_EQ(gtk_widget_get_allocated_height(keyButton[codeOf(85)]), FACE_KEY_HEIGHT);
  EXPECT_EQ(gtk_widget_get_allocated_height(softkeyButton[0]), FACE_SOFTKEY_HEIGHT);
  EXPECT_EQ(gtk_widget_get_allocated_width(keyButton[codeOf(41)]), 125);

  // Letter captions beside their keys; none in the container for the first key of rows 5 to 8.
  childPlace(keyLabelL[codeOf(21)], &x, &y);
  EXPECT_EQ(x, 45 + dx + 50);
  EXPECT_EQ(y, 450 + dy + 18);
  childPlace(keyLabelL[codeOf(41)], &x, &y);
  EXPECT_EQ(x, 45 + dx + 129);
  childPlace(keyLabelL[codeOf(52)], &x, &y);
  EXPECT_EQ(x, 141 + dx + 59);
  EXPECT_EQ(y, 673 + dy + 18);
  for(int keyId : {51, 61, 71, 81}) {
    EXPECT_EQ(gtk_widget_get_parent(keyLabelL[codeOf(keyId)]), nullptr) << keyId;
  }
}

TEST_F(WindowTest, tooltipsAndPictureFollowTheLayoutAtConstruction) {
  // Built with a Fyrel layout: the Fyrel columns of the tooltips.
  EXPECT_EQ(tooltip(keyButton[codeOf(21)]), "Q");
  EXPECT_EQ(tooltip(keyAlphaButton[codeOf(21)]), "A");
  EXPECT_EQ(tooltip(keyAlphaButton[codeOf(42)]), "K");
  EXPECT_EQ(tooltip(keyButton[codeOf(71)]), "Dn");
  EXPECT_EQ(tooltip(keyButton[codeOf(45)]), "Backspace");
  EXPECT_EQ(tooltip(keyAlphaButton[codeOf(85)]), "Space");
  EXPECT_EQ(tooltip(softkeyButton[2]), "F3");
  // Keys 35 and 36 of the Fyrel layouts have none.
  EXPECT_FALSE(gtk_widget_get_has_tooltip(keyButton[codeOf(35)]));
  EXPECT_FALSE(gtk_widget_get_has_tooltip(keyAlphaButton[codeOf(36)]));
  EXPECT_EQ(tooltip(screen).rfind("Copy to clipboard:\n CTRL+h: Screen image\n", 0), 0u);
  EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(softkeyButton[0])), "");

  EXPECT_STREQ(modelString, calcLandscape ? "res/Fyrelshort.png" : "res/Fyrel.png");
  GdkPixbuf *face = gtk_image_get_pixbuf(GTK_IMAGE(backgroundImage));
  ASSERT_NE(face, nullptr) << "the face picture was not found";
  EXPECT_EQ(gdk_pixbuf_get_width(face), calcLandscape ? 1000 : 526);
  EXPECT_EQ(gdk_pixbuf_get_height(face), calcLandscape ? 540 : 980);
}

double paintedTop = -1, paintedBottom = -1;

gboolean recordPaintedBand(GtkWidget *widget, cairo_t *cr, gpointer data) {
  (void)widget;
  (void)data;
  double x1, y1, x2, y2;
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  paintedTop = paintedTop < 0 ? y1 : std::min(paintedTop, y1);
  paintedBottom = std::max(paintedBottom, y2);
  return FALSE;
}

// Frame-buffer rows reach the picture bit by bit: byte i, bit j is pixel
// 399 - (8i + j); only the changed rows are painted again.
TEST_F(WindowTest, rowTransferKeepsEveryPixelInPlace) {
  lcd_refresh();
  runFor(30);
  const gulong handler = g_signal_connect_after(screen, "draw", G_CALLBACK(recordPaintedBand), nullptr);
  paintedTop = paintedBottom = -1;
  lcd_fill_rect(0, 10, SCREEN_WIDTH, 2, 0);
  for(int x : {0, 7, 8, 200, 398, 399}) {
    setBlackPixel((uint32_t)x, 10);
  }
  setBlackPixel(5, 11);
  lcd_refresh();
  for(int x = 0; x < SCREEN_WIDTH; x++) {
    const bool dark10 = x == 0 || x == 7 || x == 8 || x == 200 || x == 398 || x == 399;
    EXPECT_EQ(screenData[10 * screenStride + x], dark10 ? LCD_DARK_PIXEL : LCD_LIGHT_PIXEL) << x;
    EXPECT_EQ(screenData[11 * screenStride + x], x == 5 ? LCD_DARK_PIXEL : LCD_LIGHT_PIXEL) << x;
  }
  runFor(40);
  g_signal_handler_disconnect(screen, handler);
  EXPECT_GE(paintedTop, 10.0);
  EXPECT_LE(paintedBottom, 12.0);
  EXPECT_GT(paintedBottom, paintedTop);
}

// A row handed over again the same is not painted again; a row that changed
// back and forth always shows its last bytes.
TEST_F(WindowTest, aRowHandedOverAgainShowsItsLastBytes) {
  uint8_t dark[SCREEN_WIDTH / 8], light[SCREEN_WIDTH / 8];
  memset(dark, 0xFF, sizeof(dark));
  memset(light, 0x00, sizeof(light));
  light[3] = 0x81;   // pixels 399 - 24 and 399 - 31
  for(const uint8_t *pixels : {dark, light, light, dark, light}) {
    halTransferLcdRow(20, pixels);
    for(int x = 0; x < SCREEN_WIDTH; x++) {
      const uint32_t bit = SCREEN_WIDTH - 1 - (uint32_t)x;
      const bool on = (pixels[bit / 8] >> (bit % 8)) & 1;
      ASSERT_EQ(screenData[20 * screenStride + x], on ? LCD_DARK_PIXEL : LCD_LIGHT_PIXEL) << x;
    }
  }
  // The same bytes again ask for no repaint.
  runFor(30);
  const gulong handler = g_signal_connect_after(screen, "draw", G_CALLBACK(recordPaintedBand), nullptr);
  paintedTop = paintedBottom = -1;
  halTransferLcdRow(20, light);
  runFor(40);
  g_signal_handler_disconnect(screen, handler);
  EXPECT_EQ(paintedTop, -1.0) << "nothing changed, nothing painted";
}

// The stack drawn by the screen code shows in the LCD area, in the window.
TEST_F(WindowTest, theLcdAreaShowsTheStack) {
  setStack("123.5", "-7", "0.25", "1e10");
  refreshScreen(0);
  lcd_refresh();
  runFor(30);

  // Every register line has dark pixels.
  for(int top : {Y_POSITION_OF_REGISTER_T_LINE, Y_POSITION_OF_REGISTER_Z_LINE, Y_POSITION_OF_REGISTER_Y_LINE, Y_POSITION_OF_REGISTER_X_LINE}) {
    int darkPixels = 0;
    for(int y = top; y < top + REGISTER_LINE_HEIGHT; y++) {
      for(int x = 0; x < SCREEN_WIDTH; x++) {
        darkPixels += lcd_buffer_pixel_on((uint32_t)x, (uint32_t)y) != 0;
      }
    }
    EXPECT_GT(darkPixels, 30) << top;
  }

  // The drawing area paints the frame buffer pixel for pixel, in two greys.
  cairo_surface_t *lcd = render(screen, SCREEN_WIDTH, SCREEN_HEIGHT);
  EXPECT_EQ(pictureMismatches(lcd, 0, 0), 0);
  cairo_surface_destroy(lcd);

  // And so does the whole window at the LCD's place.
  int lx = -1, ly = -1;
  ASSERT_TRUE(gtk_widget_translate_coordinates(screen, frmCalc, 0, 0, &lx, &ly));
  EXPECT_EQ(lx, 63);
  EXPECT_EQ(ly, 72);
  const int width = gtk_widget_get_allocated_width(frmCalc);
  const int height = gtk_widget_get_allocated_height(frmCalc);
  ASSERT_GE(width, lx + SCREEN_WIDTH);
  ASSERT_GE(height, ly + SCREEN_HEIGHT);
  cairo_surface_t *window = render(frmCalc, width, height);
  EXPECT_EQ(pictureMismatches(window, lx, ly), 0);
  // Outside the LCD the face is neither of the LCD greys at the body's corner.
  EXPECT_NE(pixelOf(window, 20, 20), LCD_LIGHT_PIXEL);
  cairo_surface_destroy(window);
}

TEST_F(WindowTest, clipboardImagesOfTheScreenAndOfTheMenuBand) {
  setStack("42", "1", "2", "3");
  refreshScreen(0);
  lcd_fill_rect(10, 200, 50, 10, 1);   // something in the menu band
  lcd_refresh();

  GtkClipboard *clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  struct band {
    void (*copy)(void);
    int  y, height;
  };
  for(const band &b : {band{copyScreenToClipboard, 0, 240}, band{copyMenuToClipboard, 170, 70}}) {
    b.copy();
    GdkPixbuf *image = gtk_clipboard_wait_for_image(clipboard);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(gdk_pixbuf_get_width(image), 400);
    EXPECT_EQ(gdk_pixbuf_get_height(image), b.height);
    int mismatches = 0;
    for(int y = 0; y < b.height; y++) {
      for(int x = 0; x < 400; x++) {
        mismatches += pixbufPixel(image, x, y) != expectedLcdPixel(x, b.y + y);
      }
    }
    EXPECT_EQ(mismatches, 0) << b.height;
    g_object_unref(image);
    gchar *text = gtk_clipboard_wait_for_text(clipboard);
    EXPECT_TRUE(text == nullptr || text[0] == 0);
    g_free(text);
  }
}

TEST_F(WindowTest, keyViewsWriteCaptionsFromTheActiveLayout) {
  calcModeNormalGui();
  struct caption {
    int keyId;
    const char *text, *name;
  };
  for(const caption &c : {caption{52, "7", "calcNumericKey"}, caption{83, ".", "calcNumericKey"}, caption{55, "\xc3\xb7", "calcNumericKey"},
                          caption{41, "ENTER", "calcKey"}, caption{71, "f/g", "calcKeyFG"}}) {
    GtkWidget *button = keyButton[codeOf(c.keyId)];
    EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(button)), c.text) << c.keyId;
    EXPECT_STREQ(gtk_widget_get_name(button), c.name) << c.keyId;
    EXPECT_TRUE(gtk_widget_get_visible(button)) << c.keyId;
  }
  EXPECT_STREQ(gtk_label_get_label(GTK_LABEL(keyLabelL[codeOf(21)])), "A");
  EXPECT_STREQ(gtk_widget_get_name(keyLabelL[codeOf(21)]), "letter");
  // The letter caption of the space: a middle dot, an underscore, a middle dot.
  EXPECT_STREQ(gtk_label_get_label(GTK_LABEL(keyLabelL[codeOf(85)])), "\xc2\xb7_\xc2\xb7");
  // A menu on f is underlined; an item on g is not.
  EXPECT_STREQ(gtk_widget_get_name(keyLabelF[codeOf(52)]), "fShiftedUnderline");
  EXPECT_STREQ(gtk_widget_get_name(keyLabelG[codeOf(21)]), "gShifted");
  EXPECT_FALSE(gtk_widget_get_visible(keyAlphaButton[codeOf(21)]));
  EXPECT_FALSE(gtk_widget_get_visible(keyLabelGr[codeOf(21)]));

  calcModeAimGui();
  EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(keyAlphaButton[codeOf(21)])), "A");
  EXPECT_TRUE(gtk_widget_get_visible(keyAlphaButton[codeOf(21)]));
  EXPECT_FALSE(gtk_widget_get_visible(keyButton[codeOf(21)]));
  EXPECT_TRUE(gtk_widget_get_visible(keyButton[codeOf(41)]));
  EXPECT_TRUE(gtk_widget_get_visible(keyButton[codeOf(71)]));
  EXPECT_TRUE(gtk_widget_get_visible(keyAlphaButton[codeOf(71)]));
  EXPECT_FALSE(gtk_widget_get_visible(keyLabelGr[codeOf(45)]));
  EXPECT_TRUE(gtk_widget_get_visible(keyLabelF[codeOf(81)]));
  EXPECT_FALSE(gtk_widget_get_visible(keyLabelF[codeOf(21)]));
  // The f-alpha caption of the case key is cut to "CASE ".
  const char *caseCaption = gtk_label_get_label(GTK_LABEL(keyLabelFa[codeOf(51)]));
  EXPECT_EQ(strlen(caseCaption), 5u) << caseCaption;

  calcModeTamGui();
  EXPECT_STREQ(gtk_widget_get_name(keyButton[codeOf(52)]), "calcKey");
  EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(keyButton[codeOf(55)])), "\xc3\xb7");
  EXPECT_STREQ(gtk_widget_get_name(keyButton[codeOf(55)]), "calcNumericKey");
  EXPECT_FALSE(gtk_widget_get_visible(keyLabelF[codeOf(52)]));

  calcModeNormalGui();
  for(int k = 0; k < 37; k++) {
    size_t offset;
    EXPECT_TRUE(is_valid_utf8(gtk_button_get_label(GTK_BUTTON(keyButton[k])), &offset)) << k;
  }
}

// Argument entry puts the argument captions on the keys (no f or g captions)
// and its end puts the normal ones back.
TEST_F(WindowTest, argumentEntryShowsItsCaptionsUntilItEnds) {
  calcModeNormalGui();
  ASSERT_TRUE(gtk_widget_get_visible(keyLabelF[codeOf(52)]));
  tamEnterMode(ITM_STO);
  ASSERT_NE(tam.mode, 0);
  EXPECT_FALSE(gtk_widget_get_visible(keyLabelF[codeOf(52)]));
  EXPECT_STREQ(gtk_widget_get_name(keyButton[codeOf(52)]), "calcKey");
  leaveTamModeIfEnabled();
  EXPECT_EQ(tam.mode, 0);
  EXPECT_TRUE(gtk_widget_get_visible(keyLabelF[codeOf(52)]));
  EXPECT_STREQ(gtk_widget_get_name(keyButton[codeOf(52)]), "calcNumericKey");
}

// The NRM key of the Pelmo layout (key 21) shows the function given to it.
TEST_F(WindowTest, theNrmKeyShowsItsFunction) {
  const uint8_t savedModel = calcModel;
  const normKey_t savedNrm = Norm_Key_00;
  calcModel = USER_Pelmo;
  clearSystemFlag(FLAG_USER);
  calcMode = CM_NORMAL;
  GtkWidget *key21 = keyButton[codeOf(21)];

  Norm_Key_00.func = ITM_SIGMAPLUS;   // its own item: nothing replaced
  calcModeNormalGui();
  const std::string own = gtk_button_get_label(GTK_BUTTON(key21));
  EXPECT_FALSE(own.empty());

  Norm_Key_00.func = ITM_XEQ;
  strcpy(Norm_Key_00.funcParam, "PRG");
  calcModeNormalGui();
  EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(key21)), "PRG");
  Norm_Key_00.funcParam[0] = 0;
  calcModeNormalGui();
  EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(key21)), "XEQ");

  Norm_Key_00.func = ITM_AIM;
  calcModeNormalGui();
  EXPECT_STREQ(gtk_widget_get_name(key21), "AlphaKey");

  // With the user layout in force the layout's own item shows.
  Norm_Key_00.func = ITM_XEQ;
  strcpy(Norm_Key_00.funcParam, "PRG");
  setSystemFlag(FLAG_USER);
  memcpy(kbd_usr, builtInLayout(), sizeof(kbd_usr));
  calcModeNormalGui();
  EXPECT_EQ(own, gtk_button_get_label(GTK_BUTTON(key21)));
  EXPECT_STREQ(gtk_widget_get_name(key21), "calcKey");

  clearSystemFlag(FLAG_USER);
  Norm_Key_00 = savedNrm;
  calcModel = savedModel;
  calcModeNormalGui();
}

// The f and g captions form a pair centred over the key with a gap of 6
// pixels (3 on keys 42 to 44), 25 pixels above it.
TEST_F(WindowTest, captionPairsAreCentredOverTheirKeys) {
  calcModeNormalGui();
  drain();
  for(int keyId : {21, 36, 41, 43, 52, 65, 85}) {
    const int k = codeOf(keyId);
    int kx, ky, fx, fy, gx, gy;
    childPlace(keyButton[k], &kx, &ky);
    childPlace(keyLabelF[k], &fx, &fy);
    childPlace(keyLabelG[k], &gx, &gy);
    GtkRequisition f, g;
    gtk_widget_get_preferred_size(keyLabelF[k], nullptr, &f);
    gtk_widget_get_preferred_size(keyLabelG[k], nullptr, &g);
    const int gap = (keyId >= 42 && keyId <= 44) ? 3 : 6;
    EXPECT_NEAR(gx - (fx + f.width), gap, 1) << keyId;
    const double pairCentre = fx + (f.width + gap + g.width) / 2.0;
    EXPECT_NEAR(pairCentre, kx + requestedWidth(keyButton[k]) / 2.0 + 1, 1.0) << keyId;
    EXPECT_EQ(fy, ky - 25) << keyId;
    EXPECT_EQ(gy, ky - 25) << keyId;
  }
}

TEST_F(WindowTest, widgetNames) {
  EXPECT_STREQ(get_button_name(keyButton[codeOf(21)]), "btn21");
  EXPECT_STREQ(get_button_name(keyAlphaButton[codeOf(85)]), "btn85A");
  EXPECT_STREQ(get_button_name(keyLabelFa[codeOf(21)]), "lbl21Fa");
  EXPECT_STREQ(get_button_name(keyLabelGr[codeOf(64)]), "lbl64Gr");
  EXPECT_STREQ(get_button_name(keyLabelL[codeOf(41)]), "lbl41L");
  EXPECT_STREQ(get_button_name(softkeyButton[5]), "btn16");
  EXPECT_STREQ(get_button_name(lblFKey2), "UNKNOWN_WIDGET");
  EXPECT_STREQ(get_button_name(nullptr), "NULL");
  EXPECT_STREQ(gtk_widget_get_name(lblFKey2), "fSoftkeyArea");
  EXPECT_STREQ(gtk_widget_get_name(lblGKey2), "gSoftkeyArea");
}

// After the grace period every activity event holds the pump for 100 ms.
TEST_F(WindowTest, activitySettlesAfter100ms) {
  onUIActivity(frmCalc, nullptr, nullptr);
  g_usleep(510000);
  onUIActivity(frmCalc, nullptr, nullptr);
  EXPECT_TRUE(ui_is_active);
  EXPECT_NE(ui_settle_timer, 0u);
  const guint first = ui_settle_timer;
  onUIActivity(frmCalc, nullptr, nullptr);   // re-armed: a new timeout
  EXPECT_NE(ui_settle_timer, first);
  runFor(60);
  EXPECT_TRUE(ui_is_active);
  runFor(120);
  EXPECT_FALSE(ui_is_active);
  EXPECT_EQ(ui_settle_timer, 0u);
}

// A mouse button event on a key, through the signal the window connects.
void emitButton(GtkWidget *button, const char *signal, GdkEventType type, guint mouseButton = 1) {
  GdkEvent *event = gdk_event_new(type);
  event->button.window = (GdkWindow *)g_object_ref(gtk_widget_get_window(button));
  event->button.button = mouseButton;
  event->button.time = GDK_CURRENT_TIME;
  gboolean handled = TRUE;
  g_signal_emit_by_name(button, signal, event, &handled);
  EXPECT_FALSE(handled) << signal;   // GTK's own handling goes on
  gdk_event_free(event);
}

// A click on a key: the press (of the given kind) and the release.
void clickKey(GtkWidget *key, GdkEventType press = GDK_BUTTON_PRESS) {
  emitButton(key, "button-press-event", press);
  emitButton(key, "button-release-event", GDK_BUTTON_RELEASE);
}

// X holds the long integer whose decimal text is expected.
void expectLongIntegerInX(const char *expected) {
  ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtLongInteger);
  real34_t x;
  convertLongIntegerRegisterToReal34(REGISTER_X, &x);
  char digits[64];
  EXPECT_STREQ(real34ToString(&x, digits), expected);
}

int darkPicturePixels(int y0, int y1) {
  int count = 0;
  for(int y = y0; y < y1; y++) {
    for(int x = 0; x < SCREEN_WIDTH; x++) {
      count += screenData[y * screenStride + x] == LCD_DARK_PIXEL;
    }
  }
  return count;
}

// Clicks on key buttons reach the keyboard layer with their key code, and
// the changed X line is painted in the window.
TEST_F(WindowTest, keyClicksReachTheKeyboardLayerAndThePicture) {
  calcModeNormalGui();
  refreshScreen(0);
  lcd_refresh();
  drain();
  const int x0 = Y_POSITION_OF_REGISTER_X_LINE;
  const int darkBefore = darkPicturePixels(x0, x0 + REGISTER_LINE_HEIGHT);
  ASSERT_NE(calcMode, CM_NIM);

  GtkWidget *seven = keyButton[codeOf(52)];   // key code "18"
  clickKey(seven);
  refreshLcd(nullptr);
  runFor(30);
  EXPECT_EQ(calcMode, CM_NIM);
  EXPECT_NE(strchr(aimBuffer, '7'), nullptr) << aimBuffer;
  EXPECT_NE(darkPicturePixels(x0, x0 + REGISTER_LINE_HEIGHT), darkBefore);
  const std::string afterOne = aimBuffer;

  // The extra press event of a double click is not a key press.
  clickKey(seven, GDK_2BUTTON_PRESS);
  EXPECT_EQ(std::string(aimBuffer), afterOne);

  // The alpha twin carries the same key code.
  clickKey(keyAlphaButton[codeOf(52)]);
  refreshLcd(nullptr);
  runFor(30);
  EXPECT_NE(std::string(aimBuffer), afterOne);
  EXPECT_NE(strstr(aimBuffer, "77"), nullptr) << aimBuffer;

  // What the window shows is what the frame buffer holds.
  cairo_surface_t *lcd = render(screen, SCREEN_WIDTH, SCREEN_HEIGHT);
  EXPECT_EQ(pictureMismatches(lcd, 0, 0), 0);
  cairo_surface_destroy(lcd);

  // EXIT leaves number entry with the value in X.
  GtkWidget *exitKey = keyButton[codeOf(81)];
  clickKey(exitKey);
  EXPECT_NE(calcMode, CM_NIM);
}

// 12 ENTER 3 + typed on the window's keys leaves 15 in X, and the X line
// of the picture changes with it.
TEST_F(WindowTest, typingTwelveEnterThreePlusGivesFifteen) {
  calcModeNormalGui();
  refreshScreen(0);
  lcd_refresh();
  drain();
  const int x0 = Y_POSITION_OF_REGISTER_X_LINE;
  for(int keyId : {72, 73, 41, 74, 85}) {   // 1 2 ENTER 3 +
    GtkWidget *key = keyButton[codeOf(keyId)];
    clickKey(key);
    runFor(5);
  }
  refreshLcd(nullptr);
  runFor(30);
  EXPECT_NE(calcMode, CM_NIM);
  ASSERT_NO_FATAL_FAILURE(expectLongIntegerInX("15"));
  // ENTER disabled the lift: 3 replaced the copy of 12, and + dropped the
  // real zero that stood above it into Y.
  EXPECT_EQ(getRegisterDataType(REGISTER_Y), (uint32_t)dtReal34);

  // The picture shows what the frame buffer holds on the X line.
  cairo_surface_t *lcd = render(screen, SCREEN_WIDTH, SCREEN_HEIGHT);
  EXPECT_EQ(pictureMismatches(lcd, 0, 0, x0, x0 + REGISTER_LINE_HEIGHT), 0);
  EXPECT_GT(darkPicturePixels(x0, x0 + REGISTER_LINE_HEIGHT), 0);
  cairo_surface_destroy(lcd);
}

// The window's key path: each button event is one key, handled with no
// event of the window run inside it and flushed once at its end, so the
// picture holds the result with no further tick.
TEST_F(WindowTest, aClickedKeyFlushesOnceAndThePictureHoldsItsResult) {
  calcModeNormalGui();
  setStack("2.5", "0.25", "0", "0");
  refreshScreen(0);
  lcd_refresh();
  drain();
  GtkWidget *plus = keyButton[codeOf(85)];
  const uint32_t before = lcdFlushCount;
  emitButton(plus, "button-press-event", GDK_BUTTON_PRESS);
  EXPECT_EQ(lcdFlushCount - before, 1u) << "the name held, in one flush";
  emitButton(plus, "button-release-event", GDK_BUTTON_RELEASE);
  EXPECT_EQ(lcdFlushCount - before, 2u) << "the result, in one more";
  EXPECT_FALSE(lcdFlushesHeld());
  char text[REAL34_STRING_LENGTH];
  ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtReal34);
  EXPECT_STREQ(real34ToString(REGISTER_REAL34_DATA(REGISTER_X), text), "2.75");
  cairo_surface_t *lcd = render(screen, SCREEN_WIDTH, SCREEN_HEIGHT);
  EXPECT_EQ(pictureMismatches(lcd, 0, 0), 0);
  cairo_surface_destroy(lcd);
}

// A click on a softkey button runs the item under that softkey: FP of the
// PARTS menu on the second softkey.
TEST_F(WindowTest, softkeyClickRunsTheItemUnderIt) {
  calcModeNormalGui();
  softmenuStackTop = -MNU_PARTS;
  setReal(REGISTER_X, "-2.5");
  refreshScreen(0);
  lcd_refresh();
  drain();
  clickKey(softkeyButton[1]);
  runFor(5);
  EXPECT_EQ(text(REGISTER_X), "-0.5");
  clickKey(softkeyButton[0], GDK_2BUTTON_PRESS);   // the extra event of a double click is no press
  EXPECT_EQ(text(REGISTER_X), "-0.5");
  softmenuStackTop = 0;
}

struct utf8Case {
  const char *text;
  bool        valid;
  size_t      offset;
};

TEST(WindowUtf8, wellFormedTextOnly) {
  const utf8Case cases[] = {
    {"", true, 0}, {"abc", true, 0}, {"\xc3\xa9", true, 0}, {"\xe2\x82\xac", true, 0}, {"\xf0\x9f\x98\x80", true, 0},
    {"\xf4\x8f\xbf\xbd", true, 0}, {"\xc2\xb7_\xc2\xb7", true, 0},
    {"\xc0\x80", false, 0},               // over-long
    {"\xc1\xbf", false, 0},
    {"x\xe0\x9f\xbf", false, 1},          // over-long three bytes
    {"\xed\xa0\x80", false, 0},           // a surrogate
    {"\xef\xbf\xbf", false, 0},           // U+FFFF
    {"ab\xef\xbf\xbe", false, 2},         // U+FFFE
    {"\xf4\x90\x80\x80", false, 0},       // above U+10FFFF
    {"\xf0\x8f\xbf\xbf", false, 0},       // over-long four bytes
    {"\xf0\x9f\xbf\xbf", false, 0},       // U+1FFFF
    {"a\xc3", false, 1},                  // cut by the terminator
    {"ab\xe2\x82", false, 2},
    {"\x80", false, 0}, {"\xf8\x80\x80\x80\x80", false, 0}, {"\xff", false, 0},
    {"\xc3\x28", false, 0},
  };
  for(const utf8Case &c : cases) {
    size_t offset = 999;
    EXPECT_EQ(is_valid_utf8(c.text, &offset), c.valid) << c.text;
    if(!c.valid) {
      EXPECT_EQ(offset, c.offset) << c.text;
    }
  }
  EXPECT_FALSE(is_valid_utf8("\xc3", nullptr));
}

TEST(WindowUtf8, reportOfAnInvalidText) {
  EXPECT_EQ(check_utf_string("btn21", "tooltip", nullptr), 0);
  EXPECT_EQ(check_utf_string("btn21", "tooltip", "ok"), 0);
  testing::internal::CaptureStdout();
  EXPECT_EQ(check_utf_string("btn21", "tooltip", "a\xc3"), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "*** UTF-8 ERROR in btn21 tooltip at byte offset 1 ***\nCorrupted string: \\x61\\xc3\n");
}

// The caption check measures the whole caption: a valid one longer than 22
// bytes passes; a bad one is reported with its bytes, and a key's report
// names the widget and the key's alpha items.
TEST(WindowUtf8, captionCheckAndItsReport) {
  // 24 bytes of two-byte glyphs: cut at 22 bytes it would end inside a glyph
  const char *longCaption = "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9";
  testing::internal::CaptureStdout();
  EXPECT_EQ(check_label_consistency(longCaption, "Normal"), 0);
  EXPECT_EQ(check_label_consistency("", "Normal"), 0);
  EXPECT_EQ(check_label_consistency("\xc2\xb7_\xc2\xb7", "Normal"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

  testing::internal::CaptureStdout();
  EXPECT_EQ(check_label_consistency(nullptr, "labelCaptionAim"), 1);
  EXPECT_EQ(check_label_consistency("A\xff" "B", "Normal"), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "GTK3 Setup utf issue: NULL label in labelCaptionAim\n"
            "GTK3 Setup utf issue: Invalid UTF-8 at position 1 in Normal: 0x41 0xff 0x42 (A.B  dec: 065 255 066 )\n");

  testing::internal::CaptureStdout();
  EXPECT_FALSE(debugLabelConsistency("ok", 0, nullptr, true, "Normal"));
  EXPECT_TRUE(debugLabelConsistency(nullptr, 0, nullptr, true, "Normal"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "GTK3 Setup utf issue: NULL label in Normal\n");
}

} // namespace

// Every caption of every layout in each view is drawn from glyphs its font
// has (no missing-glyph box), the Fyrel arrows of SST and BST among them.
TEST_F(WindowTest, everyCaptionHasItsGlyphsInEveryLayout) {
  auto unknownGlyphs = [](GtkWidget *widget) -> int {
    if(widget == nullptr) {
      return 0;
    }
    if(GTK_IS_BUTTON(widget)) {
      widget = gtk_bin_get_child(GTK_BIN(widget));
    }
    if(widget == nullptr || !GTK_IS_LABEL(widget)) {
      return 0;
    }
    return pango_layout_get_unknown_glyphs_count(gtk_label_get_layout(GTK_LABEL(widget)));
  };
  for(uint8_t model : {USER_Pelmo, USER_Oxmor, USER_Fyrelf_g, USER_Fyrelbk_fg, USER_Fyrelfg_bk, USER_Fyrelfg_g, USER_Ilvo, USER_Mofra,
                       USER_Yelt, USER_Zarn}) {
    calcModel = model;
    resetUserLayout();
    for(void (*view)(void) : {calcModeNormalGui, calcModeAimGui, calcModeTamGui}) {
      view();
      for(int k = 0; k < 37; k++) {
        SCOPED_TRACE(std::to_string(model) + " key " + std::to_string(k));
        for(GtkWidget *widget : {keyButton[k], keyAlphaButton[k], keyLabelF[k], keyLabelG[k], keyLabelL[k], keyLabelFa[k], keyLabelGr[k]}) {
          EXPECT_EQ(unknownGlyphs(widget), 0) << (GTK_IS_LABEL(widget) ? gtk_label_get_label(GTK_LABEL(widget)) : "");
        }
      }
    }
  }
  calcModel = USER_Pelmo;
  resetUserLayout();
  calcModeNormalGui();
}

// The face pictures of each family, portrait and landscape: the well of a
// key is in the f colour, the g colour (the combined key: f left, g right)
// or plain as the family's layout has a shift item on the key.
TEST(FacePictures, shiftWellsFollowEachFamilysLayout) {
  static const struct { const char *family; const calcKey_t *layout; } families[] = {
    {"Pelmo", kbd_std_Pelmo}, {"Fyrel", kbd_std_Fyrelf_g}, {"Ilvo", kbd_std_Ilvo},
    {"Mofra", kbd_std_Mofra}, {"Yelt", kbd_std_Yelt},      {"Zarn", kbd_std_Zarn},
  };
  // orange and blue stand out from the grey case in their red or blue channel
  auto kind = [](uint32_t pixel) {
    const int r = (int)(pixel >> 16 & 0xFF), b = (int)(pixel & 0xFF);
    return r > 180 && b < 100 ? 'f' : b > 180 && r < 120 ? 'g' : '-';
  };
  for(const auto &family : families) {
    for(bool landscape : {false, true}) {
      const std::string file = std::string(FACE_PICTURE_DIR) + "/" + family.family + (landscape ? "short.png" : ".png");
      SCOPED_TRACE(file);
      cairo_surface_t *picture = cairo_image_surface_create_from_png(file.c_str());
      ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
      ASSERT_EQ(cairo_image_surface_get_width(picture), faceWidth(landscape));
      for(uint8_t k = 0; k < FACE_KEY_COUNT; k++) {
        const int16_t item = family.layout[k].primary;
        const char expectedLeft = item == ITM_SHIFTf || item == KEY_fg ? 'f' : item == ITM_SHIFTg ? 'g' : '-';
        const char expectedRight = item == ITM_SHIFTf ? 'f' : item == ITM_SHIFTg || item == KEY_fg ? 'g' : '-';
        const int y = faceKeyY(k, landscape) + FACE_KEY_HEIGHT / 2;
        const int left = faceKeyX(k, landscape) - 2;
        const int right = faceKeyX(k, landscape) + faceKeys[k].width + 1;
        EXPECT_EQ(kind(pixelOf(picture, left, y)), expectedLeft) << "key " << (int)k;
        EXPECT_EQ(kind(pixelOf(picture, right, y)), expectedRight) << "key " << (int)k;
      }
      cairo_surface_destroy(picture);
    }
  }
}

// The f and g markers follow the f and g keys of the layout in force:
// under keys 10 and 11 of the Fyrel, 06 and 07 of the Ilvo, none on the
// Pelmo, whose single shift key has no marker.
TEST_F(WindowTest, shiftMarkersFollowTheLayout) {
  const int below = 562 - faceRowY(3, false);   // the place of the window's construction, under key 10
  static const struct { uint8_t model; int f, g; } cases[] = {
    {USER_Fyrelf_g, 10, 11}, {USER_Ilvo, 6, 7}, {USER_Yelt, 4, 5}, {USER_Zarn, 22, 27}, {USER_Pelmo, -1, -1}, {USER_Fyrelfg_g, -1, 11},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.model));
    calcModel = c.model;
    resetUserLayout();
    calcModeNormalGui();
    for(const auto &[marker, key] : {std::pair{lblFKey2, c.f}, std::pair{lblGKey2, c.g}}) {
      EXPECT_EQ(gtk_widget_get_visible(marker) != 0, key >= 0);
      if(key >= 0) {
        int x, y;
        childPlace(marker, &x, &y);
        EXPECT_EQ(x, faceKeyX((uint8_t)key, calcLandscape) - 1);
        EXPECT_EQ(y, faceKeyY((uint8_t)key, calcLandscape) + below);
      }
    }
  }
  calcModel = USER_Pelmo;
  resetUserLayout();
  calcModeNormalGui();
}

// Keys posted to the window go through its PC-keyboard handlers: typed 12
// Return 3 + leave 15 in X, as the script command press posts them.
TEST_F(WindowTest, injectedPcKeysReachTheCalculator) {
  calcModeNormalGui();
  setStack("0", "0", "0", "0");
  for(guint key : {(guint)'1', (guint)'2', (guint)GDK_KEY_Return, (guint)'3', (guint)'+'}) {
    ASSERT_TRUE(scriptInjectGtkKey(key));
  }
  EXPECT_NE(calcMode, CM_NIM);
  ASSERT_NO_FATAL_FAILURE(expectLongIntegerInX("15"));
  // A key the window takes but no stage knows changes nothing.
  ASSERT_TRUE(scriptInjectGtkKey(GDK_KEY_Insert));
  expectLongIntegerInX("15");

  // No window, or one not realized yet: refused, and nothing typed.
  GtkWidget *window = frmCalc;
  frmCalc = nullptr;
  EXPECT_FALSE(scriptInjectGtkKey('7'));
  frmCalc = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  EXPECT_FALSE(scriptInjectGtkKey('7'));
  gtk_widget_destroy(frmCalc);
  frmCalc = window;
  drain();
  EXPECT_NE(calcMode, CM_NIM);
  expectLongIntegerInX("15");
}

// A posted capital letter is typed as on the PC keyboard, with Shift held:
// Q squares where q takes the square root, X makes a complex number of Y
// and X where x opens XEQ. (Reals: 0.0625² = 0.00390625, √0.0625 = 0.25.)
TEST_F(WindowTest, injectedCapitalLettersAreTypedWithShift) {
  struct {
    guint       key;
    const char *x;     // X afterwards, or null
    uint32_t    type;  // its data type
    bool        xeq;   // XEQ waits for its argument
  } cases[] = {
    {'Q', "0.00390625", dtReal34, false},
    {'q', "0.25", dtReal34, false},
    {'X', nullptr, dtComplex34, false},
    {'x', "0.0625", dtReal34, true},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(std::string(1, (char)c.key));
    calcModeNormalGui();
    setStack("0.0625", "2", "0", "0");
    ASSERT_TRUE(scriptInjectGtkKey(c.key));
    EXPECT_EQ(getRegisterDataType(REGISTER_X), c.type);
    if(c.x != nullptr) {
      EXPECT_EQ(text(REGISTER_X), c.x);
    }
    EXPECT_EQ(tam.mode != 0, c.xeq);
    EXPECT_FALSE(shiftF) << "the Shift around the letter is no lone Shift";
    if(tam.mode != 0) {
      ASSERT_TRUE(scriptInjectGtkKey(GDK_KEY_Escape));
    }
    EXPECT_EQ(tam.mode, 0);
  }
}

// A key event through the window's own key signals, with a modifier state.
void emitKey(const char *signal, GdkEventType type, guint keyval, guint state) {
  GdkEvent *event = gdk_event_new(type);
  event->key.window = (GdkWindow *)g_object_ref(gtk_widget_get_window(frmCalc));
  event->key.keyval = keyval;
  event->key.state = state;
  gboolean handled = TRUE;
  g_signal_emit_by_name(frmCalc, signal, event, &handled);
  EXPECT_FALSE(handled) << signal;
  gdk_event_free(event);
}

// Control with C puts the text of X on the clipboard; the Control release
// after the command leaves the g shift alone.
TEST_F(WindowTest, controlCCopiesXToTheClipboard) {
  setStack("0", "0", "0", "0");
  for(guint key : {(guint)'4', (guint)'2', (guint)GDK_KEY_Return}) {
    ASSERT_TRUE(scriptInjectGtkKey(key));
  }
  GtkClipboard *clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  gtk_clipboard_set_text(clipboard, "before", -1);
  shiftG = false;
  emitKey("key-press-event", GDK_KEY_PRESS, GDK_KEY_Control_L, 0);
  emitKey("key-press-event", GDK_KEY_PRESS, 'c', GDK_CONTROL_MASK);
  emitKey("key-release-event", GDK_KEY_RELEASE, 'c', GDK_CONTROL_MASK);
  emitKey("key-release-event", GDK_KEY_RELEASE, GDK_KEY_Control_L, GDK_CONTROL_MASK);
  drain();
  gchar *copied = gtk_clipboard_wait_for_text(clipboard);
  ASSERT_NE(copied, nullptr);
  EXPECT_STREQ(copied, "42");
  g_free(copied);
  EXPECT_FALSE(shiftG);
}

// ---------------------------------------------------------------------------
// Script commands in a run with the window
// ---------------------------------------------------------------------------

namespace {

// Pixel (x, y) of a one-bit screen dump as SNAP writes it: dark or not.
bool dumpPixelDark(const std::string &dump, int x, int y) {
  const size_t at = 130 + (size_t)(SCREEN_HEIGHT - 1 - y) * 52 + (size_t)x / 8;
  return ((unsigned char)dump[at] >> (7 - x % 8)) & 1;
}

// How many pixels of the window's picture differ from the dump.
int pictureMismatchesWithDump(const std::string &dump) {
  int mismatches = 0;
  for(int y = 0; y < SCREEN_HEIGHT; y++) {
    for(int x = 0; x < SCREEN_WIDTH; x++) {
      const uint32_t dumped = dumpPixelDark(dump, x, y) ? LCD_DARK_PIXEL : LCD_LIGHT_PIXEL;
      mismatches += (screenData[(size_t)y * screenStride + x] & 0xFFFFFFu) != dumped;
    }
  }
  return mismatches;
}

std::string fileBytes(const char *name) {
  std::ifstream file(name, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

class ScriptWindowTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(folder.enter("fyrelScriptWindow"));
    headlessMode = false;
    initDSL();
    // The screen as a script run starts with it: drawn whole.
    screenUpdatingMode = SCRUPD_AUTO;
    refreshScreen(0);
    lcd_refresh();
  }
  void TearDown() override {
    cleanupDSL();
    scriptingActive = false;
    folder.remove();
    WindowTest::TearDown();
  }
  // Runs script; JIM_OK expected.
  static void run(const char *script) {
    ASSERT_EQ(executeCommand(script), 0) << script;
  }
  ScratchFolder folder;
};

} // namespace

// When a script command returns, the window shows what the command left,
// the same picture as the screen dump that the next command writes: number
// entry, items, values written directly, SHOW (which the dump keeps).
TEST_F(ScriptWindowTest, thePictureIsCurrentWhenEachCommandReturns) {
  const char *commands[] = {"nim 2", "nim 3", "catfn +", "reg X 7", "catfn SIN", "flag 5 1", "var a 3", "nim 1.5",
                            "reg Y {1 + ix2}", "catfn SHOW", "nim 4", "catfn CLX", "reg 10 5", "catfn RCL 10"};
  for(const char *command : commands) {
    SCOPED_TRACE(command);
    ASSERT_NO_FATAL_FAILURE(run(command));
    static uint32_t picture[SCREEN_HEIGHT * SCREEN_WIDTH];
    for(int y = 0; y < SCREEN_HEIGHT; y++) {
      memcpy(picture + y * SCREEN_WIDTH, screenData + (size_t)y * screenStride, SCREEN_WIDTH * sizeof(uint32_t));
    }
    const bool showing = showInformationShown();
    ASSERT_NO_FATAL_FAILURE(run("snap t"));
    const std::string dump = fileBytes("t.bmp");
    ASSERT_EQ(dump.size(), 12610u);
    int mismatches = 0;
    for(int y = 0; y < SCREEN_HEIGHT; y++) {
      for(int x = 0; x < SCREEN_WIDTH; x++) {
        mismatches += (picture[y * SCREEN_WIDTH + x] & 0xFFFFFFu) != (dumpPixelDark(dump, x, y) ? LCD_DARK_PIXEL : LCD_LIGHT_PIXEL);
      }
    }
    EXPECT_EQ(mismatches, 0) << "the window showed something else than the dump";
    EXPECT_EQ(showInformationShown(), showing) << "the dump leaves SHOW as it was";
    EXPECT_EQ(pictureMismatchesWithDump(dump), 0) << "after the dump";
  }
}

// Ctrl+S in SHOW dumps the SHOW view and stays in SHOW.
TEST_F(ScriptWindowTest, controlSInShowDumpsTheShowView) {
  ASSERT_NO_FATAL_FAILURE(run("nim 1.25; reg Y 7; catfn SHOW"));
  ASSERT_TRUE(showInformationShown());
  static uint32_t picture[SCREEN_HEIGHT * SCREEN_WIDTH];
  for(int y = 0; y < SCREEN_HEIGHT; y++) {
    memcpy(picture + y * SCREEN_WIDTH, screenData + (size_t)y * screenStride, SCREEN_WIDTH * sizeof(uint32_t));
  }
  snprintf(_ioFileNameOverride, sizeof(_ioFileNameOverride), "%s", "ctrlS.bmp");
  emitKey("key-press-event", GDK_KEY_PRESS, GDK_KEY_Control_L, 0);
  emitKey("key-press-event", GDK_KEY_PRESS, 's', GDK_CONTROL_MASK);
  emitKey("key-release-event", GDK_KEY_RELEASE, 's', GDK_CONTROL_MASK);
  emitKey("key-release-event", GDK_KEY_RELEASE, GDK_KEY_Control_L, GDK_CONTROL_MASK);
  drain();
  EXPECT_TRUE(showInformationShown());
  const std::string dump = fileBytes("ctrlS.bmp");
  ASSERT_EQ(dump.size(), 12610u);
  int mismatches = 0;
  for(int y = 0; y < SCREEN_HEIGHT; y++) {
    for(int x = 0; x < SCREEN_WIDTH; x++) {
      mismatches += (picture[y * SCREEN_WIDTH + x] & 0xFFFFFFu) != (dumpPixelDark(dump, x, y) ? LCD_DARK_PIXEL : LCD_LIGHT_PIXEL);
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(pictureMismatchesWithDump(dump), 0);
  run("catfn CLX");
}

// ---------------------------------------------------------------------------
// Zero-length clicks: a press and its release in one burst of events, as a
// fast tap on a touch pad gives, queued for the main loop as the display
// server delivers them
// ---------------------------------------------------------------------------

namespace {

// A button event queued for the main loop on the button's own input window,
// from the pointer, with the given server time.
void queueButton(GtkWidget *button, GdkEventType type, guint32 time) {
  GdkEvent *event = gdk_event_new(type);
  event->button.window = (GdkWindow *)g_object_ref(gtk_button_get_event_window(GTK_BUTTON(button)));
  event->button.button = 1;
  event->button.time = time;
  event->button.x = 4;
  event->button.y = 4;
  GdkDevice *pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
  gdk_event_set_device(event, pointer);
  gdk_event_set_source_device(event, pointer);
  gdk_event_put(event);
  gdk_event_free(event);
}

guint32 serverTime = 1000;

// The press and the release of a zero-length click, both queued before the
// main loop runs, with one time stamp.
void queueZeroLengthClick(GtkWidget *button) {
  serverTime += 1000;   // apart from the click before: no double click
  queueButton(button, GDK_BUTTON_PRESS, serverTime);
  queueButton(button, GDK_BUTTON_RELEASE, serverTime);
}

// The same through the display server, as from a mouse: the pointer moved
// over the button, pressed and released at once (the XTest extension of the
// virtual display), the three events in one burst.
bool simulateZeroLengthClick(GtkWidget *button) {
  GdkDisplay *display = gdk_display_get_default();
  if(!GDK_IS_X11_DISPLAY(display)) {
    return false;
  }
  int x = 0, y = 0, originX = 0, originY = 0;
  if(!gtk_widget_translate_coordinates(button, frmCalc, 4, 4, &x, &y)) {
    return false;
  }
  gdk_window_get_origin(gtk_widget_get_window(frmCalc), &originX, &originY);
  Display *server = GDK_DISPLAY_XDISPLAY(display);
  int eventBase, errorBase, major, minor;
  if(!XTestQueryExtension(server, &eventBase, &errorBase, &major, &minor)) {
    return false;
  }
  XTestFakeMotionEvent(server, -1, originX + x, originY + y, CurrentTime);
  XTestFakeButtonEvent(server, 1, True, CurrentTime);
  XTestFakeButtonEvent(server, 1, False, CurrentTime);
  XSync(server, False);
  return true;
}

// Lets the main loop handle what is queued, with time for the display
// server's events to come in.
void settle(void) {
  for(int i = 0; i < 5; i++) {
    gtkMainLoop::runFor(20);
  }
}

// Nothing is left held: no softkey of the calculator, no key that a
// release would still finish, no button of the window drawn pressed, no
// key event waiting to be replayed.
void expectNothingHeld(void) {
  EXPECT_EQ(FN_key_pressed, 0) << "a softkey is still held";
  EXPECT_FALSE(FN_timeouts_in_progress) << "the hold preview of a softkey still runs";
  EXPECT_EQ(heldBackKeyEvents(), 0u);
  for(int i = 0; i < 6; i++) {
    EXPECT_EQ(gtk_widget_get_state_flags(softkeyButton[i]) & GTK_STATE_FLAG_ACTIVE, 0) << "softkey " << i + 1 << " drawn pressed";
  }
  for(int k = 0; k < 37; k++) {
    EXPECT_EQ(gtk_widget_get_state_flags(keyButton[k]) & GTK_STATE_FLAG_ACTIVE, 0) << "key " << k << " drawn pressed";
  }
}

int offQuits = 0;
void countOffQuit(void) {
  offQuits++;
}

// The PROB menu under the softkeys (x! on the third), OFF counted instead
// of leaving the main loop, no backup written.
class ZeroLengthClickTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    calcModeNormalGui();
    softmenuStackTop = -MNU_PROB;
    savedBackup = offSaveBackup;
    savedQuit = offQuit;
    offSaveBackup = nullptr;
    offQuit = countOffQuit;
    offQuits = 0;
    offRequested = false;
    refreshScreen(0);
    lcd_refresh();
    settle();
  }
  void TearDown() override {
    offSaveBackup = savedBackup;
    offQuit = savedQuit;
    offRequested = false;
    softmenuStackTop = 0;
    settle();
    WindowTest::TearDown();
  }
  void (*savedBackup)(void) = nullptr;
  void (*savedQuit)(void) = nullptr;
};

struct clickWay {
  const char *name;
  bool      (*click)(GtkWidget *button);
};

bool queuedClick(GtkWidget *button) {
  queueZeroLengthClick(button);
  return true;
}

const clickWay clickWays[] = {
  {"queued for the main loop", queuedClick},
  {"through the display server", simulateZeroLengthClick},
};

// (3! = 6, 6 + 10 = 16; had the softkey's release run again on the click of
// +, X would be 16! or 6! + 10.)
TEST_F(ZeroLengthClickTest, aSoftkeyRunsOnceAndIsNotLeftHeld) {
  GtkWidget *xFactorial = softkeyButton[2];
  GtkWidget *plus = keyButton[codeOf(85)];
  for(const clickWay &way : clickWays) {
    SCOPED_TRACE(way.name);
    setStack("3", "10", "0", "0");
    ASSERT_TRUE(way.click(xFactorial));
    settle();
    EXPECT_EQ(text(REGISTER_X), "6") << "x! ran once";
    EXPECT_EQ(text(REGISTER_Y), "10");
    expectNothingHeld();

    // The next ordinary click runs its own key, and only that.
    ASSERT_TRUE(way.click(plus));
    settle();
    EXPECT_EQ(text(REGISTER_X), "16");
    expectNothingHeld();
    EXPECT_FALSE(offRequested);
  }
}

// f then a zero-length click on EXIT switches off, once; a zero-length
// click on EXIT after a zero-length softkey click, without f, does not.
TEST_F(ZeroLengthClickTest, exitSwitchesOffOnlyAfterF) {
  GtkWidget *fKey = keyButton[codeOf(71)];
  GtkWidget *exitKey = keyButton[codeOf(81)];
  for(const clickWay &way : clickWays) {
    SCOPED_TRACE(way.name);
    offRequested = false;
    offQuits = 0;
    softmenuStackTop = -MNU_PROB;   // EXIT of the way before left it
    setStack("3", "10", "0", "0");
    ASSERT_TRUE(way.click(softkeyButton[2]));
    settle();
    ASSERT_TRUE(way.click(exitKey));
    settle();
    EXPECT_FALSE(offRequested) << "EXIT alone";
    EXPECT_EQ(offQuits, 0);
    EXPECT_EQ(text(REGISTER_X), "6") << "x! ran once, EXIT ran no softkey";
    expectNothingHeld();

    ASSERT_TRUE(way.click(fKey));
    settle();
    ASSERT_TRUE(shiftF);
    ASSERT_TRUE(way.click(exitKey));
    settle();
    EXPECT_TRUE(offRequested) << "f EXIT";
    EXPECT_EQ(offQuits, 1);
    EXPECT_FALSE(shiftF);
    expectNothingHeld();

    // A click after it runs its own key and switches off nothing more.
    offRequested = false;
    ASSERT_TRUE(way.click(keyButton[codeOf(85)]));
    settle();
    EXPECT_FALSE(offRequested);
    EXPECT_EQ(offQuits, 1);
    EXPECT_EQ(text(REGISTER_X), "16");
    expectNothingHeld();
  }
}

// Every poll of a computation lets the window breathe, and counts; the
// most key events held back at once. The computation is taken to run past
// the window's settle time, which a click on the window starts: its events
// are run at the first breath already.
int      breaths = 0;
uint32_t mostHeldBack = 0;
bool breatheAtEveryPoll(void) {
  breaths++;
  ui_is_active = false;
  runPendingEventsHoldingKeysBack();
  mostHeldBack = std::max(mostHeldBack, heldBackKeyEvents());
  return false;
}

// The long integer in X as decimal text.
std::string longIntegerTextOfX(void) {
  if(getRegisterDataType(REGISTER_X) != dtLongInteger) {
    return "type " + std::to_string(getRegisterDataType(REGISTER_X));
  }
  longInteger_t value;
  convertLongIntegerRegisterToLongInteger(REGISTER_X, value);
  std::string digits(mpz_sizeinbase(value, 10) + 2, '\0');
  longIntegerToString(value, 10, digits.data());
  digits.resize(strlen(digits.c_str()));
  longIntegerFree(value);
  return digits;
}

// A zero-length softkey click that arrives while a key's item computes is
// held back, replayed after it once, and leaves nothing held. The key: NEXTP
// on key 21 of the user layout, 1022 to 1031 (above the table of small
// primes, and the wheel's first candidate 1027 = 13 x 79 is no prime, so the
// search polls); then IDIV on the first softkey of INTS, 1000000 IDIV 1031.
// Run twice, IDIV would leave 5 IDIV 969 = 0.
// (From Python: sympy.nextprime(1022) = 1031, 1000000 // 1031 = 969.)
TEST_F(ZeroLengthClickTest, aSoftkeyClickDuringAComputationIsReplayedOnce) {
  const progressPoll_t saved = *installedProgressPoll();
  progressPoll_t poll = saved;
  poll.checkHalfSec = breatheAtEveryPoll;
  memcpy(kbd_usr, builtInLayout(), sizeof(kbd_usr));
  kbd_usr[codeOf(21)].primary = ITM_NEXTP;
  setSystemFlag(FLAG_USER);
  calcModeNormalGui();
  settle();

  for(const clickWay &way : clickWays) {
    SCOPED_TRACE(way.name);
    softmenuStackTop = -MNU_INTS;
    convertInt32ToLongIntegerRegister(1022, REGISTER_X);
    convertInt32ToLongIntegerRegister(1000000, REGISTER_Y);
    convertInt32ToLongIntegerRegister(5, REGISTER_Z);
    installProgressPoll(&poll);
    breaths = 0;
    mostHeldBack = 0;
    // The key's click and the softkey's zero-length click, all queued before
    // the main loop runs: the softkey's events come in during NEXTP.
    ASSERT_TRUE(way.click(keyButton[codeOf(21)]));
    ASSERT_TRUE(way.click(softkeyButton[0]));
    settle();
    installProgressPoll(&saved);
    EXPECT_GT(breaths, 0) << "NEXTP polled";
    EXPECT_GE(mostHeldBack, 2u) << "the softkey's press and release came in during NEXTP and were held back";
    EXPECT_EQ(longIntegerTextOfX(), "969") << "NEXTP, then IDIV once";
    expectNothingHeld();

    ASSERT_TRUE(way.click(keyButton[codeOf(45)]));   // backspace clears X
    settle();
    expectNothingHeld();
  }
  clearSystemFlag(FLAG_USER);
  calcModeNormalGui();
}


// Programs that wait for the keyboard, in the window: a key clicked while
// PAUSE waits (the click comes from a toolkit timeout, as a user's would)
// ends the pause and KEY? reads it; PUTK presses its key once the run has
// ended.
class ProgramKeysWindowTest : public WindowTest {
protected:
  static calcRegister_t load(const bytes_t &program) {
    loadProgramBytes(program);
    lastErrorCode = ERROR_NONE;
    return findNamedLabel("P");
  }
  static gboolean clickKey12(gpointer) {
    clickKey(keyButton[12]);   // key position 12: the first key of the fourth row, code 41
    return G_SOURCE_REMOVE;
  }
  static int32_t longIntegerIn(calcRegister_t regist) {
    if(getRegisterDataType(regist) != dtLongInteger) {
      return -999999;
    }
    real34_t r;
    char digits[64];
    convertLongIntegerRegisterToReal34(regist, &r);
    return atoi(real34ToString(&r, digits));
  }
};

TEST_F(ProgramKeysWindowTest, aKeyClickedDuringPauseEndsItAndKeyQReadsIt) {
  calcModeNormalGui();
  // LBL P, PAUSE 50 (five seconds), KEY? 01, 100, 7
  const calcRegister_t p = load(steps({label("P"), steps({op2(ITM_PAUSE), {50}}), steps({op2(ITM_KEYQ), {1}}),
                                       textLiteral(STRING_LONG_INTEGER, "100"), textLiteral(STRING_LONG_INTEGER, "7"), END_STEP}));
  ASSERT_NE(p, INVALID_VARIABLE);
  setReal(1, "-1");
  g_timeout_add(300, clickKey12, nullptr);
  const gint64 start = g_get_monotonic_time();
  reallyRunFunction(ITM_XEQ, (uint16_t)p);
  const gint64 took = g_get_monotonic_time() - start;
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_GE(took, 250000);
  EXPECT_LT(took, 3000000) << "the click ended the pause";
  EXPECT_EQ(longIntegerIn(1), 41);
  EXPECT_EQ(longIntegerIn(REGISTER_X), 7);
  EXPECT_NE(longIntegerIn(REGISTER_Y), 100) << "KEY? found the key and skipped the 100";
  EXPECT_EQ(programRunStop, PGM_STOPPED);
  drain();
  calcModeNormalGui();
}

TEST_F(ProgramKeysWindowTest, putkPressesItsKeyAfterTheRun) {
  calcModeNormalGui();
  // LBL P, PUTK 01 with R01 = 52: key position 18, the digit 7 of this layout
  const calcRegister_t p = load(steps({label("P"), steps({op2(ITM_PUTK), {1}}), END_STEP}));
  ASSERT_NE(p, INVALID_VARIABLE);
  convertInt32ToLongIntegerRegister(52, 1);
  ASSERT_EQ(activeLayout()[18].primary, ITM_7);
  reallyRunFunction(ITM_XEQ, (uint16_t)p);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  runFor(100);
  EXPECT_EQ(calcMode, CM_NIM) << "the key of the 7 was pressed";
  EXPECT_NE(strchr(aimBuffer, '7'), nullptr) << aimBuffer;
  clickKey(keyButton[codeOf(81)]);   // EXIT ends the entry
  drain();
  calcModeNormalGui();
}

} // namespace
