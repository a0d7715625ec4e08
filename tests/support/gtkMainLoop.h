// The toolkit's main loop run from the window tests and the window
// benchmark, until the events are handled or for a while.
#pragma once

#include <gtk/gtk.h>

namespace gtkMainLoop {

// Runs the main loop until nothing is pending.
inline void drain(void) {
  while(gtk_events_pending()) {
    gtk_main_iteration_do(FALSE);
  }
}

// Runs the main loop for about ms milliseconds.
inline void runFor(int ms) {
  const gint64 end = g_get_monotonic_time() + ms * 1000;
  while(g_get_monotonic_time() < end) {
    drain();
    g_usleep(2000);
  }
}

}  // namespace gtkMainLoop
