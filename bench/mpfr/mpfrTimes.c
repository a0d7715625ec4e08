/* The elementary functions of bench/compareMpmath.py in MPFR at 113 bits
 * (the precision of a 34-digit decimal), for the side-by-side table: a
 * benchmark-only program, never linked into the calculator.
 *
 * Reads requests from standard input, one a line, in the form the
 * calculator's item server reads:
 *
 *   MODE rad|deg|grad|mulpi   the angular unit of the requests that follow
 *   NAME seconds x            a real function of x
 *   NAME seconds y x          a two-argument function (atan2(y, x), y^x, the x-th root of y)
 *
 * and answers each with "nanoseconds-per-call result", "NONE" for a
 * function MPFR lacks (the complex ones, NAME_C), or "BAD line". The
 * arguments are read correctly rounded to 113 bits, outside the timing;
 * each request runs in batches for about the given time and answers the
 * fastest batch. The trigonometric functions take and give angles in the
 * current unit through MPFR's sinu, cosu, tanu, asinu, acosu, atanu and
 * atan2u (a full turn of 360, 400 or 2 units), as a user of the library
 * working in that unit would call it.
 */
#include <mpfr.h>

#include <stdio.h>
#include <string.h>
#include <time.h>

#define BITS 113

static unsigned long turn = 0;   /* 0: radians, else the units of a full turn */

static mpfr_t x, y, r;

typedef void (*real1_t)(void);

static int trig1(int (*radian)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), int (*unit)(mpfr_ptr, mpfr_srcptr, unsigned long, mpfr_rnd_t)) {
  return turn == 0 ? radian(r, x, MPFR_RNDN) : unit(r, x, turn, MPFR_RNDN);
}

static void runSin(void)    { trig1(mpfr_sin, mpfr_sinu); }
static void runCos(void)    { trig1(mpfr_cos, mpfr_cosu); }
static void runTan(void)    { trig1(mpfr_tan, mpfr_tanu); }
static void runAsin(void)   { trig1(mpfr_asin, mpfr_asinu); }
static void runAcos(void)   { trig1(mpfr_acos, mpfr_acosu); }
static void runAtan(void)   { trig1(mpfr_atan, mpfr_atanu); }
static void runAtan2(void)  { turn == 0 ? mpfr_atan2(r, y, x, MPFR_RNDN) : mpfr_atan2u(r, y, x, turn, MPFR_RNDN); }
static void runSinh(void)   { mpfr_sinh(r, x, MPFR_RNDN); }
static void runCosh(void)   { mpfr_cosh(r, x, MPFR_RNDN); }
static void runTanh(void)   { mpfr_tanh(r, x, MPFR_RNDN); }
static void runAsinh(void)  { mpfr_asinh(r, x, MPFR_RNDN); }
static void runAcosh(void)  { mpfr_acosh(r, x, MPFR_RNDN); }
static void runAtanh(void)  { mpfr_atanh(r, x, MPFR_RNDN); }
static void runLn(void)     { mpfr_log(r, x, MPFR_RNDN); }
static void runLog10(void)  { mpfr_log10(r, x, MPFR_RNDN); }
static void runLog2(void)   { mpfr_log2(r, x, MPFR_RNDN); }
static void runLn1p(void)   { mpfr_log1p(r, x, MPFR_RNDN); }
static void runExp(void)    { mpfr_exp(r, x, MPFR_RNDN); }
static void runExpm1(void)  { mpfr_expm1(r, x, MPFR_RNDN); }
static void runExp10(void)  { mpfr_exp10(r, x, MPFR_RNDN); }
static void runExp2(void)   { mpfr_exp2(r, x, MPFR_RNDN); }
static void runPow(void)    { mpfr_pow(r, y, x, MPFR_RNDN); }
static void runSqrt(void)   { mpfr_sqrt(r, x, MPFR_RNDN); }
static void runCbrt(void)   { mpfr_cbrt(r, x, MPFR_RNDN); }
static void runMult(void)   { mpfr_mul(r, y, x, MPFR_RNDN); }
static void runRoot(void) {
  const long n = mpfr_get_si(x, MPFR_RNDN);
  if(mpfr_integer_p(x) && n > 0) {
    mpfr_rootn_ui(r, y, (unsigned long)n, MPFR_RNDN);
  }
  else {
    mpfr_ui_div(r, 1, x, MPFR_RNDN);
    mpfr_pow(r, y, r, MPFR_RNDN);
  }
}

