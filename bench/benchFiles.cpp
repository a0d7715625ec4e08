// The cost of the backup of a full calculator: building its text, writing it
// through the file layer (atomic: temporary file, checked writes, rename) and
// reading it back (the whole file checked, then taken), beside one plain
// buffered write of the same bytes.
#include "bench.h"

#include "settings/backupFile.h"
#include "settings/config.h"
#include "settings/fileLayer.h"
#include "settings/reset.h"
#include "core/decimalLayer.h"
#include "core/defines.h"
#include "core/memory.h"
#include "core/registers.h"
#include "core/stack.h"
#include "keyboard/keyboardLayouts.h"
#include "mathematics/matrix.h"
#include "mathematics/matrixServices.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {
  std::string text;
  std::string folder;

  double millisecondsOf(void (*body)(void), int runs) {
    body();
    const auto start = std::chrono::steady_clock::now();
    for(int i = 0; i < runs; i++) {
      body();
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    return took.count() / runs;
  }

  // Every global register filled: reals, strings of 200 bytes and 10 x 10
  // real matrices in turn, so that most of the memory is in use.
  void fillCalculator(void) {
    doFnReset(CONFIRMED, false);
    for(calcRegister_t r = 0; r < 100; r++) {
      if(r % 3 == 0) {
        reallocateRegister(r, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
        stringToReal34(REGISTER_REAL34_DATA(r), "1.234567890123456789012345678901234E-100", &ctxtReal34);
      }
      else if(r % 3 == 1) {
        const std::string value(200, (char)('a' + r % 26));
        reallocateRegister(r, dtString, (uint16_t)TO_BLOCKS(value.size() + 1), amNone);
        strcpy(REGISTER_STRING_DATA(r), value.c_str());
      }
      else {
        real34Matrix_t matrix;
        if(realMatrixInit(&matrix, 10, 10)) {
          convertReal34MatrixToReal34MatrixRegister(&matrix, r);
          realMatrixFree(&matrix);
        }
      }
    }
  }

  void buildText(void) {
    text = backupText();
  }

  void writeBackup(void) {
    saveCalc();
  }

  void plainWrite(void) {
    FILE *file = fopen("plain.cfg", "wb");
    fwrite(text.data(), 1, text.size(), file);
    fclose(file);
  }

  void readBackup(void) {
    std::string contents;
    std::string problem;
    if(ioFileReadWhole("backupFyrel.cfg", 8u << 20, &contents) != FILE_OK || !restoreFromBackupText(contents, &problem)) {
      printf("the backup was not taken: %s\n", problem.c_str());
    }
  }

  void benchBackupFile(void) {
    char folderTemplate[] = "/tmp/fyrelBenchFilesXXXXXX";
    if(mkdtemp(folderTemplate) == nullptr) {
      printf("no folder for the backup benchmark\n");
      return;
    }
    char previous[4096];
    if(getcwd(previous, sizeof(previous)) == nullptr || chdir(folderTemplate) != 0) {
      return;
    }
    calcModel = USER_Fyrelf_g;
    fillCalculator();
    buildText();
    printf("backup of a full calculator: %zu bytes, %u of %u blocks in use\n", text.size(), (unsigned)pelmoMemInBlocks, (unsigned)RAM_SIZE_IN_BLOCKS);
    // The restore moves the output of the reader out of the way.
    benchReport("backup text built", millisecondsOf(buildText, 20), "ms");
    benchReport("backup written (saveCalc)", millisecondsOf(writeBackup, 20), "ms");
    benchReport("one buffered write of the same bytes", millisecondsOf(plainWrite, 20), "ms");
    benchReport("backup read (file read, checked, taken)", millisecondsOf(readBackup, 20), "ms");
    unlink("backupFyrel.cfg");
    unlink("plain.cfg");
    if(chdir(previous) != 0) {
      printf("cannot go back to %s\n", previous);
    }
    rmdir(folderTemplate);
  }

  BENCHMARK_REGISTER(benchBackupFile);
}
