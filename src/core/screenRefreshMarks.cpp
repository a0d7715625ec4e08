/*
 * Holds the refresh marks, which start out asking for a full redraw.
 */
#include "core/screenRefreshMarks.h"

uint8_t screenUpdatingMode = SCRUPD_AUTO;
bool    doRefreshSoftMenu  = false;

void fnRefreshState(void) {
  doRefreshSoftMenu = true;
}
