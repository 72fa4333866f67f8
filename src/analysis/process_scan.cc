#include "analysis/line_parsers.h"

namespace quorvane {
namespace {

constexpr std::size_t kFirstScanColumn = 15;

void ScanWith(std::string_view text, LogAnalysis& analysis, const ProcessPhrases& prepared) {
  // The lowest column wins, and at one column the lowest slot.
  for (std::size_t column = kFirstScanColumn; column < text.size(); ++column) {
    if (!prepared.firstBytes[static_cast<unsigned char>(text[column])]) continue;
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
    prepared.phrases[slot] = processes[slot].phrase.view();
    if (!prepared.phrases[slot].empty())
      prepared.firstBytes[static_cast<unsigned char>(prepared.phrases[slot][0])] = true;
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
