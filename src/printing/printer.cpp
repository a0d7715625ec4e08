/*
 * Prints trace lines, viewed values, input prompts and program listings, and echoes them on
 * standard output. The entry points check the printer flag, and most of them the trace flags,
 * before they print anything. Item names come from nameAlias, parameters from appendParameter and
 * the tam state, program steps from decodeOneStep, and values go through printReg. decodeOneStep
 * leaves its text in the shared tmpString, which has to be used before the next decode; strings
 * and matrix elements pass through TEMP_REGISTER_1 and overwrite what it held.
 */
#include "printing/printer.h"

#include "core/charString.h"
#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/registerGetters.h"
#include "core/flags.h"
#include "core/itemTable.h"
#include "core/items.h"
#include "core/modeCodes.h"
#include "core/programLabels.h"
#include "core/programState.h"
#include "core/progress.h"
#include "core/registers.h"
#include "core/temporaryInformation.h"
#include "display/registerText.h"
#include "keyboard/entryRouting.h"
#include "mathematics/dateTime.h"
#include "mathematics/matrix.h"
#include "mathematics/matrixServices.h"
#include "menus/softmenus.h"
#include "printing/printRegisters.h"
#include "printing/printerProtocol.h"
#include "programming/decode.h"
#include "programming/manage.h"
#include "programming/runProgram.h"
#include "screen/registerNames.h"
#include "ui/tam.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#define TRACE_TEXT_LENGTH 300

// ---- Names ----

// Printable names of the items whose names use glyphs the printer lacks.
static const struct {
  // The search stops at the LAST_ITEM entry, so new pairs belong above it. A name has room for 15
  // bytes and its null, and a two-byte glyph counts double.
  uint16_t item;
  char     name[16];
} namesAlias[] = {
  {ITM_XexY, "x<>y"},
  {ITM_SQUARE, "x^2"},
  {ITM_CUBE, "x^3"},
  {ITM_YX, "y^x"},
  {ITM_SQUAREROOTX, "\xa2\x1ax"},
  {ITM_CUBEROOT, "\xa1\x63\xa2\x1ax"},
  {ITM_XTHROOT, "\xa4\x99\xa2\x1ay"},
  {ITM_2X, "2^x"},
  {ITM_EXP, "e^x"},
  {ITM_10x, "10^x"},
  {ITM_Xex, "x<>"},
  {ITM_ex, "<>"},
  {ITM_M_RR, "M.R<>R"},
  {ITM_REexIM, "Re<>Im"},
  {ITM_EX1, "e^x-1"},
  {ITM_Tex, "t<>"},
  {ITM_Yex, "y<>"},
  {ITM_Zex, "z<>"},
  {ITM_M1X, "(-1)^x"},
  {ITM_SHUFFLE, "<>"},
  {ITM_RS, "RUN"},
  {ITM_SQRT1PX2, "\xa2\x1a(1+x^2)"},
  {ITM_EE_EXP_TH, "e^ix"},
  {LAST_ITEM, ""},
};

// Writes at most 16 bytes to out, cutting a longer catalog name. An item without an alias indexes
// indexOfItems directly, so it must be a valid table index; printTrace turns away negative numbers
// and those from LAST_ITEM up before it calls this.
void nameAlias(uint16_t item, char *out) {
  for(int i = 0; namesAlias[i].item != LAST_ITEM; i++) {
    if(namesAlias[i].item == item) {
      strcpy(out, namesAlias[i].name);
      return;
    }
  }
  snprintf(out, 16, "%s", indexOfItems[item].itemCatalogName);
}

// The line on standard output beside each printed one.
static void echo(const char *format, const char *text) {
  char utf8[TRACE_TEXT_LENGTH * 2];
  stringToUtf8(text, utf8, sizeof(utf8));
  // The format comes from the caller and must take exactly one string.
  printf(format, utf8);
}

static bool printerActive(void) {
  return getSystemFlag(FLAG_PRTACT);
}

// Single stepping counts as running, so a stepped program is traced by its decoded steps and not
// like keys.
static bool programRuns(void) {
  return programRunStop == PGM_RUNNING || programRunStop == PGM_SINGLE_STEP;
}

