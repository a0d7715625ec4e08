// The cost of the backup and of the save file of a full calculator: building
// their texts, writing them through the file layer (atomic: temporary file,
// checked writes, rename) and reading them back (the whole file checked,
// then taken), each beside one plain buffered write of the same bytes.
#include "bench.h"

#include "settings/backupFile.h"
#include "settings/config.h"
#include "settings/fileLayer.h"
#include "settings/reset.h"
#include "settings/stateFile.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/registerValueConversions.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/itemTable.h"
#include "core/namedVariables.h"
#include "programming/manage.h"
#include "solver/equation.h"
#include "statistics/stats.h"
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
#include <vector>
#include <unistd.h>

namespace {
  // The text built last, by buildText or buildStateText; the plain writes put out these bytes, so
  // a build has to come first.
  std::string text;
  std::string folder;

  // Calls body once untimed, so that first-call costs stay out, then answers the mean of the next
  // runs calls: with runs = 20, body executes 21 times and the elapsed time is divided by 20. runs
  // must be above zero.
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
    // Starts from a reset calculator, so the contents do not depend on the benchmarks run before.
    doFnReset(CONFIRMED, false);
    // The remainder of r by 3 picks the type: 34 reals (0, 3, ... 99), 33 strings and 33 matrices.
    for(calcRegister_t r = 0; r < 100; r++) {
      if(r % 3 == 0) {
        reallocateRegister(r, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
        stringToReal34(REGISTER_REAL34_DATA(r), "1.234567890123456789012345678901234E-100", &ctxtReal34);
      }
      else if(r % 3 == 1) {
        const std::string value(200, (char)('a' + r % 26));
        // The added 1 is room for the terminating zero that strcpy writes after the 200
        // characters.
        reallocateRegister(r, dtString, (uint16_t)TO_BLOCKS(value.size() + 1), amNone);
        strcpy(REGISTER_STRING_DATA(r), value.c_str());
      }
      else {
        real34Matrix_t matrix;
        // When there is no memory for the matrix the register simply stays as the reset left it,
        // and nothing is freed.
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

  // Leaves its file in the current folder, where readBackup looks for it by a relative name; it
  // must therefore run before readBackup.
  void writeBackup(void) {
    saveCalc();
  }

  // The yardstick for saveCalc: the bytes of text in a single fwrite, with no temporary file or
  // rename.
  void plainWrite(void) {
    FILE *file = fopen("plain.cfg", "wb");
    fwrite(text.data(), 1, text.size(), file);
    fclose(file);
  }

  void readBackup(void) {
    std::string contents;
    std::string problem;
    // The restore is tried only after a successful read, so problem is still empty in the message
    // when the file could not be read.
    if(ioFileReadWhole("backupFyrel.cfg", 8u << 20, &contents) != FILE_OK || !restoreFromBackupText(contents, &problem)) {
      printf("the backup was not taken: %s\n", problem.c_str());
    }
  }

  // Works inside a temporary folder of its own, because the files are opened by relative names.
  // The order matters: fill, build the text, write, and only then read back.
  void benchBackupFile(void) {
    // An array and not a pointer to a literal, since mkdtemp writes the final name over the six X.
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
    // Built once before the measurements so that the line below can print its size.
    buildText();
    printf("backup of a full calculator: %zu bytes, %u of %u blocks in use\n", text.size(), (unsigned)pelmoMemInBlocks, (unsigned)RAM_SIZE_IN_BLOCKS);
    // The restore moves the output of the reader out of the way.
    benchReport("backup text built", millisecondsOf(buildText, 20), "ms");
    benchReport("backup written (saveCalc)", millisecondsOf(writeBackup, 20), "ms");
    benchReport("one buffered write of the same bytes", millisecondsOf(plainWrite, 20), "ms");
    benchReport("backup read (file read, checked, taken)", millisecondsOf(readBackup, 20), "ms");
    // rmdir removes only an empty folder, so both files go first, and the process steps out of the
    // folder before it is removed.
    unlink("backupFyrel.cfg");
    unlink("plain.cfg");
    if(chdir(previous) != 0) {
      printf("cannot go back to %s\n", previous);
    }
    rmdir(folderTemplate);
  }

  BENCHMARK_REGISTER(benchBackupFile);

  // Every register type in the global registers (4 x 4 real and 3 x 3
  // complex matrices among them), named variables, 10 programs, an
  // equation and the statistical sums of 50 points.
  void fillFullCalculator(void) {
    doFnReset(CONFIRMED, false);
    for(calcRegister_t r = 0; r < 100; r++) {
      // Eight kinds in turn over 100 registers: remainders 0 to 3 occur 13 times each, 4 to 7
      // occur 12 times each.
      switch(r % 8) {
        case 0:
          reallocateRegister(r, dtReal34, REAL34_SIZE_IN_BLOCKS, amDegree);
          stringToReal34(REGISTER_REAL34_DATA(r), "-1.234567890123456789012345678901234E-100", &ctxtReal34);
          break;
        case 1: {
          const std::string value(60, (char)('a' + r % 26));
          reallocateRegister(r, dtString, (uint16_t)TO_BLOCKS(value.size() + 1), amNone);
          strcpy(REGISTER_STRING_DATA(r), value.c_str());
          break;
        }
        case 2: {
          real34Matrix_t matrix;
          if(realMatrixInit(&matrix, 4, 4)) {
            for(int i = 0; i < 16; i++) {
              stringToReal34(&matrix.matrixElements[i], "3.141592653589793238462643383279503", &ctxtReal34);
            }
            convertReal34MatrixToReal34MatrixRegister(&matrix, r);
            realMatrixFree(&matrix);
          }
          break;
        }
        case 3: {
          // This matrix is built in place, without a working copy: room for 9 = 3 x 3 complex
          // elements is reserved, then the dimensions are written into the header.
          reallocateRegister(r, dtComplex34Matrix, 9 * COMPLEX34_SIZE_IN_BLOCKS, amNone);
          REGISTER_MATRIX_HEADER(r)->matrixRows = 3;
          REGISTER_MATRIX_HEADER(r)->matrixColumns = 3;
          // The elements begin right behind the header. They are addressed as single reals, two
          // for each complex number, hence 18 values for 9 elements.
          real34_t *elements = (real34_t *)(REGISTER_DATA(r) + 1);
          for(int i = 0; i < 18; i++) {
            stringToReal34(elements + i, "2.718281828459045235360287471352662", &ctxtReal34);
          }
          break;
        }
        case 4: {
          longInteger_t value;
          longIntegerInit(value);
          stringToLongInteger("-123456789012345678901234567890123456789012345678901234567890", 10, value);
          convertLongIntegerToLongIntegerRegister(value, r);
          // The working integer is released once the register has been filled; each turn makes its
          // own.
          longIntegerFree(value);
          break;
        }
        case 5:
          convertUInt64ToShortIntegerRegister(1, 0x123456789ULL, 16, r);
          break;
        case 6:
          reallocateRegister(r, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amRadian | amPolar);
          // The first real34 of a complex register is the real part, and the one after it the
          // imaginary part.
          stringToReal34(REGISTER_REAL34_DATA(r), "1.5", &ctxtReal34);
          stringToReal34(REGISTER_REAL34_DATA(r) + 1, "-2.5", &ctxtReal34);
          break;
        // Reached only for remainder 7.
        default:
          reallocateRegister(r, dtDate, REAL34_SIZE_IN_BLOCKS, amNone);
          stringToReal34(REGISTER_REAL34_DATA(r), "63871286400", &ctxtReal34);
      }
    }
    for(int i = 0; i < 20; i++) {
      const std::string name = "Var" + std::to_string(i);
      allocateNamedVariable(name.c_str(), dtReal34, REAL34_SIZE_IN_BLOCKS);
      // The variable is looked up by name after its allocation to get the register its value is
      // written to.
      stringToReal34(REGISTER_REAL34_DATA(findNamedVariable(name.c_str())), "0.5", &ctxtReal34);
    }
    // 10 programs: LBL "Pn", 40 steps of x² and +, END.
    std::vector<uint8_t> bytes;
    // Each program takes 47 bytes: 5 for the label step, 40 one-byte steps and 2 for END; the ten
    // together make 470.
    for(int p = 0; p < 10; p++) {
      bytes.insert(bytes.end(), {(uint8_t)ITM_LBL, STRING_LABEL_VARIABLE, 2, 'P', (uint8_t)('0' + p)});
      for(int k = 0; k < 40; k++) {
        bytes.push_back((uint8_t)(k % 2 == 0 ? ITM_SQUARE : ITM_ADD));
      }
      bytes.insert(bytes.end(), {0x85, 0xB2});
    }
    // The old programs are cleared before room is made, so that the new bytes are the whole
    // program memory.
    fnClPAll(CONFIRMED);
    if(makeRoomInProgramMemory((uint32_t)bytes.size())) {
      memcpy(beginOfProgramMemory, bytes.data(), bytes.size());
      // Two 0xFF bytes close the program memory. firstFreeProgramByte points at the first of them,
      // and the free count below leaves both out through its - 2.
      beginOfProgramMemory[bytes.size()] = 0xFF;
      beginOfProgramMemory[bytes.size() + 1] = 0xFF;
      firstFreeProgramByte = beginOfProgramMemory + bytes.size();
      freeProgramBytes = (uint32_t)((uint8_t *)(ram + RAM_SIZE_IN_BLOCKS) - firstFreeProgramByte - 2);
      currentStep = beginOfProgramMemory;
      // Comes after the bytes and the pointers are in place, since it works out the labels and
      // programs from them; numberOfPrograms is printed later.
      scanLabelsAndPrograms();
    }
    allFormulae = (formulaHeader_t *)allocPelmoBlocks(1);
    if(allFormulae != nullptr) {
      // Entry 0 is made as an empty header and counted before setEquation gives it its text.
      allFormulae[0] = formulaHeader_t{PELMO_NULL, 0, 0};
      numberOfFormulae = 1;
      setEquation(0, "A+B=C");
    }
    for(int i = 0; i < 50; i++) {
      // X and Y are written anew for every point: (1, 2) for i = 0, up to (50, 51) for i = 49.
      for(calcRegister_t r : {REGISTER_X, REGISTER_Y}) {
        reallocateRegister(r, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
        stringToReal34(REGISTER_REAL34_DATA(r), std::to_string(i + (r == REGISTER_X ? 1 : 2)).c_str(), &ctxtReal34);
      }
      fnSigmaAddRem(SIGMA_PLUS);
    }
    // Drops whatever error the filling left behind, so that the measurements start without one.
    lastErrorCode = ERROR_NONE;
  }

  void buildStateText(void) {
    text = stateFileText();
  }

  // Writes the save file that loadSaveFile reads, so it has to run first.
  void writeSaveFile(void) {
    fnSave(SM_MANUAL_SAVE);
  }

  void plainSaveFileWrite(void) {
    FILE *file = fopen("plain.sav", "wb");
    fwrite(text.data(), 1, text.size(), file);
    fclose(file);
  }

  void loadSaveFile(void) {
    // Cleared before each load, so that the test below reports this load and not an earlier error.
    lastErrorCode = ERROR_NONE;
    fnLoad(LM_ALL);
    if(lastErrorCode != ERROR_NONE) {
      printf("the save file was not loaded: error %u\n", (unsigned)lastErrorCode);
    }
  }

  // Follows the same course as benchBackupFile, in its own temporary folder, but with the more
  // varied contents and the save file.
  void benchSaveFile(void) {
    char folderTemplate[] = "/tmp/fyrelBenchSaveXXXXXX";
    if(mkdtemp(folderTemplate) == nullptr) {
      printf("no folder for the save-file benchmark\n");
      return;
    }
    char previous[4096];
    if(getcwd(previous, sizeof(previous)) == nullptr || chdir(folderTemplate) != 0) {
      return;
    }
    calcModel = USER_Fyrelf_g;
    fillFullCalculator();
    buildStateText();
    printf("save file of a full calculator: %zu bytes, %u programs, %u of %u blocks in use\n", text.size(),
           (unsigned)numberOfPrograms, (unsigned)pelmoMemInBlocks, (unsigned)RAM_SIZE_IN_BLOCKS);
    benchReport("save-file text built", millisecondsOf(buildStateText, 20), "ms");
    // Both times are kept because their quotient is reported too: 3 ms against 1.5 ms would print
    // 2 x.
    const double save = millisecondsOf(writeSaveFile, 20);
    const double plain = millisecondsOf(plainSaveFileWrite, 20);
    benchReport("save file written (SAVE)", save, "ms");
    benchReport("one buffered write of the same bytes", plain, "ms");
    benchReport("SAVE against the buffered write", save / plain, "x");
    // Loading comes last: it needs the file written above, and it replaces the state that the
    // other rows measure.
    benchReport("save file loaded (LOAD: read, checked, applied)", millisecondsOf(loadSaveFile, 20), "ms");
    // Removed from the inside out: the save file, its folder, the plain file, and at the end the
    // temporary folder, once the process has left it.
    unlink("SAVFILES/Fyrel.sav");
    rmdir("SAVFILES");
    unlink("plain.sav");
    if(chdir(previous) != 0) {
      printf("cannot go back to %s\n", previous);
    }
    rmdir(folderTemplate);
  }

  BENCHMARK_REGISTER(benchSaveFile);
}
