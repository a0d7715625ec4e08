/*
 * Serves the calculator's storage from one array of blocks, with program memory at its top end.
 * The counting wrappers add up what callers hold and pass requests to the free-list functions,
 * which cut runs out of free regions, merge returned runs with their neighbours and note runs in a
 * ledger that only feeds error reports. Program memory bypasses that route and trades blocks
 * directly with the free region just below it. GMP numbers live on the C heap and share nothing
 * here but the byte counting. initCalculatorMemory must run before the first allocation, because
 * it creates the array and the free list.
 */
#include "core/memory.h"

#include <execinfo.h>
#include <gmp.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

dataBlock_t        *ram                            = nullptr;
// Lives on the C heap, outside ram, so moving blocks inside ram cannot disturb it. Only the first
// numberOfFreeMemoryRegions entries mean anything.
freeMemoryRegion_t *freeMemoryRegions              = nullptr;
int32_t             numberOfFreeMemoryRegions      = 0;
// Kept in order of allocation, not of address, and without gaps. Which blocks are free is decided
// by the free list alone.
freeMemoryRegion_t  allocatedMemoryRegions[MAX_ALLOCATED_REGIONS];
int32_t             numberOfAllocatedMemoryRegions = 0;
// Blocks held through the Pelmo wrappers. A request for 0 blocks counts as 1, because that is what
// the allocator hands out.
size_t              pelmoMemInBlocks               = 0;
size_t              gmpMemInBytes                  = 0;
uint32_t            strandedMemoryInBlocks         = 0;
uint8_t            *beginOfProgramMemory           = nullptr;
uint8_t            *firstFreeProgramByte           = nullptr;

// A macro, so that __func__, __FILE__ and __LINE__ name the place that found the mismatch and not
// the reporting function.
#define LEDGER_ERROR(message) ledgerReport(message, __func__, __FILE__, __LINE__)

static void ledgerReport(const char *message, const char *function, const char *file, int line) {
  fprintf(stderr, "%serror:%s %s %s(%s %s:%d)%s\n", "\033[1;33m", "\033[0m", message, "\033[1;36m", function, file, line, "\033[0m");
}

static void printCallTrace(void) {
  void *addresses[128];
  int frames = backtrace(addresses, 128);
  char **symbols = backtrace_symbols(addresses, frames);
  if(symbols == nullptr) {
    return;
  }
  // Frame 0 is this function and frame 1 is freeListFree, so frame 2 is the code that gave the run
  // back, as long as neither is inlined. The loop below starts at 1 to leave this function out.
  printf("%30s%42s%s\n\n\n", "freeListFree called from: ", "", frames > 2 ? symbols[2] : "");
  printf("%30s%42s%s\n\n\n", "backtrace: ", "", "");
  for(int i = 1; i < frames; i++) {
    printf("%30s%42d: %s\n", "", i, symbols[i]);
  }
  // backtrace_symbols returns a single malloc block that holds both the pointers and the strings,
  // so one free releases them all.
  free(symbols);
}

void initCalculatorMemory(void) {
  if(ram == nullptr) {
    ram = (dataBlock_t *)calloc(RAM_SIZE_IN_BLOCKS, BYTES_PER_BLOCK);
  }
  if(freeMemoryRegions == nullptr) {
    freeMemoryRegions = (freeMemoryRegion_t *)calloc(MAX_FREE_REGIONS, sizeof(freeMemoryRegion_t));
  }
  if(ram == nullptr || freeMemoryRegions == nullptr) {
    fprintf(stderr, "Cannot allocate the calculator memory\n");
    exit(1);
  }
  // From here on the work is repeated at each reset. Pointers and block numbers handed out earlier
  // lose their meaning, so no owner may keep one across this call.
  memset(ram, 0, TO_BYTES(RAM_SIZE_IN_BLOCKS));
  numberOfFreeMemoryRegions = 1;
  freeMemoryRegions[0].blockAddress = RESERVED_VARIABLES_BLOCKS;
  // With 1000 blocks of ram and 68 reserved, the size is 931: the region covers blocks 68 to 998,
  // and block 999 is the one block of program memory set up below.
  freeMemoryRegions[0].sizeInBlocks = RAM_SIZE_IN_BLOCKS - RESERVED_VARIABLES_BLOCKS - 1;
  numberOfAllocatedMemoryRegions = 0;
  // gmpMemInBytes is left as it is, because GMP numbers are not in ram and survive the reset.
  pelmoMemInBlocks = 0;
  strandedMemoryInBlocks = 0;
  beginOfProgramMemory = (uint8_t *)(ram + RAM_SIZE_IN_BLOCKS - 1);
  firstFreeProgramByte = beginOfProgramMemory;
}

