// INCR, DECR and the loop-control items ISE, ISG, ISZ, DSE, DSL, DSZ.
//
// A real counter (tag amNone) has the form ccccc.fffii: the integer part is
// the counter, fff the final value and ii the step (00 means 1). Integer
// counters count against zero. A test answers TI_TRUE or TI_FALSE; a running
// program skips its next step on false.
#pragma once

#include "core/decimalLayer.h"
#include "core/typeDefinitions.h"

#include <cstdint>

#define INC_FLAG 0
#define DEC_FLAG 1

// Modes of incDecAndCompare: bit 2 decrements, bit 1 the zero variants.
#define LOOP_ISE 0
#define LOOP_ISG 1
#define LOOP_ISZ 2
#define LOOP_DSE 4
#define LOOP_DSL 5
#define LOOP_DSZ 6

// Splits a real counter into its fraction (without sign), final value and
// step; other types give 0, 0 and 1.
void getIterParam(calcRegister_t regist, real34_t *fraction, real34_t *final, real34_t *step);

// The two routes of a real counter x (tag amNone), which give the same
// encodings and status wherever the integer route applies: the decimal route
// takes every counter; the integer route only finite counters of at most 17
// digits with exponent -14..0, and answers false (leaving everything alone)
// for others. The split gives fraction, final value and step as
// getIterParam; the step adds the step to the integer part of *x (INC_FLAG)
// or subtracts it (DEC_FLAG), keeps the fraction, and answers -1, 0 or 1 as
// the new integer part is below, at or above the final value. The integer
// route of the step also refuses a new integer part of 0.
void splitCounterInDecimal(const real34_t *x, real34_t *fraction, real34_t *final, real34_t *step);
bool splitCounterInIntegers(const real34_t *x, real34_t *fraction, real34_t *final, real34_t *step);
int  stepCounterInDecimal(real34_t *x, uint8_t flag);
bool stepCounterInIntegers(real34_t *x, uint8_t flag, int *comparison);

void incDecLonI(calcRegister_t regist, uint8_t flag);
void incDecReal(calcRegister_t regist, uint8_t flag);
void incDecCplx(calcRegister_t regist, uint8_t flag);
void incDecShoI(calcRegister_t regist, uint8_t flag);
void incDecError(calcRegister_t regist, uint8_t flag);
extern void (* const incDec[10])(calcRegister_t regist, uint8_t flag);

void incDecAndCompare(calcRegister_t regist, uint8_t mode);

void fnInc(uint16_t regist);
void fnDec(uint16_t regist);
void fnIse(uint16_t regist);
void fnIsg(uint16_t regist);
void fnIsz(uint16_t regist);
void fnDse(uint16_t regist);
void fnDsl(uint16_t regist);
void fnDsz(uint16_t regist);
