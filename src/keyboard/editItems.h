// EDIT, X.SWAP and X.EDIT: a finished value taken back into entry text.
//
// Rules of this file
//  1. EDIT opens an entry only when the whole entry is in hand: the text fits
//     the entry buffer, its display copy fits number entry's display copy
//     and the X line. Otherwise X stays as it was and nothing opens.
//  2. While X is edited its value is replaced by a real zero placeholder
//     (typed dtTime or dtDate for times and dates); the undo snapshot taken
//     before that puts X back when closing the entry fails.
#pragma once

#include "core/typeDefinitions.h"

#include <cstdint>

// The room of the display text of the longest integer a register holds
// (1002 digits) with a group separator of up to two bytes after each digit.
#define EDIT_INTEGER_TEXT_LENGTH 2100

// The detail line of every refusal of EDIT.
#define EDIT_REFUSAL_DETAIL "Calculator mode or type not supported for EDIT command"

// Item function of EDIT: X back into number entry, alpha entry or the matrix
// editor; in alpha entry it is X.EDIT; with an equation menu on top it is
// EQ.EDIT. Argument entry, another mode, a complex number or a configuration
// in X raise ERROR_INVALID_DATA_TYPE_FOR_OP and change nothing.
void fnEdit(uint16_t unusedButMandatoryParameter);

// Item function of X.SWAP (mode 0) and X.EDIT (mode 1). In alpha entry and
// the equation editor X.SWAP exchanges X with the text being edited, X.EDIT
// takes X into the editor (in alpha entry X leaves the stack). A value that
// is no string is taken as its display text; a matrix, a configuration or a
// string of 1024 bytes or more changes nothing. In the normal mode both open
// alpha entry on the string in X, or on a single space for any other X.
void fnXSWAP(uint16_t mode);

// Entry text of a short integer in its base ("+1F", "-5"); text has room
// for 80 bytes.
void _shortIntegerToString(calcRegister_t regist, char *text);
