// The save file "SAVFILES/Fyrel.sav" and the state files: the user-visible
// calculator as sectioned text, written by SAVE and SAVEST, read back whole
// by LOAD and LOADST or in part by LOADP, LOADR, LOADV, LOADΣ, LOADSS and
// R-COPY from the save file.
//
// Rules of this file:
// 1. The writer builds the whole text in memory and hands it to the file
//    layer in one atomic write; a failed write leaves the old file and
//    raises ERROR_CANNOT_WRITE_FILE, never "Saved".
// 2. The reader checks the whole file before it applies anything: a file
//    refused (cut, not numbers, counts or numbers beyond their tables, names
//    typing refuses, undecodable steps, over-long lines, a section twice …)
//    changes nothing.
//    Values it can mend are neutralised with one line on standard error:
//    unknown item numbers → 0, out-of-range settings → their reset value,
//    entries of an unknown type skipped.
// 3. Applying that runs out of memory puts back the image of the machine
//    taken before it began: nothing is ever half loaded.
// 4. The configuration is applied before the registers, so that short
//    integers take the word size of the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#define STATE_FILE_VERSION 10000023u

// Load modes (item parameters of the LOAD items)
#define LM_ALL                 0
#define LM_PROGRAMS            1
#define LM_REGISTERS           2
#define LM_NAMED_VARIABLES     3
#define LM_SUMS                4
#define LM_SYSTEM_STATE        5
#define LM_REGISTERS_PARTIAL   6
#define LM_STATE_LOAD          7

// Save modes (item parameters of SAVE and SAVEST)
#define SM_MANUAL_SAVE         0
#define SM_STATE_SAVE          1

// The version of the save or state file last loaded, 0 when none was (or it
// had no recognised header).
extern uint32_t loadedVersion;

// The text of the running calculator as SAVE writes it.
std::string stateFileText(void);

// Loads a save or state file from text in a load mode (LM_ALL to
// LM_REGISTERS_PARTIAL; s, n, d the first source register, the count and the
// first target register of LM_REGISTERS_PARTIAL). Answers true when it was
// applied; false, with the reason in problem and the calculator as before,
// when it was refused or applying ran out of memory. Raises no calculator
// error and touches no file: the entry for loads from memory.
bool loadStateFromText(const std::string &text, uint16_t loadMode, uint16_t s, uint16_t n, uint16_t d, std::string *problem);

// R-COPY from the save file: the file's global registers s..s+n-1 into
// d..d+n-1. A missing file raises ERROR_CANNOT_READ_FILE, a refused one
// ERROR_INVALID_CORRUPTED_DATA.
void loadRegistersFromSaveFile(uint16_t s, uint16_t n, uint16_t d);


// Items
void fnSave(uint16_t saveMode);          // SAVE, SAVEST
void fnSaveAuto(uint16_t unusedButMandatoryParameter);  // SAVEAUT: no effect
void fnLoad(uint16_t loadMode);          // LOAD, LOADP, LOADR, LOADV, LOADΣ, LOADSS, LOADST
void fnLoadedFile(uint16_t unusedButMandatoryParameter);  // STATE
