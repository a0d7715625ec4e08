// The calculator window: construction, the LCD picture and its painting,
// the clipboard images, the window-activity settle timer, the key and
// softkey handlers, the caption placement and the start-up text self-test.
//
// Rules of this file:
//  1. Widgets are made once by setupUI and never destroyed before exit.
//  2. Every signal handler returns FALSE, so that GTK goes on with its own
//     handling (a button still looks pressed and released).
//  3. Nothing here runs without a display except the LCD picture and the
//     frame buffer, which headless runs need for screen dumps.
#include "pelmo-gtk/gtkGui.h"

#include "keyboard/calculatorEntry.h"
#include "pelmo-gtk/commandLine.h"
#include "pelmo-gtk/cssPreparation.h"
#include "pelmo-gtk/faceLayout.h"
#include "pelmo-gtk/hal/halGtk.h"
#include "pelmo-gtk/pcKeyboardGtk.h"
#include "pelmo-gtk/resourcePath.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Builds the GTK window of the calculator and links it to the keyboard layer and the LCD pixel
// buffer. setupUI runs once and fills the global widget arrays row by row from the faceKeys table;
// guiWindowIsBuilt then opens the functions that move, hide or copy widgets, which return at once
// before that. Button signals carry a key or softkey string to the entry functions, while the draw
// handler and the clipboard code both wrap screenData in a short-lived cairo surface. Without a
// display only the pixel buffer and the frame buffer are started, so the widget pointers stay
// null.
GtkWidget *frmCalc         = nullptr;
GtkWidget *grid            = nullptr;
GtkWidget *backgroundImage = nullptr;
GtkWidget *lblFKey2        = nullptr;
GtkWidget *lblGKey2        = nullptr;
GtkWidget *softkeyButton[6];
GtkWidget *keyButton[FACE_KEY_COUNT];
// An entry stays null for a key whose twinWidth is 0, so code that walks this array has to test
// each pointer.
GtkWidget *keyAlphaButton[FACE_KEY_COUNT];
GtkWidget *keyLabelF[FACE_KEY_COUNT];
GtkWidget *keyLabelG[FACE_KEY_COUNT];
GtkWidget *keyLabelL[FACE_KEY_COUNT];
GtkWidget *keyLabelGr[FACE_KEY_COUNT];
// Null for the key at row 8, column 1, which buildKeyRow gives no f-alpha caption.
GtkWidget *keyLabelFa[FACE_KEY_COUNT];


guint          ui_settle_timer      = 0;
// Monotonic time in microseconds of the first window event; 0 means that none has arrived yet. It
// is set once and never reset, so the grace period in onUIActivity happens only once per run.
static gint64  firstActivityTime    = 0;

// Tooltips of the keys, in key-code order: normal and alpha button of the
// layouts that are not Fyrel layouts, then the same two of the Fyrel layouts.
static const char shortCutString[FACE_KEY_COUNT][4][16] = {
  {"a", "A", "Q", "A"},               {"v", "B", "q", "B"},               {"q", "C", "v", "C"},
  {"o", "D", "Y", "D"},               {"l", "E", "o", "E"},               {"x", "F", "l", "F"},
  {"m", "G", "m", "G"},               {"r", "H", "r", "H"},               {"d", "I", "d", "I"},
  {"s", "J", ">", "J"},               {"c", "K", "", ""},                 {"t", "L", "", ""},
  {"Enter", "", "Enter", ""},         {"w", "M", "w", "K"},               {"n", "N", "n", "L"},
  {"e", "O", "e", "M"},               {"Backspace", "", "Backspace", ""},
  {"Up", "", "x", ""},                {"7", "P", "7", "N"},               {"8", "Q", "8", "O"},
  {"9", "R", "9", "P"},               {"/", "S", "/", "Q"},
  {"Dn", "", "Up", ""},               {"4", "T", "4", "R"},               {"5", "U", "5", "S"},
  {"6", "V", "6", "T"},               {"x", "W", "x", "U"},
  {"f/g", "", "Dn", ""},              {"1", "X", "1", "V"},               {"2", "Y", "2", "W"},
  {"3", "Z", "3", "X"},               {"-", "_", "-", "Y"},
  {"Esc", "", "Esc", ""},             {"0", ":", "0", "Z"},               {".", ".", ".", ","},
  {"\\", "?", "\\", "?"},             {"+", "Space", "+", "Space"},
};

void    (*guiWindowClosed)(void) = nullptr;
// These two start out with the PC keyboard handlers. setupUI reads them once while connecting
// signals, so a replacement must be assigned before that call.
GCallback pcKeyPressHandler      = G_CALLBACK(keyPressed);
GCallback pcKeyReleaseHandler    = G_CALLBACK(keyReleased);

static void windowDestroyed(GtkWidget *widget, gpointer data) {
  (void)widget;
  (void)data;
  // The hook replaces gtk_main_quit and is not followed by it, so a hook that is set must end the
  // main loop itself.
  if(guiWindowClosed != nullptr) {
    guiWindowClosed();
  }
  else {
    gtk_main_quit();
  }
}