// Right-aligned on a new line when it does not fit the one started.
static void printTraceLine(const char *text) {
  // A glyph takes 7 columns and the last one needs no gap after it, so 10 glyphs need 69 columns
  // beyond those already used.
  if(stringGlyphLength(text) * 7 - 1 + printerColumn > PRINTER_LINE_COLUMNS) {
    printAdvance(0);
  }
  printJustified(text);
  echo("**[DL]** Trace: %s\n", text);
}

// ---- Parameters ----

static const char flagLetters[] = "XYZTABCDLIJK";
// Both strings are indexed by flag number less the start of its range: flags 100 to 111 use the 12
// letters of flagLetters, so 100 is X, and flags 211 to 224 use these 14, so 211 is M. String
// lengths and ranges in appendParameter must change together.
static const char upperFlagLetters[] = "MNPQRSEFGHOUVW";

// The space left is worked out from TRACE_TEXT_LENGTH, so text must be a terminated string in a
// buffer of that size. Output that does not fit is cut.
static void appendf(char *text, const char *format, ...) __attribute__((format(printf, 2, 3)));
static void appendf(char *text, const char *format, ...) {
  const size_t length = strlen(text);
  va_list arguments;
  va_start(arguments, format);
  vsnprintf(text + length, TRACE_TEXT_LENGTH - length, format, arguments);
  va_end(arguments);
}

static void appendQuoted(char *text, const char *name) {
  appendf(text, "\xa0\x18%s\xa0\x19", name);
}

// Appends the parameter in the form the item's param mode asks for. Special modes are tested first
// and mostly return even when they find nothing to print; what remains is read as a register
// number.
static void appendParameter(int16_t func, uint16_t param, char *text) {
  const uint16_t mode = indexOfItems[func].param;
  const bool indirect = tam.mode != 0 && tam.indirect;
  if(indirect) {
    // With indirection the parameter becomes tam.value0, and the value, menu, label and flag forms
    // are skipped. A value0 of 5 therefore prints as the sign and 05, with no blank between them.
    strcat(text, " \xa1\x92");
    param = (uint16_t)tam.value0;
  }
  const uint16_t maximum = indexOfItems[func].tamMinMax & TAM_MAX_MASK;
  if(mode == TM_VALUE && !indirect) {
    // The item's largest allowed value sets the padding: 5 prints as 5 up to a maximum of 9, as 05
    // up to 99 and as 005 up to 999.
    appendf(text, maximum <= 9 ? " %u" : maximum <= 99 ? " %02u" : maximum <= 999 ? " %03u" : " %04u", (unsigned)param);
    return;
  }
  if(func == ITM_OPEN_MENU && !indirect) {
    strcat(text, " ");
    appendQuoted(text, indexOfItems[tam.value].itemCatalogName);
    return;
  }
  if(mode == TM_SHUFFLE) {
    static const char shuffleReg[] = "xyzt";
    // Each position takes two bits, lowest first: 0xE4 gives xyzt and 0xE1 gives yxzt.
    appendf(text, " %c%c%c%c", shuffleReg[param & 3], shuffleReg[(param >> 2) & 3], shuffleReg[(param >> 4) & 3], shuffleReg[(param >> 6) & 3]);
    return;
  }
  if((param >= FIRST_NAMED_VARIABLE && param <= 1999) || (param >= 2031 && param <= 2047)) {
    char name[16] = "";
    variableNameOfRegister(param, name);
    if(!indirect) {
      strcat(text, " ");
    }
    appendQuoted(text, name);
    return;
  }
  if((mode == TM_LABEL || mode == TM_LBLONLY || func == ITM_XEQ) && !indirect) {
    // Numbers 100 to 111 are the labels A to L and 112 to 123 are a to l, so 102 prints C and 113
    // prints b. Higher ones index labelList; a number beyond numberOfLabels prints nothing, which
    // keeps the lookup inside the list.
    if(param <= 99) {
      appendf(text, " %02u", (unsigned)param);
    }
    else if(param <= 111) {
      appendf(text, " %c", 'A' + (param - 100));
    }
    else if(param <= 123) {
      appendf(text, " %c", 'a' + (param - 112));
    }
    else if(param >= FIRST_LABEL && param <= 6999 && param - FIRST_LABEL < numberOfLabels) {
      getStringLabelOrVariableName(labelList[param - FIRST_LABEL].labelPointer);
      strcat(text, " ");
      appendQuoted(text, tmpStringLabelOrVariableName);
    }
    return;
  }
  if((mode == TM_FLAGR || mode == TM_FLAGW) && !indirect) {
    if(param & 0x8000) {
      // The low 14 bits number the flag, whose name is found in one of two separate runs of the
      // item table: 0x8005 reads entry 468, while 0x8040, number 64, reads entry 2251.
      const uint16_t n = param & 0x3fff;
      strcat(text, " ");
      appendQuoted(text, indexOfItems[n <= 63 ? 463 + n : 2187 + n].itemSoftmenuName);
    }
    else if(param <= 99 || (param >= 144 && param <= 210)) {
      appendf(text, " %02u", (unsigned)param);
    }
    else if(param <= 111) {
      appendf(text, " %c", flagLetters[param - 100]);
    }
    else if(param <= 143) {
      // Flags 112 to 143 print as .00 to .31.
      appendf(text, " .%02d", param - 112);
    }
    else if(param <= 224) {
      // Only 211 to 224 get here, because 144 to 210 were already taken by the branch for plain
      // numbers.
      appendf(text, " %c", upperFlagLetters[param - 211]);
    }
    return;
  }
  if(!indirect) {
    strcat(text, " ");
  }
  if(param <= 99) {
    appendf(text, "%02u", (unsigned)param);
  }
  else if(param <= 125) {
    appendf(text, "%c", letteredRegisterName((calcRegister_t)param));
  }
  else if(param >= FIRST_LOCAL_REGISTER && param <= FIRST_LOCAL_REGISTER + 98) {
    appendf(text, ".%02d", param - FIRST_LOCAL_REGISTER);
  }
  else if(!indirect) {
    text[strlen(text) - 1] = 0;  // nothing to name: no blank either
  }
}

