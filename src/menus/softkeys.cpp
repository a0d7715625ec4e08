// The softkeys: frames, labels, strike marks and the paging line of the menu
//
// Rules of this file:
// 1. Nothing is drawn outside the frame buffer: frames are clipped to column
//    399 and row 239, and rectangles reaching beyond the screen are dropped by
//    the primitives.
// 2. Every pass that draws clears the whole softkey area first, so the picture
//    depends only on the current state (and the pair state of one pass).
#include "menus/softkeys.h"
#include "menus/equationMenuLine.h"
#include "menus/softkeyStates.h"
#include "menus/solverMenus.h"

#include "core/calculatorSettings.h"
#include "core/charString.h"
#include "core/defines.h"
#include "core/entryState.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/typeNames.h"
#include "core/flags.h"
#include "core/error.h"
#include "core/glyphNames.h"
#include "core/items.h"
#include "core/screenRefreshMarks.h"
#include "core/sort.h"
#include "core/systemFlags.h"
#include "display/display.h"
#include "graphs/graphLabels.h"
#include "graphs/plotSettings.h"
#include "keyboard/calcModes.h"
#include "keyboard/keyboard.h"
#include "keyboard/keyboardLayouts.h"
#include "mathematics/dateTime.h"
#include "mathematics/matrix.h"
#include "printing/printer.h"
#include "screen/screen.h"
#include "solver/amortization.h"
#include "solver/equation.h"
#include "ui/tam.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

// Key x reaches from KEY_X[x] to KEY_X[x + 1], and neighbours share the frame column between them.
// The outer bounds -1 and 400 lie just off the screen, so the first key has no left line and the
// last no right line. Key 4 is 66 pixels wide, the others 67.
const int16_t KEY_X[7] = {-1, 66, 133, 200, 267, 333, 400};

// Set by initSoftkeyCoordinates as soon as a key with text lands in row 1 or 2, cleared at the
// start of each pass, and read through maxfgLines.
static bool    maxfLines = false;
// The same for row 2. Text there sets maxfLines too, so this flag is not set without the other.
static bool    maxgLines = false;
// The left half of a conversion pair, kept by showSoftkey2 from an even key until the odd key
// beside it draws both.
static char    label0[CONVERSION_LABEL_SIZE];
// The left edge of that even key, where the joint frame begins.
static int16_t xx1 = 0;

// The screen refresh draws the softkeys through this pointer, after opening
// the menus that the solver status and the equation editor ask for.
static void refreshSoftkeys(void) {
  openMenusOfSolverStatus();
  showSoftmenuCurrentPart();
}
// The comma expression stores the drawer's address while static objects are initialised, so no
// set-up call is needed. The bool merely gives the assignment a declaration to live in.
static const bool softkeysInstalled = (softkeysDrawer = refreshSoftkeys, true);

// ---------------------------------------------------------------------------
// Label text
// ---------------------------------------------------------------------------
const char *changeDotAndIJ(int16_t item, const char *itemN) {
  // The answer is either itemN itself or this buffer, which the next call overwrites, so callers
  // copy it or use it at once. Names are cut to 15 bytes when they are copied.
  static char FF[16];
  // The length test makes sure there is a fourth byte to replace. The dot in the name follows the
  // radix mark in use and becomes a comma for the two comma settings.
  if((item == ITM_DREAL || item == SFL_DREAL) && strlen(itemN) >= 4 && itemN[3] == '.') {
    snprintf(FF, sizeof(FF), "%s", itemN);
    FF[3] = (gapItemRadix == ITM_COMMA || gapItemRadix == ITM_WCOMMA) ? ',' : '.';
    return FF;
  }
  // With j as the imaginary unit every name goes through the buffer, also one that needs no
  // change. The glyphs concerned differ from their counterparts by one in a single byte, so that
  // byte is replaced in place.
  if(getSystemFlag(FLAG_CPXj)) {
    snprintf(FF, sizeof(FF), "%s", itemN);
    if((item == ITM_op_j_pol || item == ITM_op_j || item == ITM_op_j_SIGN) && (uint8_t)FF[1] == 0x48) {
      FF[1] = 0x49;
    }
    if(item == ITM_EE_EXP_TH && strlen(FF) >= 4 && (uint8_t)FF[3] == 0x8A) {
      FF[3] = (char)0x8B;
    }
    return FF;
  }
  return itemN;
}

const char *stringToSub(const char *text) {
  static char sub[64];
  size_t out = 0;
  for(const char *p = text; *p != 0 && out < 62; p++) {
    const uint8_t c = (uint8_t)*p;
    // Code 0 means that the character has no subscript form here and is copied as it is. The
    // others are found by their distance from the start of their run: '7' gives 0xA080 + 7 =
    // 0xA087, and 'C' gives 0xA4D0 + 2.
    uint16_t code = 0;
    if(c >= 'A' && c <= 'Z') {
      code = (uint16_t)(0xA4D0 + (c - 'A'));
    }
    else if(c >= 'a' && c <= 'z') {
      code = (uint16_t)(0xA49C + (c - 'a'));
    }
    else if(c >= '0' && c <= '9') {
      code = (uint16_t)(0xA080 + (c - '0'));
    }
    if(code != 0) {
      // With 61 bytes used, a converted character would need 63. Stopping here avoids half a glyph
      // and leaves room for the terminator.
      if(out + 2 > 62) {
        break;
      }
      sub[out++] = (char)(code >> 8);
      sub[out++] = (char)(code & 0xFF);
    }
    else {
      sub[out++] = (char)c;
    }
  }
  sub[out] = 0;
  return sub;
}

// The printer model behind the printer menu's name.
static void printerModelText(char *showText, size_t size) {
  // The model is added behind the text already there, and size - length keeps snprintf inside the
  // caller's buffer. An unknown model adds nothing.
  const size_t length = strlen(showText);
  switch(printerState.printer_model) {
    case 0:  snprintf(showText + length, size - length, STD_SPACE_3_PER_EM "%s", stringToSub(indexOfItems[ITM_PRINTERHP].itemSoftmenuName));    break;
    case 1:  snprintf(showText + length, size - length, "%s", stringToSub(indexOfItems[ITM_PRINTERMARTEL].itemSoftmenuName));                  break;
    case 2:  snprintf(showText + length, size - length, STD_SPACE_3_PER_EM "%s", stringToSub(indexOfItems[ITM_PRINTEROTHER].itemSoftmenuName)); break;
    default: break;
  }
}

// Appends text to the show text of the label pass (16 bytes), cut on a
// glyph boundary.
static void appendShowText(char *showText, const char *text) {
  size_t at = strlen(showText);
  for(size_t i = 0; text[i] != 0;) {
    // A byte with its top bit set opens a two-byte glyph, unless the string ends right behind it.
    const size_t g = ((uint8_t)text[i] & 0x80) && text[i + 1] != 0 ? 2 : 1;
    // The last byte is kept for the terminator. With 14 of 16 bytes used, a two-byte glyph would
    // reach 16, more than 15, so it is dropped and the rest of the text with it.
    if(at + g > SHOW_TEXT_SIZE - 1) {
      break;
    }
    memcpy(showText + at, text + i, g);
    at += g;
    i += g;
  }
  showText[at] = 0;
}

// The register (a reserved variable) that a finance or solver key shows;
// the store-and-recall keys of the finance menu show the variable of the
// same name. -1 for none.
static int16_t registerShownBy(int16_t item) {
  static const int16_t financeKeys[][2] = {
    {ITM_STORCL_NPPER, VAR_NPPER}, {ITM_STORCL_IPonA, VAR_IPonA},     {ITM_STORCL_PV, VAR_PV},          {ITM_STORCL_FV, VAR_FV},
    {ITM_STORCL_PMT, VAR_PMT},     {ITM_STORCL_PPERonA, VAR_PPERonA}, {ITM_STORCL_CPERonA, VAR_CPERonA},
  };
  // A store-and-recall key is exchanged for its variable first, so that both kinds of key find
  // their register through the same lookup.
  for(const auto &k : financeKeys) {
    if(k[0] == item) {
      item = k[1];
    }
  }
  // For a variable's item, param is the number of its register. The range test tells it from the
  // params of other items, which mean something else.
  const uint16_t param = indexOfItems[item].param;
  return (param >= FIRST_RESERVED_VARIABLE && param <= LAST_RESERVED_VARIABLE) ? (int16_t)param : (int16_t)-1;
}

