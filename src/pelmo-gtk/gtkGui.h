// The calculator window: its construction, the LCD drawing area, the
// clipboard images of the LCD, the window-activity settle timer and the key
// and softkey signal handlers.
//
// The shell's own header: used by the program entry and the shell's files,
// never by the portable core. Everything runs on the GTK main thread.
//
// Start-up (the program entry):
//   1. gtk_init (or gtk_init_check for a headless run that may have no display),
//   2. setupUI(): builds the window, the LCD picture (halGtk.h) and the
//      frame buffer, shows the window unless headlessMode (commandLine.h)
//      is set,
//   3. calcModeAimGui(), drain events, calcModeNormalGui(), drain events
//      (keyCaptions.h),
//   4. the restore of the calculator and the run mode;
//   the interactive run then calls guiAddLcdTimeout() and
//   guiAddKeyTimerTimeout(refreshTimer) and enters gtk_main().
#pragma once

#include <gtk/gtk.h>

#include <cstddef>
#include <cstdint>

// ---- Handlers of other parts of the shell, set before setupUI ----
// Called when the window is destroyed (the program entry's shutdown: stop the
// stopwatch, write the backup, leave the main loop); NULL leaves the main loop.
extern void    (*guiWindowClosed)(void);
// The PC keyboard translation's "key_press_event" / "key_release_event"
// handlers of the window (signature of those signals); NULL connects none.
extern GCallback pcKeyPressHandler;
extern GCallback pcKeyReleaseHandler;

// ---- Widgets (created by setupUI, live until the process ends) ----
extern GtkWidget *frmCalc;          // the top-level window, "mainWindow"
extern GtkWidget *grid;             // the fixed container holding every widget
extern GtkWidget *backgroundImage;  // the face picture at (0, 0)
// (The LCD drawing area, screen, is the platform layer's: halGtk.h.)
extern GtkWidget *lblFKey2;         // f and g markers of the softkey area
extern GtkWidget *lblGKey2;
// The six softkeys btn11 to btn16, index 0 to 5.
extern GtkWidget *softkeyButton[6];
// Per key code 0 to 36 (the key btnRC of row R, column C): the key button,
// its alpha-mode twin (NULL on keys 41, 45, 51, 61 and 81), and the f, g,
// letter, Greek and f-alpha captions lblRCF, lblRCG, lblRCL, lblRCGr and
// lblRCFa (lblRCFa NULL on key 81).
extern GtkWidget *keyButton[37];
extern GtkWidget *keyAlphaButton[37];
extern GtkWidget *keyLabelF[37];
extern GtkWidget *keyLabelG[37];
extern GtkWidget *keyLabelL[37];
extern GtkWidget *keyLabelGr[37];
extern GtkWidget *keyLabelFa[37];

// ---- Window-activity settle state ----
extern guint ui_settle_timer;       // pending settle timeout, 0 when none

// Builds the window once (see the start-up above). Without a display (a
// headless run where gtk_init_check failed) it builds only the LCD picture and
// the frame buffer. A broken style sheet or a failed picture allocation prints
// its message and ends the program with status 1.
void     setupUI(void);

// Handler of the window's configure, button-press and focus events: after a
// grace of 500 ms from the first call, sets ui_is_active until 100 ms after
// the last such event. Returns FALSE.
gboolean onUIActivity(GtkWidget *widget, GdkEvent *event, gpointer data);
// The settle timeout: clears ui_is_active. Returns FALSE (one-shot).
gboolean clear_ui_active_flag(gpointer data);

// Key button handlers: data is the key string "00" to "36". They hand the
// press (its type and mouse button) and the release to the keyboard layer
// and return FALSE.
gboolean btnPressed_wrapper(GtkWidget *widget, GdkEventButton *event, gpointer data);
gboolean btnReleased_wrapper(GtkWidget *widget, GdkEventButton *event, gpointer data);
// Softkey handlers: data is the softkey string "1" to "6". Return FALSE.
gboolean btnFnPressed_wrapper(GtkWidget *widget, GdkEventButton *event, gpointer data);
gboolean btnFnReleased_wrapper(GtkWidget *widget, GdkEventButton *event, gpointer data);

// The LCD area's draw handler: paints screenData at its own size. Returns FALSE.
gboolean drawScreen(GtkWidget *widget, cairo_t *cr, gpointer data);
// The whole LCD picture (400 x 240) / its menu band, rows 170 to 239
// (400 x 70), as an image on the clipboard.
void     copyScreenToClipboard(void);
void     copyMenuToClipboard(void);
// The picture of rows y .. y + height - 1 of the LCD as an RGB picture without
// alpha (the clipboard images); the caller unrefs it. NULL before setupUI.
GdkPixbuf *lcdPicture(int y, int height);

// Start-up self-test of the texts of every button: aborts on invalid UTF-8.
void     check_all_btn_widgets_for_consistency(void);
// 0 for a NULL or valid text; 1 after printing the report of an invalid one.
int      check_utf_string(const char *widget_name, const char *what, const char *text);
// Whether text is well-formed UTF-8 (no over-long forms, surrogates, U+FFFE,
// U+FFFF or code points above U+10FFFF, no sequence cut by the terminator).
// On refusal *error_offset (when given) is the offset of the refused sequence.
bool     is_valid_utf8(const char *text, size_t *error_offset);

// Hides every key widget (softkeys, key buttons, alpha twins, captions and
// the softkey-area markers).
void     hideAllWidgets(void);
// Centres the f, g, Greek and f-alpha captions over their keys.
void     moveLabels(void);
// The variable name of a key widget ("btn21", "lbl21Fa", ...), "NULL" for a
// null pointer, "UNKNOWN_WIDGET" for any other widget.
const char *get_button_name(GtkWidget *widget);

// The interactive run's two repeating timeouts: the 100 ms LCD tick
// (refreshLcd) and the 5 ms key-timer tick (the keyboard layer's timer
// service, handed in). Answer the GLib source ids.
guint    guiAddLcdTimeout(void);
guint    guiAddKeyTimerTimeout(gboolean (*keyTimerTick)(gpointer));
