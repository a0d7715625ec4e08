// The services of argument entry's start, prompt and end (defined in
// tam.cpp) that its input rules (tamInput.cpp) use. Not for other
// subsystems.
#pragma once

#include <cstdint>

bool    tamIsFlagKind(void);
// LBL, GTO, ... labels, and the label part of KEY items.
bool    tamIsLabelKind(void);
// The items of retired 16-bit parameters: no ".", no indirection, no register.
bool    tamIsOldParamItem(int16_t item);
// GTO., SKIP, BACK and the retired items: a plain number only.
bool    tamIsPlainValueItem(int16_t item);
bool    tamIsOperatorItem(int16_t item);
int16_t tamLocalRegisters(void);
bool    tamLocalFlagsExist(void);
// The range a typed number must lie in, after "." and indirection.
void    tamRangeInForce(int16_t *minimum, int16_t *maximum);
// Glyphs a name may have; one more completes it.
int16_t tamNameLimit(void);
int16_t tamStoRclMenu(void);
// The menu id argument entry shows for kind (0 for none).
int16_t tamMenuOfKind(uint16_t kind);
// Pops the top menu (counted) and shows id in its place.
void    tamReplaceTopMenu(int16_t id);
// Sets FLAG_ALPHA and switches the keys to alpha.
void    tamKeysToAlpha(void);
// Key captions: normal, alpha, argument entry (nothing without a window).
void    tamCaptionsNormal(void);
void    tamCaptionsAlpha(void);
void    tamCaptionsArgument(void);