// The label shortened so that a value written with an exponent fits beside it.
static void shortenVariableLabel(int16_t item, char *itemName) {
  // Works in place on the label buffer, which needs room for the added glyphs. The choice goes by
  // the item of the key itself, so the store-and-recall keys keep their full labels, and so do
  // variables not listed.
  switch(item) {
    case VAR_ULIM:
    case VAR_LLIM:
    case VAR_UEST:
    case VAR_LEST:    itemName[3] = 0; strcat(itemName, STD_SPACE_4_PER_EM);           break;
    case VAR_FV:      itemName[1] = 0;                                                   break;
    case VAR_IPonA:
    case VAR_PPERonA:
    case VAR_CPERonA: itemName[1] = 0; strcat(itemName, STD_SUB_a STD_SPACE_4_PER_EM); break;
    case VAR_PMT:     strcpy(itemName, "P" STD_SUB_m);                                  break;
    case VAR_PV:      strcpy(itemName, "P" STD_SUB_v);                                  break;
    default:                                                                             break;
  }
}

// Adds the value to showText in one of two ways. With flt set, tmpF is tried in a short form
// first. Without it, or when no short form fits, the value comes from the register behind the
// item. It may also shorten itemName, so the caller has to write the label before this call and
// leave it alone afterwards.
void placeSubscript(int16_t itemNr, bool flt, char *itemName, char *showText, float tmpF) {
  const int16_t n = (int16_t)(itemNr % 10000);
  char          number[48];
  number[0] = 0;
  bool given = false;
  if(flt) {
    const bool  smallLimits = n == VAR_NPPER || n == VAR_PMT;
    // Whole numbers below these limits are printed with all their digits. Negative ones get a
    // limit ten times smaller, which leaves a place for the sign: with the wide limits 999999 and
    // -99999 are still printed, 1000000 and -100000 are not.
    const float l1 = smallLimits ? 100000.0f : 1000000.0f, l2 = smallLimits ? 10000.0f : 100000.0f;
    given = true;
    if(tmpF == floorf(tmpF) && ((tmpF >= 0 && tmpF < l1) || (tmpF < 0 && -tmpF < l2))) {
      snprintf(number, sizeof(number), "%i", (int)tmpF);
    }
    else if(tmpF > 0 && tmpF < 1e-34f) {
      // A value that is not zero but too small to show gets a mark for its sign with a sub 0, so
      // it cannot be taken for a true zero. Zero itself was printed as a whole number above.
      strcpy(number, STD_GAUSS_WHITE_R STD_SUB_0);
    }
    else if(tmpF < 0 && tmpF > -1e-34f) {
      strcpy(number, STD_GAUSS_WHITE_L STD_SUB_0);
    }
    else if(tmpF > 1e34f) {
      // Very large values get a doubled mark, one direction for each sign.
      strcpy(number, STD_GAUSS_WHITE_R STD_GAUSS_WHITE_R);
    }
    else if(tmpF < -1e34f) {
      strcpy(number, STD_GAUSS_WHITE_L STD_GAUSS_WHITE_L);
    }
    else {
      // Whatever is left, such as a fraction, has no short form, and the register below is tried
      // instead.
      given = false;
    }
  }
  if(!given) {
    // A variable that holds no real (a complex number or a matrix stored by
    // the user) has no short form: the key shows no value.
    const int16_t regist = registerShownBy(n);
    if(regist < 0 || getRegisterDataType((calcRegister_t)regist) != dtReal34) {
      return;
    }
    bool success = false;
    formatDoubleWidth(REGISTER_REAL34_DATA(regist), 4, itemName, &success, 60, number, 60);
    // An exponent or a leading question mark means that the number did not come out well beside
    // the full label. The label is then shortened and the number formatted again with the shorter
    // one, so both belong together.
    if(number[0] == '?' || strchr(number, 'E') != nullptr) {
      shortenVariableLabel(n, itemName);
      formatDoubleWidth(REGISTER_REAL34_DATA(regist), 4, itemName, &success, 60, number, 60);
    }
  }
  char processed[64];
  radixProcess(processed, number);
  // A very short number is set off from the label by a thin space; longer ones need the room.
  if(strlen(processed) <= 3) {
    appendShowText(showText, STD_SPACE_3_PER_EM);
  }
  appendShowText(showText, processed);
}

// ACC, the accuracy the integrator reached, in a few characters.
static void accuracyText(char *showText) {
  // The variable can hold another type, and then the key shows its plain name.
  if(getRegisterDataType(RESERVED_VARIABLE_ACC) != dtReal34) {
    return;
  }
  const real34_t *acc = REGISTER_REAL34_DATA(RESERVED_VARIABLE_ACC);
  if(real34IsZero(acc)) {
    appendShowText(showText, "0");
    return;
  }
  real_t value;
  real34ToReal(acc, &value);
  const float f = fnRealToFloat(&value);
  char        text[32];
  // The tests run from the odd cases to the ordinary one: a negative value, then one too small to
  // print, then one above 1. What reaches the last branch lies between 1E-34 and 1.
  if(f < 0) {
    strcpy(text, "NEG");
  }
  else if(f < 1e-34f) {
    strcpy(text, STD_GAUSS_WHITE_L "1E-34");
  }
  else if(f > 1) {
    strcpy(text, STD_GAUSS_WHITE_R "1");
  }
  else {
    char printed[32];
    // The format gives one significant digit, padded to five places: 0.00000012 becomes 1E-07, and
    // 0.5 gets two leading blanks, which eatSpacesMid is there to remove.
    snprintf(printed, sizeof(printed), "%5.G", (double)f);
    snprintf(text, sizeof(text), "%s", eatSpacesMid(printed));
  }
  appendShowText(showText, text);
}

// The stepping counter of register I or J while a matrix is indexed.
static void indexCounterText(calcRegister_t regist, char *showText) {
  real_t value;
  // Outside matrix indexing, or when the register cannot be read as a real, the key stays without
  // a counter.
  if(!isMatrixIndexed() || !getRegisterAsRealQuiet(regist, &value)) {
    return;
  }
  bool error = false;
  char text[16];
  snprintf(text, sizeof(text), STD_SPACE_3_PER_EM STD_SPACE_3_PER_EM "%u", (unsigned)(uint16_t)realToUint32Pelmo(&value, &error));
  appendShowText(showText, text);
}

// The separator's name behind IPART and FPART; two bytes of code 1 for no
// separator, which the key text turns into a struck o.
static void separatorText(uint16_t gapItem, char *showText) {
  if(gapItem == 0) {
    appendShowText(showText, "\x01\x01");
  }
  else if(gapItem <= LAST_ITEM) {
    appendShowText(showText, indexOfItems[gapItem].itemSoftmenuName);
  }
}

