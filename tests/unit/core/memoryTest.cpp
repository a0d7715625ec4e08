// The block allocator: choice of region, merging, exhaustion and the
// resizing of program memory.
#include "core/memory.h"

#include <gmp.h>
#include <gtest/gtest.h>

#include <vector>

// Defined outside the unnamed namespace so that the comparison of whole vectors, which happens
// inside the standard library, finds it through the type of its arguments.
bool operator==(const freeMemoryRegion_t &a, const freeMemoryRegion_t &b) {
  return a.blockAddress == b.blockAddress && a.sizeInBlocks == b.sizeInBlocks;
}

namespace {

// Calculator memory laid out with chosen free regions (address, size);
// everything else counts as allocated.
void layOutFreeRegions(const std::vector<freeMemoryRegion_t> &regions) {
  // The full reset comes first because it creates a free region of its own; the count is then set
  // to 0 to drop that one. Callers list their regions by rising address.
  initCalculatorMemory();
  numberOfFreeMemoryRegions = 0;
  for(const freeMemoryRegion_t &region : regions) {
    freeMemoryRegions[numberOfFreeMemoryRegions++] = region;
  }
}

// A copy, so a test can compare the whole list or keep it as a snapshot while the allocator goes
// on changing the original.
std::vector<freeMemoryRegion_t> freeRegions(void) {
  return std::vector<freeMemoryRegion_t>(freeMemoryRegions, freeMemoryRegions + numberOfFreeMemoryRegions);
}


// Turns a pointer into the block number used in the region lists, so expected positions can be
// written as plain numbers.
uint16_t blockOf(void *memPtr) {
  return TO_PELMOMEMPTR(memPtr);
}

TEST(Memory, ResetLeavesOneFreeRegionBetweenReservedDataAndProgramMemory) {
  initCalculatorMemory();
  ASSERT_EQ(numberOfFreeMemoryRegions, 1);
  // The region covers blocks 68 to 65532, because 68 + 65465 = 65533. Its size in bytes is four
  // times the number of blocks.
  EXPECT_EQ(freeMemoryRegions[0].blockAddress, 68);
  EXPECT_EQ(freeMemoryRegions[0].sizeInBlocks, 65465);
  EXPECT_EQ(programMemorySizeInBlocks(), 1);
  EXPECT_EQ(getFreeRamMemory(), 65465u * 4u);
}

// The free list before and after one request; the request is counted in blocks.
struct AllocationCase {
  const char *what;
  std::vector<freeMemoryRegion_t> before;
  size_t request;
  uint16_t expectedBlock;
  std::vector<freeMemoryRegion_t> after;
};

class AllocationChoice : public testing::TestWithParam<AllocationCase> {};

TEST_P(AllocationChoice, TakesTheExactFitElseCarvesTheSmallestLargerRegion) {
  const AllocationCase &c = GetParam();
  layOutFreeRegions(c.before);
  void *memPtr = freeListAlloc(c.request);
  // Stops the test here on failure, as the block number of a null pointer would mean nothing.
  ASSERT_NE(memPtr, nullptr) << c.what;
  EXPECT_EQ(blockOf(memPtr), c.expectedBlock) << c.what;
  EXPECT_EQ(freeRegions(), c.after) << c.what;
}

// In the second case no region has exactly 5 blocks, so the first one of 6 is cut from its low
// end: blocks 200 to 204 are handed out and {205, 1} remains. An exact fit removes its entry from
// the list instead.
INSTANTIATE_TEST_SUITE_P(Memory, AllocationChoice, testing::Values(
  AllocationCase{"exact fit wins over an earlier larger region", {{100, 10}, {200, 4}, {300, 4}}, 4, 200, {{100, 10}, {300, 4}}},
  AllocationCase{"smallest larger region, first of equals", {{100, 9}, {200, 6}, {300, 6}}, 5, 200, {{100, 9}, {205, 1}, {300, 6}}},
  AllocationCase{"a request of 0 takes 1 block", {{100, 3}, {200, 1}}, 0, 200, {{100, 3}}},
  AllocationCase{"exact fit later in the list", {{100, 7}, {200, 8}, {300, 3}}, 3, 300, {{100, 7}, {200, 8}}}
));

TEST(Memory, ExhaustionAnswersNullAndChangesNothing) {
  // Ten blocks are free, but no 6 of them in a row. That explains the message: 6 blocks are 24
  // bytes and 10 blocks are 40.
  layOutFreeRegions({{100, 5}, {200, 5}});
  testing::internal::CaptureStdout();
  EXPECT_EQ(freeListAlloc(6), nullptr);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("OUT OF MEMORY\nMemory claimed: 24 bytes\nFragmented free memory: 40 bytes"), std::string::npos);
  EXPECT_EQ(freeRegions(), (std::vector<freeMemoryRegion_t>{{100, 5}, {200, 5}}));
}

