// The pixel items: programs draw on the LCD with positions from the stack,
// origin at the bottom left (x from X, 0..399; y from Y, 0..239; screen row
// 239 - y). Each claims the regions it draws on in screenUpdatingMode so
// that the refresh after the item keeps the drawing.
#pragma once

#include "core/typeDefinitions.h"

#include <cstdint>

#define CLLCD_FULL 0
#define CLLCD_XY   1

// The position in regist: a real truncated toward zero or a long integer,
// 0 <= position < bound; -1 after raising ERROR_OUT_OF_RANGE (negative or
// too big) or ERROR_INVALID_DATA_TYPE_FOR_OP (any other type), with the
// detail lines.
int32_t getPositionFromRegister(calcRegister_t regist, int32_t bound);

// PIXEL: darkens pixel (x, 239 - y).
void fnPixel(uint16_t unusedButMandatoryParameter);
// POINT: darkens the 3 x 3 square centred there; nothing when the square
// does not lie wholly on the screen.
void fnPoint(uint16_t unusedButMandatoryParameter);
// AGRAPH: the bits of the short integer in regist as a column upward from
// (x, 239 - y), bit 0 at the position, drawn by GRAMOD (0 dark ones, 1 dark
// ones and light zeros, 2 light ones, 3 inverted ones); bits above the top
// row are skipped. X then goes up by 1.
void fnAGraph(uint16_t regist);
// CLLCD (CLLCD_FULL): the whole screen light; CLLCD_XY: columns x..399 of
// rows 0..239 - y.
void fnClLcd(uint16_t mode);
// CLD: drops the temporary information; a running program's screen is
// refreshed at once.
void fnClDisplay(uint16_t unusedButMandatoryParameter);