// Turns a menu code into what a key shows: the label, the face (reversed for menus), the box, the
// value and the small text. itemName must hold 50 bytes. showText must hold SHOW_TEXT_SIZE bytes
// and come in as a valid string, since most cases append to it and leave it as it is when they
// have nothing to add.
void changeSoftKey(int16_t itemNr, char *itemName, int *vm, int8_t *showCb, int16_t *showValue, char *showText) {
  // The ten-thousands digit of a code concerns the frame, so it is removed here: 21234 is item
  // 1234. The remainder keeps the sign in C++, so -21234 gives -1234.
  const int16_t n = (int16_t)(itemNr % 10000);
  *vm        = (itemNr < 0 || isFunctionItemAMenu(n)) ? vmReverse : vmNormal;
  *showCb    = NOVAL;
  *showValue = NOVAL;
  // The early returns below rely on this; a code without a name gives an empty label, not old
  // text.
  itemName[0] = 0;
  if(itemNr == 0) {
    return;
  }
  if(itemNr < 0) {
    if(n == -MNU_PRINTER) {
      printerModelText(showText, SHOW_TEXT_SIZE);
    }
    if(-n <= LAST_ITEM) {
      snprintf(itemName, 50, "%s", indexOfItems[-n].itemSoftmenuName);
    }
    return;
  }
  // 9999 is not an index into the table. It stands for the multiplication key, whose sign follows
  // FLAG_MULTx.
  if(n == 9999) {
    snprintf(itemName, 50, "%s", indexOfItems[getSystemFlag(FLAG_MULTx) ? ITM_CROSS : ITM_DOT].itemSoftmenuName);
    return;
  }
  // Must come before the lookups below, which use n as an index.
  if(n > LAST_ITEM) {
    return;
  }
  *showCb    = fnCbIsSet(n);
  *showValue = fnItemShowValue(n);
  // Cases that return have set the label themselves. Those that break go on to the common naming
  // at the end.
  switch(n) {
    case VAR_ACC:
      accuracyText(showText);
      break;
    case VAR_ULIM:         case VAR_LLIM:           case VAR_FV:           case VAR_IPonA:        case VAR_NPPER:
    case VAR_PPERonA:      case VAR_PMT:            case VAR_PV:           case VAR_UX:           case VAR_LX:
    case VAR_CPERonA:      case VAR_UEST:           case VAR_LEST:         case VAR_UY:           case VAR_LY:
    case ITM_STORCL_NPPER: case ITM_STORCL_IPonA:   case ITM_STORCL_PV:    case ITM_STORCL_FV:    case ITM_STORCL_PMT:
    case ITM_STORCL_PPERonA: case ITM_STORCL_CPERonA:
      // The full label is written first because placeSubscript may shorten it. The return then
      // keeps the common naming from putting the long label back.
      snprintf(itemName, 50, "%s", indexOfItems[n].itemSoftmenuName);
      placeSubscript(itemNr, false, itemName, showText, 0);
      return;
    case ITM_AMORT_P1:
    case ITM_AMORT_P2:
      snprintf(itemName, 50, "%s", indexOfItems[n].itemSoftmenuName);
      placeSubscript(itemNr, true, itemName, showText, (float)(n == ITM_AMORT_P1 ? amortP1 : amortP2));
      return;
    case ITM_IPLUS:
    case ITM_IMINUS:
    case ITM_JPLUS:
    case ITM_JMINUS:
      indexCounterText(n == ITM_IPLUS || n == ITM_IMINUS ? REGISTER_I : REGISTER_J, showText);
      *showValue = NOVAL;
      break;
    case ITM_DSP:
    case ITM_UNIT:
      if(getSystemFlag(FLAG_2TO10) && displayFormat == DF_UN) {
        appendShowText(showText, STD_SUB_i);
      }
      break;
    case ITM_DSPCYCLE:
      // Translates the code 32700 + displayFormat from fnItemShowValue: 32702 shows SCI. The
      // number is then dropped, or figlabel would print it as well.
      if(*showValue >= 32700 && *showValue <= 32705) {
        static const char modeNames[6][5] = {"ALL", "FIX", "SCI", "ENG", "SIG", "UNIT"};
        appendShowText(showText, modeNames[*showValue - 32700]);
        *showValue = NOVAL;
      }
      break;
    case ITM_MZOOMY:
    case ITM_PZOOMY:
      if(PLOT_ZMY == 18) {
        appendShowText(showText, STD_SPACE_6_PER_EM STD_SUB_X);
        *showValue = NOVAL;
      }
      break;
    case ITM_GRP_L:     *showValue = grpGroupingLeft;            break;
    case ITM_GRP1_L_OF: *showValue = grpGroupingGr1LeftOverflow; break;
    case ITM_GRP1_L:    *showValue = grpGroupingGr1Left;         break;
    case ITM_GRP_R:     *showValue = grpGroupingRight;           break;
    case ITM_GAP_L:
    case ITM_GAP_R:
      separatorText(n == ITM_GAP_L ? gapItemLeft : gapItemRight, showText);
      *showValue = NOVAL;
      break;
    case ITM_GAP_RX:
      if(gapItemRadix <= LAST_ITEM) {
        appendShowText(showText, indexOfItems[gapItemRadix].itemSoftmenuName);
      }
      *showValue = NOVAL;
      break;
    case ITM_SCR:
      if(*showValue == 0) {
        *showValue = NOVAL;
      }
      else if(*showValue == 1 || *showValue == 2) {
        // Here 1 means sub and 2 means sup, written in capitals or small letters to match the
        // alpha case. An alpha sign replaces the item's own name, hence the return.
        const bool sub = *showValue == 1;
        if(alphaCase == AC_UPPER) {
          appendShowText(showText, sub ? STD_SUB_S STD_SUB_U STD_SUB_B : STD_SUP_S STD_SUP_U STD_SUP_P);
        }
        else if(alphaCase == AC_LOWER) {
          appendShowText(showText, sub ? STD_SUB_s STD_SUB_u STD_SUB_b : STD_SUP_s STD_SUP_u STD_SUP_p);
        }
        *showValue = NOVAL;
        snprintf(itemName, 50, "%s", STD_alpha);
        return;
      }
      break;
    case ITM_YY_DFLT:
      *showValue  = (int16_t)(lastCenturyHighUsed & 0x3FFF);
      showText[0] = 0;
      // lastCenturyHighUsed holds two marks above a 14-bit number. Bit 0x8000 shows off in place
      // of the number, and bit 0x4000 adds a small t: 0x47CE shows 1998 with the t.
      if(lastCenturyHighUsed & 0x8000) {
        *showValue = NOVAL;
        appendShowText(showText, STD_SUB_o STD_SUB_f STD_SUB_f);
      }
      if(lastCenturyHighUsed & 0x4000) {
        appendShowText(showText, STD_SPACE_3_PER_EM STD_SUB_t);
      }
      break;
    case ITM_DENMAX2:
      *showValue = (int16_t)denMax;
      // A limit of 0 is shown as the word max, so the number is taken away.
      if(denMax == 0) {
        showText[0] = 0;
        appendShowText(showText, STD_SUB_m STD_SUB_a STD_SUB_x);
        *showValue = NOVAL;
      }
      break;
    default:
      break;
  }
  // Constants are labelled with their catalogue name, without the changes for radix mark and
  // imaginary unit.
  if((indexOfItems[n].status & CAT_STATUS) == CAT_CNST) {
    snprintf(itemName, 50, "%s", indexOfItems[n].itemCatalogName);
    return;
  }
  snprintf(itemName, 50, "%s", changeDotAndIJ(n, indexOfItems[n].itemSoftmenuName));
}

// Cuts the label in front of the first place where the first two bytes of search occur, which is
// one glyph. A label without it stays as it is.
void truncateAtString(char *label, const char *search) {
  for(size_t i = 0; label[i] != 0 && label[i + 1] != 0; i++) {
    if(label[i] == search[0] && label[i + 1] == search[1]) {
      label[i] = 0;
      return;
    }
  }
}

// The order of the two cuts does not matter: whichever arrow stands first in the label ends it.
void truncateAtArrow(char *label) {
  truncateAtString(label, STD_RIGHT_ARROW);
  truncateAtString(label, STD_LEFT_ARROW);
}

// The name is cut to CONVERSION_LABEL_SIZE first and then compressed in place, so dst needs no
// more room than that.
void buildConversionLabel(char *dst, const char *src) {
  snprintf(dst, CONVERSION_LABEL_SIZE, "%s", src);
  compressConversionName(dst);
}

// Both arrows share their first byte. The second is read after the first has matched, so an empty
// string can be passed.
static bool startsWithArrow(const char *l) {
  return (uint8_t)l[0] == 0xA1 && ((uint8_t)l[1] == 0x92 || (uint8_t)l[1] == 0x90);
}

// The one measure for trimming and placing. Keeping its arguments in this place makes the trimmed
// width and the centring agree.
static uint32_t width(const char *l) {
  return (uint32_t)stringWidthPelmo(l, 0, 1, false, false);
}

