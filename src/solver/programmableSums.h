// Σn, Πn, iΣn and iΠn: the sum or product of the terms a program returns
// for a counter running from Z in steps of X to Y; reals (going complex
// when a term is complex and complex results are allowed) or long integers.
#pragma once

#include <cstdint>

// Terms evaluated by the last sum or product (for measurements).
extern uint32_t programmableTermCount;

void fnProgrammableSum(uint16_t label);
void fnProgrammableProduct(uint16_t label);
void fnProgrammableiSum(uint16_t label);
void fnProgrammableiProduct(uint16_t label);
