// Speed of the style sheet's macro layer: the expansion of a large generated
// sheet, 1.4 MB with 100 000 uses of one name whose value is longer than the
// name, in a buffer of twice the sheet's length as the window reads it.
#include "bench.h"

#include "pelmo-gtk/cssPreparation.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string sheet;

void expandOnce(void) {
  size_t capacity = 2 * sheet.size() + 1;
  char *text = (char *)malloc(capacity);
  memcpy(text, sheet.c_str(), sheet.size() + 1);
  if(expandCssMacros(&text, &capacity) != CSS_OK) {
    printf("The generated style sheet did not expand\n");
    exit(1);
  }
  free(text);
}

void benchStyleSheet(void) {
  sheet = "/* Replace $KEY with #0a1b2c */\n";
  for(int i = 0; i < 100000; i++) {
    sheet += "k{color:$KEY}\n";
  }
  const double perExpansion = benchNanosecondsPerCall(expandOnce, 3);
  benchReport("expandCssMacros, 1.4 MB, 100000 uses of a name", perExpansion / 1e6, "ms/sheet");
  sheet.clear();
}

}  // namespace

BENCHMARK_REGISTER(benchStyleSheet);
