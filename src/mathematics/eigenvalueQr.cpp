/*
 * Computes the eigenvalues of a real or complex matrix by Hessenberg reduction and shifted QR
 * iteration, repeated at rising precision until two runs confirm each other. qrEigenvalues finds a
 * power-of-ten scale, allocates one block for the matrix, the scratch and two result sets, and
 * calls runAt for each precision. runAt reloads the scaled matrix, because a run destroys it, and
 * takes the real double-shift or the complex single-shift path. confirm pairs the two result sets
 * and treats clusters as possible multiple eigenvalues. Accepted values are scaled back and
 * rounded to 75 digits.
 */
#include "mathematics/eigenvalueQr.h"

#include "core/defines.h"
#include "core/error.h"
#include "core/memory.h"
#include "core/registers.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"

#include <cstdio>

namespace {

typedef real159_t wnum_t;

// The decimal routines take real_t pointers, while the storage behind them is sized for 159
// digits. The context of each call bounds what is written, so it must not exceed 159 digits.
inline real_t *R(wnum_t *x) { return (real_t *)x; }
inline const real_t *R(const wnum_t *x) { return (const real_t *)x; }

// The working precisions, tried in this order; two successive ones that
// agree give the answer.
constexpr int PRECISIONS[] = {51, 75, 117, 159};
constexpr int PRECISION_COUNT = (int)(sizeof(PRECISIONS) / sizeof(PRECISIONS[0]));
// Passes on one part of the matrix before the precision is given up, and
// the period of the exceptional shifts that break a cycle of the shifts.
constexpr int PASS_LIMIT = 500;
// The counter starts again whenever an eigenvalue or a pair splits off, so the exceptional shifts
// come at passes 10, 20, 30 and so on of one part.
constexpr int EXCEPTIONAL_PERIOD = 10;

// RUN_NOT_CONVERGED lets the caller go on to the next precision; RUN_STOPPED means that the hook
// asked for the end of the whole computation.
enum runResult_t { RUN_CONVERGED, RUN_NOT_CONVERGED, RUN_STOPPED };

// The arithmetic of one working precision.
struct arith_t {
  realContext_t ctx;
  wnum_t eps;   // 10^(1 - P): the deflation threshold relative to the neighbours

  // The context is a private copy with its status cleared. For 51 digits the text is "1E-50",
  // which gives eps.
  explicit arith_t(int digits) {
    ctx = ctxtReal159;
    ctx.digits = digits;
    ctx.status = 0;
    char text[16];
    snprintf(text, sizeof(text), "1E%d", 1 - digits);
    stringToReal(R(&eps), text, &ctx);
  }
  void add(wnum_t *r, const wnum_t *a, const wnum_t *b) { realAdd(R(r), R(a), R(b), &ctx); }
  void sub(wnum_t *r, const wnum_t *a, const wnum_t *b) { realSubtract(R(r), R(a), R(b), &ctx); }
  void mul(wnum_t *r, const wnum_t *a, const wnum_t *b) { realMultiply(R(r), R(a), R(b), &ctx); }
  void div(wnum_t *r, const wnum_t *a, const wnum_t *b) { realDivide(R(r), R(a), R(b), &ctx); }
  void fma(wnum_t *r, const wnum_t *a, const wnum_t *b, const wnum_t *c) { realFMA(R(r), R(a), R(b), R(c), &ctx); }
  void sqrt(wnum_t *r, const wnum_t *a) { realSquareRoot(R(r), R(a), &ctx); }
  // r := |a| + |b|
  void abs1(wnum_t *r, const wnum_t *a, const wnum_t *b) {
    // The sum of the absolute parts stands in for the modulus where just the magnitude matters.
    // The temporaries let r be one of the operands.
    wnum_t x, y;
    realCopyAbs(R(&x), R(a));
    realCopyAbs(R(&y), R(b));
    add(r, &x, &y);
  }
  // |a| <= eps * s
  bool negligible(const wnum_t *a, const wnum_t *s) {
    // Equality counts, so an exact zero is negligible even when s is 0. s must not be negative.
    wnum_t m, limit;
    realCopyAbs(R(&m), R(a));
    mul(&limit, &eps, s);
    return realCompareLessEqual(R(&m), R(&limit));
  }
};

inline void zero(wnum_t *x) { realZero(R(x)); }
inline void copy(wnum_t *r, const wnum_t *a) { realCopy(R(r), R(a)); }
inline bool isZero(const wnum_t *x) { return realIsZero(R(x)); }

// Complex helpers on separate real and imaginary parts; results may alias
// the operands.
void cmul(arith_t &w, wnum_t *rr, wnum_t *ri, const wnum_t *ar, const wnum_t *ai, const wnum_t *br, const wnum_t *bi) {
  // Both parts are finished in x and y before either result is stored; otherwise an aliased
  // operand would be overwritten halfway.
  wnum_t p, q, x, y;
  w.mul(&p, ar, br);
  w.mul(&q, ai, bi);
  w.sub(&x, &p, &q);
  w.mul(&p, ar, bi);
  w.mul(&q, ai, br);
  w.add(&y, &p, &q);
  copy(rr, &x);
  copy(ri, &y);
}

void cdiv(arith_t &w, wnum_t *rr, wnum_t *ri, const wnum_t *ar, const wnum_t *ai, const wnum_t *br, const wnum_t *bi) {
  // Multiplies by the conjugate of b and divides by |b|^2, so b must not be zero. (1 + 2i) / (3 +
  // 4i) gives d = 25, x = 11, y = 2 and the quotient 0.44 + 0.08i.
  wnum_t d, p, q, x, y;
  w.mul(&d, br, br);
  w.fma(&d, bi, bi, &d);
  w.mul(&p, ar, br);
  w.fma(&x, ai, bi, &p);
  w.mul(&p, ai, br);
  w.mul(&q, ar, bi);
  w.sub(&y, &p, &q);
  w.div(rr, &x, &d);
  w.div(ri, &y, &d);
}

void cabs(arith_t &w, wnum_t *r, const wnum_t *re, const wnum_t *im) {
  wnum_t s;
  w.mul(&s, re, re);
  w.fma(&s, im, im, &s);
  w.sqrt(r, &s);
}

// The principal square root of re + i im.
void csqrt(arith_t &w, wnum_t *rr, wnum_t *ri, const wnum_t *re, const wnum_t *im) {
  // Both branches below divide by twice the part found first, which would be 0 here.
  if(isZero(re) && isZero(im)) {
    zero(rr);
    zero(ri);
    return;
  }
  wnum_t m, t, u, v, half, two;
  int32ToReal(R(&two), 2);
  cabs(w, &m, re, im);
  // The part computed first is the one whose sum does not cancel: m + re for re >= 0, m - re
  // otherwise. The other part follows from im = 2uv. For -3 + 4i, m = 5, v = sqrt(8 / 2) = 2 and u
  // = 4 / 4 = 1, giving 1 + 2i.
  if(!realIsNegative(R(re))) {
    w.add(&t, &m, re);
    w.div(&t, &t, &two);
    w.sqrt(&u, &t);
    w.mul(&half, &u, &two);
    w.div(&v, im, &half);
  }
  else {
    w.sub(&t, &m, re);
    w.div(&t, &t, &two);
    w.sqrt(&v, &t);
    if(realIsNegative(R(im))) {
      realChangeSign(R(&v));
    }
    w.mul(&half, &v, &two);
    w.div(&u, im, &half);
  }
  copy(rr, &u);
  copy(ri, &v);
}

// The eigenvalues of [[a, b], [c, d]] (complex): l1 = m + root, m the mean
// of the diagonal, with the root's sign that makes |l1| the larger, and
// l2 = det / l1, so neither cancels.
void eigen2x2(arith_t &w, const wnum_t *a, const wnum_t *b, const wnum_t *c, const wnum_t *d, wnum_t *l1, wnum_t *l2) {
  // For [[2, 1], [1, 2]] the mean is 2, the half difference 0 and the root 1, so l1 = 3 and l2 = 3
  // / 3 = 1. The inputs are read again after l1 is stored, so l1 must not overlap them.
  wnum_t half, mr, mi, pr, pi, qr, qi, sr, si, t;
  stringToReal(R(&half), "0.5", &w.ctx);
  w.add(&mr, a, d);
  w.add(&mi, a + 1, d + 1);
  w.mul(&mr, &mr, &half);
  w.mul(&mi, &mi, &half);
  w.sub(&pr, a, d);
  w.sub(&pi, a + 1, d + 1);
  w.mul(&pr, &pr, &half);
  w.mul(&pi, &pi, &half);
  cmul(w, &qr, &qi, &pr, &pi, &pr, &pi);
  cmul(w, &sr, &si, b, b + 1, c, c + 1);
  w.add(&qr, &qr, &sr);
  w.add(&qi, &qi, &si);
  csqrt(w, &sr, &si, &qr, &qi);
  // Re(conj(m) root) < 0: the other root
  w.mul(&t, &mr, &sr);
  w.fma(&t, &mi, &si, &t);
  // The zero test keeps a negative zero from counting as negative.
  if(realIsNegative(R(&t)) && !isZero(&t)) {
    realChangeSign(R(&sr));
    realChangeSign(R(&si));
  }
  w.add(l1, &mr, &sr);
  w.add(l1 + 1, &mi, &si);
  // l1 has the larger modulus, so when it is zero both eigenvalues are, and the division below
  // must be skipped.
  if(isZero(l1) && isZero(l1 + 1)) {
    zero(l2);
    zero(l2 + 1);
    return;
  }
  wnum_t dr, di, er, ei;
  cmul(w, &dr, &di, a, a + 1, d, d + 1);
  cmul(w, &er, &ei, b, b + 1, c, c + 1);
  w.sub(&dr, &dr, &er);
  w.sub(&di, &di, &ei);
  cdiv(w, l2, l2 + 1, &dr, &di, l1, l1 + 1);
}

// The state of one computation: the working matrix and its scratch.
struct solver_t {
  // runAt fills h afresh and resets found for each precision. The Hessenberg reduction uses v for
  // its reflector; shiftedComplex later reuses it for the cosines.
  uint16_t n;
  bool isReal;
  wnum_t *h;      // n x n, real (one part) or complex (two parts)
  wnum_t *v;      // 2n: a reflector, or the rotations' cosines
  wnum_t *s;      // 2n: the rotations' sines
  eigenPassHook_t hook;
  // Eigenvalues split off so far in the current run, handed to the hook as progress.
  uint16_t found;