// ---- The trace ----

void printTrace(int16_t func, uint16_t param) {
  // Set before any test, so it is also true after a call that prints nothing.
  printerState.trace_done = true;
  if(calcMode != CM_NORMAL && calcMode != CM_MIM) {
    return;
  }
  if(tam.mode != 0 && (func == ITM_BACKSPACE || func == ITM_EXIT1)) {
    return;
  }
  if(!(getSystemFlag(FLAG_TRACE) || getSystemFlag(FLAG_NORM)) || !printerActive()) {
    return;
  }
  char text[TRACE_TEXT_LENGTH] = "";
  if(programRuns()) {
    // FLAG_NORM alone is enough to trace keys, but the steps of a running program need FLAG_TRACE.
    if(!getSystemFlag(FLAG_TRACE) || func < 0) {
      return;
    }
    decodeOneStep(currentStep);
    if(func == ITM_LBL) {
      // A label gets an extra advance before it and shows its step number; other steps are printed
      // without one.
      printAdvance(0);
      snprintf(text, sizeof(text), " %02d\xa5\xb6%s", (int)currentLocalStepNumber, tmpString);
    }
    else {
      snprintf(text, sizeof(text), "%s", tmpString);
    }
    printJustified(text);
    echo("**[DL]** Trace: %s\n", text);
    return;
  }
  if(func < 0) {
    // A negative func is a menu, whose name stands in the item table at the positive number: -5
    // reads entry 5.
    snprintf(text, sizeof(text), "%s", indexOfItems[-func].itemSoftmenuName);
    printJustified(text);
    echo("**[DL]** Trace: %s\n", text);
    return;
  }
  if(func == ITM_PRINTERADV || func == ITM_PRINTERX || func >= LAST_ITEM) {
    return;
  }
  nameAlias((uint16_t)func, text);
  // The name stands alone when param carries no meaning: for items that put a character in the
  // buffer, for NOPARAM and for items whose status is PTP_NONE.
  const bool hasParameter = indexOfItems[func].func != addItemToBuffer && param != NOPARAM
                            && (indexOfItems[func].status & PTP_STATUS) != PTP_NONE;
  if(hasParameter) {
    appendParameter(func, param, text);
  }
  printTraceLine(text);
}

