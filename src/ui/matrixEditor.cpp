#include "ui/matrixEditor.h"

#include "core/calculatorSettings.h"
#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/items.h"
#include "core/itemTable.h"
#include "core/programState.h"
#include "core/namedVariables.h"
#include "core/registers.h"
#include "core/registerValueConversions.h"
#include "core/temporaryInformation.h"
#include "display/display.h"
#include "keyboard/calcModes.h"
#include "keyboard/keyboard.h"
#include "keyboard/numberEntry.h"
#include "mathematics/matrix.h"
#include "mathematics/matrixCreation.h"
#include "mathematics/matrixIndexing.h"
#include "printing/printRegisters.h"
#include "printing/printer.h"
#include "menus/softmenus.h"
#include "screen/inputLines.h"
#include "screen/lcdTick.h"
#include "screen/matrixDisplay.h"
#include "screen/screen.h"
#include "statistics/stats.h"
#include "ui/tam.h"
#include "constants.h"

#include <cstdio>
#include <cstring>
#include <vector>

any34Matrix_t openMatrixMIMPointer = {};
uint16_t      scrollRow            = 0;
uint16_t      scrollColumn         = 0;
uint16_t      tmpRow               = 0;

// The type of the working copy, kept with it: the copy is released with the
// block count of its own type whatever the register holds meanwhile.
static bool copyIsComplex = false;

static bool copyHeld(void) {
  return openMatrixMIMPointer.real34Matrix.matrixElements != nullptr;
}

static uint16_t copyRows(void) {
  return (uint16_t)openMatrixMIMPointer.header.matrixRows;
}

static uint16_t copyCols(void) {
  return (uint16_t)openMatrixMIMPointer.header.matrixColumns;
}

// The type flag picks the free routine, so copyIsComplex must still describe the old copy when
// this runs; copyFromRegister therefore releases before it sets the flag. With the structure
// cleared afterwards, a second call frees nothing.
static void releaseCopy(void) {
  if(!copyHeld()) {
    openMatrixMIMPointer = {};
    return;
  }
  if(copyIsComplex) {
    complexMatrixFree(&openMatrixMIMPointer.complex34Matrix);
  }
  else {
    realMatrixFree(&openMatrixMIMPointer.real34Matrix);
  }
  openMatrixMIMPointer = {};
}

// A new working copy of the register's matrix, its tag in mtag.
static void copyFromRegister(calcRegister_t regist) {
  releaseCopy();
  copyIsComplex = getRegisterDataType(regist) == dtComplex34Matrix;
  if(copyIsComplex) {
    convertComplex34MatrixRegisterToComplex34Matrix(regist, &openMatrixMIMPointer.complex34Matrix);
  }
  else {
    convertReal34MatrixRegisterToReal34Matrix(regist, &openMatrixMIMPointer.real34Matrix);
  }
  openMatrixMIMPointer.header.mtag = getRegisterTag(regist) & 0x3F;
}

// The working copy into the register; with restoreTag its tag too.
static void copyToRegister(bool restoreTag) {
  if(!copyHeld() || matrixIndex == INVALID_VARIABLE) {
    return;
  }
  const uint32_t tag = openMatrixMIMPointer.header.mtag;
  if(copyIsComplex) {
    convertComplex34MatrixToComplex34MatrixRegister(&openMatrixMIMPointer.complex34Matrix, matrixIndex);
  }
  else {
    convertReal34MatrixToReal34MatrixRegister(&openMatrixMIMPointer.real34Matrix, matrixIndex);
  }
  if(restoreTag && lastErrorCode != ERROR_RAM_FULL) {
    setRegisterTag(matrixIndex, tag);
  }
}

// The element index of the cursor, brought back into the working copy.
static uint32_t cursorElement(void) {
  int32_t r = getIRegisterAsInt(true);
  int32_t c = getJRegisterAsInt(true);
  const int32_t rows = copyRows(), cols = copyCols();
  r = r < 0 ? 0 : r >= rows ? rows - 1 : r;
  c = c < 0 ? 0 : c >= cols ? cols - 1 : c;
  return (uint32_t)(r * cols + c);
}

static real34_t *realElement(void) {
  return &openMatrixMIMPointer.real34Matrix.matrixElements[cursorElement()];
}

static complex34_t *complexElement(void) {
  return &openMatrixMIMPointer.complex34Matrix.matrixElements[cursorElement()];
}

