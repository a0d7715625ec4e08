// Registers: numbering, descriptors, typed data, allocation, copy and clear.
//
// Every register is named by a calcRegister_t: 0..136 global registers,
// 256..1999 named variables, 2000..2047 reserved variables, 7000..7098 the
// local registers of the current subroutine level.
#pragma once

#include "core/defines.h"
#include "core/typeDefinitions.h"

#include <cstdint>

extern registerHeader_t              *globalRegister;
extern namedVariableHeader_t         *allNamedVariables;
extern uint16_t                       numberOfNamedVariables;
extern const reservedVariableHeader_t allReservedVariables[NUMBER_OF_RESERVED_VARIABLES];

// Descriptor accessors. Numbers that cannot be resolved are reported (bug
// screen or detail) and give 31, null or 0; setters then change nothing.
uint32_t getRegisterDataType(calcRegister_t regist);
void    *getRegisterDataPointer(calcRegister_t regist);
uint32_t getRegisterTag(calcRegister_t regist);
void     setRegisterDataType(calcRegister_t regist, uint16_t dataType, uint32_t tag);
void     setRegisterDataPointer(calcRegister_t regist, void *memPtr);
void     setRegisterTag(calcRegister_t regist, uint32_t tag);

#define REGISTER_DATA(r)              ((dataBlock_t *)getRegisterDataPointer(r))
#define REGISTER_REAL34_DATA(r)       ((real34_t *)getRegisterDataPointer(r))
#define REGISTER_COMPLEX34_DATA(r)    ((complex34_t *)getRegisterDataPointer(r))
#define REGISTER_SHORT_INTEGER_DATA(r) ((uint64Block_t *)getRegisterDataPointer(r))
#define REGISTER_STRING_DATA(r)       ((char *)(REGISTER_DATA(r) + 1))
#define REGISTER_MATRIX_HEADER(r)     ((matrixHeader_t *)getRegisterDataPointer(r))

// Register numbers in program steps and back.
calcRegister_t regKStoC(int16_t regKS);
int16_t        regCtoKS(calcRegister_t regC);

// Local registers of the current subroutine level (LocR, LocR#).
void allocateLocalRegisters(uint16_t numberOfRegistersToAllocate);
bool initLocalRegisters(uint16_t r);
void fnGetLocR(uint16_t unusedButMandatoryParameter);

// Sizes, allocation, copy and clear of register data.
uint16_t getRegisterFullSizeInBlocks(calcRegister_t regist);
uint16_t getRegisterMaxDataLengthInBlocks(calcRegister_t regist);
void     setRegisterMaxDataLengthInBlocks(calcRegister_t regist, uint16_t maxDataLen);
// Makes the register hold a value of the type and data size (without the
// length block); the caller writes the value. Raises ERROR_RAM_FULL and keeps
// the old value when memory is short.
void     reallocateRegister(calcRegister_t regist, uint32_t dataType, uint16_t dataSizeWithoutDataLenBlocks, uint32_t tag);
void     copySourceRegisterToDestRegister(calcRegister_t sourceRegister, calcRegister_t destRegister);
// The copy above between two global registers (0..LAST_GLOBAL_REGISTER) in
// its common case: both have data of the same type and full size, which is
// then copied in place with the tag. Answers false, with nothing changed,
// in every other case, for copySourceRegisterToDestRegister to handle.
// Never allocates, frees or touches lastErrorCode.
bool     copyGlobalRegisterInPlace(calcRegister_t sourceRegister, calcRegister_t destRegister);
void     clearRegister(calcRegister_t regist);
void     fnClearRegisters(uint16_t confirmation);
void     fnToReal(uint16_t unusedButMandatoryParameter);
bool     saveLastX(void);

// Writes an unsigned 64-bit value with a sign into a register as a long integer.
void     uInt64ToLongIntegerRegister(uint64_t magnitude, bool negative, calcRegister_t regist);
