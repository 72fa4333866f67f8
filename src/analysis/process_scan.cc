#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

#include "analysis/line_parsers.h"

namespace quorvane {
namespace {

constexpr std::size_t kFirstScanColumn = 15;

// Bit i set where the byte at `from` + i (of at most 64 from there) is the
// first byte of some phrase.
std::uint64_t CandidateColumns(std::string_view text, std::size_t from, const ProcessPhrases& prepared) {
  const std::size_t count = text.size() - from < 64 ? text.size() - from : 64;
#if defined(__SSE2__) || defined(_M_X64)
  // Through a copy padded with zero bytes, which begin no phrase, so that
  // whole blocks of 16 are compared and nothing past the text is read.
  alignas(16) char block[64] = {};
  std::memcpy(block, text.data() + from, count);
  std::uint64_t found = 0;
  for (std::size_t i = 0; i < count; i += 16) {
    const __m128i bytes = _mm_load_si128(reinterpret_cast<const __m128i*>(block + i));
    __m128i hits = _mm_setzero_si128();
    for (const char first : prepared.firstBytes) hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(first)));
    found |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(hits))} << i;
  }
  // The padding matches the zero byte of an empty phrase.
  return count == 64 ? found : found & ((std::uint64_t{1} << count) - 1);
#else
  std::uint64_t found = 0;
  for (std::size_t i = 0; i < count; ++i)
    for (const char first : prepared.firstBytes)
      if (first != '\0' && text[from + i] == first) found |= std::uint64_t{1} << i;
  return found;
#endif
}

void ScanWith(std::string_view text, LogAnalysis& analysis, const ProcessPhrases& prepared) {
  // The lowest column wins, and at one column the lowest slot. Only columns
  // that hold a phrase's first byte and whose two bytes begin some phrase
  // are tried; the last column has no second byte and is tried with a zero
  // one.
  const std::size_t size = text.size();
  for (std::size_t block = kFirstScanColumn; block < size; block += 64) {
    for (std::uint64_t columns = CandidateColumns(text, block, prepared); columns != 0; columns &= columns - 1) {
      const std::size_t column = block + static_cast<std::size_t>(std::countr_zero(columns));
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
}

}  // namespace

ProcessPhrases PrepareProcessPhrases(const std::array<UserProcess, kProcessSlots>& processes) {
  ProcessPhrases prepared;
  for (std::size_t slot = 0; slot < processes.size(); ++slot) {
    const std::string_view phrase = processes[slot].phrase.view();
    prepared.phrases[slot] = phrase;
    if (phrase.empty()) continue;
    prepared.firstBytes[slot] = phrase[0];
    const unsigned first = static_cast<unsigned char>(phrase[0]);
    for (unsigned second = 0; second < 256; ++second) {
      if (phrase.size() > 1 && second != static_cast<unsigned char>(phrase[1])) continue;
      const unsigned pair = first * 256 + second;
      prepared.pairs[pair / 64] |= std::uint64_t{1} << (pair % 64);
    }
  }
  return prepared;
}

void ScanProcessPhrases(std::string_view text, LogAnalysis& analysis, const ProcessPhrases& processPhrases) {
  if (analysis.processes == nullptr || text.size() <= kFirstScanColumn) return;
  ScanWith(text, analysis, processPhrases);
}

}  // namespace quorvane
