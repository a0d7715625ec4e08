// Copies of registers kept outside calculator memory: a kept value of every
// type comes back byte for byte over whatever the register holds meanwhile,
// with the allocation ledger in step and an error raised before kept.
#include "core/registerCopies.h"

#include "support/calculatorFixture.h"
#include "support/registerBytes.h"
#include "support/registerValues.h"

#include <string>

namespace {

using namespace registerValues;

using RegisterCopies = CalculatorTest;

TEST_F(RegisterCopies, EveryKeptValueComesBackByteForByteOverEveryOther) {
  setReal(REGISTER_Y, "0");
  const uint32_t freeBefore = getFreeRamMemory();
  for(uint8_t pending : {ERROR_NONE, ERROR_INVALID_DATA_TYPE_FOR_OP}) {
    for(const registerKind_t &kept : everyRegisterKind()) {
      for(const registerKind_t &meanwhile : everyRegisterKind()) {
        kept.put(REGISTER_Y);
        const registerImage_t before = imageOf(REGISTER_Y);
        registerCopy_t copy;
        keepRegister(REGISTER_Y, &copy);
        meanwhile.put(REGISTER_Y);
        lastErrorCode = pending;
        putRegisterBack(REGISTER_Y, copy);
        const std::string what = std::string(kept.name) + " put back over " + meanwhile.name;
        EXPECT_EQ(lastErrorCode, pending) << what << ": an error raised before stays";
        EXPECT_TRUE(imageOf(REGISTER_Y) == before) << what << ": " << describe(REGISTER_Y);
        EXPECT_TRUE(ledgerAgreesWith(REGISTER_Y)) << what << ": the ledger holds " << ledgerBlocksOf(REGISTER_Y) << " blocks";
      }
    }
  }
  lastErrorCode = ERROR_NONE;
  setReal(REGISTER_Y, "0");
  EXPECT_EQ(getFreeRamMemory(), freeBefore) << "every block given back";
}

}  // namespace
