/*
 * Resolves register numbers to descriptors (data pointer, type, tag) and creates, resizes, copies
 * and clears the data behind them. The accessors answer global registers straight from
 * globalRegister, reserved variables from a constant table, and named and local ones through
 * writableDescriptor. The size of a value is derived from its type and its own header, so type,
 * header and allocated blocks must agree whenever data is freed. reallocateRegister changes the
 * shape of a register; when memory runs out it sets lastErrorCode and keeps the old value.
 * allocateLocalRegisters resizes the current subroutine level and links it again before its new
 * registers are filled.
 */
#include "core/registers.h"
#include "core/entryState.h"
#include "core/programState.h"
#include "core/calculatorSettings.h"

#include "core/decimalLayer.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/memory.h"
#include "core/typeNames.h"
#include "core/registerValueConversions.h"
#include "core/stack.h"
#include "core/temporaryInformation.h"

#include <cstdio>
#include <cstring>

// Indexed directly by register number from 0 to LAST_GLOBAL_REGISTER. The accessors use it without
// a null check, so it must point to the descriptors before any register is touched.
registerHeader_t      *globalRegister         = nullptr;
// Indexed by register number minus FIRST_NAMED_VARIABLE; numberOfNamedVariables is the bound that
// writableDescriptor checks before it uses an entry.
namedVariableHeader_t *allNamedVariables      = nullptr;
uint16_t               numberOfNamedVariables = 0;

// Lettered rows carry only a name, a length byte and one character. Their header is zero and
// describes no data: the real descriptor is the global register 1900 below.
#define RESERVED_LETTER(name)   {{0}, {1, name}}
#define RESERVED_SPARE          {{0}, {0}}
// Packs a descriptor: block number in the low 16 bits, type from bit 16, tag from bit 20. The
// length counts the bytes listed after it and must be kept in step by hand, such as 3 for 'P',
// 'M', 'T'. Block numbers in the table advance by 4, the room of one real34.
#define RESERVED_REAL(block, length, ...) {{(uint32_t)((block) | (dtReal34 << 16) | (amNone << 20))}, {length, __VA_ARGS__}}

// Reserved variables 2000..2047: the lettered registers under their names,
// five spare rows, and 17 variables whose data lie at blocks 0..67 of ram.
const reservedVariableHeader_t allReservedVariables[NUMBER_OF_RESERVED_VARIABLES] = {
  RESERVED_LETTER('X'), RESERVED_LETTER('Y'), RESERVED_LETTER('Z'), RESERVED_LETTER('T'),
  RESERVED_LETTER('A'), RESERVED_LETTER('B'), RESERVED_LETTER('C'), RESERVED_LETTER('D'),
  RESERVED_LETTER('L'), RESERVED_LETTER('I'), RESERVED_LETTER('J'), RESERVED_LETTER('K'),
  RESERVED_LETTER('M'), RESERVED_LETTER('N'), RESERVED_LETTER('P'), RESERVED_LETTER('Q'),
  RESERVED_LETTER('R'), RESERVED_LETTER('S'), RESERVED_LETTER('E'), RESERVED_LETTER('F'),
  RESERVED_LETTER('G'), RESERVED_LETTER('H'), RESERVED_LETTER('O'), RESERVED_LETTER('U'),
  RESERVED_LETTER('V'), RESERVED_LETTER('W'),
  RESERVED_SPARE, RESERVED_SPARE, RESERVED_SPARE, RESERVED_SPARE, RESERVED_SPARE,
  RESERVED_REAL( 0, 3, 'A', 'C', 'C'),
  RESERVED_REAL( 4, 5, '\xa1', '\x91', 'L', 'i', 'm'),
  RESERVED_REAL( 8, 5, '\xa1', '\x93', 'L', 'i', 'm'),
  RESERVED_REAL(12, 2, 'F', 'V'),
  RESERVED_REAL(16, 4, 'I', '%', '/', 'a'),
  RESERVED_REAL(20, 5, 'N', 'P', 'P', 'E', 'R'),
  RESERVED_REAL(24, 6, 'P', 'P', 'E', 'R', '/', 'a'),
  RESERVED_REAL(28, 3, 'P', 'M', 'T'),
  RESERVED_REAL(32, 2, 'P', 'V'),
  {{(uint32_t)(36 | (dtLongInteger << 16) | (LI_POSITIVE << 20))}, {6, 'G', 'R', 'A', 'M', 'O', 'D'}},
  RESERVED_REAL(40, 3, '\xa1', '\x91', 'X'),
  RESERVED_REAL(44, 3, '\xa1', '\x93', 'X'),
  RESERVED_REAL(48, 6, 'C', 'P', 'E', 'R', '/', 'a'),
  RESERVED_REAL(52, 5, '\xa1', '\x91', 'E', 'S', 'T'),
  RESERVED_REAL(56, 5, '\xa1', '\x93', 'E', 'S', 'T'),
  RESERVED_REAL(60, 3, '\xa1', '\x91', 'Y'),
  RESERVED_REAL(64, 3, '\xa1', '\x93', 'Y'),
};

