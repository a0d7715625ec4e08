// Program files: one program read from or written to a file, its RTF
// listing, every program written at once, and the file name or dialog
// they use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

void     fnLoadProgram(uint16_t unusedButMandatoryParameter);
// READP once its file is open: reads and checks the whole program file and
// appends the program to program memory; a refused file changes nothing.
// The caller closes the file.
void     loadProgramFromFile(FILE *file);
void     fnSaveProgram(uint16_t label);
void     fnExportProgram(uint16_t label);
void     fnSaveAllPrograms(uint16_t unusedButMandatoryParameter);
// One-shot file name for the next program file read or written instead of
// a file dialog (scripts, batch modes). At most 4095 bytes are kept.
void     setProgramFileNameOverride(const char *path);
// Shows a warning of the program-file reader: it is printed to standard
// error.
void     programFileWarning(const char *text);
// Why the last READP (fnLoadProgram) or loadProgramFromFile refused its file, in one line (the
// warning it showed, such as "This is not a Pelmo program. It will not be
// loaded."); empty when it loaded the program or failed for another reason
// (an error such as ERROR_RAM_FULL is raised then).
const char *programFileRefusal(void);
// A program file (or the file of the built-in test programs) opened for
// reading, or null. Only a regular file is read: opening a FIFO or a device
// could wait for ever, and reading it need never end. The open itself does
// not wait (O_NONBLOCK). The caller closes the file.
FILE    *openProgramFile(const char *path);
