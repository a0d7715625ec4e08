// The infix parser and evaluator of stored equations: it collects the
// variables of an equation for its MVAR menu, or evaluates it into X.
#pragma once

#include <cstdint>

#define EQUATION_PARSER_MVAR  0
#define EQUATION_PARSER_XEQ   1

#define PARSER_HINT_NUMERIC   0
#define PARSER_HINT_OPERATOR  1
#define PARSER_HINT_FUNCTION  2
#define PARSER_HINT_VARIABLE  3

#define PARSER_OPERATOR_ITM_PARENTHESIS_LEFT   5000
#define PARSER_OPERATOR_ITM_PARENTHESIS_RIGHT  5001
#define PARSER_OPERATOR_ITM_VERTICAL_BAR_LEFT  5002
#define PARSER_OPERATOR_ITM_VERTICAL_BAR_RIGHT 5003
#define PARSER_OPERATOR_ITM_EQUAL              5004
#define PARSER_OPERATOR_ITM_YX                 5005
#define PARSER_OPERATOR_ITM_XFACT              5006
#define PARSER_OPERATOR_ITM_END_OF_FORMULA     5007

#define PARSER_OPERATOR_STACK_SIZE 10
#define PARSER_NUMERIC_STACK_SIZE  10

typedef struct {
  char     name[16];
  uint16_t opCode;
} functionAlias_t;

extern bool                   updateOldConstants;
// Byte offset in the text of the character at which the last parse stopped
// (the end of the text when it ran through).
extern uint16_t               equationErrorOffset;
extern const functionAlias_t  functionAlias[];

// Parses equation equationId in parseMode: collecting the variables into
// mvarBuffer (EQUATION_PARSER_MVAR; buffer is the word buffer) or evaluating
// it into X (EQUATION_PARSER_XEQ; mvarBuffer is the parser's work area).
// Errors leave lastErrorCode set.
void parseEquation(uint16_t equationId, uint16_t parseMode, char *buffer, char *mvarBuffer);
// Parses a text that is not stored (the editor's check of a copy).
void parseEquationText(const char *text, uint16_t parseMode, char *buffer, char *mvarBuffer);
bool isDyadicFunction(uint16_t item);

// The entries of the MVAR menu of the current equation: the variable list of
// the collecting mode in tmpString (NUL-separated, an empty entry after the
// last). Answers the number of entries before that empty one, or -1 after an
// error (raised). More than 12 raises ERROR_EQUATION_TOO_COMPLEX.
int16_t equationMvarEntries(void);

// EQ.CALC: evaluates the current equation into X.
void fnEqCalc(uint16_t unusedButMandatoryParameter);
