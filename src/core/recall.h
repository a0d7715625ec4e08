// Recall items: registers onto the stack, register arithmetic into X,
// minimum and maximum, stack images and configuration registers.
#pragma once

#include <cstdint>

void fnRecall(uint16_t regist);
void fn2Rcl(uint16_t regist);
void fn3Rcl(uint16_t regist);
void fnLastX(uint16_t unusedButMandatoryParameter);
void fnRecallAdd(uint16_t regist);
void fnRecallSub(uint16_t regist);
void fnRecallMult(uint16_t regist);
void fnRecallDiv(uint16_t regist);
void fnRecallMin(uint16_t regist);
void fnRecallMax(uint16_t regist);
// Restores the settings of a configuration register. Every field is checked
// first: a value no setting can take raises ERROR_INVALID_CORRUPTED_DATA and
// nothing changes.
void fnRecallConfig(uint16_t regist);
void fnRecallStack(uint16_t regist);
// RCL, then the next program step is skipped.
void fnRecallPlusSkip(uint16_t regist);
// Appends the register's value (a string, or the display text of another
// type) to the alpha text, keeping its last 44 glyphs. The stack is unchanged.
void fn42AlphaRecall(uint16_t regist);