// Lettered variables also satisfy isReserved, so code that treats the two kinds differently has to
// test for the letter first or exclude it explicitly.
static bool isReservedLetter(calcRegister_t regist) {
  return regist >= FIRST_RESERVED_VARIABLE && regist < FIRST_NAMED_RESERVED_VARIABLE;
}

static bool isReserved(calcRegister_t regist) {
  return regist >= FIRST_RESERVED_VARIABLE && regist <= LAST_RESERVED_VARIABLE;
}

// The descriptor of a register whose data can be written: global, named or
// local. Reports the numbers it cannot resolve and answers null for them and
// for reserved variables.
static registerHeader_t *writableDescriptor(calcRegister_t regist, const char *function, bool report = true) {
  char text[200];
  if(regist >= 0 && regist <= LAST_GLOBAL_REGISTER) {
    return globalRegister + regist;
  }
  if(regist >= FIRST_NAMED_VARIABLE && regist <= LAST_NAMED_VARIABLE) {
    const uint16_t index = (uint16_t)(regist - FIRST_NAMED_VARIABLE);
    // An empty variable list gets the bug screen, while an index past the end of an existing list
    // is only reported through moreInfoOnError.
    if(numberOfNamedVariables == 0) {
      if(report) {
        snprintf(text, sizeof(text), bugScreenNoNamedVariables, function);
        displayBugScreen(text);
      }
      return nullptr;
    }
    if(index >= numberOfNamedVariables) {
      if(report) {
        char line1[60], line2[60];
        snprintf(text, sizeof(text), "In function %s:", function);
        snprintf(line1, sizeof(line1), "named variable %d", index);
        snprintf(line2, sizeof(line2), "Must be from 0 to %u", numberOfNamedVariables - 1);
        moreInfoOnError(text, line1, "is not defined!", line2);
      }
      return nullptr;
    }
    return &allNamedVariables[index].header;
  }
  if(regist >= FIRST_LOCAL_REGISTER && regist <= LAST_LOCAL_REGISTER) {
    const uint16_t index = (uint16_t)(regist - FIRST_LOCAL_REGISTER);
    snprintf(text, sizeof(text), "In function %s:", function);
    // Local numbers are relative to the current subroutine level: the same number means another
    // register, or none, once the level changes.
    if(currentLocalRegisters == nullptr || currentNumberOfLocalRegisters == 0) {
      if(report) {
        moreInfoOnError(text, "no local registers defined!", nullptr, nullptr);
      }
      return nullptr;
    }
    if(index >= currentNumberOfLocalRegisters) {
      if(report) {
        char line1[60], line2[60];
        snprintf(line1, sizeof(line1), "local register %d", index);
        snprintf(line2, sizeof(line2), "Must be from 0 to %u", currentNumberOfLocalRegisters - 1);
        moreInfoOnError(text, line1, "is not defined!", line2);
      }
      return nullptr;
    }
    return POINTER_TO_LOCAL_REGISTER(index);
  }
  // Reserved variables drop through to null without a message. That makes the three setters below
  // silently do nothing for them, lettered ones included, unless the caller has mapped the number
  // first.
  if(report && !isReserved(regist)) {
    if(regist > LAST_LOCAL_REGISTER) {
      snprintf(text, sizeof(text), bugScreenRegisterTooLarge, function, regist, LAST_LOCAL_REGISTER + 1);
    }
    else {
      snprintf(text, sizeof(text), bugScreenUnexpectedValue, function, regist, "regist");
    }
    displayBugScreen(text);
  }
  return nullptr;
}

// Global registers need none of the checks of writableDescriptor: the
// accessors answer for them first.
static inline bool isGlobalRegister(calcRegister_t regist) {
  return regist >= 0 && regist <= LAST_GLOBAL_REGISTER;
}

uint32_t getRegisterDataType(calcRegister_t regist) {
  if(isGlobalRegister(regist)) {
    return globalRegister[regist].dataType;
  }
  if(isReservedLetter(regist)) {
    // Lettered variables share the storage of global registers: 2000 (X) becomes 100 and 2025 (W)
    // becomes 125. The mapped number is then resolved like any other global one.
    regist = (calcRegister_t)(regist - 1900);
  }
  else if(isReserved(regist)) {
    return allReservedVariables[regist - FIRST_RESERVED_VARIABLE].header.dataType;
  }
  const registerHeader_t *header = writableDescriptor(regist, "getRegisterDataType");
  // 31 marks a register that could not be resolved. It cannot clash with a stored type, since
  // setRegisterDataType keeps four bits, 0 to 15.
  return header == nullptr ? 31 : header->dataType;
}

void *getRegisterDataPointer(calcRegister_t regist) {
  if(isGlobalRegister(regist)) {
    return TO_PCMEMPTR(globalRegister[regist].pointerToRegisterData);
  }
  if(isReserved(regist)) {
    const registerHeader_t &header = allReservedVariables[regist - FIRST_RESERVED_VARIABLE].header;
    // The table header of a lettered variable is zero, which would point at block 0, where the
    // data of ACC lie. Null is returned instead; a caller wanting the letter's data subtracts 1900
    // first, as copySourceRegisterToDestRegister does.
    return isReservedLetter(regist) ? nullptr : TO_PCMEMPTR(header.pointerToRegisterData);
  }
  const registerHeader_t *header = writableDescriptor(regist, "getRegisterDataPointer");
  return header == nullptr ? nullptr : TO_PCMEMPTR(header->pointerToRegisterData);
}

