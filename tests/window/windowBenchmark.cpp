// Benchmark of the window (run on a display, e.g. under xvfb-run -a, in an
// optimised build): the time from a key button's release to the moment the
// changed LCD rows have been painted in the window.
//   windowBenchmark                 timings of 200 key releases
//   windowBenchmark --face <file>   writes a picture of the whole calculator face
//                                   as the program starts (kept when it shows
//                                   the same but for the status bar)
//   windowBenchmark --landscapeFace <file>   the same in landscape
#include "core/defines.h"
#include "keyboard/keyHandling.h"
#include "core/decimalLayer.h"
#include "core/memory.h"
#include "core/registers.h"
#include "keyboard/keyboard.h"
#include "pelmo-gtk/commandLine.h"
#include "core/screenRefreshMarks.h"
#include "pelmo-gtk/gtkGui.h"
#include "pelmo-gtk/hal/halGtk.h"
#include "pelmo-gtk/hal/lcd.h"
#include "pelmo-gtk/keyCaptions.h"
#include "screen/screen.h"
#include "support/gtkMainLoop.h"
#include "settings/reset.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <vector>

using gtkMainLoop::drain;
using gtkMainLoop::runFor;

static gint64 lastPaint = 0;
static gint64 firstPaint = 0;

static gboolean painted(GtkWidget *widget, cairo_t *cr, gpointer data) {
  (void)widget;
  (void)cr;
  (void)data;
  lastPaint = g_get_monotonic_time();
  if(firstPaint == 0) {
    firstPaint = lastPaint;
  }
  return FALSE;
}