void printTraceError(const char *text) {
  if(getSystemFlag(FLAG_TRACE) && printerActive()) {
    printLine(text, true);
    echo("**[DL]** Trace: %s\n", text);
  }
}

void printTraceErrorFunction(int16_t item, const char *text) {
  if(calcMode != CM_NORMAL || (tam.mode != 0 && (item == ITM_BACKSPACE || item == ITM_EXIT1))) {
    return;
  }
  if(!getSystemFlag(FLAG_TRACE) || !printerActive()) {
    return;
  }
  char line[TRACE_TEXT_LENGTH];
  nameAlias((uint16_t)item, line);
  appendf(line, " %s", text);
  printJustified(line);
  echo("**[DL]** Trace: %s\n", line);
  // Reached only when the line was printed; the returns above leave argument entry as it is.
  leaveTamModeIfEnabled();
}

void printTraceTI(void) {
  if(calcMode != CM_NORMAL || !getSystemFlag(FLAG_TRACE) || !printerActive() || programRuns()) {
    return;
  }
  if(temporaryInformation == TI_TRUE || temporaryInformation == TI_FALSE) {
    const char *text = temporaryInformation == TI_TRUE ? "true" : "false";
    printLine(text, true);
    echo("**[DL]** Trace: %s\n", text);
  }
}

void printTraceX(int where) {
  if(!(getSystemFlag(FLAG_TRACE) || getSystemFlag(FLAG_NORM)) || !printerActive()) {
    return;
  }
  // Both flags together select the whole stack, for a full line only. In every other case X is
  // printed alone and without a label, and a missing label is what makes printReg add the
  // asterisks on a full line.
  if(getSystemFlag(FLAG_TRACE) && getSystemFlag(FLAG_NORM) && where == LINE_FULL) {
    // The stack from its top down to X, each register as label=value.
    for(int regist = getSystemFlag(FLAG_SSIZE8) ? REGISTER_D : REGISTER_T; regist >= REGISTER_X; regist--) {
      char label[20];
      getRegisterLabel((calcRegister_t)regist, label);
      printReg((calcRegister_t)regist, label, true, LINE_FULL, false);
      char value[TRACE_TEXT_LENGTH] = "";
      copyRegisterToClipboardString((calcRegister_t)regist, value, sizeof(value), false);
      printf("**[DL]** Trace: %s=%s\n", label, value);
    }
    print_lf();
    return;
  }
  printReg(REGISTER_X, nullptr, false, (print_area_t)where, false);
  char value[TRACE_TEXT_LENGTH];
  // This buffer is not preset, so it may be echoed only when the copy reports success.
  if(copyRegisterToClipboardString(REGISTER_X, value, sizeof(value), false)) {
    printf("**[DL]** Trace: %s\n", value);
  }
}

void printTraceString(const char *text, int where) {
  if(!(getSystemFlag(FLAG_TRACE) || getSystemFlag(FLAG_NORM)) || !printerActive()) {
    return;
  }
  // printReg takes a register, so the text is first stored in one; the extra byte is for the null.
  // text must not point into TEMP_REGISTER_1, which is reallocated before the copy.
  reallocateRegister(TEMP_REGISTER_1, dtString, (uint16_t)TO_BLOCKS(strlen(text) + 1), amNone);
  strcpy(REGISTER_STRING_DATA(TEMP_REGISTER_1), text);
  printReg(TEMP_REGISTER_1, nullptr, false, (print_area_t)where, false);
  echo("**[DL]** printTraceString Trace: %s\n", text);
}

