// Tests of X by data type, kind of value and matrix shape, and TYPE. Each
// test answers TI_TRUE or TI_FALSE and leaves the stack as it is; a type the
// test cannot look at raises ERROR_INVALID_DATA_TYPE_FOR_OP.
#pragma once

#include <cstdint>

void fnCheckType(uint16_t type);
void fnCheckNumber(uint16_t unusedButMandatoryParameter);
void fnCheckAngle(uint16_t unusedButMandatoryParameter);
void fnCheckMatrix(uint16_t unusedButMandatoryParameter);
void fnCheckMatrixSquare(uint16_t unusedButMandatoryParameter);
void fnCheckIsVect2d(uint16_t unusedButMandatoryParameter);
void fnCheckIsVect3d(uint16_t unusedButMandatoryParameter);
void fnCheckNaN(uint16_t unusedButMandatoryParameter);
void fnCheckInfinite(uint16_t unusedButMandatoryParameter);
void fnCheckSpecial(uint16_t unusedButMandatoryParameter);
void fnCheckPlusZero(uint16_t unusedButMandatoryParameter);
void fnCheckMinusZero(uint16_t unusedButMandatoryParameter);
// mode: the item number of Re=0?, Im=0?, Re!=0? or Im!=0?
void fnCheckForZero(uint16_t mode);
// Pushes the type code of X (X stays) and sets TI_REGTYPE.
void fnGetType(uint16_t unusedButMandatoryParameter);

// Whether X holds a long integer, real, complex, time, date or short integer.
bool     fnCheckReal(void);
// Rows times columns of the matrix in X.
uint32_t matrixXNumElem(void);
