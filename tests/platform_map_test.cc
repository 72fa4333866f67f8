// The map of the platform layer names every file of the folder, so that a
// new service or variant cannot go in without its row.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace quorvane {
namespace {

TEST(PlatformMap, NamesEveryHeaderAndEveryVariant) {
  const std::string map = testing::ReadFile(testing::SourcePath("src/platform/README.md"));
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(testing::SourcePath("src/platform"))) {
    const std::string name = entry.path().filename().string();
    const bool test = name.size() > 8 && name.compare(name.size() - 8, 8, "_test.cc") == 0;
    if (test || (entry.path().extension() != ".h" && entry.path().extension() != ".cc")) continue;
    ++files;
    EXPECT_NE(std::string::npos, map.find("`" + name + "`")) << name << " is missing from src/platform/README.md";
  }
  EXPECT_GT(files, 30);
}

}  // namespace
}  // namespace quorvane