typedef struct {
  const char *name;
  real1_t     run;
  int         arguments;   /* 1 real, 2 reals (y, x) */
} function_t;

static const function_t functions[] = {
  {"SIN", runSin, 1},     {"COS", runCos, 1},     {"TAN", runTan, 1},
  {"ARCSIN", runAsin, 1}, {"ARCCOS", runAcos, 1}, {"ARCTAN", runAtan, 1},
  {"ATAN2", runAtan2, 2},
  {"SINH", runSinh, 1},   {"COSH", runCosh, 1},   {"TANH", runTanh, 1},
  {"ARSINH", runAsinh, 1}, {"ARCOSH", runAcosh, 1}, {"ARTANH", runAtanh, 1},
  {"LN", runLn, 1},       {"LOG", runLog10, 1},   {"LB", runLog2, 1},
  {"LN1X", runLn1p, 1},   {"EXP", runExp, 1},     {"EXPM1", runExpm1, 1},
  {"10X", runExp10, 1},   {"2X", runExp2, 1},     {"YX", runPow, 2},
  {"SQRT", runSqrt, 1},   {"CBRT", runCbrt, 1},   {"XRTY", runRoot, 2},
  {"MULT", runMult, 2},
};

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

/* Nanoseconds per call of the fastest batch within about `seconds`. */
static double timeRun(real1_t run, double seconds) {
  long batch = 1;
  for(;;) {
    const double start = now();
    for(long i = 0; i < batch; i++) {
      run();
    }
    if(now() - start >= 1e-3) {
      break;
    }
    batch *= 2;
  }
  double best = 1e30;
  const double begin = now();
  do {
    const double start = now();
    for(long i = 0; i < batch; i++) {
      run();
    }
    const double ns = (now() - start) / (double)batch * 1e9;
    if(ns < best) {
      best = ns;
    }
  } while(now() - begin < seconds);
  return best;
}

int main(void) {
  mpfr_inits2(BITS, x, y, r, (mpfr_ptr)0);
  char line[512], name[32], a[200], b[200];
  double seconds;
  while(fgets(line, sizeof(line), stdin) != NULL) {
    if(sscanf(line, "MODE %31s", name) == 1) {
      turn = strcmp(name, "deg") == 0 ? 360 : strcmp(name, "grad") == 0 ? 400 : strcmp(name, "mulpi") == 0 ? 2 : 0;
      continue;
    }
    b[0] = 0;
    const int fields = sscanf(line, "%31s %lf %199s %199s", name, &seconds, a, b);
    const function_t *f = NULL;
    for(size_t i = 0; i < sizeof(functions) / sizeof(functions[0]); i++) {
      if(fields >= 1 && strcmp(functions[i].name, name) == 0) {
        f = &functions[i];
      }
    }
    if(f == NULL || fields < 3 || (f->arguments != 1 && fields < 4)) {
      printf(f == NULL && fields >= 1 ? "NONE\n" : "BAD %s", line);
      fflush(stdout);
      continue;
    }
    if(f->arguments == 2) {
      mpfr_set_str(y, a, 10, MPFR_RNDN);
      mpfr_set_str(x, b, 10, MPFR_RNDN);
    }
    else {
      mpfr_set_str(x, a, 10, MPFR_RNDN);
    }
    const double ns = timeRun(f->run, seconds);
    char result[80];
    mpfr_snprintf(result, sizeof(result), "%.34Rg", r);
    printf("%.1f %s\n", ns, result);
    fflush(stdout);
  }
  mpfr_clears(x, y, r, (mpfr_ptr)0);
  return 0;
}
