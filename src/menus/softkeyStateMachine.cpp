// The hold preview and the double tap of the softkeys, and their underlines.
//
// Rules of this file:
//  1. Nothing here runs an item itself: every execution goes through
//     btnFnClicked, which determines the item anew from the menu shown.
//  2. FN_timed_out_to_NOP_or_Executed is the one guard against running a
//     softkey twice (at a timer and at the release).
//  3. Underlines are drawn into the window picture only; the frame buffer
//     stays as the screen code drew it, and its rows restore the picture.
#include "menus/softkeyStateMachine.h"

#include "core/entryState.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/screenRefreshMarks.h"
#include "keyboard/keyboard.h"
#include "keyboard/keyTimers.h"
#include "pelmo-gtk/hal/lcd.h"
#include "screen/inputLines.h"
#include "screen/screen.h"
#include "menus/softkeyPress.h"
#include "menus/softkeys.h"
#include "menus/softmenus.h"

#include <cstring>

// Tells a tap, a double tap and a hold of a softkey apart, and previews the item that a release
// would run. A press starts TO_FN_LONG; while the softkey stays down, FN_handler steps the preview
// through the shifted rows and at last to nothing. A release runs the item at once or, where a
// double tap is possible, starts TO_FN_EXEC, and the next press or the timeout settles that
// waiting tap. FN_key_pressed must be set before the press is handled here. FN_state links the
// calls: 1 and 3 mean down, 2 and 4 up.
uint8_t  FN_state                        = 0;
// Outlives the clearing of FN_key_pressed at the release, so that the next press can be compared
// with the first tap.
int16_t  FN_key_pressed_last             = 0;
// While true, the underline belongs to the held softkey, and the f and g marks leave it alone.
bool     FN_timeouts_in_progress         = false;
bool     FN_timed_out_to_NOP_or_Executed = false;
bool     FN_timed_out_to_RELEASE_EXEC    = false;
// Whether the coming release may wait for a second tap; a double tap or a completed hold step
// clears it.
bool     FN_handle_timed_out_to_EXEC     = false;
// Menu row 0 to 2 that carries the underline, 3 for none.
uint16_t yUnderlined                     = 3;

// Rows written by the last underline (its depth), for the restore.
static int16_t underlineDepth = 3;

void resetSoftkeyState(void) {
  fnTimerConfig(TO_FN_EXEC, execFnTimeout, 0);
  softkeyHoldHandler              = FN_handler;
  FN_state                        = 0;
  FN_key_pressed                  = 0;
  FN_key_pressed_last             = 0;
  FN_timeouts_in_progress         = false;
  FN_timed_out_to_NOP_or_Executed = false;
  FN_timed_out_to_RELEASE_EXEC    = false;
  FN_handle_timed_out_to_EXEC     = false;
  releaseOverride                 = false;
  yUnderlined                     = 3;
}

static bool browserModeNoUnderline(void) {
  return calcMode == CM_REGISTER_BROWSER || calcMode == CM_FLAG_BROWSER || calcMode == CM_FONT_BROWSER;
}

// In this state the item determination gives ITM_NOP for every softkey, so a hold has no rows to
// step through.
static bool myMenuBaseHidden(void) {
  return softmenuStack[0].softmenuId == 0 && !getSystemFlag(FLAG_BASE_MYM) && !getSystemFlag(FLAG_BASE_HOME);
}

// The fifth and sixth softkeys of the editing menus never wait for a double tap.
static bool doubleTapApplies(void) {
  if(!getSystemFlag(FLAG_G_DOUBLETAP)) {
    return false;
  }
  const int16_t id = currentMenu();
  const bool editingMenu = id == -MNU_ALPHA || id == -MNU_M_EDIT || id == -MNU_EQ_EDIT || id == -MNU_TAMALPHA;
  return !(editingMenu && (FN_key_pressed == 42 || FN_key_pressed == 43));
}

static bool softkeyHeld(void) {
  return FN_key_pressed != 0;
}

// ---------------------------------------------------------------------------
// The preview
// ---------------------------------------------------------------------------
int16_t nameFunction(int16_t softkeyNumber, bool shiftF_, bool shiftG_) {
  char softkeyString[2] = {(char)('0' + softkeyNumber), 0};
  const int16_t item = determineFunctionKeyItem_Pelmo(softkeyString, shiftF_, shiftG_);
  // Keeps the sign, which marks a menu; the caller gets the absolute value for the name lookup.
  lastKeyItemDetermined = item;
  return item < 0 ? (int16_t)-item : item;
}

