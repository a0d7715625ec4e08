// Program memory and its steps walked forward and backward, the label and
// program lists, the current program, deleting steps and programs.
#include "programming/manage.h"

#include "programming/decode.h"
#include "programming/flowControl.h"
#include "core/screenRefreshMarks.h"
#include "core/temporaryInformation.h"
#include "settings/config.h"
#include "core/charString.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/programState.h"
#include "keyboard/keyboard.h"
#include "screen/screen.h"
#include "menus/softmenus.h"
#include "menus/dynamicMenus.h"
#include "menus/userMenus.h"

#include <cstdio>
#include <cstring>


// Holds the programs as one run of variable-length steps closed by two 0xFF bytes, and finds a
// step by decoding the lengths of the steps before it, since nothing in memory points backwards.
// The label and program lists index that run with raw pointers, so a deletion is followed by
// scanLabelsAndPrograms, and a move of the region by moveProgramPointers. The cursor is kept
// twice, as the pointer currentStep and as a step number local to the current program; code that
// changes memory keeps the number and derives the pointer from it again. Bytes can be checked with
// checkProgramBytes first, because the walking functions know no upper bound.
uint32_t       freeProgramBytes              = 0;
// Entry n - 1 describes program n, so programList[currentProgramNumber] is the program after the
// current one and exists only while currentProgramNumber < numberOfPrograms.
programList_t *programList                   = nullptr;
uint16_t       numberOfPrograms              = 1;
uint16_t       currentProgramNumber          = 1;
uint8_t       *beginOfCurrentProgram         = nullptr;
uint8_t       *endOfCurrentProgram           = nullptr;
uint8_t       *currentStep                   = nullptr;
// Counts from 1 within the current program, unlike the step numbers in the lists, which run on
// through the whole of program memory.
uint16_t       currentLocalStepNumber        = 1;
uint8_t       *firstDisplayedStep            = nullptr;
uint16_t       firstDisplayedLocalStepNumber = 0;
bool           pemCursorIsZerothStep         = false;
bool           programListEnd                = false;
bool           lastProgramListEnd            = false;
uint32_t       decodedIntegerBase;           // 0 at start, as RESET sets it
uint8_t        editingLiteralType            = 0;
uint32_t       tamOverPemYPos                = 0;

// Block counts the lists were allocated with (the allocator gives one block
// for a request of zero).
static uint32_t labelListBlocks   = 0;
static uint32_t programListBlocks = 0;
// The program list when no list could be allocated: one program from the
// start of memory, so that nothing ever points into freed blocks.
static programList_t fallbackProgramList;

// One past the last byte of RAM, which is also where program memory ends: the free bytes are
// measured from the end marker up to here.
static uint8_t *endOfRam(void) {
  return (uint8_t *)(ram + RAM_SIZE_IN_BLOCKS);
}

static void writeEmptyProgramMemory(void);

void initProgramMemory(void) {
  // The allocator was laid out anew: the old lists are gone with it.
  labelList = nullptr;
  // Must be null before the scan below, because scanLabelsAndPrograms hands any list it still
  // finds to the allocator, which no longer knows those blocks.
  programList = nullptr;
  labelListBlocks = 0;
  programListBlocks = 0;
  numberOfLabels = 0;
  numberOfPrograms = 1;
  writeEmptyProgramMemory();
  pemCursorIsZerothStep = false;
  scanLabelsAndPrograms();
}

// Program memory holding one empty program: END and the end marker, no
// free byte, the cursor on the END. The lists are rebuilt by the caller.
static void writeEmptyProgramMemory(void) {
  beginOfProgramMemory[0] = 0x85;
  beginOfProgramMemory[1] = 0xB2;
  beginOfProgramMemory[2] = 0xFF;
  beginOfProgramMemory[3] = 0xFF;
  // This is the address of the end marker itself, not of the byte after it. The marker's two bytes
  // account for the + 2 and - 2 wherever sizes are computed from this pointer.
  firstFreeProgramByte = beginOfProgramMemory + 2;
  freeProgramBytes = 0;
  programRunStop = PGM_STOPPED;
  currentStep = beginOfProgramMemory;
  firstDisplayedStep = beginOfProgramMemory;
  beginOfCurrentProgram = beginOfProgramMemory;
  endOfCurrentProgram = firstFreeProgramByte;
  currentProgramNumber = 1;
  currentLocalStepNumber = 1;
  firstDisplayedLocalStepNumber = 0;
}

// ---------------------------------------------------------------------------
// Reading steps
// ---------------------------------------------------------------------------

uint16_t getOpAtStep(const uint8_t *step, uint8_t **parameter) {
  uint16_t op = step[0];
  const uint8_t *after = step + 1;
  // A set top bit means a two-byte opcode: its low seven bits are the high part. The END written
  // above, 0x85 0xB2, gives (0x05 << 8) | 0xB2 = 0x5B2 = 1458, and the parameter starts at step +
  // 2.
  if(op & 0x80) {
    op = (uint16_t)(((op & 0x7F) << 8) | step[1]);
    after = step + 2;
  }
  if(parameter != nullptr) {
    *parameter = (uint8_t *)after;
  }
  return op;
}

uint16_t getParamKind(uint16_t op) {
  // Keeps a damaged opcode from indexing past the item table; callers then see a kind that takes
  // no parameter.
  if(op > LAST_ITEM) {
    return PARAM_DISABLED;
  }
  return (uint16_t)((indexOfItems[op].status & PTP_STATUS) >> 9);
}

