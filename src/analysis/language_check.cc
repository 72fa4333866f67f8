#include "analysis/language_check.h"

namespace quorvane {
namespace {

// The phrases that only a language's own log writes, and that every day of
// a working station has.
constexpr PhraseRole kTellingRoles[] = {PhraseRole::kIncomingCall, PhraseRole::kOutgoingCall,
                                        PhraseRole::kHandshakeFailure, PhraseRole::kHumanCaller,
                                        PhraseRole::kEnterTerminal};

bool Speaks(std::string_view line, const LogPatternSet& set) {
  for (const PhraseRole role : kTellingRoles) {
    if (line.find(set[role]) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

void NoteLanguage(std::string_view line, LanguageCheck& check) {
  if (check.ownSeen || check.own == nullptr || check.other == nullptr) return;
  if (Speaks(line, *check.own)) {
    check.ownSeen = true;
  } else if (Speaks(line, *check.other)) {
    ++check.otherLines;
  }
}

}  // namespace quorvane
