/*
 * Carries out the print commands: entry points taking one 16-bit parameter switch and set up the
 * printer or send it bytes, text, registers and listings. FLAG_PRTACT picks the path. While it is
 * set, output goes to the printer; while it is clear, the register and alpha items export CSV text
 * in certain calculator modes, and several print-only items let printingActive() refuse. Values
 * that are not registers, such as sums and matrix elements, first pass through TEMP_REGISTER_1,
 * because printReg() takes a register, so its old content is lost. Long listings poll
 * exitKeyPressed() so that they can be broken off.
 */
#include "printing/printerItems.h"

#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/indirectAddressing.h"
#include "core/itemTable.h"
#include "core/items.h"
#include "core/longIntegerRegisters.h"
#include "core/modeCodes.h"
#include "core/memory.h"
#include "core/namedVariables.h"
#include "core/printerState.h"
#include "core/programState.h"
#include "core/progress.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/temporaryInformation.h"
#include "core/typeNames.h"
#include "display/registerText.h"
#include "mathematics/matrixServices.h"
#include "printing/printRegisters.h"
#include "printing/printerProtocol.h"
#include "printing/textExport.h"
#include "programming/manage.h"
#include "screen/screenDump.h"
#include "mathematics/stringFunctions.h"
#include "statistics/stats.h"

#include <cstdio>
#include <cstring>

// ---- The printer's switches ----

void fnP_PrinterOnOff(uint16_t on) {
  // The switch is kept in three places that must change together. FLAG_PRTACT lets items print;
  // FLAG_PRTEN only matters once FLAG_PRTACT is clear, when printingActive() uses it to choose
  // between silence and an error.
  printerState.print_on = on != 0;
  if(on != 0) {
    setSystemFlag(FLAG_PRTACT);
    setSystemFlag(FLAG_PRTEN);
  }
  else {
    clearSystemFlag(FLAG_PRTACT);
    clearSystemFlag(FLAG_PRTEN);
  }
}

// Bits 0 and 1 of mode map to two independent flags, and both are written on every call: 0 clears
// both, 2 leaves only FLAG_TRACE set, 3 sets both. Higher bits are ignored.
void fnP_PrinterMode(uint16_t mode) {
  forceSystemFlag(FLAG_NORM, (mode & 1) != 0);
  forceSystemFlag(FLAG_TRACE, (mode & 2) != 0);
}

void fnSetPrinter(uint16_t model) {
  // A model above PRINTER_OTHER is ignored without an error and the previous model stays.
  if(model <= PRINTER_OTHER) {
    printerState.printer_model = (uint8_t)model;
  }
}

void fnP_SetDelay(uint16_t delay) {
  // The delay goes both into the printer state and to setLineDelay(); fnP_GetDelay() reads
  // getLineDelay(), not printerState.delay.
  printerState.delay = delay;
  setLineDelay(delay);
}

void fnP_GetDelay(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // The stack is lifted before the result is written, since the next line overwrites X.
  liftStack();
  uInt64ToLongIntegerRegister(getLineDelay(), false, REGISTER_X);
}

void fnP_Mode(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
}

// ---- Refusal ----

static bool programRuns(void) {
  // Single stepping counts as running, so a stepped print item is refused in the same way as in a
  // full run.
  return programRunStop == PGM_RUNNING || programRunStop == PGM_SINGLE_STEP;
}

// True when the printer is active. Otherwise the item does nothing when
// printing is disabled inside a running program, and fails elsewhere.
static bool printingActive(const char *function) {
  // FLAG_PRTACT alone decides whether printing goes ahead. With it clear, a running program passes
  // silently over the item only if FLAG_PRTEN is clear too; with FLAG_PRTEN set, or from the
  // keyboard, the error is raised. Callers just return on false, as any message has already been
  // given.
  if(getSystemFlag(FLAG_PRTACT)) {
    return true;
  }
  if(!getSystemFlag(FLAG_PRTEN) && programRuns()) {
    return false;
  }
  displayCalcErrorMessage(ERROR_PRINTING_DISABLED, REGISTER_Z, REGISTER_X);
  moreInfoOnError(function, "Printing is disabled", nullptr, nullptr);
  return false;
}

// ---- Bytes, characters and tabs ----

