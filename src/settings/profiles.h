// The settings profiles (HP35, Zorb, Bixo, qk) and CLRMOD, which leaves every
// mode and menu and, when the HP-35 profile is in force, the profile too.
#pragma once

#include <cstdint>

#define STATE_FILE_NAME_LENGTH 32

// What the last profile or state file loaded was, shown by the state-file
// items; the profiles write the date and their own name.
extern char lastStateFileOpened[STATE_FILE_NAME_LENGTH];

// HP35: saves the configuration into register 35, clears the stack, puts pi
// into X and applies the HP-35 settings (one stack line, 16 digits).
void fnSetHP35(uint16_t unusedButMandatoryParameter);
// Zorb and Bixo: the two personal profiles.
void fnSetZorb(uint16_t unusedButMandatoryParameter);
void fnSetBixo(uint16_t unusedButMandatoryParameter);
// qk: the product defaults, then the configuration saved in register 35
// comes back (no error when register 35 holds none).
void fnSetPelmo(uint16_t unusedButMandatoryParameter);
// The product defaults alone, the inner step of qk and CLRMOD.
void _fnSetPelmo(void);
// CLRMOD: stops the key timers, abandons number entry, leaves assignment,
// argument entry and every menu, clears the pending bases, information and
// error; leaves the HP-35 profile (as qk does) or shows four stack lines.
void fnClrMod(uint16_t unusedButMandatoryParameter);
