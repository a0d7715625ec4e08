#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite (with address and
# undefined-behaviour sanitizers).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DFYREL_SANITIZE=ON >/dev/null
cmake --build build/test -j"$(nproc)"
(
  cd build/test
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
  export LSAN_OPTIONS="suppressions=$(pwd)/../../tests/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  ctest --output-on-failure -j"$(nproc)" "$@"
)
# The fuzz targets of the file readers (tests/fuzz): a clang build of their
# own, each target 60 s on one core, all side by side (up to eight at once).
# Left out when the suite is run with arguments for ctest (a chosen part of
# it).
if [ $# -eq 0 ]; then
  cmake -S . -B build/fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DFYREL_FUZZ=ON -DFYREL_TESTS=OFF -DFYREL_BENCH=OFF >/dev/null
  cmake --build build/fuzz -j"$(nproc)" --target fuzzTargets
  (cd build/fuzz && ctest -L fuzz --output-on-failure -j8)
fi
