#include <cstdint>

#include "analysis/line_parsers.h"

namespace quorvane {
namespace {

constexpr std::size_t kFirstScanColumn = 15;

void ScanWith(std::string_view text, LogAnalysis& analysis, const ProcessPhrases& prepared) {
  // The lowest column wins, and at one column the lowest slot. A column
  // whose two bytes begin no phrase is passed at once; the last column has
  // no second byte and is tried with a zero one.
  const std::size_t size = text.size();
  for (std::size_t column = kFirstScanColumn; column < size; ++column) {
    const unsigned char first = static_cast<unsigned char>(text[column]);
    const unsigned char second = column + 1 < size ? static_cast<unsigned char>(text[column + 1]) : 0;
    if (!prepared.BeginsPair(first, second)) continue;
    for (std::size_t slot = 0; slot < kProcessSlots; ++slot) {
      if (!PhraseAt(text, prepared.phrases[slot], column)) continue;
      // A refused row (the table is full) leaves nothing pending.
      if (SessionRecord* row = analysis.table->OpenRow(SessionKind::kProcess, text)) {
        row->address.Assign((*analysis.processes)[slot].name.view());
        analysis.pending[slot] = true;
      }
      return;
    }
  }
}

}  // namespace

ProcessPhrases PrepareProcessPhrases(const std::array<UserProcess, kProcessSlots>& processes) {
  ProcessPhrases prepared;
  for (std::size_t slot = 0; slot < processes.size(); ++slot) {
    const std::string_view phrase = processes[slot].phrase.view();
    prepared.phrases[slot] = phrase;
    if (phrase.empty()) continue;
    const unsigned first = static_cast<unsigned char>(phrase[0]);
    for (unsigned second = 0; second < 256; ++second) {
      if (phrase.size() > 1 && second != static_cast<unsigned char>(phrase[1])) continue;
      const unsigned pair = first * 256 + second;
      prepared.pairs[pair / 64] |= std::uint64_t{1} << (pair % 64);
    }
  }
  return prepared;
}

void ScanProcessPhrases(std::string_view text, LogAnalysis& analysis) {
  if (analysis.processes == nullptr || text.size() <= kFirstScanColumn) return;
  if (analysis.processPhrases == nullptr) {
    const ProcessPhrases prepared = PrepareProcessPhrases(*analysis.processes);
    ScanWith(text, analysis, prepared);
  } else {
    ScanWith(text, analysis, *analysis.processPhrases);
  }
}

}  // namespace quorvane