static void previewRow(int16_t row, const char *marker) {
  const int16_t item = nameFunction((int16_t)(FN_key_pressed - 37), shiftF, shiftG);
  // dynamicMenuItem is fresh only after nameFunction has determined the item, so the order of
  // these two lines matters.
  const char   *text = dynamicMenuItem >= 0 ? dynmenuGetLabel(dynamicMenuItem) : marker;
  showFunctionName(item, 0, text);
  underline_softkey((int16_t)(1 << (FN_key_pressed - SOFTKEY_CODE_FIRST)), row);
}

// The preview of the row the shift state selects.
static void preview(void) {
  if(!softkeyHeld()) {
    return;
  }
  if(!shiftF && !shiftG) {
    previewRow(0, "SF:U");
  }
  else if(shiftF && !shiftG) {
    previewRow(1, "SF:V");
  }
  else if(!shiftF && shiftG) {
    previewRow(2, "SF:W");
  }
}

// Leaves TO_FN_EXEC running, since a tap waiting for its double must survive the end of its own
// release.
void FN_cancel(void) {
  FN_key_pressed          = 0;
  FN_timeouts_in_progress = false;
  fnTimerStop(TO_FN_LONG);
}

void btnFnPressed_StateMachine(void *notUsed, const char *softkeyString) {
  (void)notUsed;
  (void)softkeyString;
  FN_timed_out_to_RELEASE_EXEC = false;
  // Only a press right after a first release counts as second; a third press comes from state 4
  // and starts again at 1.
  FN_state = FN_state == 2 ? 3 : 1;

  // No tap is waiting any more, so this press is a first one after all.
  if(FN_state == 3 && fnTimerGetStatus(TO_FN_EXEC) != TMR_RUNNING) {
    underline_softkey(0, 3);
    hideFunctionName();
    FN_timeouts_in_progress = false;
    FN_state                = 1;
  }

  bool doubleTap = false;
  if(fnTimerGetStatus(TO_FN_EXEC) == TMR_RUNNING) {
    if(FN_key_pressed_last == FN_key_pressed) {
      fnTimerStop(TO_FN_EXEC);   // the waiting tap is dropped
      FN_handle_timed_out_to_EXEC = false;
      doubleTap                   = currentMenu() != -MNU_EQ_EDIT;
    }
    else {
      // Must run before the new softkey's preview. The timer's parameter still names the old
      // softkey, although FN_key_pressed already holds the new one.
      fnTimerExec(TO_FN_EXEC);   // the waiting tap of the other softkey runs now
      FN_handle_timed_out_to_EXEC = true;
    }
  }
  else {
    FN_handle_timed_out_to_EXEC = true;
  }

  if(FN_state == 1) {
    FN_key_pressed_last = FN_key_pressed;
  }

  bool restart = false;
  if(doubleTapApplies()) {
    // A double tap selects the g row. The shift is set before preview() reads it, and the release
    // then runs the g item without waiting again.
    if(doubleTap && softkeyHeld() && FN_key_pressed == FN_key_pressed_last) {
      shiftF                      = false;
      shiftG                      = true;
      FN_handle_timed_out_to_EXEC = false;
      restart                     = true;
    }
    else {
      FN_timeouts_in_progress = false;
      fnTimerStop(TO_FN_LONG);
    }
  }

  if((FN_state == 1 || FN_state == 3) && (!FN_timeouts_in_progress || restart) && softkeyHeld()) {
    FN_timeouts_in_progress = true;
    // After a double tap the shift is already g, from which FN_handler goes straight to NOP under
    // each LongPressF setting.
    fnTimerStart(TO_FN_LONG, TO_FN_LONG, FN_state == 1 ? TIME_FN_12XX_TO_F : TIME_FN_DOUBLE_G_TO_NOP);
    FN_timed_out_to_NOP_or_Executed = false;
    preview();
  }
}

