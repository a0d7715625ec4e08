// Number entry: the keystrokes of a number gathered as plain text in
// aimBuffer, kept well formed by the number part (nimNumberPart), shown on
// the X line through a display copy, and parsed into a typed value in X when
// the entry closes.
//
// Rules of this file
//  1. The entry text is ASCII and always starts with "+" or "-". It never
//     grows beyond NIM_TEXT_LIMIT bytes, and a keystroke is refused when the
//     display copy of the text it would make does not fit NIM_BUFFER_LENGTH
//     or the X line (see nimTypedByScript for the one exception).
//  2. Keystrokes the grammar does not allow are dropped without a message;
//     errors are raised only when the entry closes.
//  3. Every error exit of closing restores the stack as it was before the
//     entry began (undo), so a refused entry never leaves a value in X.
#pragma once

#include "core/decimalLayer.h"
#include "core/entryState.h"
#include "keyboard/numberEntryDisplay.h"

#include <cstdint>

// Number parts beyond those of core/entryState.h
#ifndef NP_REAL_FLOAT_PART
#define NP_REAL_FLOAT_PART                4
#define NP_REAL_EXPONENT                  5
#define NP_FRACTION_DENOMINATOR           6
#define NP_COMPLEX_INT_PART               7
#define NP_COMPLEX_FLOAT_PART             8
#define NP_COMPLEX_EXPONENT               9
#define NP_HP32SII_DENOMINATOR           10
#define NP_COMPLEX_FRACTION_DENOMINATOR  11
#define NP_COMPLEX_HP32SII_DENOMINATOR   12
#endif

#define NIM_TEXT_LIMIT      100   // bytes of entry text, terminator excluded
#define NIM_SCRIPT_TEXT_LIMIT (AIM_BUFFER_LENGTH - 16)   // ... while a script types

// Set by the script command that types numbers, for the time it types: the
// entry then holds up to NIM_SCRIPT_TEXT_LIMIT bytes and also takes keys
// whose display copy no longer fits (the X line keeps the last copy that
// fitted), so that scripts can enter integers of any size a register holds.
extern bool nimTypedByScript;

extern uint8_t  nimRealPart;                    // part of the real half when the imaginary half began
extern int16_t  exponentSignLocation;           // index of the real exponent's sign
extern int16_t  denominatorLocation;            // index of the first real denominator digit
extern int16_t  imaginaryMantissaSignLocation;  // index of the imaginary sign (the "i" follows)
extern int16_t  imaginaryExponentSignLocation;  // index of the imaginary exponent's sign
extern int16_t  imaginaryDenominatorLocation;   // index of the first imaginary denominator digit
extern bool     temporaryFlagRect;              // the complex number being typed is rectangular
extern bool     temporaryFlagPolar;             // ... or polar, whatever FLAG_POLAR says
extern char     nimBufferDisplay[NIM_BUFFER_LENGTH];

// Handles one item during number entry, or starts the entry with a digit, a
// letter A-F, the radix mark or the exponent key in the normal mode. Items
// that are no entry items close the entry and clear keyActionProcessed so
// that the key layer runs them on release.
void addItemToNimBuffer(int16_t item);

// During number entry: whether the typed number, as it stands, is finished
// by the converting item (D.MS, .d, .ms, →D.MS, DRG): addItemToNimBuffer
// then closes the entry and converts X. False for any other item, and for
// a number those items cannot convert (they then close the entry and run
// on X as any other item).
bool nimConvertsWith(int16_t item);

// Closes number entry: the text becomes a typed value in X and the mode
// normal. An incomplete text leaves the entry open and X unchanged (callers
// test calcMode afterwards); a malformed or out-of-range text raises the
// error, restores the stack as before the entry and ends it.
void closeNim(void);

// The entry is an integer with a base suffix.
bool validShortIntegerInX(void);

// A fraction text (sign first: "+1 2/3", "-3/4", "+1 2/" ...) as a real34.
// false with the error raised and dest unchanged for a malformed text or a
// zero denominator (unless FLAG_SPCRES).
bool nimFractionToReal34(const char *source, real34_t *dest);
bool closeNimWithFraction(real34_t *dest);
// The complex entry text into the two halves of X; false with the error raised.
bool closeNimWithComplex(real34_t *dest_r, real34_t *dest_i);
