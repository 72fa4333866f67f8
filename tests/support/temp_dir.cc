#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

namespace quorvane::testing {
namespace {

// A new directory named `prefix` and six random characters under `parent`;
// its path, or "" when none could be made.
std::string MakeTempDirectory(const std::string& parent, const std::string& prefix) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = prefix;
    for (int i = 0; i < 6; ++i) name.push_back(kLetters[random() % (sizeof kLetters - 1)]);
    const std::filesystem::path path = std::filesystem::path(parent) / name;
    std::error_code ec;
    // Only a directory this call made counts: several suites may race.
    if (std::filesystem::create_directory(path, ec) && !ec) return path.string();
  }
  return "";
}

}  // namespace

ScopedTempDir::ScopedTempDir(const std::string& base) {
  std::error_code ec;
  previous_ = std::filesystem::current_path(ec).string();
  // temp_directory_path throws when TMPDIR names no directory.
  const std::filesystem::path parent =
      base.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(base);
  // Thrown rather than reported, so that the test stops before it writes
  // anything into the directory it was started in.
  path_ = MakeTempDirectory(parent.string(), "quorvane-test-");
  if (path_.empty()) throw std::runtime_error("cannot create a temporary directory in " + parent.string());
  std::filesystem::current_path(path_, ec);
  if (ec) {
    std::filesystem::remove_all(path_, ec);
    throw std::runtime_error("cannot enter " + path_);
  }
}

ScopedTempDir::~ScopedTempDir() {
  std::error_code ec;
  std::filesystem::current_path(previous_, ec);
  std::filesystem::remove_all(path_, ec);
}

void WriteFile(const std::filesystem::path& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << name.string();
}

std::string ReadFile(const std::filesystem::path& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileExists(const std::filesystem::path& name) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(name, ec));
}

std::string SourcePath(const std::string& relative) { return std::string(QUORVANE_SOURCE_DIR) + "/" + relative; }

}  // namespace quorvane::testing
