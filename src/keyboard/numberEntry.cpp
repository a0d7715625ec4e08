// Number entry: gathering the keystrokes of a number as text and closing the
// entry into a typed value in X.
#include "keyboard/numberEntry.h"

#include "printing/printRegisters.h"
#include "printing/printer.h"

#include "core/constantPointers.h"
#include "core/defines.h"
#include "core/programState.h"
#include "core/screenRefreshMarks.h"
#include "core/temporaryInformation.h"
#include "core/typeDefinitions.h"
#include "keyboard/calcModes.h"
#include "keyboard/keyboard.h"
#include "keyboard/keyboardLayouts.h"
#include "screen/inputLines.h"
#include "settings/config.h"
#include "core/charString.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/programState.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/typeNames.h"
#include "display/display.h"
#include "mathematics/angles.h"
#include "mathematics/complexKernels.h"
#include "mathematics/dateTime.h"
#include "mathematics/partsOfNumbers.h"
#include "mathematics/polarRectangular.h"
#include "mathematics/shortIntegers.h"
#include "programming/insertion.h"
#include "screen/screen.h"
#include "menus/softmenus.h"
#include "solver/equation.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Builds a typed number keystroke by keystroke as text in aimBuffer, then parses it into a typed
// value in X. nimNumberPart records which part of the number is being typed and the location
// variables index into the text, so text, part and indexes must change together.
// addItemToNimBuffer starts the entry, edits the text through the handlers and restores the saved
// state when the display has no room. closeNim completes the text or leaves it open, then leaves
// entry mode and picks a parser by part; a failed parse undoes the stack. Converting items close
// the entry first and then work on X.
uint8_t  nimRealPart                   = NP_EMPTY;
// This and the next four are indexes into aimBuffer, where index 0 is the sign of the number. In
// "+5.e+3" the exponent sign stands at 4.
int16_t  exponentSignLocation          = 0;
int16_t  denominatorLocation           = 0;
int16_t  imaginaryMantissaSignLocation = 0;
int16_t  imaginaryExponentSignLocation = 0;
int16_t  imaginaryDenominatorLocation  = 0;
// These two override FLAG_POLAR for one complex number; closeNimWithComplex clears both when it
// succeeds.
bool     temporaryFlagRect             = false;
bool     temporaryFlagPolar            = false;
char     nimBufferDisplay[NIM_BUFFER_LENGTH];
// While this is set, the script text limit applies and a text is accepted even when its display
// copy does not fit.
bool     nimTypedByScript              = false;

// Holds a fraction part to nine digits, which also keeps it within the uint32_t that fractionValue
// converts from.
#define MAX_FRACTION_PART  999999999u

