// Raising errors, developer details and the bug screen.
#pragma once

#include "core/defines.h"
#include "core/errorCodes.h"
#include "core/typeDefinitions.h"

#include <cstdint>

extern const char     errorMessages[NUMBER_OF_ERROR_CODES][ERROR_MESSAGE_TEXT_SIZE];
extern const char     commonBugScreenMessages[10][100];
extern uint8_t        lastErrorCode;
extern uint8_t        previousErrorCode;
extern calcRegister_t errorMessageRegisterLine;
extern char           errorMessage[ERROR_MESSAGE_LENGTH];
extern char           tmpString[TMP_STR_LENGTH];

#define bugScreenUnexpectedValue      commonBugScreenMessages[0]
#define bugScreenUnexpectedCalcMode   commonBugScreenMessages[1]
#define bugScreenNoNamedVariables     commonBugScreenMessages[2]
#define bugScreenUnexpectedFindGlyph  commonBugScreenMessages[3]
#define bugScreenUnexpectedItemValue  commonBugScreenMessages[4]
#define bugScreenUnknownDataType      commonBugScreenMessages[5]
#define bugScreenRegisterTooLarge     commonBugScreenMessages[6]
#define bugScreenItemNotDefined       commonBugScreenMessages[7]
#define bugScreenUnexpectedRbrMode    commonBugScreenMessages[8]

// Raises an error: the message shows on line errMessageRegisterLine (100..103).
void displayCalcErrorMessage(uint8_t errorCode, calcRegister_t errMessageRegisterLine, calcRegister_t errRegisterLine);
// An argument outside the function's domain: NaN with special results, else the error.
void displayDomainErrorMessage(uint8_t errorCode, calcRegister_t errMessageRegisterLine, calcRegister_t errRegisterLine);
// Prints a detail block to standard output; the first null ends it.
void moreInfoOnError(const char *m1, const char *m2, const char *m3, const char *m4);
// Raises errorCode (message on the Z line, X the register concerned) with the
// detail lines function and format, whose %s becomes the type name of regist.
void errorNamingRegisterType(uint8_t errorCode, const char *function, const char *format, calcRegister_t regist);
// ERROR_INVALID_DATA_TYPE_FOR_OP (message on the Z line, X the register
// concerned) with the detail lines function, "DataType n" (the type number
// of regist) and expected.
void dataTypeNumberError(const char *function, calcRegister_t regist, const char *expected);
// ERROR_RAM_FULL (message on the Z line, X the register concerned) with the
// detail lines function and detail.
void ramFullError(const char *function, const char *detail);
// Opens the full-screen report of an internal fault (the first one stays).
void displayBugScreen(const char *msg);
// Copies the word at str[*pos] into word (wordSize bytes, terminated) and
// moves *pos past it and the blanks after it.
void nextWord(const char *str, int16_t *pos, char *word, size_t wordSize);

// Number of bug screens opened since start (for tests).
extern int  bugScreenCount;
extern char lastBugScreenText[400];

void fnRaiseError(uint16_t errorCode);
void fnErrorMessage(uint16_t unusedButMandatoryParameter);
