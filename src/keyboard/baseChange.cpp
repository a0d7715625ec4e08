// The base items on X and on the number being typed.
#include "keyboard/baseChange.h"

#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/registers.h"
#include "core/screenRefreshMarks.h"
#include "keyboard/entryRouting.h"
#include "keyboard/numberEntry.h"
#include "mathematics/shortIntegers.h"

#include <cstring>

void shrinkNimBuffer(void) {
  if(strlen(aimBuffer) < 2) {
    return;
  }
  char *cut = strpbrk(aimBuffer, "#.");
  if(cut != nullptr) {
    *cut = 0;
  }
  nimNumberPart = strpbrk(aimBuffer, "ABCDEF") != nullptr ? NP_INT_16 : NP_INT_10;
}

static bool typingFraction(void) {
  return calcMode == CM_NIM
      && (nimNumberPart == NP_FRACTION_DENOMINATOR || nimNumberPart == NP_HP32SII_DENOMINATOR
          || nimNumberPart == NP_COMPLEX_FRACTION_DENOMINATOR || nimNumberPart == NP_COMPLEX_HP32SII_DENOMINATOR);
}

void fnChangeBaseZorb(uint16_t base) {
  // What a new base would make of a fraction being typed is not clear: the
  // entry stays as it is.
  if(typingFraction()) {
    return;
  }
  shrinkNimBuffer();
  fnChangeBase(base);
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  if(getSystemFlag(FLAG_HPBASE) && base >= 2 && base <= 16) {
    const calcRegister_t top = getSystemFlag(FLAG_SSIZE8) ? REGISTER_D : REGISTER_T;
    for(calcRegister_t regist = REGISTER_Y; regist <= top; regist++) {
      if(getRegisterDataType(regist) == dtShortInteger) {
        setRegisterTag(regist, base);
      }
    }
    fnRefreshState();
  }
  if(calcMode == CM_NIM) {
    rebuildNimBufferDisplay();
  }
}

void fnChangeBaseMNU(uint16_t base) {
  if(calcMode == CM_AIM) {
    addItemToBuffer(ITM_NUMBER_SIGN);
    return;
  }
  shrinkNimBuffer();
  const bool validBase = base >= 2 && base <= 16;
  if(calcMode == CM_NORMAL && base == NOPARAM) {
    runFunction(ITM_toINT);   // asks for the base
    return;
  }
  if(validBase) {
    fnChangeBaseZorb(base);
    return;
  }
  if(calcMode == CM_NIM && aimBuffer[0] != 0) {
    addItemToNimBuffer(ITM_toINT);   // the base mark: the base is typed next
    if(calcMode == CM_NIM) {
      rebuildNimBufferDisplay();
    }
    return;
  }
  if(calcMode == CM_NORMAL) {
    fnChangeBase(base);   // raises the range error
  }
}

bool changeBaseDuringEntry(int16_t item) {
  if(calcMode != CM_NIM || (item != ITM_2BIN && item != ITM_2OCT && item != ITM_2DEC && item != ITM_2HEX)) {
    return false;
  }
  fnChangeBaseZorb(indexOfItems[item].param);
  return true;
}