// The length byte does not count itself: a length of 3 leads to lengthByte + 4.
static uint8_t *afterName(uint8_t *lengthByte) {
  return lengthByte + 1 + lengthByte[0];
}

// Passing item 0 matters only for PARAM_NUMBER_16, the one kind whose length depends on the item;
// use countOpBytesOfItem there.
uint8_t *countOpBytes(uint8_t *step, uint16_t paramMode) {
  return countOpBytesOfItem(step, paramMode, 0);
}

// A parameter beyond its kind's own values: a register pointer (one byte
// more), a variable pointer or, where the kind takes one, a name (their
// counted bytes); anything else is invalid.
static uint8_t *countPointerOrNameBytes(uint8_t *step, bool named, const char *caseName) {
  const uint8_t p = step[0];
  if(p == INDIRECT_REGISTER) {
    return step + 2;
  }
  // Layout is the kind byte, a length byte and the name, so the count starts at step + 1.
  if((named && p == STRING_LABEL_VARIABLE) || p == INDIRECT_VARIABLE) {
    return afterName(step + 1);
  }
  printf("\nIn function countOpBytes: case %s, %u is not a valid parameter!\n", caseName, p);
  return nullptr;
}

// Despite the name the result is an address, the byte after the parameter, or null when the first
// byte is not valid for the kind. Here step points at the parameter, not at the opcode. Nothing is
// checked against the end of memory; checkParameter adds that.
uint8_t *countOpBytesOfItem(uint8_t *step, uint16_t paramMode, uint16_t op) {
  const uint8_t p = step[0];
  switch(paramMode) {
    case PARAM_DECLARE_LABEL:
      if(p <= LAST_LOCAL_LABEL) {
        return step + 1;
      }
      if(p == STRING_LABEL_VARIABLE) {
        return afterName(step + 1);
      }
      printf("\nIn function countOpBytes case PARAM_DECLARE_LABEL: opParam %u is not a valid label!\n", p);
      return nullptr;

    case PARAM_LABEL:
      if(p <= LAST_LOCAL_LABEL) {
        return step + 1;
      }
      return countPointerOrNameBytes(step, true, "PARAM_LABEL");

    case PARAM_REGISTER:
      if(p <= 224) {
        return step + 1;
      }
      return countPointerOrNameBytes(step, true, "PARAM_REGISTER");

    case PARAM_FLAG:
      // Flags have two direct ranges, 0 to 143 and 211 to 224. A system flag takes a second byte
      // holding its number, and the other values must be an indirect form, as names are not
      // accepted here.
      if(p <= 143 || (p >= 211 && p <= 224)) {
        return step + 1;
      }
      if(p == SYSTEM_FLAG_NUMBER) {
        return step + 2;
      }
      return countPointerOrNameBytes(step, false, "PARAM_FLAG");

    case PARAM_NUMBER_8:
      if(p <= 249) {
        return step + 1;
      }
      return countPointerOrNameBytes(step, false, "PARAM_NUMBER");

    case PARAM_NUMBER_16:
      // The number normally fills two bytes. An indirect register is two bytes as well and needs
      // no case of its own, so only a variable name changes the length. For the items that
      // isFunctionOldParam16 picks, the first byte is always part of the number, even if it equals
      // INDIRECT_VARIABLE.
      if(!isFunctionOldParam16(op) && p == INDIRECT_VARIABLE) {
        return afterName(step + 1);
      }
      return step + 2;

    case PARAM_COMPARE:
      if(p <= 224 || p == VALUE_0 || p == VALUE_1) {
        return step + 1;
      }
      return countPointerOrNameBytes(step, true, "PARAM_COMPARE");

    case PARAM_NUMBER_8_16:
      if(p <= 249) {
        return step + 1;
      }
      if(p == CNST_BEYOND_250) {
        return step + 2;
      }
      return countPointerOrNameBytes(step, false, "PARAM_NUMBER");

    case PARAM_SKIP_BACK:
    // Every byte value is valid for these two kinds, so the codes for names and indirection have
    // no special meaning here. checkParameter excludes both kinds for the same reason.
    case PARAM_SHUFFLE:
      return step + 1;

    case PARAM_MENU:
      return countPointerOrNameBytes(step, true, "PARAM_MENU");

    default:
      printf("\nIn function countOpBytes: paramMode %u is not valid!\n", paramMode);
      return nullptr;
  }
}

// Expects the address of the literal's type byte and returns the byte after the literal, or null
// for an unknown type. Binary forms have a fixed size (a real is 1 type byte and 16 data bytes);
// string forms carry their length.
uint8_t *countLiteralBytes(uint8_t *step) {
  switch(step[0]) {
    case BINARY_SHORT_INTEGER:
      return step + 10;
    case BINARY_REAL34:
      return step + 17;
    case BINARY_COMPLEX34:
      return step + 33;
    case STRING_SHORT_INTEGER:
      // A typed short integer has its base between type and length, so the length is the third
      // byte: two digits take 3 + 2 = 5 bytes.
      return step + 3 + step[2];
    case STRING_LONG_INTEGER: case STRING_REAL34: case STRING_COMPLEX34: case STRING_TIME: case STRING_DATE:
    case STRING_ANGLE_RADIAN: case STRING_ANGLE_GRAD: case STRING_ANGLE_DEGREE: case STRING_ANGLE_DMS: case STRING_ANGLE_MULTPI:
    case STRING_LABEL_VARIABLE:
      return step + 2 + step[1];
    default:
      printf("\nERROR: in countLiteralBytes() %u is not an acceptable parameter for ITM_LITERAL!\n", step[0]);
      printf("At address ram + %u\n", (unsigned)(step - (uint8_t *)ram));
      return nullptr;
  }
}

