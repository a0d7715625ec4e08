// The display-format items: FIX, SCI, ENG, ALL, SIG and UNIT with their
// digits, DSP for the digits alone, TDISP for the seconds digits of times,
// and FSE, which steps through the formats from one key.
#pragma once

#include "core/calculatorSettings.h"

#include <cstdint>

// What the six format items share: the digits (at most 19), the fraction
// display off, DM_Cycling 0.
void fnDisplayFormatReset(uint16_t displayFormatN);
void fnDisplayFormatFix(uint16_t displayFormatN);
void fnDisplayFormatSci(uint16_t displayFormatN);
void fnDisplayFormatEng(uint16_t displayFormatN);
void fnDisplayFormatAll(uint16_t displayFormatN);
void fnDisplayFormatSigFig(uint16_t displayFormatN);
void fnDisplayFormatUnit(uint16_t displayFormatN);
// The digits (at most 19) with the format kept; the fraction display off.
void fnDisplayFormatDsp(uint16_t displayFormatN);
// The seconds digits of times (at most 19); nothing else changes.
void fnDisplayFormatTime(uint16_t displayFormatN);
// FSE: UNIT first when the prefix menu is on top, then UNIT, SIG, ALL,
// FIX, SCI, ENG, UNIT ..., keeping the digits.
void fnDisplayFormatCycle(uint16_t unusedButMandatoryParameter);
