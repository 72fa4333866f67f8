#include "analysis/line_parsers.h"

namespace quorvane {
namespace {

constexpr std::size_t kFirstScanColumn = 15;

}  // namespace

void ScanProcessPhrases(std::string_view text, LogAnalysis& analysis) {
  if (analysis.processes == nullptr) return;
  const std::array<UserProcess, kProcessSlots>& processes = *analysis.processes;
  // The lowest column wins, and at one column the lowest slot.
  for (std::size_t column = kFirstScanColumn; column < text.size(); ++column) {
    for (std::size_t slot = 0; slot < processes.size(); ++slot) {
      const std::string_view phrase = processes[slot].phrase.view();
      if (phrase.empty() || text[column] != phrase[0] || !PhraseAt(text, phrase, column)) continue;
      // A refused row (the table is full) leaves nothing pending.
      if (SessionRecord* row = analysis.table->OpenRow(SessionKind::kProcess, text)) {
        row->address.Assign(processes[slot].name.view());
        analysis.pending[slot] = true;
      }
      return;
    }
  }
}

}  // namespace quorvane