// The real working copy becomes complex (imaginary parts 0) and so does the
// register. false, with the copy as it was, when memory is short.
static bool makeCopyComplex(void) {
  if(copyIsComplex) {
    return true;
  }
  // The complex matrix is built beside the real one, and the real elements are freed only after it
  // exists, so a failed allocation loses no data. This needs room for both at once.
  complex34Matrix_t complexCopy = {};
  convertReal34MatrixToComplex34Matrix(&openMatrixMIMPointer.real34Matrix, &complexCopy);
  if(complexCopy.matrixElements == nullptr) {
    return false;  // ERROR_RAM_FULL raised
  }
  const uint32_t tag = openMatrixMIMPointer.header.mtag;
  realMatrixFree(&openMatrixMIMPointer.real34Matrix);
  openMatrixMIMPointer.complex34Matrix = complexCopy;
  openMatrixMIMPointer.header.mtag     = tag;
  copyIsComplex                        = true;
  convertComplex34MatrixToComplex34MatrixRegister(&openMatrixMIMPointer.complex34Matrix, matrixIndex);
  return lastErrorCode != ERROR_RAM_FULL;
}

// Both the mode and a held copy are required, since the mode alone does not prove that there is a
// copy: a reload in fnOldMatrix that finds no memory leaves the mode without one.
static bool worksInMimOnly(const char *function) {
  if(calcMode == CM_MIM && copyHeld()) {
    return true;
  }
  displayCalcErrorMessage(ERROR_OPERATION_UNDEFINED, REGISTER_Z, REGISTER_X);
  moreInfoOnError(function, "works in MIM only", nullptr, nullptr);
  return false;
}

static void traceElement(void) {
  printTraceMatElement();
}

static void closeEntryBuffers(void) {
  aimBuffer[0]        = 0;
  nimBufferDisplay[0] = 0;
  hideCursor();
  cursorEnabled = false;
}

// ---------------------------------------------------------------------------
// Opening, discarding, leaving
// ---------------------------------------------------------------------------

static bool isFormedVector(calcRegister_t regist) {
  if(getRegisterDataType(regist) != dtReal34Matrix) {
    return false;
  }
  const matrixHeader_t header = *REGISTER_MATRIX_HEADER(regist);
  const uint32_t       tag    = getRegisterTag(regist);
  return (isMatrix3dVector(header) && (tag & 0x0F) != amNone) || (isMatrix2dVector(header) && (tag & amPolar) != 0);
}

static void editError(calcRegister_t regist, const char *why) {
  displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
  char dataType[32];
  snprintf(dataType, sizeof(dataType), "DataType %u", (unsigned)getRegisterDataType(regist));
  moreInfoOnError("In function fnEditMatrix:", dataType, why, nullptr);
}

// NOPARAM stands for register X. A formed vector is refused before argument entry is left; a wrong
// type is refused after that, but still before the old copy is touched. The mode and matrixIndex
// change only once the new copy is held, so a shortage of memory opens no editor.
void fnEditMatrix(uint16_t regist) {
  const calcRegister_t reg = regist == NOPARAM ? REGISTER_X : (calcRegister_t)regist;
  if(isFormedVector(reg)) {
    editError(reg, "Cannot edit polar format as a matrix.");
    return;
  }
  leaveTamModeIfEnabled();
  saveStatsMatrix();
  const uint32_t type = getRegisterDataType(reg);
  if(type != dtReal34Matrix && type != dtComplex34Matrix) {
    editError(reg, "is not a matrix.");
    return;
  }
  copyFromRegister(reg);
  if(!copyHeld()) {
    return;  // ERROR_RAM_FULL raised
  }
  calcMode    = CM_MIM;
  matrixIndex = reg;
  setIRegisterAsInt(true, 0);
  setJRegisterAsInt(true, 0);
  closeEntryBuffers();
  scrollRow    = 0;
  scrollColumn = 0;
  showMatrixEditor();
  refreshScreen(510);
  traceElement();
}

// Drops the half-typed number and the copy, then reads the register again: uncommitted changes are
// undone, while those already stored by mimEnter(true), such as an inserted row, remain.
void fnOldMatrix(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!worksInMimOnly("In function fnOldMatrix:")) {
    return;
  }
  closeEntryBuffers();
  copyFromRegister(matrixIndex);
}

// Discards without storing; a caller that wants the edits kept must call mimEnter(true) before it,
// because copyToRegister does nothing once matrixIndex is cleared.
void mimFinalize(void) {
  releaseCopy();
  matrixIndex = INVALID_VARIABLE;
}