// Closes the gap so that the list stays dense and sorted. Each region above the removed one moves
// down by one index, so an index held from before the call may no longer fit.
static void removeFreeRegion(int32_t index) {
  memmove(freeMemoryRegions + index, freeMemoryRegions + index + 1, (size_t)(numberOfFreeMemoryRegions - index - 1) * sizeof(freeMemoryRegion_t));
  numberOfFreeMemoryRegions--;
}

// Inserts a region in address order; the caller has checked there is room.
static void insertFreeRegion(uint16_t blockAddress, uint16_t sizeInBlocks) {
  int32_t index = 0;
  while(index < numberOfFreeMemoryRegions && freeMemoryRegions[index].blockAddress < blockAddress) {
    index++;
  }
  memmove(freeMemoryRegions + index + 1, freeMemoryRegions + index, (size_t)(numberOfFreeMemoryRegions - index) * sizeof(freeMemoryRegion_t));
  freeMemoryRegions[index].blockAddress = blockAddress;
  freeMemoryRegions[index].sizeInBlocks = sizeInBlocks;
  numberOfFreeMemoryRegions++;
}

static void checkOverlap(const char *message) {
  for(int32_t i = 0; i + 1 < numberOfFreeMemoryRegions; i++) {
    // Regions that merely touch are reported too, since returnBlocks would have merged them. The
    // sum is made in 32 bits, so a region that ends at the top of the 16-bit range does not wrap
    // round to a small address.
    if((uint32_t)freeMemoryRegions[i].blockAddress + freeMemoryRegions[i].sizeInBlocks >= freeMemoryRegions[i + 1].blockAddress) {
      printf("%s\n", message);
      printf("*** This suggests there was double-free!\n");
      return;
    }
  }
}

static void reportFullFreeList(void) {
  printf("\n**********************************************************************\n");
  printf("* The maximum number of free memory blocks has been exceeded!        *\n");
  printf("* This number must be increased or the compaction function improved. *\n");
  printf("**********************************************************************\n");
}

// Would giving back blocks [start, start + size) need a new free-list entry?
static bool freeNeedsNewRegion(uint32_t start, uint32_t size) {
  for(int32_t i = 0; i < numberOfFreeMemoryRegions; i++) {
    const uint32_t regionStart = freeMemoryRegions[i].blockAddress;
    const uint32_t regionEnd = regionStart + freeMemoryRegions[i].sizeInBlocks;
    if(regionStart == start + size || regionEnd == start) {
      return false;
    }
  }
  return true;
}

// A full list can still take a run that borders a free region, since merging needs no new entry.
// Realloc and reduce ask this before they change anything.
static bool freeListIsFullFor(uint32_t start, uint32_t size) {
  return numberOfFreeMemoryRegions >= MAX_FREE_REGIONS && freeNeedsNewRegion(start, size);
}

