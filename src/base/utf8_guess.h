// Whether CP866 text is more likely UTF-8 (a file saved by a Linux editor).
#pragma once

#include <string_view>

namespace quorvane {

// A byte-order mark at the start, or two or more UTF-8 sequences of Cyrillic
// letters (D0 or D1 and a continuation byte): in CP866 they read as a box
// corner before a letter, which no text of this program holds.
bool LooksLikeUtf8(std::string_view text);

}  // namespace quorvane
