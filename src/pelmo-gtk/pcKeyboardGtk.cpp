// The GTK key handlers of the main window, the synthetic keys of scripts and
// the clipboard texts of the Ctrl commands.
#include "pelmo-gtk/pcKeyboardGtk.h"

#include "keyboard/calculatorEntry.h"
#include "pelmo-gtk/gtkGui.h"
#include "pelmo-gtk/pcKeyboard.h"

#include <cstdlib>

static_assert(PC_CONTROL_MASK == GDK_CONTROL_MASK && PC_MOD1_MASK == GDK_MOD1_MASK && PC_MOD2_MASK == GDK_MOD2_MASK);

// Builds a text with builder into a buffer that grows until it fits (at
// most 16 MiB) and puts it on the clipboard; nothing when it never fits.
static void putTextOnClipboard(bool (*builder)(char *text, size_t size)) {
  for(size_t size = 64 * 1024; size <= 16 * 1024 * 1024; size *= 4) {
    char *text = (char *)malloc(size);
    if(text == nullptr) {
      return;
    }
    if(builder(text, size)) {
      gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), text, -1);
      free(text);
      return;
    }
    free(text);
  }
}

static bool registerXText(char *text, size_t size)    { return entryClipboardText(ENTRY_COPY_X, text, size); }
static bool stackText(char *text, size_t size)        { return entryClipboardText(ENTRY_COPY_STACK, text, size); }
static bool allRegistersText(char *text, size_t size) { return entryClipboardText(ENTRY_COPY_ALL, text, size); }

// The calculator's own copy when it is linked in, else the text of builder.
static void copyRegisters(int what, bool (*builder)(char *text, size_t size)) {
  if(!entryCopyToClipboardBuiltIn(what)) {
    putTextOnClipboard(builder);
  }
}

static void clipboardCopy(char command) {
  switch(command) {
    case 'h': copyScreenToClipboard(); break;
    case 'm': copyMenuToClipboard(); break;
    case 'c': copyRegisters(ENTRY_COPY_X, registerXText); break;
    case 'd': copyRegisters(ENTRY_COPY_STACK, stackText); break;
    case 'a': copyRegisters(ENTRY_COPY_ALL, allRegistersText); break;
    default: break;
  }
}

gboolean keyPressed(GtkWidget *widget, GdkEventKey *event, gpointer data) {
  (void)widget;
  (void)data;
  pcKeyClipboardCopy = clipboardCopy;
  pcKeyPressed(event->keyval, event->state);
  return FALSE;
}

gboolean keyReleased(GtkWidget *widget, GdkEventKey *event, gpointer data) {
  (void)widget;
  (void)data;
  pcKeyClipboardCopy = clipboardCopy;
  pcKeyReleased(event->keyval, event->state);
  return FALSE;
}

static void fillKeyEvent(GdkEvent *event, GdkWindow *window, GdkDevice *keyboard, guint keyval, guint state) {
  event->key.window = GDK_WINDOW(g_object_ref(window));
  event->key.send_event = TRUE;
  event->key.time = 0;
  event->key.state = state;
  event->key.keyval = keyval;
  event->key.hardware_keycode = 0;
  event->key.group = 0;
  event->key.is_modifier = keyval == GDK_KEY_Shift_L;
  event->key.length = 0;
  event->key.string = nullptr;
  if(keyboard != nullptr) {
    gdk_event_set_device(event, keyboard);
  }
}

// On the PC keyboard a capital letter is typed with Shift held.
static bool typedWithShift(guint keyval) {
  return keyval >= 'A' && keyval <= 'Z';
}

gboolean scriptInjectGtkKey(guint keyval) {
  if(frmCalc == nullptr || !gtk_widget_get_realized(frmCalc)) {
    return FALSE;
  }
  GdkWindow *window = gtk_widget_get_window(frmCalc);
  if(window == nullptr) {
    return FALSE;
  }
  if(!gtk_widget_has_focus(frmCalc)) {
    gtk_widget_grab_focus(frmCalc);
  }
  GdkDisplay *display = gdk_window_get_display(window);
  GdkSeat *seat = display == nullptr ? nullptr : gdk_display_get_default_seat(display);
  GdkDevice *keyboard = seat == nullptr ? nullptr : gdk_seat_get_keyboard(seat);

  // The events as the PC keyboard sends them: Shift down, the key down and
  // up with the Shift bit, Shift up; or the key down and up alone.
  const bool shifted = typedWithShift(keyval);
  struct {
    GdkEventType type;
    guint        keyval;
    guint        state;
  } steps[4];
  int count = 0;
  if(shifted) {
    steps[count++] = {GDK_KEY_PRESS, GDK_KEY_Shift_L, 0};
  }
  const guint state = shifted ? GDK_SHIFT_MASK : 0;
  steps[count++] = {GDK_KEY_PRESS, keyval, state};
  steps[count++] = {GDK_KEY_RELEASE, keyval, state};
  if(shifted) {
    steps[count++] = {GDK_KEY_RELEASE, GDK_KEY_Shift_L, GDK_SHIFT_MASK};
  }
  GdkEvent *events[4] = {};
  for(int i = 0; i < count; i++) {
    events[i] = gdk_event_new(steps[i].type);
    if(events[i] == nullptr) {
      for(int j = 0; j < i; j++) {
        gdk_event_free(events[j]);
      }
      return FALSE;
    }
  }
  for(int i = 0; i < count; i++) {
    fillKeyEvent(events[i], window, keyboard, steps[i].keyval, steps[i].state);
    gdk_event_put(events[i]);
    gdk_event_free(events[i]);
  }
  while(gtk_events_pending()) {
    gtk_main_iteration();
  }
  return TRUE;
}