// The working copy out of calculator memory and back, around the writing of
// the backup: the file then holds no blocks that only the copy's pointer,
// which it does not keep, would reach.
static std::vector<uint8_t> parkedElements;
static matrixHeader_t       parkedHeader;
static bool                 parkedIsComplex = false;

bool mimParkCopy(void) {
  if(!copyHeld()) {
    return false;
  }
  // Header and type are saved before releaseCopy, which clears the header. matrixIndex is left
  // alone, as mimUnparkCopy needs it for its fallback.
  parkedHeader    = openMatrixMIMPointer.header;
  parkedIsComplex = copyIsComplex;
  const size_t elements = (size_t)copyRows() * copyCols();
  const size_t bytes    = elements * (copyIsComplex ? sizeof(complex34_t) : sizeof(real34_t));
  const uint8_t *first  = (const uint8_t *)openMatrixMIMPointer.real34Matrix.matrixElements;
  parkedElements.assign(first, first + bytes);
  releaseCopy();
  return true;
}

// Belongs after a mimParkCopy that returned true, since it rebuilds the copy from the parked size,
// type and bytes. When memory allows, the copy returns with its uncommitted changes.
void mimUnparkCopy(void) {
  const uint16_t rows = (uint16_t)parkedHeader.matrixRows, cols = (uint16_t)parkedHeader.matrixColumns;
  const bool made = parkedIsComplex ? complexMatrixInit(&openMatrixMIMPointer.complex34Matrix, rows, cols)
                                    : realMatrixInit(&openMatrixMIMPointer.real34Matrix, rows, cols);
  if(made && copyHeld()) {
    copyIsComplex = parkedIsComplex;
    memcpy(openMatrixMIMPointer.real34Matrix.matrixElements, parkedElements.data(), parkedElements.size());
    openMatrixMIMPointer.header.mtag = parkedHeader.mtag;
  }
  else if(matrixIndex != INVALID_VARIABLE) {
    lastErrorCode = ERROR_NONE;
    mimRestore();   // no room for the copy again: the committed matrix instead
  }
  parkedElements.clear();
  parkedElements.shrink_to_fit();
}

// Remembers the register before mimFinalize clears matrixIndex. The register may by now hold
// something else, so its type is checked again; matrixIndex is set only when a copy was made,
// otherwise it stays invalid.
void mimRestore(void) {
  const calcRegister_t edited = matrixIndex;
  mimFinalize();
  if(edited == INVALID_VARIABLE) {
    return;
  }
  const uint32_t type = getRegisterDataType(edited);
  if(type != dtReal34Matrix && type != dtComplex34Matrix) {
    return;
  }
  copyFromRegister(edited);
  if(copyHeld()) {
    matrixIndex = edited;
  }
}

// ---------------------------------------------------------------------------
// GOTO
// ---------------------------------------------------------------------------

void fnGoToElement(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!worksInMimOnly("In function fnGoToElement:")) {
    return;
  }
  // The pending number belongs to the element under the cursor now; after the jump it would land
  // in the target element.
  mimEnter(false);
  runFunction(ITM_M_GOTO_ROW);
}

void fnGoToRow(uint16_t row) {
  if(!worksInMimOnly("In function fnGoToRow:")) {
    return;
  }
  // Row numbers count from 1 and are not checked here; fnGoToColumn checks the pair together.
  tmpRow = row;
  if(programRunStop != PGM_RUNNING && tam.mode == 0 && keyActionProcessed) {
    runFunction(ITM_M_GOTO_COLUMN);  // argument entry of the column follows at once
  }
}

void fnGoToColumn(uint16_t col) {
  if(!worksInMimOnly("In function fnGoToColumn:")) {
    return;
  }
  if(tmpRow >= 1 && tmpRow <= copyRows() && col >= 1 && col <= copyCols()) {
    copyToRegister(false);
    setIRegisterAsInt(false, (int16_t)tmpRow);
    setJRegisterAsInt(false, (int16_t)col);
    return;
  }
  displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
  char detail[48];
  snprintf(detail, sizeof(detail), "(%u, %u) out of range", (unsigned)tmpRow, (unsigned)col);
  moreInfoOnError("In function fnGoToColumn:", detail, nullptr, nullptr);
}

// ---------------------------------------------------------------------------
// Rows and columns
// ---------------------------------------------------------------------------

// The cursor row and column, brought back into the working copy.
static uint16_t cursorRow(void) {
  return (uint16_t)(cursorElement() / copyCols());
}

static uint16_t cursorCol(void) {
  return (uint16_t)(cursorElement() % copyCols());
}