void *freeListAlloc(size_t sizeInBlocks) {
  if(sizeInBlocks == 0) {
    sizeInBlocks = 1;
  }
  // Best fit: an exact match ends the search, otherwise the smallest region that is large enough
  // wins. For 5 blocks and free sizes 10, 4 and 6, the loop first picks 10, passes over 4 and
  // settles on 6. This keeps large regions whole for large requests.
  int32_t chosen = -1;
  for(int32_t i = 0; i < numberOfFreeMemoryRegions; i++) {
    const size_t size = freeMemoryRegions[i].sizeInBlocks;
    if(size == sizeInBlocks) {
      chosen = i;
      break;
    }
    if(size > sizeInBlocks && (chosen == -1 || size < freeMemoryRegions[chosen].sizeInBlocks)) {
      chosen = i;
    }
  }
  if(chosen == -1) {
    printf("\nOUT OF MEMORY\nMemory claimed: %lu bytes\nFragmented free memory: %u bytes\n", (unsigned long)TO_BYTES(sizeInBlocks), getFreeRamMemory());
    return nullptr;
  }

  const uint16_t blockAddress = freeMemoryRegions[chosen].blockAddress;
  if(freeMemoryRegions[chosen].sizeInBlocks == sizeInBlocks) {
    removeFreeRegion(chosen);
  }
  else {
    // The run is cut from the low end, so the rest keeps its place in the sorted list and no entry
    // has to move.
    freeMemoryRegions[chosen].blockAddress += (uint16_t)sizeInBlocks;
    freeMemoryRegions[chosen].sizeInBlocks -= (uint16_t)sizeInBlocks;
  }

  if(numberOfAllocatedMemoryRegions < MAX_ALLOCATED_REGIONS) {
    allocatedMemoryRegions[numberOfAllocatedMemoryRegions].blockAddress = blockAddress;
    allocatedMemoryRegions[numberOfAllocatedMemoryRegions].sizeInBlocks = (uint16_t)sizeInBlocks;
    numberOfAllocatedMemoryRegions++;
    if(numberOfAllocatedMemoryRegions >= MAX_ALLOCATED_REGIONS) {
      LEDGER_ERROR("numberOfAllocatedMemoryRegions is >= MAX_ALLOCATED_REGIONS, increase MAX_ALLOCATED_REGIONS in defines (this affects only the PC simulator not the HW firmware)");
    }
  }
  // Beyond the ledger's capacity runs are simply not recorded.
  return ram + blockAddress;
}

// Finds the ledger entry of a run, -1 when there is none. From the newest
// entry back: the runs freed most often (results, temporaries) are the ones
// allocated last, and their removal then moves few entries.
static int32_t ledgerIndex(uint16_t blockAddress) {
  for(int32_t i = numberOfAllocatedMemoryRegions - 1; i >= 0; i--) {
    if(allocatedMemoryRegions[i].blockAddress == blockAddress) {
      return i;
    }
  }
  return -1;
}

// Gives the blocks back to the free list, merging with neighbours. Answers
// false when the list is full and the run touches no free region.
static bool returnBlocks(uint16_t start, uint16_t size, const char *overlapMessage) {
  // Looks first for the region that starts where the run ends. With free regions 100..109 and
  // 120..124, giving back 110..119 first turns the second region into 110..124; the next loop then
  // joins it to the first as 100..124 and drops one entry.
  int32_t following = -1;
  for(int32_t i = 0; i < numberOfFreeMemoryRegions; i++) {
    if(freeMemoryRegions[i].blockAddress == (uint32_t)start + size) {
      freeMemoryRegions[i].blockAddress = start;
      freeMemoryRegions[i].sizeInBlocks += size;
      following = i;
      break;
    }
  }
  bool merged = (following != -1);
  for(int32_t i = 0; i < numberOfFreeMemoryRegions; i++) {
    if((uint32_t)freeMemoryRegions[i].blockAddress + freeMemoryRegions[i].sizeInBlocks == start && i != following) {
      // If the run also bordered a following region, that region already contains it, so its whole
      // size is added. The following region lies higher in the sorted list, so removing it leaves
      // index i valid.
      freeMemoryRegions[i].sizeInBlocks += (following != -1 ? freeMemoryRegions[following].sizeInBlocks : size);
      if(following != -1) {
        removeFreeRegion(following);
      }
      merged = true;
      break;
    }
  }
  checkOverlap(overlapMessage);
  if(!merged) {
    if(numberOfFreeMemoryRegions >= MAX_FREE_REGIONS) {
      return false;
    }
    insertFreeRegion(start, size);
  }
  return true;
}