uint32_t getRegisterTag(calcRegister_t regist) {
  if(isGlobalRegister(regist)) {
    return globalRegister[regist].tag;
  }
  if(isReserved(regist)) {
    return allReservedVariables[regist - FIRST_RESERVED_VARIABLE].header.tag;
  }
  const registerHeader_t *header = writableDescriptor(regist, "getRegisterTag");
  return header == nullptr ? 0 : header->tag;
}

// Changes the description only. The data must already fit the new type, because
// getRegisterFullSizeInBlocks works out from it how many blocks are later freed. Type and tag are
// cut to the 4 and 5 bits kept for them.
void setRegisterDataType(calcRegister_t regist, uint16_t dataType, uint32_t tag) {
  registerHeader_t *header = writableDescriptor(regist, "setRegisterDataType");
  if(header != nullptr) {
    header->dataType = dataType & 0x0f;
    header->tag = tag & 0x1f;
  }
}

// Does not free the data the register pointed to before; the caller must have released it or
// handed it on.
void setRegisterDataPointer(calcRegister_t regist, void *memPtr) {
  registerHeader_t *header = writableDescriptor(regist, "setRegisterDataPointer");
  if(header != nullptr) {
    header->pointerToRegisterData = TO_PELMOMEMPTR(memPtr);
  }
}

void setRegisterTag(calcRegister_t regist, uint32_t tag) {
  registerHeader_t *header = writableDescriptor(regist, "setRegisterTag");
  if(header != nullptr) {
    header->tag = tag & 0x1f;
  }
}

// Translates a register number from its key-code form. 211 to 224 become 112 to 125, and local
// codes move up by 6888, so 112 becomes 7000. Other numbers pass through unchanged.
calcRegister_t regKStoC(int16_t regKS) {
  if(regKS >= FIRST_LOCAL_REGISTER_IN_KS_CODE && regKS <= LAST_LOCAL_REGISTER_IN_KS_CODE) {
    return (calcRegister_t)(regKS + 6888);
  }
  if(regKS >= 211 && regKS <= 224) {
    return (calcRegister_t)(regKS - 99);
  }
  return regKS;
}

int16_t regCtoKS(calcRegister_t regC) {
  if(regC >= FIRST_STAT_REGISTER && regC <= LAST_SPARE_REGISTER) {
    return (int16_t)(regC + 99);
  }
  if(regC >= FIRST_LOCAL_REGISTER && regC <= LAST_LOCAL_REGISTER) {
    // Undoes the +6888 of regKStoC within one byte: 7000 + 24 = 7024 = 27 * 256 + 112, so the mask
    // leaves 112. A new base for local registers would require both constants to change together.
    return (int16_t)((regC + 24) & 0xff);
  }
  return regC;
}

// The zero a cleared register gets: its type, data size and tag.
static void zeroValueShape(uint32_t *dataType, uint16_t *dataSize, uint32_t *tag) {
  // The order of the tests is the priority: a nonzero lastIntegerBase gives a short integer in
  // that base whatever Input_Default says, and a real34 is the fallback.
  if(lastIntegerBase != 0) {
    *dataType = dtShortInteger;
    *dataSize = SHORT_INTEGER_SIZE_IN_BLOCKS;
    *tag = lastIntegerBase;
  }
  else if(Input_Default == ID_CPXDP) {
    *dataType = dtComplex34;
    *dataSize = COMPLEX34_SIZE_IN_BLOCKS;
    *tag = getSystemFlag(FLAG_POLAR) ? (uint32_t)(currentAngularMode | amPolar) : (uint32_t)amNone;
  }
  else if(Input_Default == ID_LI) {
    *dataType = dtLongInteger;
    *dataSize = 0;
    *tag = LI_ZERO;
  }
  else {
    *dataType = dtReal34;
    *dataSize = REAL34_SIZE_IN_BLOCKS;
    *tag = amNone;
  }
}

// Writes the zero value of its current type into a register just shaped by
// zeroValueShape.
static void writeZeroValue(calcRegister_t regist) {
  // Goes by the type the register has now, not by the one that was requested, so after a refused
  // reallocation the write still matches the blocks that are there.
  switch(getRegisterDataType(regist)) {
    case dtReal34:
      real34Zero(REGISTER_REAL34_DATA(regist));
      break;
    case dtComplex34:
      real34Zero((real34_t *)REGISTER_COMPLEX34_DATA(regist));
      real34Zero((real34_t *)REGISTER_COMPLEX34_DATA(regist) + 1);
      break;
    case dtShortInteger:
      *REGISTER_SHORT_INTEGER_DATA(regist) = 0;
      break;
    default:
      break;  // a long integer 0 has no limbs
  }
}