// The pending number is placed first, while the cursor still refers to the old shape, and the new
// shape is stored at the end. Adding passes the row count as position, one past the last row: in a
// 3-row matrix that is 3, while inserting with the cursor on the second row passes 1.
void _fnInsRow(bool add) {
  if(!worksInMimOnly("In function _fnInsRow:")) {
    return;
  }
  mimEnter(false);
  const uint16_t before = add ? copyRows() : cursorRow();
  if(copyIsComplex) {
    insRowComplexMatrix(&openMatrixMIMPointer.complex34Matrix, before, add);
  }
  else {
    insRowRealMatrix(&openMatrixMIMPointer.real34Matrix, before, add);
  }
  mimEnter(true);
}

void _fnInsCol(bool add) {
  if(!worksInMimOnly("In function _fnInsCol:")) {
    return;
  }
  mimEnter(false);
  const uint16_t before = add ? copyCols() : cursorCol();
  if(copyIsComplex) {
    insColComplexMatrix(&openMatrixMIMPointer.complex34Matrix, before, add);
  }
  else {
    insColRealMatrix(&openMatrixMIMPointer.real34Matrix, before, add);
  }
  mimEnter(true);
}

void fnInsRow(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  _fnInsRow(false);
}

void fnAddRow(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  _fnInsRow(true);
}

void fnInsCol(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  _fnInsCol(false);
}

void fnAddCol(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  _fnInsCol(true);
}

void fnDelRow(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!worksInMimOnly("In function fnDelRow:")) {
    return;
  }
  mimEnter(false);
  // A matrix of one row stays as it is without an error, and only the pending number is stored.
  // After the bottom row is deleted the cursor may lie one row too low until showMatrixEditor
  // corrects it.
  if(copyRows() > 1) {
    if(copyIsComplex) {
      delRowComplexMatrix(&openMatrixMIMPointer.complex34Matrix, cursorRow());
    }
    else {
      delRowRealMatrix(&openMatrixMIMPointer.real34Matrix, cursorRow());
    }
  }
  mimEnter(true);
}

void fnDelCol(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!worksInMimOnly("In function fnDelCol:")) {
    return;
  }
  mimEnter(false);
  // Keeping one column also keeps copyCols() from becoming 0, by which cursorRow and cursorCol
  // divide.
  if(copyCols() > 1) {
    if(copyIsComplex) {
      delColComplexMatrix(&openMatrixMIMPointer.complex34Matrix, cursorCol());
    }
    else {
      delColRealMatrix(&openMatrixMIMPointer.real34Matrix, cursorCol());
    }
  }
  mimEnter(true);
}

// ---------------------------------------------------------------------------
// Element entry
// ---------------------------------------------------------------------------

void mimEnter(bool commit) {
  if(!copyHeld()) {
    return;
  }
  // Ends the typed number, if there is one, and writes it into the copy. When the text cannot be
  // turned into a number the element keeps its value, yet the entry is closed all the same.
  if(aimBuffer[0] != 0) {
    const uint8_t part    = nimNumberPart;
    const bool fraction   = part == NP_FRACTION_DENOMINATOR || part == NP_HP32SII_DENOMINATOR;
    const bool complexNum = part == NP_COMPLEX_INT_PART || part == NP_COMPLEX_FLOAT_PART || part == NP_COMPLEX_EXPONENT
                            || part == NP_COMPLEX_FRACTION_DENOMINATOR || part == NP_COMPLEX_HP32SII_DENOMINATOR;
    real34_t re, im;
    real34Zero(&im);
    bool ok;
    if(complexNum) {
      // The number is parsed before the matrix is converted, so a text that fails leaves a real
      // matrix real. A conversion also stores the matrix in the register at once, even with commit
      // false.
      ok = closeNimWithComplex(&re, &im) && makeCopyComplex();
    }
    else if(fraction) {
      ok = closeNimWithFraction(&re);
    }
    else {
      stringToReal34(&re, aimBuffer, &ctxtReal34);
      ok = true;
    }
    if(ok) {
      printTraceString(aimBuffer + (aimBuffer[0] == '+'), LINE_RIGHT);   // the number typed, for the trace
      if(copyIsComplex) {
        real34Copy(&complexElement()->re, &re);
        real34Copy(&complexElement()->im, &im);
      }
      else {
        real34Copy(realElement(), &re);
      }
    }
    closeEntryBuffers();
    setSystemFlag(FLAG_ASLIFT);
  }
  if(commit) {
    copyToRegister(true);
  }
  updateMatrixHeightCache();
}

