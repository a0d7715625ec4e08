// The memory-image check that a backup must pass before it is kept, and that
// the fuzz targets ask of every accepted file: each fault of the image is
// named, a sound machine passes.
#include "support/calculatorFixture.h"

#include "core/namedVariables.h"
#include "programming/manage.h"
#include "settings/backupFile.h"
#include "solver/equation.h"
#include "support/equationList.h"

#include <functional>
#include <string>

namespace {

class MemoryImageTest : public CalculatorTest {};

// The check runs twice: on the state the fixture leaves, and again after a string, a named
// variable and a formula have taken memory, so that ordinary allocations are not mistaken for
// faults.
TEST_F(MemoryImageTest, ASoundMachinePasses) {
  std::string problem;
  EXPECT_TRUE(memoryImageIsSound(&problem)) << problem;
  setString(REGISTER_Y, "text");
  allocateNamedVariable("Kept", dtReal34, REAL34_SIZE_IN_BLOCKS);
  newEquation();
  setEquation(currentFormula, "A+B=C");
  EXPECT_TRUE(memoryImageIsSound(&problem)) << problem;
}

TEST_F(MemoryImageTest, EachFaultIsNamed) {
  setString(REGISTER_Y, "text");
  allocateNamedVariable("Kept", dtReal34, REAL34_SIZE_IN_BLOCKS);
  // The lambdas capture nothing and read the globals when they run, so freeMemoryRegions[0] is the
  // region that exists after the reset in the loop below.
  const struct {
    const char *what;
    std::function<void(void)> damage;
    const char *named;
  } cases[] = {
    {"a register in free memory", [] { globalRegister[REGISTER_Y].pointerToRegisterData = freeMemoryRegions[0].blockAddress; }, "register 101 lies in free memory"},
    {"a named variable in free memory", [] { allNamedVariables[0].header.pointerToRegisterData = freeMemoryRegions[0].blockAddress + 1; }, "named variable 0 lies in free memory"},
    {"a name longer than its field", [] { allNamedVariables[0].variableName[0] = 16; }, "named variable 0 has a name of 16 bytes"},
    {"a free region over program memory", [] {
       freeMemoryRegion_t &last = freeMemoryRegions[numberOfFreeMemoryRegions - 1];
       // The last region is stretched until it takes in the first block of program memory: a
       // region at block 100 with programs at block 500 gets 401 blocks, 100 to 500.
       last.sizeInBlocks = (uint16_t)(TO_PELMOMEMPTR(beginOfProgramMemory) + 1 - last.blockAddress);
     }, "outside the allocator's memory"},
    {"free regions out of order", [] {
       // The copy must come before the move. With a start of 100, entry 0 ends up at block 2100
       // and entry 1 at 100 to 109, so the two do not overlap and only their order is at fault.
       freeMemoryRegions[1] = freeMemoryRegions[0];
       freeMemoryRegions[0].blockAddress += 2000;
       freeMemoryRegions[0].sizeInBlocks = 1;
       freeMemoryRegions[1].sizeInBlocks = 10;
       numberOfFreeMemoryRegions = 2;
     }, "out of order or touch"},
    {"a ledger entry over a free region", [] {
       // The block is now listed both as free and as allocated.
       allocatedMemoryRegions[numberOfAllocatedMemoryRegions++] = freeMemoryRegion_t{freeMemoryRegions[0].blockAddress, 1};
     }, "overlap"},
    {"no end marker", [] { firstFreeProgramByte[1] = 0; }, "end marker"},
    {"free program bytes beyond memory", [] { freeProgramBytes += 4; }, "free program bytes"},
    {"a step outside program memory", [] { currentStep = firstFreeProgramByte + 3; }, "step pointer"},
    {"a count beyond its table", [] { numberOfAllocatedMemoryRegions = MAX_ALLOCATED_REGIONS + 1; }, "count"},
  };
  for(const auto &c : cases) {
    // A fresh machine for each case keeps one damage from hiding the next.
    resetCalculatorMemoryAndRegisters();
    setString(REGISTER_Y, "text");
    allocateNamedVariable("Kept", dtReal34, REAL34_SIZE_IN_BLOCKS);
    std::string problem;
    // Soundness just before the damage shows that the damage alone causes the refusal.
    ASSERT_TRUE(memoryImageIsSound(&problem)) << c.what << ": " << problem;
    c.damage();
    EXPECT_FALSE(memoryImageIsSound(&problem)) << c.what;
    // The right fault must be named; a refusal for another reason does not count.
    EXPECT_NE(problem.find(c.named), std::string::npos) << c.what << ": " << problem;
    resetCalculatorMemoryAndRegisters();
  }
}

} // namespace