TEST(Memory, FreeMergesWithBothNeighbours) {
  layOutFreeRegions({{100, 10}, {120, 5}});
  void *run = freeListAlloc(10);  // carves 100..109
  ASSERT_EQ(blockOf(run), 100u);
  layOutFreeRegions({{100, 10}, {115, 5}});
  // The run to be freed is entered by hand, because this layout did not come from real
  // allocations.
  numberOfAllocatedMemoryRegions = 1;
  allocatedMemoryRegions[0] = {110, 5};
  // blocks 110..114 lie between the two regions and touch both
  freeListFree(ram + 110, 5);
  // Three pieces become one: 10 + 5 + 5 = 20 blocks from 100 on. The list gets shorter although
  // memory was given back.
  EXPECT_EQ(freeRegions(), (std::vector<freeMemoryRegion_t>{{100, 20}}));
}

TEST(Memory, AllocateAndFreeInAnyOrderRestoresOneRegion) {
  initCalculatorMemory();
  const std::vector<freeMemoryRegion_t> fresh = freeRegions();
  // The size is kept beside the pointer because freeing a run needs both.
  std::vector<std::pair<void *, size_t>> runs;
  for(size_t size : {1u, 4u, 9u, 2u, 30u, 4u, 7u, 1u}) {
    runs.push_back({allocPelmoBlocks(size), size});
  }
  // The sum of the sizes: 1 + 4 + 9 + 2 + 30 + 4 + 7 + 1 = 58.
  EXPECT_EQ(pelmoMemInBlocks, 58u);
  // Free every other run first: the free list fragments, then heals.
  for(size_t i = 0; i < runs.size(); i += 2) {
    freePelmoBlocks(runs[i].first, runs[i].second);
  }
  EXPECT_GT(numberOfFreeMemoryRegions, 1);
  for(size_t i = 1; i < runs.size(); i += 2) {
    freePelmoBlocks(runs[i].first, runs[i].second);
  }
  // The list has to equal the one after the reset, in position as well as in size, so no block was
  // lost between the runs.
  EXPECT_EQ(freeRegions(), fresh);
  EXPECT_EQ(pelmoMemInBlocks, 0u);
  EXPECT_EQ(numberOfAllocatedMemoryRegions, 0);
}

TEST(Memory, ReduceGivesTheTailToTheFollowingFreeRegion) {
  layOutFreeRegions({{110, 20}});
  numberOfAllocatedMemoryRegions = 1;
  allocatedMemoryRegions[0] = {100, 10};
  // Keeping 4 of 10 blocks releases 104 to 109. They touch the region at 110, which grows
  // downwards to {104, 6 + 20} without a new entry.
  freeListReduce(ram + 100, 10, 4);
  EXPECT_EQ(freeRegions(), (std::vector<freeMemoryRegion_t>{{104, 26}}));
  EXPECT_EQ(allocatedMemoryRegions[0].sizeInBlocks, 4);
}

TEST(Memory, ReduceToZeroFreesTheRun) {
  initCalculatorMemory();
  void *run = allocPelmoBlocks(6);
  // A new size of 0 amounts to freeing the run, so the region list and the block counter return to
  // their state after the reset.
  reducePelmoBlocks(run, 6, 0);
  EXPECT_EQ(numberOfFreeMemoryRegions, 1);
  EXPECT_EQ(pelmoMemInBlocks, 0u);
}

TEST(Memory, ReallocCopiesAndFailureKeepsTheOldRun) {
  initCalculatorMemory();
  uint32_t *run = (uint32_t *)allocPelmoBlocks(2);
  run[0] = 0xCAFE;
  run[1] = 0xBEEF;
  // The old run must not be used after this: growing may move the data, and the two words are
  // copied to the new place.
  uint32_t *grown = (uint32_t *)reallocPelmoBlocks(run, 2, 5);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(grown[0], 0xCAFEu);
  EXPECT_EQ(grown[1], 0xBEEFu);
  testing::internal::CaptureStdout();
  // One block more than the free memory and the run's own 5 blocks together, so the request can't
  // be met even if the old run were given up first.
  EXPECT_EQ(reallocPelmoBlocks(grown, 5, getFreeRamMemory() / 4 + 6), nullptr);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(grown[0], 0xCAFEu);
  // The counter shows the 5 blocks of the surviving run: the first 2 were released when it grew,
  // and the failed attempt added nothing.
  EXPECT_EQ(pelmoMemInBlocks, 5u);
}

