// The menu dump: every page of the static menus as a picture of the three
// softkey rows, one 3718-byte one-bit BMP file per page, for documentation.
//
// Rules of this file:
// 1. A page is drawn through the menu stack and the softkey drawing into
//    the frame buffer, exactly as the calculator shows it; the file holds
//    frame-buffer rows 239 up to 171, bottom-up, 52 bytes each.
// 2. Every page leaves the menu stack as it found it, written or not.
// 3. Every open, write and close is checked; a page that failed answers
//    false, prints why on standard output, and the dump goes on.
#pragma once

#include <cstddef>
#include <cstdint>

#define MENU_DUMP_FILE_SIZE      3718
#define MENU_DUMP_ROWS           69
#define MENU_DUMP_FIRST_ROW      171
#define MENU_DUMP_DEFAULT_FOLDER "menuDump"
#define MENU_DUMP_PATH_LIMIT     1024   // bytes of a file path, the NUL included

// The bytes of the page drawn now (rows 171..239 of the frame buffer) as the
// file holds them, into buffer (MENU_DUMP_FILE_SIZE bytes).
void menuDumpPageBytes(uint8_t *buffer);

// The file path of the page of softmenu row `row` that starts at entry
// `firstItem`, in file-name format 1 ("dir/Menu_029_p1_CLK.bmp") or 2
// ("dir/CLK.1.bmp"), into path (MENU_DUMP_PATH_LIMIT bytes). The folder is
// pathIn when given, not empty and at most 511 bytes long, else "menuDump".
// distinctQuotes: a double quote of the menu name becomes two single quotes.
// Answers false when the path does not fit.
bool menuDumpFilePath(char *path, int16_t row, int16_t firstItem, uint16_t format, const char *pathIn, bool distinctQuotes);

// Writes one page: the menu of softmenu row `menu`, its page starting at
// entry `item`. Answers true when the file was written whole.
bool fnMenuDump(int16_t menu, int16_t item, uint16_t newFilenameformat, const char *pathIn, bool distinctQuotes);

// Every page of every static menu (rows with entries), in table order. The
// plain dump leaves out SHOW, the grapher's, the solver's and the two
// derivative menus; the full dump leaves out nothing and keeps f' and f"
// apart in the file names. Answer true when every page was written.
bool fnDumpMenus(uint16_t newFilenameformat, const char *path);
bool fnDumpMenusAll(uint16_t newFilenameformat, const char *path);
bool fnDumpMenusWrapper(uint16_t newFilenameformat);
bool fnDumpMenusAllWrapper(uint16_t newFilenameformat);