static void cmdPrint(uint16_t argument, printArgument_t kind) {
  if(!printingActive("In function cmdPrint:")) {
    return;
  }
  // The printer calls below sit between setPrinterSBI(true) and setPrinterSBI(false). Do not
  // return between the two, or the setting stays on.
  setPrinterSBI(true);
  if(kind == PRINT_TAB) {
    printTab(argument);
  }
  else if(kind == PRINT_BYTE) {
    // The byte as it is: the head's column stays, even for a line feed.
    printIR((uint8_t)argument);
  }
  else {
    // Three bytes hold the longest case, a two-byte glyph and the terminator.
    char text[3] = {0, 0, 0};
    if(argument < 128) {
      text[0] = (char)argument;
    }
    else {
      // Codes from 128 up become a two-byte glyph, high byte first with its top bit set. For
      // example 0x03A3 gives 0x83 and 0xA3, the pair that starts most labels of the sums.
      text[0] = (char)((argument >> 8) | 0x80);
      text[1] = (char)(argument & 0xFF);
    }
    printLine(text, false);
  }
  setPrinterSBI(false);
}

void fnP_Byte(uint16_t byte) {
  cmdPrint(byte, PRINT_BYTE);
}

void fnP_Tab(uint16_t column) {
  cmdPrint(column, PRINT_TAB);
}

// The character code that regist holds (0..32767); false with an error.
static bool characterCode(calcRegister_t regist, uint16_t *code) {
  static const char function[] = "In function _getPositionFromRegister:";
  char detail[100];
  switch(getRegisterDataType(regist)) {
    case dtReal34: {
      real_t value;
      real34ToReal(REGISTER_REAL34_DATA(regist), &value);
      bool error = true;
      // The fraction is cut off towards zero, so 65.9 gives 65. A negative value fails only if
      // something is left after that: -0.5 becomes 0 and is accepted, -1 is refused.
      const uint64_t magnitude = realToInt(&value, 32767, DEC_ROUND_DOWN, &error);
      if(error || (realIsNegative(&value) && magnitude != 0) || real34IsNaN(REGISTER_REAL34_DATA(regist))) {
        char valueText[60];
        copyRegisterToClipboardString(regist, valueText, sizeof(valueText), false);
        snprintf(detail, sizeof(detail), "x %d = %s:", (int)regist, valueText);
        displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
        moreInfoOnError(function, detail, "this value is negative or too big!", nullptr);
        return false;
      }
      *code = (uint16_t)magnitude;
      return true;
    }
    case dtLongInteger: {
      longInteger_t value;
      longIntegerInit(value);
      convertLongIntegerRegisterToLongInteger(regist, value);
      // The limit is exclusive, so 32767 passes and 32768 fails. Only a value in range is
      // converted to int32_t, as a long integer can be far larger than that type holds.
      const bool inRange = !longIntegerIsNegative(value) && longIntegerCompareInt(value, 32768) < 0;
      int32_t small = 0;
      if(inRange) {
        longIntegerToInt32(value, small);
      }
      // Freed before the range result is acted on, so both the error and the success path release
      // it. The error text below is therefore taken from the register, not from value.
      longIntegerFree(value);
      if(!inRange) {
        char valueText[60];
        copyRegisterToClipboardString(regist, valueText, sizeof(valueText), false);
        snprintf(detail, sizeof(detail), "register %d = %s:", (int)regist, valueText);
        displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
        moreInfoOnError(function, detail, "this value is negative or too big!", nullptr);
        return false;
      }
      *code = (uint16_t)small;
      return true;
    }
    case dtShortInteger: {
      uint64_t value;
      uint32_t base;
      getRegisterAsRawShortInt(regist, &value, &base);
      *code = (uint16_t)value;
      return true;
    }
    default:
      // Types with no numeric reading as a character end here, and code is left unset; callers
      // must not use it after false.
      snprintf(detail, sizeof(detail), "register %d is %s:", (int)regist, getRegisterDataTypeName(regist, true, false));
      displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
      moreInfoOnError(function, detail, "not suited for addressing!", nullptr);
      return false;
  }
}

void fnP_Char(uint16_t regist) {
  uint16_t code;
  // Tested before the register is looked at, so that a disabled printer is reported, or passed
  // over in a program, ahead of any complaint about the register's type or range. cmdPrint() tests
  // again for its other callers.
  if(!printingActive("In function cmdPrint:")) {
    return;
  }
  if(characterCode((calcRegister_t)regist, &code)) {
    cmdPrint(code, PRINT_CHAR);
  }
}

// ---- Simple items ----

void fnP_Advance(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  setPrinterSBI(true);
  print_lf();
  setPrinterSBI(false);
}

void fnP_LCD(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!getSystemFlag(FLAG_PRTACT)) {
    fnSNAP(NOPARAM);
  }
}