// GTK keeps only the pointer given as signal data, so these strings need static lifetime. The
// softkey handlers receive them as data.
static const char *const softkeyStrings[6] = {"1", "2", "3", "4", "5", "6"};

// ---- Widget names -------------------------------------------------------------

// "btn" or "lbl", the row and column digits and a suffix.
static char keyWidgetNames[FACE_KEY_COUNT][7][12];
static char softkeyNames[6][8];
// The order is shared: it indexes the second dimension of keyWidgetNames, the suffix table in
// makeWidgetNames and the kinds table in get_button_name. A new kind must be added at the same
// position in all of them.
enum {NAME_BTN, NAME_BTN_A, NAME_F, NAME_G, NAME_L, NAME_GR, NAME_FA};

// Fills both name tables from the row and column digits. Row 2, column 1 with kind NAME_FA gives
// "lbl21Fa", and with NAME_BTN_A it gives "btn21A". setupUI calls this first because the self-test
// reports faults by these names.
static void makeWidgetNames(void) {
  static const char *const suffix[7] = {"", "A", "F", "G", "L", "Gr", "Fa"};
  for(int k = 0; k < FACE_KEY_COUNT; k++) {
    for(int kind = 0; kind < 7; kind++) {
      snprintf(keyWidgetNames[k][kind], sizeof(keyWidgetNames[k][kind]), "%s%u%u%s", kind <= NAME_BTN_A ? "btn" : "lbl",
               (unsigned)faceKeys[k].row, (unsigned)faceKeys[k].column, suffix[kind]);
    }
  }
  for(int i = 0; i < 6; i++) {
    snprintf(softkeyNames[i], sizeof(softkeyNames[i]), "btn1%d", i + 1);
  }
}

// Finds the name by comparing pointers through all the widget arrays. The null test must come
// first: some array entries are null, and a null argument would otherwise match the first of them
// and return that key's name.
const char *get_button_name(GtkWidget *widget) {
  if(widget == nullptr) {
    return "NULL";
  }
  for(int i = 0; i < 6; i++) {
    if(widget == softkeyButton[i]) {
      return softkeyNames[i];
    }
  }
  GtkWidget **const kinds[7] = {keyButton, keyAlphaButton, keyLabelF, keyLabelG, keyLabelL, keyLabelGr, keyLabelFa};
  for(int k = 0; k < FACE_KEY_COUNT; k++) {
    for(int kind = 0; kind < 7; kind++) {
      if(widget == kinds[kind][k]) {
        return keyWidgetNames[k][kind];
      }
    }
  }
  return "UNKNOWN_WIDGET";
}

// ---- Text self-test -------------------------------------------------------------

bool is_valid_utf8(const char *text, size_t *error_offset) {
  // Bytes are read as unsigned, since the mask and range tests below would go wrong on negative
  // char values.
  const unsigned char *s = (const unsigned char *)text;
  size_t i = 0;
  while(s[i] != 0) {
    const unsigned char lead = s[i];
    size_t length;
    uint32_t codePoint;
    if(lead < 0x80) {
      i++;
      continue;
    }
    // The high bits of the lead byte give the sequence length, and its remaining bits start the
    // code point. A stray continuation byte such as 0x80 matches none of the patterns and is
    // refused.
    if((lead & 0xE0) == 0xC0) {
      length = 2;
      codePoint = lead & 0x1F;
    }
    else if((lead & 0xF0) == 0xE0) {
      length = 3;
      codePoint = lead & 0x0F;
    }
    else if((lead & 0xF8) == 0xF0) {
      length = 4;
      codePoint = lead & 0x07;
    }
    else {
      goto refused;
    }
    // C0 and C1 could only encode values below 0x80, which must take one byte. This test covers
    // every over-long two-byte form, so no range check for length 2 follows.
    if(lead == 0xC0 || lead == 0xC1) {
      goto refused;
    }
    for(size_t j = 1; j < length; j++) {
      // The terminator is not a continuation byte: a cut sequence stops here.
      if((s[i + j] & 0xC0) != 0x80) {
        goto refused;
      }
      // Each continuation byte adds six bits. For E2 82 AC the value goes from 2 to 2 * 64 + 2 =
      // 130, then to 130 * 64 + 44 = 8364, which is U+20AC.
      codePoint = (codePoint << 6) | (s[i + j] & 0x3F);
    }
    // The range is tested on the decoded value: E0 80 80 decodes to 0, below 0x800, and is refused
    // as over-long. D800 to DFFF are the UTF-16 surrogates, which are not characters of their own.
    if(length == 3 && (codePoint < 0x800 || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint == 0xFFFE || codePoint == 0xFFFF)) {
      goto refused;
    }
    // The lead bytes F5 to F7 pass the pattern test above and are caught here: F5 80 80 80 decodes
    // to 0x140000. The masked comparison refuses the last two code points of every higher plane,
    // such as U+1FFFE.
    if(length == 4 && (codePoint < 0x10000 || codePoint > 0x10FFFF || (codePoint & 0xFFFF) == 0xFFFE || (codePoint & 0xFFFF) == 0xFFFF)) {
      goto refused;
    }
    // The index moves on only after the whole sequence was accepted, so at a refusal it still
    // points at the lead byte, and that is the offset reported.
    i += length;
  }
  return true;

refused:
  if(error_offset != nullptr) {
    *error_offset = i;
  }
  return false;
}