void freeListFree(void *pcMemPtr, size_t sizeInBlocks) {
  if(pcMemPtr == nullptr) {
    return;
  }
  if(sizeInBlocks == 0) {
    sizeInBlocks = 1;
  }
  const uint16_t blockAddress = TO_PELMOMEMPTR(pcMemPtr);
  const int32_t index = ledgerIndex(blockAddress);
  char message[200];
  if(index == -1) {
    LEDGER_ERROR("---->Memory freeing B (number of regions):");
    fprintf(stderr, "%5zd blocks at address %5u never allocated at this address     (number of allocated regions = %4d)\n", (ssize_t)sizeInBlocks, blockAddress, numberOfAllocatedMemoryRegions);
    printCallTrace();
  }
  else {
    // A mismatch is only reported. The blocks given back below are the caller's count, not the
    // ledger's, so the caller must pass the exact size of the run.
    if(allocatedMemoryRegions[index].sizeInBlocks != sizeInBlocks) {
      LEDGER_ERROR("---->Memory freeing A (regions):");
      snprintf(message, sizeof(message), "%zd blocks at address %u, but %u were allocated\n", (ssize_t)sizeInBlocks, blockAddress, allocatedMemoryRegions[index].sizeInBlocks);
      fputs(message, stderr);
      printCallTrace();
    }
    // Closing the gap keeps the newest entries at the end, where ledgerIndex starts to look.
    memmove(allocatedMemoryRegions + index, allocatedMemoryRegions + index + 1, (size_t)(numberOfAllocatedMemoryRegions - index - 1) * sizeof(freeMemoryRegion_t));
    numberOfAllocatedMemoryRegions--;
  }

  if(!returnBlocks(blockAddress, (uint16_t)sizeInBlocks, "\n*** Free memory regions overlap discovered in freeListFree()!")) {
    // A full free list cannot take the run: the blocks stay out of use until
    // the next reset rather than ending the program and losing every value.
    reportFullFreeList();
    strandedMemoryInBlocks += (uint32_t)sizeInBlocks;
  }
}

void *freeListRealloc(void *pcMemPtr, size_t oldSizeInBlocks, size_t newSizeInBlocks) {
  if(oldSizeInBlocks == 0) {
    oldSizeInBlocks = 1;
  }
  if(newSizeInBlocks == 0) {
    newSizeInBlocks = 1;
  }
  if(pcMemPtr != nullptr) {
    // Refuse up front when the old run could not go back to the free list:
    // the caller keeps its old run, valid and unchanged.
    const uint16_t oldStart = TO_PELMOMEMPTR(pcMemPtr);
    if(freeListIsFullFor(oldStart, (uint32_t)oldSizeInBlocks)) {
      reportFullFreeList();
      return nullptr;
    }
  }
  // The run is never resized in place: the new run is taken while the old one is still held, so
  // both must fit in memory at the same time. If that fails, the old run is untouched and still
  // belongs to the caller.
  void *newMemPtr = freeListAlloc(newSizeInBlocks);
  if(newMemPtr == nullptr) {
    return nullptr;
  }
  if(pcMemPtr != nullptr) {
    // Copies the smaller of the two sizes. When a run grows, its added blocks hold whatever was
    // there before, and the caller must fill them.
    memmove(newMemPtr, pcMemPtr, TO_BYTES(oldSizeInBlocks < newSizeInBlocks ? oldSizeInBlocks : newSizeInBlocks));
    freeListFree(pcMemPtr, oldSizeInBlocks);
  }
  return newMemPtr;
}

