// Time value of money as the core sees it.
#pragma once

#include <cstdint>

// Item function of the TVM variable items (store, recall or solve a variable).
void fnTvmVar(uint16_t variable);
