// Every conversion item with the item that undoes it, the kind of quantity
// it converts and the path from its target unit to the SI unit of that
// kind, so that two conversions of one kind can be chained through the SI
// unit.
#pragma once

#include <cstdint>

enum unitType_t : uint8_t {
  UT_NOT_CONFIGURABLE = 0,
  UT_DISTANCE         = 1,
  UT_AREA             = 2,
  UT_VOLUME           = 3,
  UT_MASS             = 4,
  UT_TIME             = 5,
  UT_TEMPERATURE      = 6,
  UT_PRESSURE         = 7,
  UT_ENERGY           = 8,
  UT_POWER            = 9,
  UT_FORCE            = 10,
  UT_TORQUE           = 11,
  UT_SPEED            = 12,
  UT_ANGLE            = 13,
  UT_ANGULAR_SPEED    = 14,
  UT_FUELECON         = 15,
  UT_EVECON           = 16,
};

typedef struct {
  int16_t item;      // the conversion, the key of the sorted table
  int16_t partner;   // its inverse
  int16_t unity;     // takes the target unit to the SI unit (or a power of ten of it); 0 none
  int8_t  exponent;  // power of ten from the unit reached to the SI unit
  uint8_t type;      // unitType_t
} convPair_t;

#define NUMBER_OF_CONVERSION_PAIRS 272

extern const convPair_t convertPairs[NUMBER_OF_CONVERSION_PAIRS];

// The row of a conversion item, or null.
const convPair_t *findPair(int16_t input);
// The partner of the item (0 when it is no conversion); unity, exponent
// and type are written through the pointers that are not null.
int16_t conversionPartner(int16_t input, int16_t *unity, int8_t *exponent, uint8_t *type);
bool    isItemConversion(int16_t itemNr);
bool    areBothConvertConfigurable(int16_t item1Nr, int16_t item2Nr);
bool    isStandardPair(int16_t item1Nr, int16_t item2Nr);
// True for a conversion; at an even menu slot x its partner goes to
// *oddNrPartner, for the odd slot beside it.
bool    isOneOfAConvertPair(int16_t x, int16_t itemNr, int16_t *oddNrPartner);
// X in the target unit of the item is brought to the SI unit of its kind.
void    runConversionToSI(int16_t itemNr);
// X in the SI unit of the item's kind is brought to the item's source unit.
void    runConversionFromSI(int16_t itemNr);
