// Writing working values back into registers.
#pragma once

#include "core/decimalLayer.h"
#include "core/typeDefinitions.h"

// Stores a working real into a real register (already a real34), rounded to 34 digits.
void convertRealToReal34ResultRegister(const real_t *x, calcRegister_t dest);