void freeListReduce(void *pcMemPtr, size_t oldSizeInBlocks, size_t newSizeInBlocks) {
  if(pcMemPtr == nullptr) {
    return;
  }
  if(oldSizeInBlocks == 0) {
    oldSizeInBlocks = 1;
  }
  // A new size of 0 is ignored here; reducePelmoBlocks turns that case into a free before it gets
  // this far.
  if(newSizeInBlocks == 0 || newSizeInBlocks >= oldSizeInBlocks) {
    return;
  }
  const uint16_t blockAddress = TO_PELMOMEMPTR(pcMemPtr);
  // The run keeps its address and loses its high end. Cutting 10 blocks at 200 down to 6 gives
  // back 4 blocks from 206.
  const uint16_t tailStart = (uint16_t)(blockAddress + newSizeInBlocks);
  const uint16_t tailSize = (uint16_t)(oldSizeInBlocks - newSizeInBlocks);
  if(freeListIsFullFor(tailStart, tailSize)) {
    // The tail stays with the run: the owner's record says the new size, so
    // the tail is out of use until the next reset; nothing is lost.
    reportFullFreeList();
    strandedMemoryInBlocks += tailSize;
  }
  else {
    returnBlocks(tailStart, tailSize, "\n*** Free memory regions overlap discovered in freeListReduce()!");
  }

  const int32_t index = ledgerIndex(blockAddress);
  char message[200];
  if(index == -1) {
    LEDGER_ERROR("---->Memory reducing:");
    fprintf(stderr, "%5zd blocks at address %5u never allocated at this address     (number of allocated regions = %4d)\n", (ssize_t)oldSizeInBlocks, blockAddress, numberOfAllocatedMemoryRegions);
  }
  else {
    if(allocatedMemoryRegions[index].sizeInBlocks != oldSizeInBlocks) {
      LEDGER_ERROR("---->Memory reducing:");
      snprintf(message, sizeof(message), "%zd blocks at address %u, but %u were allocated\n", (ssize_t)oldSizeInBlocks, blockAddress, allocatedMemoryRegions[index].sizeInBlocks);
      fputs(message, stderr);
    }
    // The entry changes by the difference instead of being set to the new size, so a disagreement
    // with the caller stays visible and is reported again when the run is freed.
    allocatedMemoryRegions[index].sizeInBlocks = (uint16_t)(allocatedMemoryRegions[index].sizeInBlocks + newSizeInBlocks - oldSizeInBlocks);
  }
}

void *allocPelmoBlocks(size_t sizeInBlocks) {
  void *memPtr = freeListAlloc(sizeInBlocks);
  if(memPtr != nullptr) {
    pelmoMemInBlocks += (sizeInBlocks == 0 ? 1 : sizeInBlocks);
  }
  return memPtr;
}

void *reallocPelmoBlocks(void *pcMemPtr, size_t oldSizeInBlocks, size_t newSizeInBlocks) {
  void *memPtr = freeListRealloc(pcMemPtr, oldSizeInBlocks, newSizeInBlocks);
  // Nothing is counted on failure, because the caller then still holds the old run. With a null
  // pointer the call is a plain allocation, and there is no old size to subtract.
  if(memPtr != nullptr) {
    pelmoMemInBlocks += (newSizeInBlocks == 0 ? 1 : newSizeInBlocks);
    if(pcMemPtr != nullptr) {
      pelmoMemInBlocks -= (oldSizeInBlocks == 0 ? 1 : oldSizeInBlocks);
    }
  }
  return memPtr;
}

void reducePelmoBlocks(void *pcMemPtr, size_t oldSizeInBlocks, size_t newSizeInBlocks) {
  if(newSizeInBlocks == 0) {
    freePelmoBlocks(pcMemPtr, oldSizeInBlocks);
    return;
  }
  if(pcMemPtr == nullptr || newSizeInBlocks >= oldSizeInBlocks) {
    return;
  }
  freeListReduce(pcMemPtr, oldSizeInBlocks, newSizeInBlocks);
  // Falls even when the tail could not go back to the free list: this counter tells what owners
  // hold, while strandedMemoryInBlocks tells what is out of use.
  pelmoMemInBlocks -= oldSizeInBlocks - newSizeInBlocks;
}

void freePelmoBlocks(void *pcMemPtr, size_t sizeInBlocks) {
  if(pcMemPtr == nullptr) {
    return;
  }
  pelmoMemInBlocks -= (sizeInBlocks == 0 ? 1 : sizeInBlocks);
  freeListFree(pcMemPtr, sizeInBlocks);
}

