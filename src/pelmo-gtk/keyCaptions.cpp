// The key captions of the face: the normal, alpha and argument-entry views.
// Every view writes all captions afresh from the active layout and the item
// names, shows its own widgets and has the captions placed again. Nothing on
// the key face is fixed text: a caption is the softmenu name of the item at
// that key position, in UTF-8.
#include "pelmo-gtk/keyCaptions.h"

#include "pelmo-gtk/gtkGui.h"
#include "pelmo-gtk/hal/halGtk.h"

#include "core/charString.h"
#include "core/entryState.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/items.h"
#include "keyboard/keyboard.h"
#include "keyboard/keyboardLayouts.h"
#include "pelmo-gtk/faceLayout.h"
#include "settings/reset.h"

#include <cstdlib>
#include <cstring>

#define CAPTION_SIZE 64   // UTF-8 bytes of a caption with its terminator

// The softmenu name of |item| (16 bytes) with the complex unit shown as j
// while FLAG_CPXj is set; empty for 0 and for numbers outside the table. The
// layout cell of the product sign names the sign FLAG_MULTx chooses.
static void itemName(int16_t item, char *name) {
  name[0] = 0;
  if(item == ITM_PROD_SIGN) {
    item = getSystemFlag(FLAG_MULTx) ? (int16_t)ITM_CROSS : (int16_t)ITM_DOT;
  }
  const int n = abs(item);
  if(n == 0 || n > LAST_ITEM) {
    return;
  }
  memcpy(name, indexOfItems[n].itemSoftmenuName, 16);
  name[15] = 0;
  // The i glyph (0xA1 0x48 first in the two unit names, 0xA4 0x8A second in
  // Euler's formula) becomes the j glyph that follows it; any other glyph
  // there is left alone.
  if(getSystemFlag(FLAG_CPXj)) {
    uint8_t *bytes = (uint8_t *)name;
    if((n == ITM_op_j || n == ITM_op_j_pol) && bytes[0] == 0xA1 && bytes[1] == 0x48) {
      bytes[1]++;
    }
    else if(n == ITM_EE_EXP_TH && strlen(name) >= 4 && bytes[2] == 0xA4 && bytes[3] == 0x8A) {
      bytes[3]++;
    }
  }
}

static void captionOf(int16_t item, char *caption) {
  char name[16];
  itemName(item, name);
  stringToUtf8(name, caption, CAPTION_SIZE);
}

// The user's argument name of key k in slot (0..5) replaces the captions
// "DYNMNU", "XEQ" and "RCL".
static void userLabel(int k, int slot, char *caption) {
  if(strcmp(caption, "DYNMNU") != 0 && strcmp(caption, "XEQ") != 0 && strcmp(caption, "RCL") != 0) {
    return;
  }
  const char *label = userKeyLabel[k * 6 + slot];
  if(label[0] != 0) {
    char name[USER_KEY_LABEL_LENGTH + 1];
    memcpy(name, label, USER_KEY_LABEL_LENGTH);
    name[USER_KEY_LABEL_LENGTH] = 0;
    stringToUtf8(name, caption, CAPTION_SIZE);
  }
}

// A caption of one space is hard to see: it shows as a middle dot, the
// given middle character and another middle dot.
static void showSpace(char *caption, const char *middle) {
  if(strcmp(caption, " ") == 0) {
    snprintf(caption, CAPTION_SIZE, "\xc2\xb7%s\xc2\xb7", middle);
  }
}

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

// The key of the model that carries the NRM function (-1: the model has no
// such key).
static int16_t nrmKeyId(void) {
  switch(calcModel) {
    case USER_Pelmo:
    case USER_Oxmor:      return 21;
    case USER_Fyrelbk_fg: return 35;
    case USER_Fyrelfg_bk: return 36;
    default:              return -1;
  }
}