// Starts the entry buffer as the first key of an element asks.
static void startElementEntry(const char *start, uint8_t part) {
  // The buffer begins with a sign, so an open entry is not empty: a digit starts from +, the
  // period from +0, and the exponent key from +1., which makes the element a power of ten. The key
  // itself is then added by ordinaryStep.
  snprintf(aimBuffer, AIM_BUFFER_LENGTH, "%s", start);
  nimNumberPart = part;
  // The cursor line: the cursor's row and column before the number
  clearRegisterLine(REGISTER_X, false, true);
  char line[32];
  snprintf(line, sizeof(line), "%i;%i= ", (int)getIRegisterAsInt(false), (int)getJRegisterAsInt(false));
  xCursor       = showString(line, &numericFont, 0, 132, vmNormal, true, true) + 1;
  yCursor       = 132;
  cursorFont    = &numericFont;
  cursorEnabled = true;
  setLastintegerBasetoZero();
}

static void ordinaryStep(int16_t item) {
  addItemToNimBuffer(item);
  calcMode = CM_MIM;
}

// The complex key on an empty entry.
static void complexKeyOnElement(void) {
  const bool polar = (getSystemFlag(FLAG_POLAR) && !temporaryFlagRect) || temporaryFlagPolar;
  if(!copyIsComplex) {
    // In a real matrix the key only makes it complex and leaves each value with imaginary part 0;
    // pressing it again then puts i into the element.
    if(makeCopyComplex() && polar) {
      setRegisterTag(matrixIndex, (uint32_t)currentAngularMode | amPolar);
    }
    return;
  }
  // 0 + 1i, which is also 1 at a quarter turn in every angular mode
  int32ToReal34(&complexElement()->re, 0);
  int32ToReal34(&complexElement()->im, 1);
}

// Decides by whether a number is open: an open entry receives the key, otherwise digits, period
// and exponent start one, while sign, pi and backspace act on the element directly. Those direct
// changes stay in the copy until a later commit.
void mimAddNumber(int16_t item) {
  if(!copyHeld()) {
    return;
  }
  const bool open = aimBuffer[0] != 0;
  switch(item) {
    case ITM_0: case ITM_1: case ITM_2: case ITM_3: case ITM_4:
    case ITM_5: case ITM_6: case ITM_7: case ITM_8: case ITM_9:
      if(!open) {
        startElementEntry("+", NP_INT_10);
      }
      ordinaryStep(item);
      return;

    case ITM_PERIOD:
      if(!open) {
        startElementEntry("+0", NP_INT_10);
      }
      ordinaryStep(item);
      return;

    case ITM_EXPONENT:
      if(!open) {
        startElementEntry("+1.", NP_REAL_FLOAT_PART);
      }
      ordinaryStep(item);
      return;

    case ITM_CHS:
      if(open) {
        ordinaryStep(item);
        return;
      }
      if(copyIsComplex) {
        real34ChangeSign(&complexElement()->re);
        real34ChangeSign(&complexElement()->im);
      }
      else {
        real34ChangeSign(realElement());
      }
      setSystemFlag(FLAG_ASLIFT);
      return;

    case ITM_CONSTpi: {
      if(!open) {
        if(copyIsComplex) {
          realToReal34(const39_pi, &complexElement()->re);
          real34Zero(&complexElement()->im);
        }
        else {
          realToReal34(const39_pi, realElement());
        }
        return;
      }
      // Within an open entry pi is accepted only right after the i of a complex number, where it
      // ends the entry as the imaginary part; elsewhere in an entry the key does nothing. The 34
      // digits fill the precision of a real34.
      const size_t length = strlen(aimBuffer);
      if(nimNumberPart == NP_COMPLEX_INT_PART && length > 0 && aimBuffer[length - 1] == 'i') {
        snprintf(aimBuffer + length, AIM_BUFFER_LENGTH - length, "%s", "3.141592653589793238462643383279503");
        mimEnter(false);
      }
      return;
    }

    case ITM_CC:
      if(open) {
        ordinaryStep(item);
      }
      else {
        complexKeyOnElement();
        printTrace(ITM_CC, NOPARAM);
      }
      return;

    case ITM_BACKSPACE:
      if(!open) {
        if(copyIsComplex) {
          real34Zero(&complexElement()->re);
          real34Zero(&complexElement()->im);
        }
        else {
          real34Zero(realElement());
        }
        setSystemFlag(FLAG_ASLIFT);
        return;
      }
      // With a single character after the plus, as in +7, that character is removed here and the
      // ordinary step then acts on the bare sign. Whether it leaves an empty text or +, the test
      // below ends the entry.
      if(aimBuffer[0] == '+' && strlen(aimBuffer) == 2) {
        hideCursor();
        cursorEnabled = false;
        aimBuffer[1]  = 0;
      }
      ordinaryStep(item);
      if(aimBuffer[0] == 0 || strcmp(aimBuffer, "+") == 0) {
        closeEntryBuffers();  // the entry ends, the element keeps its value
      }
      return;

    default:
      return;
  }
}

