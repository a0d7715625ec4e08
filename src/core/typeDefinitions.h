// The types shared by every part of the calculator core.
#pragma once

#include <cstddef>
#include <cstdint>

typedef int16_t calcRegister_t;

// A 64-bit word inside calculator memory, whose blocks are only 4-byte
// aligned: short integers and long-integer limbs are read through it.
typedef uint64_t uint64Block_t __attribute__((aligned(4)));

// Data types of registers, in the order that indexes every per-type table.
typedef enum {
  dtLongInteger     = 0,
  dtReal34          = 1,
  dtComplex34       = 2,
  dtTime            = 3,
  dtDate            = 4,
  dtString          = 5,
  dtReal34Matrix    = 6,
  dtComplex34Matrix = 7,
  dtShortInteger    = 8,
  dtConfig          = 9
} dataType_t;
#define NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS 10

// Tags of reals and complex numbers
typedef enum {
  amRadian   = 0,
  amGrad     = 1,
  amDegree   = 2,
  amDMS      = 3,
  amMultPi   = 4,
  amNone     = 5,
  amSecond   = 6,
  TM_HMS     = 7,
  amPolar    = 16
} angularMode_t;

// A register descriptor: where the data lie, of which type and with which tag.
typedef union {
  uint32_t descriptor;
  struct {
    uint32_t pointerToRegisterData : 16;
    uint32_t dataType              : 4;
    uint32_t tag                   : 5;
    uint32_t readOnly              : 1;
    uint32_t notUsed               : 6;
  };
} registerHeader_t;
static_assert(sizeof(registerHeader_t) == 4);

// One 4-byte block of calculator memory.
typedef union {
  uint32_t         data;
  uint32_t         localFlags;
  registerHeader_t localRegisterHeader;
  struct {
    uint16_t dataMaxLengthInBlocks;
    uint16_t unused;
  };
  uint8_t          bytes[4];
} dataBlock_t;
static_assert(sizeof(dataBlock_t) == 4);

// Length block of long integers and strings
typedef struct {
  uint16_t dataMaxLengthInBlocks;
  uint16_t unused;
} strLgIntHeader_t;

typedef struct {
  uint16_t blockAddress;
  uint16_t sizeInBlocks;
} freeMemoryRegion_t;

typedef struct {
  registerHeader_t header;
  char             variableName[16];  // length byte, then the name, zero-filled
} namedVariableHeader_t;
static_assert(sizeof(namedVariableHeader_t) == 20);

typedef struct {
  registerHeader_t header;
  char             reservedVariableName[8];
} reservedVariableHeader_t;

// Header of a subroutine level (3 blocks), followed by its local data.
typedef struct {
  uint16_t returnProgramNumber;
  uint16_t returnLocalStep;
  uint8_t  numberOfLocalFlags;
  uint8_t  numberOfLocalRegisters;
  uint16_t subroutineLevel;
  uint16_t ptrToNextLevel;
  uint16_t ptrToPreviousLevel;
} subroutineLevelHeader_t;
static_assert(sizeof(subroutineLevelHeader_t) == 12);

typedef struct {
  uint16_t ptrToSubroutineLevel0Header;
} allSubroutineLevels_t;

// Header of a matrix register's data
typedef union {
  uint32_t header;
  struct {
    uint32_t matrixRows    : 12;
    uint32_t matrixColumns : 12;
    uint32_t mtag          : 6;
    uint32_t notUsed       : 2;
  };
} matrixHeader_t;
static_assert(sizeof(matrixHeader_t) == 4);
