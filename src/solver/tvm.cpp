#include "solver/tvm.h"

#include "core/items.h"

void fnTvmVar(uint16_t variable) {
  itemToBeCoded(variable);
}
