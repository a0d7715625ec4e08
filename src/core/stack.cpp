#include "core/stack.h"

#include "core/decimalLayer.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/memory.h"
#include "core/registers.h"
#include "keyboard.h"
#include "mathematics/matrix.h"
#include "stats.h"

#include <cstdio>
#include <cstring>

bool     thereIsSomethingToUndo      = false;
uint64_t savedSystemFlags0           = 0;
uint64_t savedSystemFlags1           = 0;
void    *savedStatisticalSumsPointer = nullptr;
uint16_t lrSelectionUndo             = 0;
uint16_t lrChosenUndo                = 0;
int8_t   SAVED_SIGMA_lastAddRem      = 0;
uint16_t currentInputVariable        = INVALID_VARIABLE;
uint8_t  entryStatus                 = 0;

int16_t topOfStack(void) {
  return getSystemFlag(FLAG_SSIZE8) ? REGISTER_D : REGISTER_T;
}

void liftStack(void) {
  // The new X block is taken first: when memory is short nothing moves.
  void *newX = allocPelmoBlocks(REAL34_SIZE_IN_BLOCKS);
  if(newX == nullptr) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    return;
  }
  if(getSystemFlag(FLAG_ASLIFT)) {
    if(currentInputVariable != INVALID_VARIABLE) {
      currentInputVariable |= 0x8000;
    }
    const int16_t top = topOfStack();
    freePelmoBlocks(getRegisterDataPointer(top), getRegisterFullSizeInBlocks(top));
    for(int16_t regist = top; regist > REGISTER_X; regist--) {
      globalRegister[regist] = globalRegister[regist - 1];
    }
  }
  else {
    freePelmoBlocks(getRegisterDataPointer(REGISTER_X), getRegisterFullSizeInBlocks(REGISTER_X));
  }
  globalRegister[REGISTER_X].descriptor = 0;
  globalRegister[REGISTER_X].pointerToRegisterData = TO_PELMOMEMPTR(newX);
  globalRegister[REGISTER_X].dataType = dtReal34;
  globalRegister[REGISTER_X].tag = amNone;
  real34Zero((real34_t *)newX);
}

static void clearSavedStack(void) {
  for(int16_t regist = SAVED_REGISTER_X; regist <= SAVED_REGISTER_L; regist++) {
    clearRegister(regist);
  }
}