static void labelCaptionNormal(const calcKey_t *key, int k) {
  char caption[CAPTION_SIZE];
  captionOf(key->primary, caption);
  userLabel(k, 0, caption);

  // The NRM key shows the function the user gave it.
  const bool onNrm = key->keyId == nrmKeyId();
  if(onNrm && (calcMode == CM_NORMAL || calcMode == CM_NIM || calcMode == CM_PEM || calcMode == CM_TIMER)
     && Norm_Key_00.func != -1 && Norm_Key_00.func != normKeyLayoutItem() && !getSystemFlag(FLAG_USER)) {
    if(Norm_Key_00.funcParam[0] != 0 && (Norm_Key_00.func == -MNU_DYNAMIC || Norm_Key_00.func == ITM_XEQ || Norm_Key_00.func == ITM_RCL)) {
      char name[sizeof(Norm_Key_00.funcParam) + 1];
      memcpy(name, Norm_Key_00.funcParam, sizeof(Norm_Key_00.funcParam));
      name[sizeof(Norm_Key_00.funcParam)] = 0;
      stringToUtf8(name, caption, CAPTION_SIZE);
    }
    else {
      captionOf(Norm_Key_00.func, caption);
    }
  }

  const bool nrmIsOwn = onNrm && key->primary == normKeyLayoutItem();
  const char *buttonName = "calcKey";
  if(calcMode == CM_NORMAL && onNrm && ((key->primary == ITM_AIM && getSystemFlag(FLAG_USER)) || (nrmIsOwn && Norm_Key_00.func == ITM_AIM))) {
    buttonName = "AlphaKey";
  }
  else if(key->primary == ITM_SHIFTf || (nrmIsOwn && Norm_Key_00.func == ITM_SHIFTf)) {
    buttonName = "calcKeyF";
  }
  else if(key->primary == ITM_SHIFTg || (nrmIsOwn && Norm_Key_00.func == ITM_SHIFTg)) {
    buttonName = "calcKeyG";
  }
  else if(key->primary == KEY_fg || (nrmIsOwn && Norm_Key_00.func == KEY_fg)) {
    buttonName = "calcKeyFG";
  }
  else if((key->primary >= ITM_0 && key->primary <= ITM_9) || key->primary == ITM_PERIOD
          || (key->keyId == 55 && strcmp(caption, "\xc3\xb7") == 0) || (key->keyId == 65 && strcmp(caption, "\xc3\x97") == 0)
          || (key->keyId == 75 && strcmp(caption, "-") == 0) || (key->keyId == 85 && strcmp(caption, "+") == 0)) {
    buttonName = "calcNumericKey";
  }
  setButton(keyButton[k], caption, buttonName);

  // f caption
  char name[16];
  itemName(key->fShifted, name);
  if(strcmp(name, "SST") == 0) {
    snprintf(name, sizeof(name), "%s%s", STD_HAMBURGER, isFyrelLayout() ? STD_DOWN_BLOCKARROW : STD_SST);
  }
  else if(strcmp(name, "BST") == 0) {
    snprintf(name, sizeof(name), "%s%s", STD_HAMBURGER, isFyrelLayout() ? STD_UP_BLOCKARROW : STD_BST);
  }
  stringToUtf8(name, caption, CAPTION_SIZE);
  userLabel(k, 1, caption);
  if(key->keyId == 71 && key->primary == ITM_SHIFTg) {
    strcpy(caption, "      ");
  }
  setLabel(keyLabelF[k], caption, key->fShifted < 0 ? "fShiftedUnderline" : "fShifted");

  // g caption; on the Fyrel shift keys the long-press function
  bool longPress = false;
  int16_t g = key->gShifted;
  if(isFyrelLayout() && (key->primary == ITM_SHIFTf || key->primary == ITM_SHIFTg)) {
    longPress = true;
    if(g == 0) {
      g = key->primary == ITM_SHIFTf ? (int16_t)MNU_HOME : (int16_t)MNU_MyMenu;
    }
  }
  else if(isFyrelLayout() && key->primary == KEY_fg) {
    longPress = true;
    if(g == 0 && (getSystemFlag(FLAG_HOME_TRIPLE) || getSystemFlag(FLAG_MYM_TRIPLE))) {
      g = getSystemFlag(FLAG_HOME_TRIPLE) ? (int16_t)MNU_HOME : (int16_t)MNU_MyMenu;
    }
    else if(!getSystemFlag(FLAG_HOME_TRIPLE) && !getSystemFlag(FLAG_MYM_TRIPLE)) {
      g = 0;
    }
  }
  captionOf(g, caption);
  userLabel(k, 2, caption);
  if(key->keyId == 22 && strcmp(caption, "MODE#") == 0) {
    strcpy(caption, "#");
  }
  else if(strcmp(caption, "LINPOL") == 0) {
    strcpy(caption, "LIN");
  }
  setLabel(keyLabelG[k], caption, longPress ? "letter" : (key->gShifted < 0 ? "gShiftedUnderline" : "gShifted"));

  // letter caption
  captionOf(key->primaryAim, caption);
  showSpace(caption, "_");
  if(is_valid_utf8(caption, nullptr)) {
    setLabel(keyLabelL[k], caption, "letter");
  }
}