int check_utf_string(const char *widget_name, const char *what, const char *text) {
  size_t offset = 0;
  if(text == nullptr || is_valid_utf8(text, &offset)) {
    return 0;
  }
  printf("*** UTF-8 ERROR in %s %s at byte offset %zu ***\n", widget_name, what, offset);
  printf("Corrupted string: ");
  // The text is printed byte by byte in hexadecimal because it is known to be invalid and could
  // garble the terminal or log.
  for(const unsigned char *s = (const unsigned char *)text; *s != 0; s++) {
    printf("\\x%02x", (unsigned)*s);
  }
  printf("\n");
  return 1;
}

// Checks the texts of one widget and ends the program if one is invalid. A null or non-widget
// pointer is only reported and skipped. Faults are added up first, so that each bad text of the
// widget is printed before the abort.
static void checkWidgetTexts(GtkWidget *widget, const char *name) {
  if(widget == nullptr) {
    printf("Widget %s is NULL - skipping\n", name);
    return;
  }
  if(!GTK_IS_WIDGET(widget)) {
    printf("Widget %s (%p) is not a valid GTK widget - skipping\n", name, (void *)widget);
    return;
  }
  int faults = 0;
  // The two tooltip getters return newly allocated strings, or NULL when there is no tooltip, and
  // g_free accepts both. The button and label texts further down belong to the widget and must not
  // be freed.
  gchar *tooltip = gtk_widget_get_tooltip_text(widget);
  faults += check_utf_string(name, "tooltip", tooltip);
  g_free(tooltip);
  gchar *markup = gtk_widget_get_tooltip_markup(widget);
  faults += check_utf_string(name, "tooltip markup", markup);
  g_free(markup);
  if(GTK_IS_BUTTON(widget)) {
    faults += check_utf_string(name, "button label", gtk_button_get_label(GTK_BUTTON(widget)));
  }
  else if(GTK_IS_LABEL(widget)) {
    const char *labelText = gtk_label_get_text(GTK_LABEL(widget));
    const char *labelMarkup = gtk_label_get_label(GTK_LABEL(widget));
    faults += check_utf_string(name, "label text", labelText);
    // The label's source string is checked only when it differs from the displayed text; otherwise
    // the same fault would be reported twice.
    if(labelMarkup != nullptr && labelText != nullptr && strcmp(labelMarkup, labelText) != 0) {
      faults += check_utf_string(name, "label markup", labelMarkup);
    }
  }
  if(faults != 0) {
    // abort does not have to flush stdio buffers, so without this line the report could be lost
    // when the output goes to a file or pipe.
    fflush(stdout);
    abort();
  }
}

void check_all_btn_widgets_for_consistency(void) {
  printf("Checking all btn widgets for consistency...\n");
  for(int i = 0; i < 6; i++) {
    checkWidgetTexts(softkeyButton[i], softkeyNames[i]);
  }
  for(uint8_t row = 2; row <= 8; row++) {
    for(int k = 0; k < FACE_KEY_COUNT; k++) {
      if(faceKeys[k].row == row) {
        checkWidgetTexts(keyButton[k], keyWidgetNames[k][NAME_BTN]);
      }
    }
    for(int k = 0; k < FACE_KEY_COUNT; k++) {
      // This is the same twinWidth condition under which buildKeyRow makes the twin, so keys
      // without one do not show up as NULL widgets in the output.
      if(faceKeys[k].row == row && faceKeys[k].twinWidth != 0) {
        checkWidgetTexts(keyAlphaButton[k], keyWidgetNames[k][NAME_BTN_A]);
      }
    }
  }
  printf("Consistency check complete - none found.\n");
}

// ---- Window activity ------------------------------------------------------------

gboolean clear_ui_active_flag(gpointer data) {
  (void)data;
  entrySetWindowBusy(false);
  // The source ends when this returns FALSE, so its id must be forgotten here. Otherwise the next
  // onUIActivity would pass a dead id to g_source_remove.
  ui_settle_timer = 0;
  return FALSE;
}

gboolean onUIActivity(GtkWidget *widget, GdkEvent *event, gpointer data) {
  (void)widget;
  (void)event;
  (void)data;
  const gint64 now = g_get_monotonic_time();
  if(firstActivityTime == 0) {
    firstActivityTime = now;
  }
  // The times are in microseconds, so this is half a second. Events in that span neither mark the
  // window busy nor start a timer.
  if(now - firstActivityTime < 500000) {
    return FALSE;
  }
  entrySetWindowBusy(true);
  // Restarting the timer makes the busy state last until events pause. With events 700 ms and 760
  // ms after the first one, the flag is cleared at about 860 ms, not at 800 ms.
  if(ui_settle_timer != 0) {
    g_source_remove(ui_settle_timer);
  }
  ui_settle_timer = g_timeout_add(100, clear_ui_active_flag, nullptr);
  return FALSE;
}

