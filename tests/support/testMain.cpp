// The main of the unit tests.
#include "core/memory.h"

#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char **argv) {
  setlocale(LC_NUMERIC, "C");
  installGmpMemoryFunctions();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
