// The fuzzers' kept findings and hand-written seeds, fed through the entry
// points the fuzz targets use, so that a fault once found stays mended.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/entry_points.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

using testing::ReadFile;
using testing::SourcePath;

// The files of a folder of the source tree, in name order; none when the
// folder does not exist.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(SourcePath(folder), ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file()) files.push_back(it->path().string());
  std::sort(files.begin(), files.end());
  return files;
}

// A target that is fed nothing would pass whatever its entry point does.
void FeedEveryFile(const std::string& target, std::string (*feed)(std::string_view)) {
  int fed = 0;
  for (const std::string& folder : {"fuzz/regressions/" + target, "fuzz/seeds/" + target}) {
    for (const std::string& path : FilesIn(folder)) {
      EXPECT_EQ("", feed(ReadFile(path))) << path;
      ++fed;
    }
  }
  EXPECT_GT(fed, 0) << "nothing to feed: fuzz/seeds/" << target << " holds no seed";
}

TEST(FuzzRegressions, LogRun) { FeedEveryFile("log_run", fuzz::FeedLogRun); }
TEST(FuzzRegressions, Config) { FeedEveryFile("config", fuzz::FeedConfig); }
TEST(FuzzRegressions, BbsLog) { FeedEveryFile("bbs_log", fuzz::FeedBbsLog); }
TEST(FuzzRegressions, Scratch) { FeedEveryFile("scratch", fuzz::FeedScratch); }
TEST(FuzzRegressions, Options) { FeedEveryFile("options", fuzz::FeedOptions); }
TEST(FuzzRegressions, Mask) { FeedEveryFile("mask", fuzz::FeedMask); }
TEST(FuzzRegressions, ScanPaths) { FeedEveryFile("scan_paths", fuzz::FeedScanPaths); }
TEST(FuzzRegressions, PackSplit) { FeedEveryFile("pack_split", fuzz::FeedPackSplit); }

}  // namespace
}  // namespace quorvane