// Cuts from the right until the label fits lim pixels, but keeps everything up to and including
// the first arrow, and at least one glyph. The result can therefore still be wider than lim, which
// the answered width tells the caller.
static uint32_t trimSoftKeyName(uint32_t lim, char *l) {
  uint32_t w = width(l);
  if(w <= lim) {
    return w;
  }
  // The byte behind the first arrow, or 0 without one. The scan steps glyph by glyph, so the
  // second byte of a glyph is not taken for the start of an arrow.
  size_t arrowEnd = 0;
  for(size_t i = 0; l[i] != 0 && l[i + 1] != 0; i += ((uint8_t)l[i] & 0x80) ? 2 : 1) {
    if(startsWithArrow(l + i)) {
      arrowEnd = i + 2;
      break;
    }
  }
  const char *cut = stringAfterPixelsPelmo(l, 0, 1, (int32_t)lim, false, false);
  size_t at = (size_t)(cut - l);
  if(at == 0 && l[0] != 0) {
    at = ((uint8_t)l[0] & 0x80) ? 2 : 1;  // at least the first glyph
  }
  // In a label with two letters before the arrow, arrowEnd is 4. A cut computed at byte 1 is moved
  // there, so the arrow stays whole.
  if(at < arrowEnd) {
    at = arrowEnd;
  }
  l[at] = 0;
  return width(l);
}

static uint32_t trimSoftKeyNameFromLeft(uint32_t lim, char *l) {
  uint32_t w = width(l);
  // Drops glyphs from the front and stops at an arrow even when the label is still too wide, so an
  // arrow at the front survives.
  while(w > lim && l[0] != 0 && l[1] != 0 && !startsWithArrow(l)) {
    const size_t g = ((uint8_t)l[0] & 0x80) ? 2 : 1;
    // Source and target overlap, hence memmove. The extra byte moves the terminator along.
    memmove(l, l + g, strlen(l + g) + 1);
    w = width(l);
  }
  return w;
}

// Even keys lose text on the right and odd keys on the left. If the arrow prevents the first side
// from giving enough, the other side is cut too. The answer is the width after the first side, so
// it can exceed that of the final text. showKey does not place by it in that case, because such a
// width is above its limit.
uint32_t trimKey(char *itemName, int16_t x) {
  const uint32_t lim = x == 5 ? 65 : 66;
  uint32_t first;
  if(x % 2 == 1) {
    first = trimSoftKeyNameFromLeft(lim, itemName);
    if(first > lim) {
      trimSoftKeyName(lim, itemName);
    }
  }
  else {
    first = trimSoftKeyName(lim, itemName);
    if(width(itemName) > lim) {
      trimSoftKeyNameFromLeft(lim, itemName);
    }
  }
  return first;
}

// ---------------------------------------------------------------------------
// Frames and keys
// ---------------------------------------------------------------------------
void greyRect(int16_t x, int16_t y, int16_t dx, int16_t dy) {
  lcdDarkenChecker(x, y, dx, dy);
}

// Paints the whole key grey and then the inside over it, which leaves a frame one pixel wide.
// bottomLine decides about the line at y1 and topLine about the one at y2, where y2 is the larger
// row number.
void drawKeyFrame(int16_t x1, int16_t x2, int16_t y1, int16_t y2, int videoMode, bool topLine, bool bottomLine) {
  const int16_t gx  = x1 < 0 ? 0 : x1;
  // The bounds handed to greyRect exclude the end, so x2 = 399 and x2 = 400 both end at 400, the
  // width of the screen.
  const int16_t gx2 = x2 > 398 ? 400 : (int16_t)(x2 + 1);
  const int16_t gy  = bottomLine ? y1 : (int16_t)(y1 + 1);
  const int16_t gy2 = topLine ? (int16_t)(y2 + 1 < 240 ? y2 + 1 : 240) : y2;
  greyRect(gx, gy, (int16_t)(gx2 - gx), (int16_t)(gy2 - gy));

  // For the first key x1 = -1 gives column 0, so its face starts at the screen edge. The last key
  // ends at column 399 in the same way.
  const int16_t ix  = (int16_t)(x1 + 1);
  const int16_t ix2 = (int16_t)((x2 < 400 ? x2 : 400) - 1);
  const int16_t iy  = (int16_t)(y1 + 1);
  const int16_t iy2 = (int16_t)((y2 < 240 ? y2 : 240) - 1);
  // A key without an inside would give a negative size, which the unsigned casts below would turn
  // into a huge one.
  if(ix2 >= ix && iy2 >= iy) {
    lcd_fill_rect((uint32_t)ix, (uint32_t)iy, (uint32_t)(ix2 - ix + 1), (uint32_t)(iy2 - iy + 1), videoMode == vmReverse ? 0xFF : 0);
  }
}

// Marks the four corners of a key with small bars while a key is being assigned, in the menus
// listed here. Other menus and modes get no marks.
void showPanelledView(int16_t x1, int16_t x2, int16_t y1, int videoMode) {
  const int16_t id = currentMenu();
  if(calcMode != CM_ASSIGN || !(id == -MNU_HOME || id == -MNU_MyMenu || id == -MNU_MyAlpha || id == -MNU_PFN || id == -MNU_DYNAMIC)) {
    return;
  }
  // The opposite of the colour drawKeyFrame used for the face, so the bars show on both kinds of
  // key.
  const int     value = videoMode == vmReverse ? 0 : 0xFF;
  // The first key starts off the screen at -1, so its bars are placed at column 3 directly.
  const int16_t left  = x1 == -1 ? 3 : (int16_t)(x1 + 3);
  for(int16_t x : {left, (int16_t)(x2 - 5)}) {
    for(int16_t y : {(int16_t)(y1 + 2), (int16_t)(y1 + 20)}) {
      lcd_fill_rect((uint32_t)x, (uint32_t)y, 3, 2, value);
    }
  }
}

// Draws one key in layers: frame and face, text, box, corner marks. The order matters, because the
// frame paints over everything inside the key, and the box has to lie on top of a label that
// reaches below it.
void showKey(const char *label, int16_t x1, int16_t x2, int16_t y1, int16_t y2, int videoMode, bool topLine, bool bottomLine, int8_t showCb, int16_t showValue,
             const char *showText) {
  drawKeyFrame(x1, x2, y1, y2, videoMode, topLine, bottomLine);

  // A label too long for the composition is shown alone.
  char text[64];
  // figlabel leaves out a label of more than 15 bytes, so such a label bypasses it and is shown
  // without value and small text. The copy is needed because trimKey cuts the text in place.
  snprintf(text, sizeof(text), "%s", strlen(label) > 15 ? label : figlabel(label, showText != nullptr ? showText : "", showValue));
  uint32_t w = trimKey(text, 0);

  // The part of the key that lies on the screen. For the first key it is 66 pixels, so text
  // narrower than 49 is drawn in normal type; for the last it is 67 and the limit 50.
  const int16_t visible = (int16_t)((x2 < 400 ? x2 : 400) - (x1 > 0 ? x1 : 0));
  if(showCb < 0 && (int32_t)w < visible * 3 / 4) {  // placed by its compressed width
    showString(text, &standardFont, (uint32_t)((x1 + x2 - (int32_t)w) / 2), y1 + 2, videoMode, false, false);
  }
  else {
    // With a box the text counts as 8 pixels wider, which moves it 4 pixels left of the centre.
    w = width(text) + (showCb >= 0 ? 8 : 0);
    // compressString is shared state read outside this function, so it is put back right after the
    // call; otherwise later text would be compressed too.
    compressString = 1;
    showStringEnhanced(text, &standardFont, (uint32_t)((x1 + x2 - (int32_t)w) / 2), y1 + 2, videoMode, false, false, 1, 0, 0, 0, false);
    compressString = 0;
  }
  // Boxes appear on normal keys alone. NOVAL is negative and fails the first test. The box takes
  // the columns x2 - 11 to x2 - 2.
  if(showCb >= 0 && showCb <= 5 && videoMode == vmNormal) {
    drawSoftkeyBox(showCb, (uint32_t)(x2 - 11), (uint32_t)(y2 - 16));
  }
  showPanelledView(x1, x2, y1, videoMode);
}

