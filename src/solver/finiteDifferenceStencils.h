// The finite-difference stencils of the derivative items. The build writes
// the tables (generated/finiteDifferenceStencils.cpp) from
// tools/finiteDifferences/stencils.txt with
// tools/finiteDifferences/generateStencils.py, which computes the weights
// from exact rationals.
#pragma once

#include <cstdint>

// One stencil: the derivative of order `order` at x is
// Σ weights[k + 7]·f(x + k·h) / (denominator·h^order), over the `points`
// offsets from `first` on (the other weights are 0).
typedef struct {
  const char *name;
  uint8_t     order;
  int8_t      first;
  uint8_t     points;
  int64_t     denominator;
  int64_t     weights[15];
} finiteDifferenceStencil_t;

// The tables of the first and second derivative, in the order the stencils
// are tried.
extern const finiteDifferenceStencil_t stencilsOfOrder1[];
extern const uint8_t                   numberOfStencilsOfOrder1;
extern const finiteDifferenceStencil_t stencilsOfOrder2[];
extern const uint8_t                   numberOfStencilsOfOrder2;

