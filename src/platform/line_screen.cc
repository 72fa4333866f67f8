#include "platform/line_screen.h"

#include <bit>

#include "base/text_fields.h"
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace quorvane {
namespace {

constexpr std::size_t kBlock = 64;

// The screen of one block of 64 bytes: its LFs, its lone CRs, and the bytes that
// begin two digits the screen passes over. The byte after the block counts
// for the pair that starts at its last byte.
struct BlockScreen {
  std::uint64_t lf;
  std::uint64_t loneCr;  // CRs not right before an LF
  std::uint64_t passed;
};

// The digit pairs that a screen keeps, as bytes; zero bytes keep nothing,
// since a zero byte is no digit.
struct KeptPairs {
  char first[2];
  char second[2];
};

KeptPairs PairsOf(const LineScreen& screen) {
  KeptPairs pairs{};
  for (int k = 0; k < 2; ++k) {
    const int value = screen.keep[k];
    if (value < 0 || value > 99) continue;
    pairs.first[k] = static_cast<char>('0' + value / 10);
    pairs.second[k] = static_cast<char>('0' + value % 10);
  }
  return pairs;
}

struct PlainScreen {
  BlockScreen operator()(const char* block, const KeptPairs& keep) const {
    BlockScreen s{0, 0, 0};
    for (std::size_t i = 0; i < kBlock; ++i) {
      const char c = block[i];
      const char n = block[i + 1];
      const std::uint64_t bit = std::uint64_t{1} << i;
      if (c == '\n') s.lf |= bit;
      if (c == '\r' && n != '\n') s.loneCr |= bit;
      const bool kept = (c == keep.first[0] && n == keep.second[0]) || (c == keep.first[1] && n == keep.second[1]);
      if (IsDigit(c) && IsDigit(n) && !kept) s.passed |= bit;
    }
    return s;
  }
};

// The masks of the bytes at i + 1, out of the masks at i and the byte after
// the block.
std::uint64_t Next(std::uint64_t mask, bool after) { return (mask >> 1) | (std::uint64_t{after} << 63); }

#if defined(__GNUC__) && defined(__x86_64__)
struct Avx512Screen {
  [[gnu::target("avx512bw")]] BlockScreen operator()(const char* block, const KeptPairs& keep) const {
    // The bytes at i and, from a second load, at i + 1.
    const __m512i v = _mm512_loadu_si512(block);
    const __m512i w = _mm512_loadu_si512(block + 1);
    const __m512i zero = _mm512_set1_epi8('0');
    const __m512i nine = _mm512_set1_epi8(9);
    std::uint64_t passed =
        _mm512_cmple_epu8_mask(_mm512_sub_epi8(v, zero), nine) & _mm512_cmple_epu8_mask(_mm512_sub_epi8(w, zero), nine);
    for (int k = 0; k < 2; ++k) {
      passed &= ~(_mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(keep.first[k])) &
                  _mm512_cmpeq_epi8_mask(w, _mm512_set1_epi8(keep.second[k])));
    }
    const __m512i lf = _mm512_set1_epi8('\n');
    return {_mm512_cmpeq_epi8_mask(v, lf),
            _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('\r')) & ~_mm512_cmpeq_epi8_mask(w, lf), passed};
  }
};

struct Avx2Screen {
  [[gnu::target("avx2")]] static std::uint64_t Mask(__m256i low, __m256i high) {
    return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(low))} |
           (std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32);
  }
  [[gnu::target("avx2")]] static std::uint64_t Equal(__m256i low, __m256i high, char c) {
    const __m256i x = _mm256_set1_epi8(c);
    return Mask(_mm256_cmpeq_epi8(low, x), _mm256_cmpeq_epi8(high, x));
  }
  [[gnu::target("avx2")]] BlockScreen operator()(const char* block, const KeptPairs& keep) const {
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32));
    const char after = block[kBlock];
    const __m256i zero = _mm256_set1_epi8('0');
    const __m256i nine = _mm256_set1_epi8(9);
    const __m256i lowDigits = _mm256_sub_epi8(low, zero);
    const __m256i highDigits = _mm256_sub_epi8(high, zero);
    const std::uint64_t digit = Mask(_mm256_cmpeq_epi8(_mm256_min_epu8(lowDigits, nine), lowDigits),
                                     _mm256_cmpeq_epi8(_mm256_min_epu8(highDigits, nine), highDigits));
    std::uint64_t passed = digit & Next(digit, IsDigit(after));
    for (int k = 0; k < 2; ++k) {
      const std::uint64_t a = Equal(low, high, keep.first[k]);
      const std::uint64_t b = Equal(low, high, keep.second[k]);
      passed &= ~(a & Next(b, after == keep.second[k]));
    }
    const std::uint64_t lf = Equal(low, high, '\n');
    return {lf, Equal(low, high, '\r') & ~Next(lf, after == '\n'), passed};
  }
};
#endif

