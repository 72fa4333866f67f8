// Many names matched against the same few masks, as a report that leaves
// out some files does: the masks are looked at once, not for every name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// Whether any of the added masks matches a name, as MatchMask tells for
// each. A mask added twice is tried once; a mask that is a star and a tail
// with no other star ("*.PKT", "*.SU?") is a test of the name's last bytes.
class MaskSet {
 public:
  void Add(std::string_view mask);
  bool Matches(std::string_view name) const;

 private:
  std::vector<std::string> tails_;   // the tails of the "*TAIL" masks
  std::vector<std::string> others_;  // the masks MatchMask walks
};

}  // namespace quorvane
