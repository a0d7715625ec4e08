// The platform layer of the program (fyrel and ulmet): the main loop's
// pending events, the transfer of frame-buffer rows into the window's LCD
// picture, the key captions and the keys posted by scripts (the clocks are
// in halClock.cpp). Works also without a window: the picture is then only
// filled (screen dumps of headless runs read it).
#include "pelmo-gtk/hal/hal.h"
#include "pelmo-gtk/hal/halGtk.h"

#include "pelmo-gtk/hal/lcd.h"
#include "pelmo-gtk/keyCaptions.h"
#include "pelmo-gtk/pcKeyboardGtk.h"

#include <gtk/gtk.h>

// The LCD picture and the drawing area showing it: the window's, kept here
// so that the platform layer stands alone.
int16_t    screenStride     = 0;
uint32_t  *screenData       = nullptr;
GtkWidget *screen           = nullptr;
bool       guiWindowIsBuilt = false;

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

void halTransferLcdRow(uint32_t y, const uint8_t *pixels) {
  if(screenData == nullptr || y >= SCREEN_HEIGHT || pixels == nullptr) {
    return;
  }
  uint32_t *row = screenData + (size_t)screenStride * y;
  // Byte i, bit j (least significant first) is pixel 399 - (8i + j).
  for(int i = 0; i < SCREEN_WIDTH / 8; i++) {
    const uint8_t bits = pixels[i];
    uint32_t *pixel = row + (SCREEN_WIDTH - 1 - 8 * i);
    for(int j = 0; j < 8; j++) {
      pixel[-j] = ((bits >> j) & 1) ? LCD_DARK_PIXEL : LCD_LIGHT_PIXEL;
    }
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