// Decodes one opcode with its parameter and returns what follows. For most items that is the next
// step, but for PARAM_KEYG_KEYX it is the embedded second instruction, since only the key number
// is passed over.
uint8_t *findKey2ndParam(uint8_t *step) {
  if(step == nullptr) {
    printf("\nIn function findKey2ndParam: NULL step pointer!");
    return nullptr;
  }
  uint8_t *parameter;
  const uint16_t op = getOpAtStep(step, &parameter);
  // Nothing follows the end marker; the null makes a walk stop there, because isAtEndOfPrograms
  // takes null as the end.
  if(op == END_MARKER_OPCODE) {
    return nullptr;
  }
  if(op > LAST_ITEM) {
    printf("\nIn function findKey2ndParam: item %u is beyond the item table!", op);
    return nullptr;
  }
  const uint16_t kind = getParamKind(op);
  switch(kind) {
    case PARAM_NONE:
    case PARAM_DISABLED:
      return parameter;
    case PARAM_KEYG_KEYX:
      return countOpBytesOfItem(parameter, PARAM_NUMBER_8, op);
    case PARAM_LITERAL:
    case PARAM_REM:
      return countLiteralBytes(parameter);
    default:
      return countOpBytesOfItem(parameter, kind, op);
  }
}

uint8_t *findNextStep(uint8_t *step) {
  if(step == nullptr) {
    printf("\nIn function findNextStep: NULL step pointer!");
    return nullptr;
  }
  const uint16_t op = getOpAtStep(step, nullptr);
  // Such a step holds a key number and then a complete GTO or XEQ with its label. The first call
  // stops at that inner opcode, the second reads it like a step of its own and so reaches the true
  // end.
  if(op <= LAST_ITEM && getParamKind(op) == PARAM_KEYG_KEYX) {
    uint8_t *second = findKey2ndParam(step);
    return second == nullptr ? nullptr : findKey2ndParam(second);
  }
  return findKey2ndParam(step);
}

// Steps can only be read forwards, so this walks from a known boundary until the next step is the
// target. The last label whose following step lies before the target shortens the walk. At the
// start of memory the step itself is returned, so callers going backwards must compare to notice
// that they have arrived.
uint8_t *findPreviousStep(uint8_t *step) {
  if(step == beginOfProgramMemory) {
    return step;
  }
  uint8_t *walk = beginOfProgramMemory;
  if(labelList != nullptr) {
    for(uint16_t i = 0; i < numberOfLabels; i++) {
      // The comparison has to be strict: instructionPointer is the step after the label, and if
      // that is the target, the answer is the LBL itself, which a walk starting at the target
      // would miss. Stopping at the first larger entry relies on the list being in memory order.
      if(labelList[i].instructionPointer < step) {
        walk = labelList[i].instructionPointer;
      }
      else {
        break;
      }
    }
  }
  uint8_t *previous = walk;
  while(walk != nullptr && walk < step) {
    previous = walk;
    walk = findNextStep(walk);
    if(walk == step) {
      return previous;
    }
  }
  // Reached when step is not on a step boundary or a step on the way cannot be decoded; the last
  // step found before it is returned.
  printf("\nIn function findPreviousStep: passed target without finding it!");
  return previous;
}

bool checkOpCodeOfStep(const uint8_t *step, uint16_t op) {
  if(step == nullptr) {
    return false;
  }
  if(op < 128) {
    return step[0] == op;
  }
  // Inverse of the two-byte form in getOpAtStep. The top bit is tested separately so that a
  // one-byte opcode with the same low bits does not match.
  return (step[0] & 0x80) && (step[0] & 0x7F) == (op >> 8) && step[1] == (op & 0xFF);
}

bool isAtEndOfProgram(const uint8_t *step) {
  return checkOpCodeOfStep(step, ITM_END);
}

bool isAtEndOfPrograms(const uint8_t *step) {
  // Null counts as the end so that loops over findNextStep finish when a step cannot be decoded,
  // instead of reading through a null pointer.
  return step == nullptr || (step[0] == 0xFF && step[1] == 0xFF);
}

// Always terminates text and cuts longer text to size - 1 bytes, counted in bytes and not in
// glyphs. size must be at least 1.
void copyCountedText(const uint8_t *lengthByte, char *text, size_t size) {
  size_t length = lengthByte[0];
  if(length >= size) {
    length = size - 1;
  }
  memcpy(text, lengthByte + 1, length);
  text[length] = 0;
}

void getStringLabelOrVariableName(const uint8_t *stringAddress) {
  copyCountedText(stringAddress, tmpStringLabelOrVariableName, sizeof(tmpStringLabelOrVariableName));
}

// Whether a name of `length` bytes starting at name is a sequence of whole
// glyphs (a lead byte of 0x80 or more takes one more byte).
static bool isWholeGlyphName(const uint8_t *name, uint32_t length) {
  if(length == 0) {
    return false;
  }
  for(uint32_t i = 0; i < length;) {
    i += (name[i] & 0x80) ? 2 : 1;
    // A lead byte at the very end takes i past the length: for 0x41 0x83 with length 2, i goes to
    // 1 and then to 3, so the name is refused.
    if(i > length) {
      return false;
    }
  }
  return true;
}

