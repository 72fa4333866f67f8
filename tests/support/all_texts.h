// Every short text over a small alphabet, for tests that hold a matcher to
// a slower one on all of them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::testing {

// Every text of up to `length` characters over `alphabet`.
inline std::vector<std::string> AllTexts(std::string_view alphabet, std::size_t length) {
  std::vector<std::string> texts = {""};
  for (std::size_t from = 0; from < texts.size(); ++from) {
    if (texts[from].size() == length) continue;
    for (char c : alphabet) texts.push_back(texts[from] + c);
  }
  return texts;
}

}  // namespace quorvane::testing