// Creates local register r holding zero. The result is inverted: true means out of memory, false
// success. The level must already be linked with a count above r, because writeZeroValue finds the
// register through the checked accessors.
bool initLocalRegisters(uint16_t r) {
  uint32_t dataType, tag;
  uint16_t dataSize;
  zeroValueShape(&dataType, &dataSize, &tag);
  registerHeader_t *header = POINTER_TO_LOCAL_REGISTER(r);
  // A long integer 0 still needs one block for its length field, although its data size is 0.
  const uint16_t fullSize = (uint16_t)(dataType == dtLongInteger ? 1 : dataSize);
  void *data = allocPelmoBlocks(fullSize);
  if(data == nullptr) {
    // Leaves an empty descriptor on failure, so the register does not point at blocks it does not
    // own.
    header->descriptor = 0;
    header->pointerToRegisterData = PELMO_NULL;
    return true;
  }
  header->descriptor = 0;
  header->pointerToRegisterData = TO_PELMOMEMPTR(data);
  header->dataType = dataType;
  header->tag = tag;
  if(dataType == dtLongInteger) {
    ((dataBlock_t *)data)->dataMaxLengthInBlocks = 0;
  }
  writeZeroValue((calcRegister_t)(FIRST_LOCAL_REGISTER + r));
  return false;
}

// Frees the data of local register r with its full size.
static void freeLocalRegisterData(uint16_t r) {
  const calcRegister_t regist = (calcRegister_t)(FIRST_LOCAL_REGISTER + r);
  // The size is read from the register's own type and header, and writableDescriptor refuses an
  // index beyond the current count. The count must therefore be lowered only after the registers
  // have been freed.
  freePelmoBlocks(getRegisterDataPointer(regist), getRegisterFullSizeInBlocks(regist));
}

// Makes level the current one and refreshes the pointers that lead to it. It has to run after each
// resize, since the block may have moved and currentLocalFlags and currentLocalRegisters point
// inside it.
static void linkSubroutineLevel(subroutineLevelHeader_t *level) {
  currentSubroutineLevelData = level;
  if(level->subroutineLevel == 0) {
    allSubroutineLevels.ptrToSubroutineLevel0Header = TO_PELMOMEMPTR(level);
  }
  else {
    // Levels above 0 are reached from the level before, so its forward link has to follow a move;
    // level 0 hangs from allSubroutineLevels instead.
    subroutineLevelHeader_t *previous = (subroutineLevelHeader_t *)TO_PCMEMPTR(level->ptrToPreviousLevel);
    previous->ptrToNextLevel = TO_PELMOMEMPTR(level);
  }
  if(level->numberOfLocalFlags == 0) {
    currentLocalFlags = nullptr;
    currentLocalRegisters = nullptr;
  }
  else {
    // Layout in blocks: 0 to 2 hold the level header, 3 the local flags, and 4 onwards one
    // descriptor per local register. A level with 2 local registers thus takes 6 blocks.
    currentLocalFlags = (uint32_t *)((dataBlock_t *)level + 3);
    currentLocalRegisters = level->numberOfLocalRegisters == 0 ? nullptr : (registerHeader_t *)((dataBlock_t *)level + 4);
  }
}

// Sets the number of local registers of the current level to n. Registers below both the old and
// the new count keep their values, surplus ones are freed, and added ones start as zero. If memory
// runs out, the level returns to its former size and count.
void allocateLocalRegisters(uint16_t numberOfRegistersToAllocate) {
  const uint16_t n = numberOfRegistersToAllocate;
  if(n > MAX_NUMBER_OF_LOCAL_REGISTERS) {
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "You can allocate up to 99 registers, you requested %u", n);
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function allocateLocalRegisters:", errorMessage, nullptr, nullptr);
    return;
  }

  subroutineLevelHeader_t *level = currentSubroutineLevelData;
  // The flag count tells whether the level has local data at all. The register count cannot,
  // because a level may have local flags and 0 registers.
  const bool hadLocalData = (level->numberOfLocalFlags != 0);
  const uint16_t count = level->numberOfLocalRegisters;

  if(hadLocalData) {
    if(n == count) {
      return;
    }
    if(n < count) {
      // Free the data first: their descriptors lie in the tail that reducePelmoBlocks gives back,
      // and the accessors need the old count to reach them.
      for(uint16_t r = n; r < count; r++) {
        freeLocalRegisterData(r);
      }
      reducePelmoBlocks(level, count + 4u, n + 4u);
      level->numberOfLocalRegisters = (uint8_t)n;
      linkSubroutineLevel(level);
      return;
    }
  }

  // Without local data the level is just its 3 header blocks. Going from 2 to 5 registers resizes
  // 6 blocks to 9 and then fills registers 2 to 4; a first request for 5 resizes 3 to 9 and fills
  // 0 to 4.
  const uint16_t oldBlocks = hadLocalData ? (uint16_t)(count + 4) : 3;
  subroutineLevelHeader_t *moved = (subroutineLevelHeader_t *)reallocPelmoBlocks(level, oldBlocks, n + 4u);
  // Nothing has been changed yet at this point, so the level stays usable as it was.
  if(moved == nullptr) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    return;
  }
  level = moved;
  const uint16_t first = hadLocalData ? count : 0;
  if(!hadLocalData) {
    level->numberOfLocalFlags = NUMBER_OF_LOCAL_FLAGS;
    *(uint32_t *)((dataBlock_t *)level + 3) = 0;
  }
  level->numberOfLocalRegisters = (uint8_t)n;
  // The count and the pointers must be in place before the loop, as initLocalRegisters reaches the
  // new descriptors through them.
  linkSubroutineLevel(level);

  for(uint16_t r = first; r < n; r++) {
    if(initLocalRegisters(r)) {
      // Out of memory: give back what this call made and restore the level.
      for(uint16_t done = first; done < r; done++) {
        // Register r itself has no data after the failure, so only those from first up to r - 1
        // are freed, while the raised count still makes them reachable.
        freeLocalRegisterData(done);
      }
      reducePelmoBlocks(level, n + 4u, oldBlocks);
      level->numberOfLocalRegisters = (uint8_t)count;
      if(!hadLocalData) {
        level->numberOfLocalFlags = 0;
        level->numberOfLocalRegisters = 0;
      }
      linkSubroutineLevel(level);
      displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
      return;
    }
  }
}

