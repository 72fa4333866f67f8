#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "analysis/line_parsers.h"

namespace quorvane {
namespace {

// A phrase that holds a zero byte never stands in a text that ends at its
// first one.
void AddPhrase(BytePairs& pairs, std::string_view phrase, std::size_t group) {
  if (phrase.empty() || phrase.find('\0') != std::string_view::npos) return;
  // Nine phrases at the most: there is always room.
  pairs.Add(phrase[0], phrase.size() > 1 ? phrase[1] : '\0', phrase.size() == 1, group);
}

// Both as memcpy reads them from the text, so the order of bytes in a word
// does not matter.
void PrepareHead(std::string_view phrase, std::uint32_t& head, std::uint32_t& mask) {
  unsigned char bytes[4] = {};
  unsigned char counted[4] = {};
  for (std::size_t i = 0; i < phrase.size() && i < 4; ++i) {
    bytes[i] = static_cast<unsigned char>(phrase[i]);
    counted[i] = 0xFF;
  }
  std::memcpy(&head, bytes, sizeof head);
  std::memcpy(&mask, counted, sizeof mask);
}

void AddFirstByte(ByteSet& set, std::string_view phrase) {
  if (!phrase.empty()) set.Add(phrase[0]);
}

// A phrase looked for at the message column, in slot `k`: its first byte
// and its head.
void AddMessagePhrase(LinePhrases& prepared, std::size_t& k, std::string_view phrase) {
  if (phrase.empty()) return;
  AddFirstByte(prepared.messageFirst, phrase);
  PrepareHead(phrase, prepared.messageHead[k], prepared.messageHeadMask[k]);
  ++k;
}

}  // namespace

LinePhrases PrepareLinePhrases(const LogPatternSet& phrases, const std::array<UserProcess, kProcessSlots>* processes,
                               Isa isa) {
  LinePhrases prepared;
  prepared.isa = isa;
  for (const PhraseRole role :
       {PhraseRole::kPasswordProtected, PhraseRole::kPasswordMismatch, PhraseRole::kBadPassword})
    AddPhrase(prepared.pairs, phrases[role], kPasswordGroup);
  AddPhrase(prepared.pairs, phrases[PhraseRole::kUsingWord], kUsingGroup);
  std::size_t heads = 0;
  for (const PhraseRole role : {PhraseRole::kHandshakeFailure, PhraseRole::kHumanCaller, PhraseRole::kErrorlevel2,
                                PhraseRole::kErrorlevel0, PhraseRole::kEnterTerminal, PhraseRole::kLeaveTerminal})
    AddMessagePhrase(prepared, heads, phrases[role]);
  for (const std::string_view mark : kSentMarks) AddMessagePhrase(prepared, heads, mark);
  for (const std::string_view mark : kReceivedMarks) AddMessagePhrase(prepared, heads, mark);
  static_assert(LinePhrases::kMessageHeads >= 6 + std::size(kSentMarks) + std::size(kReceivedMarks));
  // An unused slot keeps its mask of zero: a head of 1 matches no word.
  for (; heads < LinePhrases::kMessageHeads; ++heads) prepared.messageHead[heads] = 1;
  AddFirstByte(prepared.callFirst, phrases[PhraseRole::kIncomingCall]);
  AddFirstByte(prepared.callFirst, phrases[PhraseRole::kOutgoingCall]);
  if (processes != nullptr) {
    for (std::size_t slot = 0; slot < kProcessSlots; ++slot) {
      prepared.processes[slot] = (*processes)[slot].phrase.view();
      PrepareHead(prepared.processes[slot], prepared.processHead[slot], prepared.processHeadMask[slot]);
      AddPhrase(prepared.pairs, prepared.processes[slot], kProcessGroup);
    }
  }
  return prepared;
}

std::size_t LineColumns::LowestBeyond(std::size_t group, std::size_t from) const {
  for (std::size_t base = from / kPairScanColumns * kPairScanColumns; base < text_.size(); base += kPairScanColumns) {
    const PairColumns window = FindPairColumns(text_.data() + base, text_.size() - base, phrases_.pairs, phrases_.isa);
    for (std::size_t word = 0; word < kPairScanWords; ++word) {
      const std::size_t at = base + 64 * word;
      std::uint64_t bits = window.group[group][word];
      if (from > at) bits = from - at >= 64 ? 0 : bits & (~std::uint64_t{0} << (from - at));
      if (bits != 0) return at + static_cast<std::size_t>(std::countr_zero(bits));
    }
  }
  return std::string_view::npos;
}

void ScanProcessPhrases(std::string_view text, LogAnalysis& analysis, const LineColumns& columns, std::size_t first) {
  if (analysis.processes == nullptr || text.size() <= kProcessFirstColumn) return;
  const LinePhrases& prepared = *analysis.linePhrases;
  // The lowest column wins, and at one column the lowest slot.
  for (std::size_t column = first; column != std::string_view::npos;
       column = columns.Lowest(kProcessGroup, column + 1)) {
    // The slots whose phrase may begin at the column, told from its first
    // four bytes for all slots at once: most columns leave none.
    static_assert(kProcessSlots < 32);
    std::uint32_t slots = (std::uint32_t{1} << kProcessSlots) - 1;
    if (column + 4 <= text.size()) {
      std::uint32_t head;
      std::memcpy(&head, text.data() + column, sizeof head);
      slots = 0;
      for (std::size_t slot = 0; slot < kProcessSlots; ++slot)
        slots |= static_cast<std::uint32_t>((head & prepared.processHeadMask[slot]) == prepared.processHead[slot])
                 << slot;
    }
    for (; slots != 0; slots &= slots - 1) {
      const auto slot = static_cast<std::size_t>(std::countr_zero(slots));
      if (!PhraseAt(text, prepared.processes[slot], column)) continue;
      // A refused row (the table is full) leaves nothing pending.
      if (SessionRecord* row = analysis.table->OpenRow(SessionKind::kProcess, text)) {
        row->address.Assign((*analysis.processes)[slot].name.view());
        analysis.pending[slot] = true;
      }
      return;
    }
  }
}

}  // namespace quorvane