  wnum_t *rh(int i, int j) { return h + (size_t)i * n + j; }
  wnum_t *ch(int i, int j) { return h + ((size_t)i * n + j) * 2; }
};

// h := an orthogonally similar upper Hessenberg matrix (Householder
// reflections); a column already zero below the subdiagonal is left alone,
// so triangular and Hessenberg matrices come through unchanged.
void hessenbergReal(solver_t &sv, arith_t &w) {
  // Matrices of size 1 and 2 are Hessenberg already, and the loop does not run for them.
  const int n = sv.n;
  for(int k = 0; k + 2 < n; k++) {
    bool below = false;
    for(int i = k + 2; i < n && !below; i++) {
      below = !isZero(sv.rh(i, k));
    }
    if(!below) {
      continue;
    }
    wnum_t sum, alpha, beta, t, dot;
    zero(&sum);
    for(int i = k + 1; i < n; i++) {
      w.fma(&sum, sv.rh(i, k), sv.rh(i, k), &sum);
    }
    w.sqrt(&alpha, &sum);
    // alpha gets the sign opposite to x0, so x0 - alpha adds magnitudes and does not cancel. For x
    // = (3, 4): alpha = -5, v = (8, 4) and beta = 25 + 15 = 40, and the reflection turns x into
    // (-5, 0).
    if(!realIsNegative(R(sv.rh(k + 1, k)))) {
      realChangeSign(R(&alpha));
    }
    // v = x - alpha e1, beta = v'v / 2 = |x|^2 - x0 alpha
    for(int i = k + 1; i < n; i++) {
      copy(sv.v + i, sv.rh(i, k));
    }
    w.mul(&t, sv.v + k + 1, &alpha);
    w.sub(&beta, &sum, &t);
    w.sub(sv.v + k + 1, sv.v + k + 1, &alpha);
    // The reflection from the left, I - v v' / beta, runs over columns k + 1 and up; column k is
    // known in advance and is written out below.
    for(int j = k + 1; j < n; j++) {
      zero(&dot);
      for(int i = k + 1; i < n; i++) {
        w.fma(&dot, sv.v + i, sv.rh(i, j), &dot);
      }
      w.div(&dot, &dot, &beta);
      realChangeSign(R(&dot));
      for(int i = k + 1; i < n; i++) {
        w.fma(sv.rh(i, j), &dot, sv.v + i, sv.rh(i, j));
      }
    }
    // The same reflection from the right covers all rows. Without it the result would not be
    // similar to the matrix and the eigenvalues would change.
    for(int i = 0; i < n; i++) {
      zero(&dot);
      for(int j = k + 1; j < n; j++) {
        w.fma(&dot, sv.rh(i, j), sv.v + j, &dot);
      }
      w.div(&dot, &dot, &beta);
      realChangeSign(R(&dot));
      for(int j = k + 1; j < n; j++) {
        w.fma(sv.rh(i, j), &dot, sv.v + j, sv.rh(i, j));
      }
    }
    // Storing alpha and exact zeros leaves no rounding residue below the subdiagonal, which the QR
    // iteration takes to be zero.
    copy(sv.rh(k + 1, k), &alpha);
    for(int i = k + 2; i < n; i++) {
      zero(sv.rh(i, k));
    }
  }
}

// The same with unitary reflections for a complex matrix.
void hessenbergComplex(solver_t &sv, arith_t &w) {
  const int n = sv.n;
  for(int k = 0; k + 2 < n; k++) {
    bool below = false;
    for(int i = k + 2; i < n && !below; i++) {
      below = !isZero(sv.ch(i, k)) || !isZero(sv.ch(i, k) + 1);
    }
    if(!below) {
      continue;
    }
    wnum_t sum, norm, x0, phr, phi, alr, ali, beta, dr, di, t;
    zero(&sum);
    for(int i = k + 1; i < n; i++) {
      w.fma(&sum, sv.ch(i, k), sv.ch(i, k), &sum);
      w.fma(&sum, sv.ch(i, k) + 1, sv.ch(i, k) + 1, &sum);
    }
    w.sqrt(&norm, &sum);
    cabs(w, &x0, sv.ch(k + 1, k), sv.ch(k + 1, k) + 1);
    // A zero leading element has no phase, and dividing by its modulus would fail; the phase 1
    // serves as well as another.
    if(isZero(&x0)) {
      int32ToReal(R(&phr), 1);
      zero(&phi);
    }
    else {
      w.div(&phr, sv.ch(k + 1, k), &x0);
      w.div(&phi, sv.ch(k + 1, k) + 1, &x0);
    }
    // alpha = -phase |x|, v = x - alpha e1, beta = v*v / 2 = |x| (|x| + |x0|)
    w.mul(&alr, &phr, &norm);
    w.mul(&ali, &phi, &norm);
    // The minus sign makes the leading part of v the sum of |x0| and |x| along the same phase, so
    // no digits cancel. beta is positive, since some element below the subdiagonal is not zero.
    realChangeSign(R(&alr));
    realChangeSign(R(&ali));
    for(int i = k + 1; i < n; i++) {
      copy(sv.v + 2 * i, sv.ch(i, k));
      copy(sv.v + 2 * i + 1, sv.ch(i, k) + 1);
    }
    w.sub(sv.v + 2 * (k + 1), sv.v + 2 * (k + 1), &alr);
    w.sub(sv.v + 2 * (k + 1) + 1, sv.v + 2 * (k + 1) + 1, &ali);
    w.add(&t, &norm, &x0);
    w.mul(&beta, &norm, &t);
    for(int j = k + 1; j < n; j++) {
      // d = (v* h_j) / beta
      zero(&dr);
      zero(&di);
      for(int i = k + 1; i < n; i++) {
        const wnum_t *vr = sv.v + 2 * i, *vi = vr + 1, *hr = sv.ch(i, j), *hi = hr + 1;
        // The conjugate of v is multiplied out by hand: the real part is vr hr + vi hi, the
        // imaginary part vr hi - vi hr.
        w.fma(&dr, vr, hr, &dr);
        w.fma(&dr, vi, hi, &dr);
        w.fma(&di, vr, hi, &di);
        w.mul(&t, vi, hr);
        w.sub(&di, &di, &t);
      }
      w.div(&dr, &dr, &beta);
      w.div(&di, &di, &beta);
      for(int i = k + 1; i < n; i++) {
        wnum_t pr, pi;
        cmul(w, &pr, &pi, &dr, &di, sv.v + 2 * i, sv.v + 2 * i + 1);
        w.sub(sv.ch(i, j), sv.ch(i, j), &pr);
        w.sub(sv.ch(i, j) + 1, sv.ch(i, j) + 1, &pi);
      }
    }
    for(int i = 0; i < n; i++) {
      // d = (h_i v) / beta; h_i -= d v*
      zero(&dr);
      zero(&di);
      for(int j = k + 1; j < n; j++) {
        wnum_t pr, pi;
        cmul(w, &pr, &pi, sv.ch(i, j), sv.ch(i, j) + 1, sv.v + 2 * j, sv.v + 2 * j + 1);
        w.add(&dr, &dr, &pr);
        w.add(&di, &di, &pi);
      }
      w.div(&dr, &dr, &beta);
      w.div(&di, &di, &beta);
      for(int j = k + 1; j < n; j++) {
        wnum_t pr, pi, ci;
        // The update from the right needs the conjugate of v; the stored reflector stays as it is
        // for the next row.
        copy(&ci, sv.v + 2 * j + 1);
        realChangeSign(R(&ci));
        cmul(w, &pr, &pi, &dr, &di, sv.v + 2 * j, &ci);
        w.sub(sv.ch(i, j), sv.ch(i, j), &pr);
        w.sub(sv.ch(i, j) + 1, sv.ch(i, j) + 1, &pi);
      }
    }
    copy(sv.ch(k + 1, k), &alr);
    copy(sv.ch(k + 1, k) + 1, &ali);
    for(int i = k + 2; i < n; i++) {
      zero(sv.ch(i, k));
      zero(sv.ch(i, k) + 1);
    }
  }
}

// The least subdiagonal modulus of rows l + 1 .. nn, for the progress line.
void indicatorOf(solver_t &sv, arith_t &w, int l, int nn, real_t *least) {
  wnum_t m, best;
  zero(&best);
  bool first = true;
  for(int i = l + 1; i <= nn; i++) {
    // A real matrix has one part per element, so its modulus is exact; in the complex case |Re| +
    // |Im| is close enough for a display.
    if(sv.isReal) {
      realCopyAbs(R(&m), R(sv.rh(i, i - 1)));
    }
    else {
      w.abs1(&m, sv.ch(i, i - 1), sv.ch(i, i - 1) + 1);
    }
    if(first || realCompareLessThan(R(&m), R(&best))) {
      copy(&best, &m);
      first = false;
    }
  }
  realPlus(least, R(&best), &ctxtReal75);
}

bool passHook(solver_t &sv, arith_t &w, int l, int nn) {
  // Without a hook the iteration runs on. With one, a false return ends the run, and the caller
  // then tries no further precision.
  if(sv.hook == nullptr) {
    return true;
  }
  real_t least;
  indicatorOf(sv, w, l, nn, &least);
  return sv.hook(sv.n, sv.found, &least);
}

// The implicit double-shift QR iteration on the real Hessenberg matrix h;
// eigenvalues into val (re, im consecutive).
runResult_t francisReal(solver_t &sv, arith_t &w, wnum_t *val) {
  const int n = sv.n;
  wnum_t anorm, t, x, y, z, p, q, r, s, u, vv, ww, tmp;
  wnum_t half, threeQuarters, sevenSixteenths;
  stringToReal(R(&half), "0.5", &w.ctx);
  stringToReal(R(&threeQuarters), "0.75", &w.ctx);
  stringToReal(R(&sevenSixteenths), "-0.4375", &w.ctx);
  // anorm sums the absolute values of the Hessenberg part. It serves as the yardstick for
  // deflation where both neighbouring diagonal elements are zero.
  zero(&anorm);
  for(int i = 0; i < n; i++) {
    for(int j = (i > 0 ? i - 1 : 0); j < n; j++) {
      realCopyAbs(R(&tmp), R(sv.rh(i, j)));
      w.add(&anorm, &anorm, &tmp);
    }
  }
  // t collects the exceptional shifts taken off the diagonal. Each eigenvalue gets t added back
  // when it is found.
  zero(&t);
  int nn = n - 1;
  while(nn >= 0) {
    int its = 0;
    for(;;) {
      int l;
      // Looks upward from nn for a negligible subdiagonal element. Rows l .. nn then form a block
      // that can be treated alone; if none is found, l ends at 0.
      for(l = nn; l >= 1; l--) {
        w.abs1(&s, sv.rh(l - 1, l - 1), sv.rh(l, l));
        if(isZero(&s)) {
          copy(&s, &anorm);
        }
        if(w.negligible(sv.rh(l, l - 1), &s)) {
          zero(sv.rh(l, l - 1));
          break;
        }
      }
      if(l < 0) {
        l = 0;
      }
      copy(&x, sv.rh(nn, nn));
      // A block of one row is an eigenvalue of the shifted matrix, and adding t restores the
      // original one.
      if(l == nn) {
        w.add(val + 2 * nn, &x, &t);
        zero(val + 2 * nn + 1);
        nn--;
        sv.found++;
        break;
      }
      copy(&y, sv.rh(nn - 1, nn - 1));
      w.mul(&ww, sv.rh(nn, nn - 1), sv.rh(nn - 1, nn));
      if(l == nn - 1) {
        // the closed form of the trailing 2 x 2 block
        w.sub(&p, &y, &x);
        w.mul(&p, &p, &half);
        // p is half the difference of the diagonal elements and q the discriminant p^2 + ww. q >=
        // 0 means two real eigenvalues, q < 0 a conjugate pair with the imaginary parts +z and -z.
        w.fma(&q, &p, &p, &ww);
        realCopyAbs(R(&tmp), R(&q));
        w.sqrt(&z, &tmp);
        w.add(&x, &x, &t);
        if(!realIsNegative(R(&q)) || isZero(&q)) {
          // z takes the sign of p before they are added, which avoids cancellation; the second
          // value then comes from the quotient ww / z. For [[2, 1], [1, 2]]: p = 0, z = 1, and the
          // values are 2 + 1 = 3 and 2 - 1 / 1 = 1.
          if(realIsNegative(R(&p)) && !isZero(&p)) {
            realChangeSign(R(&z));
          }
          w.add(&z, &p, &z);
          w.add(val + 2 * (nn - 1), &x, &z);
          copy(val + 2 * nn, val + 2 * (nn - 1));
          // z = 0 means a double eigenvalue, and the copy made just above is already right.
          if(!isZero(&z)) {
            w.div(&tmp, &ww, &z);
            w.sub(val + 2 * nn, &x, &tmp);
          }
          zero(val + 2 * (nn - 1) + 1);
          zero(val + 2 * nn + 1);
        }
        else {
          w.add(val + 2 * (nn - 1), &x, &p);
          copy(val + 2 * nn, val + 2 * (nn - 1));
          copy(val + 2 * nn + 1, &z);
          copy(val + 2 * (nn - 1) + 1, &z);
          realChangeSign(R(val + 2 * (nn - 1) + 1));
        }
        nn -= 2;
        sv.found = (uint16_t)(sv.found + 2);
        break;
      }
      // The limit applies to one part of the matrix, since its starts at 0 again after each
      // deflation.
      if(its >= PASS_LIMIT) {
        return RUN_NOT_CONVERGED;
      }
      if(its > 0 && its % EXCEPTIONAL_PERIOD == 0) {
        // The shift x comes off the whole diagonal 0 .. nn, not just the active block, because t
        // will be added to every eigenvalue still to be found.
        w.add(&t, &t, &x);
        for(int i = 0; i <= nn; i++) {
          w.sub(sv.rh(i, i), sv.rh(i, i), &x);
        }
        w.abs1(&s, sv.rh(nn, nn - 1), sv.rh(nn - 1, nn - 2));
        // x and y stand for the two shifts and ww for the product of the off-diagonal elements.
        // These made-up values differ from the trailing block's own, so a repeating cycle is left.
        w.mul(&x, &s, &threeQuarters);
        copy(&y, &x);
        w.mul(&ww, &s, &s);
        w.mul(&ww, &ww, &sevenSixteenths);
      }
      its++;
      if(!passHook(sv, w, l, nn)) {
        return RUN_STOPPED;
      }
      int m;
      // Looks for the lowest row m where the sweep can begin. p, q and r are the first column of
      // the product of the two shifted matrices, divided by h(m + 1, m), which is not zero because
      // the deflation scan found it not negligible.
      for(m = nn - 2; m >= l; m--) {
        copy(&z, sv.rh(m, m));
        w.sub(&r, &x, &z);
        w.sub(&s, &y, &z);
        w.mul(&tmp, &r, &s);
        w.sub(&tmp, &tmp, &ww);
        w.div(&tmp, &tmp, sv.rh(m + 1, m));
        w.add(&p, &tmp, sv.rh(m, m + 1));
        w.sub(&q, sv.rh(m + 1, m + 1), &z);
        w.sub(&q, &q, &r);
        w.sub(&q, &q, &s);
        copy(&r, sv.rh(m + 2, m + 1));
        w.abs1(&s, &p, &q);
        realCopyAbs(R(&tmp), R(&r));
        w.add(&s, &s, &tmp);
        // Scaling all three by one factor does not change the reflection, but it keeps the squares
        // formed later at a moderate size.
        if(!isZero(&s)) {
          w.div(&p, &p, &s);
          w.div(&q, &q, &s);
          w.div(&r, &r, &s);
        }
        if(m == l) {
          break;
        }
        // The sweep may start at m > l when the elements it would create left of column m are
        // negligible beside the neighbouring diagonal.
        w.abs1(&u, &q, &r);
        realCopyAbs(R(&tmp), R(sv.rh(m, m - 1)));
        w.mul(&u, &u, &tmp);
        w.abs1(&vv, sv.rh(m - 1, m - 1), &z);
        realCopyAbs(R(&tmp), R(sv.rh(m + 1, m + 1)));
        w.add(&vv, &vv, &tmp);
        realCopyAbs(R(&tmp), R(&p));
        w.mul(&vv, &vv, &tmp);
        if(w.negligible(&u, &vv)) {
          break;
        }
      }
      if(m < l) {
        m = l;
      }
      // A sweep leaves old values in the two places under each subdiagonal element. They are
      // cleared here because the next sweep builds its bulge there and reads it back.
      for(int i = m + 2; i <= nn; i++) {
        zero(sv.rh(i, i - 2));
        if(i != m + 2) {
          zero(sv.rh(i, i - 3));
        }
      }
      // Each step applies a reflection to rows and columns k .. k + 2, which pushes the bulge one
      // place down. The last step, k = nn - 1, has two rows left and works with r = 0.
      for(int k = m; k <= nn - 1; k++) {
        if(k != m) {
          copy(&p, sv.rh(k, k - 1));
          copy(&q, sv.rh(k + 1, k - 1));
          zero(&r);
          if(k != nn - 1) {
            copy(&r, sv.rh(k + 2, k - 1));
          }
          // x keeps the scale taken out of the column, so that -s x below gives the subdiagonal
          // element at its true size.
          w.abs1(&x, &p, &q);
          realCopyAbs(R(&tmp), R(&r));
          w.add(&x, &x, &tmp);
          if(!isZero(&x)) {
            w.div(&p, &p, &x);
            w.div(&q, &q, &x);
            w.div(&r, &r, &x);
          }
        }
        w.mul(&tmp, &p, &p);
        w.fma(&tmp, &q, &q, &tmp);
        w.fma(&tmp, &r, &r, &tmp);
        w.sqrt(&s, &tmp);
        // s takes the sign of p, so p + s does not cancel.
        if(realIsNegative(R(&p))) {
          realChangeSign(R(&s));
        }
        // The column is zero already, and there is nothing to reflect.
        if(isZero(&s)) {
          continue;
        }
        // At the first step of a sweep that starts below l, the reflection turns h(m, m - 1) into
        // its negative, up to the terms found negligible above.
        if(k == m) {
          if(l != m) {
            realChangeSign(R(sv.rh(k, k - 1)));
          }
        }
        else {
          w.mul(sv.rh(k, k - 1), &s, &x);
          realChangeSign(R(sv.rh(k, k - 1)));
        }
        // The reflection becomes I - (x, y, z)' (1, q, r). For the column (3, 4, 0) the scale is 7
        // and s = 5/7, so x = 1.6, y = 0.8 and q = 0.5. The factor is 3 + 0.5 * 4 = 5, and the
        // column becomes (3 - 8, 4 - 4, 0) = (-5, 0, 0).
        w.add(&p, &p, &s);
        w.div(&x, &p, &s);
        w.div(&y, &q, &s);
        w.div(&z, &r, &s);
        w.div(&q, &q, &p);
        w.div(&r, &r, &p);
        // Columns right of nn are left out: they affect the Schur form but not the eigenvalues.
        for(int j = k; j <= nn; j++) {
          w.fma(&p, &q, sv.rh(k + 1, j), sv.rh(k, j));
          if(k != nn - 1) {
            w.fma(&p, &r, sv.rh(k + 2, j), &p);
            w.mul(&tmp, &p, &z);
            w.sub(sv.rh(k + 2, j), sv.rh(k + 2, j), &tmp);
          }
          w.mul(&tmp, &p, &y);
          w.sub(sv.rh(k + 1, j), sv.rh(k + 1, j), &tmp);
          w.mul(&tmp, &p, &x);
          w.sub(sv.rh(k, j), sv.rh(k, j), &tmp);
        }
        // Below row k + 3 the columns k .. k + 2 hold zeros in a Hessenberg matrix with its bulge,
        // so the update can stop there.
        const int mmin = nn < k + 3 ? nn : k + 3;
        for(int i = l; i <= mmin; i++) {
          w.mul(&p, &x, sv.rh(i, k));
          w.fma(&p, &y, sv.rh(i, k + 1), &p);
          if(k != nn - 1) {
            w.fma(&p, &z, sv.rh(i, k + 2), &p);
            w.mul(&tmp, &p, &r);
            w.sub(sv.rh(i, k + 2), sv.rh(i, k + 2), &tmp);
          }
          w.mul(&tmp, &p, &q);
          w.sub(sv.rh(i, k + 1), sv.rh(i, k + 1), &tmp);
          w.sub(sv.rh(i, k), sv.rh(i, k), &p);
        }
      }
    }
  }
  return RUN_CONVERGED;
}

// The single-shift QR iteration (Givens rotations, Wilkinson's shift) on
// the complex Hessenberg matrix h.
runResult_t shiftedComplex(solver_t &sv, arith_t &w, wnum_t *val) {
  const int n = sv.n;
  wnum_t anorm, s, tmp, threeQuarters;
  stringToReal(R(&threeQuarters), "0.75", &w.ctx);
  // As in francisReal, this is the deflation yardstick for zero diagonal neighbours, here with
  // |Re| + |Im|.
  zero(&anorm);
  for(int i = 0; i < n; i++) {
    for(int j = (i > 0 ? i - 1 : 0); j < n; j++) {
      w.abs1(&tmp, sv.ch(i, j), sv.ch(i, j) + 1);
      w.add(&anorm, &anorm, &tmp);
    }
  }
  int nn = n - 1;
  while(nn >= 0) {
    int its = 0;
    for(;;) {
      int l;
      for(l = nn; l >= 1; l--) {
        wnum_t s1, s2;
        w.abs1(&s1, sv.ch(l - 1, l - 1), sv.ch(l - 1, l - 1) + 1);
        w.abs1(&s2, sv.ch(l, l), sv.ch(l, l) + 1);
        w.add(&s, &s1, &s2);
        if(isZero(&s)) {
          copy(&s, &anorm);
        }
        w.abs1(&tmp, sv.ch(l, l - 1), sv.ch(l, l - 1) + 1);
        if(w.negligible(&tmp, &s)) {
          zero(sv.ch(l, l - 1));
          zero(sv.ch(l, l - 1) + 1);
          break;
        }
      }
      if(l < 0) {
        l = 0;
      }
      if(l == nn) {
        // No shift has to be added: each pass puts its shift back on the diagonal before it ends.
        copy(val + 2 * nn, sv.ch(nn, nn));
        copy(val + 2 * nn + 1, sv.ch(nn, nn) + 1);
        nn--;
        sv.found++;
        break;
      }
      if(l == nn - 1) {
        eigen2x2(w, sv.ch(nn - 1, nn - 1), sv.ch(nn - 1, nn), sv.ch(nn, nn - 1), sv.ch(nn, nn), val + 2 * (nn - 1), val + 2 * nn);
        nn -= 2;
        sv.found = (uint16_t)(sv.found + 2);
        break;
      }
      if(its >= PASS_LIMIT) {
        return RUN_NOT_CONVERGED;
      }
      wnum_t mr, mi;
      // The exceptional shift moves away from the last diagonal element by 0.75 times the size of
      // the two last subdiagonal elements. It applies to this pass alone. Row nn - 2 exists, since
      // the block has at least three rows here.
      if(its > 0 && its % EXCEPTIONAL_PERIOD == 0) {
        wnum_t s1, s2;
        w.abs1(&s1, sv.ch(nn, nn - 1), sv.ch(nn, nn - 1) + 1);
        w.abs1(&s2, sv.ch(nn - 1, nn - 2), sv.ch(nn - 1, nn - 2) + 1);
        w.add(&s, &s1, &s2);
        w.mul(&s, &s, &threeQuarters);
        w.add(&mr, sv.ch(nn, nn), &s);
        copy(&mi, sv.ch(nn, nn) + 1);
      }
      else {
        // Wilkinson: the eigenvalue of the trailing block nearer to d,
        // mu = d - bc / (p + root), p = (a - d) / 2, root^2 = p^2 + bc
        wnum_t half, pr, pi, qr, qi, bcr, bci, rr, ri;
        stringToReal(R(&half), "0.5", &w.ctx);
        const wnum_t *a = sv.ch(nn - 1, nn - 1), *b = sv.ch(nn - 1, nn), *c = sv.ch(nn, nn - 1), *d = sv.ch(nn, nn);
        w.sub(&pr, a, d);
        w.sub(&pi, a + 1, d + 1);
        w.mul(&pr, &pr, &half);
        w.mul(&pi, &pi, &half);
        cmul(w, &bcr, &bci, b, b + 1, c, c + 1);
        cmul(w, &qr, &qi, &pr, &pi, &pr, &pi);
        w.add(&qr, &qr, &bcr);
        w.add(&qi, &qi, &bci);
        csqrt(w, &rr, &ri, &qr, &qi);
        // The root's sign is chosen so that p + root is the larger sum, which makes the quotient
        // the smaller correction. With a = 3, d = 1, bc = 3: p = 1, root = 2 and mu = 1 - 3 / 3 =
        // 0, the nearer of the eigenvalues 0 and 4.
        w.mul(&tmp, &pr, &rr);
        w.fma(&tmp, &pi, &ri, &tmp);
        if(realIsNegative(R(&tmp)) && !isZero(&tmp)) {
          realChangeSign(R(&rr));
          realChangeSign(R(&ri));
        }
        w.add(&rr, &rr, &pr);
        w.add(&ri, &ri, &pi);
        copy(&mr, d);
        copy(&mi, d + 1);
        // A zero sum means that p and bc vanish together; d is then the eigenvalue itself and
        // serves as the shift.
        if(!isZero(&rr) || !isZero(&ri)) {
          cdiv(w, &qr, &qi, &bcr, &bci, &rr, &ri);
          w.sub(&mr, &mr, &qr);
          w.sub(&mi, &mi, &qi);
        }
      }
      its++;
      if(!passHook(sv, w, l, nn)) {
        return RUN_STOPPED;
      }
      // Just the active block is shifted, and the same block gets the shift back after the
      // rotations.
      for(int i = l; i <= nn; i++) {
        w.sub(sv.ch(i, i), sv.ch(i, i), &mr);
        w.sub(sv.ch(i, i) + 1, sv.ch(i, i) + 1, &mi);
      }
      // H - mu = QR: the rotations from the left give R ...
      wnum_t *cs = sv.v, *sn = sv.s;
      for(int k = l; k < nn; k++) {
        wnum_t *a = sv.ch(k, k), *b = sv.ch(k + 1, k);
        wnum_t rho;
        w.mul(&tmp, a, a);
        w.fma(&tmp, a + 1, a + 1, &tmp);
        w.fma(&tmp, b, b, &tmp);
        w.fma(&tmp, b + 1, b + 1, &tmp);
        w.sqrt(&rho, &tmp);
        // Both elements are zero, so the identity rotation is stored. The second loop reads an
        // entry for every k and must not meet a stale one.
        if(isZero(&rho)) {
          int32ToReal(R(cs + 2 * k), 1);
          zero(cs + 2 * k + 1);
          zero(sn + 2 * k);
          zero(sn + 2 * k + 1);
          continue;
        }
        w.div(cs + 2 * k, a, &rho);
        w.div(cs + 2 * k + 1, a + 1, &rho);
        w.div(sn + 2 * k, b, &rho);
        w.div(sn + 2 * k + 1, b + 1, &rho);
        // rho and the zeros are stored directly, since the rotation is built to give them; the
        // loop below therefore starts at column k + 1.
        copy(a, &rho);
        zero(a + 1);
        zero(b);
        zero(b + 1);
        const wnum_t *cr = cs + 2 * k, *ci = cr + 1, *sr = sn + 2 * k, *si = sr + 1;
        for(int j = k + 1; j <= nn; j++) {
          wnum_t *u = sv.ch(k, j), *v = sv.ch(k + 1, j);
          wnum_t ur, ui, vr, vi, p1r, p1i, p2r, p2i, nci, nsi;
          // Both new values need both old ones, so these are copied before u and v are
          // overwritten.
          copy(&ur, u);
          copy(&ui, u + 1);
          copy(&vr, v);
          copy(&vi, v + 1);
          copy(&nci, ci);
          realChangeSign(R(&nci));
          copy(&nsi, si);
          realChangeSign(R(&nsi));
          // u' = conj(c) u + conj(s) v, v' = c v - s u
          cmul(w, &p1r, &p1i, cr, &nci, &ur, &ui);
          cmul(w, &p2r, &p2i, sr, &nsi, &vr, &vi);
          w.add(u, &p1r, &p2r);
          w.add(u + 1, &p1i, &p2i);
          cmul(w, &p1r, &p1i, cr, ci, &vr, &vi);
          cmul(w, &p2r, &p2i, sr, si, &ur, &ui);
          w.sub(v, &p1r, &p2r);
          w.sub(v + 1, &p1i, &p2i);
        }
      }
      // ... and from the right R Q, so that RQ + mu is similar to H.
      for(int k = l; k < nn; k++) {
        const wnum_t *cr = cs + 2 * k, *ci = cr + 1, *sr = sn + 2 * k, *si = sr + 1;
        // R is upper triangular, so columns k and k + 1 end at row k + 1. The rotation fills (k +
        // 1, k) again, which restores the Hessenberg form.
        for(int i = l; i <= k + 1; i++) {
          wnum_t *u = sv.ch(i, k), *v = sv.ch(i, k + 1);
          wnum_t ur, ui, vr, vi, p1r, p1i, p2r, p2i, nci, nsi;
          copy(&ur, u);
          copy(&ui, u + 1);
          copy(&vr, v);
          copy(&vi, v + 1);
          copy(&nci, ci);
          realChangeSign(R(&nci));
          copy(&nsi, si);
          realChangeSign(R(&nsi));
          // u' = u c + v s, v' = v conj(c) - u conj(s)
          cmul(w, &p1r, &p1i, &ur, &ui, cr, ci);
          cmul(w, &p2r, &p2i, &vr, &vi, sr, si);
          w.add(u, &p1r, &p2r);
          w.add(u + 1, &p1i, &p2i);
          cmul(w, &p1r, &p1i, &vr, &vi, cr, &nci);
          cmul(w, &p2r, &p2i, &ur, &ui, sr, &nsi);
          w.sub(v, &p1r, &p2r);
          w.sub(v + 1, &p1i, &p2i);
        }
      }
      for(int i = l; i <= nn; i++) {
        w.add(sv.ch(i, i), sv.ch(i, i), &mr);
        w.add(sv.ch(i, i) + 1, sv.ch(i, i) + 1, &mi);
      }
    }
  }
  return RUN_CONVERGED;
}

// 10^k as a working number.
void powerOfTen(wnum_t *x, int32_t k) {
  char text[24];
  snprintf(text, sizeof(text), "1E%d", (int)k);
  stringToReal(R(x), text, &ctxtReal159);
}

// The eigenvalues of a * 10^-scale at one working precision.
runResult_t runAt(solver_t &sv, int digits, const real_t *a, int32_t scale, wnum_t *val) {
  // The factor is a power of ten, so scaling moves exponents and the digits change only where they
  // exceed the working precision. After it the largest part lies between 1 and 10 in absolute
  // value, which lets confirm use absolute noise limits.
  arith_t w(digits);
  wnum_t factor;
  powerOfTen(&factor, -scale);
  const size_t count = (size_t)sv.n * sv.n;
  for(size_t k = 0; k < count; k++) {
    // A real matrix is packed with one part per element, to match rh; the imaginary parts of a are
    // not read.
    if(sv.isReal) {
      realMultiply(R(sv.h + k), a + 2 * k, R(&factor), &w.ctx);
    }
    else {
      realMultiply(R(sv.h + 2 * k), a + 2 * k, R(&factor), &w.ctx);
      realMultiply(R(sv.h + 2 * k + 1), a + 2 * k + 1, R(&factor), &w.ctx);
    }
  }
  sv.found = 0;
  if(sv.isReal) {
    hessenbergReal(sv, w);
    return francisReal(sv, w, val);
  }
  hessenbergComplex(sv, w);
  return shiftedComplex(sv, w, val);
}

// |z1 - z2| and |z| at 39 digits, enough for the comparisons below.
void distance(const wnum_t *z1, const wnum_t *z2, wnum_t *d) {
  wnum_t dr, di;
  // The subtraction works on the full operands and rounds afterwards, so the leading digits of a
  // tiny distance survive.
  realSubtract(R(&dr), R(z1), R(z2), &ctxtReal39);
  realSubtract(R(&di), R(z1 + 1), R(z2 + 1), &ctxtReal39);
  complexMagnitude(R(&dr), R(&di), R(d), &ctxtReal39);
}

// (complexMagnitude may copy its operands into 75-digit numbers: they are
// rounded to 39 digits first.)
void modulus(const wnum_t *z, wnum_t *m) {
  wnum_t re, im;
  realPlus(R(&re), R(z), &ctxtReal39);
  realPlus(R(&im), R(z + 1), &ctxtReal39);
  complexMagnitude(R(&re), R(&im), R(m), &ctxtReal39);
}

// |d| <= 10^k * |m|
bool withinPower(const wnum_t *d, int k, const wnum_t *m) {
  // k is normally negative: -35 asks for agreement to about 35 digits relative to m. With m = 0
  // only d = 0 passes.
  wnum_t limit, p;
  powerOfTen(&p, k);
  realMultiply(R(&limit), R(m), R(&p), &ctxtReal39);
  return realCompareLessEqual(R(d), R(&limit));
}

// The mean of the values of val at the indices idx[0 .. k-1].
void meanOf(const wnum_t *val, const uint16_t *idx, int k, int digits, wnum_t *mean) {
  // Sums and divides at the precision of the run the values came from. k must be at least 1.
  realContext_t ctx = ctxtReal159;
  ctx.digits = digits;
  wnum_t sr, si, kk;
  zero(&sr);
  zero(&si);
  for(int i = 0; i < k; i++) {
    realAdd(R(&sr), R(&sr), R(val + 2 * idx[i]), &ctx);
    realAdd(R(&si), R(&si), R(val + 2 * idx[i] + 1), &ctx);
  }
  int32ToReal(R(&kk), k);
  realDivide(R(mean), R(&sr), R(&kk), &ctx);
  realDivide(R(mean + 1), R(&si), R(&kk), &ctx);
}

// The largest distance of the values at idx[0 .. k-1] from mean.
void spreadOf(const wnum_t *val, const uint16_t *idx, int k, const wnum_t *mean, wnum_t *spread) {
  zero(spread);
  for(int i = 0; i < k; i++) {
    wnum_t d;
    distance(val + 2 * idx[i], mean, &d);
    if(realCompareGreaterThan(R(&d), R(spread))) {
      copy(spread, &d);
    }
  }
}

// Index scratch of the comparison: 4n entries.
struct indexScratch_t {
  // images first marks which lower-precision values are taken, and serves as a member list once
  // match is complete.
  uint16_t *match;    // match[i]: the lower-precision value paired with value i
  uint16_t *group;    // the cluster of value i (its smallest member)
  uint16_t *members;  // the members of one cluster
  uint16_t *images;   // their partners
};

uint16_t rootOf(uint16_t *group, uint16_t i) {
  // A larger root is linked to a smaller one, so indices fall along the chain and the loop ends at
  // the smallest member.
  while(group[i] != i) {
    i = group[i];
  }
  return i;
}

// hi (precision pHi) becomes the answer when lo (precision pLo) confirms it
// (the rules 3 and 4 atop the header; clusters and zeros only with topPair,
// the two highest precisions); false when it does not.
bool confirm(uint16_t n, const wnum_t *lo, int pLo, wnum_t *hi, int pHi, bool topPair, indexScratch_t &ix, wnum_t *diff) {
  // pair each value with the nearest unpaired one of the other precision
  for(uint16_t j = 0; j < n; j++) {
    ix.images[j] = 0;   // 0 = unpaired
  }
  for(uint16_t i = 0; i < n; i++) {
    // Both sets have n values and one is used up per turn, so an unpaired value remains and best
    // is set.
    int best = -1;
    wnum_t bestD;
    for(uint16_t j = 0; j < n; j++) {
      if(ix.images[j] != 0) {
        continue;
      }
      wnum_t d;
      distance(hi + 2 * i, lo + 2 * j, &d);
      if(best < 0 || realCompareLessThan(R(&d), R(&bestD))) {
        best = j;
        copy(&bestD, &d);
      }
    }
    ix.match[i] = (uint16_t)best;
    ix.images[best] = 1;
    // The distance to the partner serves as the uncertainty of value i in the clustering and in
    // the final check.
    copy(diff + i, &bestD);
  }
  // clusters: values nearer to one another than 8 times their uncertainty
  for(uint16_t i = 0; i < n; i++) {
    ix.group[i] = i;
  }
  for(uint16_t i = 0; i < n; i++) {
    for(uint16_t k = (uint16_t)(i + 1); k < n; k++) {
      wnum_t d, u, eight;
      distance(hi + 2 * i, hi + 2 * k, &d);
      // The larger of the two uncertainties counts. With 1e-20 and 3e-20, values up to 2.4e-19
      // apart are joined. Joining is transitive, so the ends of a chain may lie further apart than
      // that.
      copy(&u, realCompareLessThan(R(diff + i), R(diff + k)) ? diff + k : diff + i);
      int32ToReal(R(&eight), 8);
      realMultiply(R(&u), R(&u), R(&eight), &ctxtReal39);
      if(realCompareLessEqual(R(&d), R(&u))) {
        const uint16_t a = rootOf(ix.group, i), b = rootOf(ix.group, k);
        ix.group[a > b ? a : b] = a > b ? b : a;
      }
    }
  }
  for(uint16_t root = 0; root < n; root++) {
    if(rootOf(ix.group, root) != root) {
      continue;
    }
    int k = 0;
    for(uint16_t i = 0; i < n; i++) {
      if(rootOf(ix.group, i) == root) {
        ix.members[k] = i;
        // The pairing marks are no longer needed, so the array can be reused here.
        ix.images[k] = ix.match[i];
        k++;
      }
    }
    wnum_t mHi[2], mLo[2], d, m, mLoModulus, sHi, sLo;
    meanOf(hi, ix.members, k, pHi, mHi);
    meanOf(lo, ix.images, k, pLo, mLo);
    modulus(mHi, &m);
    modulus(mLo, &mLoModulus);
    distance(mHi, mLo, &d);
    spreadOf(hi, ix.members, k, mHi, &sHi);
    spreadOf(lo, ix.images, k, mLo, &sLo);
    // a split multiple eigenvalue: its spread shrinks at least as the
    // k-th root of the rounding error does
    const bool shrinks = k == 1 || withinPower(&sHi, 2 - (pHi - pLo) / k, &sLo);
    const bool sameValues = isZero(&sHi) && isZero(&sLo);
    const bool meansAgree = withinPower(&d, -35, &m);
    wnum_t one;
    int32ToReal(R(&one), 1);
    // At 159 digits the limit is 1e-148, at 117 digits 1e-106. These are absolute, which is sound
    // only because runAt scaled the matrix.
    const bool belowNoise = withinPower(&m, 11 - pHi, &one) && withinPower(&mLoModulus, 11 - pLo, &one);
    // A lone value needs nothing more than 35 agreeing digits, at whatever pair of precisions.
    if(k == 1 && meansAgree) {
      continue;
    }
    // A cluster, taken for one multiple eigenvalue, and a value taken for an
    // exact zero need the highest precisions: a perturbation far below the
    // rounding of the lower ones (a corner element of 1e-120 beside a
    // Jordan block) is invisible there, even when both give the same
    // values.
    if(!topPair) {
      return false;
    }
    if(sameValues && meansAgree) {
      continue;
    }
    if(topPair && shrinks && meansAgree) {
      // Rounding scatters a multiple eigenvalue around its true place, and the errors largely
      // cancel in the mean. hi is changed only with topPair, so no later comparison reads altered
      // values.
      for(int i = 0; i < k; i++) {
        copy(hi + 2 * ix.members[i], mHi);
        copy(hi + 2 * ix.members[i] + 1, mHi + 1);
      }
      continue;
    }
    if(topPair && shrinks && belowNoise) {
      for(int i = 0; i < k; i++) {
        zero(hi + 2 * ix.members[i]);
        zero(hi + 2 * ix.members[i] + 1);
      }
      continue;
    }
    // Values that are close together but distinct end here: each must agree with its own partner
    // to 35 digits, or the whole set is refused.
    for(int i = 0; i < k; i++) {
      const uint16_t member = ix.members[i];
      modulus(hi + 2 * member, &m);
      if(!withinPower(diff + member, -35, &m)) {
        return false;
      }
    }
  }
  return true;
}

// A part below 10^-34 of the modulus is exactly 0.
void dropNegligibleParts(real_t *re, real_t *im) {
  // For 1 + 1e-40 i the limit is 1e-34 and the imaginary part becomes 0. The modulus is taken
  // first, so clearing one part does not affect the test of the other.
  real_t m, limit, part;
  complexMagnitude(re, im, &m, &ctxtReal39);
  stringToReal(&limit, "1E-34", &ctxtReal39);
  realMultiply(&limit, &m, &limit, &ctxtReal39);
  realCopyAbs(&part, re);
  if(realCompareLessThan(&part, &limit)) {
    realZero(re);
  }
  realCopyAbs(&part, im);
  if(realCompareLessThan(&part, &limit)) {
    realZero(im);
  }
}

}  // namespace

