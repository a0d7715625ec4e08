/*
 * Holds the global settings with their start values and the two functions that tie several of them
 * together. setRoundingMode keeps the mode number and the decimal context in step, and
 * displayIsClassic works out its answer afresh from the current settings at each call.
 */
#include "core/calculatorSettings.h"

#include "core/decimalLayer.h"
#include "core/entryState.h"
#include "core/items.h"
#include "core/stack.h"
#include "core/typeDefinitions.h"
#include "mathematics/rounding.h"

uint8_t  Input_Default              = INPUT_DEFAULT_AT_RESET;
uint8_t  currentAngularMode         = amDegree;
uint8_t  significantDigits          = 34;
uint8_t  fractionDigits             = 0;

uint8_t  displayFormat              = DISPLAY_FORMAT_AT_RESET;
uint8_t  displayFormatDigits        = DISPLAY_FORMAT_DIGITS_AT_RESET;
int16_t  exponentLimit              = 6145;
int16_t  exponentHideLimit;         // 0 at start, as the resets set it
uint8_t  IrFractionsCurrentStatus   = IR_FRACTIONS_STATUS_AT_RESET;
uint8_t  DM_Cycling;                // 0 at start, as RESET sets it
uint16_t gapItemLeft                = ITM_SPACE_PUNCTUATION;
uint16_t gapItemRight               = ITM_SPACE_PUNCTUATION;
uint16_t gapItemRadix               = ITM_PERIOD;
uint8_t  grpGroupingLeft            = 3;
uint8_t  grpGroupingGr1Left         = 0;
uint8_t  grpGroupingGr1LeftOverflow = 0;
uint8_t  grpGroupingRight           = 3;

uint8_t  bcdDisplaySign             = BCD_DISPLAY_SIGN_AT_RESET;
uint8_t  displayStackSHOIDISP       = 0;
uint8_t  dispBase;                  // 0 at start, as the resets set it
uint8_t  timeDisplayFormatDigits;   // 0 at start, as the resets set it

uint32_t denMax                     = 64;

void setRoundingMode(uint8_t mode) {
  if(mode >= NUMBER_OF_ROUNDING_MODES) {
    return;
  }
  roundingMode = mode;
  // The mode is also the index into roundingModeTable, so the range check has to come before this
  // read.
  ctxtReal34.round = roundingModeTable[mode];
}

bool displayIsClassic(void) {
  const uint8_t digits = significantDigits == 0 ? 34 : significantDigits;
  // All the conditions must hold together. With the start values above the answer is false: 34
  // digits exceed 16, and the exponent limit is 6145, not 99.
  return digits <= 16 && displayStack == 1 && exponentLimit == 99 && Input_Default == ID_DP && (calcMode == CM_NORMAL || calcMode == CM_NIM);
}