// Whether every later piece of the long line from `start` to its LF at `lf`
// begins where the screen can tell that it holds no kept day: two digits
// that are not kept, or a byte that cannot begin a number (a day of 0, kept
// only when 0 is). The line holds no CR but right before its LF, so its
// pieces begin every `maxChars` bytes; a piece that is the line end alone
// is not passed over.
bool RestPassed(const char* buffer, std::size_t start, std::size_t lf, std::size_t maxChars, const KeptPairs& keep) {
  const bool zeroKept =
      (keep.first[0] == '0' && keep.second[0] == '0') || (keep.first[1] == '0' && keep.second[1] == '0');
  for (std::size_t at = start + maxChars; at <= lf; at += maxChars) {
    const char c = buffer[at];
    const char n = buffer[at + 1];
    if (IsDigit(c) && IsDigit(n)) {
      if ((c == keep.first[0] && n == keep.second[0]) || (c == keep.first[1] && n == keep.second[1])) return false;
      continue;
    }
    if (MayBeginNumber(c) || zeroKept) return false;
  }
  return true;
}

// See TextReader::SkipScreenedLines. `end` is the number of bytes buffered;
// every block looked at has its next byte buffered too.
template <typename Screen>
std::size_t SkipLines(const char* buffer, std::size_t end, std::int64_t bufferStart, std::size_t from,
                      std::size_t maxChars, const KeptPairs& keep, std::int64_t before, Screen screen) {
  std::size_t lineStart = from;  // the line in progress, passed over once it ends
  // Blocks from `base` on, as long as the byte after each is buffered and
  // each ends before `before`.
  std::size_t base = from / kBlock * kBlock;
  const std::int64_t beforeHere = before - bufferStart - static_cast<std::int64_t>(kBlock);
  if (beforeHere <= 0) return from;
  std::size_t limit = end > kBlock ? end - kBlock : 0;
  if (static_cast<std::uint64_t>(beforeHere) < limit) limit = static_cast<std::size_t>(beforeHere);
  std::uint64_t live = ~std::uint64_t{0} << (from % kBlock);  // the bytes from `from` on
  std::uint64_t startBit = std::uint64_t{1} << (from % kBlock);
  for (; base < limit; base += kBlock) {
    const BlockScreen s = screen(buffer + base, keep);
    const std::uint64_t lf = s.lf & live;
    // Every line that starts in the block is passed over by the screen, and
    // no CR stands but right before an LF.
    const std::uint64_t starts = (lf << 1) | startBit;
    if (((starts & ~s.passed) | s.loneCr) & live) break;
    // The first LF ends the line in progress, which may be longer than a
    // piece; the others end lines shorter than a block.
    if (lf != 0) {
      const std::size_t firstLf = base + static_cast<std::size_t>(std::countr_zero(lf));
      if (firstLf - lineStart >= maxChars && !RestPassed(buffer, lineStart, firstLf, maxChars, keep)) break;
      lineStart = base + kBlock - static_cast<std::size_t>(std::countl_zero(lf));
    }
    startBit = lf >> 63;
    live = ~std::uint64_t{0};
  }
  return lineStart;
}

#if defined(__GNUC__) && defined(__x86_64__)
// Flattened, so that the screen is inlined into the loop.
[[gnu::target("avx512bw"), gnu::flatten]] std::size_t SkipLinesAvx512(const char* buffer, std::size_t end,
                                                                      std::int64_t bufferStart, std::size_t from,
                                                                      std::size_t maxChars, const KeptPairs& keep,
                                                                      std::int64_t before) {
  return SkipLines(buffer, end, bufferStart, from, maxChars, keep, before, Avx512Screen{});
}

[[gnu::target("avx2"), gnu::flatten]] std::size_t SkipLinesAvx2(const char* buffer, std::size_t end,
                                                                std::int64_t bufferStart, std::size_t from,
                                                                std::size_t maxChars, const KeptPairs& keep,
                                                                std::int64_t before) {
  return SkipLines(buffer, end, bufferStart, from, maxChars, keep, before, Avx2Screen{});
}
#endif

}  // namespace

bool HasScreenPath(ScreenPath path) {
#if defined(__GNUC__) && defined(__x86_64__)
  if (path == ScreenPath::kAvx2) return __builtin_cpu_supports("avx2");
#else
  if (path == ScreenPath::kAvx2) return false;
#endif
  return true;
}

std::size_t PassScreenedLines(const char* buffer, std::size_t end, std::int64_t bufferStart, std::size_t from,
                              std::size_t maxChars, const LineScreen& screen, std::int64_t before, ScreenPath path) {
  if (maxChars < kBlock) return from;
  const KeptPairs keep = PairsOf(screen);
#if defined(__GNUC__) && defined(__x86_64__)
  static const bool avx512 = __builtin_cpu_supports("avx512bw");
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (path == ScreenPath::kFastest && avx512)
    return SkipLinesAvx512(buffer, end, bufferStart, from, maxChars, keep, before);
  if ((path == ScreenPath::kFastest || path == ScreenPath::kAvx2) && avx2)
    return SkipLinesAvx2(buffer, end, bufferStart, from, maxChars, keep, before);
#endif
  return SkipLines(buffer, end, bufferStart, from, maxChars, keep, before, PlainScreen{});
}

}  // namespace quorvane