// ---------------------------------------------------------------------------
// Functions on the element
// ---------------------------------------------------------------------------

static void elementValue(real34_t *re, real34_t *im) {
  if(copyIsComplex) {
    real34Copy(re, &complexElement()->re);
    real34Copy(im, &complexElement()->im);
  }
  else {
    real34Copy(re, realElement());
    real34Zero(im);
  }
}

// Runs a function on one element by way of register X: the element goes into X, the function runs
// there, and its result returns to the copy. mimEnter(true) stores the earlier state first, so
// fnOldMatrix can still undo the result, which is not committed here.
void mimRunFunction(int16_t func, int16_t param) {
  if(!copyHeld()) {
    return;
  }
  const bool wasComplex = copyIsComplex;
  const bool liftWasSet = getSystemFlag(FLAG_ASLIFT);
  // Read before mimEnter, so they hold the element without the number being typed; re and im
  // further down are read after it.
  real34_t keptRe, keptIm;
  elementValue(&keptRe, &keptIm);

  mimEnter(true);
  clearSystemFlag(FLAG_ASLIFT);
  lastErrorCode = ERROR_NONE;

  real34_t re, im;
  elementValue(&re, &im);
  if(wasComplex) {
    reallocateRegister(REGISTER_X, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
    real34Copy(REGISTER_REAL34_DATA(REGISTER_X), &re);
    real34Copy(&REGISTER_COMPLEX34_DATA(REGISTER_X)->im, &im);
  }
  else {
    reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
    real34Copy(REGISTER_REAL34_DATA(REGISTER_X), &re);
  }

  reallyRunFunction(func, (uint16_t)param);

  const uint32_t type = getRegisterDataType(REGISTER_X);
  // A matrix element is real34 or complex34, so integer results are converted, and another type,
  // such as a string, becomes an error that stops the write below.
  if(lastErrorCode == ERROR_NONE) {
    if(type == dtLongInteger) {
      convertLongIntegerRegisterToReal34Register(REGISTER_X, REGISTER_X);
    }
    else if(type == dtShortInteger) {
      convertShortIntegerRegisterToReal34Register(REGISTER_X, REGISTER_X);
    }
    else if(type != dtReal34 && type != dtComplex34) {
      displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
    }
  }

  bool converted = false;
  if(lastErrorCode == ERROR_NONE) {
    if(getRegisterDataType(REGISTER_X) == dtComplex34) {
      // The result leaves X before makeCopyComplex runs: when the edited matrix is X itself, the
      // conversion stores the matrix there and overwrites the result.
      real34_t resultRe, resultIm;
      real34Copy(&resultRe, REGISTER_REAL34_DATA(REGISTER_X));
      real34Copy(&resultIm, &REGISTER_COMPLEX34_DATA(REGISTER_X)->im);
      if(!copyIsComplex) {
        converted = makeCopyComplex();
      }
      if(copyIsComplex) {
        real34Copy(&complexElement()->re, &resultRe);
        real34Copy(&complexElement()->im, &resultIm);
      }
    }
    else if(copyIsComplex) {
      real34Copy(&complexElement()->re, REGISTER_REAL34_DATA(REGISTER_X));
      real34Zero(&complexElement()->im);
    }
    else {
      real34Copy(realElement(), REGISTER_REAL34_DATA(REGISTER_X));
    }
  }

  // The matrix edited is X: X holds it again, as it was before the function
  if(matrixIndex == REGISTER_X && !converted) {
    const uint16_t errorCode = lastErrorCode;
    copyToRegister(true);
    // The store can fail for lack of memory; the type test keeps the element write from treating
    // some other value in X as a matrix.
    if(getRegisterDataType(REGISTER_X) == (copyIsComplex ? dtComplex34Matrix : dtReal34Matrix)) {
      const uint32_t ii = cursorElement();
      if(copyIsComplex) {
        complex34_t *element = REGISTER_COMPLEX34_MATRIX_ELEMENTS(REGISTER_X) + ii;
        real34Copy(&element->re, &keptRe);
        real34Copy(&element->im, &keptIm);
      }
      else {
        real34Copy(REGISTER_REAL34_MATRIX_ELEMENTS(REGISTER_X) + ii, &keptRe);
      }
    }
    if(errorCode != ERROR_NONE) {
      lastErrorCode = (uint8_t)errorCode;
    }
  }
  if(liftWasSet) {
    setSystemFlag(FLAG_ASLIFT);
  }
  updateMatrixHeightCache();
  refreshLcd(nullptr);
}

// ---------------------------------------------------------------------------
// The editor screen
// ---------------------------------------------------------------------------

static bool editMenuInStack(void) {
  for(uint8_t level = 0; level < SOFTMENU_STACK_SIZE; level++) {
    if(menu(level) == -MNU_M_EDIT) {
      return true;
    }
  }
  return false;
}

// The wrap rule brings a cursor one step outside back; one stored further
// away comes to the nearest element.
static void cursorIntoMatrix(void) {
  const int16_t rows = (int16_t)copyRows(), cols = (int16_t)copyCols();
  // A true result of wrapIJ leads to one more row: it is appended and the matrix stored with it.
  // Rows and columns are read again afterwards, because the limits for the cursor may have grown.
  if(wrapIJ((uint16_t)rows, (uint16_t)cols)) {
    if(copyIsComplex) {
      insRowComplexMatrix(&openMatrixMIMPointer.complex34Matrix, (uint16_t)rows, true);
    }
    else {
      insRowRealMatrix(&openMatrixMIMPointer.real34Matrix, (uint16_t)rows, true);
    }
    copyToRegister(false);
  }
  const int16_t r = getIRegisterAsInt(true), c = getJRegisterAsInt(true);
  const int16_t newRows = (int16_t)copyRows(), newCols = (int16_t)copyCols();
  if(r < 0 || r >= newRows) {
    setIRegisterAsInt(true, r < 0 ? 0 : (int16_t)(newRows - 1));
  }
  if(c < 0 || c >= newCols) {
    setJRegisterAsInt(true, c < 0 ? 0 : (int16_t)(newCols - 1));
  }
}

static void drawElementLine(void) {
  const bool open         = aimBuffer[0] != 0;
  const bool columnVector = copyCols() == 1 && copyRows() > 1;
  char line[NIM_BUFFER_LENGTH + 64];
  snprintf(line, sizeof(line), "%i;%i=" STD_SPACE_4_PER_EM "%s%s%s", (int)getIRegisterAsInt(false), columnVector ? 1 : (int)getJRegisterAsInt(false),
           open ? "" : STD_SPACE_HAIR, open && aimBuffer[0] != '-' ? " " : "", nimBufferDisplay);
  if(open) {
    const size_t length = strlen(aimBuffer);
    // After a slash the last denominator is offered as a hint, each digit as a two-byte glyph: 64
    // gives the bytes A0 86 A0 84. The size test leaves room for 11 digits and the final zero,
    // more than a 32-bit number needs.
    if(length > 0 && aimBuffer[length - 1] == '/') {
      char hint[24] = "";
      char digits[12];
      snprintf(digits, sizeof(digits), "%u", (unsigned)lastDenominator);
      for(const char *d = digits; *d != 0; d++) {
        const size_t n = strlen(hint);
        if(n + 2 < sizeof(hint)) {
          hint[n]     = (char)0xA0;
          hint[n + 1] = (char)(0x80 + (*d - '0'));
          hint[n + 2] = 0;
        }
      }
      displayNim(line, hint, stringWidth(hint, &numericFont, true, true), stringWidth(hint, &standardFont, true, true));
    }
    else {
      displayNim(line, "", 0, 0);
    }
    return;
  }
  const int16_t width = (int16_t)(stringWidth(line, &numericFont, true, true) + 1);
  char value[512];
  if(copyIsComplex) {
    complex34ToDisplayString(complexElement(), value, &numericFont, (int16_t)(400 - width), 20, true, true, LIMITIRFRAC, currentAngularMode,
                             getSystemFlag(FLAG_POLAR));
  }
  else {
    real34ToDisplayString(realElement(), amNone, value, &numericFont, (int16_t)(400 - width), 20, true, true, LIGHTIRFRAC);
  }
  const size_t used = strlen(line);
  snprintf(line + used, sizeof(line) - used, "%s", value);
  showString(line, &numericFont, 0, 132, vmNormal, true, false);
}

void showMatrixEditor(void) {
  if(!copyHeld()) {
    return;
  }
  if(!editMenuInStack()) {
    showSoftmenu(-MNU_M_EDIT);
  }
  cursorIntoMatrix();

  // Five rows at most: the cursor stays on one of the inner shown rows
  const bool    columnVector = copyCols() == 1 && copyRows() > 1;
  const int32_t shownRows    = columnVector ? 1 : copyRows();
  const int32_t s            = columnVector ? 0 : getIRegisterAsInt(true);
  // With 8 rows counted from 0, the cursor on row 4 with scrollRow 0 gives 4 > 3, so scrollRow
  // becomes 1 and rows 1 to 5 show; on row 7 it becomes 3. Moving up to row 3 then gives 3 >= 3,
  // hence 2, which keeps a row visible above the cursor.
  if(s == 0 || shownRows <= 5) {
    scrollRow = 0;
  }
  else if(s == shownRows - 1) {
    scrollRow = (uint16_t)(s - 4);
  }
  else if(scrollRow >= s) {
    scrollRow = (uint16_t)(s - 1);
  }
  else if(s > scrollRow + 3) {
    scrollRow = (uint16_t)(s - 3);
  }
  // The steps above may all pass by: from 7 rows with scrollRow 2 and cursor row 3, a deletion
  // leaves 6 rows, 2 + 5 = 7 exceeds 6, and scrollRow becomes 1.
  if(shownRows > 5 && scrollRow + 5 > shownRows) {
    scrollRow = (uint16_t)(shownRows - 5);  // after a deleted row
  }

  if(aimBuffer[0] != 0) {
    clearRegisterLine(REGISTER_X, false, true);
  }
  else {
    clearRegisterLine(REGISTER_X, true, true);
    if(copyIsComplex) {
      showComplexMatrix(&openMatrixMIMPointer.complex34Matrix, 0, currentAngularMode, getSystemFlag(FLAG_POLAR), false);
    }
    else {
      showRealMatrix(&openMatrixMIMPointer.real34Matrix, 0, true, false);
    }
  }
  drawElementLine();

  if(temporaryInformation == TI_SHOW_REGISTER && calcMode == CM_MIM) {
    mimShowElement();
    clearRegisterLine(REGISTER_T, true, true);
    showString(tmpString, &standardFont, 1, 30, vmNormal, true, true);
    if(tmpString[120] != 0) {
      clearRegisterLine(REGISTER_Z, true, true);
      showString(tmpString + 120, &standardFont, 1, 66, vmNormal, true, true);
    }
  }
  if(lastErrorCode != ERROR_NONE) {
    refreshRegisterLine(errorMessageRegisterLine);
  }
}

// Lines of 120 bytes that tmpString holds
#define SHOW_LINES (TMP_STR_LENGTH / 120 < 22 ? TMP_STR_LENGTH / 120 : 22)

void mimShowElement(void) {
  // The zeros laid down first also end each line, since at most 119 of its 120 bytes are filled
  // and memcpy adds no terminator.
  memset(tmpString, 0, SHOW_LINES * 120);
  if(!copyHeld()) {
    return;
  }
  temporaryInformation = TI_SHOW_REGISTER;
  const uint8_t savedFormat = displayFormat, savedDigits = displayFormatDigits;
  displayFormat       = DF_ALL;
  displayFormatDigits = 0;
  char text[TMP_STR_LENGTH / 2];
  if(copyIsComplex) {
    complex34ToDisplayString(complexElement(), text, &standardFont, 32000, 34, false, true, LIMITIRFRAC, currentAngularMode, getSystemFlag(FLAG_POLAR));
  }
  else {
    real34ToDisplayString(realElement(), amNone, text, &standardFont, 32000, 34, false, true, LIMITIRFRAC);
  }
  displayFormat       = savedFormat;
  displayFormatDigits = savedDigits;
  // Into lines of at most 119 bytes, never cutting a two-byte glyph
  size_t from = 0, length = strlen(text);
  for(int line = 0; line < SHOW_LINES && from < length; line++) {
    size_t n = 0;
    // At 117 bytes a two-byte glyph still fits and gives 119; at 118 the line ends, because
    // another such glyph would give 120 and leave no room for the zero.
    while(from + n < length && n < 118) {
      n += ((uint8_t)text[from + n] >= 0x80) ? 2 : 1;
    }
    memcpy(tmpString + line * 120, text + from, n);
    from += n;
  }
}

void fn_cnst_op_j(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  fnKeyCC(ITM_op_j);
}

void fn_cnst_op_j_pol(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  fnKeyCC(ITM_op_j_pol);
}