// The held softkey steps on to its f (toF) or g row: the shift, the preview
// of that row's item, and the next step after ms.
static void stepToShiftedRow(bool toF, uint32_t ms) {
  shiftF = toF;
  shiftG = !toF;
  showShiftState();
  if(calcMode != CM_PEM) {
    refreshRegisterLineRestoreT();
  }
  previewRow(toF ? 1 : 2, toF ? "SF:F" : "SF:G");
  // The shift stays set until the release, which finds this row's item through it.
  FN_timed_out_to_RELEASE_EXEC = true;
  fnTimerStart(TO_FN_LONG, TO_FN_LONG, ms);
}

void FN_handler_StepToF(uint32_t ms) {
  stepToShiftedRow(true, ms);
}

void FN_handler_StepToG(uint32_t ms) {
  stepToShiftedRow(false, ms);
}

void FN_handler_StepToNOP(void) {
  if(calcMode != CM_PEM) {
    refreshRegisterLineRestoreT();
  }
  showFunctionName(ITM_NOP, 0, "SF:N");
  // Bars both the release and a late timeout from running the item; the release then only cleans
  // up.
  FN_timed_out_to_NOP_or_Executed = true;
  underline_softkey(0, 3);
  FN_timeouts_in_progress = false;
  fnTimerStop(TO_FN_LONG);
}

void FN_handler(void) {
  if(!(FN_state == 1 || FN_state == 3) || !FN_timeouts_in_progress || !softkeyHeld() || myMenuBaseHidden()) {
    return;
  }
  // A call before the hold time is over changes nothing.
  if(fnTimerGetStatus(TO_FN_LONG) != TMR_COMPLETED) {
    return;
  }
  FN_handle_timed_out_to_EXEC = false;
  const bool unshifted = !shiftF && !shiftG;
  const bool fShown    = shiftF && !shiftG;
  switch(LongPressF) {
    case RBX_F14:
      // With f shown no new step is timed, so the f item stays until the release runs it.
      if(!fShown) {
        FN_handler_StepToNOP();
      }
      break;
    case RBX_F1234:
      if(unshifted)   FN_handler_StepToF(TIME_FN_1234_F_TO_G);
      else if(fShown) FN_handler_StepToG(TIME_FN_1234_G_TO_NOP);
      else            FN_handler_StepToNOP();
      break;
    case RBX_F124:
    default:
      if(unshifted) FN_handler_StepToF(TIME_FN_124_F_TO_NOP);
      else          FN_handler_StepToNOP();
      break;
  }
}

void btnFnReleased_StateMachine(void *notUsed, const char *softkeyString) {
  (void)notUsed;
  (void)softkeyString;
  FN_state = FN_state == 3 ? 4 : 2;

  if(doubleTapApplies() && FN_state == 2 && FN_handle_timed_out_to_EXEC) {
    const uint16_t row = (shiftF && !shiftG) ? 6 : (shiftG && !shiftF) ? 12 : 0;
    // The row goes into the parameter because the shift is reset below, before the timer ends.
    // Softkey 2 with f gives 39 + 6 = 45, and execFnTimeout makes 45 + 11 = 56, the character '8',
    // position 7 of the menu page.
    fnTimerStart(TO_FN_EXEC, (uint16_t)(FN_key_pressed + row), TIME_FN_DOUBLE_RELEASE);
  }

  if(FN_timed_out_to_RELEASE_EXEC || FN_timed_out_to_NOP_or_Executed || (FN_timeouts_in_progress && softkeyHeld())) {
    underline_softkey(0, 3);
    hideFunctionName();
    if(!FN_timed_out_to_NOP_or_Executed && fnTimerGetStatus(TO_FN_EXEC) != TMR_RUNNING && softkeyHeld()) {
      // Code 38 gives 49, the character '1'. This string carries no row, so the click must come
      // before resetShiftState.
      const char string[2] = {(char)(FN_key_pressed + 11), 0};
      btnFnClicked(nullptr, string);
    }
    const uint8_t savedMode = screenUpdatingMode;
    resetShiftState();
    // Puts back the marks from before the shift reset, whatever that changed, less the status bar
    // one.
    screenUpdatingMode = (uint8_t)(savedMode & ~SCRUPD_MANUAL_STATUSBAR);
    if(!browserModeNoUnderline() && calcMode != CM_ASN_BROWSER && calcMode != CM_PLOT_STAT && calcMode != CM_GRAPH && calcMode != CM_LISTXY) {
      if((calcMode == CM_ASSIGN && itemToBeAssigned == 0) || FN_timed_out_to_NOP_or_Executed) {
        showSoftmenuCurrentPart();
      }
    }
    FN_cancel();
  }
}