// ---- Key and softkey handlers ---------------------------------------------------

// The kind of press and the mouse button of a button event (a normal press
// with button 1 when there is no event).
typedef struct {
  uint8_t type;
  uint8_t button;
} buttonPress_t;

static buttonPress_t keyPressOf(const GdkEventButton *event) {
  buttonPress_t press = {ENTRY_PRESS_NORMAL, 1};
  if(event != nullptr) {
    // GDK delivers the ordinary press events of a double or triple click as well as the special
    // one, so entryKeyDown sees normal presses before it sees ENTRY_PRESS_DOUBLE or
    // ENTRY_PRESS_TRIPLE.
    press.type = event->type == GDK_2BUTTON_PRESS ? ENTRY_PRESS_DOUBLE : (event->type == GDK_3BUTTON_PRESS ? ENTRY_PRESS_TRIPLE : ENTRY_PRESS_NORMAL);
    // The button number is capped before it is narrowed, since 256 would otherwise wrap to 0.
    press.button = (uint8_t)(event->button > 255 ? 255 : event->button);
  }
  return press;
}

gboolean btnPressed_wrapper(GtkWidget *widget, GdkEventButton *event, gpointer data) {
  (void)widget;
  const buttonPress_t press = keyPressOf(event);
  // The data pointer is the key code string that connectKey attached. A key button and its alpha
  // twin carry the same code, so the keyboard layer is not told which of the two was pressed.
  entryKeyDown((const char *)data, press.type, press.button);
  return FALSE;
}

gboolean btnReleased_wrapper(GtkWidget *widget, GdkEventButton *event, gpointer data) {
  (void)widget;
  (void)event;
  entryKeyUp((const char *)data);
  return FALSE;
}

gboolean btnFnPressed_wrapper(GtkWidget *widget, GdkEventButton *event, gpointer data) {
  (void)widget;
  const buttonPress_t press = keyPressOf(event);
  entrySoftkeyDown((const char *)data, press.type, press.button);
  return FALSE;
}

gboolean btnFnReleased_wrapper(GtkWidget *widget, GdkEventButton *event, gpointer data) {
  (void)widget;
  (void)event;
  entrySoftkeyUp((const char *)data);
  return FALSE;
}

// ---- The LCD picture ------------------------------------------------------------

static cairo_surface_t *lcdSurface(void) {
  // Wraps the pixels without copying them. screenStride counts pixels and cairo wants bytes, hence
  // the factor 4. The caller destroys the surface, which leaves screenData allocated.
  return cairo_image_surface_create_for_data((unsigned char *)screenData, CAIRO_FORMAT_RGB24, ENTRY_LCD_WIDTH, ENTRY_LCD_HEIGHT, screenStride * 4);
}

gboolean drawScreen(GtkWidget *widget, cairo_t *cr, gpointer data) {
  (void)widget;
  (void)data;
  if(screenData == nullptr) {
    return FALSE;
  }
  cairo_surface_t *surface = lcdSurface();
  cairo_set_source_surface(cr, surface, 0, 0);
  cairo_surface_mark_dirty(surface);
  cairo_paint(cr);
  cairo_surface_destroy(surface);
  return FALSE;
}

GdkPixbuf *lcdPicture(int y, int height) {
  // Refuses a band that is empty or reaches outside the picture. Rows 170 to 239 pass because 170
  // + 70 equals the height of 240; one row more would return null.
  if(screenData == nullptr || y < 0 || height <= 0 || y + height > ENTRY_LCD_HEIGHT) {
    return nullptr;
  }
  cairo_surface_t *surface = lcdSurface();
  // The pixels were written directly and not through cairo, so cairo has to be told before the
  // surface is read.
  cairo_surface_mark_dirty(surface);
  GdkPixbuf *picture = gdk_pixbuf_get_from_surface(surface, 0, y, ENTRY_LCD_WIDTH, height);
  cairo_surface_destroy(surface);
  return picture;
}

static void copyBandToClipboard(int y, int height) {
  if(!guiWindowIsBuilt) {
    return;
  }
  GtkClipboard *clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  // The old content is dropped and replaced by an empty text before the picture is made. If
  // lcdPicture returns null, the clipboard therefore holds no leftover from an earlier copy.
  gtk_clipboard_clear(clipboard);
  gtk_clipboard_set_text(clipboard, "", 0);
  GdkPixbuf *picture = lcdPicture(y, height);
  if(picture != nullptr) {
    gtk_clipboard_set_image(clipboard, picture);
    // The clipboard takes its own reference to the picture, so the one from lcdPicture has to be
    // released here.
    g_object_unref(picture);
  }
}

void copyScreenToClipboard(void) {
  copyBandToClipboard(0, ENTRY_LCD_HEIGHT);
}

void copyMenuToClipboard(void) {
  copyBandToClipboard(170, 70);
}

// ---- Caption placement ----------------------------------------------------------

static int naturalWidth(GtkWidget *label) {
  GtkRequisition natural = {0, 0};
  gtk_widget_get_preferred_size(label, nullptr, &natural);
  return natural.width;
}

