/*
 * Moves values through the register stack and keeps a one-step snapshot of it for undo. Lifting,
 * rolling and swapping move register headers, which carry the pointer to the data, so a block
 * changes owner without being copied. saveForUndo copies the stack, L, the system flags and the
 * statistics state aside; undo copies them back once and then gives the snapshot up. Both find the
 * saved copy of a stack register 26 numbers above it. Failures travel in lastErrorCode, which
 * multi-step operations test before going on.
 */
#include "core/stack.h"
#include "core/entryState.h"
#include "core/programState.h"

#include "core/decimalLayer.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/memory.h"
#include "core/registers.h"
#include "mathematics/matrix.h"
#include "statistics/stats.h"

#include <cstdio>
#include <cstring>

// True only while a complete snapshot exists: set as the last step of saveForUndo, cleared when
// saving runs out of memory and after undo.
bool     thereIsSomethingToUndo      = false;
uint64_t savedSystemFlags0           = 0;
uint64_t savedSystemFlags1           = 0;
// Block owned by the snapshot. Null in a complete snapshot means that no sums existed when it was
// taken, and undo then frees the current ones.
void    *savedStatisticalSumsPointer = nullptr;
uint16_t lrSelectionUndo             = 0;
uint16_t lrChosenUndo                = 0;
int8_t   SAVED_SIGMA_lastAddRem      = 0;
int32_t  SAVED_SIGMA_statsRows       = -1;
// Besides the variable, bit 15 records that the stack was lifted with FLAG_ASLIFT set, and bit 14
// holds the snapshot's copy of bit 15.
uint16_t currentInputVariable        = INVALID_VARIABLE;
// Bit 0 is the live state and bit 1 its copy in the snapshot.
uint8_t  entryStatus                 = 0;

int16_t topOfStack(void) {
  return getSystemFlag(FLAG_SSIZE8) ? REGISTER_D : REGISTER_T;
}

// Leaves a real zero in X, in a block of its own, for the caller to overwrite. With FLAG_ASLIFT
// clear the old X is discarded and the other registers stay where they are.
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
    // The top's block is freed first, because the loop overwrites the header that points to it.
    // After the loop X and Y share one block until X is given newX below.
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

// Copies between the stack (or L) and the snapshot: in place when the
// register already has the shape of the value, as nearly always; a real
// over a real and a long integer over one of the same length right here,
// as copyGlobalRegisterInPlace would copy them, everything else through the
// general copy (which tries the in-place copy first).
static inline void copyForUndo(calcRegister_t source, calcRegister_t destination) {
  // The destination is a reference, so that the new tag reaches the register table; the source
  // header is only read.
  const registerHeader_t from = globalRegister[source];
  registerHeader_t &to = globalRegister[destination];
  const bool withData = from.pointerToRegisterData != PELMO_NULL && to.pointerToRegisterData != PELMO_NULL;
  if(from.dataType == dtReal34 && to.dataType == dtReal34 && withData) {
    memmove(ram + to.pointerToRegisterData, ram + from.pointerToRegisterData, TO_BYTES(REAL34_SIZE_IN_BLOCKS));
    to.tag = from.tag;
    return;
  }
  if(from.dataType == dtLongInteger && to.dataType == dtLongInteger && withData) {
    const dataBlock_t *data = ram + from.pointerToRegisterData;
    dataBlock_t *target = ram + to.pointerToRegisterData;
    const uint16_t length = data->dataMaxLengthInBlocks;
    // Equal lengths let the value be copied with its length block and without allocation: length 3
    // moves four blocks. A length of 0xFFFF is left to the general copy.
    if(length == target->dataMaxLengthInBlocks && length != 0xFFFF) {
      memmove(target, data, TO_BYTES((uint32_t)length + 1));
      to.tag = from.tag;
      return;
    }
  }
  copySourceRegisterToDestRegister(source, destination);
}