static void labelCaptionAim(const calcKey_t *key, int k) {
  char caption[CAPTION_SIZE];
  // f-alpha caption
  if(keyLabelFa[k] != nullptr) {
    const char *styleName = key->primary < 0 ? "fShiftedUnderline" : "fShifted";
    if(key->primaryAim == 0) {
      caption[0] = 0;
    }
    else if(isFyrelLayout() && key->fShiftedAim == 0 && key->primaryAim == ITM_SHIFTf) {
      captionOf(MNU_ALPHA, caption);
      styleName = "letter";
    }
    else if(isFyrelLayout() && key->fShiftedAim == 0 && key->primaryAim == ITM_SHIFTg) {
      captionOf(MNU_MyAlpha, caption);
      styleName = "letter";
    }
    else if(isFyrelLayout() && key->primaryAim == KEY_fg) {
      captionOf(getSystemFlag(FLAG_HOME_TRIPLE) ? (int16_t)MNU_ALPHA : (getSystemFlag(FLAG_MYM_TRIPLE) ? (int16_t)MNU_MyAlpha : (int16_t)0), caption);
      styleName = "letter";
    }
    else {
      captionOf(key->fShiftedAim, caption);
    }
    showSpace(caption, "_");
    if(strcmp(caption, "\xc2\xb7_\xc2\xb7") != 0 && (key->fShiftedAim == CHR_caseUP || key->fShiftedAim == CHR_caseDN)) {
      caption[5] = 0;
    }
    if(is_valid_utf8(caption, nullptr)) {
      setLabel(keyLabelFa[k], caption, styleName);
    }
  }

  // the alpha button, or the key button standing in for it
  GtkWidget *button = keyAlphaButton[k] != nullptr ? keyAlphaButton[k] : keyButton[k];
  const char *buttonName = "calcKey";
  if(key->keyLblAim == ITM_SHIFTf || key->keyLblAim == ITM_SHIFTg || key->keyLblAim == KEY_fg) {
    captionOf(key->keyLblAim, caption);
    buttonName = key->keyLblAim == ITM_SHIFTf ? "calcKeyF" : (key->keyLblAim == ITM_SHIFTg ? "calcKeyG" : "calcKeyFG");
  }
  else if(key->primaryAim == 0 || key->gShiftedAim == 0) {
    caption[0] = 0;
  }
  else {
    const bool capital = key->primaryAim >= ITM_A && key->primaryAim <= ITM_Z;
    int16_t shown = key->primaryAim;
    if(shiftG && capital) {
      shown = key->gShiftedAim;
    }
    else if(capital && ((!shiftF && alphaCase == AC_LOWER) || (shiftF && alphaCase == AC_UPPER))) {
      shown = (int16_t)(abs(key->primaryAim) + 26);
    }
    else if(shiftF) {
      shown = key->fShiftedAim;
    }
    else if(shiftG) {
      shown = key->gShiftedAim;
    }
    captionOf(shown, caption);
    showSpace(caption, "_");
  }
  setButton(button, caption, buttonName);

  // Greek caption
  captionOf(key->gShiftedAim, caption);
  setLabel(keyLabelGr[k], caption, key->gShiftedAim < 0 ? "gShiftedUnderline" : "AimfShifted");

  // letter caption
  captionOf(key->primaryAim, caption);
  showSpace(caption, " ");
  if(is_valid_utf8(caption, nullptr)) {
    setLabel(keyLabelL[k], caption, "letter");
  }
}

static void labelCaptionTam(const calcKey_t *key, int k) {
  char caption[CAPTION_SIZE];
  captionOf(key->primaryTam, caption);
  if(key->keyId == 55 && strcmp(caption, "/") == 0) {
    strcpy(caption, "\xc3\xb7");
  }
  const char *buttonName = "calcKey";
  if(key->primaryTam == ITM_SHIFTf) {
    buttonName = "calcKeyF";
  }
  else if(key->primaryTam == ITM_SHIFTg) {
    buttonName = "calcKeyG";
  }
  else if(key->primaryTam == KEY_fg) {
    buttonName = "calcKeyFG";
  }
  else if((key->keyId == 55 && strcmp(caption, "\xc3\xb7") == 0) || (key->keyId == 65 && strcmp(caption, "\xc3\x97") == 0)
          || (key->keyId == 75 && strcmp(caption, "-") == 0) || (key->keyId == 85 && strcmp(caption, "+") == 0)) {
    buttonName = "calcNumericKey";
  }
  setButton(keyButton[k], caption, buttonName);
}

// Hides every widget, captions each key of the shown layout with CAPTION and
// shows the softkeys; answers the layout, whose keys the caller shows.
static const calcKey_t *captionAllKeys(void (*caption)(const calcKey_t *key, int k)) {
  const calcKey_t *layout = activeLayout();
  hideAllWidgets();
  for(int k = 0; k < FACE_KEY_COUNT; k++) {
    caption(&layout[k], k);
  }
  for(GtkWidget *softkey : softkeyButton) {
    show(softkey);
  }
  return layout;
}

void calcModeNormalGui(void) {
  if(!guiWindowBuilt()) {
    return;
  }
  const calcKey_t *layout = captionAllKeys(labelCaptionNormal);
  show(lblFKey2);
  show(lblGKey2);
  const bool pelmoLike = (calcModel == USER_Pelmo || calcModel == USER_Oxmor);
  for(int k = 0; k < FACE_KEY_COUNT; k++) {
    const int keyId = layout[k].keyId;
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
  const calcKey_t *layout = captionAllKeys(labelCaptionAim);
  for(int k = 0; k < FACE_KEY_COUNT; k++) {
    const int keyId = layout[k].keyId;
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
  captionAllKeys(labelCaptionTam);
  for(GtkWidget *button : keyButton) {
    show(button);
  }
  moveLabels();
}
