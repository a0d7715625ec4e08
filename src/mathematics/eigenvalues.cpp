#include "mathematics/eigenvalues.h"

#include "core/error.h"

// Placeholders until the solver is written: they leave the results empty.
void calculateEigenvalues(real_t *a, real_t *q, real_t *r, real_t *eig, real_t *previousDiagonal, uint16_t size,
                          bool shifted, bool reducedSignificantDigits, realContext_t *realContext) {
  (void)a; (void)q; (void)r; (void)eig; (void)previousDiagonal; (void)size;
  (void)shifted; (void)reducedSignificantDigits; (void)realContext;
}

void realEigenvalues(real34Matrix_t *matrix, real34Matrix_t *res, real34Matrix_t *ires) {
  (void)matrix; (void)res; (void)ires;
}

void complexEigenvalues(complex34Matrix_t *matrix, complex34Matrix_t *res) {
  (void)matrix; (void)res;
}
