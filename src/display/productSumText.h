// The text of a product-sum of three registers, R[n] * R[n+1] + R[n+2],
// with up to 1000 digits: the long view of SHOW over the extended-precision
// items.
#pragma once

#include "core/typeDefinitions.h"

// Room the text needs behind its prefix: 1000 digits, their separators (two
// bytes each, one per digit at most), the radix mark, sign and exponent.
#define PRODUCT_SUM_TEXT_LENGTH 3100

/* ---------------------------------------------------------------------- */
/* registerFMAOutputString: text := prefix followed by the value of       */
/* R[regist] * R[regist+1] + R[regist+2] (read at 1000 digits, half-up)   */
/* in scientific notation with up to 1000 digits; answers true. Past 672  */
/* digits, or when digits + exponent exceed 673, every fraction group     */
/* separator is the figure space, so that the long text breaks evenly.    */
/* When the three registers form no such number (a type other than long  */
/* integer or real34, an angle on the second or third, an exponent above  */
/* 1000) answers false, writes nothing and raises no error. text needs    */
/* room for the prefix and PRODUCT_SUM_TEXT_LENGTH bytes; regist + 2 must */
/* be a register. Called by SHOW; not re-entrant (a static scratch).      */
/* ---------------------------------------------------------------------- */
bool registerFMAOutputString(calcRegister_t regist, const char *prefix, char *text);