// The left and right members of a pair: (2X + k - wL - wR) / 2 and
// (2X + k' + wL - wR) / 2, truncated toward zero.
static int pairLeft(int x, int k, int wL, int wR) {
  // The space between the two captions is (k' - k) / 2 whatever their widths. With x = 100, k =
  // 43, k' = 55 and widths 20 and 10, the left one starts at 213 / 2 = 106 and ends at 126, and
  // the right one starts at 265 / 2 = 132.
  return (2 * x + k - wL - wR) / 2;
}

static int pairRight(int x, int k, int wL, int wR) {
  return (2 * x + k + wL - wR) / 2;
}

static void placeLabel(GtkWidget *label, int x, int y) {
  // gtk_fixed_move accepts only children of the container. Captions that were never made or never
  // put into the grid are passed over silently.
  if(label != nullptr && grid != nullptr && gtk_widget_get_parent(label) == grid) {
    gtk_fixed_move(GTK_FIXED(grid), label, x, y);
  }
}

// Works out positions from the current caption widths, so it has to run again after the caption
// texts change. The letter captions are not touched; they keep the place buildKeyRow gave them.
void moveLabels(void) {
  if(!guiWindowIsBuilt) {
    return;
  }
  const bool pelmoLike = entryPelmoLikeLayout();
  for(int k = 0; k < FACE_KEY_COUNT; k++) {
    // Row and column form a two-digit number used only to pick special cases: row 4, column 1 is
    // 41.
    const int keyId = faceKeys[k].row * 10 + faceKeys[k].column;
    const int x = faceKeyX((uint8_t)k, calcLandscape);
    const int y = faceKeyY((uint8_t)k, calcLandscape) - 25;
    if(keyId == 71 && pelmoLike) {
      continue;
    }

    // The constants fix the centre and the gap of the pair. The centre lies (kF + kG) / 4 right of
    // the key's x: 24.5 by default, 63.5 for key 41 and 29 for columns 2 and up of rows 5 to 8.
    // The gap is 6 pixels, except 3 for keys 42 to 44.
    int kF = 43, kG = 55;                     // f / g pair
    if(keyId == 41) {
      kF = 121; kG = 133;
    }
    else if(keyId >= 42 && keyId <= 44) {
      kF = 46; kG = 52;
    }
    else if(faceKeys[k].row >= 5 && faceKeys[k].column >= 2) {
      kF = 52; kG = 64;
    }
    // In this mode the f and g captions of these three keys stay where they were last put, while
    // their Greek and f-alpha captions are still placed below.
    const bool fgStay = entryCalcMode() == CM_AIM && (keyId == 51 || keyId == 61 || keyId == 71);
    const int wF = naturalWidth(keyLabelF[k]);
    const int wG = naturalWidth(keyLabelG[k]);
    if(!fgStay) {
      placeLabel(keyLabelF[k], pairLeft(x, kF, wF, wG), y);
      placeLabel(keyLabelG[k], pairRight(x, kG, wF, wG), y);
    }

    // Leaving here also keeps the null f-alpha pointer of this key away from naturalWidth, which
    // needs a real widget.
    if(keyId == 81) {
      continue;                               // no f-alpha caption, Greek not placed
    }
    const int wGr = naturalWidth(keyLabelGr[k]);
    const int wFa = naturalWidth(keyLabelFa[k]);
    if(keyId == 41) {
      placeLabel(keyLabelGr[k], x + 62, y);
      placeLabel(keyLabelFa[k], x, y);
    }
    else if(keyId == 45) {
      placeLabel(keyLabelFa[k], pairLeft(x, 52, wFa, wG), y);
    }
    else if(keyId == 51 || keyId == 61 || keyId == 71 || keyId == 82 || keyId == 83) {
      placeLabel(keyLabelGr[k], pairRight(x, 64, wFa, wGr), y);
      placeLabel(keyLabelFa[k], pairLeft(x, 52, wFa, wGr), y);
    }
    else if(keyId == 84) {
      placeLabel(keyLabelGr[k], pairRight(x, 82, wFa, wGr), y);
      placeLabel(keyLabelFa[k], pairLeft(x, 52, wFa, wGr), y);
    }
    else if(keyId == 85) {
      placeLabel(keyLabelGr[k], pairRight(x, 70, wFa, wGr), y);
      placeLabel(keyLabelFa[k], pairLeft(x, 46, wFa, wGr), y);
    }
    else {
      // On the remaining keys the Greek caption has a fixed offset, but its width still enters the
      // f-alpha position through pairLeft.
      placeLabel(keyLabelGr[k], x + (faceKeys[k].row >= 5 ? 37 : 31), y);
      placeLabel(keyLabelFa[k], pairLeft(x, 52, wFa, wGr), y);
    }
  }
}