// Releases the saved statistics matrix of the snapshot.
static void clearSavedStatsMatrix(void) {
  if(getRegisterDataType(TEMP_REGISTER_2_SAVED_STATS) != dtReal34) {
    const uint8_t previousError = lastErrorCode;
    reallocateRegister(TEMP_REGISTER_2_SAVED_STATS, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
    lastErrorCode = previousError;
  }
}

void saveForUndo(void) {
  if((calcMode == CM_AIM || calcMode == CM_NIM || calcMode == CM_MIM) && thereIsSomethingToUndo) {
    return;
  }
  if(calcMode == CM_NO_UNDO) {
    return;
  }
  clearSavedStatsMatrix();
  SAVED_SIGMA_lastAddRem = 0;
  savedSystemFlags0 = systemFlags0;
  savedSystemFlags1 = systemFlags1;
  if(currentInputVariable != INVALID_VARIABLE) {
    currentInputVariable = (uint16_t)((currentInputVariable & ~0x4000) | ((currentInputVariable & 0x8000) >> 1));
  }
  entryStatus = (uint8_t)((entryStatus & ~0x02) | ((entryStatus & 0x01) << 1));

  for(int16_t regist = topOfStack(); regist >= REGISTER_X; regist--) {
    copySourceRegisterToDestRegister(regist, (calcRegister_t)(regist + 26));
    if(lastErrorCode == ERROR_RAM_FULL) {
      printf("In function saveForUndo: not enough space for saving register #%d!\n", regist);
      clearSavedStack();
      thereIsSomethingToUndo = false;
      lastErrorCode = ERROR_RAM_FULL;
      return;
    }
  }
  copySourceRegisterToDestRegister(REGISTER_L, SAVED_REGISTER_L);
  if(lastErrorCode == ERROR_RAM_FULL) {
    printf("In function saveForUndo: not enough space for saving register L!\n");
    clearSavedStack();
    thereIsSomethingToUndo = false;
    lastErrorCode = ERROR_RAM_FULL;
    return;
  }

  lrSelectionUndo = lrSelection;
  if(statisticalSumsPointer == nullptr) {
    if(savedStatisticalSumsPointer != nullptr) {
      freePelmoBlocks(savedStatisticalSumsPointer, STATISTICAL_SUMS_SIZE_IN_BLOCKS);
      savedStatisticalSumsPointer = nullptr;
    }
  }
  else {
    lrChosenUndo = lrChosen;
    if(savedStatisticalSumsPointer == nullptr) {
      savedStatisticalSumsPointer = allocPelmoBlocks(STATISTICAL_SUMS_SIZE_IN_BLOCKS);
      if(savedStatisticalSumsPointer == nullptr) {
        clearSavedStack();
        thereIsSomethingToUndo = false;
        lastErrorCode = ERROR_RAM_FULL;
        return;
      }
    }
    memcpy(savedStatisticalSumsPointer, statisticalSumsPointer, TO_BYTES(STATISTICAL_SUMS_SIZE_IN_BLOCKS));
  }
  thereIsSomethingToUndo = true;
}

void undo(void) {
  const bool solving = getSystemFlag(FLAG_SOLVING);
  const bool integrating = getSystemFlag(FLAG_INTING);
  const uint8_t pendingError = lastErrorCode;
  lastErrorCode = ERROR_NONE;
  recallStatsMatrix();
  if(lastErrorCode == ERROR_NONE) {
    lastErrorCode = pendingError;
  }
  if(currentInputVariable != INVALID_VARIABLE) {
    currentInputVariable = (uint16_t)((currentInputVariable & ~0x8000) | ((currentInputVariable & 0x4000) << 1));
  }
  entryStatus = (uint8_t)((entryStatus & ~0x01) | ((entryStatus & 0x02) >> 1));

  systemFlags0 = savedSystemFlags0;
  systemFlags1 = savedSystemFlags1;
  for(int16_t regist = topOfStack(); regist >= REGISTER_X; regist--) {
    copySourceRegisterToDestRegister((calcRegister_t)(regist + 26), regist);
  }
  copySourceRegisterToDestRegister(SAVED_REGISTER_L, REGISTER_L);
  lrSelection = lrSelectionUndo;

  if(savedStatisticalSumsPointer != nullptr) {
    lrChosen = lrChosenUndo;
    if(statisticalSumsPointer == nullptr) {
      statisticalSumsPointer = allocPelmoBlocks(STATISTICAL_SUMS_SIZE_IN_BLOCKS);
    }
    if(statisticalSumsPointer != nullptr) {
      memcpy(statisticalSumsPointer, savedStatisticalSumsPointer, TO_BYTES(STATISTICAL_SUMS_SIZE_IN_BLOCKS));
    }
  }
  else {
    if(statisticalSumsPointer != nullptr) {
      freePelmoBlocks(statisticalSumsPointer, STATISTICAL_SUMS_SIZE_IN_BLOCKS);
      statisticalSumsPointer = nullptr;
    }
    lrChosen = 0;
  }

  SAVED_SIGMA_lastAddRem = 0;
  thereIsSomethingToUndo = false;
  clearSavedStatsMatrix();

  if(getSystemFlag(FLAG_SOLVING) != solving) {
    flipSystemFlag(FLAG_SOLVING);
  }
  if(getSystemFlag(FLAG_INTING) != integrating) {
    flipSystemFlag(FLAG_INTING);
  }
}

void fnUndo(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(thereIsSomethingToUndo) {
    undo();
  }
}
