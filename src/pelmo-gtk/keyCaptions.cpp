// The key captions of the face: the normal, alpha and argument-entry views.
// Every view writes all captions afresh (their texts and style names come
// from the calculator, entryKeyCaptions), shows its own widgets and has the
// captions placed again.
#include "pelmo-gtk/keyCaptions.h"

#include "pelmo-gtk/gtkGui.h"
#include "pelmo-gtk/hal/halGtk.h"

#include "keyboard/calculatorEntry.h"
#include "pelmo-gtk/commandLine.h"
#include "pelmo-gtk/faceLayout.h"
#include "pelmo-gtk/labelConsistency.h"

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
  if(!debugLabelConsistency(c->letter, k, keyButton[k], true, "Normal")) {
    setLabel(keyLabelL[k], c->letter, "letter");
  }
}

static void labelCaptionAim(const entryKeyCaptions_t *c, int k) {
  if(keyLabelFa[k] != nullptr && !debugLabelConsistency(c->fAlpha, k, keyLabelFa[k], false, "labelCaptionAimFa")) {
    setLabel(keyLabelFa[k], c->fAlpha, c->fAlphaStyle);
  }
  // the alpha button, or the key button standing in for it
  setButton(keyAlphaButton[k] != nullptr ? keyAlphaButton[k] : keyButton[k], c->button, c->buttonStyle);
  setLabel(keyLabelGr[k], c->greek, c->greekStyle);
  if(!debugLabelConsistency(c->letter, k, keyAlphaButton[k], true, "labelCaptionAim")) {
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

// The f and g markers stand under the f and g keys of the layout in force
// (the Fyrel's keys 10 and 11 give the places of the window's construction);
// a layout without such a key shows no marker.
static void placeShiftMarker(GtkWidget *marker, int16_t shiftItem) {
  if(marker == nullptr) {
    return;
  }
  int k = 0;
  while(k < FACE_KEY_COUNT && entryPrimaryItemOfKey(k) != shiftItem) {
    k++;
  }
  if(k == FACE_KEY_COUNT) {
    gtk_widget_hide(marker);
    return;
  }
  const int x = faceKeyX((uint8_t)k, calcLandscape) - 1;
  const int y = faceKeyY((uint8_t)k, calcLandscape) + 562 - faceRowY(3, false);
  gtk_widget_set_size_request(marker, 49, 3);
  if(gtk_widget_get_parent(marker) == nullptr) {
    gtk_fixed_put(GTK_FIXED(grid), marker, x, y);
  }
  else {
    gtk_fixed_move(GTK_FIXED(grid), marker, x, y);
  }
  gtk_widget_show(marker);
}

void calcModeNormalGui(void) {
  if(!guiWindowBuilt()) {
    return;
  }
  int16_t keyIds[FACE_KEY_COUNT];
  captionAllKeys(ENTRY_VIEW_NORMAL, labelCaptionNormal, keyIds);
  placeShiftMarker(lblFKey2, ITM_SHIFTf);
  placeShiftMarker(lblGKey2, ITM_SHIFTg);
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
