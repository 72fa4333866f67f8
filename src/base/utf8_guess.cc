/*
 * Scans adjacent bytes for Cyrillic pairs and stops at the second one found.
 */
#include "base/utf8_guess.h"

namespace quorvane {

bool LooksLikeUtf8(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") return true;
  int cyrillic = 0;
  // Comparing i + 1, not size() - 1, cannot wrap on empty text.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const auto next = static_cast<unsigned char>(text[i + 1]);
    if ((lead == 0xD0 || lead == 0xD1) && next >= 0x80 && next <= 0xBF) {
      if (++cyrillic >= 2) return true;
      ++i;
    }
  }
  return false;
}

}  // namespace quorvane
