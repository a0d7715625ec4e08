// The program screen.
#include "screen/programScreen.h"

#include "core/defines.h"
#include "core/entryState.h"
#include "core/screenRefreshMarks.h"
#include "core/temporaryInformation.h"
#include "pelmo-gtk/hal/lcd.h"
#include "programming/insertion.h"
#include "screen/screen.h"
#include "screen/statusBar.h"

void _refreshPemScreen(void) {
  skippedStackLines = false;
  const bool menuOpen = (screenUpdatingMode & (SCRUPD_MANUAL_MENU | SCRUPD_SKIP_MENU_ONE_TIME)) == 0;
  // A pending softkey redraw overrides the mask. Without a drawer the area is not cleared either,
  // so the old softkeys stay visible.
  if((doRefreshSoftMenu || menuOpen) && softkeysDrawer != nullptr) {
    lcd_fill_rect(0, 171, SCREEN_WIDTH, SCREEN_HEIGHT - 171, 0);
    lcd_fill_rect(0, 168, 20, 6, 0);
    softkeysDrawer();
  }

  // Rows 20 to 170 are wiped first because the listing, the question and the argument line are
  // then drawn over one another in this order.
  lcd_fill_rect(0, 20, SCREEN_WIDTH, 151, 0);
  fnPem(NOPARAM);
  if(calcMode == CM_CONFIRMATION && temporaryInformation == TI_ARE_YOU_SURE) {
    // The question takes the X line over the listing, as an error does.
    refreshRegisterLine(REGISTER_X);
  }

  if(shiftAndArgumentLineDrawer != nullptr) {
    shiftAndArgumentLineDrawer(false);
  }
  if((screenUpdatingMode & SCRUPD_MANUAL_STATUSBAR) == 0) {
    lcd_fill_rect(0, 0, SCREEN_WIDTH, 20, 0);
    forceSBupdate();
    refreshStatusBar();
  }
  // Reset only after the softkey test above has used it; the next refresh then follows the mask
  // again.
  doRefreshSoftMenu = false;
  force_refresh(1);
}
