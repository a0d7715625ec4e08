#include "core/entryState.h"

#include "core/flags.h"
#include "core/itemTable.h"
#include "core/presentation.h"
#include "core/screenRefreshMarks.h"
#include "core/systemFlags.h"
#include "core/temporaryInformation.h"

#include <cstring>

uint8_t  calcMode         = CM_NORMAL;
uint8_t  previousCalcMode = CM_NORMAL;
uint8_t  alphaCase        = AC_UPPER;
uint8_t  scrLock          = 0;
uint8_t  nextChar         = 0;
char     aimBuffer[AIM_BUFFER_LENGTH];
uint8_t  nimNumberPart    = NP_EMPTY;
uint32_t lastIntegerBase;         // 0 at start, as RESET sets it
uint32_t lastDenominator  = 4;
bool     cursorEnabled    = false;
uint32_t xCursor          = 0;
uint32_t yCursor          = 0;
int16_t  dynamicMenuItem  = -1;
void   (*confirmedFunction)(uint16_t) = nullptr;

bool numberEntryAwaitsBase(void) {
  if(calcMode != CM_NIM) {
    return false;
  }
  const size_t length = strlen(aimBuffer);
  return (nimNumberPart == NP_INT_BASE && length > 0 && aimBuffer[length - 1] == '#') || (nimNumberPart == NP_INT_10 && lastIntegerBase != 0);
}

void setLastintegerBasetoZero(void) {
  if(lastIntegerBase != 0) {
    lastIntegerBase    = 0;
    screenUpdatingMode = SCRUPD_SKIP_STATUSBAR_ONE_TIME;
    corePresentation()->pendingBaseDropped();
  }
  fnRefreshState();
}

// The cursor is hidden while cursorEnabled and the temporary information
// are still those it was drawn with; the YES/NO menu's level keeps the
// confirmation mode.
void setConfirmationMode(void (*function)(uint16_t)) {
  previousCalcMode = calcMode;
  calcMode = CM_CONFIRMATION;
  clearSystemFlag(FLAG_ALPHA);
  confirmedFunction = function;
  corePresentation()->confirmationAsked();
  cursorEnabled = false;
  temporaryInformation = TI_ARE_YOU_SURE;
}
