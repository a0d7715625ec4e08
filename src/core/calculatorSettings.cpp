#include "core/calculatorSettings.h"

#include "core/decimalLayer.h"
#include "core/items.h"
#include "core/typeDefinitions.h"
#include "mathematics/rounding.h"

uint8_t  Input_Default              = ID_OMBRI;
uint8_t  currentAngularMode         = amDegree;
uint8_t  significantDigits          = 34;
uint8_t  fractionDigits             = 0;

uint8_t  displayFormat              = DF_ALL;
uint8_t  displayFormatDigits        = 3;
int16_t  exponentLimit              = 6145;
int16_t  exponentHideLimit          = 0;
uint8_t  IrFractionsCurrentStatus   = 1;
uint16_t gapItemLeft                = ITM_SPACE_PUNCTUATION;
uint16_t gapItemRight               = ITM_SPACE_PUNCTUATION;
uint16_t gapItemRadix               = ITM_PERIOD;
uint8_t  grpGroupingLeft            = 3;
uint8_t  grpGroupingGr1Left         = 0;
uint8_t  grpGroupingGr1LeftOverflow = 0;
uint8_t  grpGroupingRight           = 3;

uint8_t  bcdDisplaySign             = BCDu;
uint8_t  displayStackSHOIDISP       = 0;
uint8_t  dispBase                   = 0;
uint8_t  timeDisplayFormatDigits    = 0;

uint32_t denMax                     = 64;

void setRoundingMode(uint8_t mode) {
  if(mode >= NUMBER_OF_ROUNDING_MODES) {
    return;
  }
  roundingMode = mode;
  ctxtReal34.round = roundingModeTable[mode];
}
