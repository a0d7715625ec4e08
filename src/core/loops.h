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
