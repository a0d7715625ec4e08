// Every built item run through the dispatcher once on each pair of value
// types in X and Y (9 x 9 pairs): nothing crashes, the allocator's ledger
// stays consistent and nothing complains about it, no long integer is left
// allocated, and no register outside the stack changes.
//
// The items are dealt round-robin to a few shards, each a test of its own,
// so that they run in parallel (about 2 s a shard in the sanitizer build);
// the calculator is reset before each item and after each fault.
#include "core/charString.h"
#include "core/flags.h"
#include "core/itemTable.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/namedVariables.h"
#include "core/registerBlocks.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/store.h"
#include "keyboard/alphaEntry.h"
#include "keyboard/entryRouting.h"
#include "keyboard/stopwatch.h"
#include "mathematics/electricalTransforms.h"
#include "mathematics/matrixIndexing.h"
#include "mathematics/primeFactors.h"
#include "programming/insertion.h"
#include "programming/manage.h"
#include "programming/programFiles.h"
#include "screen/screenDump.h"
#include "settings/profiles.h"
#include "settings/reset.h"
#include "settings/stateFile.h"
#include "solver/equation.h"
#include "ui/linearEquations.h"
#include "ui/matrixEditor.h"
#include "support/calculatorFixture.h"
#include "support/dateTimeRegisters.h"
#include "support/registerValues.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace registerValues;

const int SHARDS = 4;

