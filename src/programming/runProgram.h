// Running keystroke programs: the run loop, one step with its parameter or
// literal, running a label for the numeric tools, and the items R/S, STOP,
// SST, BST, BACK, SKIP and CASE.
#pragma once

#include <cstdint>

void     runProgram(bool singleStep, uint16_t menuLabel);
int16_t  executeOneStep(uint8_t *step);
void     _executeOp(uint8_t *paramAddress, uint16_t op, uint16_t paramMode);
void     _putLiteral(uint8_t *literalAddress);
// Raises errorCode (none for ERROR_NONE: an error already raised stays) for
// a name that is not a `kind` ("named label", ...), and tells it in
// errorMessage and on the console for `who`.
void     unknownNameError(uint8_t errorCode, const char *name, const char *kind, const char *who);
void     execProgram(uint16_t label);
void     fnRunProgram(uint16_t unusedButMandatoryParameter);
void     fnStopProgram(uint16_t unusedButMandatoryParameter);
void     fnSkip(uint16_t numberOfSteps);
void     fnBack(uint16_t numberOfSteps);
void     fnCase(uint16_t regist);
void     fnSst(uint16_t unusedButMandatoryParameter);
void     fnBst(uint16_t unusedButMandatoryParameter);
void     showStep(void);