// Besides the coordinates it notes which shifted rows carry text. Answers false when the key must
// not be drawn, and then the four outputs are left unset, so callers have to test the answer
// before using them.
bool initSoftkeyCoordinates(const char *label, int16_t xSoftkey, int16_t ySoftKey, int16_t *x1, int16_t *x2, int16_t *y1, int16_t *y2) {
  // An empty key does not count as using its row. This note is taken before the tests below, so it
  // is made for keys hidden by a plot as well.
  if(label != nullptr && label[0] != 0) {
    if(ySoftKey == 1) {
      maxfLines = true;
    }
    else if(ySoftKey == 2) {
      maxgLines = true;
      maxfLines = true;
    }
  }
  // In the plot modes the keys from the third on give way to the graph.
  if((calcMode == CM_PLOT_STAT || calcMode == CM_GRAPH) && xSoftkey >= 2) {
    return false;
  }
  char text[80];
  // An index outside this range would read past KEY_X.
  if(xSoftkey < 0 || xSoftkey > 5) {
    snprintf(text, sizeof(text), "In function initSoftkeyCoordinates: xSoftkey=%d must be from 0 to 5", (int)xSoftkey);
    displayBugScreen(text);
    return false;
  }
  if(ySoftKey < 0 || ySoftKey > 2) {
    snprintf(text, sizeof(text), "In function initSoftkeyCoordinates: ySoftKey=%d but must be from 0 to 2!", (int)ySoftKey);
    displayBugScreen(text);
    return false;
  }
  *x1 = KEY_X[xSoftkey];
  *x2 = KEY_X[xSoftkey + 1];
  *y1 = (int16_t)(217 - 23 * ySoftKey);
  *y2 = (int16_t)(*y1 + 23);
  // Row 0 now runs from 217 to 240, row 1 from 194 to 217 and row 2 from 171 to 194. Neighbouring
  // rows share a frame line, and 240 lies just below the screen.
  return true;
}

void showSoftkey(const char *label, int16_t xSoftkey, int16_t ySoftKey, int videoMode, bool topLine, bool bottomLine, int8_t showCb, int16_t showValue,
                 const char *showText) {
  int16_t x1, x2, y1, y2;
  if(initSoftkeyCoordinates(label, xSoftkey, ySoftKey, &x1, &x2, &y1, &y2)) {
    showKey(label, x1, x2, y1, y2, videoMode, topLine, bottomLine, showCb, showValue, showText);
  }
}

// One half of a conversion pair: the compact name up to its first arrow.
static void conversionLabel(char *dst, const char *src) {
  buildConversionLabel(dst, src);
  truncateAtArrow(dst);
}

void showKey2(const char *lbl0, const char *lbl1, int16_t x1, int16_t x2, int16_t y1, int16_t y2, int videoMode, bool topLine, bool bottomLine, int8_t showCb,
              int16_t showValue, const char *showText, bool doubleMidLine) {
  (void)showCb;
  (void)showValue;
  (void)showText;
  // With FLAG_HPCONV the two labels change places and the arrows change sides: the key reads lbl1,
  // left arrow, line, right arrow, lbl0, in place of lbl0, right arrow, line, left arrow, lbl1.
  const bool  hp = getSystemFlag(FLAG_HPCONV);
  const char *t0 = hp ? lbl1 : lbl0;
  const char *a0 = hp ? STD_LEFT_ARROW : STD_RIGHT_ARROW;
  const char *a1 = hp ? STD_RIGHT_ARROW : STD_LEFT_ARROW;
  const char *t1 = hp ? lbl0 : lbl1;
  const int   a  = hp ? 2 : 4;
  const int   w0 = (int)width(t0), wa0 = (int)width(a0), wa1 = (int)width(a1), w1 = (int)width(t1);

  const int    d  = x2 - x1;
  // The distance of the middle line from x1. It stays at half the width unless the tight layout
  // below moves it.
  int          m  = d / 2;
  // Half of what is left in the left half of the key, put on each side of the text. With d = 134,
  // a = 4, a text of 30 and an arrow of 8 pixels this is (67 - 30 - 8 - 4) / 2 = 12.5.
  const double s0 = (d / 2 - w0 - wa0 - a) / 2.0;
  const double s1 = (d / 2 - wa1 - w1 - a) / 2.0;
  int xt0 = (int)(x1 + m - a - wa0 - s0 - w0), xa0 = x1 + m - a - wa0, xa1 = x1 + m + a, xt1 = (int)(x1 + m + a + wa1 + s1);
  // If either half is too tight, the whole width is shared out in seven equal gaps: two on each
  // outer side of the arrows and three between them. With d = 134, texts of 50 and 40 and arrows
  // of 8 pixels, s = 28 / 7 = 4 and the line moves to m = 14 + 58 = 72, giving the longer text
  // more room.
  if(a > s0 || a > s1) {
    const double s = (d - w0 - wa0 - wa1 - w1) / 7.0;
    xt0 = (int)(x1 + s);
    m   = (int)(s * 3.5 + w0 + wa0);
    xt1 = (int)(x2 - s - w1);
    // In this layout the arrows stay close to the line, at distance a; in the other one they stand
    // one gap from their texts.
    if(hp) {
      xa0 = x1 + m - a - wa0;
      xa1 = x1 + m + a;
    }
    else {
      xa0 = (int)(x1 + s + w0 + s);
      xa1 = (int)(x2 - s - wa1 - w1 - s);
    }
  }

  drawKeyFrame(x1, x2, y1, y2, videoMode, topLine, bottomLine);
  const int pos[4] = {xt0, xa0, xa1, xt1};
  const char *texts[4] = {t0, a0, a1, t1};
  for(int i = 0; i < 4; i++) {
    compressString = 1;
    // A position left of the screen is moved to column 0, because the cast to unsigned would send
    // it far to the right.
    showStringEnhanced(texts[i], &standardFont, (uint32_t)(pos[i] < 0 ? 0 : pos[i]), y1 + 1, videoMode, false, false, 1, 0, 0, 0, false);
    compressString = 0;
  }
  // The line starts 5 rows below y1 and ends short of the frame. Row 0 is cut at the screen edge
  // and gets 239 - 217 - 9 = 13 rows, row 1 gets 14.
  const int rows  = (y2 < 239 ? y2 : 239) - y1 - 9;
  const int value = videoMode == vmReverse ? 0 : 0xFF;
  if(rows > 0) {
    if(doubleMidLine) {
      lcd_fill_rect((uint32_t)(x1 + m - 1), (uint32_t)(y1 + 5), 1, (uint32_t)rows, value);
      lcd_fill_rect((uint32_t)(x1 + m + 1), (uint32_t)(y1 + 5), 1, (uint32_t)rows, value);
    }
    else {
      lcd_fill_rect((uint32_t)(x1 + m), (uint32_t)(y1 + 5), 1, (uint32_t)rows, value);
    }
  }
  showPanelledView(x1, x2, y1, videoMode);
}

// Called for each key of a conversion menu from left to right. An even key draws nothing and
// stores its half in label0 and xx1; the odd key beside it draws the pair over both widths. The
// two calls therefore have to follow each other within the same row.
void showSoftkey2(bool valid, const char *labelSM1, int16_t xSoftkey, int16_t ySoftKey, int videoMode, bool topLine, bool bottomLine, int8_t showCb,
                  int16_t showValue, const char *showText, bool doubleMidLine) {
  int16_t x1, x2, y1, y2;
  if(!initSoftkeyCoordinates(labelSM1, xSoftkey, ySoftKey, &x1, &x2, &y1, &y2)) {
    return;
  }
  if(xSoftkey % 2 == 0) {
    xx1 = x1;
    conversionLabel(label0, labelSM1);
    return;
  }
  if(!valid) {
    return;
  }
  char label1[CONVERSION_LABEL_SIZE];
  conversionLabel(label1, labelSM1);
  showKey2(label0, label1, xx1, x2, y1, y2, videoMode, topLine, bottomLine, showCb, showValue, showText, doubleMidLine);
}