void setRealValue(calcRegister_t regist, const char *text) {
  reallocateRegister(regist, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  stringToReal34(REGISTER_REAL34_DATA(regist), text, &ctxtReal34);
}

void setStringValue(calcRegister_t regist, const char *text) {
  reallocateRegister(regist, dtString, (uint16_t)TO_BLOCKS(strlen(text) + 1), amNone);
  strcpy(REGISTER_STRING_DATA(regist), text);
}

// The value types, each with a value that most items accept: inside the
// domains of the inverse functions, square matrices, a valid date.
struct valueType_t {
  const char *name;
  void (*set)(calcRegister_t regist);
};

const valueType_t valueTypes[] = {
  {"long integer",   [](calcRegister_t r) { setLongInteger(r, "7"); }},
  {"real",           [](calcRegister_t r) { setRealValue(r, "0.5"); }},
  {"complex",        [](calcRegister_t r) { setComplex(r, "0.5", "1.5"); }},
  {"string",         [](calcRegister_t r) { setStringValue(r, "Ab1"); }},
  {"short integer",  [](calcRegister_t r) { setShortInteger(r, 13, 16); }},
  {"date",           [](calcRegister_t r) { setDate(r, 2024, 2, 29); }},
  {"time",           [](calcRegister_t r) { setTime(r, "45296"); }},
  {"real matrix",    [](calcRegister_t r) { setMatrix(r, 2, 2, {"1", "2", "3", "4"}, false); }},
  {"complex matrix", [](calcRegister_t r) { setMatrix(r, 2, 2, {"1", "2", "3", "4", "5", "6", "7", "8"}, true); }},
};
const int NUMBER_OF_TYPES = sizeof(valueTypes) / sizeof(valueTypes[0]);

// Items left out of the sweep, by the function they run, and why.
struct leftOut_t {
  itemFunction_t func;
  const char    *why;
};

const leftOut_t leftOutItems[] = {
  {addItemToBuffer,      "digits, letters and symbols typed into number, alpha or equation entry"},
  {fnAim,                "opens alpha entry, which waits for keys"},
  {fnPem,                "opens program entry, which waits for keys"},
  {fnEqNew,              "opens the equation editor, which waits for keys"},
  {fnEqEdit,             "opens the equation editor, which waits for keys"},
  {fnReset,              "resets everything (after a question)"},
  {fnClAll,              "clears everything (after a question)"},
  {fnClPAll,             "deletes every program (after a question)"},
  {fnClFAll,             "clears every flag (after a question)"},
  {fnClearRegisters,     "clears every register (after a question)"},
  {fnDeleteAllVariables, "deletes every variable (after a question)"},
  {fnClearAllVariables,  "clears every variable (after a question)"},
  {fnSNAP,               "writes a screen dump into the working folder"},
  {fnLoadProgram,        "reads a program file"},
  {fnSaveProgram,        "writes a program file"},
  {fnSaveAllPrograms,    "writes a program file"},
  {fnExportProgram,      "writes a program listing"},
  {fnSave,               "writes the save file or a state file"},
  {fnLoad,               "reads the save file or a state file over the registers and settings"},
};

// Items whose work is to write registers outside the stack: the register
// check is left out for them, every other check stays.
const leftOut_t registerWriters[] = {
  {fnSwapN,            "3SWAP and 4SWAP trade X.. with the registers above, A.. with 4 stack levels"},
  {fn3Sto,             "STO.I, STO.V and STO.Z store X, Y and Z into their fixed registers"},
  {fnRegClr,           "R-CLR clears the registers that X names"},
  {fnIndexMatrix,      "INDEX sets I and J"},
  {fnEditMatrix,       "M.EDIT and M.EDITN put the cursor on the first element: I and J"},
  {fnEditLinearEquationMatrixA, "Mat A opens the editor on Mat_A, its cursor on the first element: I and J"},
  {fnEditLinearEquationMatrixB, "Mat B opens the editor on Mat_B, its cursor on the first element: I and J"},
  {fnRecallVElement,   "the vector-element items set I and J"},
  {fnStoreVElement,    "the vector-element items set I and J"},
  {fnRecallVector,     "V->Rnn sets I and J"},
  {fnStoreVector,      "Rnn->V sets I and J"},
  {fnSetHP35,          "HP35 saves the configuration into register 35"},
  {fnSetZorb,          "Zorb sets the eight-level stack (A.. become stack levels), then drops"},
  {fnSetBixo,          "Bixo sets the eight-level stack (A.. become stack levels), then drops"},
  {fnSetPelmo,         "qk sets the eight-level stack (A.. become stack levels), then drops"},
  {fnTripleZfromVI,    "Z=V/I stores its triple into R96..R98"},
  {fnTripleVfromIZ,    "V=IxZ stores its triple into R90..R92"},
  {fnTripleIfromVZ,    "I=V/Z stores its triple into R93..R95"},
  {fnPrimeFactors,     "FACTORS keeps the last three factors in K, H and G"},
  {fnRegAddTimerApp,   "TIM→R stores the stopwatch's lap time into its register (R00 after a reset)"},
  {fnRegAddLapTimerApp, "LAP→R stores the stopwatch's lap time into its register (R00 after a reset)"},
};

bool writesOtherRegisters(int16_t item) {
  for(const leftOut_t &writer : registerWriters) {
    if(indexOfItems[item].func == writer.func) {
      return true;
    }
  }
  return false;
}

// The parameter an item runs with: its own, or for an item with argument
// entry a fixed argument that touches no register outside the stack: the
// register X, flag 0, label 0, the lowest number. Items whose argument is a
// program to solve or integrate, a menu, a key or a text are left out.
bool parameterOf(int16_t item, uint16_t *param) {
  const item_t &row = indexOfItems[item];
  switch(row.param) {
    case TM_REGISTER: case TM_STORCL: case TM_CMP: case TM_M_DIM: case TM_DELITM: case TM_VARONLY:
      *param = REGISTER_X;
      return true;
    case TM_FLAGR: case TM_FLAGW: case TM_LABEL: case TM_LBLONLY:
      *param = 0;
      return true;
    case TM_VALUE: case TM_VALUE_CHB: case TM_VALUE_MAX: case TM_VALUE_TRK: case TM_VALUE_NORM: case TM_SHUFFLE:
      *param = (uint16_t)(row.tamMinMax >> TAM_MAX_BITS);
      return true;
    case TM_SOLVE: case TM_INTEGRATE: case TM_NEWMENU: case TM_MENU: case TM_KEY: case TM_STRING:
      return false;
    default:
      *param = row.param;
      return true;
  }
}

bool isSwept(int16_t item, uint16_t *param) {
  const itemFunction_t func = indexOfItems[item].func;
  if(func == itemToBeCoded) {
    return false;
  }
  for(const leftOut_t &left : leftOutItems) {
    if(func == left.func) {
      return false;
    }
  }
  return parameterOf(item, param);
}

std::string itemName(int16_t item) {
  char name[64];
  stringToUtf8(indexOfItems[item].itemCatalogName, name, sizeof(name));
  return std::to_string(item) + " " + name;
}

// The registers outside the stack (X, Y, Z, T and last x) that no swept
// item may change: R00..R99, A..D (the stack has 4 levels after the reset),
// I, J and the lettered registers from M on. K is left out: it is the
// alpha register, which the alpha items write.
std::vector<calcRegister_t> keptRegisters(void) {
  std::vector<calcRegister_t> registers;
  for(calcRegister_t r = 0; r <= 99; r++) {
    registers.push_back(r);
  }
  for(calcRegister_t r : {REGISTER_A, REGISTER_B, REGISTER_C, REGISTER_D, REGISTER_I, REGISTER_J}) {
    registers.push_back(r);
  }
  for(calcRegister_t r = REGISTER_M; r <= REGISTER_W; r++) {
    registers.push_back(r);
  }
  return registers;
}

// Type, tag and data of registers, one after the other; ends[i] is where
// the bytes of the i-th register end. Kept from pair to pair, and written
// with plain copies, to keep the sweep quick.
struct registerBytes_t {
  std::vector<uint8_t> bytes;
  std::vector<size_t>  ends;
  size_t               length = 0;
};

void takeRegisterBytes(const std::vector<calcRegister_t> &registers, registerBytes_t *taken) {
  taken->ends.resize(registers.size());
  size_t length = 0;
  for(size_t i = 0; i < registers.size(); i++) {
    const calcRegister_t regist = registers[i];
    const uint8_t *data = (const uint8_t *)getRegisterDataPointer(regist);
    const size_t size = data == nullptr ? 0 : TO_BYTES(getRegisterFullSizeInBlocks(regist));
    if(taken->bytes.size() < length + 2 + size) {
      taken->bytes.resize(2 * (length + 2 + size));
    }
    uint8_t *at = taken->bytes.data() + length;
    at[0] = (uint8_t)getRegisterDataType(regist);
    at[1] = (uint8_t)getRegisterTag(regist);
    if(size != 0) {
      memcpy(at + 2, data, size);
    }
    length += 2 + size;
    taken->ends[i] = length;
  }
  taken->length = length;
}

// The first register whose bytes differ, or -1.
int firstChangedRegister(const std::vector<calcRegister_t> &registers, const registerBytes_t &before, const registerBytes_t &after) {
  if(before.length == after.length && memcmp(before.bytes.data(), after.bytes.data(), before.length) == 0) {
    return -1;
  }
  size_t start = 0;
  for(size_t i = 0; i < registers.size(); i++) {
    if(before.ends[i] != after.ends[i] || memcmp(before.bytes.data() + start, after.bytes.data() + start, before.ends[i] - start) != 0) {
      return registers[i];
    }
    start = before.ends[i];
  }
  return -1;
}

// What is wrong with the allocator's books, or "": the ledger adds up to the
// blocks counted as in use, the free regions are sorted, apart and between
// the reserved blocks and program memory, every block is free, in use,
// reserved, stranded or program memory, and every register's data is one
// recorded run of the register's size.
std::string ledgerFault(void) {
  if(numberOfAllocatedMemoryRegions >= MAX_ALLOCATED_REGIONS) {
    return "the ledger is full";
  }
  uint64_t recorded = 0;
  for(int32_t i = 0; i < numberOfAllocatedMemoryRegions; i++) {
    recorded += allocatedMemoryRegions[i].sizeInBlocks;
  }
  if(recorded != pelmoMemInBlocks) {
    return "the ledger holds " + std::to_string(recorded) + " blocks, the count " + std::to_string(pelmoMemInBlocks);
  }
  const uint32_t programStart = RAM_SIZE_IN_BLOCKS - programMemorySizeInBlocks();
  uint64_t free = 0;
  for(int32_t i = 0; i < numberOfFreeMemoryRegions; i++) {
    const freeMemoryRegion_t &region = freeMemoryRegions[i];
    const uint32_t end = (uint32_t)region.blockAddress + region.sizeInBlocks;
    if(region.blockAddress < RESERVED_VARIABLES_BLOCKS || end > programStart || region.sizeInBlocks == 0
       || (i + 1 < numberOfFreeMemoryRegions && end >= freeMemoryRegions[i + 1].blockAddress)) {
      return "free region " + std::to_string(i) + " at " + std::to_string(region.blockAddress) + " of " + std::to_string(region.sizeInBlocks) + " blocks is misplaced";
    }
    free += region.sizeInBlocks;
  }
  const uint64_t accounted = free + pelmoMemInBlocks + strandedMemoryInBlocks + RESERVED_VARIABLES_BLOCKS + programMemorySizeInBlocks();
  if(accounted != RAM_SIZE_IN_BLOCKS) {
    return "free, used, reserved, stranded and program blocks add up to " + std::to_string(accounted);
  }
  std::vector<calcRegister_t> registers;
  for(calcRegister_t r = 0; r < NUMBER_OF_GLOBAL_REGISTERS; r++) {
    registers.push_back(r);
  }
  for(uint16_t i = 0; i < numberOfNamedVariables; i++) {
    registers.push_back((calcRegister_t)(FIRST_NAMED_VARIABLE + i));
  }
  // The recorded size of the run at each block address (0: no run begins
  // there), set for the check and cleared after it.
  static uint16_t runSizeAt[RAM_SIZE_IN_BLOCKS];
  for(int32_t i = 0; i < numberOfAllocatedMemoryRegions; i++) {
    runSizeAt[allocatedMemoryRegions[i].blockAddress] = allocatedMemoryRegions[i].sizeInBlocks;
  }
  std::string fault;
  for(calcRegister_t r : registers) {
    void *data = getRegisterDataPointer(r);
    if(data == nullptr || !fault.empty()) {
      continue;
    }
    const uint32_t size = getRegisterFullSizeInBlocks(r);
    const uint32_t recordedSize = runSizeAt[TO_PELMOMEMPTR(data)];
    if(recordedSize != size) {
      fault = "register " + std::to_string(r) + " is " + std::to_string(size) + " blocks in a run of " + std::to_string(recordedSize);
    }
  }
  for(int32_t i = 0; i < numberOfAllocatedMemoryRegions; i++) {
    runSizeAt[allocatedMemoryRegions[i].blockAddress] = 0;
  }
  return fault;
}

// While the calculator works its texts for the console are swallowed and
// what it writes to standard error, where the allocator and the dispatcher
// complain, is kept for the checks. Only the streams change: a crash report
// of the sanitizers still reaches the terminal.
class QuietCalculator {
public:
  QuietCalculator() : sink(fopen("/dev/null", "w")), complaints(tmpfile()) {}
  ~QuietCalculator() {
    fclose(sink);
    fclose(complaints);
  }
  void hush(void) {
    fflush(stdout);
    fflush(stderr);
    out = stdout;
    err = stderr;
    stdout = sink;
    stderr = complaints;
  }
  void speak(void) {
    fflush(complaints);
    stdout = out;
    stderr = err;
  }
  // What was complained about since the last call.
  std::string takeComplaints(void) {
    std::string text;
    rewind(complaints);
    char buffer[512];
    for(size_t n; (n = fread(buffer, 1, sizeof(buffer), complaints)) > 0;) {
      text.append(buffer, n);
    }
    rewind(complaints);
    if(ftruncate(fileno(complaints), 0) != 0) {
      text += "(the complaints cannot be emptied)";
    }
    return text;
  }

  QuietCalculator(const QuietCalculator &) = delete;
  QuietCalculator &operator=(const QuietCalculator &) = delete;

private:
  FILE *sink;
  FILE *complaints;
  FILE *out = nullptr;
  FILE *err = nullptr;
};

// The first fault of an item on one pair of types, or "".
std::string sweepPair(int16_t item, uint16_t param, int x, int y, QuietCalculator &quiet) {
  static const std::vector<calcRegister_t> kept = keptRegisters();
  quiet.hush();
  setRealValue(REGISTER_T, "4");
  setRealValue(REGISTER_Z, "3");
  valueTypes[y].set(REGISTER_Y);
  valueTypes[x].set(REGISTER_X);
  static registerBytes_t before, after;
  takeRegisterBytes(kept, &before);
  lastErrorCode = ERROR_NONE;
  reallyRunFunction(item, param);
  // X and Y are written again at once: what the item left there must be
  // freeable as it is described.
  setRealValue(REGISTER_X, "1");
  setRealValue(REGISTER_Y, "2");
  quiet.speak();

  std::string fault;
  const std::string complaints = quiet.takeComplaints();
  if(!complaints.empty()) {
    fault = "complaint: " + complaints.substr(0, 400);
  }
  else if(gmpMemInBytes != 0) {
    fault = std::to_string(gmpMemInBytes) + " bytes of long integers left allocated";
  }
  else if(const std::string ledger = ledgerFault(); !ledger.empty()) {
    fault = ledger;
  }
  else if(!writesOtherRegisters(item)) {
    takeRegisterBytes(kept, &after);
    if(const int changed = firstChangedRegister(kept, before, after); changed >= 0) {
      fault = "register " + std::to_string(changed) + " changed";
    }
  }
  gmpMemInBytes = 0;  // a leak is reported once, not after every later item
  return fault;
}

// The calculator as at a start, with distinct values in the registers that
// must be kept, so that a register written by mistake shows.
void resetCalculator(QuietCalculator &quiet) {
  quiet.hush();
  doFnReset(CONFIRMED, false);
  setUnitTestModes();   // the kept registers are those around a four-level stack
  // The reset ends by running VERS, which keeps an undo copy of the
  // eight-level stack; UNDO would bring it back over the kept registers.
  thereIsSomethingToUndo = false;
  char text[16];
  for(calcRegister_t r : keptRegisters()) {
    snprintf(text, sizeof(text), "%d.25", r);
    setRealValue(r, text);
  }
  quiet.speak();
  quiet.takeComplaints();
  gmpMemInBytes = 0;
}

// The faults of an item, one line per pair of types that shows one. The
// calculator is reset before the item and after each fault.
std::vector<std::string> sweepItem(int16_t item, uint16_t param, QuietCalculator &quiet) {
  std::vector<std::string> faults;
  resetCalculator(quiet);
  for(int x = 0; x < NUMBER_OF_TYPES; x++) {
    for(int y = 0; y < NUMBER_OF_TYPES; y++) {
      const std::string fault = sweepPair(item, param, x, y, quiet);
      if(!fault.empty()) {
        faults.push_back(std::string("X ") + valueTypes[x].name + ", Y " + valueTypes[y].name + ": " + fault);
        resetCalculator(quiet);
      }
    }
  }
  return faults;
}

class ItemSweep : public testing::TestWithParam<int> {};

TEST_P(ItemSweep, EachItemOnEachPairOfTypesKeepsMemoryAndTheOtherRegisters) {
  QuietCalculator quiet;
  int swept = 0;
  for(int16_t item = (int16_t)GetParam(); item <= LAST_ITEM; item = (int16_t)(item + SHARDS)) {
    uint16_t param;
    if(isSwept(item, &param)) {
      swept++;
      for(const std::string &fault : sweepItem(item, param, quiet)) {
        ADD_FAILURE() << "item " << itemName(item) << ", " << fault;
      }
    }
  }
  EXPECT_GT(swept, 100);
}

INSTANTIATE_TEST_SUITE_P(Shards, ItemSweep, testing::Range(0, SHARDS));

}  // namespace