// Checks one parameter of kind `kind` at p, not beyond end; answers the
// byte after it or null.
static uint8_t *checkParameter(uint8_t *p, const uint8_t *end, uint16_t kind, uint16_t op) {
  if(p >= end) {
    return nullptr;
  }
  // The codes from 250 up (and every 16-bit number) take the next byte too:
  // a parameter cut after its first byte is refused before it is counted.
  if((p[0] >= CNST_BEYOND_250 || kind == PARAM_NUMBER_16) && p + 1 >= end) {
    return nullptr;
  }
  // The length byte of a name is known to be inside the range by now, but the name may still run
  // past it. The address is only compared with end, and the name's bytes are read after that.
  uint8_t *after = countOpBytesOfItem(p, kind, op);
  if(after == nullptr || after > end) {
    return nullptr;
  }
  // Only where the kind gives these two codes their name meaning are the bytes after them a
  // counted name. In a plain 16-bit number, a skip count or a shuffle the same values are data and
  // must not be checked as text.
  const bool named = (p[0] == STRING_LABEL_VARIABLE || p[0] == INDIRECT_VARIABLE) && !(kind == PARAM_NUMBER_16 && isFunctionOldParam16(op))
                     && kind != PARAM_SKIP_BACK && kind != PARAM_SHUFFLE && !(kind == PARAM_NUMBER_16 && p[0] == STRING_LABEL_VARIABLE);
  if(named && !isWholeGlyphName(p + 2, p[1])) {
    return nullptr;
  }
  const bool indirect = p[0] == INDIRECT_REGISTER && kind != PARAM_SKIP_BACK && kind != PARAM_SHUFFLE && !(kind == PARAM_NUMBER_16 && isFunctionOldParam16(op));
  // The register behind an indirection has the same upper limit, 224, as a direct one.
  if(indirect && p[1] > 224) {
    return nullptr;
  }
  if(kind == PARAM_FLAG && p[0] == SYSTEM_FLAG_NUMBER && p[1] > 127) {
    return nullptr;
  }
  return after;
}

// Answers whether count bytes from step are whole, valid steps ending exactly at the last byte. It
// changes nothing, and a count of 0 is accepted. Each header byte is tested against end before the
// counting functions read it, as they do not know where the data stops.
bool checkProgramBytes(uint8_t *step, uint32_t count) {
  const uint8_t *end = step + count;
  while(step < end) {
    if((step[0] & 0x80) && step + 1 >= end) {
      return false;
    }
    uint8_t *parameter;
    const uint16_t op = getOpAtStep(step, &parameter);
    // Stricter than findKey2ndParam, which still accepts LAST_ITEM itself. Disabled items are
    // likewise refused below although a walk would step over them.
    if(op > LAST_ITEM || op == LAST_ITEM) {
      return false;
    }
    const uint16_t kind = getParamKind(op);
    uint8_t *next = nullptr;
    switch(kind) {
      case PARAM_NONE:
        next = parameter;
        break;
      case PARAM_DISABLED:
        return false;
      case PARAM_LITERAL:
      case PARAM_REM: {
        if(parameter >= end) {
          return false;
        }
        const uint8_t type = parameter[0];
        if(kind == PARAM_REM && type != STRING_LABEL_VARIABLE) {
          return false;
        }
        // Type, base and length must all be present before countLiteralBytes reads the length from
        // the third byte; the base must be 2 to 16.
        if(type == STRING_SHORT_INTEGER && (parameter + 2 >= end || parameter[1] < 2 || parameter[1] > 16)) {
          return false;
        }
        if(type == BINARY_SHORT_INTEGER && (parameter + 1 >= end || parameter[1] < 2 || parameter[1] > 16)) {
          return false;
        }
        // The remaining types keep their length in the second byte. An unknown type also passes
        // this test and is refused when countLiteralBytes returns null.
        if(type != BINARY_SHORT_INTEGER && type != BINARY_REAL34 && type != BINARY_COMPLEX34 && parameter + 1 >= end) {
          return false;
        }
        next = countLiteralBytes(parameter);
        break;
      }
      case PARAM_KEYG_KEYX: {
        // The key number is 1 to 21 or an indirect one.
        if(parameter < end && parameter[0] < 250 && (parameter[0] < 1 || parameter[0] > 21)) {
          return false;
        }
        uint8_t *afterKey = checkParameter(parameter, end, PARAM_NUMBER_8, op);
        // The inner instruction must be a GTO or XEQ, both read as one-byte opcodes, so its label
        // begins at afterKey + 1.
        if(afterKey == nullptr || afterKey >= end || (afterKey[0] != ITM_GTO && afterKey[0] != ITM_XEQ)) {
          return false;
        }
        next = checkParameter(afterKey + 1, end, PARAM_LABEL, afterKey[0]);
        break;
      }
      default:
        next = checkParameter(parameter, end, kind, op);
        break;
    }
    // Catches literals in particular: countLiteralBytes returns an address computed from the
    // length alone, which may lie beyond end.
    if(next == nullptr || next > end) {
      return false;
    }
    step = next;
  }
  return true;
}

// ---------------------------------------------------------------------------
// The lists
// ---------------------------------------------------------------------------

static bool isEndFollowedByMarker(uint8_t *step) {
  // An END directly before the marker closes the last program and starts no new one. END END
  // marker therefore holds two programs: the first END has a step after it, the second does not.
  uint8_t *next = findNextStep(step);
  return isAtEndOfPrograms(next);
}