void hideAllWidgets(void) {
  if(!guiWindowIsBuilt) {
    return;
  }
  gtk_widget_hide(lblFKey2);
  gtk_widget_hide(lblGKey2);
  for(GtkWidget *softkey : softkeyButton) {
    gtk_widget_hide(softkey);
  }
  GtkWidget **const kinds[7] = {keyButton, keyAlphaButton, keyLabelF, keyLabelG, keyLabelL, keyLabelGr, keyLabelFa};
  for(GtkWidget **kind : kinds) {
    for(int k = 0; k < FACE_KEY_COUNT; k++) {
      // Keys without an alpha twin or f-alpha caption have null entries, which must not reach
      // gtk_widget_hide.
      if(kind[k] != nullptr) {
        gtk_widget_hide(kind[k]);
      }
    }
  }
}

// ---- Construction ---------------------------------------------------------------

static void loadStyleSheet(void) {
  prepareCssData();
  GtkCssProvider *provider = gtk_css_provider_new();
  // The user priority lets these rules override those of the theme and of the application level.
  // The provider is registered while still empty and filled by the load that follows.
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider), GTK_STYLE_PROVIDER_PRIORITY_USER);
  GError *error = nullptr;
  if(!gtk_css_provider_load_from_data(provider, cssData, -1, &error)) {
    if(error != nullptr) {
      printf("%s\n", error->message);
      g_error_free(error);
    }
    entryMoreInfoOnError("In function setupUI:", "error while loading CSS style sheet res/pelmo_pre.css", nullptr, nullptr);
    exit(1);
  }
  // The screen holds its own reference to the provider, so only the local one is given up. GTK has
  // parsed the text by now, so the buffer can be freed; clearing the pointer keeps it from being
  // used again.
  g_object_unref(provider);
  free(cssData);
  cssData = nullptr;
}

static void allocateLcdPicture(void) {
  // A picture that already exists is kept with its content, so a repeated call neither leaks it
  // nor blanks it.
  if(screenData != nullptr) {
    return;
  }
  // Cairo gives the row length in bytes and the code keeps it in pixels. For 400 pixels of 4 bytes
  // that is 1600 / 4 = 400, and with 240 rows the buffer takes 384000 bytes.
  screenStride = (int16_t)(cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, ENTRY_LCD_WIDTH) / 4);
  const size_t bytes = (size_t)screenStride * 4 * ENTRY_LCD_HEIGHT;
  screenData = (uint32_t *)malloc(bytes);
  if(screenData == nullptr) {
    char message[100];
    snprintf(message, sizeof(message), "error allocating %d x %d = %d bytes for screenData", screenStride * 4, ENTRY_LCD_HEIGHT, (int)bytes);
    entryMoreInfoOnError("In function setupUI:", message, nullptr, nullptr);
    exit(1);
  }
  // malloc leaves the memory undefined, so each pixel is set to the light colour before anything
  // can paint or dump it.
  for(size_t i = 0; i < bytes / 4; i++) {
    screenData[i] = LCD_LIGHT_PIXEL;
  }
}

static void chooseOrientation(void) {
  // Without automatic choice, or when no monitor is found, calcLandscape keeps the value it
  // already had.
  if(!calcAutoLandscapePortrait) {
    return;
  }
  GdkDisplay *display = gdk_display_get_default();
  GdkMonitor *monitor = display != nullptr ? gdk_display_get_monitor(display, 0) : nullptr;
  if(monitor != nullptr) {
    GdkRectangle geometry;
    gdk_monitor_get_geometry(monitor, &geometry);
    // The limit belongs to landscape: a monitor 1024 pixels high gets the landscape face, one 1080
    // pixels high the portrait face.
    calcLandscape = geometry.height <= 1024;
  }
}

static void placeBackground(void) {
  if(modelString[0] != 0) {
    // "res/" and the name must fit: a longer name is refused, never cut.
    if(strlen(modelString) > sizeof(modelString) - 5) {
      entryMoreInfoOnError("In function setupUI:", "background picture name longer than 45 bytes", nullptr, nullptr);
      exit(1);
    }
    // The prefixed name is built in a second buffer because snprintf must not read from and write
    // to the same array.
    char name[sizeof(modelString) + 8];
    snprintf(name, sizeof(name), "res/%s", modelString);
    memcpy(modelString, name, strlen(name) + 1);
  }
  else {
    snprintf(modelString, sizeof(modelString), "res/%s%s", entryModelFamily(), calcLandscape ? "short.png" : ".png");
  }
  char path[PATH_MAX];
  resourceFilePath(modelString, path, sizeof(path));
  // GTK returns an image widget even when the file cannot be loaded, showing a broken-image icon,
  // so a missing picture does not stop the start-up.
  backgroundImage = gtk_image_new_from_file(path);
  gtk_fixed_put(GTK_FIXED(grid), backgroundImage, 0, 0);
}

static GtkWidget *newCaption(void) {
  GtkWidget *label = gtk_label_new("");
  g_object_ref_sink(label);   // kept also when not put into the container
  return label;
}

// An empty tooltip is none (GTK would show an empty box).
static void setTooltip(GtkWidget *widget, const char *text) {
  if(text[0] != 0) {
    gtk_widget_set_tooltip_text(widget, text);
  }
}