// Stores the magnitude as two blocks (8 bytes) and the sign in the tag alone: 5 with negative set
// is stored as 5 tagged LI_NEGATIVE. Zero has no limbs and gets LI_ZERO, whatever negative says.
void uInt64ToLongIntegerRegister(uint64_t magnitude, bool negative, calcRegister_t regist) {
  const uint16_t dataLength = magnitude == 0 ? 0 : 2;
  reallocateRegister(regist, dtLongInteger, dataLength, magnitude == 0 ? LI_ZERO : (negative ? LI_NEGATIVE : LI_POSITIVE));
  // Write only into a register that has the shape now (a refused
  // reallocation leaves the old value).
  if(magnitude == 0 || getRegisterDataType(regist) != dtLongInteger || getRegisterMaxDataLengthInBlocks(regist) != dataLength) {
    return;
  }
  // The limbs start after the first block, which holds the length.
  memcpy(REGISTER_DATA(regist) + 1, &magnitude, sizeof(magnitude));
}

void fnGetLocR(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  liftStack();
  uInt64ToLongIntegerRegister(currentSubroutineLevelData->numberOfLocalRegisters, false, REGISTER_X);
}

// Room for data without the header block. Matrices store no length, so it is computed from their
// dimensions: a real matrix of 2 by 3 gives 24 blocks, a complex one 48. For other types the first
// block is read as a length, which has meaning only for long integers and strings.
uint16_t getRegisterMaxDataLengthInBlocks(calcRegister_t regist) {
  const dataBlock_t *data = (const dataBlock_t *)getRegisterDataPointer(regist);
  if(data == nullptr) {
    return 0;
  }
  switch(getRegisterDataType(regist)) {
    case dtReal34Matrix:
      return (uint16_t)(((const matrixHeader_t *)data)->matrixRows * ((const matrixHeader_t *)data)->matrixColumns * 4u);
    case dtComplex34Matrix:
      return (uint16_t)(((const matrixHeader_t *)data)->matrixRows * ((const matrixHeader_t *)data)->matrixColumns * 8u);
    default:
      return data->dataMaxLengthInBlocks;
  }
}

// Only the stored length changes, not the allocation. As the size for freeing is derived from this
// length, it must match the blocks the register really owns.
void setRegisterMaxDataLengthInBlocks(calcRegister_t regist, uint16_t maxDataLen) {
  if(isReservedLetter(regist)) {
    return;
  }
  dataBlock_t *data = (dataBlock_t *)getRegisterDataPointer(regist);
  if(data != nullptr) {
    data->dataMaxLengthInBlocks = maxDataLen;
  }
}

// Full size in blocks of data of the type at data (null: none), as the
// register accessors count it; false for a type they do not know.
static inline bool dataFullSizeInBlocks(uint32_t dataType, const dataBlock_t *data, uint16_t *fullSize) {
  switch(dataType) {
    case dtReal34:
    case dtTime:
    case dtDate:
      *fullSize = REAL34_SIZE_IN_BLOCKS;
      return true;
    case dtComplex34:
      *fullSize = COMPLEX34_SIZE_IN_BLOCKS;
      return true;
    case dtShortInteger:
      *fullSize = SHORT_INTEGER_SIZE_IN_BLOCKS;
      return true;
    case dtConfig:
      *fullSize = CONFIG_SIZE_IN_BLOCKS;
      return true;
    case dtLongInteger:
    case dtString:
      *fullSize = (uint16_t)((data == nullptr ? 0 : data->dataMaxLengthInBlocks) + 1);
      return true;
    case dtReal34Matrix:
    // The extra block is the matrix header: a real matrix of 2 by 3 takes 2 * 3 * 4 + 1 = 25
    // blocks.
    case dtComplex34Matrix: {
      const matrixHeader_t *matrix = (const matrixHeader_t *)data;
      const uint32_t perElement = dataType == dtReal34Matrix ? 4u : 8u;
      *fullSize = (uint16_t)((data == nullptr ? 0 : (uint16_t)(matrix->matrixRows * matrix->matrixColumns * perElement)) + 1);
      return true;
    }
    default:
      return false;
  }
}

