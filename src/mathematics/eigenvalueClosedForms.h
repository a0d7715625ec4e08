// Closed-form eigenvalues of 2 x 2 and 3 x 3 blocks and the tests on
// complex working arrays that the eigenvalue and eigenvector code share.
#pragma once

#include "core/decimalLayer.h"

#include <cstdint>

// true when |value_re + i value_im| < tol.
bool isElementWithinTolerance(const real_t *value_re, const real_t *value_im, const real_t *tol, realContext_t *realContext);