static void connectKey(GtkWidget *button, uint8_t k) {
  // Only the pointer to the code string is stored with the signal, so the faceKeys table must
  // outlive the buttons.
  g_signal_connect(button, "button-press-event", G_CALLBACK(btnPressed_wrapper), (gpointer)faceKeys[k].code);
  g_signal_connect(button, "button-release-event", G_CALLBACK(btnReleased_wrapper), (gpointer)faceKeys[k].code);
}

// Makes the widgets of one row in two passes. The first creates them all and puts the captions
// into the grid at (0, 0), where they wait for moveLabels; the second adds the buttons at their
// final places. GtkFixed draws its children in the order they were added, so the buttons lie above
// the captions of their row.
static void buildKeyRow(uint8_t row, bool fyrelTooltips) {
  const int x0 = faceKeyX0(calcLandscape);
  const int y = faceRowY(row, calcLandscape);
  // Selects the pair of columns in shortCutString: 0 and 1, or 2 and 3 for the Fyrel layouts. The
  // second column of a pair belongs to the alpha twin.
  const int column = fyrelTooltips ? 2 : 0;
  for(uint8_t k = 0; k < FACE_KEY_COUNT; k++) {
    if(faceKeys[k].row != row) {
      continue;
    }
    keyButton[k] = gtk_button_new();
    setTooltip(keyButton[k], shortCutString[k][column]);
    gtk_widget_set_size_request(keyButton[k], faceKeys[k].width, 0);
    connectKey(keyButton[k], k);
    if(faceKeys[k].twinWidth != 0) {
      keyAlphaButton[k] = gtk_button_new();
      setTooltip(keyAlphaButton[k], shortCutString[k][column + 1]);
      gtk_widget_set_size_request(keyAlphaButton[k], faceKeys[k].twinWidth, 0);
      connectKey(keyAlphaButton[k], k);
    }
    keyLabelF[k]  = newCaption();
    keyLabelG[k]  = newCaption();
    keyLabelL[k]  = newCaption();
    keyLabelGr[k] = newCaption();
    const bool hasFa = !(row == 8 && faceKeys[k].column == 1);
    keyLabelFa[k] = hasFa ? newCaption() : nullptr;
    gtk_fixed_put(GTK_FIXED(grid), keyLabelF[k], 0, 0);
    gtk_fixed_put(GTK_FIXED(grid), keyLabelG[k], 0, 0);
    gtk_fixed_put(GTK_FIXED(grid), keyLabelGr[k], 0, 0);
    if(hasFa) {
      gtk_fixed_put(GTK_FIXED(grid), keyLabelFa[k], 0, 0);
    }
  }
  for(uint8_t k = 0; k < FACE_KEY_COUNT; k++) {
    if(faceKeys[k].row != row) {
      continue;
    }
    const int x = x0 + faceKeys[k].dx;
    gtk_fixed_put(GTK_FIXED(grid), keyButton[k], x, y);
    // The letter sits to the right of the key, further out on keys wider than 100 pixels. In rows
    // 5 to 8 the column 1 keys get no letter in the grid; their label exists only through the
    // reference taken by newCaption.
    if(row <= 4) {
      gtk_fixed_put(GTK_FIXED(grid), keyLabelL[k], x + (faceKeys[k].width > 100 ? 129 : 50), y + 18);
    }
    else if(faceKeys[k].column >= 2) {
      gtk_fixed_put(GTK_FIXED(grid), keyLabelL[k], x + 59, y + 18);
    }
    if(keyAlphaButton[k] != nullptr) {
      // The twin is put at the same position as the key button and added after it, so it covers
      // the button when both are visible.
      gtk_fixed_put(GTK_FIXED(grid), keyAlphaButton[k], x, y);
    }
    if(row == 8 && faceKeys[k].column == 1) {
      // Gives this g caption a start position beside its key; a later moveLabels call moves it
      // again together with the f caption.
      gtk_fixed_move(GTK_FIXED(grid), keyLabelG[k], x0 + 50, y + 38);
    }
  }
}

