// Branching of keystroke programs over the subroutine levels and their
// local data: GTO, GTO., XEQ, XEQ.SKP, RTN, RTN.SKP, LBL?, TOP?, and the
// indirect arguments of program steps.
#pragma once

#include "core/typeDefinitions.h"

#include <cstdint>

// What programIndirectArgument answers for an argument it cannot use
#define FAILED_INDIRECTION    9999

void     fnGoto(uint16_t label);
void     goToGlobalStep(int32_t step);
void     goToPgmStep(uint16_t program, uint16_t step);
void     fnGotoDot(uint16_t globalStepNumber);
void     fnExecute(uint16_t label);
void     fnExecutePlusSkip(uint16_t label);
void     fnReturn(uint16_t skip);
void     fnCheckLabel(uint16_t label);
void     fnIsTopRoutine(uint16_t unusedButMandatoryParameter);
void     _executeWithIndirectRegister(uint8_t *paramAddress, uint16_t op);
void     _executeWithIndirectVariable(uint8_t *stringAddress, uint16_t op);
// The argument held in register regist for a parameter of kind
// parameterType (INDPM_...), within [minValue, maxValue]; FAILED_INDIRECTION
// with the error raised when it cannot be used.
uint16_t programIndirectArgument(calcRegister_t regist, uint8_t parameterType, uint16_t minValue, uint16_t maxValue, bool tryAllocate);
