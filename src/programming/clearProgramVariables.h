// CLCVAR: the registers and variables a program works on, set to zero.
#pragma once

#include "core/typeDefinitions.h"

#include <cstdint>

// Sets regist to zero of its own type: a matrix keeps its size, a string
// becomes empty, a short integer keeps its base, a date becomes 1 January
// of year 0, a configuration stays. A register that does not exist (a local
// register the current level does not have) is left alone.
void clearVariable(calcRegister_t regist);
// Walks the current program from its first step to its END and clears
// every register and named variable a step names as its operand, and the
// pointer (not its target) of every indirect step; a named variable that
// does not exist is created. A step of a non-programmable item stops the
// walk with its error.
void fnClCVar(uint16_t unusedButMandatoryParameter);