void setupUI(void) {
  makeWidgetNames();
  GdkDisplay *display = gdk_display_get_default();
  if(display == nullptr) {
    // A headless run without a display: only what screen dumps need.
    allocateLcdPicture();
    entryStartFrameBuffer();
    // guiWindowIsBuilt is not set on this path, so later calls to moveLabels, hideAllWidgets and
    // the clipboard functions do nothing and never touch the null widgets.
    return;
  }

  loadStyleSheet();
  // Must come before the window is made: the window size, the background file and the key
  // positions all depend on calcLandscape.
  chooseOrientation();

  frmCalc = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(frmCalc), faceWidth(calcLandscape), faceHeight(calcLandscape));
  gtk_widget_set_name(frmCalc, "mainWindow");
  gtk_window_set_resizable(GTK_WINDOW(frmCalc), FALSE);
  gtk_window_set_title(GTK_WINDOW(frmCalc), "Fyrel");
  g_signal_connect(frmCalc, "destroy", G_CALLBACK(windowDestroyed), nullptr);
  if(pcKeyPressHandler != nullptr) {
    g_signal_connect(frmCalc, "key_press_event", pcKeyPressHandler, nullptr);
  }
  if(pcKeyReleaseHandler != nullptr) {
    g_signal_connect(frmCalc, "key_release_event", pcKeyReleaseHandler, nullptr);
  }
  g_signal_connect(frmCalc, "configure-event", G_CALLBACK(onUIActivity), nullptr);
  g_signal_connect(frmCalc, "button-press-event", G_CALLBACK(onUIActivity), nullptr);
  g_signal_connect(frmCalc, "focus-in-event", G_CALLBACK(onUIActivity), nullptr);
  g_signal_connect(frmCalc, "focus-out-event", G_CALLBACK(onUIActivity), nullptr);
  grid = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(frmCalc), grid);

  // The background has to be the first child of the grid, because everything added later is drawn
  // over it.
  placeBackground();

  lblFKey2 = newCaption();
  lblGKey2 = newCaption();
  gtk_widget_set_name(lblFKey2, "fSoftkeyArea");
  gtk_widget_set_name(lblGKey2, "gSoftkeyArea");
  // The markers go under the f and g keys when the user layout has them
  // there; while the window is built before the restore it is still empty.
  if(entryUserLayoutPrimaryItem(10) == ITM_SHIFTf) {
    gtk_widget_set_size_request(lblFKey2, 49, 3);
    gtk_fixed_put(GTK_FIXED(grid), lblFKey2, 356, 562);
  }
  if(entryUserLayoutPrimaryItem(11) == ITM_SHIFTg) {
    gtk_widget_set_size_request(lblGKey2, 49, 3);
    gtk_fixed_put(GTK_FIXED(grid), lblGKey2, 434, 562);
  }

  screen = gtk_drawing_area_new();
  gtk_widget_set_size_request(screen, FACE_LCD_WIDTH, FACE_LCD_HEIGHT);
  gtk_widget_set_tooltip_text(screen, "Copy to clipboard:\n CTRL+h: Screen image\n CTRL+m: Menu image\n CTRL+c/x: X Register\n CTRL+d: Lettered Registers\n CTRL+a: All Registers\nCTRL+s: SNAP\n");
  gtk_fixed_put(GTK_FIXED(grid), screen, FACE_LCD_X, FACE_LCD_Y);
  // The buffer is ready before the draw handler is connected, so the first repaint finds valid
  // pixels.
  allocateLcdPicture();
  g_signal_connect(screen, "draw", G_CALLBACK(drawScreen), nullptr);

  for(int i = 0; i < FACE_SOFTKEY_COUNT; i++) {
    char label[4];
    snprintf(label, sizeof(label), "F%d", i + 1);
    // The label is empty when function key display is off, but the tooltip still shows F1 to F6.
    // GTK copies both texts, so the local buffer may go out of scope.
    softkeyButton[i] = gtk_button_new_with_label(enableFunctionKeysDisplay ? label : "");
    gtk_widget_set_tooltip_text(softkeyButton[i], label);
    gtk_widget_set_size_request(softkeyButton[i], FACE_SOFTKEY_WIDTH, 0);
    gtk_widget_set_name(softkeyButton[i], "calcKey");
    g_signal_connect(softkeyButton[i], "button-press-event", G_CALLBACK(btnFnPressed_wrapper), (gpointer)softkeyStrings[i]);
    g_signal_connect(softkeyButton[i], "button-release-event", G_CALLBACK(btnFnReleased_wrapper), (gpointer)softkeyStrings[i]);
    gtk_widget_set_focus_on_click(softkeyButton[i], FALSE);
    gtk_fixed_put(GTK_FIXED(grid), softkeyButton[i], FACE_SOFTKEY_X0 + FACE_SOFTKEY_PITCH * i, FACE_SOFTKEY_Y);
  }

  // The layout is asked once. The tooltips are set while the buttons are made, and nothing here
  // renews them after a later layout change.
  const bool fyrelTooltips = entryFyrelLayout();
  for(uint8_t row = 2; row <= 8; row++) {
    buildKeyRow(row, fyrelTooltips);
  }
  // Set only after the last row exists, since the functions guarded by this flag walk the complete
  // widget arrays.
  guiWindowIsBuilt = true;

  // In a headless run with a display the window is fully built but not shown, and the text
  // self-test below is skipped too.
  if(!headlessMode) {
    gtk_widget_show_all(frmCalc);
  }
  entryStartFrameBuffer();
  if(!headlessMode) {
    check_all_btn_widgets_for_consistency();
  }
}

// ---- Timeouts of the interactive run ---------------------------------------------

static gboolean lcdTick(gpointer data) {
  (void)data;
  entryLcdTick();
  // TRUE keeps the GLib timeout repeating; FALSE would stop the LCD updates after the first tick.
  return TRUE;
}

guint guiAddLcdTimeout(void) {
  return g_timeout_add(100, lcdTick, nullptr);
}

guint guiAddKeyTimerTimeout(gboolean (*keyTimerTick)(gpointer)) {
  // GLib source ids are never 0, so 0 tells the caller that no timeout was started.
  return keyTimerTick == nullptr ? 0 : g_timeout_add(5, keyTimerTick, nullptr);
}