// The snapshot of a stack of reals over a snapshot of reals, as at nearly
// every item: the headers checked first, then sixteen bytes and the tag
// for each register, as copyForUndo copies them. False, copying nothing,
// when one of them is not a real with data.
static bool copyRealStackForUndo(int16_t top) {
  registerHeader_t *const headers = globalRegister;
  dataBlock_t *const memory = ram;
  const auto isReal = [](registerHeader_t h) {
    return h.dataType == dtReal34 && h.pointerToRegisterData != PELMO_NULL;
  };
  // Every pair is checked before the first copy, so a false answer leaves the old snapshot whole
  // for the slower path.
  for(int16_t regist = REGISTER_X; regist <= top; regist++) {
    if(!isReal(headers[regist]) || !isReal(headers[regist + 26])) {
      return false;
    }
  }
  if(!isReal(headers[REGISTER_L]) || !isReal(headers[SAVED_REGISTER_L])) {
    return false;
  }
  const auto copy = [headers, memory](calcRegister_t source, calcRegister_t destination) {
    // Only the contents and the tag move; each header keeps its own block, so nothing is allocated
    // or freed and this path cannot run out of memory.
    memcpy(memory + headers[destination].pointerToRegisterData, memory + headers[source].pointerToRegisterData, REAL34_SIZE_IN_BYTES);
    headers[destination].tag = headers[source].tag;
  };
  for(int16_t regist = top; regist >= REGISTER_X; regist--) {
    copy(regist, (calcRegister_t)(regist + 26));
  }
  copy(REGISTER_L, SAVED_REGISTER_L);
  return true;
}

// Used when a snapshot fails halfway, so that no mixture of old and new values stays behind.
static void clearSavedStack(void) {
  for(int16_t regist = SAVED_REGISTER_X; regist <= SAVED_REGISTER_L; regist++) {
    clearRegister(regist);
  }
}

