// The complex square and cube roots at 159 digits: the root raised back to
// its power gives the radicand to about 155 digits, the square root is the
// principal one and the cube root the one with the largest real part, and
// the special cases of a zero real or imaginary part.
#include "support/elementaryFunctionTest.h"

#include "mathematics/powersAndRoots.h"

#include <cstring>

namespace {

struct wide_t {
  real159_t n;
  wide_t() { memset(&n, 0, sizeof(n)); }
  explicit wide_t(const char *text) : wide_t() { stringToReal((real_t *)&n, text, &ctxtReal159); }
  real_t *p() { return (real_t *)&n; }
};

class WideComplexRoots : public ElementaryFunctionTest {
protected:
  // |(a + bi) - (c + di)| <= 1E-150 (|c| + |d| + 1)
  static bool close(wide_t &a, wide_t &b, wide_t &c, wide_t &d) {
    wide_t dr, di, size, tolerance;
    realSubtract(dr.p(), a.p(), c.p(), &ctxtReal159);
    realSubtract(di.p(), b.p(), d.p(), &ctxtReal159);
    realSetPositiveSign(dr.p());
    realSetPositiveSign(di.p());
    realAdd(dr.p(), dr.p(), di.p(), &ctxtReal159);
    wide_t absC, absD, one("1");
    realCopyAbs(absC.p(), c.p());
    realCopyAbs(absD.p(), d.p());
    realAdd(size.p(), absC.p(), absD.p(), &ctxtReal159);
    realAdd(size.p(), size.p(), one.p(), &ctxtReal159);
    wide_t factor("1E-150");
    realMultiply(tolerance.p(), size.p(), factor.p(), &ctxtReal159);
    return realCompareLessEqual(dr.p(), tolerance.p());
  }

  static void multiply(wide_t &a, wide_t &b, wide_t &c, wide_t &d, wide_t &re, wide_t &im) {
    wide_t t, u;
    realMultiply(t.p(), a.p(), c.p(), &ctxtReal159);
    realMultiply(u.p(), b.p(), d.p(), &ctxtReal159);
    realSubtract(re.p(), t.p(), u.p(), &ctxtReal159);
    realMultiply(t.p(), a.p(), d.p(), &ctxtReal159);
    realMultiply(u.p(), b.p(), c.p(), &ctxtReal159);
    realAdd(im.p(), t.p(), u.p(), &ctxtReal159);
  }
};

TEST_F(WideComplexRoots, SquareRootsSquareBack) {
  const char *cases[][2] = {{"2", "3"}, {"-5", "1E-20"}, {"1E+100", "-7"}, {"0.5", "-0.25"}};
  for(const auto &c : cases) {
    wide_t a(c[0]), b(c[1]), wr, wi, sr, si;
    sqrtComplex(a.p(), b.p(), wr.p(), wi.p(), &ctxtReal159);
    EXPECT_FALSE(realIsNegative(wr.p())) << "the principal root: " << c[0] << " " << c[1];
    multiply(wr, wi, wr, wi, sr, si);
    EXPECT_TRUE(close(sr, si, a, b)) << c[0] << " " << c[1];
  }
  wide_t zero("0"), wr, wi;
  sqrtComplex(zero.p(), zero.p(), wr.p(), wi.p(), &ctxtReal159);
  EXPECT_TRUE(realIsZero(wr.p()) && realIsZero(wi.p()));
}

TEST_F(WideComplexRoots, CubeRootsCubeBackWithTheLargestRealPart) {
  const char *cases[][2] = {{"2", "3"}, {"-8", "1"}, {"-1", "-1E-30"}, {"1E+90", "3E+90"}};
  for(const auto &c : cases) {
    wide_t a(c[0]), b(c[1]), wr, wi, sr, si, cr, ci;
    curtComplex(a.p(), b.p(), wr.p(), wi.p(), &ctxtReal159);
    multiply(wr, wi, wr, wi, sr, si);
    multiply(sr, si, wr, wi, cr, ci);
    EXPECT_TRUE(close(cr, ci, a, b)) << c[0] << " " << c[1];
    // The other cube roots have smaller real parts: Re(w omega) < Re(w).
    wide_t half("-0.5"), halfRoot3, three("3"), or_, oi;
    realSquareRoot(halfRoot3.p(), three.p(), &ctxtReal159);
    wide_t h("0.5");
    realMultiply(halfRoot3.p(), halfRoot3.p(), h.p(), &ctxtReal159);
    multiply(wr, wi, half, halfRoot3, or_, oi);
    EXPECT_TRUE(realCompareGreaterEqual(wr.p(), or_.p())) << c[0] << " " << c[1];
    realChangeSign(halfRoot3.p());
    multiply(wr, wi, half, halfRoot3, or_, oi);
    EXPECT_TRUE(realCompareGreaterEqual(wr.p(), or_.p())) << c[0] << " " << c[1];
  }

  // A zero imaginary part: the real cube root with its sign.
  wide_t a("-27"), zero("0"), wr, wi;
  curtComplex(a.p(), zero.p(), wr.p(), wi.p(), &ctxtReal159);
  wide_t minusThree("-3");
  EXPECT_TRUE(close(wr, wi, minusThree, zero)) << "cube root of -27";

  // A zero real part: t sqrt(3)/2 + i t/2 with t = |b|^(1/3).
  wide_t b("-8"), expectedRe, expectedIm("-1"), three("3"), h("0.5"), one("1");
  realSquareRoot(expectedRe.p(), three.p(), &ctxtReal159);
  curtComplex(zero.p(), b.p(), wr.p(), wi.p(), &ctxtReal159);
  EXPECT_TRUE(close(wr, wi, expectedRe, expectedIm)) << "cube root of -8i";
}

}  // namespace
