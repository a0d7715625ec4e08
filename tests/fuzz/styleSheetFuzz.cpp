// The style sheet's preparation fed from memory: the macros expanded and
// the end checked, as before GTK's parser sees the text.
//
// Accepted: no "$" is left, and the text does not end inside a comment or
// after a lone backslash (the text is handed to GTK, which would read
// beyond its end). Refused: one of the named faults.
#include "fuzzSupport.h"

#include "pelmo-gtk/cssPreparation.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {
const char target[] = "style sheet";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // The reader reads the file as a terminated text, twice its size as room.
  size_t capacity = 2 * size + 1;
  char *text = (char *)malloc(capacity);
  if(text == nullptr) {
    return 0;
  }
  memcpy(text, data, size);
  text[size] = 0;
  const int result = prepareCssText(&text, &capacity);
  if(result < CSS_OK || result > CSS_ENDS_AFTER_BACKSLASH) {
    fuzzFail(target, "an unknown result " + std::to_string(result));
  }
  if(result == CSS_OK) {
    if(strchr(text, '$') != nullptr) {
      fuzzFail(target, "an accepted sheet keeps a \"$\"");
    }
    if(strlen(text) + 1 > capacity) {
      fuzzFail(target, "the text outgrew its buffer");
    }
  }
  free(text);
  return 0;
}
