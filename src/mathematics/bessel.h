// The Bessel functions of the first and second kind J_ν(x) and Y_ν(x) of
// real order ν and real argument x, with their items.
//
// Rules of this module
//  1. A negative order is reduced to |ν| by the reflection formulas
//     (J_-ν = cos νπ·J_ν - sin νπ·Y_ν, Y_-ν = sin νπ·J_ν + cos νπ·Y_ν, with
//     νπ reduced exactly as a multiple of π), except in the power series,
//     which takes any order; negative integers give (-1)^n.
//  2. Up to x = 250 J comes from its power series, summed with 42 digits
//     more than the 0.44·x that its terms are foreseen to cancel (in binary
//     fixed point for whole orders, else in decimal), and again at 159
//     digits when fewer than 38 are left; the loss is measured, not
//     guessed, and a sum with fewer than 38 digits left at 159 is NaN.
//     Y of non-integer order comes from the reflection formula, Y of integer
//     order from the series of Y_0 and Y_1 and the ascending recurrence.
//  3. Above x = 250 Hankel's expansion gives J and Y at the orders ν - ⌊ν⌋
//     and one more, and the ascending recurrence the order ν (stable for Y,
//     and for J while ν < x; beyond that J takes the series).
//  4. Every loop has a bound of steps and polls EXIT.
#pragma once

#include <cstdint>

#include "core/decimalLayer.h"

// The largest order the recurrence climbs to.
constexpr int32_t besselMaxOrder = 100000;

// What a Bessel computation answers.
enum besselOutcome_t : uint8_t {
  besselDone = 0,
  besselAborted = 1,  // EXIT stopped it; the result is NaN
};

/* ---------------------------------------------------------------------- */
/* besselJ, besselY: res = J_ν(x) and Y_ν(x) for real ν and x >= 0,       */
/* rounded to realContext; NaN where no method of this module reaches the */
/* 34 digits (orders beyond besselMaxOrder; orders above an argument      */
/* beyond 250 where the series cancels more than 121 digits, about        */
/* ν > 450 near x = ν). Y_ν(0) is -Infinity, J_ν(0) +Infinity for         */
/* non-integer ν < 0. Answers besselAborted when EXIT stopped a loop.     */
/* ---------------------------------------------------------------------- */
besselOutcome_t besselJ(const real_t *nu, const real_t *x, real_t *res, realContext_t *realContext);
besselOutcome_t besselY(const real_t *nu, const real_t *x, real_t *res, realContext_t *realContext);

// Items: X = x, Y = ν.
void fnBesselJ(uint16_t unusedButMandatoryParameter);
void fnBesselY(uint16_t unusedButMandatoryParameter);
