// The backup file "backupFyrel.cfg": the whole calculator written when it is
// switched off or its window closes, and read back at the next start.
//
// Rules of this file:
// 1. The writer builds the whole text in memory and hands it to the file
//    layer in one atomic write: an old backup stays whole when writing fails.
// 2. The reader checks the whole file before it takes anything: every line
//    it takes has the right type word (or the one this calculator wrote
//    before) and a value the variable can hold (within its range where one
//    is kept), every dump has exactly its size in well-formed dump lines,
//    the memory image's regions lie in the calculator memory without
//    overlapping and every pointer lies inside it. Any fault refuses the
//    file whole; the calculator then keeps the reset state. Missing lines
//    keep their reset values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/decimalLayer.h"

#define BACKUP_VERSION 1014u

// Set by saveCalc when the backup could not be written (the program's exit
// status is then 1); cleared by every write that succeeds.
extern bool backupWriteFailed;

// Writes the backup of the whole machine under a Fyrel layout; under any
// other layout it prints why and leaves an existing backup alone. A write
// that fails is reported on standard error and leaves the old file.
void saveCalc(void);
// Resets the calculator and restores it from the backup file; a missing or
// refused file leaves the reset state. A refused file (damaged, of another
// memory size, too old, newer than BACKUP_VERSION or larger than the reader
// takes) is renamed "backupFyrel.cfg.refused", replacing an older one, and
// the refusal line on standard error names the reason and that name.
void restoreCalc(void);

// One entry of the text: the line "name:type:value" for the value at buffer
// (and the dump lines of size bytes for "hexDump"), appended to text.
// Answers false (and appends nothing) for a type word it does not know.
bool saveStateValue(std::string *text, const void *buffer, uint32_t size, const char *valueName, const char *valueType);

// The backup text of the running machine (what saveCalc writes, and the
// image a failed load puts back), without the matrix editor's working copy.
std::string backupText(void);
// The same machine as bytes, quicker to take and compare: the allocator
// lists, every value the backup holds, the pointers and the memory image.
// Machines whose backup texts differ give different bytes.
std::string backupImage(void);
// Restores the machine from a backup text (after the reset, which the caller
// does): true when it was taken; false when refused, with the reason in
// problem and nothing changed, or, for a fault that only the registers'
// data show once taken, the calculator reset again.
bool restoreFromBackupText(const std::string &text, std::string *problem);

// The memory image of the running machine holds together: the free list
// sorted, its regions and the ledger's inside the allocator's memory (below
// program memory) and disjoint; every register, named variable, equation
// and table the pointers name in memory that is in use; program memory
// ending with its end marker, its free bytes reaching the end of the
// calculator memory, the step pointers inside it. False with the first
// fault in problem.
bool memoryImageIsSound(std::string *problem);

// DELBkup: asks first (NOT_CONFIRMED); confirmed, it deletes the backup
// "backupFyrel.cfg" and the save file "SAVFILES/Fyrel.sav". A file that is
// not there is no error; any other failure raises ERROR_IO.
void fnDeleteBackup(uint16_t confirmation);

// Puts the mark "#" in front of every name of a constant in the text of
// each stored equation, as older files lacked it; an equation that does not
// parse, or that the marks would make too long, stays as it is.
void _updateConstantsInEquations(void);

// The option numbers 0..19 of older files as the item numbers the settings
// hold now: parameter + offset, other values unchanged.
uint8_t convert001090400T001090500(uint8_t parameter, uint8_t offset);

// A "real34" value text read as the backup reads it (decimal scientific
// text, the infinities as written): false for a text that is no number, and
// value is then untouched. The save and state files read their reals so.
bool backupReal34FromText(std::string_view text, real34_t *value);
