#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace quorvane::testing {

ScopedTempDir::ScopedTempDir(const std::string& base) {
  std::error_code ec;
  previous_ = std::filesystem::current_path(ec).string();
  // temp_directory_path throws when TMPDIR names no directory.
  const std::filesystem::path parent =
      base.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(base);
  std::string pattern = (parent / "quorvane-test-XXXXXX").string();
  // Thrown rather than reported, so that the test stops before it writes
  // anything into the directory it was started in.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary directory " + pattern);
  path_ = pattern;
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
