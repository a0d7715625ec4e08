// Store items: into every kind of register, with arithmetic, minimum and
// maximum; reserved variables; stack images; configuration registers.
#include "core/namedVariables.h"
#include "core/store.h"
#include "core/recall.h"
#include "statistics/stats.h"
#include "support/memoryExhaustion.h"
#include "support/registerValues.h"
#include "support/storeTestSupport.h"

using namespace registerValues;

namespace {

// Sends store items through run(), which returns the error code, and reads the registers back with
// describe(), which gives type and value as text, such as "Real 5". The targets are numbered,
// lettered, local, named, reserved and stack registers, and the items cover plain stores,
// arithmetic, minimum and maximum, groups of registers and whole stack images. Many checks look at
// what must stay the same: X after a store, and the target, the stack and L after a refused one.
// The statistics test also needs this conversion, which narrows a sum to a real34 so that
// reduced() can turn it into text.
std::string reduced34(const real_t *value) {
  real34_t x;
  realToReal34(value, &x);
  return reduced(&x);
}

class Store : public StoreRecallTest {};

TEST_F(Store, StoreIntoEveryKindOfRegister) {
  // 2003 is a second number for T, so the result of that row is read from T itself.
  const calcRegister_t targets[] = {5, REGISTER_M, REGISTER_W, FIRST_LOCAL_REGISTER + 1, named, REGISTER_T, 2003 /* T */};
  for(calcRegister_t target : targets) {
    setStack("4", "2", "3", "7");
    // Replaces the real 4 in X, so the check shows that the target takes over the type and base of
    // X and not only its value.
    setShortInteger(REGISTER_X, 42, 16);
    EXPECT_EQ(run(ITM_STO, (uint16_t)target), ERROR_NONE) << target;
    EXPECT_EQ(describe(target == 2003 ? REGISTER_T : target), "ShoI 42 base 16") << target;
    EXPECT_EQ(describe(REGISTER_X), "ShoI 42 base 16") << target;
    EXPECT_EQ(describe(REGISTER_Y), "Real 2") << target;
  }
}

TEST_F(Store, RegisterArithmeticInEveryKindOfRegister) {
  const calcRegister_t targets[] = {5, REGISTER_M, FIRST_LOCAL_REGISTER, named, REGISTER_Z, 2002 /* Z */};
  // The register is the left operand and X the right one: with 10 and 4 the results are 14, 6, 40
  // and 2.5.
  struct { int16_t item; const char *result; } ops[] = {
    {ITM_STOADD, "Real 14"}, {ITM_STOSUB, "Real 6"}, {ITM_STOMULT, "Real 40"}, {ITM_STODIV, "Real 2.5"},
  };
  for(calcRegister_t target : targets) {
    for(const auto &op : ops) {
      setStack("4", "2", "9", "8");
      const calcRegister_t stored = target == 2002 ? REGISTER_Z : target;
      // Written after the stack is set, because for Z this must replace the 9 put there.
      setReal(stored, "10");
      EXPECT_EQ(run(op.item, (uint16_t)target), ERROR_NONE) << target << " " << op.item;
      EXPECT_EQ(describe(stored), op.result) << target << " " << op.item;
      EXPECT_EQ(describe(REGISTER_X), "Real 4") << target;
      EXPECT_EQ(describe(REGISTER_Y), "Real 2") << target;
    }
  }
}

TEST_F(Store, ArithmeticIntoXAndYUsesTheirOwnValues) {
  setStack("4", "3", "0", "0");
  // X is both operands here, so 4 times 4 gives 16 and Y keeps its 3.
  EXPECT_EQ(run(ITM_STOMULT, REGISTER_X), ERROR_NONE);
  EXPECT_EQ(stack(), "16 3 0 0");
  setStack("4", "3", "0", "0");
  // The target stays the left operand inside the stack as well: 3 less 4 gives -1.
  EXPECT_EQ(run(ITM_STOSUB, REGISTER_Y), ERROR_NONE);
  EXPECT_EQ(describe(REGISTER_Y), "Real -1");
  EXPECT_EQ(describe(REGISTER_X), "Real 4");
}

TEST_F(Store, ArithmeticOnMixedTypes) {
  // a string register gets X's text appended
  setString(5, "R=");
  setStack("1.5", "2", "0", "0");
  EXPECT_EQ(run(ITM_STOADD, 5), ERROR_NONE);
  EXPECT_EQ(describe(5), "Stri R=1.5");
  EXPECT_EQ(describe(REGISTER_X), "Real 1.5");
  // a long integer register and a real X
  setLongInteger(6, "7");
  // X still holds the 1.5 from above, so 7 times 1.5 gives 10.5 and the register turns from a long
  // integer into a real.
  EXPECT_EQ(run(ITM_STOMULT, 6), ERROR_NONE);
  EXPECT_EQ(describe(6), "Real 10.5");
  // a short integer in the register is read within the word size
  fnSetWordSize(8);
  setShortInteger(7, 200, 10);
  setShortInteger(REGISTER_X, 100, 10);
  shortIntegerMode = SIM_UNSIGN;
  // The sum of 300 does not fit in 8 unsigned bits and wraps to 300 - 256 = 44.
  EXPECT_EQ(run(ITM_STOADD, 7), ERROR_NONE);
  EXPECT_EQ(describe(7), "ShoI 44 base 10");
}

TEST_F(Store, AFailingStoreChangesNoRegister) {
  struct { int16_t item; calcRegister_t target; uint8_t error; } cases[] = {
    {ITM_STOADD, 5, ERROR_INVALID_DATA_TYPE_FOR_OP},            // date + date
    {ITM_STOMULT, 5, ERROR_INVALID_DATA_TYPE_FOR_OP},           // date * date
    {ITM_STO, FIRST_NAMED_VARIABLE + 1, ERROR_OUT_OF_RANGE},   // no such variable
    {ITM_STOADD, FIRST_NAMED_VARIABLE + 1, ERROR_OUT_OF_RANGE},
    {ITM_STO, FIRST_LOCAL_REGISTER + 2, ERROR_OUT_OF_RANGE},   // undefined local register
    {ITM_STO, SAVED_REGISTER_X, ERROR_OUT_OF_RANGE},           // snapshot registers
    {ITM_STO, 2027, ERROR_OUT_OF_RANGE},                       // spare reserved entry
    {ITM_STOMAX, 5, ERROR_INVALID_DATA_TYPE_FOR_OP},           // dates cannot be compared with a string
  };
  for(const auto &c : cases) {
    // The two dates are 86400 seconds apart, so a store that went through by mistake would show in
    // register 5.
    setSeconds(5, dtDate, "212000000000");
    setSeconds(REGISTER_X, dtDate, "212000086400");
    // This row needs a date in the register and a string in X, so X is replaced.
    if(c.item == ITM_STOMAX) {
      setString(REGISTER_X, "abc");
    }
    setReal(REGISTER_Y, "2");
    setReal(REGISTER_L, "9");
    // Taken from the register because X holds a date in some rows and a string in another.
    const std::string x = describe(REGISTER_X);
    EXPECT_EQ(run(c.item, (uint16_t)c.target), c.error) << c.item << " " << c.target;
    EXPECT_EQ(describe(5), "Date 212000000000") << c.item;
    EXPECT_EQ(describe(REGISTER_X), x) << c.item;
    EXPECT_EQ(describe(REGISTER_Y), "Real 2") << c.item;
    // A refused store must not record X in L.
    EXPECT_EQ(describe(REGISTER_L), "Real 9") << c.item;
    EXPECT_EQ(describe(named), "Real 0") << c.item;
    // Storing to a variable that does not exist must not create it, so only the fixture's own
    // variable is counted.
    EXPECT_EQ(numberOfNamedVariables, 1);
  }
}

TEST_F(Store, MinimumAndMaximum) {
  struct { int16_t item; const char *reg; const char *x; const char *result; } cases[] = {
    {ITM_STOMAX, "3", "5", "Real 5"}, {ITM_STOMAX, "7", "5", "Real 7"},
    {ITM_STOMIN, "3", "5", "Real 3"}, {ITM_STOMIN, "7", "5", "Real 5"},
  };
  for(const auto &c : cases) {
    setReal(named, c.reg);
    setReal(REGISTER_X, c.x);
    EXPECT_EQ(run(c.item, (uint16_t)named), ERROR_NONE);
    EXPECT_EQ(describe(named), c.result) << c.reg << " " << c.x;
    EXPECT_EQ(describe(REGISTER_X), std::string("Real ") + c.x);
  }
  // a reserved variable takes the larger value as a real
  setLongInteger(REGISTER_X, "6");
  EXPECT_EQ(run(ITM_STOMAX, RESERVED_VARIABLE_ACC), ERROR_NONE);
  EXPECT_EQ(describe(RESERVED_VARIABLE_ACC), "Real 6");
}

TEST_F(Store, GraphModeIsWrittenInPlace) {
  // The address and the free memory are noted first, because each store below must reuse the same
  // data and not allocate a new block.
  const void *data = getRegisterDataPointer(RESERVED_VARIABLE_GRAMOD);
  const uint32_t freeBefore = getFreeRamMemory();
  // Fractions are cut off, so 2.7 gives 2 and 0.4 gives 0, and 4 and -1 are refused. The order of
  // the rows matters: the two refused ones expect the 3 stored by the row before them.
  struct { const char *x; uint8_t error; const char *gramod; } cases[] = {
    {"2.7", ERROR_NONE, "LonI 2"}, {"0", ERROR_NONE, "LonI 0"}, {"3", ERROR_NONE, "LonI 3"},
    {"4", ERROR_OUT_OF_RANGE, "LonI 3"}, {"-1", ERROR_OUT_OF_RANGE, "LonI 3"}, {"0.4", ERROR_NONE, "LonI 0"},
  };
  for(const auto &c : cases) {
    setReal(REGISTER_X, c.x);
    setReal(REGISTER_L, "8");
    EXPECT_EQ(run(ITM_STO, RESERVED_VARIABLE_GRAMOD), c.error) << c.x;
    EXPECT_EQ(describe(RESERVED_VARIABLE_GRAMOD), c.gramod) << c.x;
    EXPECT_EQ(describe(REGISTER_X), std::string("Real ") + c.x);
    // L takes X when the store is accepted and keeps its 8 when it is refused.
    EXPECT_EQ(describe(REGISTER_L), c.error == ERROR_NONE ? std::string("Real ") + c.x : "Real 8") << c.x;
    EXPECT_EQ(getRegisterDataPointer(RESERVED_VARIABLE_GRAMOD), data);
    EXPECT_EQ(getFreeRamMemory(), freeBefore) << c.x;
  }
  // the fixed blocks were never handed to the allocator
  for(int i = 0; i < numberOfFreeMemoryRegions; i++) {
    // If a store had released the variable's data, that block would show up here as a free region
    // below the limit.
    EXPECT_GE(freeMemoryRegions[i].blockAddress, RESERVED_VARIABLES_BLOCKS);
  }
}

TEST_F(Store, RealReservedVariablesConvertAndRefuse) {
  // The long integer becomes a real only in the variable; X and L keep the type that was entered.
  setLongInteger(REGISTER_X, "5");
  EXPECT_EQ(run(ITM_STO, RESERVED_VARIABLE_ACC), ERROR_NONE);
  EXPECT_EQ(describe(RESERVED_VARIABLE_ACC), "Real 5");
  EXPECT_EQ(describe(REGISTER_X), "LonI 5");
  EXPECT_EQ(describe(REGISTER_L), "LonI 5");
  // A reserved variable is found by its name but does not count among the named variables.
  EXPECT_EQ(findNamedVariable("ACC"), RESERVED_VARIABLE_ACC);
  EXPECT_EQ(numberOfNamedVariables, 1);

  setString(REGISTER_X, "abc");
  EXPECT_EQ(run(ITM_STO, RESERVED_VARIABLE_ACC), ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(describe(RESERVED_VARIABLE_ACC), "Real 5");
  EXPECT_EQ(describe(REGISTER_X), "Stri abc");

  setReal(REGISTER_X, "3");
  // Works on the 5 that survived the refused string: 5 less 3 gives 2.
  EXPECT_EQ(run(ITM_STOSUB, RESERVED_VARIABLE_ACC), ERROR_NONE);
  EXPECT_EQ(describe(RESERVED_VARIABLE_ACC), "Real 2");

  // Storing to 2046 also sets this plain variable, to 18 for an X of 3. It starts at 0 so that the
  // refused store to 2047 can be seen to leave it alone.
  PLOT_ZMY = 0;
  setString(REGISTER_X, "abc");
  EXPECT_EQ(run(ITM_STO, 2047), ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(PLOT_ZMY, 0);
  setReal(REGISTER_X, "3");
  EXPECT_EQ(run(ITM_STO, 2046), ERROR_NONE);
  EXPECT_EQ(PLOT_ZMY, 18);
  EXPECT_EQ(describe(2046), "Real 3");
}

TEST_F(Store, TwoAndThreeRegisters) {
  setStack("1", "2", "3", "4");
  // The whole group must fit: two registers from 99, or three from 98, would run past 99. The last
  // valid starts are therefore 98 and 97.
  EXPECT_EQ(run(ITM_2STO, 99), ERROR_OUT_OF_RANGE);
  EXPECT_EQ(run(ITM_3STO, 98), ERROR_OUT_OF_RANGE);
  // Only two local registers exist, so a pair fits from the first one but not from the second.
  EXPECT_EQ(run(ITM_2STO, FIRST_LOCAL_REGISTER + 1), ERROR_OUT_OF_RANGE);
  EXPECT_EQ(run(ITM_2STO, (uint16_t)named), ERROR_OUT_OF_RANGE);
  EXPECT_EQ(run(ITM_2STO, 98), ERROR_NONE);
  EXPECT_EQ(describe(98) + " " + describe(99), "Real 1 Real 2");
  EXPECT_EQ(run(ITM_3STO, 97), ERROR_NONE);
  EXPECT_EQ(describe(97) + " " + describe(98) + " " + describe(99), "Real 1 Real 2 Real 3");
  EXPECT_EQ(run(ITM_EE_STO_V, indexOfItems[ITM_EE_STO_V].param), ERROR_NONE);  // fixed form into R90..R92
  EXPECT_EQ(describe(92), "Real 3");
  EXPECT_EQ(run(ITM_2STO, FIRST_LOCAL_REGISTER), ERROR_NONE);
  EXPECT_EQ(describe(FIRST_LOCAL_REGISTER + 1), "Real 2");
}

TEST_F(Store, StackImages) {
  setStack("1", "2", "3", "4");
  setReal(99, "77");
  // Four levels fill 95 to 98 from X to T, so 99 keeps its 77.
  EXPECT_EQ(run(ITM_STOS, 95), ERROR_NONE);
  EXPECT_EQ(describe(95) + " " + describe(98), "Real 1 Real 4");
  EXPECT_EQ(describe(99), "Real 77");
  EXPECT_EQ(run(ITM_STOS, 96), ERROR_STACK_CLASH);
  EXPECT_EQ(run(ITM_STOS, 150), ERROR_OUT_OF_RANGE);
  EXPECT_EQ(run(ITM_STOS, (uint16_t)named), ERROR_OUT_OF_RANGE);
  EXPECT_EQ(run(ITM_STOS, FIRST_LOCAL_REGISTER), ERROR_OUT_OF_RANGE);  // two local registers only
  // The image is now eight registers long, so the highest accepted start moves down by four, from
  // 95 to 91.
  setSystemFlag(FLAG_SSIZE8);
  EXPECT_EQ(run(ITM_STOS, 92), ERROR_STACK_CLASH);
  EXPECT_EQ(run(ITM_STOS, 91), ERROR_NONE);
}

TEST_F(Store, StatisticsFollowTheStatsVariable) {
  const calcRegister_t stats = findOrAllocateNamedVariable("STATS");
  // Tests the pointer first, since the sums may not be allocated yet and reading SIGMA_N would
  // then go through a null pointer.
  auto count = [] {
    return statisticalSumsPointer == nullptr ? std::string("none") : reduced34(SIGMA_N);
  };
  // Each row is one point of x and y, so there are 3 points and the y values 2, 4 and 7 add up to
  // 13.
  setMatrix(REGISTER_X, 3, 2, {"1", "2", "3", "4", "5", "7"}, false);
  EXPECT_EQ(run(ITM_STO, (uint16_t)stats), ERROR_NONE);
  EXPECT_EQ(count(), "3");
  real34_t sumY;
  realToReal34(SIGMA_Y, &sumY);
  EXPECT_EQ(reduced(&sumY), "13");
  // Three columns are not a list of points. The sums are then cleared but stay allocated, which is
  // why the count reads 0 and not "none".
  setMatrix(REGISTER_X, 2, 3, {"1", "2", "3", "4", "5", "6"}, false);
  EXPECT_EQ(run(ITM_STO, (uint16_t)stats), ERROR_NONE);
  EXPECT_EQ(count(), "0");
  // another variable holding a statistics matrix leaves the sums alone
  setMatrix(REGISTER_X, 1, 2, {"1", "2"}, false);
  EXPECT_EQ(run(ITM_STO, (uint16_t)named), ERROR_NONE);
  EXPECT_EQ(count(), "0");
  // The memory reset of the fixture does not forget the sums and their undo
  // copy; the next test must not free them again.
  statisticalSumsPointer = nullptr;
  savedStatisticalSumsPointer = nullptr;
}

}  // namespace