uint16_t getRegisterFullSizeInBlocks(calcRegister_t regist) {
  const uint32_t dataType = getRegisterDataType(regist);
  uint16_t fullSize;
  if(dataFullSizeInBlocks(dataType, (const dataBlock_t *)getRegisterDataPointer(regist), &fullSize)) {
    return fullSize;
  }
  char text[200];
  snprintf(text, sizeof(text), bugScreenUnknownDataType, "getRegisterFullSizeInBlocks", getDataTypeName((uint16_t)dataType, false, false));
  displayBugScreen(text);
  return 0;
}

// Full size in blocks of a value of the type with that data size.
static uint16_t fullSizeOf(uint32_t dataType, uint16_t *dataSize) {
  switch(dataType) {
    case dtReal34:
    case dtTime:
    case dtDate:
      *dataSize = REAL34_SIZE_IN_BLOCKS;
      return REAL34_SIZE_IN_BLOCKS;
    case dtComplex34:
      *dataSize = COMPLEX34_SIZE_IN_BLOCKS;
      return COMPLEX34_SIZE_IN_BLOCKS;
    case dtShortInteger:
      *dataSize = SHORT_INTEGER_SIZE_IN_BLOCKS;
      return SHORT_INTEGER_SIZE_IN_BLOCKS;
    case dtConfig:
      *dataSize = CONFIG_SIZE_IN_BLOCKS;
      return CONFIG_SIZE_IN_BLOCKS;
    // Long integers take an even number of data blocks. The rounded size goes back through
    // dataSize: a request for 3 becomes 4, with 5 blocks in full. The caller needs the rounded
    // value for the stored length and for comparing shapes.
    case dtLongInteger:
      *dataSize = (uint16_t)((*dataSize + 1u) & ~1u);
      return (uint16_t)(*dataSize + 1);
    default:
      return (uint16_t)(*dataSize + 1);
  }
}

// Gives a register the type, room and tag for a value that the caller writes afterwards. Nothing
// is returned, so a caller must look at lastErrorCode or at the resulting shape before writing.
// The size passed in matters only for long integers, strings and matrices; the other known types
// have fixed sizes.
void reallocateRegister(calcRegister_t regist, uint32_t dataType, uint16_t dataSizeWithoutDataLenBlocks, uint32_t tag) {
  uint16_t dataSize = dataSizeWithoutDataLenBlocks;
  const uint16_t fullSize = fullSizeOf(dataType, &dataSize);
  const bool sized = (dataType == dtLongInteger || dataType == dtString || dataType == dtReal34Matrix || dataType == dtComplex34Matrix);

  if(isReserved(regist) && !isReservedLetter(regist)) {
    // Reserved variables own fixed blocks: they are written in place, never moved.
    return;
  }
  if(isReservedLetter(regist)) {
    regist = (calcRegister_t)(regist - 1900);
  }
  registerHeader_t *header = writableDescriptor(regist, "reallocateRegister");
  if(header == nullptr) {
    return;
  }

  // With the same type and room the blocks are reused and the old contents remain. For matrices
  // only the element count is compared, so going from 2 by 3 to 3 by 2 leaves the old dimensions
  // in the header for the caller to replace.
  const bool sameShape = (header->dataType == dataType) && (!sized || getRegisterMaxDataLengthInBlocks(regist) == dataSize) && header->pointerToRegisterData != PELMO_NULL;
  if(!sameShape) {
    if(!isMemoryBlockAvailable(fullSize, 2, 0.1f)) {
      printf("In function reallocateRegister: required %u blocks for register #%d but no data blocks with enough size are available!\n", dataSize, regist);
      displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
      return;
    }
    // Allocate before freeing, so that a failure leaves the old value.
    void *newData = allocPelmoBlocks(fullSize);
    if(newData == nullptr) {
      displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
      return;
    }
    if(header->pointerToRegisterData != PELMO_NULL) {
      // The old size comes from the old type and header, so the blocks must be freed before the
      // descriptor is overwritten.
      freePelmoBlocks(TO_PCMEMPTR(header->pointerToRegisterData), getRegisterFullSizeInBlocks(regist));
    }
    header->pointerToRegisterData = TO_PELMOMEMPTR(newData);
    header->dataType = dataType;
    if(dataType == dtReal34Matrix || dataType == dtComplex34Matrix) {
      matrixHeader_t *matrix = (matrixHeader_t *)newData;
      matrix->header = 0;
      // A new matrix is marked 1 by 1 however much room it got. The caller must enter the real
      // dimensions, or the register would later be measured as 5 or 9 blocks instead of its true
      // size.
      matrix->matrixRows = 1;
      matrix->matrixColumns = 1;
    }
    else if(sized) {
      ((dataBlock_t *)newData)->dataMaxLengthInBlocks = dataSize;
      ((dataBlock_t *)newData)->unused = 0;
    }
  }

  // In polar mode a complex register gets the current angular mode, whatever tag was passed. A
  // caller that wants another tag sets it afterwards, as copySourceRegisterToDestRegister does.
  if(dataType == dtComplex34 && getSystemFlag(FLAG_POLAR)) {
    tag = currentAngularMode | amPolar;
  }
  header->tag = tag & 0x1f;
}

