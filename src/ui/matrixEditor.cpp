#include "ui/matrixEditor.h"

any34Matrix_t openMatrixMIMPointer = {};
uint16_t      scrollRow            = 0;
uint16_t      scrollColumn         = 0;
