// Whether the window's lines speak the configured language: a Russian log
// read with the English phrases (or the reverse) gives no sessions at all,
// so until the first line of the configured language the lines that hold a
// phrase of the other one are counted.
#pragma once

#include <string_view>

#include "analysis/phrase_sets.h"

namespace quorvane {

struct LanguageCheck {
  const LogPatternSet* own = nullptr;
  const LogPatternSet* other = nullptr;
  bool ownSeen = false;  // decided: the configured language is spoken
  int otherLines = 0;

  // The other language was heard and the configured one never.
  bool OtherLanguage() const { return !ownSeen && otherLines > 0; }
};

// Looks at one line of the window (only while undecided).
void NoteLanguage(std::string_view line, LanguageCheck& check);

}  // namespace quorvane
