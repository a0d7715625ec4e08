// The program: fyrel (the calculator window) and ulmet (the script runner)
// are one executable.
#include "config.h"
#include "core/items.h"
#include "core/memory.h"

#include <clocale>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv) {
  (void)argc;
  (void)argv;
  setlocale(LC_NUMERIC, "C");
  installGmpMemoryFunctions();
  if(strcmp(indexOfItems[LAST_ITEM].itemSoftmenuName, "Last item") != 0) {
    printf("The last item of indexOfItems is not \"Last item\"\n");
    return 1;
  }
  resetCalculatorMemoryAndRegisters();
  printf("The calculator core is ready; its window is not built yet.\n");
  return 0;
}