void printTraceMatElement(void) {
  if(!getSystemFlag(FLAG_TRACE) || !printerActive() || matrixIndex == INVALID_VARIABLE) {
    return;
  }
  const uint32_t type = getRegisterDataType(matrixIndex);
  if(type != dtReal34Matrix && type != dtComplex34Matrix) {
    return;
  }
  const matrixHeader_t header = *REGISTER_MATRIX_HEADER(matrixIndex);
  real_t value;
  int32_t row = 0, column = 0;
  if(getRegisterAsReal(REGISTER_I, &value)) {
    row = (int32_t)realToInt(&value, 4095, DEC_ROUND_DOWN, nullptr) - 1;
  }
  if(getRegisterAsReal(REGISTER_J, &value)) {
    column = (int32_t)realToInt(&value, 4095, DEC_ROUND_DOWN, nullptr) - 1;
  }
  if(row < 0 || column < 0 || row >= (int32_t)header.matrixRows || column >= (int32_t)header.matrixColumns) {
    return;
  }
  const uint32_t index = (uint32_t)row * header.matrixColumns + (uint32_t)column;
  const real34_t *elements = REAL34_MATRIX_ELEMENTS_AFTER_MATRIX_HEADER(REGISTER_MATRIX_HEADER(matrixIndex));
  if(type == dtComplex34Matrix) {
    // The parts are copied to locals first, so nothing is read through elements once the register
    // has been reallocated.
    const real34_t re = elements[2 * index], im = elements[2 * index + 1];
    reallocateRegister(TEMP_REGISTER_1, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
    ((real34_t *)REGISTER_COMPLEX34_DATA(TEMP_REGISTER_1))[0] = re;
    ((real34_t *)REGISTER_COMPLEX34_DATA(TEMP_REGISTER_1))[1] = im;
  }
  else {
    const real34_t element = elements[index];
    reallocateRegister(TEMP_REGISTER_1, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
    *REGISTER_REAL34_DATA(TEMP_REGISTER_1) = element;
  }
  printReg(TEMP_REGISTER_1, nullptr, false, LINE_FULL, false);
  char elementText[TRACE_TEXT_LENGTH];
  copyRegisterToClipboardString(TEMP_REGISTER_1, elementText, sizeof(elementText), false);
  printf("**[DL]** printTraceMatElement where %d Trace: %s\n", (int)LINE_FULL, elementText);
}

void printViewAview(int16_t item, calcRegister_t regist) {
  if(!printerActive()) {
    // With the printer off and FLAG_PRTEN set, a running program is stopped instead; a
    // single-stepped one goes on. With the printer on and FLAG_PRTEN clear, programs print nothing
    // here, while use from the keyboard still prints.
    if(getSystemFlag(FLAG_PRTEN) && programRunStop == PGM_RUNNING) {
      fnStopProgram(NOPARAM);
    }
    return;
  }
  if(!getSystemFlag(FLAG_PRTEN) && programRuns()) {
    return;
  }
  char value[TRACE_TEXT_LENGTH] = "";
  copyRegisterToClipboardString(regist, value, sizeof(value), false);
  if(item == ITM_VIEW) {
    char label[20];
    getRegisterLabel(regist, label);
    printReg(regist, label, true, LINE_ASIS, false);
    print_lf();
    char labelUtf8[64];
    stringToUtf8(label, labelUtf8, sizeof(labelUtf8));
    printf("**[DL]** Trace: %s=%s\n", labelUtf8, value);
  }
  else {
    printReg(regist, nullptr, false, LINE_ASIS, false);
    print_lf();
    printf("**[DL]** Trace: %s\n", value);
  }
}

void printInputPrompt(int16_t item, calcRegister_t regist) {
  if(!(getSystemFlag(FLAG_TRACE) || getSystemFlag(FLAG_NORM)) || !printerActive()) {
    return;
  }
  // A program waiting for input counts like a running one, so its prompt also needs FLAG_PRTEN.
  if(!getSystemFlag(FLAG_PRTEN) && (programRuns() || programRunStop == PGM_WAITING)) {
    return;
  }
  char value[TRACE_TEXT_LENGTH] = "";
  copyRegisterToClipboardString(regist, value, sizeof(value), false);
  if(item == ITM_INPUT) {
    char label[24];
    getRegisterLabel(regist, label);
    // The question mark stands in place of the equals sign, so printReg is called with eq false.
    // The label is 24 bytes long, to hold it beyond the 20 that getRegisterLabel asks for.
    strcat(label, "?");
    printReg(regist, label, false, LINE_ASIS, false);
  }
  else {
    printReg(regist, nullptr, false, LINE_ASIS, false);
  }
  print_lf();
  printf("**[DL]** Trace: %s\n", value);
}

// ---- Listings ----

static bool isLabelStep(const uint8_t *step) {
  return step[0] == ITM_LBL;
}

void printProgram(bool list, uint16_t lines) {
  currentKeyCode = 255;
  if(!printerActive()) {
    return;
  }
  advanceIfTrace();
  const bool trace = getSystemFlag(FLAG_TRACE);
  uint8_t *step = list ? currentStep : beginOfCurrentProgram;
  uint32_t number = list ? currentLocalStepNumber : 1;
  // The last number is included: 3 lines from step 10 end at step 12. A whole program runs to its
  // end or to step 9999.
  uint32_t last = list ? number + lines - 1 : 9999;
  // Both results are cleared only after the printer check, so a call with the printer off leaves
  // the values of the previous listing.
  programListEnd = false;
  lastProgramListEnd = false;
  print_lf();
  char line[TRACE_TEXT_LENGTH];
  if(!list) {
    char time[16], date[16];
    getTimeString(time);
    getDateString(date);
    snprintf(line, sizeof(line), "%s%s %s", trace ? " " : "", time, date);
    printLine(line, true);
    echo("**[DL]** Trace: %s\n", line);
    print_lf();
    snprintf(line, sizeof(line), "%s00 { %u-Byte Prgm }", trace ? " " : "", (unsigned)_getProgramSize());
    printLine(line, true);
    echo("**[DL]** Trace: %s\n", line);
  }
  for(; number <= last && step != nullptr && !isAtEndOfPrograms(step); number++) {
    const bool label = isLabelStep(step);
    decodeOneStep(step);
    if(!trace) {
      snprintf(line, sizeof(line), "%02u%s%s", (unsigned)number, label ? "\xa5\xb6" : " ", tmpString);
      printLine(line, true);
    }
    else if(label) {
      // With a line in progress, a label gets two advances and so an empty line above it;
      // otherwise it gets one.
      if(number != 1 && printerColumn != 0) {
        printAdvance(0);
      }
      printAdvance(0);
      snprintf(line, sizeof(line), " %02u\xa5\xb6%s", (unsigned)number, tmpString);
      printLine(line, true);
    }
    else {
      snprintf(line, sizeof(line), "%s", tmpString);
      // Traced steps share a line, with two blanks between them. Past column 152 a new line starts
      // at once, without blanks.
      if(printerColumn > 152) {
        printAdvance(0);
      }
      else if(printerColumn != 0) {
        printLine("  ", false);
      }
      // The limit of 168 columns is 24 glyphs of 7. A step of 10 glyphs needs 70, so it still fits
      // from column 98 but moves to a new line from column 99.
      if(stringGlyphLength(line) * 7 + printerColumn > 168) {
        printAdvance(0);
      }
      printLine(line, false);
    }
    echo("**[DL]** Trace: %s\n", line);
    // The end step itself is already printed here; the step after it only decides whether this was
    // the last program.
    if(isAtEndOfProgram(step)) {
      programListEnd = true;
      uint8_t *next = findNextStep(step);
      lastProgramListEnd = next == nullptr || isAtEndOfPrograms(next);
      break;
    }
    step = findNextStep(step);
    if(exitKeyPressed()) {
      break;
    }
  }
  // step has already moved on when the line count runs out, so this also notices a listing that
  // stopped right before the end of all programs.
  if(step != nullptr && isAtEndOfPrograms(step)) {
    programListEnd = true;
    lastProgramListEnd = true;
  }
  // Traced steps other than labels are sent without a line feed, so the last line may still be
  // open and is ended here.
  if(trace) {
    printAdvance(0);
  }
}

void fnP_PrinterList(uint16_t lines) {
  printProgram(true, lines);
}
