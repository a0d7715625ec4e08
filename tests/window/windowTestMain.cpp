// The main of the window tests: they need a display (run them under
// xvfb-run -a) and start GTK before any test.
#include "core/memory.h"
#include "keyboard/keyHandling.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <clocale>
#include <cstdio>

int main(int argc, char **argv) {
  testing::InitGoogleTest(&argc, argv);
  if(!gtk_init_check(&argc, &argv)) {
    fprintf(stderr, "The window tests need a display: run them under xvfb-run -a.\n");
    return 1;
  }
  setlocale(LC_NUMERIC, "C");
  installGmpMemoryFunctions();
  startInteractionLayer();
  return RUN_ALL_TESTS();
}