static size_t roundToBlock(size_t sizeInBytes) {
  // Rounds up to a multiple of 4: 5 becomes 8, while 8 and 0 stay as they are. The three GMP
  // functions all round this way, so what is added for a number is later subtracted exactly.
  return (sizeInBytes + 3u) & ~(size_t)3u;
}

void *allocGmp(size_t sizeInBytes) {
  sizeInBytes = roundToBlock(sizeInBytes);
  gmpMemInBytes += sizeInBytes;
  return malloc(sizeInBytes);
}

void *reallocGmp(void *pcMemPtr, size_t oldSizeInBytes, size_t newSizeInBytes) {
  oldSizeInBytes = roundToBlock(oldSizeInBytes);
  newSizeInBytes = roundToBlock(newSizeInBytes);
  // For a shrinking number the difference wraps round as an unsigned value, and the addition wraps
  // it back: with 40 bytes counted, going from 16 to 8 leaves 32.
  gmpMemInBytes += newSizeInBytes - oldSizeInBytes;
  return realloc(pcMemPtr, newSizeInBytes);
}

void freeGmp(void *pcMemPtr, size_t sizeInBytes) {
  gmpMemInBytes -= roundToBlock(sizeInBytes);
  free(pcMemPtr);
}

void installGmpMemoryFunctions(void) {
  // Must run before GMP allocates anything. A number made earlier would be subtracted from
  // gmpMemInBytes when freed without ever having been added.
  mp_set_memory_functions(allocGmp, reallocGmp, freeGmp);
}

// The sum over all regions, so a single run of this size may still be refused when the free memory
// is in pieces. Stranded blocks are not part of it.
uint32_t getFreeRamMemory(void) {
  uint32_t freeBlocks = 0;
  for(int32_t i = 0; i < numberOfFreeMemoryRegions; i++) {
    freeBlocks += freeMemoryRegions[i].sizeInBlocks;
  }
  return TO_BYTES(freeBlocks);
}

uint32_t getFreeFlash(void) {
  return 123456789u;
}

bool isMemoryBlockAvailable(size_t sizeInBlocks, size_t numBlocks, float extraFraction) {
  if(sizeInBlocks == 0) {
    sizeInBlocks = 1;  // the allocator serves 0 blocks as 1
  }
  // Asks for numBlocks runs plus one smaller run of extraFraction times their size, rounded down.
  // For 3 runs of 10 and a fraction of 0.5, extra is 5. Free regions of 24 and 16 suffice: 24
  // gives two runs with 4 left over, and 16 gives the third with 6 left over for the extra.
  const size_t extra = (size_t)((float)sizeInBlocks * extraFraction);
  const size_t required = sizeInBlocks * numBlocks;
  size_t count = 0;
  bool haveExtra = false;
  for(int32_t i = 0; i < numberOfFreeMemoryRegions; i++) {
    const size_t r = freeMemoryRegions[i].sizeInBlocks;
    if(r >= required + extra) {
      return true;
    }
    if(r >= sizeInBlocks) {
      count += r / sizeInBlocks;
      if(r % sizeInBlocks >= extra) {
        haveExtra = true;
      }
      // One run more than needed can itself serve as the extra, which holds for fractions up to 1.
      // With exactly enough runs, the extra must come from a remainder or from a small region.
      if(count > numBlocks || (count == numBlocks && haveExtra)) {
        return true;
      }
    }
    else if(r >= extra) {
      haveExtra = true;
      if(count >= numBlocks) {
        return true;
      }
    }
  }
  return false;
}

uint16_t programMemorySizeInBlocks(void) {
  // Program memory always reaches to the end of ram, so its size follows from its start alone,
  // which must lie on a block boundary.
  return (uint16_t)(RAM_SIZE_IN_BLOCKS - ((dataBlock_t *)beginOfProgramMemory - ram));
}