static void freeLists(void) {
  if(labelList != nullptr) {
    freePelmoBlocks(labelList, labelListBlocks);
  }
  // The fallback entry is static storage and must never be given to the allocator.
  if(programList != nullptr && programList != &fallbackProgramList) {
    freePelmoBlocks(programList, programListBlocks);
  }
  labelList = nullptr;
  programList = nullptr;
}

// Takes both lists, or neither (false).
static bool allocateLists(uint32_t labelBlocks, uint32_t programBlocks, labelList_t **labels, programList_t **programs) {
  *labels = (labelList_t *)allocPelmoBlocks(labelBlocks);
  *programs = *labels == nullptr ? nullptr : (programList_t *)allocPelmoBlocks(programBlocks);
  // Null here means that either request failed; if the labels were obtained, they go back so that
  // the caller owns nothing.
  if(*programs == nullptr) {
    if(*labels != nullptr) {
      freePelmoBlocks(*labels, labelBlocks);
    }
    return false;
  }
  return true;
}

// Rebuilds the index in two passes, one to count and one to fill, then refreshes the free byte
// count, the current program and the first displayed step. It does not move currentStep but uses
// it to find the current program, so the pointer must lie in the present memory. Callers that
// shift steps set the cursor again afterwards.
void scanLabelsAndPrograms(void) {
  // 1. Count labels and programs.
  uint32_t labels = 0;
  uint32_t programs = 1;
  uint8_t *step = beginOfProgramMemory;
  uint8_t *last = step;
  while(!isAtEndOfPrograms(step)) {
    if(step[0] == ITM_LBL) {
      labels++;
    }
    else if(isAtEndOfProgram(step) && !isEndFollowedByMarker(step)) {
      programs++;
    }
    last = step;
    step = findNextStep(step);
  }
  (void)last;

  // 2. The new lists are taken before the old ones are given back; when that
  //    fails, the old ones are given back and the allocation tried again.
  const uint32_t newLabelBlocks = TO_BLOCKS(labels * sizeof(labelList_t));
  const uint32_t newProgramBlocks = TO_BLOCKS(programs * sizeof(programList_t));
  labelList_t *newLabels;
  programList_t *newPrograms;
  const bool taken = allocateLists(newLabelBlocks, newProgramBlocks, &newLabels, &newPrograms);
  freeLists();
  // The first attempt ran with the old lists still allocated; now that freeLists has returned
  // their blocks, the same request may fit.
  if(!taken && !allocateLists(newLabelBlocks, newProgramBlocks, &newLabels, &newPrograms)) {
    lastErrorCode = ERROR_RAM_FULL;
    numberOfLabels = 0;
    numberOfPrograms = 1;
    fallbackProgramList.step = 1;
    fallbackProgramList.instructionPointer = beginOfProgramMemory;
    programList = &fallbackProgramList;
    firstFreeProgramByte = step == nullptr ? firstFreeProgramByte : step;
    freeProgramBytes = (uint32_t)(endOfRam() - firstFreeProgramByte - 2);
    return;
  }
  labelList = newLabels;
  programList = newPrograms;
  labelListBlocks = newLabelBlocks;
  programListBlocks = newProgramBlocks;
  numberOfLabels = (uint16_t)labels;
  numberOfPrograms = (uint16_t)programs;

  // 3. Fill them.
  int32_t counter = 1;
  uint16_t program = 1;
  uint16_t labelIndex = 0;
  uint16_t programIndex = 1;
  programList[0].step = 1;
  programList[0].instructionPointer = beginOfProgramMemory;
  step = beginOfProgramMemory;
  while(!isAtEndOfPrograms(step)) {
    uint8_t *next = findNextStep(step);
    if(step[0] == ITM_LBL && labelIndex < labels) {
      labelList_t *entry = labelList + labelIndex++;
      entry->program = (int16_t)program;
      // The sign of step tells the label kinds apart: a local label in global step 3 is stored as
      // -3, a global one as 3. labelPointer follows suit, pointing at the label number of a local
      // label or at the length byte of a global name. _clearProgram and listLabelsAndPrograms
      // depend on this.
      if(step[1] <= LAST_LOCAL_LABEL) {
        entry->step = -counter;
        entry->labelPointer = step + 1;
      }
      else {
        entry->step = counter;
        entry->labelPointer = step + 2;
      }
      entry->instructionPointer = next;
    }
    else if(isAtEndOfProgram(step) && !isAtEndOfPrograms(next) && programIndex < programs) {
      // counter is the global number of the END just seen, so the program after it begins one step
      // later.
      programList[programIndex].step = counter + 1;
      programList[programIndex].instructionPointer = next;
      programIndex++;
      program++;
    }
    if(next == nullptr) {
      break;
    }
    counter++;
    step = next;
  }

  // 4. Free bytes after the end marker.
  if(step != nullptr && isAtEndOfPrograms(step)) {
    firstFreeProgramByte = step;
  }
  // The marker's two bytes are in use too. With one empty program in a four-byte region the marker
  // is at offset 2, giving 4 - 2 - 2 = 0 free bytes.
  freeProgramBytes = (uint32_t)(endOfRam() - firstFreeProgramByte - 2);

  defineCurrentProgramFromCurrentStep();
  defineFirstDisplayedStep();
}

