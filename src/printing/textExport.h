// Register listings as tab-separated text when no printer is active: the
// export file's name with its time stamp and its keep-alive rule, the
// appending of lines, and the line formats.
//
// Rules of this file:
//  1. The file is opened and closed for every line; a line that cannot be
//     written is told on standard output and lost, never an error of the
//     item that exports it.
//  2. A name ending in ".ULMET.TSV" (set by the script engine) wins over
//     every time-stamped name until the script clears it.
#pragma once

#include "core/typeDefinitions.h"

#include <cstddef>
#include <cstdint>

#define EXPORT_NAME_LENGTH   40
#define EXPORT_SCRIPT_SUFFIX ".ULMET.TSV"
#define EXPORT_REGS_SUFFIX   ".REGS.TSV"
// Exports with the same suffix within this time go to one file.
#define EXPORT_KEEP_ALIVE_MS 120000u

// The current export file name, relative to the working folder; empty at
// the start.
extern char     filename_csv[EXPORT_NAME_LENGTH];
// The uptime in ms when the name was last used; 0: never.
extern uint32_t exportNameUsedMs;
// Set: the next export starts a new name.
extern bool     cancelFilename;

// Makes filename_csv current for an export with that suffix: kept within
// two minutes of the last export of the same suffix, else a new time stamp
// "%Y%m%d-%H%M%S00" of the local time followed by the suffix.
void create_filename(const char *suffix);
// Keeps the current name alive for another two minutes.
void preventFilenameTimeout(void);
// Appends line (which carries its own line end) to filename_csv; 0 on
// success, else non-zero (the failure is told on standard output).
int  export_append_line(const char *line);
// One line per register first..last (ascending), or all in one line with
// oneLine: the name field and the value, separated by tabs.
void stackregister_csv_out(calcRegister_t first, calcRegister_t last, bool oneLine);
// A register's value as export text (UTF-8) into out (size bytes).
void copyRegisterToClipboardString2(calcRegister_t regist, char *out, size_t size);
// Appends the line "label"<tab>"text", the label from the export texts
// (EXPORT_MSG_...), the text in the calculator's character set.
void tmpString_csv_out(uint8_t labelIndex, const char *text);

#define EXPORT_MSG_REAL_MATRIX    0
#define EXPORT_MSG_TOO_LARGE      1
#define EXPORT_MSG_COMPLEX_MATRIX 2
#define EXPORT_MSG_ALPHA          5
