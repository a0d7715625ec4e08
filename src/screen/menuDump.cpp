#include "screen/menuDump.h"

#include "core/charString.h"
#include "core/entryState.h"
#include "core/itemTable.h"
#include "menus/softkeys.h"
#include "menus/softmenus.h"
#include "pelmo-gtk/hal/lcd.h"
#include "screen/screenDump.h"
#include "solver/equation.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The menus the plain dump leaves out: they show a solver's or grapher's
// working state rather than a fixed set of items.
bool skippedByThePlainDump(int16_t id) {
  return id == -MNU_SHOW || id == -MNU_Grapher || id == -MNU_Sf || id == -MNU_Solver || id == -MNU_1STDERIV || id == -MNU_2NDDERIV;
}

// The name of the menu of row `row` in plain file-name characters: its
// softmenu name, or its catalog name when a row before it with pages has
// the same softmenu name (the equation editor's FCNS catalog beside the
// main one), so that no page overwrites another's file.
void menuFileName(int16_t row, bool distinctQuotes, char *name, size_t size) {
  const item_t *item = indexOfItems - softmenu[row].menuItem;
  const char *shown = item->itemSoftmenuName;
  for(int16_t earlier = 0; earlier < row; earlier++) {
    if(softmenu[earlier].numItems > 0 && strcmp(indexOfItems[-softmenu[earlier].menuItem].itemSoftmenuName, shown) == 0) {
      shown = item->itemCatalogName;
      break;
    }
  }
  char ascii[16 * MAX_ASCII_OF_GLYPH + 1];
  stringToASCII(shown, ascii, sizeof(ascii));
  stringToFileNameChars(ascii, name, size, distinctQuotes);
}

const char *outputFolder(const char *pathIn) {
  if(pathIn != nullptr && pathIn[0] != 0 && strnlen(pathIn, 512) <= 511) {
    return pathIn;
  }
  return MENU_DUMP_DEFAULT_FOLDER;
}

bool makeFolder(const char *folder) {
  struct stat st;
  return mkdir(folder, 0775) == 0 || (errno == EEXIST && stat(folder, &st) == 0 && S_ISDIR(st.st_mode));
}

// Opens the page, writes it and closes the file; the menu stays open.
bool writePage(int16_t menu, int16_t item, uint16_t format, const char *pathIn, bool distinctQuotes) {
  const char *folder = outputFolder(pathIn);
  if(!makeFolder(folder)) {
    printf(">>> menuDump: cannot create folder %s\n", folder);
    return false;
  }
  printf(">>> menuDump: output folder is %s\n", folder);

  char path[MENU_DUMP_PATH_LIMIT];
  if(!menuDumpFilePath(path, menu, item, format, pathIn, distinctQuotes)) {
    printf(">>> menuDump: cannot open %s for writing\n", path);
    return false;
  }
  static uint8_t bytes[MENU_DUMP_FILE_SIZE];
  menuDumpPageBytes(bytes);
  FILE *file = fopen(path, "wb");
  if(file == nullptr) {
    printf(">>> menuDump: cannot open %s for writing\n", path);
    return false;
  }
  const bool written = fwrite(bytes, 1, sizeof(bytes), file) == sizeof(bytes);
  const bool closed = fclose(file) == 0;
  if(!written || !closed) {
    printf(">>> menuDump: cannot write %s\n", path);
    return false;
  }
  printf(">>> menuDump: wrote %s\n", path);
  return true;
}

bool dumpAll(uint16_t format, const char *path, bool skip) {
  const uint16_t keptSolverStatus = currentSolverStatus;
  currentSolverStatus &= (uint16_t)(SOLVER_STATUS_USES_FORMULA | SOLVER_STATUS_INTERACTIVE);
  bool allWritten = true;
  for(int16_t row = 0; softmenu[row].menuItem != 0; row++) {
    const int16_t numItems = softmenu[row].numItems;
    for(int16_t firstItem = 0; firstItem < numItems; firstItem += 18) {
      char name[64];
      menuFileName(row, !skip, name, sizeof(name));
      printf("m=%d n=%d softmenu[%u].numItems=%u name:%s.%u\n", row, firstItem, (unsigned)row, (unsigned)numItems, name, (unsigned)(firstItem / 18 + 1));
      if(skip && skippedByThePlainDump(softmenu[row].menuItem)) {
        continue;
      }
      if(!fnMenuDump(row, firstItem, format, path, !skip)) {
        allWritten = false;
      }
    }
  }
  currentSolverStatus = keptSolverStatus;
  return allWritten;
}

}  // namespace

void menuDumpPageBytes(uint8_t *buffer) {
  lcdRowsAsBmp(buffer, MENU_DUMP_FIRST_ROW);
}

bool menuDumpFilePath(char *path, int16_t row, int16_t firstItem, uint16_t format, const char *pathIn, bool distinctQuotes) {
  char name[64];
  menuFileName(row, distinctQuotes, name, sizeof(name));
  const char *folder = outputFolder(pathIn);
  const int page = firstItem / 18 + 1;
  const int length = format == 1 ? snprintf(path, MENU_DUMP_PATH_LIMIT, "%s/Menu_%03d_p%d_%s.bmp", folder, row, page, name)
                                 : snprintf(path, MENU_DUMP_PATH_LIMIT, "%s/%s.%d.bmp", folder, name, page);
  return length >= 0 && length < MENU_DUMP_PATH_LIMIT;
}

bool fnMenuDump(int16_t menu, int16_t item, uint16_t newFilenameformat, const char *pathIn, bool distinctQuotes) {
  doRefreshSoftMenu = true;
  // A menu that opens nothing (the inline-test menu) leaves the stack as it
  // is: then there is nothing to close either.
  softmenuStack_t before[SOFTMENU_STACK_SIZE];
  memcpy(before, softmenuStack, sizeof(before));
  showSoftmenu(softmenu[menu].menuItem);
  const bool opened = memcmp(before, softmenuStack, sizeof(before)) != 0;
  softmenuStack[0].firstItem = (int16_t)(softmenuStack[0].firstItem + item);
  showSoftmenuCurrentPart();
  const bool written = writePage(menu, item, newFilenameformat, pathIn, distinctQuotes);
  if(opened) {
    popSoftmenu();
  }
  else {
    softmenuStack[0].firstItem = before[0].firstItem;
  }
  return written;
}

bool fnDumpMenus(uint16_t newFilenameformat, const char *path) {
  printf("Dumping menus\n");
  return dumpAll(newFilenameformat, path, true);
}

bool fnDumpMenusAll(uint16_t newFilenameformat, const char *path) {
  printf("Dumping all menus (Umbrel superset, no skip)\n");
  return dumpAll(newFilenameformat, path, false);
}

bool fnDumpMenusWrapper(uint16_t newFilenameformat) {
  return fnDumpMenus(newFilenameformat, nullptr);
}

bool fnDumpMenusAllWrapper(uint16_t newFilenameformat) {
  return fnDumpMenusAll(newFilenameformat, nullptr);
}
