#include "core/registerValueConversions.h"

#include "core/registers.h"

void convertRealToReal34ResultRegister(const real_t *x, calcRegister_t dest) {
  realToReal34(x, REGISTER_REAL34_DATA(dest));
}