// Makes program (1-based) the current one, with its first and end steps.
static void setCurrentProgram(uint16_t program) {
  // Has to be set before the size is taken, because _getProgramSize measures the program that
  // currentProgramNumber names.
  currentProgramNumber = program;
  beginOfCurrentProgram = programList[program - 1].instructionPointer;
  endOfCurrentProgram = program < numberOfPrograms ? programList[program].instructionPointer : beginOfCurrentProgram + _getProgramSize();
}

void defineCurrentProgramFromCurrentStep(void) {
  // A pointer outside program memory leaves the current program as it was. The marker's own
  // address is allowed and belongs to the last program.
  if(currentStep < beginOfProgramMemory || currentStep > firstFreeProgramByte) {
    return;
  }
  uint16_t program = 1;
  for(uint16_t i = 1; i < numberOfPrograms; i++) {
    if(programList[i].instructionPointer <= currentStep) {
      program = (uint16_t)(i + 1);
    }
  }
  setCurrentProgram(program);
}

void defineCurrentProgramFromGlobalStepNumber(int32_t globalStepNumber) {
  // Local labels store their step number negated, so the sign is dropped. With programs starting
  // at steps 1 and 8, both 9 and -9 select program 2.
  if(globalStepNumber < 0) {
    globalStepNumber = -globalStepNumber;
  }
  uint16_t program = 1;
  for(uint16_t i = 1; i < numberOfPrograms; i++) {
    if(programList[i].step <= globalStepNumber) {
      program = (uint16_t)(i + 1);
    }
  }
  setCurrentProgram(program);
}

// Numbers 0 and 1 both give the first step, which lets firstDisplayedLocalStepNumber be 0. The
// walk is not held inside the program: a number beyond its END continues into the next one and
// stops only where no further step can be found.
static uint8_t *walkSteps(uint16_t localNumber, const char *who) {
  uint8_t *step = programList[currentProgramNumber - 1].instructionPointer;
  for(uint16_t n = 1; n < localNumber; n++) {
    uint8_t *next = findNextStep(step);
    if(next == nullptr) {
      printf("\nIn function %s: findNextStep returned NULL at step %u!\n", who, n);
      break;
    }
    step = next;
  }
  return step;
}

void defineCurrentStep(void) {
  currentStep = walkSteps(currentLocalStepNumber, "defineCurrentStep");
}

void defineFirstDisplayedStep(void) {
  firstDisplayedStep = walkSteps(firstDisplayedLocalStepNumber, "defineFirstDisplayedStep");
}

// Walks the current program (the last one) from its first step to its END
// (or the end marker, or a step without successor: null); *count receives
// the number of steps walked, the last one included.
static uint8_t *walkToEndOfCurrentProgram(uint16_t *count) {
  *count = 1;
  uint8_t *step = programList[currentProgramNumber - 1].instructionPointer;
  while(!isAtEndOfPrograms(step) && !isAtEndOfProgram(step)) {
    step = findNextStep(step);
    (*count)++;
  }
  return step;
}

uint32_t _getProgramSize(void) {
  // A program with a successor ends where that one starts. The last has no such entry and is
  // walked to its END, whose two bytes are the + 2 below; an empty program thus has size 2.
  if(currentProgramNumber < numberOfPrograms) {
    return (uint32_t)(programList[currentProgramNumber].instructionPointer - programList[currentProgramNumber - 1].instructionPointer);
  }
  uint8_t *first = programList[currentProgramNumber - 1].instructionPointer;
  uint16_t count;
  uint8_t *step = walkToEndOfCurrentProgram(&count);
  if(step == nullptr) {
    return (uint32_t)(firstFreeProgramByte - first) + 2;
  }
  return (uint32_t)(step - first) + 2;
}

uint16_t getNumberOfSteps(void) {
  if(currentProgramNumber < numberOfPrograms) {
    // The END is counted: programs starting at global steps 1 and 8 give the first one 7 steps.
    return (uint16_t)(programList[currentProgramNumber].step - programList[currentProgramNumber - 1].step);
  }
  uint16_t count;
  walkToEndOfCurrentProgram(&count);
  return count;
}

// Removes the bytes from `from` up to but not including `to`; both must be step boundaries. An
// empty or reversed range does nothing. The bytes gained stay in program memory as free ones until
// leavePem returns them.
void deleteStepsFromTo(uint8_t *from, uint8_t *to) {
  if(to <= from) {
    return;
  }
  const uint32_t count = (uint32_t)(to - from);
  // The ranges overlap, hence memmove, and the + 2 carries the end marker along. With the marker
  // at offset 20, removing 5 to 7 moves 20 + 2 - 8 = 14 bytes and puts the marker at 17.
  memmove(from, to, (size_t)(firstFreeProgramByte + 2 - to));
  firstFreeProgramByte -= count;
  freeProgramBytes += count;
  scanLabelsAndPrograms();
}

void deleteStepUnderCursor(void) {
  uint8_t *next = findNextStep(currentStep);
  // On the end marker there is no next step, so nothing is deleted.
  if(next == nullptr) {
    return;
  }
  const uint16_t localStep = currentLocalStepNumber;
  deleteStepsFromTo(currentStep, next);
  currentLocalStepNumber = localStep;
  // The number stays the same, so the cursor lands on the step that slid into the gap. Deleting an
  // END joins the next program to this one, and that step is then the former first step of the
  // next program.
  defineCurrentStep();
}

