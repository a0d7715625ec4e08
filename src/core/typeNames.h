// Names of data types for messages and details.
#pragma once

#include "core/typeDefinitions.h"

#include <cstdint>

// The name of data type dt: plain or with its article, optionally blank-padded
// to 21 characters; "???" for a type above 9.
const char *getDataTypeName(uint16_t dt, bool article, bool padWithBlanks);
const char *getRegisterDataTypeName(calcRegister_t regist, bool article, bool padWithBlanks);
