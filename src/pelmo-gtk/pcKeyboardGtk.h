// The window's side of the PC keyboard: the GTK key signal handlers, which
// hand the key symbol and modifier state to the translation (pcKeyboard.h),
// and the injection of synthetic keys for the script command press.
//
// Used by the window construction (gtkGui.cpp), which connects the two
// handlers to "key_press_event" and "key_release_event" of the main window,
// and by the GTK platform layer (halGtk.cpp), which posts the keys of
// scripts. Everything runs on the GTK main thread.
#pragma once

#include <gtk/gtk.h>

// The key handlers of the main window; return FALSE, so that GTK goes on
// with its own handling.
gboolean keyPressed(GtkWidget *widget, GdkEventKey *event, gpointer data);
gboolean keyReleased(GtkWidget *widget, GdkEventKey *event, gpointer data);

// Posts one key press and its release of keyval to the main window as the
// PC keyboard types it: a capital letter A..Z between a press and a release
// of Shift_L (with the Shift bit in the letter's state), every other key
// with no modifier state. Then runs every pending GTK event, so that the
// translation has handled the key when the call returns. FALSE, with nothing changed, when
// the window does not exist, is not realized or has no GDK window, or when
// the events cannot be made. Re-enters the main loop: the key's handlers,
// and whatever else is pending, run before it returns.
gboolean scriptInjectGtkKey(guint keyval);
