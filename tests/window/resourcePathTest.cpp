// Finding resource files: the working folder first, then the folders of the
// program; a missing file or a path that does not fit is never used.
#include "pelmo-gtk/resourcePath.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

TEST(WindowResources, foundWhereverTheProgramStarts) {
  char previous[PATH_MAX];
  ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
  char pattern[] = "/tmp/fyrelResXXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  ASSERT_EQ(chdir(folder.c_str()), 0);

  // Not in the working folder: the face picture of the build is found.
  char path[PATH_MAX];
  ASSERT_TRUE(resourceFilePath("res/Fyrel.png", path, sizeof(path)));
  EXPECT_NE(strcmp(path, "res/Fyrel.png"), 0);
  EXPECT_EQ(access(path, R_OK), 0) << path;
  const std::string suffix = "/res/Fyrel.png";
  EXPECT_EQ(std::string(path).substr(strlen(path) - suffix.size()), suffix);

  // In the working folder: that one.
  std::filesystem::create_directory(folder + "/res");
  std::ofstream(folder + "/res/Fyrel.png") << "x";
  ASSERT_TRUE(resourceFilePath("res/Fyrel.png", path, sizeof(path)));
  EXPECT_STREQ(path, "res/Fyrel.png");

  // Nowhere: the name itself, and false.
  EXPECT_FALSE(resourceFilePath("res/noSuchPicture.png", path, sizeof(path)));
  EXPECT_STREQ(path, "res/noSuchPicture.png");

  // A path that does not fit is refused, not cut.
  char small[8];
  EXPECT_FALSE(resourceFilePath("res/Fyrel.png", small, sizeof(small)));
  EXPECT_STREQ(small, "");

  EXPECT_EQ(chdir(previous), 0);
  std::filesystem::remove_all(folder);
}

} // namespace