// values receives n pairs of real and imaginary part. Returns false when memory runs out, the hook
// or an error stops the work, or no two runs agree; a true result also covers the zero matrix.
bool qrEigenvalues(const real_t *a, uint16_t n, bool isReal, real_t *values, eigenPassHook_t hook) {
  // the scale: the adjusted exponent of the largest part
  int32_t scale = 0;
  bool any = false;
  for(size_t k = 0; k < (size_t)2 * n * n; k++) {
    if(isReal && k % 2 == 1) {
      continue;
    }
    if(!realIsZero(a + k) && !realIsSpecial(a + k)) {
      // The adjusted exponent is the power of ten of the leading digit: 1234 has four digits and
      // exponent 0, which gives 3, and it is scaled to 1.234.
      const int32_t e = realGetExponent(a + k) + a[k].digits - 1;
      if(!any || e > scale) {
        scale = e;
      }
      any = true;
    }
  }
  if(!any) {
    for(size_t k = 0; k < (size_t)2 * n; k++) {
      realZero(values + k);
    }
    return true;
  }

  // The layout is 2n^2 numbers for h, 2n each for v and s, 2n for each of two runs and 2n for
  // diff, then 4n indices. For n = 3 that is 48 numbers and 12 indices. The pointers set below
  // must follow the same sizes.
  const size_t numbers = (size_t)2 * n * n + 4 * (size_t)n + 4 * (size_t)n + 2 * (size_t)n;
  const size_t blocks = TO_BLOCKS(numbers * sizeof(wnum_t) + 4 * (size_t)n * sizeof(uint16_t));
  wnum_t *base = (wnum_t *)allocPelmoBlocks(blocks);
  if(base == nullptr) {
    ramFullError("In function qrEigenvalues:", "no room for the working matrix");
    return false;
  }
  solver_t sv;
  sv.n = n;
  sv.isReal = isReal;
  sv.h = base;
  sv.v = sv.h + (size_t)2 * n * n;
  sv.s = sv.v + 2 * (size_t)n;
  sv.hook = hook;
  sv.found = 0;
  wnum_t *runs[2] = {sv.s + 2 * (size_t)n, sv.s + 4 * (size_t)n};
  wnum_t *diff = sv.s + 6 * (size_t)n;
  indexScratch_t ix;
  // The indices come last, so their smaller size cannot disturb the alignment of the wide numbers.
  ix.match = (uint16_t *)(diff + 2 * (size_t)n);
  ix.group = ix.match + n;
  ix.members = ix.group + n;
  ix.images = ix.members + n;

  bool done = false, havePrevious = false, stopped = false;
  int previous = 0, previousDigits = 0;
  for(int p = 0; p < PRECISION_COUNT && !done && !stopped; p++) {
    // The new run goes into the slot that does not hold the previous converged one, so the two can
    // be compared without copying.
    const int current = havePrevious ? 1 - previous : 0;
    const runResult_t result = runAt(sv, PRECISIONS[p], a, scale, runs[current]);
    // An error raised during the run ends the loop just as the hook does.
    if(result == RUN_STOPPED || lastErrorCode != ERROR_NONE) {
      stopped = true;
    }
    else if(result == RUN_CONVERGED) {
      // A run that did not converge leaves the previous one in place, so the comparison may skip a
      // precision, for example 51 against 117. topPair is set for the last entry of PRECISIONS.
      if(havePrevious && confirm(n, runs[previous], previousDigits, runs[current], PRECISIONS[p], p == PRECISION_COUNT - 1, ix, diff)) {
        wnum_t factor;
        powerOfTen(&factor, scale);
        for(size_t k = 0; k < (size_t)2 * n; k++) {
          // Multiplying by 10^scale undoes the scaling and rounds to 75 digits in the same step.
          // Up to here values is untouched, so a refused run leaves no partial result.
          realMultiply(values + k, R(runs[current] + k), R(&factor), &ctxtReal75);
        }
        for(uint16_t i = 0; i < n; i++) {
          dropNegligibleParts(values + 2 * i, values + 2 * i + 1);
        }
        done = true;
      }
      else {
        previous = current;
        previousDigits = PRECISIONS[p];
        havePrevious = true;
      }
    }
  }
  // Each way out of the loop comes through here, so the block is released once, with the same size
  // it was allocated with.
  freePelmoBlocks(base, blocks);
  // A stop is not reported as a missing root, since it came from the hook or from an error that is
  // already set.
  if(!done && !stopped) {
    displayCalcErrorMessage(ERROR_NO_ROOT_FOUND, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function qrEigenvalues:", "no two working precisions agree on the eigenvalues", nullptr, nullptr);
  }
  return done;
}