// Two hundred separate free regions, each of 1 block, with allocated blocks
// between them.
void layOutFullFreeList(void) {
  std::vector<freeMemoryRegion_t> regions;
  for(uint16_t i = 0; i < MAX_FREE_REGIONS; i++) {
    // Addresses go up in steps of 2, so the odd blocks between the regions stay allocated and no
    // two regions touch.
    regions.push_back({(uint16_t)(1000 + 2 * i), 1});
  }
  layOutFreeRegions(regions);
}

TEST(Memory, FreeIntoAFullListNeverEndsTheProgram) {
  layOutFullFreeList();
  numberOfAllocatedMemoryRegions = 2;
  // Two allocated runs with different fates: the one at 5000 lies far from the regions, while
  // block 1001 lies between 1000 and 1002.
  allocatedMemoryRegions[0] = {5000, 3};
  allocatedMemoryRegions[1] = {1001, 1};
  testing::internal::CaptureStdout();
  // Block 5000 touches no free region: there is no room for a new entry.
  freeListFree(ram + 5000, 3);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("The maximum number of free memory blocks has been exceeded!"), std::string::npos);
  EXPECT_EQ(numberOfFreeMemoryRegions, MAX_FREE_REGIONS);
  // Blocks that can't be listed are counted as stranded, so the loss stays visible.
  EXPECT_EQ(strandedMemoryInBlocks, 3u);
  // A run that touches a free region needs no new entry.
  freeListFree(ram + 1001, 1);
  // Block 1001 joins its two neighbours: {1000, 1} and {1002, 1} become {1000, 3}, which also
  // gives the list one spare entry.
  EXPECT_EQ(numberOfFreeMemoryRegions, MAX_FREE_REGIONS - 1);
  EXPECT_EQ(freeMemoryRegions[0].blockAddress, 1000);
  EXPECT_EQ(freeMemoryRegions[0].sizeInBlocks, 3);
}

TEST(Memory, ReallocIsRefusedWhenTheOldRunCouldNotBeFreed) {
  layOutFullFreeList();
  numberOfFreeMemoryRegions = MAX_FREE_REGIONS;
  // The last region is made large enough for the 10 blocks wanted. The refusal therefore comes
  // from the full list, which has no entry left for the old run at 5000, and not from a lack of
  // space.
  freeMemoryRegions[MAX_FREE_REGIONS - 1] = {6000, 100};
  testing::internal::CaptureStdout();
  EXPECT_EQ(freeListRealloc(ram + 5000, 2, 10), nullptr);
  testing::internal::GetCapturedStdout();
  // The large region keeps its full size, so nothing stays allocated after the refusal.
  EXPECT_EQ(freeMemoryRegions[MAX_FREE_REGIONS - 1].sizeInBlocks, 100);
}

// The arguments are the size of a run, the number of runs and a share to be added on top. With 10
// blocks and 0.1 the run needs 11, which neither region can hold.
TEST(Memory, AvailabilityOfSeveralRuns) {
  layOutFreeRegions({{100, 10}, {200, 10}});
  EXPECT_TRUE(isMemoryBlockAvailable(10, 2, 0.0f));
  EXPECT_FALSE(isMemoryBlockAvailable(10, 2, 0.1f));  // no room for the extra block
  EXPECT_TRUE(isMemoryBlockAvailable(9, 2, 0.1f));     // 9 + 1 left in each region
  // With no runs wanted the answer is true, whatever the size.
  EXPECT_TRUE(isMemoryBlockAvailable(20, 0, 0.0f));
  // A run has to lie within one region: 20 blocks are free in total, but no 11 in a row.
  EXPECT_FALSE(isMemoryBlockAvailable(11, 1, 0.0f));
  // An empty matrix asks for 0 blocks: counted as 1, never a division by 0.
  EXPECT_TRUE(isMemoryBlockAvailable(0, 2, 0.1f));
  layOutFreeRegions({});
  EXPECT_FALSE(isMemoryBlockAvailable(0, 2, 0.1f));
}

