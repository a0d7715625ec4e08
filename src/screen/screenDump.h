// The screen dump: the 400 x 240 frame buffer as a one-bit BMP file of
// 12610 bytes in the working folder, named after the local time or after
// a name set beforehand; and SNAP, which redraws the screen and dumps it.
#pragma once

#include "settings/fileLayer.h"

#include <cstdint>

#define SCREEN_DUMP_FILE_SIZE 12610
#define SCREEN_DUMP_NAME_LENGTH 21

// The screen dump takes the first 21 characters of the one-shot file name
// (_ioFileNameOverride, settings/fileLayer.h) and empties it.

// Frame-buffer rows firstRow to 239 as a one-bit BMP file (400 pixels
// wide, the LCD's two colours), into buffer (130 + 52 bytes a row).
void lcdRowsAsBmp(uint8_t *buffer, int firstRow);

// The dump as it would be written, into buffer (SCREEN_DUMP_FILE_SIZE bytes).
void screenDumpBytes(uint8_t *buffer);
// The name the next dump takes: the override or "%Y%m%d-%H%M%S00.bmp" of
// the local time; the override is emptied.
void screenDumpFileName(char *name);

void fnScreenDump(uint16_t unusedButMandatoryParameter);
void fnSNAP(uint16_t unusedButMandatoryParameter);
