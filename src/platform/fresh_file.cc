/*
 * Walks a list of candidate names until `create` settles the matter: only kInUse moves it on to
 * the next, so a refusal is final.
 */
#include "platform/fresh_file.h"

namespace quorvane {
namespace {

constexpr int kOtherNames = 99;

}  // namespace

bool CreateUnderFreeName(const std::string& path, const std::function<FreshFile(const std::string&)>& create,
                         std::string* chosen) {
  for (int n = 0; n <= kOtherNames; ++n) {
    const std::string name = n == 0 ? path : path + "." + std::to_string(n);
    switch (create(name)) {
      case FreshFile::kCreated:
        *chosen = name;
        return true;
      case FreshFile::kRefused:
        return false;
      case FreshFile::kInUse:
        break;
    }
  }
  // All 100 names are in use; `*chosen` is left untouched.
  return false;
}

}  // namespace quorvane