// ---------------------------------------------------------------------------
// Strike marks
// ---------------------------------------------------------------------------
void strokeStrike(int type_, bool condition, int16_t *xStroke, int16_t *yStroke, int16_t x, int16_t y) {
  (void)y;
  // The stroke covers 46 columns of the key. Type 1 rises by one pixel at every column divisible
  // by three: on the first key, columns 10 to 55, that is 15 rows. Other types stay level. Both
  // positions are handed back changed, so a caller sets yStroke anew for each stroke.
  for(*xStroke = (int16_t)(67 * x + 10); *xStroke <= 67 * x + 55; (*xStroke)++) {
    if(type_ == 1 && *xStroke % 3 == 0) {
      (*yStroke)--;
    }
    const int16_t py = (int16_t)(*yStroke - 3);
    if(*xStroke >= 0 && *xStroke < SCREEN_WIDTH && py >= 0 && py < SCREEN_HEIGHT) {
      // condition chooses the colour: dark for normal keys, light for reversed ones, where a dark
      // stroke would not show.
      if(condition) {
        setBlackPixel((uint32_t)*xStroke, (uint32_t)py);
      }
      else {
        setWhitePixel((uint32_t)*xStroke, (uint32_t)py);
      }
    }
  }
}

// Draws a slanting stroke over a function key whose item leads to itemToBeCoded, and a light one
// over a menu key whose menu is empty. HOME, PFN and blank entries are exempt.
void fnStrikeOutIfNotCoded(int16_t itemNr, int16_t x, int16_t y) {
  if(itemNr == -MNU_HOME || itemNr == -MNU_PFN || itemNr == 0) {
    return;
  }
  int16_t xStroke = 0;
  int16_t yStroke = (int16_t)(239 - 23 * y);
  if(itemNr > 0) {
    if(itemNr == 9999 || (itemNr <= LAST_ITEM && indexOfItems[itemNr].func == itemToBeCoded)) {
      strokeStrike(1, true, &xStroke, &yStroke, x, y);
    }
    return;
  }
  int16_t row = findSoftmenuRow((int16_t)-((-itemNr) % 10000));
  // A menu that is not found is treated like the row behind the last one, which keeps the index
  // below from being negative.
  if(row < 0) {
    row = NUMBER_OF_SOFTMENU_ROWS;  // the terminator
  }
  // Dynamic menus get their items while the program runs, so numItems in this table says nothing
  // about them and they are not struck.
  if(row >= NUMBER_OF_DYNAMIC_SOFTMENUS && softmenu[row].numItems == 0) {
    strokeStrike(1, false, &xStroke, &yStroke, x, y);
  }
}

// Draws a level stroke through the middle of a key whose item is not available. The sign of the
// code gives the colour, as menu keys are reversed.
void fnStrikeThroughIfNA(int16_t itemNr, int16_t x, int16_t y) {
  if(itemNr == 0 || !itemNotAvail(itemNr)) {
    return;
  }
  int16_t xStroke = 0;
  int16_t yStroke = (int16_t)(231 - 23 * y);
  strokeStrike(2, itemNr > 0, &xStroke, &yStroke, x, y);
}

// ---------------------------------------------------------------------------
// The page
// ---------------------------------------------------------------------------
void setScreenUpdateFromMenu(int16_t id, menuOps_t op) {
  const bool solverMenu = id == -MNU_DISTR || id == -MNU_EQN || id == -MNU_EQ_EDIT || id == -MNU_XXFCNS || id == -MNU_Solver_TOOL;
  (void)op;  // closing one of them also forgets the solver estimates, once the solver keeps them
  if(solverMenu || id == -MNU_MVAR) {
    // This is an assignment, so marks set earlier are replaced, not added to.
    screenUpdatingMode = SCRUPD_SKIP_STATUSBAR_ONE_TIME;
  }
}

// Tells whether row y is one of the shifted rows the last pass put text in. It answers false for
// row 0. The flags must come from a finished pass, since they build up while the keys are drawn.
bool maxfgLines(int16_t y) {
  if(maxfLines && maxgLines) {
    return y == 1 || y == 2;
  }
  if(maxfLines) {
    return y == 1;
  }
  return false;
}

// Menu ids are stored negative while the list holds the positive item numbers, hence the sign in
// the comparison.
static bool isConversionMenuId(int16_t id) {
  static const int16_t menus[] = {MNU_CONVS, MNU_CONVANG, MNU_CONVE, MNU_CONVP, MNU_CONVFP, MNU_CONVM, MNU_CONVX, MNU_CONVV,
                                  MNU_CONVA, MNU_UNITCONV, MNU_MISC, MNU_CONVHUM, MNU_CONVYMMV, MNU_CONVCHEF, MNU_CONVTEMP};
  for(int16_t m : menus) {
    if(id == -m) {
      return true;
    }
  }
  return false;
}

// Whether menu row r of the static menu is blank (entries past the end count as blank).
static bool menuRowIsEmpty(const softmenu_t &sm, int16_t n, int r) {
  for(int c = 0; c < 6; c++) {
    const int e = 6 * r + c;
    // The bound is tested first, so entries beyond the menu's end are not read.
    if(e < n && sm.softkeyItem[e] != 0) {
      return false;
    }
  }
  return true;
}

// Draws one entry of a fixed menu. changeSoftKey supplies the usual content, and the tests that
// follow take out the exceptions one by one: menu keys, flag menus, entries without a name, and
// conversion pairs. What remains is drawn as an ordinary key. The order matters, since each test
// assumes that the earlier ones did not apply.
static void drawStaticEntry(const softmenu_t &sm, int16_t code, int16_t x, int16_t pageRow) {
  char    name[50];
  // Has to start empty, because changeSoftKey appends to it.
  char    showText[16] = "";
  int     vm;
  int8_t  showCb;
  int16_t showValue;
  changeSoftKey(code, name, &vm, &showCb, &showValue, showText);
  const int16_t menuId = sm.menuItem;

  if(code < 0) {
    // Removes the ten-thousands digit while keeping the id negative, so it can be compared with
    // the menu names.
    const int16_t target = (int16_t)-((-code) % 10000);
    if(target == -MNU_ASN_N && calcModel == USER_Pelmo) {
      snprintf(name, sizeof(name), STD_SIGMA "+ KEY");
    }
    else if(target == -MNU_ASN_N && isFyrelLayout()) {
      snprintf(name, sizeof(name), STD_BOX " KEY");
    }
    else if(target == -MNU_ALPHA_OMEGA || target == -MNU_ALPHAINTL) {
      // These two menus show their name in small or capital letters to match the alpha case.
      const int16_t item = alphaCase == AC_LOWER ? (target == -MNU_ALPHA_OMEGA ? MNU_alpha_omega : MNU_ALPHAintl) : -target;
      snprintf(name, sizeof(name), "%s", indexOfItems[item].itemSoftmenuName);
    }
    else if(target != -MNU_HOME && target != -MNU_PFN && findSoftmenuRow(target) < 0) {
      char text[80];
      snprintf(text, sizeof(text), "In function showSoftmenuCurrentPart: softmenu ID %d not found!", (int)code);
      displayBugScreen(text);
      return;
    }
    showSoftkey(name, x, pageRow, vmReverse, true, true, NOVAL, NOVAL, target == -MNU_PRINTER ? showText : "");
    return;
  }
  const int16_t n = (int16_t)(code % 10000);
  if(code > 0 && n > LAST_ITEM && n != 9999) {
    return;
  }
  if(menuId == -MNU_SYSFL || menuId == -MNU_TAMFLAG) {
    if(code > 0 && indexOfItems[n].itemCatalogName[0] != 0 && (menuId == -MNU_SYSFL || indexOfItems[n].func == fnGetSystemFlag)) {
      const uint16_t flag = indexOfItems[n].param;
      // In this menu flags with bit 0x4000 show their state as the number 1 or 0, next to the box
      // their item may have. The others show a check box that follows the flag directly.
      if(menuId == -MNU_SYSFL && (flag & 0x4000) != 0) {
        showSoftkey(changeDotAndIJ(n, indexOfItems[n].itemCatalogName), x, pageRow, vmNormal, true, true, showCb, getSystemFlag(flag) ? 1 : 0, "");
      }
      else {
        showSoftkey(changeDotAndIJ(n, indexOfItems[n].itemCatalogName), x, pageRow, vmNormal, true, true, getSystemFlag(flag) ? CB_TRUE : CB_FALSE, NOVAL, "");
      }
    }
    // Leaves in every case, so an entry of these menus that failed the test above stays blank.
    return;
  }
  if(code > 0 && n != 9999 && indexOfItems[n].itemSoftmenuName[0] == 0) {
    return;
  }
  if(code > 0 && n == ITM_ASSIGN && menuId == -MNU_ALPHA && calcMode == CM_PEM) {
    return;
  }
  // Two neighbouring entries form one wide key, so nothing appears until showSoftkey2 is called
  // for the odd one.
  if(code > 0 && isConversionMenuId(menuId)) {
    showSoftkey2(true, name, x, pageRow, vmNormal, true, true, NOVAL, NOVAL, "", false);
    return;
  }
  if(code > 0 && (menuId == -MNU_FCNS || menuId == -MNU_FCNS_EIM || menuId == -MNU_CONST ||
                  ((n == ITM_STOCFG || n == ITM_RCLCFG) && (menuId == -MNU_IO || menuId == -MNU_PFN)))) {
    snprintf(name, sizeof(name), "%s", changeDotAndIJ(n, indexOfItems[n].itemCatalogName));
  }
  // The ten-thousands digit of the code leaves out frame lines.
  const bool topLine    = code < 10000 || (code >= 20000 && code < 30000);
  // Codes below 10000 have both lines; those from 10000 lack the line at y2, those from 20000 the
  // one at y1, and those from 30000 both.
  const bool bottomLine = code < 20000;
  showSoftkey(name, x, pageRow, vm, topLine, bottomLine, showCb, showValue, showText);
}

