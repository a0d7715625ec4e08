// The reset of the whole calculator (RESET and every start), the reset of
// the other settings, DELall, the solver matrices, and the test programs and
// test values that the command line can ask for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#define TEST_PROGRAM_MEMORY_BYTES 22000u   // program memory reserved for the test programs

extern bool        loadTestPrograms;   // the reset loads the test programs
extern bool        loadTestData;       // the reset stores the test values into registers 10..38
extern const char  testProgramsFileName[];   // "res/testPgms/testPgms.bin"
// Set by the shell: finds a resource file such as the test programs
// wherever the program was started from; null means the working folder.
extern bool      (*resolveResourceFile)(const char *name, char *path, size_t size);

// Runs an item function directly (no undo, no dispatcher) when its row of
// the item table is built; false when it is not.
bool runItemFunctionIfBuilt(int16_t item, uint16_t param);
// The layout's own item on the NRM key of the model: Sigma+ on the Pelmo and
// Oxmor layouts, 0 (free) on two Fyrel layouts, -1 (no NRM key) elsewhere.
int16_t normKeyLayoutItem(void);
// RESET: asks first (NOT_CONFIRMED), then resets the whole calculator.
void fnReset(uint16_t confirmation);
// The reset itself: with NOT_CONFIRMED only the question; otherwise memory,
// registers, settings, menus, keys and screen as at the very first start.
void doFnReset(uint16_t confirmation, bool autoSav);
// The display, integer, rounding, random, fraction, long-press and
// last-function settings; with allowUserKeys also the NRM key.
void resetOtherConfigurationStuff(bool allowUserKeys);
// DELall: asks first, then clears programs, registers, named variables,
// statistics, user menus, key assignments and user flags. Settings and the
// keyboard model stay.
void fnClAll(uint16_t confirmation);
// Reserves 22000 bytes of program memory and fills it from the test-program
// file; a missing or malformed file leaves it empty.
void addTestPrograms(void);
// The same from a file already open (null: no file): program memory gets
// its room for the test programs and holds the file's steps, or no program
// when the file is missing or refused. The caller closes the file.
void addTestProgramsFromFile(FILE *file);
// Stores the 28 test values into registers 10 to 38 (35 is left alone).
void addTestData(void);
