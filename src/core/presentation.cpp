#include "core/presentation.h"

static corePresentation_t presentation = {};

void installCorePresentation(const corePresentation_t *table) {
  presentation = table != nullptr ? *table : corePresentation_t{};
}

const corePresentation_t *corePresentation(void) {
  return &presentation;
}
