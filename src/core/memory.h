// Calculator memory: one array of 4-byte blocks addressed by 16-bit block
// numbers, its free-region list and the allocator.
//
// Rules of this module:
//  1. The free list is sorted by address; no two regions overlap or touch.
//  2. Every run handed out is recorded in the allocation ledger and must be
//     given back with the block count it was taken with.
//  3. Nothing here ends the program: a request that cannot be served answers
//     null or false and leaves memory exactly as it was.
#pragma once

#include "core/defines.h"
#include "core/typeDefinitions.h"

#include <cstddef>
#include <cstdint>

extern dataBlock_t        *ram;
extern freeMemoryRegion_t *freeMemoryRegions;
extern int32_t             numberOfFreeMemoryRegions;
extern freeMemoryRegion_t  allocatedMemoryRegions[MAX_ALLOCATED_REGIONS];
extern int32_t             numberOfAllocatedMemoryRegions;
extern size_t              pelmoMemInBlocks;
extern size_t              gmpMemInBytes;
// Blocks that could not go back to a full free list (see freeListFree).
extern uint32_t            strandedMemoryInBlocks;

// Program memory: from beginOfProgramMemory to the end of ram.
extern uint8_t            *beginOfProgramMemory;
extern uint8_t            *firstFreeProgramByte;

#define TO_PCMEMPTR(p)     ((void *)((p) == PELMO_NULL ? nullptr : ram + (p)))
#define TO_PELMOMEMPTR(p)  ((uint16_t)((p) == nullptr ? PELMO_NULL : (dataBlock_t *)(p) - ram))

// Lays memory out as after a reset: reserved-variable blocks 0..67, one free
// region from block 68, and one block of program memory at the end.
// Allocates ram and the free list on first use. Called by the reset only.
void     initCalculatorMemory(void);

// Raw allocator (used only through the counting wrappers below).
void    *freeListAlloc(size_t sizeInBlocks);
void    *freeListRealloc(void *pcMemPtr, size_t oldSizeInBlocks, size_t newSizeInBlocks);
void     freeListReduce(void *pcMemPtr, size_t oldSizeInBlocks, size_t newSizeInBlocks);
void     freeListFree(void *pcMemPtr, size_t sizeInBlocks);

// Counting wrappers: the only allocation entry points of the calculator.
// Each answers null on failure after the "OUT OF MEMORY" text; the caller
// raises ERROR_RAM_FULL. A run is freed with the size it was allocated with.
void    *allocPelmoBlocks(size_t sizeInBlocks);
void    *reallocPelmoBlocks(void *pcMemPtr, size_t oldSizeInBlocks, size_t newSizeInBlocks);
void     reducePelmoBlocks(void *pcMemPtr, size_t oldSizeInBlocks, size_t newSizeInBlocks);
void     freePelmoBlocks(void *pcMemPtr, size_t sizeInBlocks);

// Allocation functions of the long-integer library, installed once at start.
void    *allocGmp(size_t sizeInBytes);
void    *reallocGmp(void *pcMemPtr, size_t oldSizeInBytes, size_t newSizeInBytes);
void     freeGmp(void *pcMemPtr, size_t sizeInBytes);
void     installGmpMemoryFunctions(void);

uint32_t getFreeRamMemory(void);
// Free flash memory in bytes. This calculator has no flash: always
// 123456789 (the random seed from the uptime and SEED's argument reads it).
uint32_t getFreeFlash(void);
bool     isMemoryBlockAvailable(size_t sizeInBlocks, size_t numBlocks, float extraFraction);

// Grows or shrinks program memory into the free region that borders it.
// Answers false, with memory unchanged, when that region cannot give the
// blocks (growth) or the free list cannot take them back (shrink); the
// caller raises ERROR_RAM_FULL.
bool     resizeProgramMemory(uint16_t newSizeInBlocks);
uint16_t programMemorySizeInBlocks(void);

void     debugMemory(const char *message);