// ---- Registers ----

void fnP_Regs(uint16_t regist) {
  // With the printer active one labelled full line is printed. Otherwise the register is exported
  // as a range of one, but only in CM_NORMAL; in other modes nothing happens.
  if(getSystemFlag(FLAG_PRTACT)) {
    char label[20];
    getRegisterLabel((calcRegister_t)regist, label);
    printReg((calcRegister_t)regist, label, true, LINE_FULL, false);
  }
  else if(calcMode == CM_NORMAL) {
    create_filename(EXPORT_REGS_SUFFIX);
    stackregister_csv_out((calcRegister_t)regist, (calcRegister_t)regist, false);
  }
}

void fnP_Alpha(uint16_t regist) {
  if(getSystemFlag(FLAG_PRTACT)) {
    // NOPARAM must be caught before the register branch, since it is no register number. A
    // register that holds anything but a string prints nothing and raises no error.
    if(regist == NOPARAM) {
      // SNAP in alpha entry: the text being typed.
      if(calcMode == CM_AIM) {
        printAlpha(aimBuffer, PRINT_ALPHA);
      }
    }
    else if(getRegisterDataType((calcRegister_t)regist) == dtString) {
      printAlpha(REGISTER_STRING_DATA((calcRegister_t)regist), PRINT_ALPHA);
    }
  }
  else if(calcMode == CM_AIM) {
    create_filename(EXPORT_REGS_SUFFIX);
    tmpString_csv_out(EXPORT_MSG_ALPHA, aimBuffer);
  }
}

// The labels of the sums, in the order of the sums.
static const char *const summationRegisterName[NUMBER_OF_STATISTICAL_SUMS] = {
  "n", "\x83\xa3X", "\x83\xa3Y", "\x83\xa3X\xa1\x62", "\x83\xa3X\xa1\x62Y", "\x83\xa3Y\xa1\x62", "\x83\xa3XY",
  "\x83\xa3lnXlnY", "\x83\xa3lnX", "\x83\xa3ln\xa1\x62X", "\x83\xa3Y\x80\xb7lnX", "\x83\xa3lnY", "\x83\xa3ln\xa1\x62Y",
  "\x83\xa3X\x80\xb7lnY", "\x83\xa3X\xa1\x62lnY", "\x83\xa3lnY/X", "\x83\xa3X\xa1\x62/Y", "\x83\xa3" "1/X",
  "\x83\xa3" "1/X\xa1\x62", "\x83\xa3X/Y", "\x83\xa3" "1/Y", "\x83\xa3" "1/Y\xa1\x62", "\x83\xa3X\xa1\x63",
  "\x83\xa3X\xa1\x64", "\x83\xa3Xmin", "\x83\xa3Xmax", "\x83\xa3Ymin", "\x83\xa3Ymax",
};

