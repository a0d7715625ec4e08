// What the fuzz targets share: a calculator set up once per process, the
// state a refused input must leave as it found it, and the failure report.
//
// Rules of the targets:
// 1. Every input goes to the reader from memory, as the file's bytes.
// 2. An accepted input must leave a memory image that holds together
//    (memoryImageIsSound); a refused one must leave the calculator exactly
//    as it was before (the whole machine as the backup writer sees it).
// 3. A broken rule aborts with the reason on standard error, so that
//    libFuzzer keeps the input as a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// Resets the calculator as the start does; the first call also sends
// standard output (the readers' trace) to /dev/null.
void fuzzResetCalculator(void);

// The whole machine as the backup holds it (its bytes, quicker than the
// backup's text).
std::string fuzzMachineState(void);

// Ends the run when the memory image is unsound after an accepted input.
void fuzzRequireSoundMemory(const char *target);

// Ends the run when the machine differs from before after a refused input.
void fuzzRequireUnchanged(const char *target, const std::string &before);

[[noreturn]] void fuzzFail(const char *target, const std::string &reason);

// The input as a file open for reading (fmemopen over a copy that lives
// until fuzzCloseInput).
FILE *fuzzOpenInput(const uint8_t *data, size_t size);
void  fuzzCloseInput(FILE *file);