// Program memory moved by `moved` bytes: every pointer into it follows.
static void moveProgramPointers(ptrdiff_t moved) {
  if(currentStep != nullptr) currentStep += moved;
  if(firstDisplayedStep != nullptr) firstDisplayedStep += moved;
  if(beginOfCurrentProgram != nullptr) beginOfCurrentProgram += moved;
  if(endOfCurrentProgram != nullptr) endOfCurrentProgram += moved;
  // Both addresses of a label point into program memory and have to move together. The loop over
  // programs also covers the fallback entry when it is in use.
  for(uint16_t i = 0; labelList != nullptr && i < numberOfLabels; i++) {
    labelList[i].labelPointer += moved;
    labelList[i].instructionPointer += moved;
  }
  for(uint16_t i = 0; programList != nullptr && i < numberOfPrograms; i++) {
    programList[i].instructionPointer += moved;
  }
}

// needed is the total of free bytes wanted, not the amount to add. On success program memory may
// have moved, so a caller must read its own pointers into it again; on failure an error is shown.
bool makeRoomInProgramMemory(uint32_t needed) {
  if(needed <= freeProgramBytes) {
    return true;
  }
  const uint32_t current = programMemorySizeInBlocks();
  const uint32_t used = TO_BYTES(current) - freeProgramBytes;
  // Worked with four-byte blocks: 10 blocks with 2 bytes free use 38, so 5 needed bytes make 43,
  // which takes 11 blocks and leaves 2 + 4 = 6 free.
  const uint32_t wanted = TO_BLOCKS(used + needed);
  uint8_t *oldBegin = beginOfProgramMemory;
  // The limit is tested first because the cast to uint16_t would otherwise cut a larger block
  // count.
  if(wanted > RAM_SIZE_IN_BLOCKS || !resizeProgramMemory((uint16_t)wanted)) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "program memory cannot grow by %u bytes", (unsigned)(needed - freeProgramBytes));
    moreInfoOnError("In function makeRoomInProgramMemory:", errorMessage, nullptr, nullptr);
    return false;
  }
  freeProgramBytes += TO_BYTES(wanted - current);
  moveProgramPointers(beginOfProgramMemory - oldBegin);
  return true;
}

// Returns whole free blocks to the allocator and keeps the remainder: 11 free bytes give back 2
// blocks and leave 3. If the resize fails, nothing has changed.
void leavePem(void) {
  if(freeProgramBytes < 4) {
    return;
  }
  const uint16_t localStep = currentLocalStepNumber;
  const uint16_t program = currentProgramNumber;
  const uint16_t firstDisplayed = firstDisplayedLocalStepNumber;
  const uint32_t blocks = freeProgramBytes / 4;
  const uint32_t current = programMemorySizeInBlocks();
  uint8_t *oldBegin = beginOfProgramMemory;
  if(!resizeProgramMemory((uint16_t)(current - blocks))) {
    return;
  }
  freeProgramBytes -= TO_BYTES(blocks);
  // Comes before the scan, which compares currentStep with the addresses of the programs and needs
  // it in the moved region.
  moveProgramPointers(beginOfProgramMemory - oldBegin);
  scanLabelsAndPrograms();
  currentLocalStepNumber = localStep;
  // defineCurrentStep and defineFirstDisplayedStep count from the start of this program, so the
  // number must be set before they run.
  currentProgramNumber = program <= numberOfPrograms ? program : numberOfPrograms;
  firstDisplayedLocalStepNumber = firstDisplayed;
  defineCurrentStep();
  defineFirstDisplayedStep();
  defineCurrentProgramFromCurrentStep();
}

void fnClPAll(uint16_t confirmation) {
  if(confirmation == NOT_CONFIRMED) {
    // Registers this same function for the confirmation and returns without touching the programs.
    setConfirmationMode(fnClPAll);
    return;
  }
  // no key or menu slot keeps the XEQ of a label that goes
  removeUserItemAssignments(ITM_XEQ, "");
  // Program memory becomes one block; the free region below takes the rest.
  if(!resizeProgramMemory(1)) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    return;
  }
  // Needs no moveProgramPointers after the resize: the cursor and program bounds are set anew
  // here, and the scan replaces the lists without following their old addresses.
  writeEmptyProgramMemory();
  temporaryInformation = TI_NO_INFO;
  scanLabelsAndPrograms();
  temporaryInformation = TI_DEL_ALL_PRGMS;
  screenUpdatingMode = SCRUPD_AUTO;
}

// Deletes the current program. Returns 1 when it was the only one and all of program memory was
// reset, otherwise 0; fnClP uses this to decide where the cursor goes.
uint16_t _clearProgram(void) {
  if((beginOfCurrentProgram == beginOfProgramMemory && endOfCurrentProgram >= firstFreeProgramByte) || isAtEndOfPrograms(endOfCurrentProgram)) {
    if(numberOfPrograms == 1) {
      fnClPAll(CONFIRMED);
      return 1;
    }
  }
  // the XEQ of each global label of the program leaves keys and menu slots
  for(uint16_t i = 0; i < numberOfLabels; i++) {
    // Must run before the deletion, as the names are read from program memory. A positive step
    // marks the global labels.
    if(labelList[i].program == currentProgramNumber && labelList[i].step > 0) {
      char name[16];
      copyNameOnGlyphBoundary(name, (const char *)labelList[i].labelPointer + 1, labelList[i].labelPointer[0], DYNAMIC_MENU_NAME_BYTES);
      removeUserItemAssignments(ITM_XEQ, name);
    }
  }
  const uint16_t n = currentProgramNumber;
  goToPgmStep(n, 1);
  firstDisplayedLocalStepNumber = 0;
  uint8_t *to = endOfCurrentProgram;
  if(n == numberOfPrograms) {
    // The last program keeps its END, so it remains as an empty program and the count is
    // unchanged. Any other program goes with its END, and the next one takes over its number.
    to = endOfCurrentProgram - 2;
  }
  deleteStepsFromTo(beginOfCurrentProgram, to);
  goToPgmStep(n <= numberOfPrograms ? n : numberOfPrograms, 1);
  return 0;
}

