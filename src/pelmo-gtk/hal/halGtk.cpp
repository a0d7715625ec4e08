// The platform layer of the program (fyrel and ulmet): the main loop's
// pending events, the transfer of frame-buffer rows into the window's LCD
// picture, the key captions, the keys posted by scripts and the file
// dialogs (the clocks are in halClock.cpp). Works also without a window: the picture is then only
// filled (screen dumps of headless runs read it).
#include "pelmo-gtk/hal/hal.h"
#include "pelmo-gtk/hal/halGtk.h"

#include "pelmo-gtk/gtkGui.h"
#include "pelmo-gtk/hal/lcd.h"
#include "pelmo-gtk/keyCaptions.h"
#include "pelmo-gtk/pcKeyboardGtk.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <cstring>

// The LCD picture and the drawing area showing it: the window's, kept here
// so that the platform layer stands alone.
int16_t    screenStride     = 0;
uint32_t  *screenData       = nullptr;
GtkWidget *screen           = nullptr;
bool       guiWindowIsBuilt = false;

static bool fileDialogsAnswered = false;

void halGtkAnswerFileDialogs(void) {
  fileDialogsAnswered = true;
}

bool guiWindowBuilt(void) {
  return guiWindowIsBuilt;
}

void halProcessPendingEvents(void) {
  if(!guiWindowBuilt()) {
    return;
  }
  while(!ui_is_active && gtk_events_pending()) {
    gtk_main_iteration_do(FALSE);
  }
}

bool halKeysCanArrive(void) {
  return guiWindowBuilt();
}

static gboolean endWaitForEvents(gpointer timedOut) {
  *(bool *)timedOut = true;
  return G_SOURCE_REMOVE;
}

void halWaitForEvents(uint64_t untilMicroseconds) {
  const uint64_t now = halUptimeMicroseconds();
  if(now >= untilMicroseconds) {
    return;
  }
  if(!guiWindowBuilt() || ui_is_active) {
    // No keys can come (or the window is being moved): wait at most a tenth
    // of a second at a time, so the caller sees its conditions.
    const uint64_t step = untilMicroseconds - now < 100000u ? untilMicroseconds - now : 100000u;
    g_usleep((gulong)step);
    return;
  }
  // One blocking iteration: a key, a repaint or the timeout ends it.
  const uint64_t remaining = untilMicroseconds - now;
  const guint milliseconds = remaining > 1000000u ? 1000u : (guint)((remaining + 999u) / 1000u);
  bool timedOut = false;
  const guint source = g_timeout_add(milliseconds, endWaitForEvents, &timedOut);
  gtk_main_iteration_do(TRUE);
  if(!timedOut) {
    g_source_remove(source);
  }
}

// The eight pixels of each byte of a frame-buffer row, leftmost first.
struct eightPixelTable_t {
  uint32_t pixels[256][8];
};
static constexpr eightPixelTable_t makeEightPixels(void) {
  eightPixelTable_t table = {};
  for(int b = 0; b < 256; b++) {
    for(int k = 0; k < 8; k++) {
      table.pixels[b][k] = ((b >> (7 - k)) & 1) ? LCD_DARK_PIXEL : LCD_LIGHT_PIXEL;
    }
  }
  return table;
}
static constexpr eightPixelTable_t eightPixels = makeEightPixels();

void halTransferLcdRow(uint32_t y, const uint8_t *pixels) {
  if(screenData == nullptr || y >= SCREEN_HEIGHT || pixels == nullptr) {
    return;
  }
  // A row drawn again the same is not converted nor repainted again: the
  // picture keeps the bytes it last showed of each row.
  static uint8_t         shownBytes[SCREEN_HEIGHT][SCREEN_WIDTH / 8];
  static bool            rowShown[SCREEN_HEIGHT];
  static const uint32_t *shownPicture = nullptr;
  if(shownPicture != screenData) {
    memset(rowShown, 0, sizeof(rowShown));
    shownPicture = screenData;
  }
  if(rowShown[y] && memcmp(shownBytes[y], pixels, sizeof(shownBytes[y])) == 0) {
    return;
  }
  memcpy(shownBytes[y], pixels, sizeof(shownBytes[y]));
  rowShown[y] = true;
  uint32_t *row = screenData + (size_t)screenStride * y;
  // Byte i, bit j (least significant first) is pixel 399 - (8i + j): the
  // eight pixels 392 - 8i .. 399 - 8i, written from a table of the 256 bytes.
  for(int i = 0; i < SCREEN_WIDTH / 8; i++) {
    memcpy(row + (SCREEN_WIDTH - 8 - 8 * i), eightPixels.pixels[pixels[i]], sizeof(eightPixels.pixels[0]));
  }
  if(screen != nullptr) {
    gtk_widget_queue_draw_area(screen, 0, (gint)y, SCREEN_WIDTH, 1);
  }
}

void halShowNormalKeyCaptions(void) {
  calcModeNormalGui();
}

void halShowAlphaKeyCaptions(void) {
  calcModeAimGui();
}

void halShowArgumentKeyCaptions(void) {
  calcModeTamGui();
}

bool halInjectPcKey(uint32_t keyval) {
  return scriptInjectGtkKey((guint)keyval) != FALSE;
}

// The window's part cannot run in unattended tests: it only builds, runs
// and reads the toolkit's dialog.
int halChooseFile(const char *title, const char *folder, const char *pattern, bool save, char *path, size_t size) {
  if(!fileDialogsAnswered || !guiWindowBuilt() || frmCalc == nullptr) {
    fprintf(stderr, HAL_NO_FILE_DIALOG_LINE, title);
    return HAL_FILE_CANCELLED;
  }
  GtkWidget *dialog = gtk_file_chooser_dialog_new(title, GTK_WINDOW(frmCalc),
                                                  save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN,
                                                  "_Cancel", GTK_RESPONSE_CANCEL,
                                                  save ? "_Save" : "_Load", GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser *chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_current_folder(chooser, folder);
  if(save) {
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    gtk_file_chooser_set_current_name(chooser, path);
  }
  GtkFileFilter *filter = gtk_file_filter_new();
  gtk_file_filter_set_name(filter, pattern);
  gtk_file_filter_add_pattern(filter, pattern);
  gtk_file_chooser_add_filter(chooser, filter);
  int result = HAL_FILE_CANCELLED;
  if(gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
    gchar *chosen = gtk_file_chooser_get_filename(chooser);
    if(chosen != nullptr) {
      snprintf(path, size, "%s", chosen);
      g_free(chosen);
      result = HAL_FILE_CHOSEN;
    }
  }
  gtk_widget_destroy(dialog);
  return result;
}