// Full size in blocks of the data of a global register, as
// getRegisterFullSizeInBlocks answers it; 0 for a type whose size that
// function does not know. The register has data.
static inline uint16_t globalRegisterFullSize(registerHeader_t header) {
  uint16_t fullSize;
  return dataFullSizeInBlocks(header.dataType, ram + header.pointerToRegisterData, &fullSize) ? fullSize : 0;
}

// Copies without allocating when both registers have the same type and full size; otherwise
// answers false with the destination untouched. Both numbers index globalRegister unchecked, so
// they must be global ones, with letters already mapped. lastErrorCode is not changed.
bool copyGlobalRegisterInPlace(calcRegister_t sourceRegister, calcRegister_t destRegister) {
  const registerHeader_t source = globalRegister[sourceRegister];
  registerHeader_t &destination = globalRegister[destRegister];
  if(source.pointerToRegisterData == PELMO_NULL || destination.pointerToRegisterData == PELMO_NULL || source.dataType != destination.dataType) {
    return false;
  }
  if(source.dataType == dtReal34) {             // saving last X, nearly always
    memcpy(ram + destination.pointerToRegisterData, ram + source.pointerToRegisterData, REAL34_SIZE_IN_BYTES);
    destination.tag = source.tag;
    return true;
  }
  // The same full size (a long integer or text of length 0xFFFF counts 0,
  // and is left to the general copy).
  const uint16_t fullSize = globalRegisterFullSize(source);
  if(fullSize == 0 || fullSize != globalRegisterFullSize(destination)) {
    return false;
  }
  // The header block is copied with the data, so a 2 by 3 matrix may land on a 3 by 2 one and
  // brings its own dimensions along.
  memmove(ram + destination.pointerToRegisterData, ram + source.pointerToRegisterData, TO_BYTES((uint32_t)fullSize));
  destination.tag = source.tag;
  return true;
}

// Copies value and tag, trying the copy in place first and reshaping the destination only if type
// or size differ. If memory runs out, the destination keeps its old value and lastErrorCode stays
// ERROR_RAM_FULL.
void copySourceRegisterToDestRegister(calcRegister_t sourceRegister, calcRegister_t destRegister) {
  if(isReservedLetter(sourceRegister)) {
    sourceRegister = (calcRegister_t)(sourceRegister - 1900);
  }
  if(isReservedLetter(destRegister)) {
    destRegister = (calcRegister_t)(destRegister - 1900);
  }
  if(isGlobalRegister(sourceRegister) && isGlobalRegister(destRegister) && copyGlobalRegisterInPlace(sourceRegister, destRegister)) {
    return;
  }
  const uint32_t sourceType = getRegisterDataType(sourceRegister);
  const uint16_t sourceFullSize = getRegisterFullSizeInBlocks(sourceRegister);

  if(getRegisterDataType(destRegister) != sourceType || getRegisterFullSizeInBlocks(destRegister) != sourceFullSize) {
    uint16_t dataSize = 0;
    const matrixHeader_t *matrix = (const matrixHeader_t *)getRegisterDataPointer(sourceRegister);
    switch(sourceType) {
      case dtLongInteger:
      case dtString:
        dataSize = getRegisterMaxDataLengthInBlocks(sourceRegister);
        break;
      case dtReal34Matrix:
        // Bytes to blocks, without the header: 2 by 3 reals are 96 bytes, which makes 24 blocks.
        // Fixed-size types leave dataSize at 0, since fullSizeOf supplies theirs.
        dataSize = (uint16_t)TO_BLOCKS(matrix->matrixRows * matrix->matrixColumns * 16u);
        break;
      case dtComplex34Matrix:
        dataSize = (uint16_t)TO_BLOCKS(matrix->matrixRows * matrix->matrixColumns * 32u);
        break;
      case dtReal34:
      case dtComplex34:
      case dtTime:
      case dtDate:
      case dtShortInteger:
      case dtConfig:
        break;
      default: {
        char text[200];
        snprintf(text, sizeof(text), bugScreenUnknownDataType, "copySourceRegisterToDestRegister", getDataTypeName((uint16_t)sourceType, false, false));
        displayBugScreen(text);
        break;
      }
    }
    const uint8_t previousError = lastErrorCode;
    // Cleared so that ERROR_RAM_FULL after the call can only come from this reallocation. An error
    // that was pending before is put back on success.
    lastErrorCode = ERROR_NONE;
    reallocateRegister(destRegister, sourceType, dataSize, amNone);
    if(lastErrorCode == ERROR_RAM_FULL) {
      return;
    }
    lastErrorCode = previousError;
  }

  // Fetched only now, because reallocation gives the destination new blocks.
  void *destination = getRegisterDataPointer(destRegister);
  const void *source = getRegisterDataPointer(sourceRegister);
  if(destination == nullptr || source == nullptr) {
    return;
  }
  if(sourceType == dtReal34Matrix || sourceType == dtComplex34Matrix) {
    const matrixHeader_t *matrix = (const matrixHeader_t *)source;
    // The 4 added bytes are the matrix header, which replaces the 1 by 1 set by
    // reallocateRegister.
    memmove(destination, source, matrix->matrixRows * matrix->matrixColumns * (sourceType == dtReal34Matrix ? 16u : 32u) + 4u);
  }
  else {
    memmove(destination, source, TO_BYTES(sourceFullSize));
  }
  if(!isReserved(destRegister)) {
    // Overrides the tag reallocateRegister chose, so a complex number keeps the angular mode of
    // its source.
    setRegisterTag(destRegister, getRegisterTag(sourceRegister));
  }
}