static void setReal(calcRegister_t regist, const char *text) {
  reallocateRegister(regist, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  stringToReal34(REGISTER_REAL34_DATA(regist), text, &ctxtReal34);
}

static void emitButton(GtkWidget *button, const char *signal, GdkEventType type) {
  GdkEvent *event = gdk_event_new(type);
  event->button.window = (GdkWindow *)g_object_ref(gtk_widget_get_window(button));
  event->button.button = 1;
  event->button.time = GDK_CURRENT_TIME;
  gboolean handled = FALSE;
  g_signal_emit_by_name(button, signal, event, &handled);
  gdk_event_free(event);
}

// Row y of an image surface of 32-bit pixels.
static const uint32_t *pictureRow(cairo_surface_t *surface, int y) {
  return (const uint32_t *)(cairo_image_surface_get_data(surface) + (size_t)y * cairo_image_surface_get_stride(surface));
}

// Whether the PNG file holds picture, pixel for pixel, but for the rows of
// the LCD's status bar (the LCD's top at row lcdY of the picture).
static bool sameButTheStatusBar(const char *file, cairo_surface_t *picture, int lcdY) {
  cairo_surface_t *stored = cairo_image_surface_create_from_png(file);
  const int width = cairo_image_surface_get_width(picture), height = cairo_image_surface_get_height(picture);
  bool same = cairo_surface_status(stored) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_width(stored) == width
              && cairo_image_surface_get_height(stored) == height;
  cairo_surface_flush(stored);
  for(int y = 0; same && y < height; y++) {
    if(y >= lcdY && y < lcdY + Y_POSITION_OF_REGISTER_T_LINE) {
      continue;
    }
    for(int x = 0; x < width; x++) {
      if((pictureRow(stored, y)[x] & 0xFFFFFFu) != (pictureRow(picture, y)[x] & 0xFFFFFFu)) {
        same = false;
        break;
      }
    }
  }
  cairo_surface_destroy(stored);
  return same;
}

int main(int argc, char **argv) {
  if(!gtk_init_check(&argc, &argv)) {
    fprintf(stderr, "windowBenchmark needs a display (xvfb-run -a).\n");
    return 1;
  }
  setlocale(LC_NUMERIC, "C");
  installGmpMemoryFunctions();
  startInteractionLayer();
  calcAutoLandscapePortrait = false;
  const bool face = argc == 3 && (strcmp(argv[1], "--face") == 0 || strcmp(argv[1], "--landscapeFace") == 0);
  calcLandscape = face && strcmp(argv[1], "--landscapeFace") == 0;
  setupUI();
  calcModeAimGui();
  drain();
  calcModeNormalGui();
  // The calculator as at its very first start, as the program restores it
  // after building the window.
  doFnReset(CONFIRMED, false);
  calcModeNormalGui();
  for(int i = 0; i < 200 && gtk_widget_get_allocated_width(frmCalc) < 100; i++) {
    runFor(10);
  }
  g_signal_connect_after(screen, "draw", G_CALLBACK(painted), nullptr);

  if(face) {
    // Past the start message, as a user does: a click on EXIT.
    emitButton(keyButton[32], "button-press-event", GDK_BUTTON_PRESS);
    runFor(40);
    emitButton(keyButton[32], "button-release-event", GDK_BUTTON_RELEASE);
    runFor(40);
    setReal(REGISTER_T, "1.6180339887");
    setReal(REGISTER_Z, "-273.15");
    setReal(REGISTER_Y, "6.02214076e23");
    setReal(REGISTER_X, "3.14159265358979323846");
    screenUpdatingMode = SCRUPD_AUTO;   // the whole screen again
    refreshScreen(0);
    lcd_refresh();
    runFor(200);
    const int width = gtk_widget_get_allocated_width(frmCalc);
    const int height = gtk_widget_get_allocated_height(frmCalc);
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t *cr = cairo_create(surface);
    gtk_widget_draw(frmCalc, cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    int lcdX = 0, lcdY = 0;
    gtk_widget_translate_coordinates(screen, frmCalc, 0, 0, &lcdX, &lcdY);
    // The picture must show this window's LCD: every pixel of the frame buffer.
    for(int y = 0; y < SCREEN_HEIGHT; y++) {
      for(int x = 0; x < SCREEN_WIDTH; x++) {
        const uint32_t expected = lcd_buffer_pixel_on((uint32_t)x, (uint32_t)y) ? LCD_DARK_PIXEL : LCD_LIGHT_PIXEL;
        if((pictureRow(surface, lcdY + y)[lcdX + x] & 0xFFFFFFu) != expected) {
          fprintf(stderr, "%s: the drawn window does not show its LCD at (%d, %d)\n", argv[2], x, y);
          cairo_surface_destroy(surface);
          return 1;
        }
      }
    }
    // A picture that differs only in the status bar (its date and clock) is
    // kept: the documentation changes only when the face does.
    if(sameButTheStatusBar(argv[2], surface, lcdY)) {
      printf("%s: %d x %d, unchanged\n", argv[2], width, height);
      cairo_surface_destroy(surface);
      return 0;
    }
    const cairo_status_t status = cairo_surface_write_to_png(surface, argv[2]);
    const bool written = status == CAIRO_STATUS_SUCCESS && sameButTheStatusBar(argv[2], surface, lcdY);
    cairo_surface_destroy(surface);
    printf("%s: %d x %d, %s\n", argv[2], width, height, written ? "written" : cairo_status_to_string(status));
    return written ? 0 : 1;
  }

  // Alternately a digit and backspace: every release changes the X line.
  // Two times per release: to the first paint after it, and to the paint of
  // the key's final picture (the last paint before the window is idle, with
  // every row the key changed handed over and painted).
  GtkWidget *digit = keyButton[18];       // "18": 7
  GtkWidget *backspace = keyButton[16];   // "16": backspace
  std::vector<double> first, final;
  int unpainted = 0;
  for(int i = 0; i < 200; i++) {
    GtkWidget *key = (i % 2 == 0) ? digit : backspace;
    emitButton(key, "button-press-event", GDK_BUTTON_PRESS);
    // A key is held for a while, as a click is: the window paints the press
    // at its next frame, and the release starts a frame of its own.
    runFor(40);
    lastPaint = 0;
    firstPaint = 0;
    const gint64 released = g_get_monotonic_time();
    emitButton(key, "button-release-event", GDK_BUTTON_RELEASE);
    while(lastPaint == 0 && g_get_monotonic_time() - released < 300000) {
      gtk_main_iteration_do(FALSE);
    }
    // Whatever the key left queued is painted too: idle for 30 ms ends it.
    gint64 quietSince = g_get_monotonic_time();
    while(g_get_monotonic_time() - quietSince < 30000 && g_get_monotonic_time() - released < 300000) {
      if(gtk_events_pending()) {
        gtk_main_iteration_do(FALSE);
        quietSince = g_get_monotonic_time();
      }
    }
    if(lastPaint == 0) {
      unpainted++;
    }
    else {
      first.push_back((double)(firstPaint - released) / 1000.0);
      final.push_back((double)(lastPaint - released) / 1000.0);
    }
  }
  if(final.empty()) {
    printf("no key release was painted (%d without paint)\n", unpainted);
    return 1;
  }
  std::sort(first.begin(), first.end());
  std::sort(final.begin(), final.end());
  printf("key release to first painted LCD rows, %zu releases (%d without paint): median %.3f ms, 95%% %.3f ms\n",
         first.size(), unpainted, first[first.size() / 2], first[first.size() * 95 / 100]);
  printf("key release to the painted final picture: median %.3f ms, 95%% %.3f ms, max %.3f ms\n",
         final[final.size() / 2], final[final.size() * 95 / 100], final.back());
  return 0;
}
