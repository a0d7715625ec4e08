// The equation parser: one scan of an equation text that either collects the
// names of its variables (for the MVAR menu and the editor's check) or
// evaluates it with an operator-precedence parser on two small stacks, every
// operator and function running as an ordinary item on the RPN stack.
//
// Rules of this file:
//  1. The scan stops after the character at which lastErrorCode became set;
//     nothing is undone here.
//  2. Every value the evaluation pushes is taken from X and X is dropped
//     again, so the RPN stack ends where it began, plus the result.
//  3. The parser's own state lives in this file, not in the caller's text
//     buffers, since the items run during an evaluation use those buffers.
#include "solver/equationParser.h"
#include "solver/equation.h"
#include "core/temporaryInformation.h"

#include "core/charString.h"
#include "core/decimalLayer.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/items.h"
#include "core/namedVariables.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/sort.h"
#include "core/stack.h"
#include "core/adjustResult.h"

#include <cstdio>
#include <cstring>

// Cuts an equation text into words and gives each to parseWord, which in collecting mode lists and
// creates the variables and in evaluating mode turns values into entries of a numeric stack and
// operators into calls of processOperator. That method holds operators back by priority and runs
// them as calculator items, moving operands from the numeric stack to X and Y and the result back.
// The value left in X at the end is the right side minus the left side. The state is static:
// startParse has to reset it before scan, and a nested parse would overwrite it.
bool     updateOldConstants   = false;
// Byte offset of the glyph the scan had reached when it stopped. A word is judged when it ends, so
// the offset can lie behind the word at fault: abcdefgh+1 is refused at offset 8, the plus sign,
// since the name has more than 7 glyphs.
uint16_t equationErrorOffset = 0;

// Searched before the item names, from the top, so an alias wins over an item of the same name.
// The entry with the empty name ends the table and has to stay last.
const functionAlias_t functionAlias[] = {
  {"sin",     ITM_sin},
  {"asin",    ITM_arcsin}, {"arsin", ITM_arcsin}, {"arcsin", ITM_arcsin},
  {"cos",     ITM_cos},
  {"acos",    ITM_arccos}, {"arcos", ITM_arccos}, {"arccos", ITM_arccos},
  {"tan",     ITM_tan},
  {"atan",    ITM_arctan}, {"artan", ITM_arctan}, {"arctan", ITM_arctan},
  {"SINH",    ITM_sinh},
  {"ASINH",   ITM_arsinh}, {"asinh", ITM_arsinh}, {"arcsinh", ITM_arsinh},
  {"COSH",    ITM_cosh},
  {"ACOSH",   ITM_arcosh}, {"acosh", ITM_arcosh}, {"arccosh", ITM_arcosh},
  {"TANH",    ITM_tanh},
  {"ATANH",   ITM_artanh}, {"atanh", ITM_artanh}, {"arctanh", ITM_artanh},
  {"atan2",   ITM_atan2},
  {"ABS",     ITM_MAGNITUDE}, {"abs", ITM_MAGNITUDE},
  {"CEIL",    ITM_CEIL},
  {"EXP",     ITM_EXP}, {"exp", ITM_EXP},
  {"FLOOR",   ITM_FLOOR},
  {"g\xa4\x9f\xa1\x6b\xa1\x61", ITM_GDM1}, {"g\xa4\x9f^-1", ITM_GDM1}, {"gd\xa1\x6b\xa1\x61", ITM_GDM1}, {"gd^-1", ITM_GDM1},
  {"gd",      ITM_GD}, {"g\xa4\x9f", ITM_GD},
  {"lB",      ITM_LOG2}, {"lb", ITM_LOG2}, {"LG2", ITM_LOG2}, {"LOG\xa0\x82", ITM_LOG2}, {"LOG2", ITM_LOG2}, {"log\xa0\x82", ITM_LOG2}, {"log2", ITM_LOG2},
  {"lg",      ITM_LOG10}, {"LOG\xa0\x81\xa0\x80", ITM_LOG10}, {"LOG10", ITM_LOG10}, {"log\xa0\x81\xa0\x80", ITM_LOG10}, {"log10", ITM_LOG10}, {"log", ITM_LOG10},
  {"ln",      ITM_LN},
  {"MAX",     ITM_MAX},
  {"MIN",     ITM_MIN},
  {"W\xa1\x6b\xa1\x61", ITM_WM1}, {"W^-1", ITM_WM1},
  {"\x83\x93", ITM_GAMMAX},
  {"\xa2\x1a", ITM_SQUAREROOTX},
  {"\x83\xb6", ITM_zetaX},
  {"\xa2\x1b", ITM_CUBEROOT},
  {"\xa2\x1c", ITM_XTHROOT},
  {"",        0},
};

// ---------------------------------------------------------------------------
// State of one parse
// ---------------------------------------------------------------------------

typedef struct {
  // There is no stack pointer: the depth is the index of the first 0. Code 0 can therefore not be
  // pushed, and a slot taken off has to be set to 0.
  uint16_t    operatorStack[PARSER_OPERATOR_STACK_SIZE];
  // The value left of '='. It starts at zero, so an equation without '=' gives its own value.
  complex34_t leftValue;
  complex34_t numericStack[PARSER_NUMERIC_STACK_SIZE];
  uint8_t     numericStackPointer;
} parserWorkArea_t;

