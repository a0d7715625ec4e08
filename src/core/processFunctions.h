// The shared type dispatch of monadic and dyadic items: an item hands its
// per-type variants (functions without arguments that read X and Y through
// the typed getters and write X) to one of these helpers, which chooses the
// variant by the data types, runs matrices element by element, saves last X
// and finishes with adjustResult.
#pragma once

typedef void (*variant_t)(void);

// Saves X in L as the monadic helpers do before a variant runs (not while
// CHS runs, which leaves L alone); false, with the error shown, when memory
// is short. For an item that answers a common case itself, in place.
bool saveLastXOfMonadicItem(void);

void processRealComplexMonadicFunction(variant_t realf, variant_t complexf);
void processIntRealComplexMonadicFunction(variant_t realf, variant_t complexf, variant_t shortintf, variant_t longintf);
void processRealComplexDyadicFunction(variant_t realf, variant_t complexf);
void processIntRealComplexDyadicFunction(variant_t realf, variant_t complexf, variant_t shortintf, variant_t longintf);
