// The main of the unit tests.
#include "core/memory.h"
#include "keyboard/keyHandling.h"

#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char **argv) {
  setlocale(LC_NUMERIC, "C");
  installGmpMemoryFunctions();
  startInteractionLayer();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
