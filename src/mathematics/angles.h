// Angles: conversions between the angular modes, the D.MS notation, the
// items that convert X to a chosen mode (->RAD, ->GRAD, ->DEG, ->D.MS,
// ->MULpi) and DRG, and the octant code of an infinite complex number.
//
// Rules of this module
//  1. A real tagged amDMS holds decimal degrees, exactly like amDegree; the
//     tag only asks for D.MS display and entry. Only real34FromDmsToDeg,
//     real34FromDegToDms and checkDms34 handle numbers in D.MS notation.
//  2. amNone on either side of a conversion stands for currentAngularMode;
//     any code that is no angular mode (the time tags) converts nothing.
//  3. The precision of the constants (pi, pi/2, 180/pi, 200/pi) follows the
//     digits of the context: up to 39, 40 to 75, above 75 (1071 digits).
#pragma once

#include "core/decimalLayer.h"
#include "core/typeDefinitions.h"

#include <cstdint>

/* ---------------------------------------------------------------------- */
/* convertAngleFromTo: angle := angle converted from fromAngularMode to   */
/* toAngularMode, in place, rounded to ctx. angle must have room for      */
/* ctx->digits digits (a real1071_t passed as real_t * above 75 digits).  */
/* ---------------------------------------------------------------------- */
void convertAngleFromTo(real_t *angle, uint32_t fromAngularMode, uint32_t toAngularMode, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* convertAngle34FromTo: the same on a real34, converted in ctxtReal39    */
/* and rounded back to 34 digits.                                         */
/* ---------------------------------------------------------------------- */
void convertAngle34FromTo(real34_t *angle34, uint32_t fromAngularMode, uint32_t toAngularMode);

/* ---------------------------------------------------------------------- */
/* real34FromDmsToDeg: degrees := dms (d.mmss...) as decimal degrees,     */
/* with one carry of 60 seconds and one of 60 minutes (1.3090 gives       */
/* 1.525). real34FromDegToDms: dms := degrees in D.MS notation,           */
/* normalised by checkDms34. Source and destination may be the same.      */
/* ---------------------------------------------------------------------- */
void real34FromDmsToDeg(const real34_t *dms, real34_t *degrees);
void real34FromDegToDms(const real34_t *degrees, real34_t *dms);

/* ---------------------------------------------------------------------- */
/* checkDms34: normalises a number in D.MS notation in place: 60 seconds  */
/* carry into the minutes and 60 minutes into the degrees (1.5960 gives   */
/* 2, 12.2960 gives 12.30, 0.5975 gives 1.0015).                          */
/* ---------------------------------------------------------------------- */
void checkDms34(real34_t *dms);

// Converts X (a long integer or a real) from fromAngularMode to
// currentAngularMode and tags it so; last X is saved first.
void fnCvtToCurrentAngularMode(uint16_t fromAngularMode);
// Converts regist from its own mode (currentAngularMode for a plain number
// or a long integer, reading a plain number as D.MS notation when that mode
// is D.MS) to toAngularMode and tags it so; last X is saved first.
void fnCvtFromCurrentAngularModeRegister(calcRegister_t regist, uint16_t toAngularMode);
void fnCvtFromCurrentAngularMode(uint16_t toAngularMode);

// The items ->RAD, ->GRAD, ->DEG, ->D.MS and ->MULpi (parameter: the mode).
void fnAngularModeZorb(uint16_t toAngularMode);
// The DRG item, and its step: degrees -> radians -> grads -> degrees, D.MS
// -> degrees, multiples of pi -> radians, amNone -> currentAngularMode. The
// step sets DRG_Cycling.
void    fnDRG(uint16_t unusedButMandatoryParameter);
uint8_t DRG_cyc(uint8_t angularMode);

/* ---------------------------------------------------------------------- */
/* The direction of an infinite complex number re + i im as k * 45        */
/* degrees, k 0..7: getInfiniteComplexAngle answers k, and                */
/* setInfiniteComplexAngle makes re and im (0 or a signed infinity) point */
/* in direction k.                                                        */
/* ---------------------------------------------------------------------- */
uint8_t getInfiniteComplexAngle(const real_t *re, const real_t *im);
void    setInfiniteComplexAngle(uint8_t octant, real_t *re, real_t *im);