void fnClP(uint16_t label) {
  const uint16_t p0 = currentProgramNumber;
  const uint16_t s0 = currentLocalStepNumber;
  // Leaves the pending subroutine levels before steps disappear. The returns can move the cursor,
  // which is why p0 and s0 are saved first and restored afterwards.
  while(currentSubroutineLevelData->subroutineLevel != 0) {
    fnReturn(0);
  }
  fnReturn(0);
  goToPgmStep(p0, s0);

  // Label 0 stands for the program the cursor is in; otherwise fnGoto moves to the label's
  // program, which makes it the one _clearProgram deletes.
  if(label == 0) {
    if(_clearProgram() == 1 && p0 < 2) {
      fnGotoDot(1);
    }
    return;
  }
  if(label < FIRST_LABEL || label > LAST_LABEL) {
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "label %u is not a global label", label);
    moreInfoOnError("In function fnClP:", errorMessage, nullptr, nullptr);
    return;
  }
  fnGoto(label);
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  const uint16_t p = currentProgramNumber;
  if(_clearProgram() == 0) {
    if(p != p0) {
      // Removing an earlier program lowers the numbers of those after it: with the cursor in
      // program 3 and program 1 deleted, it returns to program 2 at the same local step. A later
      // program leaves the number alone.
      goToPgmStep(p < p0 ? (uint16_t)(p0 - 1) : p0, s0);
    }
  }
  else if(p0 < 2) {
    fnGotoDot(1);
  }
}

// ---------------------------------------------------------------------------
// Console dumps
// ---------------------------------------------------------------------------

void listPrograms(void) {
  char utf8[TMP_STR_LENGTH];
  printf("\nProgram listing");
  uint16_t program = 0;
  uint16_t stepInProgram = 0;
  uint8_t *step = beginOfProgramMemory;
  while(!isAtEndOfPrograms(step)) {
    // program is still the zero-based index of the next program to meet, and the increment below
    // turns it into the printed number, starting at 1.
    if(program < numberOfPrograms && step == programList[program].instructionPointer) {
      if(program != 0) {
        printf("\n------------------------------------------------------------");
      }
      printf("\nPgm Step   Bytes         OP");
      program++;
      stepInProgram = 0;
    }
    stepInProgram++;
    uint8_t *next = findNextStep(step);
    // Without a following step the length is unknown, so just the two opcode bytes are dumped.
    const uint32_t bytes = next == nullptr ? 2 : (uint32_t)(next - step);
    decodeOneStep(step);
    stringToUtf8(tmpString, utf8, sizeof(utf8));
    const bool flush = (step[0] == ITM_LBL || isAtEndOfProgram(step));
    printf("\n%02d  %4d  ", program, stepInProgram);
    for(uint32_t i = 0; i < bytes; i++) {
      printf(" %02x", step[i]);
      // A longer step prints its text after the fourth byte, and its other bytes continue on lines
      // of four below.
      if(i == 3 && bytes > 4) {
        printf("%s%s", flush ? "" : "   ", utf8);
      }
      if(i > 3 && (i + 1) % 4 == 0 && i + 1 < bytes) {
        printf("\n          ");
      }
    }
    if(bytes <= 4) {
      // Pads short steps to four byte columns so that the texts line up: 1 byte gets 3 blanks
      // columns, 2 bytes get 2, and 4 bytes get none.
      for(uint32_t i = 0; i < 4 - ((bytes - 1) % 4) - 1; i++) {
        printf("   ");
      }
      printf("%s%s", flush ? "" : "   ", utf8);
    }
    if(next == nullptr) {
      break;
    }
    step = next;
  }
  printf("\n");
}

void listLabelsAndPrograms(void) {
  char utf8[TMP_STR_LENGTH];
  printf("\nContent of labelList\nnum program  step label\n");
  for(uint16_t i = 0; i < numberOfLabels; i++) {
    printf("%3d%8d%6d ", i, labelList[i].program, (int)labelList[i].step);
    if(labelList[i].step > 0) {
      getStringLabelOrVariableName(labelList[i].labelPointer);
      stringToUtf8(tmpStringLabelOrVariableName, utf8, sizeof(utf8));
      printf("'%s'\n", utf8);
    }
    else {
      const uint8_t l = labelList[i].labelPointer[0];
      if(l <= 99) {
        printf("%02d\n", l);
      }
      else {
        // Local labels from 100 are letters: 100 - 35 = 65 is 'A' and 111 gives 'L', while 112 -
        // 15 = 97 starts again at 'a'.
        printf("%c\n", l <= 111 ? l - 35 : l - 15);
      }
    }
  }
  printf("\nContent of programList\nprogram  step OP\n");
  for(uint16_t i = 0; i < numberOfPrograms; i++) {
    decodeOneStep(programList[i].instructionPointer);
    stringToUtf8(tmpString, utf8, sizeof(utf8));
    printf("%7d %5d %s\n", i, (int)programList[i].step, utf8);
  }
}
