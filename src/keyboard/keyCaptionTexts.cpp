// The texts of the key captions of the face (entryKeyCaptions of
// calculatorEntry.h): the normal, alpha and argument-entry views. Nothing on
// the key face is fixed text: a caption is the softmenu name of the item at
// that key position, in UTF-8; the shell writes them into its widgets.
#include "keyboard/calculatorEntry.h"

#include "core/charString.h"
#include "core/consoleDumps.h"
#include "core/entryState.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/items.h"
#include "keyboard/keyboard.h"
#include "keyboard/keyboardLayouts.h"
#include "menus/keyAssignments.h"
#include "settings/reset.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#define CAPTION_SIZE ENTRY_CAPTION_SIZE

static void captionOf(int16_t item, char *caption) {
  char name[16];
  layoutCellName(item, name);
  stringToUtf8(name, caption, CAPTION_SIZE);
}

// The face's caption font (DejaVu Sans, res/pelmo_pre.css) has no glyph for
// the calculator's up and down block arrows (U+2B61, U+2B63): the caption
// shows the black arrows of the same direction (U+2B06, U+2B07) instead of a
// missing-glyph box. Both are three bytes, so the caption keeps its length.
static void inFaceFont(char *caption) {
  static const struct { const char *lcd, *face; } arrows[] = {
    {"\xe2\xad\xa1", "\xe2\xac\x86"},
    {"\xe2\xad\xa3", "\xe2\xac\x87"},
  };
  for(const auto &arrow : arrows) {
    for(char *at = strstr(caption, arrow.lcd); at != nullptr; at = strstr(at + 3, arrow.lcd)) {
      memcpy(at, arrow.face, 3);
    }
  }
}

// The user's argument name of key k in slot (0..5) replaces the captions
// "DYNMNU", "XEQ" and "RCL".
static void userLabel(int k, int slot, char *caption) {
  if(strcmp(caption, "DYNMNU") != 0 && strcmp(caption, "XEQ") != 0 && strcmp(caption, "RCL") != 0) {
    return;
  }
  const char *label = userKeyArgument((uint16_t)(k * 6 + slot));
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

static void captionsNormal(const calcKey_t *key, int k, entryKeyCaptions_t *out) {
  char *caption = out->button;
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
  out->buttonStyle = buttonName;

  // f caption
  char name[16];
  caption = out->f;
  layoutCellName(key->fShifted, name);
  if(strcmp(name, "SST") == 0) {
    snprintf(name, sizeof(name), "%s%s", STD_HAMBURGER, isFyrelLayout() ? STD_DOWN_BLOCKARROW : STD_SST);
  }
  else if(strcmp(name, "BST") == 0) {
    snprintf(name, sizeof(name), "%s%s", STD_HAMBURGER, isFyrelLayout() ? STD_UP_BLOCKARROW : STD_BST);
  }
  stringToUtf8(name, caption, CAPTION_SIZE);
  inFaceFont(caption);
  userLabel(k, 1, caption);
  if(key->keyId == 71 && key->primary == ITM_SHIFTg) {
    strcpy(caption, "      ");
  }
  out->fStyle = key->fShifted < 0 ? "fShiftedUnderline" : "fShifted";

  // g caption; on the Fyrel shift keys the long-press function
  caption = out->g;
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
  out->gStyle = longPress ? "letter" : (key->gShifted < 0 ? "gShiftedUnderline" : "gShifted");

  // letter caption
  captionOf(key->primaryAim, out->letter);
  showSpace(out->letter, "_");
}

static void captionsAlpha(const calcKey_t *key, entryKeyCaptions_t *out) {
  // f-alpha caption
  char *caption = out->fAlpha;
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
  out->fAlphaStyle = styleName;

  // the alpha button, or the key button standing in for it
  caption = out->button;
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
  out->buttonStyle = buttonName;

  // Greek caption
  captionOf(key->gShiftedAim, out->greek);
  out->greekStyle = key->gShiftedAim < 0 ? "gShiftedUnderline" : "AimfShifted";

  // letter caption
  captionOf(key->primaryAim, out->letter);
  showSpace(out->letter, " ");
}

static void captionsArgument(const calcKey_t *key, entryKeyCaptions_t *out) {
  char *caption = out->button;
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
  out->buttonStyle = buttonName;
}

void entryKeyCaptions(int k, int view, entryKeyCaptions_t *captions) {
  static const entryKeyCaptions_t empty = {0, "", "calcKey", "", "fShifted", "", "gShifted", "", "fShifted", "", "AimfShifted", ""};
  *captions = empty;
  const calcKey_t *key = &activeLayout()[k];
  captions->keyId = key->keyId;
  if(view == ENTRY_VIEW_NORMAL) {
    captionsNormal(key, k, captions);
  }
  else if(view == ENTRY_VIEW_ALPHA) {
    captionsAlpha(key, captions);
  }
  else {
    captionsArgument(key, captions);
  }
}

void entryPrintKeyAlphaItems(int k) {
  if(k < 0 || k >= KEYS_IN_LAYOUT) {
    return;
  }
  const calcKey_t *key = &activeLayout()[k];
  const struct { const char *field; int16_t item; } fields[] = {
    {"primaryAim", key->primaryAim}, {"fShiftedAim", key->fShiftedAim}, {"gShiftedAim", key->gShiftedAim},
  };
  for(const auto &f : fields) {
    char name[16];
    layoutCellName(f.item, name);
    char before[32];
    printf("       key->%s = %d ", f.field, f.item);
    printStringToConsole(name, "...itemSoftmenuName =", " ");
    snprintf(before, sizeof(before), "%s AA:", f.field);
    printStringToConsole(name, before, "\n");
  }
  printf("\n");
}
