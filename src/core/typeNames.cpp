#include "core/typeNames.h"

#include "core/registers.h"

static const char typeName[4][11][24] = {
  {"???", "long integer", "real34", "complex34", "time", "date", "string", "real34 matrix", "complex34 matrix", "short integer", "config data"},
  {"???                  ", "long integer         ", "real34               ", "complex34            ", "time                 ", "date                 ",
   "string               ", "real34 matrix        ", "complex34 matrix     ", "short integer        ", "config data          "},
  {"a ???", "a long integer", "a real34", "a complex34", "a time", "a date", "a string", "a real34 matrix", "a complex34 matrix", "a short integer", "a config data"},
  {"a ???                ", "a long integer       ", "a real34             ", "a complex34          ", "a time               ", "a date               ",
   "a string             ", "a real34 matrix      ", "a complex34 matrix   ", "a short integer      ", "a config data        "},
};

const char *getDataTypeName(uint16_t dt, bool article, bool padWithBlanks) {
  const int row = (article ? 2 : 0) + (padWithBlanks ? 1 : 0);
  return typeName[row][dt <= 9 ? dt + 1 : 0];
}

const char *getRegisterDataTypeName(calcRegister_t regist, bool article, bool padWithBlanks) {
  return getDataTypeName((uint16_t)getRegisterDataType(regist), article, padWithBlanks);
}
