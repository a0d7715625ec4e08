// The menu dump: which pages it writes and under which names, that each file
// holds the softkey band as it was drawn, and that a page that cannot be
// written is reported, leaves the menu stack as it was and fails the dump
// while the other pages are still written.
#include "support/calculatorFixture.h"

#include "core/itemTable.h"
#include "menus/softkeys.h"
#include "menus/softmenus.h"
#include "pelmo-gtk/hal/lcd.h"
#include "screen/menuDump.h"
#include "settings/reset.h"
#include "support/scratchFolder.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

class MenuDump : public CalculatorTest {
protected:
  ScratchFolder folder;

  void SetUp() override {
    CalculatorTest::SetUp();
    testing::internal::CaptureStdout();
    fnReset(CONFIRMED);
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    output = testing::internal::GetCapturedStdout();
    ASSERT_NO_FATAL_FAILURE(folder.make("fyrelMenuDump"));
    // The stack as any closed menu leaves it (the base menu then follows
    // the base flag).
    showSoftmenu(-MNU_MODE);
    popSoftmenu();
    memcpy(closed, softmenuStack, sizeof(closed));
  }
  softmenuStack_t closed[SOFTMENU_STACK_SIZE];
  void TearDown() override {
    folder.remove();
  }

  std::string output;

  // Runs the dump with standard output kept in `output`.
  bool dump(bool all, uint16_t format, const std::string &path) {
    testing::internal::CaptureStdout();
    const bool written = all ? fnDumpMenusAll(format, path.c_str()) : fnDumpMenus(format, path.c_str());
    output = testing::internal::GetCapturedStdout();
    return written;
  }

