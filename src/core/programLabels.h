// The labels of the programs as the label scan of program memory lists
// them (programming/manage.cpp builds the list after every change of
// program memory), and the lookup of a global label by its name, which
// indirect addressing and the program items share.
#pragma once

#include "core/typeDefinitions.h"

#include <cstdint>

// Both label and program lists live in the calculator memory, whose blocks
// are 4-byte aligned: the entries are packed to that alignment (6 blocks).
typedef struct {
  int16_t  program;             // 1-based program holding the label
  int16_t  unused;
  int32_t  step;                // global step number; negative for a local label
  uint8_t *labelPointer;        // the label byte, or the length byte of a name
  uint8_t *instructionPointer;  // the step after the LBL
} __attribute__((packed, aligned(4))) labelList_t;
static_assert(sizeof(labelList_t) == 24);

extern labelList_t *labelList;       // numberOfLabels entries, null before the first scan
extern uint16_t     numberOfLabels;

// FIRST_LABEL + the index of the first global label named labelName (the
// glyphs of the name exactly), INVALID_VARIABLE when none; dupNum 1, 2 …
// take the second, third … label of that name. labelName may be null.
calcRegister_t findNamedLabelWithDuplicate(const char *labelName, int16_t dupNum);
// The first global label named name, as above.
calcRegister_t findNamedLabel(const char *name);
