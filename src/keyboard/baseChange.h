// The base items BIN, OCT, DEC, HEX and the base mark "#": on a finished
// integer in X they give X the base; while a number is typed they cut the
// text back to its integer digits and make the base pending, so that closing
// the entry gives a short integer in that base.
#pragma once

#include <cstdint>

// Cuts the entry text back to its sign and integer digits (everything from
// the first "#" or "." on goes) and sets the number part to an integer in
// base 10 or, with a letter A-F left, base 16. A text shorter than two bytes
// stays as it is.
void shrinkNimBuffer(void);

// Item function of BIN, OCT, DEC and HEX (base 2, 8, 10, 16). X takes the
// base, which becomes pending for number entry; with FLAG_HPBASE the short
// integers of the stack above X take it as well. During a fraction entry the
// item is refused: entry and pending base stay.
void fnChangeBaseZorb(uint16_t base);

// Item function of "#": a base of 2 to 16, or NOPARAM (in the normal mode it
// then asks for the base). In alpha entry it types "#"; in number entry with
// a text and no base it types the base mark.
void fnChangeBaseMNU(uint16_t base);

// A base item pressed while a number is typed: changes the pending base
// without closing the entry. Answers false for any other item or mode.
bool changeBaseDuringEntry(int16_t item);