static bool isDoubleTapMenu(int16_t id) {
  return id == -MNU_ALPHA || id == -MNU_M_EDIT || id == -MNU_EQ_EDIT || id == -MNU_TAMALPHA;
}

// The tick in the upper right corner of a key that acts on a double tap.
static void drawDoubleTapTick(int16_t x, int16_t pageRow) {
  const int x0 = 67 * x + 60, y0 = 219 - 23 * pageRow, x1 = 67 * x + 64, y1 = 225 - 23 * pageRow;
  // The tick is 7 pixels high and 5 wide. Integer division spreads the columns 0, 0, 1, 2, 2, 3, 4
  // over the rows, and on the last key it ends in column 399.
  const int steps = y1 - y0;
  for(int i = 0; i <= steps; i++) {
    const int px = x0 + (x1 - x0) * i / steps;
    if(px < SCREEN_WIDTH) {
      setBlackPixel((uint32_t)px, (uint32_t)(y0 + i));
    }
  }
}

// Above each stopwatch function its key, in brackets on a hatched g-row key.
static void drawStopwatchKeyHint(int16_t code, int16_t x) {
  // A function that is not listed keeps an empty hint. Its key is still drawn and hatched, but
  // does not count as text in row 2.
  const char *hint = "";
  switch(code) {
    case ITM_STOP:
    case ITM_TIMER_R_S:     hint = "[R/S]";                  break;
    case ITM_TIMER_R_L:     hint = "[.]";                    break;
    case ITM_TIMER_R_T:     hint = "[ENTER]";                break;
    case ITM_TIMER_SIGMA_L: hint = "[+]";                    break;
    case ITM_TIMER_SIGMA_T: hint = "[" STD_SIGMA "+]";       break;
    case ITM_TIMER_RESET:   hint = "[" STD_LEFT_ARROW "]";   break;
    default:                                                 break;
  }
  int16_t x1, x2, y1, y2;
  if(!initSoftkeyCoordinates(hint, x, 2, &x1, &x2, &y1, &y2)) {
    return;
  }
  showKey(hint, x1, x2, y1, y2, vmNormal, false, true, NOVAL, NOVAL, "");
  for(int l = y1 + 3; l < y2 - 2; l++) {
    // The start moves by one column from row to row and the dots are 6 apart, which makes slanting
    // lines. They are drawn over the text, so this has to follow showKey.
    for(int c = x1 + (l % 6) + 3; c < x2 - 2; c += 6) {
      setBlackPixel((uint32_t)c, (uint32_t)l);
    }
  }
}

// The dashed paging line at pixel row `row` with the two page arrows.
static void drawPagingLine(int16_t row) {
  const bool plot = calcMode == CM_PLOT_STAT || calcMode == CM_GRAPH;
  // In the plot modes the line ends at column 132, below the two keys that remain, and leaves the
  // graph untouched.
  const int  last = plot ? 132 : 399;
  for(int x = 0; x <= last; x++) {
    if(x % 8 < 4) {
      setBlackPixel((uint32_t)x, (uint32_t)row);
    }
    else {
      setWhitePixel((uint32_t)x, (uint32_t)row);
    }
  }
  // Clears the dashes where the arrows go, since the arrows do not cover all of them.
  lcd_fill_rect(0, (uint32_t)(row - 5), 20, 6, 0);
  // Builds both arrows row by row with lengths 10, 8, 6, 4, 2. The left one has its base at row +
  // 2 and points up; the right one has its base at row - 3 and points down. In a catalogue the two
  // edge pixels of each row are drawn, which gives outlines.
  for(int k = 0; k <= 4; k++) {
    const int len = 10 - 2 * k;
    if(catalog != CATALOG_NONE) {
      setBlackPixel((uint32_t)k, (uint32_t)(row + 2 - k));
      setBlackPixel((uint32_t)(9 - k), (uint32_t)(row + 2 - k));
      setBlackPixel((uint32_t)(8 + k), (uint32_t)(row - 3 + k));
      setBlackPixel((uint32_t)(17 - k), (uint32_t)(row - 3 + k));
    }
    else {
      lcd_fill_rect((uint32_t)k, (uint32_t)(row + 2 - k), (uint32_t)len, 1, 0xFF);
      lcd_fill_rect((uint32_t)(8 + k), (uint32_t)(row - 3 + k), (uint32_t)len, 1, 0xFF);
    }
  }
}

static bool isSolverVariablesMenu(int16_t id) {
  return id == -MNU_MVAR || id == -MNU_1STDERIV || id == -MNU_2NDDERIV;
}

// A key of the solver's variables: the tool keys that open a menu or draw
// are reversed, the significant-digits key carries the setting, and the
// variable the solver works on is marked with a star.
static void drawSolverVariableKey(const char *label, int16_t x, int16_t pageRow) {
  static const int16_t reversedItems[] = {ITM_DRAW, ITM_DRAW_LU, MNU_GRAPHS, MNU_Solver_TOOL, MNU_Sf_TOOL};
  int vm = vmNormal;
  // A dynamic menu holds names and no item codes, so special keys have to be recognised by
  // comparing the label with the item names.
  for(int16_t item : reversedItems) {
    if(compareString(label, indexOfItems[item].itemSoftmenuName, CMP_NAME) == 0) {
      vm = vmReverse;
    }
  }
  char text[40];
  snprintf(text, sizeof(text), "%s", label);
  if(compareString(label, indexOfItems[ITM_SETSIG2].itemSoftmenuName, CMP_NAME) == 0) {
    // figlabel answers its static buffer, so the text is copied before anything else can call it.
    snprintf(text, sizeof(text), "%s", figlabel(label, "", fnItemShowValue(ITM_SETSIG2)));
  }
  // The range test keeps the index below inside the list of named variables. Without a current
  // variable in that list no key is marked.
  if(currentSolverVariable >= FIRST_NAMED_VARIABLE && currentSolverVariable < FIRST_NAMED_VARIABLE + numberOfNamedVariables) {
    const char *named = allNamedVariables[currentSolverVariable - FIRST_NAMED_VARIABLE].variableName;
    char        name[sizeof(allNamedVariables[0].variableName)];
    // variableName starts with a length byte and is not used as a terminated string, so its
    // characters are copied behind a checked length and the terminator is added.
    const size_t length = (uint8_t)named[0] < sizeof(name) ? (uint8_t)named[0] : sizeof(name) - 1;
    memcpy(name, named + 1, length);
    name[length] = 0;
    if(compareString(label, name, CMP_NAME) == 0) {
      strcat(text, "*");
    }
  }
  showSoftkey(text, x, pageRow, vm, true, true, NOVAL, NOVAL, "");
}