void fnP_Sigma(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // The key code is reset before the loop that polls exitKeyPressed(), as in the other long
  // listings.
  currentKeyCode = 255;
  // The missing data is reported before the printer is tested, so this error appears even where a
  // disabled printer would be passed over silently.
  if(statisticalSumsPointer == nullptr) {
    displayCalcErrorMessage(ERROR_NO_SUMMATION_DATA, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnP_Sigma:", "There is no statistical data available!", nullptr, nullptr);
    return;
  }
  if(!printingActive("In function fnP_Sigma:")) {
    return;
  }
  for(int sum = 0; sum < NUMBER_OF_STATISTICAL_SUMS; sum++) {
    convertRealToResultRegister(SIGMA_SUM(sum), TEMP_REGISTER_1, amNone);
    // The label table and SIGMA_SUM() share the index, so a new sum needs its label at the same
    // position. Labels in which a digit follows a glyph are written as two literals, as in
    // "\x83\xa3" "1/X", because a hex escape would otherwise take the 1 as a further digit.
    printReg(TEMP_REGISTER_1, summationRegisterName[sum], true, LINE_FULL, true);
    if(exitKeyPressed()) {
      break;
    }
  }
}

// The top level is D for the eight-level stack and T for the four-level one.
static calcRegister_t topStackRegister(void) {
  return getSystemFlag(FLAG_SSIZE8) ? REGISTER_D : REGISTER_T;
}

// Complex numbers and matrices are left out: printXY() handles matrices separately and refuses a
// complex number.
static bool scalarForXY(uint32_t type) {
  return type == dtLongInteger || type == dtReal34 || type == dtTime || type == dtDate || type == dtString || type == dtShortInteger;
}

// One element of the matrix in X through TEMP_REGISTER_1, placed as where.
static void printMatrixElement(uint32_t index, bool complex, print_area_t where) {
  // Fetched afresh for each element, as the register allocation further down could leave an older
  // pointer stale. Elements lie row by row, so index is row * columns + column.
  const real34_t *elements = REAL34_MATRIX_ELEMENTS_AFTER_MATRIX_HEADER(REGISTER_MATRIX_HEADER(REGISTER_X));
  if(complex) {
    // A complex element takes two neighbouring reals: index 3 reads elements 6 and 7. Both are
    // copied out first, so nothing is read through elements after the reallocation.
    const real34_t re = elements[2 * index];
    const real34_t im = elements[2 * index + 1];
    reallocateRegister(TEMP_REGISTER_1, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
    ((real34_t *)REGISTER_COMPLEX34_DATA(TEMP_REGISTER_1))[0] = re;
    ((real34_t *)REGISTER_COMPLEX34_DATA(TEMP_REGISTER_1))[1] = im;
  }
  else {
    const real34_t value = elements[index];
    reallocateRegister(TEMP_REGISTER_1, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
    *REGISTER_REAL34_DATA(TEMP_REGISTER_1) = value;
  }
  printReg(TEMP_REGISTER_1, nullptr, false, where, false);
}

// The type of X chooses the form: two scalars share one line, X on the left and Y on the right,
// while a matrix in X supplies all the pairs itself and Y is not looked at.
static void printXY(void) {
  static const char function[] = "In function fnP_All_Regs(PRN_XYr):";
  char detail[100];
  const uint32_t xType = getRegisterDataType(REGISTER_X);
  if(scalarForXY(xType)) {
    // Y is checked before X is printed, so a bad Y leaves no half-finished line on the paper.
    if(!scalarForXY(getRegisterDataType(REGISTER_Y))) {
      snprintf(detail, sizeof(detail), "invalid data type %s for register Y", getRegisterDataTypeName(REGISTER_Y, false, false));
      displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_Y);
      moreInfoOnError(function, detail, nullptr, nullptr);
      return;
    }
    printReg(REGISTER_X, nullptr, false, LINE_LEFT, false);
    printReg(REGISTER_Y, nullptr, false, LINE_RIGHT, false);
    return;
  }
  if(xType != dtReal34Matrix && xType != dtComplex34Matrix) {
    snprintf(detail, sizeof(detail), "invalid data type %s for register X", getRegisterDataTypeName(REGISTER_X, false, false));
    displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
    moreInfoOnError(function, detail, nullptr, nullptr);
    return;
  }
  // The header is copied, not pointed to, because the loops below reallocate TEMP_REGISTER_1 for
  // each element.
  const matrixHeader_t header = *REGISTER_MATRIX_HEADER(REGISTER_X);
  const bool complex = xType == dtComplex34Matrix;
  const uint32_t rows = header.matrixRows;
  const uint32_t columns = header.matrixColumns;
  // Two columns are tested first, so a 2 x 2 matrix prints one row per line. In a 3 x 2 matrix the
  // last row takes elements 4 and 5.
  if(columns == 2) {
    for(uint32_t row = 0; row < rows; row++) {
      printMatrixElement(row * 2, complex, LINE_LEFT);
      printMatrixElement(row * 2 + 1, complex, LINE_RIGHT);
    }
  }
  else if(rows == 2) {
    // With two rows each column becomes a line, and the second value lies one full row further on:
    // in a 2 x 5 matrix, column 1 pairs elements 1 and 6.
    for(uint32_t column = 0; column < columns; column++) {
      printMatrixElement(column, complex, LINE_LEFT);
      printMatrixElement(columns + column, complex, LINE_RIGHT);
    }
  }
  else {
    snprintf(detail, sizeof(detail), "cannot print xy when matrix size is %d x %d", (int)rows, (int)columns);
    displayCalcErrorMessage(ERROR_MATRIX_MISMATCH, REGISTER_Z, REGISTER_X);
    moreInfoOnError(function, detail, nullptr, nullptr);
  }
}

// The block of registers that X gives as sss.nn; false with an error.
static bool registerBlock(calcRegister_t *first, calcRegister_t *last) {
  uint16_t start, count;
  const uint8_t error = getRegParam(nullptr, &start, &count, nullptr);
  // first and last are set only on success. The last register is inclusive: 10.05 in X means start
  // 10 and count 5, so the block is 10 to 14.
  if(error != ERROR_NONE) {
    displayCalcErrorMessage(error, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnP_All_Regs(PRN_REGS):", "X is no register block sss.nn", nullptr, nullptr);
    return false;
  }
  *first = (calcRegister_t)start;
  *last = (calcRegister_t)(start + count - 1);
  return true;
}

static void printAllRegisters(uint16_t option) {
  calcRegister_t first, last;
  switch(option) {
    case PRN_ALL:
      // A true result from printRegRange() ends the whole listing, and the || keeps the next range
      // from starting.
      if(printRegRange(REGISTER_X, REGISTER_W) || printRegRange(0, 99)) {
        return;
      }
      // Without this test a count of zero would give a last register one below the first.
      if(currentNumberOfLocalRegisters > 0
         && printRegRange(FIRST_LOCAL_REGISTER, (calcRegister_t)(FIRST_LOCAL_REGISTER + currentNumberOfLocalRegisters - 1))) {
        return;
      }
      if(numberOfNamedVariables > 0) {
        printRegRange(FIRST_NAMED_VARIABLE, (calcRegister_t)(FIRST_NAMED_VARIABLE + numberOfNamedVariables - 1));
      }
      break;
    case PRN_STK:
      // The range is given from the top level down to X, the reverse of the order used for the
      // export.
      printRegRange(topStackRegister(), REGISTER_X);
      break;
    case PRN_REGS:
      if(registerBlock(&first, &last)) {
        printRegRange(first, last);
      }
      break;
    case PRN_Xr:
      printReg(REGISTER_X, nullptr, false, LINE_FULL, false);
      break;
    case PRN_XYr:
      printXY();
      break;
    // PRN_GLOBALr, PRN_LOCALr, PRN_NAMEDr and PRN_TMP come here and print nothing; they have an
    // effect only in exportAllRegisters().
    default:
      break;
  }
}

static void exportAllRegisters(uint16_t option) {
  calcRegister_t first, last;
  // Handled ahead of the create_filename() calls below, which would replace a name already set.
  if(option == PRN_TMP) {
    // The name the caller made for its listing is kept (or the script's).
    if(filename_csv[0] == 0) {
      create_filename("");
    }
    stackregister_csv_out(TEMP_REGISTER_1, TEMP_REGISTER_1, false);
    return;
  }
  if(option == PRN_REGS) {
    // The block is worked out before a file name is made, so a bad X leaves filename_csv alone.
    if(!registerBlock(&first, &last)) {
      return;
    }
    create_filename(EXPORT_REGS_SUFFIX);
    stackregister_csv_out(first, last, false);
    return;
  }
  create_filename(EXPORT_REGS_SUFFIX);
  const bool local = currentNumberOfLocalRegisters > 0;
  // Both ends are computed whether or not such registers exist. With a count of zero they fall one
  // below the first register, so each use below must stay behind its count test.
  const calcRegister_t lastLocal = (calcRegister_t)(FIRST_LOCAL_REGISTER + currentNumberOfLocalRegisters - 1);
  const calcRegister_t lastNamed = (calcRegister_t)(FIRST_NAMED_VARIABLE + numberOfNamedVariables - 1);
  switch(option) {
    // The ranges are written one after another under the single name created above; creating a
    // name per range would split the listing.
    case PRN_ALL:
      stackregister_csv_out(REGISTER_X, REGISTER_W, false);
      stackregister_csv_out(0, 99, false);
      if(local) {
        stackregister_csv_out(FIRST_LOCAL_REGISTER, lastLocal, false);
      }
      if(numberOfNamedVariables > 0) {
        stackregister_csv_out(FIRST_NAMED_VARIABLE, lastNamed, false);
      }
      break;
    case PRN_STK:
      stackregister_csv_out(REGISTER_X, topStackRegister(), false);
      break;
    case PRN_GLOBALr:
      stackregister_csv_out(0, 99, false);
      break;
    case PRN_LOCALr:
      if(local) {
        stackregister_csv_out(FIRST_LOCAL_REGISTER, lastLocal, false);
      }
      break;
    case PRN_NAMEDr:
      if(numberOfNamedVariables > 0) {
        stackregister_csv_out(FIRST_NAMED_VARIABLE, lastNamed, false);
      }
      break;
    case PRN_Xr:
      stackregister_csv_out(REGISTER_X, REGISTER_X, false);
      break;
    case PRN_XYr:
      // This is the one export that passes true as the last argument.
      stackregister_csv_out(REGISTER_X, REGISTER_Y, true);
      break;
    default:
      break;
  }
}

void fnP_All_Regs(uint16_t option) {
  // An active printer takes precedence in any calculator mode. The export is limited to two modes,
  // and elsewhere the item does nothing.
  if(getSystemFlag(FLAG_PRTACT)) {
    printAllRegisters(option);
  }
  else if(calcMode == CM_NORMAL || calcMode == CM_NO_UNDO) {
    exportAllRegisters(option);
  }
}

// Variables of the calculator's own that USER leaves out.
static bool systemVariable(const char *name) {
  static const char *const names[] = {"STATS", "HISTO", "Mat_A", "Mat_B", "Mat_X"};
  for(const char *n : names) {
    // The comparison is exact and case-sensitive, so a user's variable called "stats" is still
    // listed.
    if(strcmp(name, n) == 0) {
      return true;
    }
  }
  return false;
}

void fnP_User(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  currentKeyCode = 255;
  if(!printingActive("In function fnP_User:")) {
    return;
  }
  bool printed = false;
  for(uint16_t i = 0; i < numberOfNamedVariables; i++) {
    const calcRegister_t regist = (calcRegister_t)(FIRST_NAMED_VARIABLE + i);
    char name[16];
    getNamedVariableName(regist, name);
    // A skipped variable does not set printed, so no advance follows if only the calculator's own
    // variables exist.
    if(systemVariable(name)) {
      continue;
    }
    printReg(regist, name, true, LINE_FULL, false);
    printed = true;
    if(exitKeyPressed()) {
      return;
    }
  }
  if(printed) {
    printAdvance(0);
  }
  // The global labels of each program, then its END.
  uint16_t program = 1;
  // Tells whether the current program's number is already on paper. The first line of a program is
  // left open and completed by the justified "Prgm" text; later lines are ended at once. For
  // program 2 of 5 with labels A and B, A's line carries "Prgm #2/5" while B and END stand alone.
  // A program without global labels has the number on its END line.
  bool labelled = false;
  char line[64];
  for(uint8_t *step = beginOfProgramMemory; step != nullptr && !isAtEndOfPrograms(step); step = findNextStep(step)) {
    // Only labels with a text name are listed; other labels fail the second test. The name starts
    // after the item byte and the type byte, hence step + 2.
    if(step[0] == ITM_LBL && step[1] == STRING_LABEL_VARIABLE) {
      getStringLabelOrVariableName(step + 2);
      snprintf(line, sizeof(line), "LBL \xa0\x18%s\xa0\x19", tmpStringLabelOrVariableName);
      printLine(line, labelled);
      if(!labelled) {
        snprintf(line, sizeof(line), "Prgm #%u/%u", (unsigned)program, (unsigned)numberOfPrograms);
        printJustified(line);
      }
      labelled = true;
    }
    else if(isAtEndOfProgram(step)) {
      printLine("END", labelled);
      if(!labelled) {
        snprintf(line, sizeof(line), "Prgm #%u/%u", (unsigned)program, (unsigned)numberOfPrograms);
        printJustified(line);
      }
      // Counted up only after the END line has used the number, and labelled is cleared so that
      // the next program shows its own.
      program++;
      labelled = false;
    }
    // Polled at every step, not just after a printed line, so a long stretch without labels can be
    // broken off too. The return also skips the closing ".END." line.
    if(exitKeyPressed()) {
      return;
    }
  }
  printLine(".END.", true);
}

void fnP_PrintAllItems(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  currentKeyCode = 255;
  if(!getSystemFlag(FLAG_PRTACT)) {
    return;
  }
  printLine("item catname  menuname", true);
  // Item 0 is left out and LAST_ITEM is an exclusive bound.
  for(int item = 1; item < LAST_ITEM; item++) {
    char number[8];
    snprintf(number, sizeof(number), "%4d ", item);
    printLine(number, false);
    printLine(indexOfItems[item].itemCatalogName, false);
    // A fixed tab position lines up the menu names whatever the length of the catalog name. The
    // row is built from open pieces and ended by the last printLine().
    printTab(97);
    printLine(indexOfItems[item].itemSoftmenuName, false);
    printLine(" ", true);
    if(exitKeyPressed()) {
      break;
    }
  }
  temporaryInformation = TI_PRINT_COMPLETE;
}

void fn42Pra(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // Because a register is passed rather than NOPARAM, the active printer gets the content of
  // alphaRegister, and only if it is a string.
  fnP_Alpha((uint16_t)alphaRegister);
}
