#include "base/mask_set.h"

#include <algorithm>

#include "base/text_fields.h"

namespace quorvane {
namespace {

// A star followed by a star or a "?" matches nothing, and a lone star takes
// at least one character: only a star before another character takes any
// start of the name, which leaves the tail to stand at the name's end.
bool IsStarAndTail(std::string_view mask) {
  return mask.size() >= 2 && mask[0] == '*' && mask[1] != '?' && mask.find('*', 1) == std::string_view::npos;
}

bool EndMatches(std::string_view tail, std::string_view name) {
  if (name.size() < tail.size()) return false;
  const std::string_view end = name.substr(name.size() - tail.size());
  for (std::size_t i = 0; i < tail.size(); ++i)
    if (tail[i] != '?' && tail[i] != end[i]) return false;
  return true;
}

void AddOnce(std::vector<std::string>& list, std::string_view text) {
  if (std::find(list.begin(), list.end(), text) == list.end()) list.emplace_back(text);
}

}  // namespace

void MaskSet::Add(std::string_view mask) {
  mask = UpToZero(mask);
  if (IsStarAndTail(mask)) {
    AddOnce(tails_, mask.substr(1));
  } else {
    AddOnce(others_, mask);
  }
}

bool MaskSet::Matches(std::string_view name) const {
  name = UpToZero(name);
  for (const std::string& tail : tails_)
    if (EndMatches(tail, name)) return true;
  for (const std::string& mask : others_)
    if (MatchMask(mask, name)) return true;
  return false;
}

}  // namespace quorvane