// One pass over the menu on top of the stack: settle which menu that is, decide whether to draw,
// clear the area, find the number of entries and the paging line, then draw the keys. A fixed menu
// is drawn from its codes, a dynamic one from its list of names. The paging line comes after the
// keys so that they do not cover it.
void showSoftmenuCurrentPart(void) {
  // These two calls may change the menu on top, so they come before softmenuStack is read.
  if(currentMenu() == -MNU_HOME) {
    changeToHOME();
  }
  else if(currentMenu() == -MNU_PFN) {
    changeToPFN();
  }

  // Forgets the rows of the previous pass; initSoftkeyCoordinates sets the flags again as keys
  // with text are met.
  maxfLines = false;
  maxgLines = false;
  const int16_t m = softmenuStack[0].softmenuId;
  // The marks are cleared before setScreenUpdateFromMenu runs, as that call may set a new mode
  // that has to last.
  screenUpdatingMode &= (uint8_t)~(SCRUPD_MANUAL_MENU | SCRUPD_SKIP_MENU_ONE_TIME);
  setScreenUpdateFromMenu(softmenu[m].menuItem, openMenu);

  // With neither base menu switched on, the bottom of the stack shows no keys. BASE_OVERRIDEONCE
  // forces one drawing. The return comes before the clearing, so the screen stays as it is.
  if(m == 0 && !getSystemFlag(FLAG_BASE_MYM) && !getSystemFlag(FLAG_BASE_HOME) && !BASE_OVERRIDEONCE) {
    return;
  }
  if(isBrowserMode(calcMode) || calcMode == CM_BUG_ON_SCREEN) {
    return;
  }

  clearScreenOld(false, false, true);
  // Used up here, once the drawing really takes place; the returns above leave it set for a later
  // pass.
  BASE_OVERRIDEONCE = false;

  if(tam.mode == TM_KEY) {  // the key numbers for KEY n entry
    for(int r = 0; r < 3; r++) {
      for(int c = 0; c < 6; c++) {
        char label[4];
        // Numbers run from 1 at the left of the lowest row to 18 at the right of the highest, so
        // two digits and the terminator fit.
        snprintf(label, sizeof(label), "%d", 6 * r + c + 1);
        showSoftkey(label, (int16_t)c, (int16_t)r, vmReverse, true, true, NOVAL, NOVAL, "");
      }
    }
    return;
  }

  const bool dynamic = m < NUMBER_OF_DYNAMIC_SOFTMENUS;
  int16_t    n;
  if(dynamic) {
    const int16_t id = softmenu[m].menuItem;
    // The list of a dynamic menu is built when the menu changes and then reused on later passes.
    // MNU_DYNAMIC is exempt and is built each time.
    if(id != cachedDynamicMenu || id == -MNU_DYNAMIC) {
      initVariableSoftmenu(m);
      cachedDynamicMenu = id;
    }
    n = dynamicSoftmenu[m].numItems;
  }
  else {
    // Without formulae the equation menu is cut down to its first entry, because the others need
    // one to work on.
    n = (softmenu[m].menuItem == -MNU_EQN && numberOfFormulae == 0) ? 1 : softmenu[m].numItems;
  }
  int16_t f = softmenuStack[0].firstItem;

  bool dotted  = false;
  int  yDotted = -1;
  // Three rows of six fit on a page, so paging starts with the 19th entry.
  if(n > 18) {
    dotted       = true;
    // Rounds the count up to whole rows. The added 6 is needed because a remainder can be negative
    // in C++. With n = 20 and f = 0, r6 is 4 and R is 24 / 6 = 4, limited to 3, so the line is at
    // row 2. On the last page, f = 18, R is 1 and the line is at row 0.
    const int r6 = (((f - n) % 6) + 6) % 6;
    const int R  = (r6 + n) / 6 - f / 6;
    yDotted      = (R < 3 ? R : 3) - 1;
    if(!dynamic) {
      // Blank rows at the top of the page pull the line down, so that it sits on the highest row
      // with keys. After three blank rows yDotted is -1 and no line is drawn.
      if(menuRowIsEmpty(softmenu[m], n, f / 6 + yDotted)) {
        yDotted--;
      }
      for(int k = 0; k < 2; k++) {
        if(yDotted >= 0 && menuRowIsEmpty(softmenu[m], n, f / 6 + yDotted)) {
          yDotted--;
        }
      }
    }
  }
  else if(catalog != CATALOG_NONE) {
    // A catalogue that fits on one page has nothing to scroll, so a position left over from a
    // longer list is set back and then recorded.
    softmenuStack[0].firstItem = 0;
    f                          = 0;
    setCatalogLastPos();
  }

  if(!dynamic) {
    const softmenu_t &sm   = softmenu[m];
    // Stops after three rows or at the row that holds position n, whichever comes first. That last
    // row can lie wholly past the end, so each entry is checked against n before it is read.
    const int         last = f / 6 + 2 < n / 6 ? f / 6 + 2 : n / 6;
    for(int y = f / 6; y <= last; y++) {
      for(int16_t x = 0; x < 6; x++) {
        const int     e    = 6 * y + x;
        const int16_t code = e < n ? sm.softkeyItem[e] : 0;
        const int16_t row  = (int16_t)(y - f / 6);
        if(code != 0) {
          drawStaticEntry(sm, code, x, row);
        }
        // The stopwatch menu gets the tick on its first six entries. The editing menus get it on
        // the last two of them, and there the double-tap flag must be set.
        if(code > 0 && e < 6 && (sm.menuItem == -MNU_TIMERF || (getSystemFlag(FLAG_G_DOUBLETAP) && x >= 4 && isDoubleTapMenu(sm.menuItem)))) {
          drawDoubleTapTick(x, row);
        }
        if(sm.menuItem == -MNU_TIMERF && y == 0) {
          drawStopwatchKeyHint(code, x);
        }
        const int16_t plain = code < 0 ? (int16_t)-((-code) % 10000) : (int16_t)(code % 10000);
        // The strokes go over finished keys, so they follow drawStaticEntry. Blank entries are
        // passed as 0, which both functions ignore.
        fnStrikeOutIfNotCoded(plain, x, row);
        fnStrikeThroughIfNA(plain, x, row);
      }
    }
    // This menu pages through the formulae and not through its keys, so the count of formulae
    // decides about the line, which sits at the highest row.
    if(sm.menuItem == -MNU_EQN) {
      dotted  = numberOfFormulae > 1;
      yDotted = 2;
    }
    showEquationOfMenu(sm.menuItem);
  }
  else if(n == 0) {
    // An empty dynamic menu still shows six blank frames in its lowest row.
    for(int16_t x = 0; x < 6; x++) {
      showSoftkey("", x, 0, vmNormal, true, true, NOVAL, NOVAL, "");
    }
  }
  else if(dynamicSoftmenu[m].menuContent != nullptr) {
    // the labels follow one another: walk the list once from the first shown
    const int16_t id    = softmenu[m].menuItem;
    const int     vm    = (id == -MNU_MENU || id == -MNU_MENUS) ? vmReverse : vmNormal;
    const char   *label = getNthString(dynamicSoftmenu[m].menuContent, f);
    for(int y = 0; y < 3; y++) {
      for(int16_t x = 0; x < 6 && 6 * y + x + f < n; x++) {
        // An empty name leaves its place blank but still takes up a position, so the keys behind
        // it do not move.
        if(label[0] != 0) {
          if(isSolverVariablesMenu(id)) {
            drawSolverVariableKey(label, x, (int16_t)y);
          }
          else {
            showSoftkey(label, x, (int16_t)y, vm, true, true, NOVAL, NOVAL, "");
          }
        }
        // The names lie one after another, each with its terminator, so the next begins one byte
        // behind the end of this one. The loop condition stops at n before a name past the last
        // could be read.
        label += strlen(label) + 1;
      }
    }
    if(id == -MNU_MVAR) {
      showEquationOfMenu(-MNU_MVAR);
    }
  }

  // The plot modes leave out the line except in MNU_PLOT_FUNC. The row handed on is the upper
  // frame line of the chosen key row: 217, 194 or 171.
  if(yDotted >= 0 && yDotted <= 2 && dotted && (!(calcMode == CM_PLOT_STAT || calcMode == CM_GRAPH) || softmenu[m].menuItem == -MNU_PLOT_FUNC)) {
    drawPagingLine((int16_t)(217 - 23 * yDotted));
  }
  showShiftState();
}