// ---------------------------------------------------------------------------
// The entry state, kept whole so that a refused keystroke or an incomplete
// close can put everything back.
// ---------------------------------------------------------------------------
namespace {

typedef struct {
  char     text[NIM_SCRIPT_TEXT_LIMIT + 1];
  uint8_t  numberPart;
  uint8_t  realPart;
  int16_t  exponentSign;
  int16_t  denominator;
  int16_t  imaginarySign;
  int16_t  imaginaryExponentSign;
  int16_t  imaginaryDenominator;
  uint8_t  hexDigitCount;
  // Part of the state because a handler may change lastIntegerBase even for a keystroke that is
  // then refused.
  uint32_t integerBase;
} nimState_t;

void saveNimState(nimState_t *state) {
  // The length is bounded by the size of state->text, so characters beyond NIM_SCRIPT_TEXT_LIMIT
  // would not be kept.
  const size_t length = strnlen(aimBuffer, NIM_SCRIPT_TEXT_LIMIT);
  memcpy(state->text, aimBuffer, length);
  state->text[length]          = 0;
  state->numberPart            = nimNumberPart;
  state->realPart              = nimRealPart;
  state->exponentSign          = exponentSignLocation;
  state->denominator           = denominatorLocation;
  state->imaginarySign         = imaginaryMantissaSignLocation;
  state->imaginaryExponentSign = imaginaryExponentSignLocation;
  state->imaginaryDenominator  = imaginaryDenominatorLocation;
  state->hexDigitCount         = hexDigits;
  state->integerBase           = lastIntegerBase;
}

void restoreNimState(const nimState_t *state) {
  // Only the text, parts, indexes, letter count and base come back. The calculator mode, the flags
  // and the display copy do not, so a caller that shows the entry must rebuild the display
  // afterwards.
  strcpy(aimBuffer, state->text);
  nimNumberPart                 = state->numberPart;
  nimRealPart                   = state->realPart;
  exponentSignLocation          = state->exponentSign;
  denominatorLocation           = state->denominator;
  imaginaryMantissaSignLocation = state->imaginarySign;
  imaginaryExponentSignLocation = state->imaginaryExponentSign;
  imaginaryDenominatorLocation  = state->imaginaryDenominator;
  hexDigits                     = state->hexDigitCount;
  lastIntegerBase               = state->integerBase;
}

int16_t textLength(void) {
  return (int16_t)strnlen(aimBuffer, AIM_BUFFER_LENGTH - 1);
}

char lastChar(void) {
  const int16_t length = textLength();
  return length > 0 ? aimBuffer[length - 1] : 0;
}

size_t textLimit(void) {
  return nimTypedByScript ? NIM_SCRIPT_TEXT_LIMIT : NIM_TEXT_LIMIT;
}

// Appends to the entry text; false (text unchanged) beyond the text limit.
bool appendText(const char *text) {
  const size_t length = (size_t)textLength();
  const size_t extra  = strlen(text);
  // The test comes before the copy, so a text is appended whole or not at all, and callers can
  // check the result before they change nimNumberPart.
  if(length + extra > textLimit()) {
    return false;
  }
  memcpy(aimBuffer + length, text, extra + 1);
  return true;
}

bool appendChar(char c) {
  const char text[2] = {c, 0};
  return appendText(text);
}

void removeLastChars(int16_t count) {
  int16_t length = textLength();
  // Removing more characters than there are empties the text.
  length = count >= length ? 0 : (int16_t)(length - count);
  aimBuffer[length] = 0;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The number of decimal digits from index on (up to the first non-digit).
int16_t digitRun(const char *text, int16_t index) {
  int16_t count = 0;
  while(isDigit(text[index + count])) {
    count++;
  }
  return count;
}

// The value of count digits at text, saturated above 4e9.
uint64_t digitValue(const char *text, int16_t count) {
  uint64_t value = 0;
  for(int16_t i = 0; i < count; i++) {
    value = value * 10 + (uint64_t)(text[i] - '0');
    // Stopping here keeps a long run of digits from wrapping around. The answer 4000000001 is
    // above both the fraction limit and the largest base, so those tests still refuse it.
    if(value > 4000000000u) {
      return 4000000001u;
    }
  }
  return value;
}

bool isPolarEntry(void) {
  // temporaryFlagRect cancels FLAG_POLAR, and temporaryFlagPolar wins over both.
  return (getSystemFlag(FLAG_POLAR) && !temporaryFlagRect) || temporaryFlagPolar;
}

// ---- Digits -----------------------------------------------------------------------

// A digit typed into an exponent whose sign stands at signLocation.
void exponentDigit(char digit, int16_t signLocation) {
  const int16_t length = textLength();
  // The sign must lie inside the text, so with an unset index of 0 the digit is ignored.
  if(signLocation <= 0 || signLocation >= length) {
    return;
  }
  // Counts the digits after the sign: in "+5.e+12" the length is 7 and the sign is at 4, which
  // gives 2.
  const int16_t digits = (int16_t)(length - signLocation - 1);
  if(digits == 1 && aimBuffer[signLocation + 1] == '0') {
    removeLastChars(1);  // no leading zeros
  }
  else if(digits == 0 && digit == '0' && aimBuffer[signLocation] == '-') {
    return;
  }
  if(!appendChar(digit)) {
    return;
  }
  const uint64_t value = digitValue(aimBuffer + signLocation + 1, (int16_t)(textLength() - signLocation - 1));
  // A negative exponentLimit counts as 0, since the cast to unsigned would otherwise turn it into
  // a huge limit.
  if(value > (uint64_t)(exponentLimit < 0 ? 0 : exponentLimit)) {
    removeLastChars(1);
    if(digits == 1) {
      appendChar('0');  // the refused digit had replaced a lone 0
    }
  }
}

// A digit typed into a denominator that starts at location.
void denominatorDigit(char digit, int16_t location) {
  const int16_t length = textLength();
  // A location equal to the length is valid: it means that no denominator digit has been typed
  // yet.
  if(location <= 0 || location > length) {
    return;
  }
  if(length == location && digit == '0') {
    return;  // a denominator never starts with 0
  }
  if(length - location >= 9) {
    return;  // above 999999999
  }
  appendChar(digit);
}

// Appends a digit after the base mark and sets closeNow as soon as the digits make a base from 2
// to 16. A first digit 7 completes base 7 at once, while a 1 waits: a following 6 gives 16 and
// closes, a following 7 gives 17 and is taken back.
void baseDigit(char digit, bool *closeNow) {
  char *hash = strchr(aimBuffer + 1, '#');
  if(hash == nullptr || !appendChar(digit)) {
    return;
  }
  hash = strchr(aimBuffer + 1, '#');
  const uint64_t base = digitValue(hash + 1, digitRun(hash, 1));
  if(base > 16) {
    removeLastChars(1);
  }
  else if(base >= 2) {
    *closeNow = true;
  }
}

void handleDigit(char digit, bool *closeNow) {
  switch(nimNumberPart) {
    // After startEntry the text is a bare "+", so a first digit 7 gives "+7" and makes the entry
    // an integer.
    case NP_EMPTY:
      nimNumberPart = NP_INT_10;
      appendChar(digit);
      break;
    case NP_INT_10:
    case NP_INT_16:
    case NP_REAL_FLOAT_PART:
    case NP_COMPLEX_FLOAT_PART:
      appendChar(digit);
      break;
    case NP_REAL_EXPONENT:
      exponentDigit(digit, exponentSignLocation);
      break;
    case NP_COMPLEX_EXPONENT:
      exponentDigit(digit, imaginaryExponentSignLocation);
      break;
    case NP_FRACTION_DENOMINATOR:
    case NP_HP32SII_DENOMINATOR:
      denominatorDigit(digit, denominatorLocation);
      break;
    case NP_COMPLEX_FRACTION_DENOMINATOR:
    case NP_COMPLEX_HP32SII_DENOMINATOR:
      denominatorDigit(digit, imaginaryDenominatorLocation);
      break;
    case NP_COMPLEX_INT_PART: {
      // The digits of the imaginary half start behind its sign and the "i". In "+5.+i0" the sign
      // is at 3 and first is 5, so typing 7 replaces the lone 0 and gives "+5.+i7".
      const int16_t first = (int16_t)(imaginaryMantissaSignLocation + 2);
      if(textLength() == first + 1 && aimBuffer[first] == '0') {
        if(digit != '0') {
          aimBuffer[first] = digit;
        }
      }
      else {
        appendChar(digit);
      }
      break;
    }
    case NP_INT_BASE:
      baseDigit(digit, closeNow);
      break;
    default:
      break;
  }
}

// ---- Radix mark, fractions and exponent -----------------------------------------------

// A fraction begun in the half whose mantissa digits start at first (after
// the sign or the "i"): mixed when digits follow the radix mark, simple when
// the text ends in it.
bool beginFraction(int16_t first, int16_t *location) {
  const int16_t length = textLength();
  const char *radix = strchr(aimBuffer + first, '.');
  if(radix == nullptr) {
    return false;
  }
  const int16_t radixIndex = (int16_t)(radix - aimBuffer);
  // A second radix mark turns "+3." into "+3/" with the denominator starting at 3. The answer is
  // false on this path even when it succeeds, so the caller recognizes a simple fraction by the
  // '/' at the end of the text.
  if(radixIndex == length - 1) {
    // simple fraction: the integer digits are the numerator
    if(digitValue(aimBuffer + first, (int16_t)(radixIndex - first)) > MAX_FRACTION_PART) {
      return false;
    }
    aimBuffer[radixIndex] = '/';
    *location = length;
    return false;
  }
  // The '/' is appended only after the numerator has passed its limit, and the radix mark is
  // overwritten last, so a refusal leaves the text unchanged. "+1.3" becomes "+1 3/" with the
  // denominator starting at 5.
  if(digitValue(aimBuffer + radixIndex + 1, (int16_t)(length - radixIndex - 1)) > MAX_FRACTION_PART || !appendChar('/')) {
    return false;
  }
  aimBuffer[radixIndex] = ' ';
  *location = (int16_t)(length + 1);
  return true;
}

void handlePeriod(void) {
  // A radix mark right after the "i" gets a leading 0, so "+2.+i" becomes "+2.+i0.".
  if(lastChar() == 'i') {
    appendChar('0');
  }
  setLastintegerBasetoZero();
  switch(nimNumberPart) {
    case NP_INT_10:
      if(appendChar('.')) {
        nimNumberPart = NP_REAL_FLOAT_PART;
      }
      break;
    case NP_REAL_FLOAT_PART: {
      // This must be read before beginFraction, which changes the end of the text.
      const bool simple = lastChar() == '.';
      const uint8_t before = nimNumberPart;
      if(beginFraction(1, &denominatorLocation)) {
        nimNumberPart = NP_FRACTION_DENOMINATOR;
      }
      else if(simple && lastChar() == '/') {
        nimNumberPart = NP_HP32SII_DENOMINATOR;
      }
      else {
        nimNumberPart = before;
      }
      break;
    }
    case NP_COMPLEX_INT_PART:
      if(appendChar('.')) {
        nimNumberPart = NP_COMPLEX_FLOAT_PART;
      }
      break;
    case NP_COMPLEX_FLOAT_PART: {
      const bool simple = lastChar() == '.';
      if(beginFraction((int16_t)(imaginaryMantissaSignLocation + 2), &imaginaryDenominatorLocation)) {
        nimNumberPart = NP_COMPLEX_FRACTION_DENOMINATOR;
      }
      else if(simple && lastChar() == '/') {
        nimNumberPart = NP_COMPLEX_HP32SII_DENOMINATOR;
      }
      break;
    }
    default:
      break;
  }
}

// Opens the exponent of the part whose integer form is INTPART (a radix mark
// first, if it has none) and records where its sign stands; a text with no
// room for it stays as it was.
static void openExponent(uint8_t intPart, uint8_t exponentPart, int16_t *signLocation) {
  if(nimNumberPart == intPart && !appendChar('.')) {
    return;
  }
  // "+5" has become "+5." above and is now "+5.e+", with the sign at index 4.
  if(appendText("e+")) {
    *signLocation = (int16_t)(textLength() - 1);
    nimNumberPart = exponentPart;
  }
  else if(nimNumberPart == intPart) {
    removeLastChars(1);
  }
}

void handleExponent(void) {
  // An exponent right after the "i" needs a mantissa, so a 1 is supplied: "+2.+i" becomes
  // "+2.+i1.e+".
  if(lastChar() == 'i') {
    appendChar('1');
  }
  setLastintegerBasetoZero();
  switch(nimNumberPart) {
    case NP_INT_10:
    case NP_REAL_FLOAT_PART:
      openExponent(NP_INT_10, NP_REAL_EXPONENT, &exponentSignLocation);
      break;
    case NP_COMPLEX_INT_PART:
    case NP_COMPLEX_FLOAT_PART:
      openExponent(NP_COMPLEX_INT_PART, NP_COMPLEX_EXPONENT, &imaginaryExponentSignLocation);
      break;
    default:
      break;
  }
}

// ---- Sign and complex parts -----------------------------------------------------------

void flipSign(int16_t index) {
  // A character other than '-' becomes '-', so index must point at a sign and not at a digit.
  if(index >= 0 && index < textLength()) {
    aimBuffer[index] = aimBuffer[index] == '-' ? '+' : '-';
  }
}

void exponentChs(int16_t signLocation) {
  if(signLocation <= 0 || signLocation >= textLength()) {
    return;
  }
  // "+5.e+0" loses its 0 here and then becomes "+5.e-", ready for the digits of a negative
  // exponent.
  if(aimBuffer[signLocation] == '+' && strcmp(aimBuffer + signLocation + 1, "0") == 0) {
    aimBuffer[signLocation + 1] = 0;  // -0 is not an exponent
  }
  flipSign(signLocation);
}

void handleChs(void) {
  switch(nimNumberPart) {
    // The sign at index 0 belongs to the whole number, so it changes even while a denominator or a
    // base is being typed.
    case NP_INT_10:
    case NP_INT_16:
    case NP_INT_BASE:
    case NP_REAL_FLOAT_PART:
    case NP_FRACTION_DENOMINATOR:
    case NP_HP32SII_DENOMINATOR:
      flipSign(0);
      break;
    case NP_REAL_EXPONENT:
      exponentChs(exponentSignLocation);
      break;
    case NP_COMPLEX_EXPONENT:
      exponentChs(imaginaryExponentSignLocation);
      break;
    case NP_COMPLEX_INT_PART:
    case NP_COMPLEX_FLOAT_PART:
    case NP_COMPLEX_FRACTION_DENOMINATOR:
    case NP_COMPLEX_HP32SII_DENOMINATOR:
      flipSign(imaginaryMantissaSignLocation);
      break;
    default:
      break;
  }
}

void beginImaginaryPart(void) {
  const int16_t length = textLength();
  // length is the index of the new sign. nimRealPart keeps the part in which the real half ended:
  // backspace returns to it, and closing uses it to tell a fraction from a decimal.
  if(appendText("+i")) {
    imaginaryMantissaSignLocation = length;
    nimRealPart                   = nimNumberPart;
    nimNumberPart                 = NP_COMPLEX_INT_PART;
  }
}

void handleComplexKey(int16_t item) {
  if(item == ITM_op_j || item == ITM_op_j_pol) {
    resetShiftState();
  }
  setLastintegerBasetoZero();
  switch(nimNumberPart) {
    case NP_INT_10:
      // The radix mark makes the real half a real; nimRealPart keeps
      // NP_INT_10, so it shows without one.
      if(appendChar('.')) {
        beginImaginaryPart();
        // When "+i" does not fit, the radix mark just added goes again, so that the text still
        // matches NP_INT_10.
        if(nimNumberPart != NP_COMPLEX_INT_PART) {
          removeLastChars(1);
        }
        else {
          nimRealPart = NP_INT_10;
        }
      }
      break;
    case NP_REAL_FLOAT_PART:
    case NP_FRACTION_DENOMINATOR:
    case NP_HP32SII_DENOMINATOR:
      beginImaginaryPart();
      break;
    case NP_REAL_EXPONENT:
      // With a digit after the exponent sign the imaginary half begins. Without one, only the
      // empty exponent is dropped, "+5.e+" becoming "+5.", and the key has to be pressed again to
      // start the imaginary half.
      if(textLength() - 1 > exponentSignLocation) {
        beginImaginaryPart();
      }
      else {
        aimBuffer[exponentSignLocation - 1] = 0;  // the empty exponent goes
        nimNumberPart = strchr(aimBuffer, '.') != nullptr ? NP_REAL_FLOAT_PART : NP_INT_10;
      }
      break;
    default:
      break;
  }
}

// ---- Backspace ----------------------------------------------------------------------------

void handleBackspace(void) {
  const char last = lastChar();
  int16_t remove = 1;
  switch(nimNumberPart) {
    case NP_INT_16:
      // Letters lie above code 64, so only the removal of one lowers the count. When the last
      // letter goes, the entry is a decimal integer again.
      if(last > 64 && hexDigits > 0) {
        hexDigits--;
        if(hexDigits == 0) {
          nimNumberPart = NP_INT_10;
        }
      }
      break;
    case NP_INT_BASE:
      // With the base mark gone, the letter count tells which kind of integer was being typed.
      if(last == '#') {
        nimNumberPart = hexDigits != 0 ? NP_INT_16 : NP_INT_10;
      }
      break;
    case NP_REAL_FLOAT_PART:
      if(last == '.') {
        nimNumberPart = NP_INT_10;
      }
      break;
    case NP_REAL_EXPONENT:
    case NP_COMPLEX_EXPONENT:
      if(last == '+' || last == '-') {
        remove = 2;
        aimBuffer[textLength() - 2] = 0;
        remove = 0;
        // The search starts in the half being edited, because in a complex number the real half
        // has a radix mark of its own that must not count.
        const int16_t from = nimNumberPart == NP_REAL_EXPONENT ? 1 : (int16_t)(imaginaryMantissaSignLocation + 2);
        const bool radix = strchr(aimBuffer + from, '.') != nullptr;
        if(nimNumberPart == NP_REAL_EXPONENT) {
          nimNumberPart = radix ? NP_REAL_FLOAT_PART : NP_INT_10;
        }
        else {
          nimNumberPart = radix ? NP_COMPLEX_FLOAT_PART : NP_COMPLEX_INT_PART;
        }
      }
      break;
    case NP_FRACTION_DENOMINATOR:
    case NP_COMPLEX_FRACTION_DENOMINATOR:
      if(last == '/') {
        const int16_t from = nimNumberPart == NP_FRACTION_DENOMINATOR ? 1 : (int16_t)(imaginaryMantissaSignLocation + 2);
        // Reverses beginFraction: "+1 3/" gets its radix mark back here and loses the '/' after
        // the switch, which gives "+1.3".
        char *space = strchr(aimBuffer + from, ' ');
        if(space != nullptr) {
          *space = '.';
        }
        nimNumberPart = nimNumberPart == NP_FRACTION_DENOMINATOR ? NP_REAL_FLOAT_PART : NP_COMPLEX_FLOAT_PART;
      }
      break;
    case NP_HP32SII_DENOMINATOR:
    case NP_COMPLEX_HP32SII_DENOMINATOR:
      if(last == '/') {
        // The '/' had replaced the radix mark, so it is changed back and not removed: "+3/"
        // becomes "+3.".
        aimBuffer[textLength() - 1] = '.';
        remove = 0;
        nimNumberPart = nimNumberPart == NP_HP32SII_DENOMINATOR ? NP_REAL_FLOAT_PART : NP_COMPLEX_FLOAT_PART;
      }
      break;
    case NP_COMPLEX_INT_PART:
      if(last == 'i') {
        // Cutting at the sign of the imaginary half removes the sign and the "i" together.
        aimBuffer[imaginaryMantissaSignLocation] = 0;
        remove = 0;
        nimNumberPart = nimRealPart;
        if(nimRealPart == NP_INT_10 && lastChar() == '.') {
          removeLastChars(1);  // the radix mark the imaginary half had added
        }
      }
      break;
    case NP_COMPLEX_FLOAT_PART:
      if(last == '.') {
        nimNumberPart = NP_COMPLEX_INT_PART;
      }
      break;
    default:
      break;
  }
  if(remove > 0) {
    removeLastChars(remove);
  }

  // When only "+" or nothing is left, the entry ends and undo puts the stack back. A lone "-"
  // keeps the entry open.
  if(calcMode != CM_MIM && (aimBuffer[0] == 0 || strcmp(aimBuffer, "+") == 0)) {
    screenUpdatingMode &= (uint8_t)~SCRUPD_SKIP_STACK_ONE_TIME;
    calcModeNormal();
    undo();
    aimBuffer[0]  = 0;
    nimNumberPart = NP_EMPTY;
  }
}

// ---- Closing from inside the entry ----------------------------------------------------

void traceClose(const char *how) {
  printf("**[DL]** addItemToNimBuffer %s\n", how);
}

// Closes the entry for ITM_EXIT1, a completed base or a base key.
void closeFromEntry(int16_t item) {
  screenUpdatingMode &= (uint8_t)~SCRUPD_SKIP_STACK_ONE_TIME;
  closeNim();
  if(calcMode != CM_NIM && lastErrorCode == ERROR_NONE) {
    traceClose("closed");
    setSystemFlag(FLAG_ASLIFT);
    if(item == ITM_EXIT1) {
      saveForUndo();
      // A lack of memory costs only the undo. The close itself has succeeded, so the error is
      // cleared and a notice is set in its place.
      if(lastErrorCode == ERROR_RAM_FULL) {
        lastErrorCode        = ERROR_NONE;
        temporaryInformation = TI_UNDO_DISABLED;
        printf("In function addItemToNimBuffer:\nthere is not enough memory to save for undo!\n");
      }
    }
  }
}

// The keys that complete a base right after the base mark; the appended
// base text, "" for R-down, or null when the item is no base key here.
const char *baseKeyText(int16_t item) {
  if(calcMode != CM_NIM && calcMode != CM_PEM) {
    return nullptr;
  }
  const bool fyrel = isFyrelLayout();
  // Base keys count only directly after '#'. Once a digit follows the mark, baseDigit decides when
  // the base is complete.
  if((calcModel != USER_Pelmo && !fyrel) || nimNumberPart != NP_INT_BASE || lastChar() != '#') {
    return nullptr;
  }
  switch(item) {
    case ITM_EXPONENT:    return "8";
    // The Pelmo and the Fyrel layouts take base 2 from different items, and base 10 partly so.
    // Such a case answers for one of them and gives null for the other.
    case ITM_1ONX:        return fyrel ? nullptr : "2";
    case ITM_SQUAREROOTX: return fyrel ? "2" : nullptr;
    case ITM_ENTER:       return "10";
    case ITM_LOG10:       return fyrel ? nullptr : "10";
    case ITM_YX:          return fyrel ? "10" : nullptr;
    case ITM_RCL:         return "16";
    case ITM_Rdown:       return "";
    default:              return nullptr;
  }
}

// Whether item is one the grammar handles (it then never closes the entry
// but by completing a base).
bool isEntryItem(int16_t item) {
  if((item >= ITM_0 && item <= ITM_9) || (item >= ITM_A && item <= ITM_F)) {
    return true;
  }
  switch(item) {
    case ITM_PERIOD:
    case ITM_EXPONENT:
    case ITM_toINT:
    case ITM_HASH_Zorb:
    case ITM_CHS:
    case ITM_CC:
    case ITM_op_j:
    case ITM_op_j_pol:
    case ITM_BACKSPACE:
    case ITM_EXIT1:
      return true;
    case ITM_CONSTpi:
      // Right after a fresh "i" this item supplies the digits of the imaginary half; elsewhere it
      // closes the entry like an ordinary item.
      return nimNumberPart == NP_COMPLEX_INT_PART && lastChar() == 'i';
    default:
      return false;
  }
}

// Switches from the normal mode to number entry and seeds the text with what must precede the
// item, which addItemToNimBuffer then handles like a later keystroke. A period starts from "+0"
// and becomes "+0.", and an exponent starts from "+1." and becomes "+1.e+". An item that cannot
// start a number raises the bug screen and leaves the mode alone.
bool startEntry(int16_t item) {
  const char *text;
  uint8_t part;
  if((item >= ITM_0 && item <= ITM_9) || (item >= ITM_A && item <= ITM_F)) {
    text = "+";
    part = NP_EMPTY;
  }
  else if(item == ITM_PERIOD) {
    text = "+0";
    part = NP_INT_10;
  }
  else if(item == ITM_EXPONENT) {
    text = "+1.";
    part = NP_REAL_FLOAT_PART;
  }
  else {
    char message[120];
    snprintf(message, sizeof(message), "In function addItemToNimBuffer:%d is an unexpected item value when initializing NIM!", item);
    displayBugScreen(message);
    return false;
  }

  calcModeNim(0);
  if(calcMode != CM_NIM) {
    aimBuffer[0] = 0;  // no undo snapshot could be taken: no entry
    return false;
  }
  if(item == ITM_PERIOD || item == ITM_EXPONENT) {
    setLastintegerBasetoZero();
  }
  // Text, parts and letter count are set only after the mode change has been confirmed, so a
  // refused start leaves no half-begun entry.
  strcpy(aimBuffer, text);
  nimNumberPart      = part;
  nimRealPart        = NP_EMPTY;
  hexDigits          = 0;
  // A number entered while a program runs leaves both entry marks as they are.
  if(programRunStop != PGM_RUNNING) {
    entryStatus |= 0x01;
    setSystemFlag(FLAG_NUMIN);
  }
  return true;
}

// The entry items; closeNow is set when a base suffix completed.
void handleEntryItem(int16_t item, bool *closeNow) {
  if(item >= ITM_0 && item <= ITM_9) {
    handleDigit((char)('0' + item - ITM_0), closeNow);
  }
  else if(item >= ITM_A && item <= ITM_F) {
    // Letters are taken only while an integer is being typed. After a radix mark, an exponent or a
    // base mark they change nothing.
    if(nimNumberPart == NP_EMPTY || nimNumberPart == NP_INT_10 || nimNumberPart == NP_INT_16) {
      if(appendChar((char)('A' + item - ITM_A))) {
        // Only letters are counted, not the decimal digits between them: "+1A" counts 1.
        hexDigits++;
        nimNumberPart = NP_INT_16;
        // A base above 10 that is already set, such as 12, is kept. One of 10 or less has no digit
        // for a letter, so it becomes 16.
        if(lastIntegerBase <= 10) {
          lastIntegerBase = 16;
        }
      }
    }
  }
  else {
    switch(item) {
      case ITM_PERIOD:    handlePeriod();           break;
      case ITM_EXPONENT:  handleExponent();         break;
      case ITM_CHS:       handleChs();              break;
      case ITM_CC:
      case ITM_op_j:
      case ITM_op_j_pol:  handleComplexKey(item);   break;
      case ITM_BACKSPACE: handleBackspace();        break;
      case ITM_EXIT1:     *closeNow = true;         break;
      case ITM_toINT:
      case ITM_HASH_Zorb:
        setLastintegerBasetoZero();
        // Only an integer can take the base mark; a real, a fraction or a complex text stays as it
        // is.
        if((nimNumberPart == NP_INT_10 || nimNumberPart == NP_INT_16) && appendChar('#')) {
          nimNumberPart = NP_INT_BASE;
        }
        break;
      case ITM_CONSTpi:
        // The digits go behind the "i" and the entry closes at once. nimNumberPart stays
        // NP_COMPLEX_INT_PART although the half now has a radix mark, which works because closing
        // parses that half as a decimal text.
        if(appendText("3.141592653589793238462643383279503")) {
          setLastintegerBasetoZero();
          *closeNow = true;
        }
        break;
      default:
        break;
    }
  }
}

// ---- Items that finish the entry and convert X -------------------------------------

bool xIsAngle(void) {
  // The low four bits of the tag hold the unit, and the values up to amMultPi count as angles.
  return getRegisterDataType(REGISTER_X) == dtReal34 && (getRegisterTag(REGISTER_X) & 0x0F) <= amMultPi;
}

void longIntegerXToReal(void) {
  if(getRegisterDataType(REGISTER_X) == dtLongInteger) {
    convertLongIntegerRegisterToReal34Register(REGISTER_X, REGISTER_X);
  }
}

void closeForConversion(void) {
  screenUpdatingMode &= (uint8_t)~SCRUPD_SKIP_STACK_ONE_TIME;
  closeNim();
}

// Both tests are needed: an incomplete text stays in entry mode without an error, while a refused
// one has left entry mode with an error.
bool closedWithoutError(void) {
  return calcMode != CM_NIM && lastErrorCode == ERROR_NONE;
}

void conversionDone(const char *name) {
  setSystemFlag(FLAG_ASLIFT);
  printf("**[DL]** addItemToNimBuffer %s printTraceX\n", name);
}

// Two-digit years typed as dates get a four-digit year beginning 00 until
// the two-digit-year rule has been used.
void widenTwoDigitYear(void) {
  if((lastCenturyHighUsed & 0x8000) != 0 || getSystemFlag(FLAG_YMD)) {
    return;
  }
  const int16_t length = textLength();
  if((length == 8 && isValidNumber(aimBuffer, "sdd.dddd")) || (length == 7 && isValidNumber(aimBuffer, "sd.dddd"))) {
    if(appendText("00")) {
      // "+12.0525" becomes "+12.050025", so the year reads 0025. The last two digits are moved
      // behind first, because the zeros then overwrite their old places.
      aimBuffer[length + 1] = aimBuffer[length - 1];
      aimBuffer[length]     = aimBuffer[length - 2];
      aimBuffer[length - 1] = '0';
      aimBuffer[length - 2] = '0';
    }
  }
}

// Answers true when item is one of the converting items and the part lets
// it finish the entry here (it has then been handled).
bool handleConversionItem(int16_t item) {
  // closeNim resets nimNumberPart, so the part is kept here for the tests made after the close.
  const uint8_t part = nimNumberPart;
  if(!nimConvertsWith(item)) {
    if(item == ITM_DRG) {
      DRG_Cycling = 0;
    }
    return false;
  }
  switch(item) {
    case ITM_DMS:
      setLastintegerBasetoZero();
      closeForConversion();
      if(closedWithoutError()) {
        longIntegerXToReal();
        if(getRegisterDataType(REGISTER_X) == dtReal34) {
          real34FromDmsToDeg(REGISTER_REAL34_DATA(REGISTER_X), REGISTER_REAL34_DATA(REGISTER_X));
          setRegisterTag(REGISTER_X, amDMS);
        }
        conversionDone("D.MS");
      }
      return true;

    case ITM_dotD:
      // The year has to be widened in the text, before the close parses it.
      if(part == NP_REAL_FLOAT_PART) {
        widenTwoDigitYear();
      }
      closeForConversion();
      // closeRealPart has already made a date when X held one, so it must not be converted a
      // second time. Entries in other parts are closed but not turned into a date.
      if(part == NP_REAL_FLOAT_PART && closedWithoutError() && getRegisterDataType(REGISTER_X) != dtDate) {
        convertReal34RegisterToDateRegister(REGISTER_X, REGISTER_X, true);
        if(lastErrorCode == ERROR_NONE && getRegisterDataType(REGISTER_X) == dtDate) {
          checkDateRange(REGISTER_REAL34_DATA(REGISTER_X));
        }
        if(lastErrorCode != ERROR_NONE) {
          // The number had reached X but is no acceptable date, so undo takes it off again.
          undo();
        }
        else {
          temporaryInformation = TI_DAY_OF_WEEK;
          conversionDone(".d");
        }
      }
      return true;

    case ITM_ms:
      setLastintegerBasetoZero();
      closeForConversion();
      // X is a time already when closeRealPart found a time there, and its value is then in
      // seconds.
      if(closedWithoutError() && getRegisterDataType(REGISTER_X) != dtTime) {
        // An integer entry may close as a long integer, while the conversion below works on a
        // real.
        longIntegerXToReal();
        hmmssInRegisterToSeconds(REGISTER_X);
        if(lastErrorCode != ERROR_NONE) {
          undo();
        }
        else {
          conversionDone(".ms");
        }
      }
      return true;

    case ITM_DMS2:
      closeForConversion();
      // Only a number that reached X is converted: after a refused entry X
      // holds the value from before it again.
      if(closedWithoutError()) {
        fnAngularModeZorb(amDMS);
        printf("**[DL]** addItemToNimBuffer >D.MS printTraceX\n");
      }
      return true;

    case ITM_DRG:
      DRG_Cycling = 0;
      closeForConversion();
      if(closedWithoutError()) {
        // The number as typed is set aside, because the steps below change its type and tag. It
        // goes to L once the conversion has succeeded.
        copySourceRegisterToDestRegister(REGISTER_X, TEMP_REGISTER_1);
        longIntegerXToReal();
        // A number that closed with an angle unit keeps it; only one tagged amNone takes the
        // current mode. For amDMS and amMultPi the value goes through a conversion, while the
        // other modes just tag the digits as typed.
        if(lastErrorCode == ERROR_NONE && getRegisterDataType(REGISTER_X) == dtReal34 && (getRegisterTag(REGISTER_X) & 0x0F) == amNone) {
          if(currentAngularMode == amDMS || currentAngularMode == amMultPi) {
            fnCvtFromCurrentAngularMode(currentAngularMode);
          }
          else {
            setRegisterTag(REGISTER_X, currentAngularMode);
          }
        }
        if(lastErrorCode != ERROR_NONE) {
          undo();
        }
        else {
          conversionDone("DRG");
          copySourceRegisterToDestRegister(TEMP_REGISTER_1, REGISTER_L);
        }
      }
      return true;

    default:
      return false;
  }
}

bool isConversionItem(int16_t item) {
  return item == ITM_DMS || item == ITM_dotD || item == ITM_ms || item == ITM_DMS2 || item == ITM_DRG;
}

} // namespace

// Only reads the state, so it can be asked before a key is acted on. An entry with an exponent
// suits ITM_ms, ITM_DMS2 and ITM_DRG but not ITM_DMS. ITM_dotD depends on X and not on the part:
// it is refused while X holds an angle.
bool nimConvertsWith(int16_t item) {
  if(calcMode != CM_NIM) {
    return false;
  }
  const uint8_t part = nimNumberPart;
  const bool integerOrReal = part == NP_INT_10 || part == NP_REAL_FLOAT_PART;
  const bool withExponent = integerOrReal || part == NP_REAL_EXPONENT;
  switch(item) {
    case ITM_DMS:   return integerOrReal;
    case ITM_dotD:  return !xIsAngle();
    case ITM_ms:
    case ITM_DMS2:
    case ITM_DRG:   return withExponent;
    default:        return false;
  }
}

// ---------------------------------------------------------------------------
// addItemToNimBuffer
// ---------------------------------------------------------------------------
void addItemToNimBuffer(int16_t item) {
  // With this input default the radix mark is dropped before it can start or change an entry, so
  // it does not turn an integer into a real.
  if((calcMode == CM_NIM || calcMode == CM_NORMAL) && Input_Default == ID_LI && item == ITM_PERIOD) {
    return;
  }
  // closeNim reads lastItem to decide about the trace, so it must be set before a path below
  // closes the entry.
  if(calcMode == CM_NIM) {
    lastItem = item;
  }
  if(item >= ITM_A && item <= ITM_F && lastIntegerBase == 0) {
    lastIntegerBase = 16;
  }
  screenUpdatingMode  &= (uint8_t)~(SCRUPD_MANUAL_STACK | SCRUPD_MANUAL_SHIFT_STATUS);
  currentSolverStatus &= (uint16_t)~SOLVER_STATUS_READY_TO_EXECUTE;

  // startEntry only seeds the text. The item itself is handled further down, so the first key
  // takes the same path as the later ones.
  if(calcMode == CM_NORMAL) {
    if(!startEntry(item)) {
      return;
    }
  }
  else if(calcMode == CM_NIM) {
    screenUpdatingMode |= SCRUPD_SKIP_STACK_ONE_TIME;
  }

  // A base completed by a base key
  const char *baseText = baseKeyText(item);
  // Tested before the entry items because ITM_EXPONENT belongs to both groups: right after '#' it
  // means base 8 and not an exponent.
  if(baseText != nullptr) {
    if(item == ITM_Rdown) {
      // R-down takes the base mark back, and the letter count again decides which kind of integer
      // remains to be closed.
      removeLastChars(1);
      nimNumberPart = hexDigits != 0 ? NP_INT_16 : NP_INT_10;
    }
    else {
      appendText(baseText);
    }
    closeFromEntry(item);
    // Still being in entry mode means that the text was incomplete and stays open, so its display
    // copy must be brought in line.
    if(calcMode == CM_NIM && lastErrorCode == ERROR_NONE) {
      rebuildNimBufferDisplay();
    }
    return;
  }

  if(isEntryItem(item)) {
    nimState_t before;
    // Taken before the handler runs, since one keystroke can change the text, the part, an index
    // and the base together.
    saveNimState(&before);
    bool closeNow = false;
    handleEntryItem(item, &closeNow);
    if(calcMode != CM_NIM && calcMode != CM_PEM && calcMode != CM_MIM) {
      return;  // backspace emptied the entry
    }
    const bool shown = rebuildNimBufferDisplay() && nimTextFitsLine(nimBufferDisplay);
    if(!shown && !nimTypedByScript) {
      // The display copy would not fit: the keystroke is refused.
      restoreNimState(&before);
      rebuildNimBufferDisplay();
      return;
    }
    // Closing waits until the keystroke has passed the display test, so a base digit refused for
    // lack of room does not close the entry.
    if(closeNow) {
      closeFromEntry(item);
      if(calcMode == CM_NIM && lastErrorCode == ERROR_NONE) {
        rebuildNimBufferDisplay();
      }
    }
    return;
  }

  if(calcMode == CM_NIM && handleConversionItem(item)) {
    if(calcMode == CM_NIM && lastErrorCode == ERROR_NONE) {
      rebuildNimBufferDisplay();
    }
    return;
  }

  // Not an entry item: it closes the entry and runs at the release.
  printf("addItemToNimBuffer: delayCloseNim=%u\n", (unsigned)delayCloseNim);
  if(item != ITM_CONSTpi && !isConversionItem(item)) {
    keyActionProcessed = false;
  }
  if(item == ITM_NOP) {
    return;
  }
  // These three menus leave the entry open, as does delayCloseNim, so typing can go on afterwards.
  if(!delayCloseNim && item != -MNU_BASE && item != -MNU_INTS && item != -MNU_BITS) {
    screenUpdatingMode &= (uint8_t)~SCRUPD_SKIP_STACK_ONE_TIME;
    closeNim();
  }
  // The entry was left open or was incomplete, so the item's name is not shown.
  if(calcMode == CM_NIM) {
    if(lastErrorCode == ERROR_NONE) {
      rebuildNimBufferDisplay();
    }
    return;
  }
  if(item == ITM_CONSTpi || itemFunctionIs(item, fnConstant)) {
    setSystemFlag(FLAG_ASLIFT);
    setLastintegerBasetoZero();
  }
  if(lastErrorCode == ERROR_NONE) {
    showFunctionName(item, 1000, nullptr);
  }
}

// ---------------------------------------------------------------------------
// Closing
// ---------------------------------------------------------------------------
bool validShortIntegerInX(void) {
  // Answers from the entry's part and not from the register, so it must be asked before closeNim
  // resets nimNumberPart.
  return nimNumberPart == NP_INT_BASE;
}

namespace {

// Ends a failed close: the stack as before the entry, the entry over.
void failClose(void) {
  undo();
  nimNumberPart = NP_EMPTY;
  lastItem      = 0;
  aimBuffer[0]  = 0;
}

void raiseCloseError(uint8_t code, const char *detail1, const char *detail2) {
  displayCalcErrorMessage(code, REGISTER_Z, REGISTER_X);
  moreInfoOnError("In function closeNIM:", detail1, detail2, nullptr);
}

// Parses a decimal text (sign first) into a real34; false with the error
// raised when the value is no finite number.
bool decimalTextToReal34(const char *text, real34_t *value) {
  // Works on a copy of the context with a cleared status, so the syntax test below sees this text
  // alone and the shared context is not changed.
  realContext_t ctxt = ctxtReal34;
  ctxt.status = 0;
  stringToReal34(value, text, &ctxt);
  if(real34IsNaN(value) || (ctxt.status & DEC_Conversion_syntax) != 0) {
    displayCalcErrorMessage(ERROR_BAD_INPUT, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function closeNIM:", "the number typed is not well formed!", text, nullptr);
    return false;
  }
  if(real34IsInfinite(value)) {
    displayCalcErrorMessage(real34IsNegative(value) ? ERROR_OVERFLOW_MINUS_INF : ERROR_OVERFLOW_PLUS_INF, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function closeNIM:", "the number typed is beyond the range of reals!", text, nullptr);
    return false;
  }
  return true;
}

// Parses a text such as "+FF#16" into a short integer in X. Only the magnitude is stored: closeNim
// applies the minus sign afterwards, and negate serves the range test alone. X is reallocated only
// after the checks have passed, and once the three big integers are initialized both outcomes run
// through the code that frees them.
bool closeShortInteger(bool negate) {
  const char *hash = strchr(aimBuffer + 1, '#');
  if(hash == nullptr) {
    raiseCloseError(ERROR_INVALID_INTEGER_INPUT, "there is a non numeric character in the base of the integer!", nullptr);
    return false;
  }
  for(const char *c = hash + 1; *c != 0; c++) {
    // An empty base passes this loop and is refused below, where it counts as 0.
    if(!isDigit(*c)) {
      raiseCloseError(ERROR_INVALID_INTEGER_INPUT, "there is a non numeric character in the base of the integer!", nullptr);
      return false;
    }
  }
  const uint64_t base = digitValue(hash + 1, (int16_t)strlen(hash + 1));
  if(base < 2 || base > 16) {
    raiseCloseError(ERROR_INVALID_INTEGER_INPUT, "the base of the integer must be from 2 to 16!", nullptr);
    return false;
  }

  const int16_t first = (aimBuffer[0] == '+' || aimBuffer[0] == '-') ? 1 : 0;
  const int16_t last  = (int16_t)(hash - aimBuffer);
  char digits[NIM_SCRIPT_TEXT_LIMIT + 1];
  int16_t count = 0;
  for(int16_t i = first; i < last; i++) {
    const char c = aimBuffer[i];
    // A character outside 0 to 9 and A to F counts as 99, above the largest base. One comparison
    // therefore refuses both foreign characters and digits too large for the base, such as 9 in
    // base 8.
    const int value = isDigit(c) ? c - '0' : (c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99);
    if(value >= (int)base) {
      char detail[48];
      snprintf(detail, sizeof(detail), "digit %c is not allowed in base %d!", c, (int)base);
      raiseCloseError(ERROR_INVALID_INTEGER_INPUT, detail, nullptr);
      return false;
    }
    digits[count++] = c;
  }
  digits[count] = 0;
  if(count == 0) {
    raiseCloseError(ERROR_INVALID_INTEGER_INPUT, "there is no digit before the base of the integer!", nullptr);
    return false;
  }

  // The powers below and the single 64-bit value stored in X rely on a word size from 1 to 64.
  if(shortIntegerWordSize < 1 || shortIntegerWordSize > 64) {
    char message[120];
    snprintf(message, sizeof(message), "In function %s:%d is an unexpected value for %s!", "closeNIM", (int)shortIntegerWordSize, "shortIntegerWordSize");
    displayBugScreen(message);
    return false;
  }

  longInteger_t magnitude, upper, lower;
  longIntegerInit(magnitude);
  longIntegerInit(upper);
  longIntegerInit(lower);
  stringToLongInteger(digits, (int)base, magnitude);

  const uint32_t n = shortIntegerWordSize;
  const bool powerOfTwoBase = base == 2 || base == 4 || base == 8 || base == 16;
  longInteger2Pow(n, upper);
  // In a power-of-two base the digits may describe a full bit pattern, so the limit is the whole
  // word. With 8 bits in a signed mode FF#16 is accepted, as the limit is 255, while in base 10
  // the limit is 127.
  if(!powerOfTwoBase && shortIntegerMode != SIM_UNSIGN) {
    longIntegerDivide2(upper, upper);
  }
  longIntegerSubtractUInt(upper, 1, upper);
  // In the unsigned mode lower stays at its initial 0. With 8 bits it is -128 in the two's
  // complement mode and -127 in the other signed modes.
  if(shortIntegerMode != SIM_UNSIGN) {
    longInteger2Pow(n - 1, lower);
    longIntegerChangeSign(lower);
    if(shortIntegerMode != SIM_2COMPL) {
      longIntegerAddUInt(lower, 1, lower);
    }
  }

  // A negative text may reach the lowest value of the signed range.
  bool inRange = longIntegerCompare(magnitude, upper) <= 0;
  // For "-128#10" with 8 bits in two's complement, 128 is above the upper limit 127, but -128
  // equals lower and is accepted.
  if(!inRange && negate) {
    longInteger_t negated;
    longIntegerInit(negated);
    longIntegerCopy(magnitude, negated);
    longIntegerChangeSign(negated);
    inRange = longIntegerCompare(negated, lower) >= 0;
    longIntegerFree(negated);
  }

  bool ok = true;
  if(!inRange) {
    char line1[80], line2[200], lowerText[32], upperText[32];
    longIntegerToString(lower, 10, lowerText);
    longIntegerToString(upper, 10, upperText);
    snprintf(line1, sizeof(line1), "For word size of %d bit%s and integer mode %s,", (int)n, n > 1 ? "s" : "", getShortIntegerModeName(shortIntegerMode));
    snprintf(line2, sizeof(line2), "the entered number must be from %s to %s!", lowerText, upperText);
    raiseCloseError(ERROR_WORD_SIZE_TOO_SMALL, line1, line2);
    ok = false;
  }
  else {
    // A magnitude in range is below 2 to the power 64, so one 64-bit limb holds all of it; for
    // zero GMP answers 0.
    const uint64_t value = (uint64_t)mpz_getlimbn(magnitude, 0);
    reallocateRegister(REGISTER_X, dtShortInteger, SHORT_INTEGER_SIZE_IN_BLOCKS, (uint32_t)base);
    if(lastErrorCode != ERROR_NONE) {
      ok = false;
    }
    else {
      *REGISTER_SHORT_INTEGER_DATA(REGISTER_X) = value & shortIntegerMask;
      // Remembered so that a later integer typed without a base can take this one, which closeNim
      // then appends as a suffix.
      lastIntegerBase = (uint32_t)base;
      fnRefreshState();
      aimBuffer[0] = 0;
    }
  }
  longIntegerFree(magnitude);
  longIntegerFree(upper);
  longIntegerFree(lower);
  return ok;
}

bool closeLongInteger(void) {
  // The GMP parser takes a leading minus sign but no plus sign, so only the '+' is skipped.
  const char *digits = aimBuffer + (aimBuffer[0] == '+' ? 1 : 0);
  longInteger_t value;
  longIntegerInit(value);
  if(stringToLongInteger(digits, 10, value) != 0) {
    longIntegerFree(value);
    displayCalcErrorMessage(ERROR_BAD_INPUT, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function closeNIM:", "the integer typed is not well formed!", aimBuffer, nullptr);
    return false;
  }
  if(longIntegerBits(value) > MAX_LONG_INTEGER_SIZE_IN_BITS) {
    // The sign chooses the overflow error, so it is read before value is freed.
    const bool negative = longIntegerIsNegative(value);
    longIntegerFree(value);
    char detail[80];
    snprintf(detail, sizeof(detail), "the integer typed exceeds %d bits!", MAX_LONG_INTEGER_SIZE_IN_BITS);
    displayCalcErrorMessage(negative ? ERROR_OVERFLOW_MINUS_INF : ERROR_OVERFLOW_PLUS_INF, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function closeNIM:", detail, nullptr, nullptr);
    return false;
  }
  convertLongIntegerToLongIntegerRegister(value, REGISTER_X);
  longIntegerFree(value);
  return lastErrorCode == ERROR_NONE;
}

// A real in X with the given tag, its D.MMSS value converted for amDMS.
bool closeReal(uint32_t tag) {
  real34_t value;
  // Parsing goes into a local value first, so a malformed text is refused before X is reallocated.
  if(!decimalTextToReal34(aimBuffer, &value)) {
    return false;
  }
  // 45.3000 means 45 degrees 30 minutes here and is stored as 45.5.
  if(tag == amDMS) {
    real34FromDmsToDeg(&value, &value);
  }
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, tag);
  if(lastErrorCode != ERROR_NONE) {
    return false;
  }
  real34Copy(REGISTER_REAL34_DATA(REGISTER_X), &value);
  return true;
}

bool isAngleTag(uint32_t tag) {
  return tag <= amMultPi;
}

// The type that X has at the close decides how the digits are read: as a time, as a date or as a
// plain number. With ID_CPXDP and no integer base, a plain number becomes a complex with imaginary
// part 0. Otherwise it is a real that takes over an angle or amSecond tag from X.
bool closeRealPart(void) {
  const uint32_t type = getRegisterDataType(REGISTER_X);
  if(type == dtTime || type == dtDate) {
    // The digits go into X as a plain real first, as both conversions work in place on the
    // register. That replaces the type of X, so the tests below use the type saved above.
    if(!closeReal(amNone)) {
      return false;
    }
    if(type == dtTime) {
      hmmssInRegisterToSeconds(REGISTER_X);
    }
    else {
      convertReal34RegisterToDateRegister(REGISTER_X, REGISTER_X, true);
      if(lastErrorCode == ERROR_NONE) {
        checkDateRange(REGISTER_REAL34_DATA(REGISTER_X));
      }
      if(lastErrorCode == ERROR_NONE) {
        temporaryInformation = TI_DAY_OF_WEEK;
      }
    }
    if(lastErrorCode != ERROR_NONE) {
      return false;
    }
    setSystemFlag(FLAG_ASLIFT);
    return true;
  }
  if(lastIntegerBase == 0 && Input_Default == ID_CPXDP) {
    real34_t value;
    if(!decimalTextToReal34(aimBuffer, &value)) {
      return false;
    }
    reallocateRegister(REGISTER_X, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
    if(lastErrorCode != ERROR_NONE) {
      return false;
    }
    real34Copy((real34_t *)REGISTER_COMPLEX34_DATA(REGISTER_X), &value);
    real34Zero((real34_t *)REGISTER_COMPLEX34_DATA(REGISTER_X) + 1);
    return true;
  }
  const uint32_t tag = type == dtReal34 ? getRegisterTag(REGISTER_X) : (uint32_t)amNone;
  return closeReal(isAngleTag(tag) || tag == amSecond ? tag : (uint32_t)amNone);
}

// The value of a fraction text; false with the error raised.
bool fractionValue(const char *source, real34_t *dest) {
  const int16_t length = (int16_t)strlen(source);
  // A space marks a mixed fraction. In "+1 3/4" it stands at 2, so the integer part is at 1 and
  // the numerator starts at 3, giving 1.75. "+3/4" has no space and its numerator starts at 1.
  const char *space = length > 2 ? strchr(source + 2, ' ') : nullptr;
  const int16_t integerStart = 1;
  int16_t numeratorStart = 1;
  uint64_t integer = 0;
  if(space != nullptr) {
    const int16_t spaceIndex = (int16_t)(space - source);
    for(int16_t i = integerStart; i < spaceIndex; i++) {
      if(!isDigit(source[i])) {
        displayCalcErrorMessage(ERROR_BAD_INPUT, REGISTER_Z, REGISTER_X);
        moreInfoOnError("In function nimFractionToReal34:", "there is a non numeric character in the integer part of the fraction!", nullptr, nullptr);
        return false;
      }
    }
    integer = digitValue(source + integerStart, (int16_t)(spaceIndex - integerStart));
    numeratorStart = (int16_t)(spaceIndex + 1);
  }
  // The first search begins behind the first numerator digit. The second one covers an empty
  // numerator, which then counts as 0.
  const char *slash = strchr(source + (space != nullptr ? numeratorStart + 1 : 2 < length ? 2 : length), '/');
  if(slash == nullptr) {
    slash = strchr(source + numeratorStart, '/');
  }
  if(slash == nullptr) {
    displayCalcErrorMessage(ERROR_BAD_INPUT, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function nimFractionToReal34:", "there is a non numeric character in the numerator part of the fraction!", nullptr, nullptr);
    return false;
  }
  const int16_t slashIndex = (int16_t)(slash - source);
  for(int16_t i = numeratorStart; i < slashIndex; i++) {
    if(!isDigit(source[i])) {
      displayCalcErrorMessage(ERROR_BAD_INPUT, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function nimFractionToReal34:", "there is a non numeric character in the numerator part of the fraction!", nullptr, nullptr);
      return false;
    }
  }
  const uint64_t numerator = digitValue(source + numeratorStart, (int16_t)(slashIndex - numeratorStart));
  for(int16_t i = (int16_t)(slashIndex + 1); i < length; i++) {
    if(!isDigit(source[i])) {
      displayCalcErrorMessage(ERROR_BAD_INPUT, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function nimFractionToReal34:", "there is a non numeric character in the denominator part of the fraction!", nullptr, nullptr);
      return false;
    }
  }
  // Without digits after the slash the last denominator is used again: after 3/8, "+5/" gives 5/8.
  // Only a denominator from 1 to 999999999 is remembered.
  uint64_t denominator = lastDenominator;
  if(slashIndex + 1 < length) {
    denominator = digitValue(source + slashIndex + 1, (int16_t)(length - slashIndex - 1));
    if(denominator != 0 && denominator <= MAX_FRACTION_PART) {
      lastDenominator = (uint32_t)denominator;
    }
  }
  if(integer > MAX_FRACTION_PART || numerator > MAX_FRACTION_PART || denominator > MAX_FRACTION_PART) {
    displayCalcErrorMessage(ERROR_BAD_INPUT, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function nimFractionToReal34:", "a part of the fraction is above 999999999!", nullptr, nullptr);
    return false;
  }
  // With FLAG_SPCRES set a zero denominator goes on to the division, which gives an infinity, or
  // NaN for 0/0.
  if(denominator == 0 && !getSystemFlag(FLAG_SPCRES)) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function nimFractionToReal34:", "the denominator of the fraction should not be 0!", "Unless D flag (Danger) is set.", nullptr);
    return false;
  }

  real_t n, d, i, result;
  uInt32ToReal(&n, (uint32_t)numerator);
  uInt32ToReal(&d, (uint32_t)denominator);
  uInt32ToReal(&i, (uint32_t)integer);
  realContext_t ctxt = ctxtReal34;
  realDivide(&result, &n, &d, &ctxt);
  realAdd(&result, &result, &i, &ctxt);
  realToReal34(&result, dest);
  // The sign is applied to the finished sum, so "-1 3/4" gives -1.75 and not -0.25.
  if(source[0] == '-') {
    real34SetNegativeSign(dest);
  }
  return true;
}

} // namespace

bool nimFractionToReal34(const char *source, real34_t *dest) {
  // Entering a fraction also turns on one of two flags, as FLAG_IRFRQ chooses, so this call does
  // more than parse.
  if(getSystemFlag(FLAG_IRFRQ)) {
    setSystemFlag(FLAG_IRFRAC);
  }
  else {
    setSystemFlag(FLAG_FRACT);
  }
  // The result is built in a local value, so dest is written only on success.
  real34_t value;
  if(!fractionValue(source, &value)) {
    return false;
  }
  real34Copy(dest, &value);
  return true;
}

bool closeNimWithFraction(real34_t *dest) {
  return nimFractionToReal34(aimBuffer, dest);
}

bool closeNimWithComplex(real34_t *dest_r, real34_t *dest_i) {
  const int16_t split = imaginaryMantissaSignLocation;
  // The split must leave a real half before it and point at a sign that is followed by the "i";
  // the copies below depend on both.
  if(split <= 0 || split + 1 >= textLength() || aimBuffer[split + 1] != 'i') {
    displayCalcErrorMessage(ERROR_BAD_INPUT, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function closeNIM:", "the complex number typed is not well formed!", aimBuffer, nullptr);
    return false;
  }
  char realText[NIM_SCRIPT_TEXT_LIMIT + 1], imaginaryText[NIM_SCRIPT_TEXT_LIMIT + 1];
  // For "+5.+i7" the split is 3, which gives "+5." and "+7". The "i" is left out so that each half
  // parses as a signed number.
  memcpy(realText, aimBuffer, (size_t)split);
  realText[split] = 0;
  imaginaryText[0] = aimBuffer[split];
  strcpy(imaginaryText + 1, aimBuffer + split + 2);

  real34_t re, im;
  // nimRealPart still describes how the real half ended, while nimNumberPart now describes the
  // imaginary half. The two can differ, as in a fraction followed by a decimal.
  const bool realFraction = nimRealPart == NP_FRACTION_DENOMINATOR || nimRealPart == NP_HP32SII_DENOMINATOR;
  const bool imaginaryFraction = nimNumberPart == NP_COMPLEX_FRACTION_DENOMINATOR || nimNumberPart == NP_COMPLEX_HP32SII_DENOMINATOR;
  if(!(realFraction ? nimFractionToReal34(realText, &re) : decimalTextToReal34(realText, &re))) {
    return false;
  }
  if(!(imaginaryFraction ? nimFractionToReal34(imaginaryText, &im) : decimalTextToReal34(imaginaryText, &im))) {
    return false;
  }

  const bool polar = isPolarEntry();
  if(polar) {
    // With magnitude 0 the angle has no effect, so both parts become 0.
    if(real34IsZero(&re)) {
      real34Zero(&im);
    }
    else {
      real_t magnitude, angle, x, y;
      realContext_t ctxt = ctxtReal39;
      real34ToReal(&re, &magnitude);
      real34ToReal(&im, &angle);
      convertAngleFromTo(&angle, currentAngularMode, amRadian, &ctxt);
      // A magnitude of -2 at 30 degrees is the point 2 at 210 degrees, so the sign moves into the
      // angle as half a turn. Adding pi is right only because the angle has just been converted to
      // radians.
      if(realIsNegative(&magnitude)) {
        real_t pi;
        stringToReal(&pi, "3.141592653589793238462643383279502884197", &ctxt);
        realSetPositiveSign(&magnitude);
        realAdd(&angle, &angle, &pi, &ctxt);
      }
      realPolarToRectangular(&magnitude, &angle, &x, &y, &ctxt);
      realToReal34(&x, &re);
      realToReal34(&y, &im);
    }
  }
  real34Copy(dest_r, &re);
  real34Copy(dest_i, &im);
  if(polar) {
    fnToPolar2(0);
  }
  else {
    fnToRect2(0);
  }
  temporaryFlagRect  = false;
  temporaryFlagPolar = false;
  fnSetFlag(FLAG_CPXRES);
  return true;
}

// Ends the entry in stages: it settles the kind of integer, leaves an incomplete text open,
// completes or cuts a loose ending, and only then changes the mode and lets the parser for the
// part fill X. Callers can see the outcome from calcMode and lastErrorCode together.
void closeNim(void) {
  setSystemFlag(FLAG_ASLIFT);
  screenUpdatingMode &= (uint8_t)~(SCRUPD_SKIP_STACK_ONE_TIME | SCRUPD_MANUAL_STACK);

  nimState_t before;
  // Taken before the part and the suffix change below, so that an incomplete text or a program
  // literal goes back to what was typed.
  saveNimState(&before);

  // With these two input defaults an integer typed without a base closes as a real.
  if(nimNumberPart == NP_INT_10 && (Input_Default == ID_DP || Input_Default == ID_CPXDP) && lastIntegerBase == 0) {
    nimNumberPart = NP_REAL_FLOAT_PART;
  }
  const bool loneSign = strcmp(aimBuffer, "-") == 0 || strcmp(aimBuffer, "+") == 0 || aimBuffer[0] == 0;
  // With lastIntegerBase 16, "+1A" becomes "+1A#16" and closes as a short integer. Letters without
  // a base stay in NP_INT_16, which counts as incomplete further down.
  if((nimNumberPart == NP_INT_10 || nimNumberPart == NP_INT_16) && lastIntegerBase != 0 && !loneSign) {
    char suffix[8];
    snprintf(suffix, sizeof(suffix), "#%u", (unsigned)(lastIntegerBase > 16 ? 16 : lastIntegerBase));
    if(appendText(suffix)) {
      nimNumberPart = NP_INT_BASE;
    }
  }
  else if(!loneSign) {
    setLastintegerBasetoZero();
  }

  if(calcMode == CM_PEM) {
    // The program editor takes a complete number as its literal step (a
    // base completed by its digits or a base key closes the literal there,
    // as it closes the entry outside program entry). An incomplete one
    // stays open as typed: a base mark still waiting for its base (nothing
    // or a lone 0 or 1 after it), letters without a base, a lone sign.
    bool incomplete = nimNumberPart == NP_INT_16 || loneSign;
    if(nimNumberPart == NP_INT_BASE) {
      const char *hash = strchr(aimBuffer + 1, '#');
      incomplete = incomplete || hash == nullptr || strtoul(hash + 1, nullptr, 10) < 2;
    }
    // The suffix and part changes above served only the completeness test; the editor gets the
    // entry as it was typed.
    restoreNimState(&before);
    if(!incomplete) {
      pemCloseNumberInput();
    }
    return;
  }

  // Outside the program editor only a bare '#' counts as incomplete. "+5#1" goes on and
  // closeShortInteger refuses it as a base below 2.
  if(nimNumberPart == NP_INT_16 || (nimNumberPart == NP_INT_BASE && lastChar() == '#') || loneSign) {
    restoreNimState(&before);
    return;  // incomplete: the entry stays open
  }

  // Has to be read now, because closeShortInteger empties aimBuffer when it succeeds and the sign
  // would be lost.
  const bool negateShortInteger = aimBuffer[0] == '-' && validShortIntegerInX();

  if(nimNumberPart == NP_REAL_EXPONENT || nimNumberPart == NP_COMPLEX_EXPONENT) {
    const char last = lastChar();
    const int16_t length = textLength();
    // An exponent sign without digits is cut together with its 'e', so "+5.e+" closes as 5.
    if((last == '+' || last == '-') && length >= 2 && aimBuffer[length - 2] == 'e') {
      removeLastChars(2);
    }
    else if(nimNumberPart == NP_REAL_EXPONENT && last == 'e') {
      removeLastChars(1);
    }
  }
  if(nimNumberPart == NP_COMPLEX_INT_PART && lastChar() == 'i') {
    // A bare "i" stands for one imaginary unit, or for the angle 0 in a polar entry. "+2.+i"
    // closes as 2+i, or as magnitude 2 at angle 0.
    appendChar(isPolarEntry() ? '0' : '1');
  }

  // From here on the entry can no longer stay open: a failure goes through failClose, which
  // discards the text.
  calcModeNormal();

  bool ok = true;
  switch(nimNumberPart) {
    case NP_INT_10: {
      const uint32_t tag = getRegisterDataType(REGISTER_X) == dtReal34 ? getRegisterTag(REGISTER_X) : (uint32_t)amNone;
      // An integer typed while X holds an angle becomes a real with the same unit, not a long
      // integer.
      if(getRegisterDataType(REGISTER_X) == dtReal34 && isAngleTag(tag)) {
        ok = closeReal(tag);
      }
      else {
        ok = closeLongInteger();
      }
      break;
    }
    case NP_INT_BASE:
      ok = closeShortInteger(negateShortInteger);
      // X holds the magnitude so far. The sign change can raise an error of its own, so the error
      // code is tested again.
      if(ok && negateShortInteger) {
        chsShoI();
        ok = lastErrorCode == ERROR_NONE;
      }
      break;
    case NP_REAL_FLOAT_PART:
    case NP_REAL_EXPONENT:
      ok = closeRealPart();
      break;
    case NP_FRACTION_DENOMINATOR:
    case NP_HP32SII_DENOMINATOR: {
      const uint32_t tag = getRegisterDataType(REGISTER_X) == dtReal34 ? (getRegisterTag(REGISTER_X) & 0x0F) : (uint32_t)amNone;
      real34_t value;
      ok = closeNimWithFraction(&value);
      if(ok) {
        reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, tag);
        ok = lastErrorCode == ERROR_NONE;
        if(ok) {
          real34Copy(REGISTER_REAL34_DATA(REGISTER_X), &value);
        }
      }
      break;
    }
    case NP_COMPLEX_INT_PART:
    case NP_COMPLEX_FLOAT_PART:
    case NP_COMPLEX_EXPONENT:
    case NP_COMPLEX_FRACTION_DENOMINATOR:
    case NP_COMPLEX_HP32SII_DENOMINATOR: {
      // X must be complex before the call, because closeNimWithComplex writes straight into its
      // real and imaginary halves. If the text is then refused, failClose undoes the change of X.
      reallocateRegister(REGISTER_X, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
      ok = lastErrorCode == ERROR_NONE;
      if(ok) {
        ok = closeNimWithComplex((real34_t *)REGISTER_COMPLEX34_DATA(REGISTER_X), (real34_t *)REGISTER_COMPLEX34_DATA(REGISTER_X) + 1);
      }
      break;
    }
    default: {
      char message[120];
      snprintf(message, sizeof(message), "In function %s: %u is an unexpected %s value!", "closeNIM", (unsigned)nimNumberPart, "nimNumberPart");
      displayBugScreen(message);
      ok = false;
      break;
    }
  }

  if(!ok) {
    failClose();
    return;
  }
  // After these three items X is converted by the caller, so the number is not traced here in its
  // unconverted form. The test has to come before lastItem is reset.
  if(lastItem != ITM_ms && lastItem != ITM_dotD && lastItem != ITM_DRG) {
    printf("**[DL]** closeNim printTraceX lastItem %d\n", (int)lastItem);
    // The number typed goes to the trace.
    printTraceX(LINE_FULL);
  }
  lastItem      = 0;
  nimNumberPart = NP_EMPTY;
  aimBuffer[0]  = 0;
}