TEST(Memory, ProgramMemoryGrowsIntoTheRegionBelowIt) {
  initCalculatorMemory();
  // A marker byte, to show that the program moves along when its start address changes.
  beginOfProgramMemory[0] = 0x42;
  ASSERT_TRUE(resizeProgramMemory(10));
  EXPECT_EQ(programMemorySizeInBlocks(), 10);
  EXPECT_EQ(beginOfProgramMemory[0], 0x42);
  // Growing from 1 to 10 blocks takes 9 from the upper end of the region below.
  EXPECT_EQ(freeMemoryRegions[0].sizeInBlocks, 65465 - 9);
  ASSERT_TRUE(resizeProgramMemory(3));
  EXPECT_EQ(programMemorySizeInBlocks(), 3);
  EXPECT_EQ(beginOfProgramMemory[0], 0x42);
  // Shrinking gives 7 of the 9 blocks back, which leaves the region 2 short of its first size.
  EXPECT_EQ(freeMemoryRegions[0].sizeInBlocks, 65465 - 2);
}

TEST(Memory, ProgramMemoryUsesOnlyTheAdjacentRegion) {
  initCalculatorMemory();
  // Take the whole region below program memory by an exact fit; the last
  // free region then lies elsewhere and must not be used.
  void *low = allocPelmoBlocks(100);
  freeMemoryRegions[0].sizeInBlocks -= 0;  // region 168..65532
  // Asking for exactly the remaining size empties the free list, so program memory has an
  // allocated run as its neighbour.
  void *adjacent = allocPelmoBlocks(freeMemoryRegions[0].sizeInBlocks);
  ASSERT_NE(adjacent, nullptr);
  EXPECT_EQ(numberOfFreeMemoryRegions, 0);
  freePelmoBlocks(low, 100);
  ASSERT_EQ(numberOfFreeMemoryRegions, 1);
  const uint8_t *begin = beginOfProgramMemory;
  testing::internal::CaptureStdout();
  // Four more blocks are needed and 100 are free, but these lie at the low end of memory and don't
  // border program memory.
  EXPECT_FALSE(resizeProgramMemory(5));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("OUT OF MEMORY"), std::string::npos);
  // After the refusal the start address and the distant region are both as before.
  EXPECT_EQ(beginOfProgramMemory, begin);
  EXPECT_EQ(freeMemoryRegions[0].sizeInBlocks, 100);
  // Shrinking without an adjacent region makes one.
  freePelmoBlocks(adjacent, 65465 - 100);
  ASSERT_TRUE(resizeProgramMemory(1));
}

TEST(Memory, ProgramMemoryShrinkMakesARegionWhenNoneBordersIt) {
  initCalculatorMemory();
  ASSERT_TRUE(resizeProgramMemory(20));
  // An exact fit again takes the whole region, so the blocks released next have nothing to merge
  // with.
  void *adjacent = allocPelmoBlocks(freeMemoryRegions[0].sizeInBlocks);
  ASSERT_NE(adjacent, nullptr);
  ASSERT_EQ(numberOfFreeMemoryRegions, 0);
  ASSERT_TRUE(resizeProgramMemory(15));
  ASSERT_EQ(numberOfFreeMemoryRegions, 1);
  EXPECT_EQ(freeMemoryRegions[0].sizeInBlocks, 5);
  // Program memory ends at the top of RAM and shrinks from below, so the 5 released blocks begin
  // where its 20 blocks began.
  EXPECT_EQ(freeMemoryRegions[0].blockAddress, RAM_SIZE_IN_BLOCKS - 20);
  // The size has to match the allocation: 19 blocks of the first region had gone to program
  // memory.
  freePelmoBlocks(adjacent, 65465 - 19);
}

TEST(Memory, LongIntegerLibraryHeapIsCounted) {
  // Compared with a starting value instead of 0, since the library may already hold memory at this
  // point.
  const size_t before = gmpMemInBytes;
  mpz_t n;
  mpz_init_set_ui(n, 1);
  // Shifting by 3000 bits makes the number need more than 375 bytes, so the library has to enlarge
  // its storage.
  mpz_mul_2exp(n, n, 3000);
  EXPECT_GT(gmpMemInBytes, before);
  // The count stays a multiple of 4 bytes, the size of one block.
  EXPECT_EQ(gmpMemInBytes % 4, 0u);
  mpz_clear(n);
  EXPECT_EQ(gmpMemInBytes, before);
}

}  // namespace
