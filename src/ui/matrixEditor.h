// The matrix editor: its working copy and the part of it on the screen.
#pragma once

#include "mathematics/matrixServices.h"

#include <cstdint>

extern any34Matrix_t openMatrixMIMPointer;  // the editor's working copy; no elements when none is held
extern uint16_t      scrollRow;             // first row of the working copy on the screen
extern uint16_t      scrollColumn;          // first column of the working copy on the screen