  static std::vector<uint8_t> fileBytes(const std::string &name) {
    std::ifstream in(name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }

  static std::set<std::string> filesIn(const std::string &path) {
    std::set<std::string> names;
    for(const auto &entry : std::filesystem::directory_iterator(path)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  static bool skippedMenu(int16_t id) {
    for(int16_t skipped : {MNU_SHOW, MNU_Grapher, MNU_Sf, MNU_Solver, MNU_1STDERIV, MNU_2NDDERIV}) {
      if(id == -skipped) {
        return true;
      }
    }
    return false;
  }

  // The pages the table gives: a page per 18 entries or part of it, of
  // every row with entries.
  static size_t pagesOfTheTable(bool all) {
    size_t pages = 0;
    for(int row = 0; softmenu[row].menuItem != 0; row++) {
      if(all || !skippedMenu(softmenu[row].menuItem)) {
        pages += (size_t)((softmenu[row].numItems + 17) / 18);
      }
    }
    return pages;
  }

  static bool sameStack(const softmenuStack_t *a, const softmenuStack_t *b) {
    for(int i = 0; i < SOFTMENU_STACK_SIZE; i++) {
      if(a[i].softmenuId != b[i].softmenuId || a[i].firstItem != b[i].firstItem) {
        ADD_FAILURE() << "level " << i << ": row " << b[i].softmenuId << " item " << b[i].firstItem << ", not row " << a[i].softmenuId << " item "
                      << a[i].firstItem;
        return false;
      }
    }
    return true;
  }
};

TEST_F(MenuDump, EveryPageOfTheTableUnderItsNewName) {
  ASSERT_TRUE(dump(false, 2, folder.path));
  const std::set<std::string> names = filesIn(folder.path);
  EXPECT_EQ(names.size(), pagesOfTheTable(false));
  const int16_t fcnsRow = findSoftmenuRow(-MNU_FCNS);
  ASSERT_GE(fcnsRow, 0);
  const int fcnsPages = (softmenu[fcnsRow].numItems + 17) / 18;
  EXPECT_EQ(fcnsPages, 77);
  for(int page = 1; page <= fcnsPages; page++) {
    EXPECT_EQ(names.count("FCNS." + std::to_string(page) + ".bmp"), 1u) << page;
  }
  EXPECT_EQ(names.count("FCNS.78.bmp"), 0u);
  // The equation editor's catalog shows "FCNS" too: its pages go by its
  // catalog name and leave the main catalog's first pages alone.
  for(const char *name : {"CLK.1.bmp", "CLK.2.bmp", "CLK.3.bmp", "MODE.3.bmp", "EQFCNS.1.bmp", "EQFCNS.4.bmp"}) {
    EXPECT_EQ(names.count(name), 1u) << name;
  }
  EXPECT_EQ(names.count("CLK.4.bmp"), 0u);
  for(const char *skipped : {"Solver.1.bmp", "Grapher.1.bmp", "f'.1.bmp"}) {
    EXPECT_EQ(names.count(skipped), 0u) << skipped;
  }
  EXPECT_NE(output.find("Dumping menus\n"), std::string::npos);
  EXPECT_NE(output.find(">>> menuDump: wrote " + folder.path + "/CLK.2.bmp\n"), std::string::npos) << output.substr(0, 2000);
  const int16_t clkRow = findSoftmenuRow(-MNU_CLK);
  const std::string progress = "m=" + std::to_string(clkRow) + " n=36 softmenu[" + std::to_string(clkRow) + "].numItems=" +
                               std::to_string(softmenu[clkRow].numItems) + " name:CLK.3\n";
  EXPECT_NE(output.find(progress), std::string::npos) << progress;
  // Every page closed its menu again.
  EXPECT_TRUE(sameStack(closed, softmenuStack));
}

TEST_F(MenuDump, TheFullDumpAddsTheSixAndKeepsTheDerivativesApart) {
  ASSERT_TRUE(dump(true, 2, folder.path));
  const std::set<std::string> names = filesIn(folder.path);
  EXPECT_EQ(names.size(), pagesOfTheTable(true));
  for(const char *name : {"f'.1.bmp", "f''.1.bmp", "Solver.1.bmp", "Grapher.1.bmp", "FCNS.77.bmp"}) {
    EXPECT_EQ(names.count(name), 1u) << name;
  }
  EXPECT_NE(output.find("Dumping all menus (Umbrel superset, no skip)\n"), std::string::npos);
}

TEST_F(MenuDump, OldNamesCarryTheRowIndex) {
  const int16_t row = findSoftmenuRow(-MNU_CLK);
  ASSERT_GE(row, 0);
  for(int16_t first : {0, 18, 36}) {
    ASSERT_TRUE(fnMenuDump(row, first, 1, folder.path.c_str(), false));
  }
  char expected[64];
  std::set<std::string> wanted;
  for(int page = 1; page <= 3; page++) {
    snprintf(expected, sizeof(expected), "Menu_%03d_p%d_CLK.bmp", row, page);
    wanted.insert(expected);
  }
  EXPECT_EQ(filesIn(folder.path), wanted);
}

// The file holds frame-buffer rows 239 up to 171 of the page as drawn, read
// pixel by pixel here: a page whose softkeys differ per row and column.
TEST_F(MenuDump, TheFileHoldsTheBandAsDrawn) {
  struct Page {
    int16_t menuId;
    int16_t firstItem;
  };
  for(const Page &page : {Page{-MNU_CLK, 18}, Page{-MNU_MODE, 0}, Page{-MNU_FCNS, 18 * 40}}) {
    const int16_t row = findSoftmenuRow(page.menuId);
    ASSERT_GE(row, 0);
    showSoftmenu(page.menuId);
    softmenuStack[0].firstItem = page.firstItem;
    showSoftmenuCurrentPart();
    std::vector<int> drawn;
    int dark = 0;
    for(int y = 239; y >= 171; y--) {
      for(int x = 0; x < 400; x++) {
        drawn.push_back(lcd_buffer_pixel_on((uint32_t)x, (uint32_t)y));
        dark += drawn.back();
      }
    }
    popSoftmenu();
    ASSERT_GT(dark, 1000) << "the page drew its keys";
    // A different picture in the frame buffer before the dump.
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 1);

    ASSERT_TRUE(fnMenuDump(row, page.firstItem, 2, folder.path.c_str(), false));
    char name[MENU_DUMP_PATH_LIMIT];
    ASSERT_TRUE(menuDumpFilePath(name, row, page.firstItem, 2, folder.path.c_str(), false));
    const std::vector<uint8_t> bytes = fileBytes(name);
    ASSERT_EQ(bytes.size(), (size_t)MENU_DUMP_FILE_SIZE);
    size_t at = 0;
    for(int r = 0; r < 69; r++) {
      const uint8_t *line = bytes.data() + 130 + 52 * r;
      for(int x = 0; x < 400; x++, at++) {
        ASSERT_EQ((line[x / 8] >> (7 - x % 8)) & 1, drawn[at]) << name << " row " << 239 - r << " x " << x;
      }
      EXPECT_EQ(line[50] | line[51], 0);
    }
  }
}

TEST_F(MenuDump, AFolderThatCannotBeMadeFailsEveryPageAndClosesTheMenus) {
  const std::string blocked = folder.path + "/file";
  std::ofstream(blocked) << "not a folder";
  const int16_t row = findSoftmenuRow(-MNU_CLK);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(fnMenuDump(row, 18, 2, blocked.c_str(), false));
  output = testing::internal::GetCapturedStdout();
  EXPECT_NE(output.find(">>> menuDump: cannot create folder " + blocked + "\n"), std::string::npos) << output;
  EXPECT_EQ(output.find("wrote"), std::string::npos) << output;
  EXPECT_TRUE(sameStack(closed, softmenuStack));

  EXPECT_FALSE(dump(false, 2, blocked));
  EXPECT_EQ(output.find("wrote"), std::string::npos);
  EXPECT_TRUE(sameStack(closed, softmenuStack));
}

TEST_F(MenuDump, AFileThatCannotBeOpenedFailsOnlyItsPage) {
  // A folder where the second page of CLK belongs.
  ASSERT_EQ(mkdir((folder.path + "/CLK.2.bmp").c_str(), 0755), 0);
  EXPECT_FALSE(dump(false, 2, folder.path));
  EXPECT_NE(output.find(">>> menuDump: cannot open " + folder.path + "/CLK.2.bmp for writing\n"), std::string::npos);
  EXPECT_EQ(output.find("wrote " + folder.path + "/CLK.2.bmp"), std::string::npos);
  EXPECT_TRUE(sameStack(closed, softmenuStack));
  const std::set<std::string> names = filesIn(folder.path);
  EXPECT_EQ(names.size(), pagesOfTheTable(false));   // the folder in place of the one page
  EXPECT_EQ(names.count("CLK.3.bmp"), 1u);
  EXPECT_EQ(names.count("FCNS.77.bmp"), 1u);
}

TEST_F(MenuDump, APathTooLongOrEmptyGoesToTheDefaultFolder) {
  const int16_t row = findSoftmenuRow(-MNU_CLK);
  char path[MENU_DUMP_PATH_LIMIT];
  const std::string longPath(512, 'p');
  const std::string longestPath(511, 'p');
  struct Case {
    const char *in;
    std::string expected;
  };
  for(const Case &c : {Case{nullptr, "menuDump/CLK.1.bmp"}, Case{"", "menuDump/CLK.1.bmp"}, Case{longPath.c_str(), "menuDump/CLK.1.bmp"},
                       Case{longestPath.c_str(), longestPath + "/CLK.1.bmp"}, Case{"out", "out/CLK.1.bmp"}}) {
    ASSERT_TRUE(menuDumpFilePath(path, row, 0, 2, c.in, false));
    EXPECT_EQ(std::string(path), c.expected);
  }
}

}  // namespace
