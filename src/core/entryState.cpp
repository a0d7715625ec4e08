#include "core/entryState.h"

#include "core/flags.h"
#include "core/itemTable.h"
#include "core/systemFlags.h"
#include "core/temporaryInformation.h"
#include "menus/softmenus.h"
#include "screen/screen.h"

#include <cstring>

uint8_t  calcMode         = CM_NORMAL;
uint8_t  previousCalcMode = CM_NORMAL;
uint8_t  alphaCase        = AC_UPPER;
uint8_t  scrLock          = 0;
uint8_t  nextChar         = 0;
char     aimBuffer[AIM_BUFFER_LENGTH];
uint8_t  nimNumberPart    = NP_EMPTY;
uint32_t lastIntegerBase;         // 0 at start, as RESET sets it
void   (*confirmedFunction)(uint16_t) = nullptr;

bool numberEntryAwaitsBase(void) {
  if(calcMode != CM_NIM) {
    return false;
  }
  const size_t length = strlen(aimBuffer);
  return (nimNumberPart == NP_INT_BASE && length > 0 && aimBuffer[length - 1] == '#') || (nimNumberPart == NP_INT_10 && lastIntegerBase != 0);
}

void setConfirmationMode(void (*function)(uint16_t)) {
  previousCalcMode = calcMode;
  hideCursor();
  cursorEnabled = false;
  calcMode = CM_CONFIRMATION;
  clearSystemFlag(FLAG_ALPHA);
  confirmedFunction = function;
  temporaryInformation = TI_ARE_YOU_SURE;
  showSoftmenu(-MNU_YESNO);
}
