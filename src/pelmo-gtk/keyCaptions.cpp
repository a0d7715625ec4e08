// The key captions of the face: the normal, alpha and argument-entry views.
// Every view writes all captions afresh (their texts and style names come
// from the calculator, entryKeyCaptions), shows its own widgets and has the
// captions placed again.
#include "pelmo-gtk/keyCaptions.h"

#include "pelmo-gtk/gtkGui.h"
#include "pelmo-gtk/hal/halGtk.h"

#include "keyboard/calculatorEntry.h"
#include "pelmo-gtk/faceLayout.h"

static void setLabel(GtkWidget *label, const char *text, const char *styleName) {
  if(label != nullptr) {
    gtk_label_set_label(GTK_LABEL(label), text);
    gtk_widget_set_name(label, styleName);
  }
}

static void setButton(GtkWidget *button, const char *text, const char *styleName) {
  if(button != nullptr) {
    gtk_button_set_label(GTK_BUTTON(button), text);
    gtk_widget_set_name(button, styleName);
  }
}

static void show(GtkWidget *widget) {
  if(widget != nullptr) {
    gtk_widget_show(widget);
  }
}

static void labelCaptionNormal(const entryKeyCaptions_t *c, int k) {
  setButton(keyButton[k], c->button, c->buttonStyle);
  setLabel(keyLabelF[k], c->f, c->fStyle);
  setLabel(keyLabelG[k], c->g, c->gStyle);
  if(is_valid_utf8(c->letter, nullptr)) {
    setLabel(keyLabelL[k], c->letter, "letter");
  }
}

static void labelCaptionAim(const entryKeyCaptions_t *c, int k) {
  if(keyLabelFa[k] != nullptr && is_valid_utf8(c->fAlpha, nullptr)) {
    setLabel(keyLabelFa[k], c->fAlpha, c->fAlphaStyle);
  }
  // the alpha button, or the key button standing in for it
  setButton(keyAlphaButton[k] != nullptr ? keyAlphaButton[k] : keyButton[k], c->button, c->buttonStyle);
  setLabel(keyLabelGr[k], c->greek, c->greekStyle);
  if(is_valid_utf8(c->letter, nullptr)) {
    setLabel(keyLabelL[k], c->letter, "letter");
  }
}

static void labelCaptionTam(const entryKeyCaptions_t *c, int k) {
  setButton(keyButton[k], c->button, c->buttonStyle);
}

// Hides every widget, captions each key of the shown layout in view with
// CAPTION and shows the softkeys; fills keyIds with the keys' printed
// positions, for the caller, which shows the keys.
static void captionAllKeys(int view, void (*caption)(const entryKeyCaptions_t *captions, int k), int16_t *keyIds) {
  hideAllWidgets();
  for(int k = 0; k < FACE_KEY_COUNT; k++) {
    entryKeyCaptions_t captions;
    entryKeyCaptions(k, view, &captions);
    caption(&captions, k);
    keyIds[k] = captions.keyId;
  }
  for(GtkWidget *softkey : softkeyButton) {
    show(softkey);
  }
}

void calcModeNormalGui(void) {
  if(!guiWindowBuilt()) {
    return;
  }
  int16_t keyIds[FACE_KEY_COUNT];
  captionAllKeys(ENTRY_VIEW_NORMAL, labelCaptionNormal, keyIds);
  show(lblFKey2);
  show(lblGKey2);
  const bool pelmoLike = entryPelmoLikeLayout();
  for(int k = 0; k < FACE_KEY_COUNT; k++) {
    const int keyId = keyIds[k];
    show(keyButton[k]);
    if(!(keyId == 71 && pelmoLike)) {
      show(keyLabelF[k]);
      show(keyLabelG[k]);
    }
    if(keyId != 41 && keyId != 45) {
      show(keyLabelL[k]);
    }
  }
  moveLabels();
}

void calcModeAimGui(void) {
  if(!guiWindowBuilt()) {
    return;
  }
  int16_t keyIds[FACE_KEY_COUNT];
  captionAllKeys(ENTRY_VIEW_ALPHA, labelCaptionAim, keyIds);
  for(int k = 0; k < FACE_KEY_COUNT; k++) {
    const int keyId = keyIds[k];
    show(keyAlphaButton[k]);
    if(keyId == 41 || keyId == 45 || keyId == 51 || keyId == 61 || keyId == 71 || keyId == 81) {
      show(keyButton[k]);
    }
    show(keyLabelFa[k]);
    if(keyId != 45 && keyId != 81) {
      show(keyLabelGr[k]);
    }
    if(keyId == 51) {
      show(keyLabelL[k]);
    }
    if(keyId == 81) {
      show(keyLabelF[k]);
      show(keyLabelG[k]);
    }
  }
  moveLabels();
}

void calcModeTamGui(void) {
  if(!guiWindowBuilt()) {
    return;
  }
  int16_t keyIds[FACE_KEY_COUNT];
  captionAllKeys(ENTRY_VIEW_ARGUMENT, labelCaptionTam, keyIds);
  for(GtkWidget *button : keyButton) {
    show(button);
  }
  moveLabels();
}
