// Step insertion and the program editor: steps typed or chosen in program
// entry, the PEM view and its scrolling, and number, time, date and angle
// literals typed into the step under the cursor.
#pragma once

#include <cstddef>
#include <cstdint>

// Inserts size bytes at currentStep; false with ERROR_RAM_FULL when program
// memory cannot grow (nothing changed).
bool     _insertInProgram(const uint8_t *dat, uint16_t size);
void     insertStepInProgram(int16_t func);
// Writes the opcode of op (one byte below 128, else two) to out; its length.
size_t   writeOpcode(uint8_t *out, uint16_t op);
// Inserts the item as a step at the program-entry cursor.
void     addStepInProgram(int16_t item);
// Inserts a step for `item` with a named operand at the program-entry cursor.
void     insertUserItemInProgram(int16_t item, const char *name);
// addStepInProgram for an argument given by name (a label, variable or menu
// name; with tam.indirect the name of the variable holding the argument).
void     addStepWithNameInProgram(int16_t item, const char *name);
void     fnPem(uint16_t unusedButMandatoryParameter);
void     scrollPemBackwards(void);
void     scrollPemForwards(void);
// Whether a listing of the current program stops at step (its END or the
// end marker); when it does, programListEnd and lastProgramListEnd say so.
bool     stepEndsListing(uint8_t *step);
void     pemCloseNumberInput(void);
// One key of number entry into the literal step under the cursor; the step
// is rewritten from aimBuffer after the key (doInsertInProgram false: EDIT
// feeding the digits of the literal it re-edits).
void     pemAddNumber(int16_t item, bool doInsertInProgram);
// Whether a literal type is an angle in one of the units radian, grad,
// degree or multiples of pi (not D.MS).
bool     isAngleType(uint8_t type);
// BACKSPACE in program entry outside argument entry: an error shown goes; a
// text or number being typed loses its last glyph or key (the step goes
// when nothing is left); with nothing typed the step under the cursor is
// deleted (not before step 1 or on the end marker of program memory).
void     pemBackspace(void);
// The base keys of a number typed into a step, taken at the press: # and
// ->INT open the base; RCL types base 16 while the base is typed.
void     pemNumberKeyAtPress(int16_t item);
void     _pemCloseTimeInput(void);
void     _pemCloseDateInput(void);
void     _pemCloseAngleInput(int16_t item);
// The 64-bit value of the digits of a short integer typed in base; false
// when a character is not a digit of the base or the value exceeds 64 bits.
bool     shortIntegerDigitsToUInt64(const char *digits, uint32_t base, uint64_t *value);