void execFnTimeout(uint16_t param) {
  const char string[2] = {(char)(param + 11), 0};
  // FN_key_pressed may be 0 or another softkey by now, so only param tells which tap this is.
  if(!FN_timed_out_to_NOP_or_Executed) {
    btnFnClicked(nullptr, string);
  }
}

// ---------------------------------------------------------------------------
// Underlines
// ---------------------------------------------------------------------------
int getLine_buffer_bit(int x) {
  return 415 - x;
}

static void setRowPixel(uint8_t *row, int x, bool dark) {
  const int bit = getLine_buffer_bit(x);
  if(dark) {
    row[bit / 8] |= (uint8_t)(1u << (bit % 8));
  }
  else {
    row[bit / 8] &= (uint8_t)~(1u << (bit % 8));
  }
}

// Erases the previous underline first, so row 3 (or a negative one) serves as the plain erase
// call. With both underline flags off it does nothing, not even erase.
void underline_softkey(int16_t softkeyMask, int16_t row) {
  if(browserModeNoUnderline() || (!getSystemFlag(FLAG_FGLNFUL) && !getSystemFlag(FLAG_FGLNLIM))) {
    return;
  }
  // The plot modes underline only the first two softkeys.
  softkeyMask &= (calcMode == CM_PLOT_STAT || calcMode == CM_GRAPH) ? 3 : 63;
  const bool    grey  = getSystemFlag(FLAG_FGGR);
  const int16_t depth = grey ? 20 : 3;
  const int     step  = grey ? 5 : 2;

  if(yUnderlined < 3) {
    lcd_refresh_lines(239 - 23 * (int)yUnderlined - underlineDepth, underlineDepth);
  }
  yUnderlined = row < 0 ? (uint16_t)3 : (uint16_t)row;
  if(yUnderlined >= 3) {
    return;
  }
  underlineDepth = depth;

  const int bottom = 238 - 23 * row;
  bool      darkKey[6];
  for(int i = 0; i < 6; i++) {
    // Samples one pixel just below the underline, so that the dots contrast with a dark or a light
    // softkey.
    darkKey[i] = lcd_buffer_pixel_on((uint32_t)(KEY_X[i] + 1), (uint32_t)(bottom + 1)) != 0;
  }
  for(int y = bottom - depth + 1; y <= bottom; y++) {
    uint8_t line[LCD_LINE_BYTES];
    memcpy(line, lcd_buffer + LCD_LINE_BYTES * y, LCD_LINE_BYTES);
    for(int i = 0; i < 6; i++) {
      if((softkeyMask & (1 << i)) == 0) {
        continue;
      }
      const int x0     = KEY_X[i] + 1;
      // Aligns the dots across softkeys whatever x0 is: grey puts them where x and 2y agree modulo
      // 5, otherwise x and y have the same parity. For y = 215 and x0 = 68, 362 % 5 = 2 starts at
      // x = 70.
      const int offset = grey ? (((2 * y - x0) % 5) + 5) % 5 : ((y + x0) & 1);
      for(int x = x0 + offset; x < KEY_X[i + 1]; x += step) {
        setRowPixel(line, x, !darkKey[i]);
      }
    }
    // Byte 0 lies in the leading bits, so no pixel up to x = 399 is lost.
    line[0] = 0;
    LCD_write_line(line);
  }
}

void toggle6UnderLines(int16_t row) {
  if(maxfgLines(row) || getSystemFlag(FLAG_FGLNFUL)) {
    underline_softkey(63, row);
  }
  else {
    underline_softkey(0, 3);
  }
}

void show_f_zorb(void) {
  if(!FN_timeouts_in_progress && calcMode != CM_ASN_BROWSER) {
    toggle6UnderLines(1);
  }
}

void show_g_zorb(void) {
  if(!FN_timeouts_in_progress && calcMode != CM_ASN_BROWSER) {
    toggle6UnderLines(2);
  }
}

void clear_fg_zorb(void) {
  if(!FN_timeouts_in_progress) {
    underline_softkey(0, 3);
  }
}