// Releases the saved statistics matrix of the snapshot.
static void clearSavedStatsMatrix(void) {
  // A real here means that no matrix is held. Otherwise the register shrinks to a real, and the
  // error code is put back so that this cleanup does not change what the caller sees.
  if(getRegisterDataType(TEMP_REGISTER_2_SAVED_STATS) != dtReal34) {
    const uint8_t previousError = lastErrorCode;
    reallocateRegister(TEMP_REGISTER_2_SAVED_STATS, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
    lastErrorCode = previousError;
  }
}

// Replaces the previous snapshot. It is complete only if thereIsSomethingToUndo is true
// afterwards; when memory runs out, the stack itself is unchanged but there is nothing to undo.
void saveForUndo(void) {
  // In these entry modes an existing snapshot is kept, so later calls do not replace the state
  // undo should return to.
  if((calcMode == CM_AIM || calcMode == CM_NIM || calcMode == CM_MIM) && thereIsSomethingToUndo) {
    return;
  }
  if(calcMode == CM_NO_UNDO) {
    return;
  }
  clearSavedStatsMatrix();
  SAVED_SIGMA_lastAddRem = 0;
  SAVED_SIGMA_statsRows = -1;
  savedSystemFlags0 = systemFlags0;
  savedSystemFlags1 = systemFlags1;
  if(currentInputVariable != INVALID_VARIABLE) {
    // Copies bit 15 into bit 14 and leaves the rest alone: 0x8005 becomes 0xC005, and 0x4005
    // becomes 0x0005. INVALID_VARIABLE is skipped because changing its bits would make it look
    // like a variable.
    currentInputVariable = (uint16_t)((currentInputVariable & ~0x4000) | ((currentInputVariable & 0x8000) >> 1));
  }
  // Copies bit 0 into bit 1: 0x01 becomes 0x03, and 0x02 becomes 0x00.
  entryStatus = (uint8_t)((entryStatus & ~0x02) | ((entryStatus & 0x01) << 1));

  const int16_t top = topOfStack();
  // One value that is not a real sends the whole stack through the loop, which copies register by
  // register and may have to allocate.
  if(!copyRealStackForUndo(top)) {
    for(int16_t regist = top; regist >= REGISTER_X; regist--) {
      copyForUndo(regist, (calcRegister_t)(regist + 26));
      if(lastErrorCode == ERROR_RAM_FULL) {
        printf("In function saveForUndo: not enough space for saving register #%d!\n", regist);
        clearSavedStack();
        thereIsSomethingToUndo = false;
        // Set again so that the shortage is reported whatever clearing the saved registers did to
        // the code.
        lastErrorCode = ERROR_RAM_FULL;
        return;
      }
    }
    copyForUndo(REGISTER_L, SAVED_REGISTER_L);
    if(lastErrorCode == ERROR_RAM_FULL) {
      printf("In function saveForUndo: not enough space for saving register L!\n");
      clearSavedStack();
      thereIsSomethingToUndo = false;
      lastErrorCode = ERROR_RAM_FULL;
      return;
    }
  }

  lrSelectionUndo = lrSelection;
  // Sums left from an earlier snapshot must go, or undo would bring them back where none existed.
  if(statisticalSumsPointer == nullptr) {
    if(savedStatisticalSumsPointer != nullptr) {
      freePelmoBlocks(savedStatisticalSumsPointer, STATISTICAL_SUMS_SIZE_IN_BLOCKS);
      savedStatisticalSumsPointer = nullptr;
    }
  }
  else {
    lrChosenUndo = lrChosen;
    // The block of an earlier snapshot is reused, so allocation is needed only when there is none
    // yet.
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

// Runs one step of undo: an error still pending stays unless the step
// raises one of its own.
static void keepingPendingError(void (*step)(void)) {
  // The step starts with no error, so one it raises can be told from the pending one. If
  // ERROR_RAM_FULL was pending and the step ends with ERROR_NONE, ERROR_RAM_FULL comes back.
  const uint8_t pendingError = lastErrorCode;
  lastErrorCode = ERROR_NONE;
  step();
  if(lastErrorCode == ERROR_NONE) {
    lastErrorCode = pendingError;
  }
}

// Needs a complete snapshot and does not check for one; fnUndo does. The snapshot is used up, so a
// second undo in a row does nothing through fnUndo.
void undo(void) {
  // Restoring the flags as whole words would also bring back old values of these two, so their
  // present state is kept here and put back at the end.
  const bool solving = getSystemFlag(FLAG_SOLVING);
  const bool integrating = getSystemFlag(FLAG_INTING);
  // This has to come before clearSavedStatsMatrix below, which releases the saved matrix.
  keepingPendingError([] { recallStatsMatrix(); });
  if(currentInputVariable != INVALID_VARIABLE) {
    // The reverse of the step in saveForUndo: bit 14 goes back into bit 15, so 0x4005 becomes
    // 0xC005 and 0x8005 becomes 0x0005.
    currentInputVariable = (uint16_t)((currentInputVariable & ~0x8000) | ((currentInputVariable & 0x4000) << 1));
  }
  entryStatus = (uint8_t)((entryStatus & ~0x01) | ((entryStatus & 0x02) >> 1));

  // The rows the item added to (removed from) "STATS" go out (back in)
  // whether or not sums exist now: Σ- of the only point frees them.
  if(SAVED_SIGMA_lastAddRem != SIGMA_NONE) {
    keepingPendingError(undoStatisticalDataChange);
  }

  // The flags come back before the registers because topOfStack depends on FLAG_SSIZE8: the loop
  // must cover as many levels as the snapshot was taken with.
  systemFlags0 = savedSystemFlags0;
  systemFlags1 = savedSystemFlags1;
  for(int16_t regist = topOfStack(); regist >= REGISTER_X; regist--) {
    copyForUndo((calcRegister_t)(regist + 26), regist);
  }
  copyForUndo(SAVED_REGISTER_L, REGISTER_L);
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
    // The snapshot had no sums, so any made since then are freed.
    if(statisticalSumsPointer != nullptr) {
      freePelmoBlocks(statisticalSumsPointer, STATISTICAL_SUMS_SIZE_IN_BLOCKS);
      statisticalSumsPointer = nullptr;
    }
    lrChosen = 0;
  }

  SAVED_SIGMA_lastAddRem = 0;
  SAVED_SIGMA_statsRows = -1;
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

uint8_t displayStack = 4;

void fnClX(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  clearRegister(REGISTER_X);
}

void fnClearStack(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  for(int16_t regist = REGISTER_X; regist <= topOfStack(); regist++) {
    clearRegister(regist);
  }
}

// Removes one register, moves those above it down and duplicates the top. With four levels holding
// 1, 2, 3, 4 from X to T, dropping Y gives 1, 3, 4, 4. At the top or above it nothing happens.
void _Drop(int16_t regist) {
  const int16_t top = topOfStack();
  if(regist >= top) {
    return;
  }
  // The copy of the top is made first: without memory nothing moves.
  const uint16_t topSize = getRegisterFullSizeInBlocks(top);
  void *copy = allocPelmoBlocks(topSize);
  if(copy == nullptr) {
    lastErrorCode = ERROR_RAM_FULL;
    return;
  }
  memcpy(copy, getRegisterDataPointer(top), TO_BYTES(topSize));
  // Freed before the loop, which overwrites the header that owns this block.
  freePelmoBlocks(getRegisterDataPointer(regist), getRegisterFullSizeInBlocks(regist));
  for(int16_t r = regist; r < top; r++) {
    globalRegister[r] = globalRegister[r + 1];
  }
  // The loop left the two highest registers pointing to one block. The lower one gets the copy,
  // since freeing a shared block through one register would leave the other dangling; type and tag
  // already came with the header.
  globalRegister[top - 1].pointerToRegisterData = TO_PELMOMEMPTR(copy);
}

void fnDrop(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  _Drop(REGISTER_X);
}

void fnDropY(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  _Drop(REGISTER_Y);
}

void fnDropZ(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  _Drop(REGISTER_Z);
}

void fnDropT(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  _Drop(REGISTER_T);
}

// Stops at the first error, one already pending included, and after eight drops, the depth of the
// larger stack.
void fnDropN(uint16_t n) {
  for(uint16_t i = 0; i < n && i < 8 && lastErrorCode == ERROR_NONE; i++) {
    _Drop(REGISTER_X);
  }
}

// Moves headers only, so it needs no memory and cannot fail. 1, 2, 3, 4 from X to T becomes 4, 1,
// 2, 3.
void fnRollUp(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  const int16_t top = topOfStack();
  const registerHeader_t saved = globalRegister[top];
  for(int16_t r = top; r > REGISTER_X; r--) {
    globalRegister[r] = globalRegister[r - 1];
  }
  globalRegister[REGISTER_X] = saved;
}

// The inverse of fnRollUp: 1, 2, 3, 4 from X to T becomes 2, 3, 4, 1.
void fnRollDown(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  const int16_t top = topOfStack();
  const registerHeader_t saved = globalRegister[REGISTER_X];
  for(int16_t r = REGISTER_X; r < top; r++) {
    globalRegister[r] = globalRegister[r + 1];
  }
  globalRegister[top] = saved;
}

void fnSwapXY(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  const registerHeader_t saved = globalRegister[REGISTER_X];
  globalRegister[REGISTER_X] = globalRegister[REGISTER_Y];
  globalRegister[REGISTER_Y] = saved;
}

// Finds the header of regist among the global registers, named variables or local registers and
// exchanges it with that of srcReg, data blocks included. srcReg is not checked and must be a
// global register. Any other number, such as a reserved variable, raises ERROR_OUT_OF_RANGE and
// changes nothing.
void _swapRegs(int16_t srcReg, int16_t regist) {
  registerHeader_t *other = nullptr;
  char line1[40], line2[40];
  if(regist >= 0 && regist <= LAST_GLOBAL_REGISTER) {
    other = globalRegister + regist;
  }
  else if(regist >= FIRST_NAMED_VARIABLE && regist < FIRST_NAMED_VARIABLE + numberOfNamedVariables) {
    other = &allNamedVariables[regist - FIRST_NAMED_VARIABLE].header;
  }
  else if(regist >= FIRST_LOCAL_REGISTER && regist <= LAST_LOCAL_REGISTER && currentLocalRegisters != nullptr
          && regist - FIRST_LOCAL_REGISTER < currentSubroutineLevelData->numberOfLocalRegisters) {
    other = currentLocalRegisters + (regist - FIRST_LOCAL_REGISTER);
  }
  if(other == nullptr) {
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    if(regist >= FIRST_LOCAL_REGISTER && regist <= LAST_LOCAL_REGISTER) {
      snprintf(line1, sizeof(line1), "local register .%02d", regist - FIRST_LOCAL_REGISTER);
      snprintf(line2, sizeof(line2), "is not defined!");
    }
    else {
      snprintf(line1, sizeof(line1), "register %d", regist);
      snprintf(line2, sizeof(line2), "is unsupported!");
    }
    moreInfoOnError("In function _swapRegs:", line1, line2, nullptr);
    return;
  }
  const registerHeader_t saved = globalRegister[srcReg];
  globalRegister[srcReg] = *other;
  *other = saved;
}

void fnSwapX(uint16_t regist) {
  _swapRegs(REGISTER_X, (int16_t)regist);
}

void fnSwapY(uint16_t regist) {
  _swapRegs(REGISTER_Y, (int16_t)regist);
}

void fnSwapZ(uint16_t regist) {
  _swapRegs(REGISTER_Z, (int16_t)regist);
}

void fnSwapT(uint16_t regist) {
  _swapRegs(REGISTER_T, (int16_t)regist);
}

// Exchanges the n lowest registers with the n above them: n = 2 swaps X with Z and Y with T.
void fnSwapN(uint16_t n) {
  for(uint16_t i = 0; i < n && i < 4; i++) {
    const registerHeader_t saved = globalRegister[REGISTER_X + i];
    globalRegister[REGISTER_X + i] = globalRegister[REGISTER_X + n + i];
    globalRegister[REGISTER_X + n + i] = saved;
  }
}

// The value goes through TEMP_REGISTER_1 because the lift moves the registers and frees a block,
// which may be the very one being recalled. An error in either of the first two steps ends the
// recall before X is written.
void recallStackRegister(int16_t regist) {
  copySourceRegisterToDestRegister(regist, TEMP_REGISTER_1);
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  copySourceRegisterToDestRegister(TEMP_REGISTER_1, REGISTER_X);
}

// Duplicates the n lowest registers as a group. The source number stays the same because each lift
// brings the next value into it: with n = 2 and 1, 2 in X and Y, the first recall gives 2, 1, 2
// and the second 1, 2, 1, 2.
void fnDupN(uint16_t n) {
  for(uint16_t i = 0; i < n && i < 4 && lastErrorCode == ERROR_NONE; i++) {
    // Set for each recall, since a lift with the flag clear would overwrite X instead of pushing
    // it up.
    _setSystemFlag(FLAG_ASLIFT);
    recallStackRegister((int16_t)(REGISTER_X - 1 + n));
  }
}

// Fills X, Y, Z and T from their old values, two bits of order for each, lowest bits for X. 228
// (binary 11100100) keeps the order, 27 (00011011) reverses it and 0 puts the old X everywhere.
void fnShuffle(uint16_t order) {
  for(int16_t i = 0; i < 4; i++) {
    // Swapping headers moves the old values into the saved registers without allocating. They
    // serve as the source below and still hold the stack from before the shuffle.
    const registerHeader_t saved = globalRegister[REGISTER_X + i];
    globalRegister[REGISTER_X + i] = globalRegister[SAVED_REGISTER_X + i];
    globalRegister[SAVED_REGISTER_X + i] = saved;
  }
  for(int16_t i = 0; i < 4 && lastErrorCode == ERROR_NONE; i++) {
    const int16_t source = (int16_t)((order >> (2 * i)) & 3);
    // Copied rather than swapped, because order may name the same source more than once.
    copySourceRegisterToDestRegister((calcRegister_t)(SAVED_REGISTER_X + source), (calcRegister_t)(REGISTER_X + i));
  }
}

// Works upward from Y. When memory runs out, the registers already reached hold X and the rest
// keep their values.
void fnFillStack(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  for(int16_t regist = REGISTER_Y; regist <= topOfStack(); regist++) {
    copySourceRegisterToDestRegister(REGISTER_X, regist);
    if(lastErrorCode == ERROR_RAM_FULL) {
      return;
    }
  }
}

// The zero is written only once X is known to hold a real; if the reallocation fails, the stack
// stays as it was.
void fillStackWithReal0(void) {
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  real34Zero(REGISTER_REAL34_DATA(REGISTER_X));
  fnFillStack(NOPARAM);
}

// The size is written only after a successful lift, so a failed one does not cost the old X.
void fnGetStackSize(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  liftStack();
  if(lastErrorCode == ERROR_NONE) {
    uInt64ToLongIntegerRegister(getSystemFlag(FLAG_SSIZE8) ? 8 : 4, false, REGISTER_X);
  }
}

void fnDisplayStack(uint16_t n) {
  displayStack = (uint8_t)n;
}
