/*
 * Finds a global label by name in the scanned label list; a label's number is FIRST_LABEL plus its
 * index there.
 */
#include "core/programLabels.h"

#include "core/defines.h"

#include <cstring>

labelList_t *labelList      = nullptr;
uint16_t     numberOfLabels = 0;

// Whether the global label entry names exactly the glyphs of labelName.
static bool labelHasName(const labelList_t *entry, const char *labelName) {
  const uint8_t *counted = entry->labelPointer;
  const size_t length = strlen(labelName);
  // Comparing the length byte first keeps memcmp() inside the stored name.
  return counted[0] == length && memcmp(counted + 1, labelName, length) == 0;
}

calcRegister_t findNamedLabelWithDuplicate(const char *labelName, int16_t dupNum) {
  if(labelName == nullptr || labelList == nullptr) {
    return INVALID_VARIABLE;
  }
  for(uint16_t i = 0; i < numberOfLabels; i++) {
    // The step is tested first because a local label's labelPointer does not lead to a counted
    // name.
    if(labelList[i].step <= 0 || !labelHasName(labelList + i, labelName)) {
      continue;
    }
    if(dupNum <= 0) {
      return (calcRegister_t)(FIRST_LABEL + i);
    }
    dupNum--;
  }
  return INVALID_VARIABLE;
}

calcRegister_t findNamedLabel(const char *name) {
  return findNamedLabelWithDuplicate(name, 0);
}
