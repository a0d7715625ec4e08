// The answers to the confirmation question ("Are you sure?" and its kin) that
// setConfirmationMode asks for the items that destroy data.
#pragma once

#include <cstdint>

// YES: only while the question is open: back to the mode before it, the
// YES/NO menu closed, then the item that asked runs with CONFIRMED.
void fnConfirmationYes(uint16_t unusedButMandatoryParameter);
// NO: only while the question is open: back to the mode before it, the
// YES/NO menu closed; nothing else changes.
void fnConfirmationNo(uint16_t unusedButMandatoryParameter);
