#include "analysis/line_parsers.h"

namespace quorvane {
namespace {

constexpr std::size_t kFirstScanColumn = 15;

}  // namespace

void ScanProcessPhrases(std::string_view text, LogAnalysis& analysis) {
  if (analysis.processes == nullptr || text.size() <= kFirstScanColumn) return;
  const std::array<UserProcess, kProcessSlots>& processes = *analysis.processes;
  // The phrases' lengths and first bytes once a line, not once a column.
  std::array<std::string_view, kProcessSlots> phrases;
  bool firstBytes[256] = {};
  for (std::size_t slot = 0; slot < processes.size(); ++slot) {
    phrases[slot] = processes[slot].phrase.view();
    if (!phrases[slot].empty()) firstBytes[static_cast<unsigned char>(phrases[slot][0])] = true;
  }
  // The lowest column wins, and at one column the lowest slot.
  for (std::size_t column = kFirstScanColumn; column < text.size(); ++column) {
    if (!firstBytes[static_cast<unsigned char>(text[column])]) continue;
    for (std::size_t slot = 0; slot < processes.size(); ++slot) {
      if (!PhraseAt(text, phrases[slot], column)) continue;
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