// Sets a register to zero. Real and complex registers keep their type even if the defaults ask for
// another one; the remaining types take the shape that zeroValueShape picks.
void clearRegister(calcRegister_t regist) {
  uint32_t dataType, tag;
  uint16_t dataSize;
  zeroValueShape(&dataType, &dataSize, &tag);
  const uint32_t currentType = getRegisterDataType(regist);
  if(currentType == dtReal34 || currentType == dtComplex34) {
    // Reals and complex numbers keep their storage and only become zero.
    writeZeroValue(regist);
    setRegisterTag(regist, currentType == dtComplex34 && getSystemFlag(FLAG_POLAR) ? (uint32_t)(currentAngularMode | amPolar) : (uint32_t)amNone);
    return;
  }
  reallocateRegister(regist, dataType, dataSize, tag);
  if(lastErrorCode != ERROR_RAM_FULL) {
    writeZeroValue(regist);
  }
}

void fnClearRegisters(uint16_t confirmation) {
  // Outside a running program the first call only asks, handing this function over as the action
  // to confirm. A running program clears at once.
  if(confirmation == NOT_CONFIRMED && programRunStop != PGM_RUNNING) {
    setConfirmationMode(fnClearRegisters);
    return;
  }
  for(calcRegister_t regist = 0; regist < 100; regist++) {
    clearRegister(regist);
  }
  for(uint16_t r = 0; currentLocalRegisters != nullptr && r < currentNumberOfLocalRegisters; r++) {
    clearRegister((calcRegister_t)(FIRST_LOCAL_REGISTER + r));
  }
  // A to D are spared while FLAG_SSIZE8 is set. X, Y, Z, T and L are left alone in both cases: L
  // lies between D and I, outside both loops.
  if(!getSystemFlag(FLAG_SSIZE8)) {
    for(calcRegister_t regist = REGISTER_A; regist <= REGISTER_D; regist++) {
      clearRegister(regist);
    }
  }
  for(calcRegister_t regist = REGISTER_I; regist <= REGISTER_W; regist++) {
    clearRegister(regist);
  }
}

// Turns X into a plain real34 according to its type. A complex number is accepted only if its
// imaginary part is zero; it and the types without a case end in the type error, with X unchanged.
void fnToReal(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  switch(getRegisterDataType(REGISTER_X)) {
    case dtComplex34: {
      const real34_t *parts = (const real34_t *)REGISTER_COMPLEX34_DATA(REGISTER_X);
      if(real34IsZero(parts + 1)) {
        real_t realPart;
        // The real part is taken out first, since reallocation frees the blocks that parts points
        // to.
        real34ToReal(parts, &realPart);
        reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
        if(lastErrorCode == ERROR_NONE) {
          convertRealToReal34ResultRegister(&realPart, REGISTER_X);
        }
        return;
      }
      break;
    }
    case dtLongInteger:
      if(saveLastX()) {
        // Source and destination may be the same register here, as the conversion reads its whole
        // source before it reallocates.
        convertLongIntegerRegisterToReal34Register(REGISTER_X, REGISTER_X);
      }
      return;
    case dtTime:
      temporaryInformation = TI_FROM_HMS;
      if(saveLastX()) {
        convertTimeRegisterToReal34Register(REGISTER_X, REGISTER_X);
      }
      return;
    case dtDate:
      temporaryInformation = TI_FROM_DATEX;
      if(saveLastX()) {
        convertDateRegisterToReal34Register(REGISTER_X, REGISTER_X);
      }
      return;
    case dtShortInteger:
      if(saveLastX()) {
        convertShortIntegerRegisterToReal34Register(REGISTER_X, REGISTER_X);
        setLastintegerBasetoZero();
      }
      return;
    case dtReal34:
      if(!saveLastX()) {
        return;
      }
      if(getRegisterTag(REGISTER_X) != amNone) {
        if(getRegisterTag(REGISTER_X) == amDMS) {
          temporaryInformation = TI_FROM_DMS;
        }
        // Only the tag is removed; the stored number is not converted, so an angle of 30 degrees
        // becomes plain 30.
        setRegisterTag(REGISTER_X, amNone);
      }
      return;
    default:
      break;
  }
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "data type %s cannot be converted to a real34!", getRegisterDataTypeName(REGISTER_X, false, false));
  displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
  moreInfoOnError("In function fnToReal:", errorMessage, nullptr, nullptr);
}

// Copies X to L and tells whether the caller may go on to overwrite X. An error pending from
// before also gives false, even if the copy worked, because neither way of copying clears it.
bool saveLastX(void) {
  if(!copyGlobalRegisterInPlace(REGISTER_X, REGISTER_L)) {   // in place when L has the shape of X
    copySourceRegisterToDestRegister(REGISTER_X, REGISTER_L);
  }
  return lastErrorCode == ERROR_NONE;
}