// Index of the free region that ends where program memory begins, or -1.
static int32_t regionBelowProgramMemory(void) {
  const uint32_t begin = (uint32_t)((dataBlock_t *)beginOfProgramMemory - ram);
  // The list is sorted by address and nothing free lies above program memory, so the search starts
  // at the end.
  for(int32_t i = numberOfFreeMemoryRegions - 1; i >= 0; i--) {
    if((uint32_t)freeMemoryRegions[i].blockAddress + freeMemoryRegions[i].sizeInBlocks == begin) {
      return i;
    }
  }
  return -1;
}

bool resizeProgramMemory(uint16_t newSizeInBlocks) {
  const uint16_t current = programMemorySizeInBlocks();
  if(newSizeInBlocks == current) {
    return true;
  }
  const int32_t region = regionBelowProgramMemory();
  // Kept as an offset because the start of program memory moves; the pointer is rebuilt from it
  // after the move.
  const ptrdiff_t freeOffset = firstFreeProgramByte - beginOfProgramMemory;

  if(newSizeInBlocks > current) {
    const uint16_t delta = newSizeInBlocks - current;
    if(region == -1 || freeMemoryRegions[region].sizeInBlocks < delta) {
      printf("\nOUT OF MEMORY\nMemory claimed: %lu bytes\nFragmented free memory: %lu bytes\n", (unsigned long)TO_BYTES(delta), (unsigned long)getFreeRamMemory());
      return false;
    }
    uint8_t *newBegin = beginOfProgramMemory - TO_BYTES(delta);
    // The programs move down with the start, so the new room opens behind them. Growing from 10 to
    // 14 blocks in a ram of 1000 moves the start from 990 to 986, and blocks 996 to 999 become the
    // added space. Old and new places can overlap, hence memmove.
    memmove(newBegin, beginOfProgramMemory, TO_BYTES(current));
    beginOfProgramMemory = newBegin;
    firstFreeProgramByte = newBegin + freeOffset;
    // A region used up completely must leave the list, since an entry of size 0 has no place in
    // it. Otherwise it only gets shorter at its high end and keeps its address.
    if(freeMemoryRegions[region].sizeInBlocks == delta) {
      removeFreeRegion(region);
    }
    else {
      freeMemoryRegions[region].sizeInBlocks -= delta;
    }
    return true;
  }

  const uint16_t delta = current - newSizeInBlocks;
  if(region == -1) {
    // Tested before anything moves, so a refusal leaves programs and pointers as they were.
    if(numberOfFreeMemoryRegions >= MAX_FREE_REGIONS) {
      reportFullFreeList();
      return false;
    }
    insertFreeRegion((uint16_t)((dataBlock_t *)beginOfProgramMemory - ram), delta);
  }
  else {
    freeMemoryRegions[region].sizeInBlocks += delta;
  }
  uint8_t *newBegin = beginOfProgramMemory + TO_BYTES(delta);
  // Only the first newSizeInBlocks blocks are kept and moved up to the end of ram. The caller must
  // not ask for less than the programs occupy.
  memmove(newBegin, beginOfProgramMemory, TO_BYTES(newSizeInBlocks));
  beginOfProgramMemory = newBegin;
  firstFreeProgramByte = newBegin + freeOffset;
  if(firstFreeProgramByte < beginOfProgramMemory) {
    firstFreeProgramByte = beginOfProgramMemory;
  }
  return true;
}

void debugMemory(const char *message) {
  printf("%s\n", message);
  // The totals are in bytes, whereas the table below gives addresses and sizes in blocks.
  printf("Pelmo owns %6lu bytes and GMP owns %6lu bytes (%d bytes free)\n", (unsigned long)TO_BYTES(pelmoMemInBlocks), (unsigned long)gmpMemInBytes, (int)getFreeRamMemory());
  printf("    Addr   Size\n");
  for(int32_t i = 0; i < numberOfFreeMemoryRegions; i++) {
    printf("%2d%6u%7u\n", i, freeMemoryRegions[i].blockAddress, freeMemoryRegions[i].sizeInBlocks);
  }
  printf("\n");
}