static parserWorkArea_t work;
static uint16_t         parseMode;
static char            *variableList;     // collecting mode: the caller's list
static size_t           variableListLength;
static int              variableCount;    // entries in the list so far
static char            *rewriteCopy;      // constant-rewriting mode: the caller's copy
static int              rewriteShift;     // bytes inserted into the copy so far
static int              wordStart;        // offset of the word in the text

// ---------------------------------------------------------------------------
// Numeric stack
// ---------------------------------------------------------------------------

static void pushValue(const real34_t *re, const real34_t *im) {
  if(work.numericStackPointer >= PARSER_NUMERIC_STACK_SIZE) {
    displayCalcErrorMessage(ERROR_EQUATION_TOO_COMPLEX, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function _parseWord:", "numeric stack overflow!", nullptr, nullptr);
    return;
  }
  real34_t *entry = (real34_t *)&work.numericStack[work.numericStackPointer];
  real34Copy(entry, re);
  real34Copy(entry + 1, im);
  work.numericStackPointer++;
}

static void popValue(real34_t *re, real34_t *im) {
  // Reached when an operand is missing, as in 2+ where the sum finds just one value. The NaNs give
  // the caller defined parts while the error stops the evaluation.
  if(work.numericStackPointer == 0) {
    displayCalcErrorMessage(ERROR_SYNTAX_ERROR_IN_EQUATION, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function _processOperator:", "numeric stack is empty!", nullptr, nullptr);
    real_t nan;
    realSetNaN(&nan);
    realToReal34(&nan, re);
    realToReal34(&nan, im);
    return;
  }
  work.numericStackPointer--;
  const real34_t *entry = (const real34_t *)&work.numericStack[work.numericStackPointer];
  real34Copy(re, entry);
  real34Copy(im, entry + 1);
}

static bool imaginaryIsNothing(const real34_t *im) {
  return real34IsZero(im) || real34IsNaN(im);
}

// Writes a value into register regist: a real when its imaginary part is
// zero or NaN, else a complex.
static void valueToRegister(const real34_t *re, const real34_t *im, calcRegister_t regist) {
  if(imaginaryIsNothing(im)) {
    reallocateRegister(regist, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
    if(lastErrorCode == ERROR_NONE) {
      real34Copy(REGISTER_REAL34_DATA(regist), re);
    }
  }
  else {
    reallocateRegister(regist, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
    if(lastErrorCode == ERROR_NONE) {
      real34Copy((real34_t *)REGISTER_COMPLEX34_DATA(regist), re);
      real34Copy((real34_t *)REGISTER_COMPLEX34_DATA(regist) + 1, im);
    }
  }
}

// Pushes X's value (both parts of a complex; other values as reals) and
// drops X.
static void pushXAndDrop(void) {
  real34_t re, im;
  real34Zero(&im);
  if(getRegisterDataType(REGISTER_X) == dtComplex34) {
    real34Copy(&re, (real34_t *)REGISTER_COMPLEX34_DATA(REGISTER_X));
    real34Copy(&im, (real34_t *)REGISTER_COMPLEX34_DATA(REGISTER_X) + 1);
  }
  else {
    if(getRegisterDataType(REGISTER_X) != dtReal34) {
      // Other types are converted in place; if that fails, X stays on the stack and no value is
      // pushed.
      fnToReal(NOPARAM);
      if(lastErrorCode != ERROR_NONE) {
        return;
      }
    }
    real34Copy(&re, REGISTER_REAL34_DATA(REGISTER_X));
  }
  pushValue(&re, &im);
  fnDrop(NOPARAM);
}

static void liftStackForParser(void) {
  // An item may have left stack lift off; without the flag the next value could overwrite X
  // instead of moving it up.
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
}

// ---------------------------------------------------------------------------
// Items on the numeric stack
// ---------------------------------------------------------------------------

bool isDyadicFunction(uint16_t item) {
  // Decides how many values runEqFunction takes: a two-argument item missing from this list would
  // get one value, and its other argument would stay on the numeric stack.
  switch(item) {
    case ITM_COMB: case ITM_PERM: case ITM_YX: case ITM_XTHROOT: case ITM_LOGXY: case ITM_ADD: case ITM_SUB: case ITM_MULT:
    case ITM_DIV: case ITM_IDIV: case ITM_MOD: case ITM_MAX: case ITM_MIN: case ITM_RMD: case ITM_HN: case ITM_HNP: case ITM_Lm:
    case ITM_LmALPHA: case ITM_Pn: case ITM_Tn: case ITM_Un: case ITM_atan2: case PARSER_OPERATOR_ITM_YX:
      return true;
    default:
      return false;
  }
}

static void runEqFunction(uint16_t item) {
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  if(item > LAST_ITEM || indexOfItems[item].func == itemToBeCoded) {
    // A function the calculator does not have yet must not give a value.
    displayCalcErrorMessage(ERROR_FUNCTION_NOT_FOUND, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function _runEqFunction:", item <= LAST_ITEM ? indexOfItems[item].itemCatalogName : "?", "is not available", nullptr);
    return;
  }
  real34_t re, im;
  if(isDyadicFunction(item)) {
    // Two lifts make places for both operands. The value pushed last comes off first and goes to
    // X: for 7-2, X gets 2 and Y gets 7, and the subtraction gives Y - X = 5.
    liftStackForParser();
    clearRegister(REGISTER_X);
    liftStackForParser();
    popValue(&re, &im);
    valueToRegister(&re, &im, REGISTER_X);
    popValue(&re, &im);
    valueToRegister(&re, &im, REGISTER_Y);
    if(lastErrorCode != ERROR_NONE) {
      return;
    }
    runFunction((int16_t)item);
  }
  else {
    liftStackForParser();
    clearRegister(REGISTER_X);
    popValue(&re, &im);
    valueToRegister(&re, &im, REGISTER_X);
    if(lastErrorCode != ERROR_NONE) {
      return;
    }
    runFunction((int16_t)item);
    temporaryInformation = TI_NO_INFO;
  }
  if(lastErrorCode == ERROR_NONE) {
    pushXAndDrop();
  }
}

// Runs an entry as it leaves the operator stack. A left parenthesis is a mere marker, a left bar
// becomes the magnitude of the value on top, and an entry without a code of its own is the number
// of an item.
static void runOperatorEntry(uint16_t entry) {
  switch(entry) {
    case PARSER_OPERATOR_ITM_YX:                runEqFunction(ITM_YX); break;
    case PARSER_OPERATOR_ITM_XFACT:             runEqFunction(ITM_XFACT); break;
    case PARSER_OPERATOR_ITM_VERTICAL_BAR_LEFT: runEqFunction(ITM_MAGNITUDE); break;
    case PARSER_OPERATOR_ITM_PARENTHESIS_LEFT:  break;
    default:                                    runEqFunction(entry); break;
  }
}

// A smaller number binds tighter. Bit 0 is no part of the level; on an incoming operator it means
// grouping from the right, as for the power. Values below 4 belong to openings and functions (the
// default case), which an incoming operator does not run.
static uint8_t operatorPriority(uint16_t code) {
  switch(code) {
    case PARSER_OPERATOR_ITM_PARENTHESIS_LEFT: case PARSER_OPERATOR_ITM_PARENTHESIS_RIGHT: case PARSER_OPERATOR_ITM_VERTICAL_BAR_LEFT:
    case PARSER_OPERATOR_ITM_VERTICAL_BAR_RIGHT: case PARSER_OPERATOR_ITM_EQUAL:
      return 1;
    case PARSER_OPERATOR_ITM_YX:    return 7;
    case PARSER_OPERATOR_ITM_XFACT: return 5;
    case ITM_ADD: case ITM_SUB:     return 10;
    case ITM_MULT: case ITM_DIV:    return 8;
    default:                        return 3;
  }
}

// Entries that a closing bracket runs on its way down to the opening. Others, functions among
// them, end the group.
static bool isInfixEntry(uint16_t entry) {
  return entry == ITM_ADD || entry == ITM_SUB || entry == ITM_MULT || entry == ITM_DIV || entry == PARSER_OPERATOR_ITM_YX
         || entry == PARSER_OPERATOR_ITM_XFACT;
}

static void mismatch(const char *detail) {
  if(lastErrorCode == ERROR_NONE) {
    displayCalcErrorMessage(ERROR_SYNTAX_ERROR_IN_EQUATION, REGISTER_Z, REGISTER_X);
  }
  moreInfoOnError("In function _processOperator:", "parentheses mismatch!", detail, nullptr);
}

static void processOperator(uint16_t code) {
  int n = 0;
  while(n < PARSER_OPERATOR_STACK_SIZE && work.operatorStack[n] != 0) {
    n++;
  }
  // Refusing a full stack here guarantees that the slot top + 1 used further down exists.
  if(n == PARSER_OPERATOR_STACK_SIZE) {
    displayCalcErrorMessage(ERROR_EQUATION_TOO_COMPLEX, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function _processOperator:", "operator stack overflow!", nullptr, nullptr);
    return;
  }

  const bool closing = code == PARSER_OPERATOR_ITM_PARENTHESIS_RIGHT || code == PARSER_OPERATOR_ITM_VERTICAL_BAR_RIGHT
                       || code == PARSER_OPERATOR_ITM_EQUAL || code == PARSER_OPERATOR_ITM_END_OF_FORMULA;
  // A closing code runs the waiting entries from the top. In 2×(1+3) the ')' runs the sum and
  // stops at the '(', leaving the product for the end of the text. For '=' and the end there is no
  // opening to stop at, so the loop goes through the whole stack, and an entry that is not infix
  // means a parenthesis was left open.
  if(closing) {
    bool groupEnded = false;
    for(int top = n - 1; top >= 0; top--) {
      const uint16_t entry = work.operatorStack[top];
      work.operatorStack[top] = 0;
      if(lastErrorCode != ERROR_NONE) {
        continue;  // the rest is only taken off
      }
      if(code == PARSER_OPERATOR_ITM_VERTICAL_BAR_RIGHT && entry == PARSER_OPERATOR_ITM_PARENTHESIS_LEFT) {
        mismatch("parenthesis not closed");
        continue;
      }
      runOperatorEntry(entry);
      if(code == PARSER_OPERATOR_ITM_PARENTHESIS_RIGHT && entry == PARSER_OPERATOR_ITM_VERTICAL_BAR_LEFT) {
        mismatch("unpaired vertical bar within parentheses");
        continue;
      }
      if(isInfixEntry(entry)) {
        continue;
      }
      if(code == PARSER_OPERATOR_ITM_PARENTHESIS_RIGHT || code == PARSER_OPERATOR_ITM_VERTICAL_BAR_RIGHT) {
        groupEnded = true;
        break;
      }
      mismatch("parenthesis not closed");
    }
    if(lastErrorCode != ERROR_NONE) {
      return;
    }
    if(!groupEnded && code == PARSER_OPERATOR_ITM_PARENTHESIS_RIGHT) {
      mismatch("no corresponding opening parenthesis");
      return;
    }
    if(!groupEnded && code == PARSER_OPERATOR_ITM_VERTICAL_BAR_RIGHT) {
      mismatch("no corresponding opening vertical bar");
      return;
    }
    if(code == PARSER_OPERATOR_ITM_EQUAL) {
      // X holds no value of the parser here; it is left as it is.
      real34_t re, im;
      popValue(&re, &im);
      real34Copy((real34_t *)&work.leftValue, &re);
      real34Copy((real34_t *)&work.leftValue + 1, &im);
    }
    else if(code == PARSER_OPERATOR_ITM_END_OF_FORMULA) {
      real34_t re, im, left, leftIm;
      popValue(&re, &im);
      if(lastErrorCode != ERROR_NONE) {
        return;
      }
      real34Copy(&left, (real34_t *)&work.leftValue);
      real34Copy(&leftIm, (real34_t *)&work.leftValue + 1);
      liftStackForParser();
      if(lastErrorCode != ERROR_NONE) {
        return;
      }
      real34_t diffRe, diffIm;
      // Right side minus left side: x^2=9 with x = 2 gives 9 - 4 = 5, and a solution gives 0.
      real34Subtract(&diffRe, &re, &left, &ctxtReal34);
      if(imaginaryIsNothing(&im) && imaginaryIsNothing(&leftIm)) {
        reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
        real34Copy(REGISTER_REAL34_DATA(REGISTER_X), &diffRe);
      }
      else {
        real34Subtract(&diffIm, &im, &leftIm, &ctxtReal34);
        reallocateRegister(REGISTER_X, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
        real34Copy((real34_t *)REGISTER_COMPLEX34_DATA(REGISTER_X), &diffRe);
        real34Copy((real34_t *)REGISTER_COMPLEX34_DATA(REGISTER_X) + 1, &diffIm);
      }
    }
    return;
  }

  // An opening, an operator or a function
  if(n == 0) {
    work.operatorStack[0] = code;
    return;
  }
  int top = n - 1;
  while(true) {
    // A postfix operator has its operand on top of the numeric stack already, so it runs at once:
    // in 2+3! the factorial takes the 3 before the sum runs.
    if(code == PARSER_OPERATOR_ITM_XFACT) {
      runEqFunction(ITM_XFACT);
      return;
    }
    const uint16_t t = work.operatorStack[top];
    const uint8_t pc = operatorPriority(code);
    const uint8_t pt = operatorPriority(t);
    // Three cases let the new entry wait on top: t opens a group, the new one binds tighter, or
    // both share a level that groups from the right. 2^3^2 compares 6 with 6, bit 0 is set, and
    // the second power is pushed, giving 2^9 = 512. 8-3-2 compares 10 with 10 without bit 0, so
    // 8-3 runs first and the result is 3.
    if(pt < 4 || (pc & ~1) < (pt & ~1) || ((pc & ~1) == (pt & ~1) && (pc & 1))) {
      work.operatorStack[top + 1] = code;
      return;
    }
    runOperatorEntry(t);
    work.operatorStack[top] = 0;
    if(lastErrorCode != ERROR_NONE) {
      return;
    }
    if(top == 0) {
      work.operatorStack[0] = code;
      return;
    }
    // The entry below may have to run too: in 2×3^2+1 the plus runs the power and then the product
    // before it takes slot 0.
    top--;
  }
}

// ---------------------------------------------------------------------------
// Words
// ---------------------------------------------------------------------------

static bool isImaginaryUnitName(const char *word) {
  return strcmp(word, "i") == 0 || strcmp(word, "j") == 0 || strcmp(word, STD_op_i) == 0 || strcmp(word, STD_op_j) == 0;
}

// The constant item (128..212) whose catalog name is name, or 0.
static uint16_t constantItemNamed(const char *name) {
  for(uint16_t item = 128; item <= 212; item++) {
    if(indexOfItems[item].func != itemToBeCoded && indexOfItems[item].itemCatalogName[0] != 0
       && compareString(indexOfItems[item].itemCatalogName, name, CMP_BINARY) == 0) {
      return item;
    }
  }
  return 0;
}

static uint16_t findEquationFunction(const char *name) {
  // The aliases come first, then the catalog names of the items, then their softmenu names, so a
  // catalog name wins over a softmenu name found earlier in the table. 0 means no match.
  for(int i = 0; functionAlias[i].name[0] != 0; i++) {
    if(compareString(functionAlias[i].name, name, CMP_NAME) == 0) {
      return functionAlias[i].opCode;
    }
  }
  for(int pass = 0; pass < 2; pass++) {
    for(uint16_t item = 1; item < LAST_ITEM; item++) {
      if((indexOfItems[item].status & EIM_STATUS) != EIM_ENABLED || indexOfItems[item].param > NOPARAM) {
        continue;
      }
      const char *itemName = pass == 0 ? indexOfItems[item].itemCatalogName : indexOfItems[item].itemSoftmenuName;
      if(itemName[0] != 0 && compareString(itemName, name, CMP_NAME) == 0) {
        return item;
      }
    }
  }
  return 0;
}

static bool nameInVariableList(const char *name) {
  const char *entry = variableList;
  for(int i = 0; i < variableCount; i++) {
    if(entry[0] != 0 && strcmp(entry, name) == 0) {
      return true;
    }
    entry += strlen(entry) + 1;
  }
  return false;
}

static void appendListEntry(const char *name) {
  const size_t n = strlen(name);
  // The 2 covers the terminator of the name and the empty string that ends the list. An entry that
  // does not fit in the 1024 bytes is left out without an error.
  if(variableListLength + n + 2 >= 1024) {
    return;
  }
  memcpy(variableList + variableListLength, name, n + 1);
  variableListLength += n + 1;
  variableList[variableListLength] = 0;
  variableCount++;
}

static void appendModeItemNames(void) {
  uint16_t first = MNU_Solver_TOOL, second = ITM_CALC;
  switch(currentSolverStatus & SOLVER_STATUS_EQUATION_MODE) {
    case SOLVER_STATUS_EQUATION_GRAPHER:        first = MNU_GRAPHS;  second = ITM_DRAW; break;
    case SOLVER_STATUS_EQUATION_INTEGRATE:      first = MNU_Sf_TOOL; second = ITM_INTEGRAL_YX; break;
    case SOLVER_STATUS_EQUATION_1ST_DERIVATIVE: first = MNU_GRAPHS;  second = ITM_FPHERE; break;
    case SOLVER_STATUS_EQUATION_2ND_DERIVATIVE: first = MNU_GRAPHS;  second = ITM_FPPHERE; break;
    default: break;
  }
  // Together with the padding in scan and the call in collectVariable, this puts the two names at
  // places 5 and 6 of the list, after four variables or empty entries; further variables follow
  // from place 7.
  appendListEntry(indexOfItems[first].itemSoftmenuName);
  appendListEntry(indexOfItems[second].itemSoftmenuName);
}

static void collectVariable(const char *word) {
  if(updateOldConstants) {
    if(constantItemNamed(word) != 0 && rewriteCopy != nullptr) {
      // wordStart counts in the scanned text, which stays as it is, while the caller's copy grows
      // by one byte with each '#'. A constant at offset 2 therefore gets its mark at offset 3 when
      // one was inserted before it.
      const int at = wordStart + rewriteShift;
      const size_t len = strlen(rewriteCopy);
      if(len + 2 < 1024) {
        memmove(rewriteCopy + at + 1, rewriteCopy + at, len - (size_t)at + 1);
        rewriteCopy[at] = '#';
        rewriteShift++;
      }
    }
    return;
  }
  if(strcmp(word, STD_pi) == 0 || isImaginaryUnitName(word) || nameInVariableList(word)) {
    return;
  }
  if(word[0] == '#' && constantItemNamed(word + 1) != 0) {
    return;
  }
  if(!validateName(word)) {
    displayCalcErrorMessage(ERROR_SYNTAX_ERROR_IN_EQUATION, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function _parseWord 1:", word, "is not a valid name!", nullptr);
    return;
  }
  // Collecting also creates the variable when it does not exist yet, so even a mere check of a
  // text can add variables and use memory.
  const calcRegister_t regist = findOrAllocateNamedVariable(word);
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  if(regist == INVALID_VARIABLE) {
    displayCalcErrorMessage(ERROR_TOO_MANY_VARIABLES, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function _parseWord:", word, "cannot be created!", nullptr);
    return;
  }
  appendListEntry(word);
  const uint16_t mode = currentSolverStatus & SOLVER_STATUS_EQUATION_MODE;
  if((mode == SOLVER_STATUS_EQUATION_SOLVER || mode == SOLVER_STATUS_EQUATION_GRAPHER) && regist >= FIRST_RESERVED_VARIABLE) {
    displayCalcErrorMessage(ERROR_RESERVED_VARIABLE_NAME, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "%s", word);
    moreInfoOnError("In function _parseWord:", word, "names a reserved variable!", nullptr);
    return;
  }
  if(variableCount == 4) {
    appendModeItemNames();
  }
}

typedef struct {
  const char *text;
  uint16_t    code;
} operatorWord_t;

// The operator words of an equation and what they run.
static const operatorWord_t operatorWords[] = {
  {"+", ITM_ADD},
  {"-", ITM_SUB},
  {STD_CROSS, ITM_MULT},
  {STD_DOT, ITM_MULT},
  {"/", ITM_DIV},
  {"^", PARSER_OPERATOR_ITM_YX},
  {"!", PARSER_OPERATOR_ITM_XFACT},
  {"(", PARSER_OPERATOR_ITM_PARENTHESIS_LEFT},
  {")", PARSER_OPERATOR_ITM_PARENTHESIS_RIGHT},
  {"|", PARSER_OPERATOR_ITM_VERTICAL_BAR_LEFT},
  {"|)", PARSER_OPERATOR_ITM_VERTICAL_BAR_RIGHT},
  {"=", PARSER_OPERATOR_ITM_EQUAL},
};

static void parseWord(const char *word, uint8_t hint) {
  if(word[0] == 0 || lastErrorCode != ERROR_NONE) {
    return;
  }
  if(hint != PARSER_HINT_NUMERIC && stringGlyphLength(word) > 7) {
    displayCalcErrorMessage(ERROR_SYNTAX_ERROR_IN_EQUATION, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function _parseWord:", word, "token too long!", nullptr);
    return;
  }
  // Numbers, operators and functions are ignored while collecting, so an unknown function or
  // unbalanced parentheses show up when the equation is evaluated, not here.
  if(parseMode == EQUATION_PARSER_MVAR) {
    if(hint == PARSER_HINT_VARIABLE) {
      collectVariable(word);
    }
    return;
  }
  if(parseMode != EQUATION_PARSER_XEQ) {
    displayBugScreen("In function _parseWord: Unknown mode of formula parser!");
    return;
  }

  switch(hint) {
    case PARSER_HINT_NUMERIC: {
      char number[64];
      snprintf(number, sizeof(number), "%s", word);
      for(char *p = number; *p != 0; p++) {
        if(*p == ',') {
          *p = '.';
        }
      }
      real34_t re, im;
      stringToReal34(&re, number, &ctxtReal34);
      real34Zero(&im);
      pushValue(&re, &im);
      return;
    }

    case PARSER_HINT_VARIABLE: {
      if(strcmp(word, STD_pi) == 0) {
        reallyRunFunction(ITM_CONSTpi, NOPARAM);
        if(lastErrorCode == ERROR_NONE) {
          pushXAndDrop();
        }
        return;
      }
      if(isImaginaryUnitName(word)) {
        real34_t re, im;
        real34Zero(&re);
        int32ToReal34(&im, 1);
        pushValue(&re, &im);
        return;
      }
      if(word[0] == '#') {
        // A '#' name that fits no constant falls through and is tried as a variable.
        const uint16_t constant = constantItemNamed(word + 1);
        if(constant != 0) {
          reallyRunFunction((int16_t)constant, indexOfItems[constant].param);
          if(lastErrorCode == ERROR_NONE) {
            pushXAndDrop();
          }
          return;
        }
      }
      if(validateName(word)) {
        // Evaluation looks the variable up and does not create it, unlike collecting.
        const calcRegister_t regist = findNamedVariable(word);
        if(regist == INVALID_VARIABLE) {
          displayCalcErrorMessage(ERROR_UNDEF_SOURCE_VAR, REGISTER_Z, REGISTER_X);
          moreInfoOnError("In function _parseWord:", word, "is not defined!", nullptr);
          return;
        }
        reallyRunFunction(ITM_RCL, (uint16_t)regist);
        if(lastErrorCode == ERROR_NONE) {
          pushXAndDrop();
        }
        return;
      }
      displayCalcErrorMessage(ERROR_SYNTAX_ERROR_IN_EQUATION, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function _parseWord 2:", word, "is not a valid name!", nullptr);
      return;
    }

    case PARSER_HINT_OPERATOR: {
      if(strcmp(word, ":") == 0) {
        return;
      }
      for(const operatorWord_t &entry : operatorWords) {
        if(strcmp(word, entry.text) == 0) {
          processOperator(entry.code);
          return;
        }
      }
      displayBugScreen("In function _parseWord: Unknown operator appeared!");
      return;
    }

    case PARSER_HINT_FUNCTION: {
      const uint16_t item = findEquationFunction(word);
      if(item == 0) {
        displayCalcErrorMessage(ERROR_FUNCTION_NOT_FOUND, REGISTER_Z, REGISTER_X);
        moreInfoOnError("In function _parseWord:", word, "is not recognized as a function", "or not for equations");
        return;
      }
      // The function waits on the operator stack and serves as its own opening parenthesis,
      // because scan has skipped the one in the text; the matching ')' runs it and ends the group.
      processOperator(item);
      return;
    }

    default:
      return;
  }
}

// ---------------------------------------------------------------------------
// The scan
// ---------------------------------------------------------------------------

#define WORD_BUFFER_BYTES 64

static char    word[WORD_BUFFER_BYTES];
static size_t  wordLength;
static int     wordGlyphs;
// Glyphs that can belong to a number. The word is a number when this equals wordGlyphs: 1E-5
// counts 4 of 4, while 2x counts 1 of 2 and is treated as a name.
static int     numericCount;

static void clearWord(void) {
  word[0] = 0;
  wordLength = 0;
  wordGlyphs = 0;
  numericCount = 0;
}

static bool wordIsNumeric(void) {
  return wordGlyphs > 0 && numericCount == wordGlyphs;
}

static void finishWord(void) {
  if(wordLength > 0) {
    parseWord(word, wordIsNumeric() ? PARSER_HINT_NUMERIC : PARSER_HINT_VARIABLE);
  }
  clearWord();
}

static void appendToWord(const char *glyph, int n) {
  if(wordLength + (size_t)n + 1 < WORD_BUFFER_BYTES) {
    memcpy(word + wordLength, glyph, (size_t)n);
    wordLength += (size_t)n;
    word[wordLength] = 0;
  }
  // A longer word keeps counting glyphs, so that it is refused as too long.
  wordGlyphs++;
}

static void syntaxError(const char *m2, const char *m3) {
  displayCalcErrorMessage(ERROR_SYNTAX_ERROR_IN_EQUATION, REGISTER_Z, REGISTER_X);
  moreInfoOnError("In function parseEquation:", m2, m3, nullptr);
}

// Walks the text once, gathering glyphs in word until an operator, a blank or the end closes it.
// unaryMinusMayCome and afterClosingParenthesis remember what came before, since '-' and '|' have
// more than one meaning and depend on it.
static void scan(const char *text) {
  // The label: a ':' among the glyphs 2 to 8 before any '('
  int pos = 0;
  {
    int p = 0;
    for(int glyph = 1; text[p] != 0 && glyph <= 8; glyph++) {
      // Stopping at '(' keeps the ':' between two arguments, as in MAX(1:2), from being read as
      // the end of a label. In f1:x+2 the scan starts at offset 3.
      if(text[p] == '(') {
        break;
      }
      if(text[p] == ':' && glyph >= 2) {
        pos = p + 1;
        break;
      }
      p += glyphLength(text + p);
    }
  }

  clearWord();
  bool equalSignSeen = false;
  bool afterClosingParenthesis = false;
  bool unaryMinusMayCome = true;
  bool inExponent = false;
  bool exponentSignMayCome = false;
  const char *multiplication = getSystemFlag(FLAG_MULTx) ? STD_CROSS : STD_DOT;

  while(lastErrorCode == ERROR_NONE) {
    bool blankSeen = false;
    while(text[pos] == ' ') {
      pos++;
      blankSeen = true;
    }
    const char c = text[pos];
    equationErrorOffset = (uint16_t)pos;

    if(c == 0) {
      finishWord();
      if(lastErrorCode != ERROR_NONE) {
        return;
      }
      if(parseMode == EQUATION_PARSER_MVAR) {
        if(!updateOldConstants) {
          if(variableCount < 4) {
            while(variableCount < 4) {
              appendListEntry("");
            }
            appendModeItemNames();
          }
        }
      }
      else {
        processOperator(PARSER_OPERATOR_ITM_END_OF_FORMULA);
      }
      return;
    }

    // A name before '(' is taken as a function, so a product like a(b+1) needs its multiplication
    // sign.
    if(c == '(' && wordLength > 0) {
      if(wordIsNumeric()) {
        syntaxError(word, "attempt to call a number as a function!");
        return;
      }
      parseWord(word, PARSER_HINT_FUNCTION);
      clearWord();
      unaryMinusMayCome = true;
      afterClosingParenthesis = false;
      inExponent = false;
      exponentSignMayCome = false;
      pos++;
      continue;
    }

    // The end of the text has to be handled before this test, because strchr would also find the
    // terminating zero.
    if(strchr("(!)+-/:=^|", c) != nullptr) {
      char operatorWord[4] = {c, 0, 0, 0};
      if(c == '=' && equalSignSeen) {
        syntaxError("=", "= appears more than once");
        return;
      }
      bool handled = false;
      // A bar behind a word closes: in |x| the second one arrives while x is still in word. It
      // becomes the word |) so that parseWord can tell it from an opening bar.
      if(c == '|' && wordLength > 0) {
        finishWord();
        strcpy(operatorWord, "|)");
        afterClosingParenthesis = true;
        unaryMinusMayCome = false;
        handled = true;
      }
      else if(c == '^' && text[pos + 1] == '(' && strcmp(word, STD_EulerE) == 0) {
        // Euler's number to a parenthesised power becomes a call of EXP; pos skips both the '^'
        // and the '(', because the function's entry opens the group.
        clearWord();
        parseWord("EXP", PARSER_HINT_FUNCTION);
        unaryMinusMayCome = true;
        afterClosingParenthesis = false;
        inExponent = false;
        exponentSignMayCome = false;
        pos += 2;
        continue;
      }
      else if((c == '+' || c == '-') && exponentSignMayCome) {
        // A sign right behind the E of a number belongs to the word, so 1E-5 stays one number and
        // is not a subtraction.
        word[wordLength++] = c;
        word[wordLength] = 0;
        wordGlyphs++;
        numericCount++;
        inExponent = true;
        exponentSignMayCome = false;
        afterClosingParenthesis = false;
        unaryMinusMayCome = false;
        pos++;
        continue;
      }
      else if(wordLength > 0) {
        // The word is pushed before the operator is processed, since processOperator may need it
        // as an operand.
        finishWord();
        // a postfix '!' closes its operand as ')' does: an operator may follow
        afterClosingParenthesis = (c == ')' || c == '!');
        unaryMinusMayCome = false;
        handled = true;
      }
      if(!handled) {
        if(c == '-' && unaryMinusMayCome) {
          // A leading minus becomes -1 times what follows. Power binds tighter than the product,
          // so -x^2 with x = 3 gives -9. The flag is cleared, which makes a second minus right
          // after it an unexpected operator.
          parseWord("-1", PARSER_HINT_NUMERIC);
          parseWord(multiplication, PARSER_HINT_OPERATOR);
          afterClosingParenthesis = false;
          unaryMinusMayCome = false;
          inExponent = false;
          exponentSignMayCome = false;
          pos++;
          continue;
        }
        // With no word pending, a bar opens a group unless a closed group or a '!' stands before
        // it.
        if(c == '(' || (c == '|' && !afterClosingParenthesis)) {
          afterClosingParenthesis = false;
          unaryMinusMayCome = true;
        }
        else if(c == ')' || (c == '|' && afterClosingParenthesis)) {
          if(c == '|') {
            strcpy(operatorWord, "|)");
          }
          afterClosingParenthesis = true;
          unaryMinusMayCome = false;
        }
        else if(afterClosingParenthesis && c != ':') {
          afterClosingParenthesis = (c == '!');
          unaryMinusMayCome = false;
        }
        else {
          syntaxError(operatorWord, "unexpected operator");
          return;
        }
      }
      if(lastErrorCode != ERROR_NONE) {
        return;
      }
      if(c == '=') {
        // The right side starts like a new text, so x=-1 is allowed.
        equalSignSeen = true;
        unaryMinusMayCome = true;
      }
      parseWord(operatorWord, PARSER_HINT_OPERATOR);
      clearWord();
      inExponent = false;
      exponentSignMayCome = false;
      pos++;
      continue;
    }

    if(c == ';') {
      displayCalcErrorMessage(ERROR_SYNTAX_ERROR_IN_EQUATION, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function parseEquation:", ";", "cannot be appeared in equations", nullptr);
      return;
    }

    // Any other glyph
    if(blankSeen && wordLength > 0) {
      finishWord();
      if(lastErrorCode != ERROR_NONE) {
        return;
      }
    }
    const int glen = glyphLength(text + pos);
    bool counted = false;
    if((c >= '0' && c <= '9') || c == '.' || c == ',') {
      counted = true;
      exponentSignMayCome = false;
    }
    else if(c == 'E' && !inExponent && wordLength > 0 && wordIsNumeric()) {
      // An E behind digits alone starts an exponent; in a name such as AE it is a letter. A second
      // E in the same word is no longer counted, so the word turns into a name.
      counted = true;
      inExponent = true;
      exponentSignMayCome = true;
    }
    else {
      inExponent = false;
      exponentSignMayCome = false;
    }
    if(glen == 2 && (memcmp(text + pos, STD_CROSS, 2) == 0 || memcmp(text + pos, STD_DOT, 2) == 0)) {
      finishWord();
      char operatorWord[3] = {text[pos], text[pos + 1], 0};
      parseWord(operatorWord, PARSER_HINT_OPERATOR);
    }
    else {
      const bool first = (wordLength == 0);
      appendToWord(text + pos, glen);
      if(first) {
        wordStart = pos;
      }
      if(counted) {
        numericCount++;
      }
    }
    afterClosingParenthesis = false;
    // After an operand or a multiplication sign a minus is not unary: 2×-3 is refused, 2×(-3) is
    // accepted.
    unaryMinusMayCome = false;
    pos += glen;
  }
}

static void startParse(uint16_t mode, char *mvarBuffer) {
  parseMode = mode;
  rewriteCopy = nullptr;
  rewriteShift = 0;
  // A rewriting run evaluates nothing and leaves the work area alone. Otherwise the operator stack
  // has to be cleared, because a parse stopped by an error can leave entries behind and the first
  // 0 marks the depth.
  if(!updateOldConstants) {
    memset(work.operatorStack, 0, sizeof(work.operatorStack));
    real34Zero((real34_t *)&work.leftValue);
    real34Zero((real34_t *)&work.leftValue + 1);
    real_t nan;
    realSetNaN(&nan);
    for(int i = 0; i < PARSER_NUMERIC_STACK_SIZE; i++) {
      realToReal34(&nan, (real34_t *)&work.numericStack[i]);
      realToReal34(&nan, (real34_t *)&work.numericStack[i] + 1);
    }
    work.numericStackPointer = 0;
  }
  variableList = nullptr;
  variableListLength = 0;
  variableCount = 0;
  if(mode == EQUATION_PARSER_MVAR) {
    if(updateOldConstants) {
      rewriteCopy = mvarBuffer;
    }
    else {
      variableList = mvarBuffer;
      variableList[0] = 0;
      variableList[1] = 0;
    }
  }
}

void parseEquationText(const char *text, uint16_t mode, char *buffer, char *mvarBuffer) {
  (void)buffer;
  static char copy[1024];
  // The scan reads its own copy, because the text can lie in calculator memory or in a buffer that
  // changes while variables are created and items run. A stored equation of 1019 bytes fits.
  snprintf(copy, sizeof(copy), "%s", text);
  startParse(mode, mvarBuffer);
  equationErrorOffset = 0;
  if(mode != EQUATION_PARSER_MVAR && mode != EQUATION_PARSER_XEQ) {
    displayBugScreen("In function _parseWord: Unknown mode of formula parser!");
    return;
  }
  scan(copy);
}

void parseEquation(uint16_t equationId, uint16_t mode, char *buffer, char *mvarBuffer) {
  // An index beyond the list does nothing and raises no error, so a caller that needs a result
  // checks the index first.
  if(equationId >= numberOfFormulae) {
    return;
  }
  parseEquationText(equationText(equationId), mode, buffer, mvarBuffer);
}

int16_t equationMvarEntries(void) {
  static char wordBuffer[WORD_BUFFER_BYTES];
  parseEquation(currentFormula, EQUATION_PARSER_MVAR, wordBuffer, tmpString);
  if(lastErrorCode != ERROR_NONE) {
    return -1;
  }
  int16_t count = 0;
  // Counting stops at the first empty entry. With 2 variables the padding gives 2; with 4 or more
  // the two mode names are counted too, so 4 variables give 6, and the limit of 12 applies to
  // entries, not variables.
  for(const char *entry = tmpString; entry[0] != 0; entry += strlen(entry) + 1) {
    count++;
  }
  if(count >= 13) {
    displayCalcErrorMessage(ERROR_EQUATION_TOO_COMPLEX, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function equationMvarEntries:", "there are more than 12 variables in this equation!", nullptr, nullptr);
    return -1;
  }
  return count;
}

void fnEqCalc(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(currentFormula >= numberOfFormulae) {
    return;  // no equation: nothing to evaluate
  }
  // While the flag is set, the items the parser runs take no undo snapshot of the half-finished
  // evaluation.
  setSystemFlag(FLAG_SOLVING);
  parseEquation(currentFormula, EQUATION_PARSER_XEQ, tmpString, tmpString + 1024);
  if(lastErrorCode == ERROR_NONE) {
    adjustResult(REGISTER_X, false, false, -1, -1, -1);
  }
  clearSystemFlag(FLAG_SOLVING);
  temporaryInformation = TI_FUNCTION;
}
