#include "platform/line_screen.h"

#include <bit>
#include <cstring>
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

#include "base/text_fields.h"
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace quorvane {
namespace {

constexpr std::size_t kBlock = 64;
constexpr std::size_t kPrefixChars = kLinePrefixChars;

// The screen of one block of 64 bytes: its LFs, its lone CRs, and the bytes that
// begin two digits the screen passes over. The byte after the block counts
// for the pair that starts at its last byte.
struct BlockScreen {
  std::uint64_t lf;
  std::uint64_t loneCr;  // CRs not right before an LF
  std::uint64_t passed;
};

// The digit pairs that a screen keeps, as bytes; zero bytes keep nothing,
// since a zero byte is no digit. A screen of dates keeps no pair: the
// vectors find the lines that begin with two digits, and their dates are
// judged one line at a time.
struct KeptPairs {
  char first[2];
  char second[2];
  const KeptDates* dates;
};

KeptPairs PairsOf(const LineScreen& screen) {
  KeptPairs pairs{};
  pairs.dates = screen.dates;
  if (screen.dates != nullptr) return pairs;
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

// The pairs are judged in the vector domain, out of the bytes at i and, from
// a second load, at i + 1, so that each half of the block takes three mask
// moves: LFs, lone CRs, passed pairs.
struct Avx2Screen {
  [[gnu::target("avx2")]] static std::uint64_t Mask(__m256i low, __m256i high) {
    return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(low))} |
           (std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32);
  }
  struct Half {
    __m256i lf, loneCr, passed;
  };
  [[gnu::target("avx2")]] static Half Judge(const char* at, const KeptPairs& keep) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 1));
    const __m256i zero = _mm256_set1_epi8('0');
    const __m256i nine = _mm256_set1_epi8(9);
    const __m256i dv = _mm256_sub_epi8(v, zero);
    const __m256i dw = _mm256_sub_epi8(w, zero);
    __m256i passed = _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_min_epu8(dv, nine), dv),
                                      _mm256_cmpeq_epi8(_mm256_min_epu8(dw, nine), dw));
    for (int k = 0; k < 2; ++k) {
      const __m256i kept = _mm256_and_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8(keep.first[k])),
                                            _mm256_cmpeq_epi8(w, _mm256_set1_epi8(keep.second[k])));
      passed = _mm256_andnot_si256(kept, passed);
    }
    const __m256i lf = _mm256_set1_epi8('\n');
    return {_mm256_cmpeq_epi8(v, lf),
            _mm256_andnot_si256(_mm256_cmpeq_epi8(w, lf), _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\r'))), passed};
  }
  [[gnu::target("avx2")]] BlockScreen operator()(const char* block, const KeptPairs& keep) const {
    const Half low = Judge(block, keep);
    const Half high = Judge(block + 32, keep);
    return {Mask(low.lf, high.lf), Mask(low.loneCr, high.loneCr), Mask(low.passed, high.passed)};
  }
};
#endif

#if defined(__SSE2__) || defined(_M_X64)
// 16 bytes at a time, with what every x86-64 processor has, judged in the
// vector domain out of the bytes at i and, from a second load, at i + 1;
// both kept days are usually one.
struct Sse2Screen {
  static std::uint64_t Bits(__m128i a) { return static_cast<unsigned>(_mm_movemask_epi8(a)); }
  BlockScreen operator()(const char* block, const KeptPairs& keep) const {
    const bool twoDays = keep.first[0] != keep.first[1] || keep.second[0] != keep.second[1];
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i nine = _mm_set1_epi8(9);
    const __m128i lfs = _mm_set1_epi8('\n');
    const __m128i crs = _mm_set1_epi8('\r');
    const __m128i f0 = _mm_set1_epi8(keep.first[0]);
    const __m128i s0 = _mm_set1_epi8(keep.second[0]);
    const __m128i f1 = _mm_set1_epi8(keep.first[1]);
    const __m128i s1 = _mm_set1_epi8(keep.second[1]);
    BlockScreen s{0, 0, 0};
    for (unsigned i = 0; i < kBlock; i += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + i));
      const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + i + 1));
      const __m128i dv = _mm_sub_epi8(v, zero);
      const __m128i dw = _mm_sub_epi8(w, zero);
      __m128i kept = _mm_and_si128(_mm_cmpeq_epi8(v, f0), _mm_cmpeq_epi8(w, s0));
      if (twoDays) kept = _mm_or_si128(kept, _mm_and_si128(_mm_cmpeq_epi8(v, f1), _mm_cmpeq_epi8(w, s1)));
      const __m128i digits =
          _mm_and_si128(_mm_cmpeq_epi8(_mm_min_epu8(dv, nine), dv), _mm_cmpeq_epi8(_mm_min_epu8(dw, nine), dw));
      s.passed |= Bits(_mm_andnot_si128(kept, digits)) << i;
      s.lf |= Bits(_mm_cmpeq_epi8(v, lfs)) << i;
      s.loneCr |= Bits(_mm_andnot_si128(_mm_cmpeq_epi8(w, lfs), _mm_cmpeq_epi8(v, crs))) << i;
    }
    return s;
  }
};
#endif

// Whether the text at `at`, which begins with two digits, begins with a
// plain date that `dates` does not keep: the day and month columns that the
// window filter reads without falling back to its slow field reading.
bool DatePassed(const char* at, const KeptDates& dates) {
  if (at[2] == '\0' || at[2] == '\n' || !IsDigit(at[3]) || !IsDigit(at[4])) return false;
  const int day = (at[0] - '0') * 10 + (at[1] - '0');
  const int month = (at[3] - '0') * 10 + (at[4] - '0');
  return month > 12 || day > 31 || ((dates.days[month] >> day) & 1U) == 0;
}

// Whether each line that starts at a bit of `starts` in the block (all of
// them begin with two digits) begins with a date that `dates` passes over.
bool StartsPassed(const char* block, std::uint64_t starts, const KeptDates& dates) {
  for (; starts != 0; starts &= starts - 1)
    if (!DatePassed(block + std::countr_zero(starts), dates)) return false;
  return true;
}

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
      if (keep.dates != nullptr) {
        if (!DatePassed(buffer + at, *keep.dates)) return false;
        continue;
      }
      if ((c == keep.first[0] && n == keep.second[0]) || (c == keep.first[1] && n == keep.second[1])) return false;
      continue;
    }
    if (MayBeginNumber(c) || zeroKept) return false;
  }
  return true;
}

// Whether the line at `at` begins with what the screen passes over.
bool BeginsPassed(const char* at, const KeptPairs& keep) {
  if (!IsDigit(at[0]) || !IsDigit(at[1])) return false;
  if (keep.dates != nullptr) return DatePassed(at, *keep.dates);
  return (at[0] != keep.first[0] || at[1] != keep.second[0]) && (at[0] != keep.first[1] || at[1] != keep.second[1]);
}

// Where the precise loop stands between blocks: the line in progress, passed
// over once it ends; the bytes of the block to look at; and the bit of the
// line that starts at the block's first byte, if one does.
struct Passing {
  std::size_t lineStart;
  std::uint64_t live;
  std::uint64_t startBit;
};

// One block from `base` looked at the precise way: false where the screen
// stops, with `at.lineStart` the line not passed over.
template <typename Screen>
bool PassBlock(const char* buffer, std::size_t base, std::size_t maxChars, const KeptPairs& keep, Screen screen,
               Passing& at) {
  const BlockScreen s = screen(buffer + base, keep);
  const std::uint64_t lf = s.lf & at.live;
  // Every line that starts in the block is passed over by the screen, and
  // no CR stands but right before an LF.
  const std::uint64_t starts = (lf << 1) | at.startBit;
  if (((starts & ~s.passed) | s.loneCr) & at.live) return false;
  if (keep.dates != nullptr && !StartsPassed(buffer + base, starts, *keep.dates)) return false;
  // The first LF ends the line in progress, which may be longer than a
  // piece; the others end lines shorter than a block.
  if (lf != 0) {
    const std::size_t firstLf = base + static_cast<std::size_t>(std::countr_zero(lf));
    if (firstLf - at.lineStart >= maxChars && !RestPassed(buffer, at.lineStart, firstLf, maxChars, keep)) return false;
    at.lineStart = base + kBlock - static_cast<std::size_t>(std::countl_zero(lf));
  }
  at.startBit = lf >> 63;
  at.live = ~std::uint64_t{0};
  return true;
}

// No quick loop: every block is looked at the precise way.
struct NoQuickBlocks {
  static constexpr bool kUsed = false;
};

// The blocks from `base` (not the first: the kernels read the byte before
// each) up to `limit` that the precise way surely passes over: those in
// which `mayStop(block, &lf)`, which also gives the block's LFs, finds no
// line start that the screen surely passes and no lone CR, and whose first
// LF does not end a line longer than a piece whose later pieces the screen
// would not pass; a kernel that is not `usable` passes none. `run` is the
// count of bytes from the line in progress to `base`, and to the block
// returned: the first not passed over. The line in progress is known only
// by `run`, so no line start has to be carried from block to block.
template <typename Kernel>
std::size_t PassQuickly(const char* buffer, std::size_t base, std::size_t limit, std::size_t maxChars,
                        const KeptPairs& keep, std::size_t* run, const Kernel& mayStop) {
  if (!mayStop.usable || mayStop.EntryStops(buffer + base)) return base;
  std::size_t r = *run;
  for (; base < limit; base += kBlock) {
    std::uint64_t lf;
    if (mayStop(buffer + base, &lf)) break;
    const std::size_t firstLf = base + static_cast<std::size_t>(std::countr_zero(lf));
    if (lf != 0 && firstLf - (base - r) >= maxChars && !RestPassed(buffer, base - r, firstLf, maxChars, keep)) break;
    r = lf != 0 ? static_cast<std::size_t>(std::countl_zero(lf)) : r + kBlock;
  }
  *run = r;
  return base;
}

// See TextReader::SkipScreenedLines. `end` is the number of bytes buffered;
// every block looked at has its next byte buffered too. Where `quick` is
// used, `quick(line, keep)` makes the kernel of PassQuickly for the run of
// lines that the line in progress begins; the blocks it does not pass are
// looked at the precise way.
template <typename Screen, typename Quick>
std::size_t SkipLines(const char* buffer, std::size_t end, std::int64_t bufferStart, std::size_t from,
                      std::size_t maxChars, const KeptPairs& keep, std::int64_t before, Screen screen,
                      const Quick& quick) {
  // Blocks from `base` on, as long as the byte after each is buffered and
  // each ends before `before`.
  std::size_t base = from / kBlock * kBlock;
  const std::int64_t beforeHere = before - bufferStart - static_cast<std::int64_t>(kBlock);
  if (beforeHere <= 0) return from;
  std::size_t limit = end > kBlock ? end - kBlock : 0;
  if (static_cast<std::uint64_t>(beforeHere) < limit) limit = static_cast<std::size_t>(beforeHere);
  // The first block, from `from` on.
  Passing at{from, ~std::uint64_t{0} << (from % kBlock), std::uint64_t{1} << (from % kBlock)};
  if (base >= limit || !PassBlock(buffer, base, maxChars, keep, screen, at)) return at.lineStart;
  for (base += kBlock; base < limit; base += kBlock) {
    if constexpr (Quick::kUsed) {
      std::size_t run = base - at.lineStart;
      base = PassQuickly(buffer, base, limit, maxChars, keep, &run, quick(buffer + at.lineStart, keep));
      at.lineStart = base - run;
      if (base >= limit) break;
      at.startBit = buffer[base - 1] == '\n' ? 1 : 0;
    }
    if (!PassBlock(buffer, base, maxChars, keep, screen, at)) break;
  }
  return at.lineStart;
}

#if defined(__GNUC__) && defined(__x86_64__)
// The blocks in which every line begins with the same `kPrefix` bytes as
// `begins`, the start of a line that the screen passes: a log's lines come
// in long runs of one date, and a block of them is told from the others
// with fewer instructions than the pairs take.
template <std::size_t kPrefix>
struct Avx512RunBlocks {
  bool usable;  // whether the screen passes the prefix
  __m512i one, lfs, crs, prefix[kPrefix];
  [[gnu::target("avx512bw")]] Avx512RunBlocks(const char* begins, const KeptPairs& keep)
      : usable(BeginsPassed(begins, keep)),
        one(_mm512_set1_epi8(1)),
        lfs(_mm512_set1_epi8('\n')),
        crs(_mm512_set1_epi8('\r')) {
    for (std::size_t k = 0; k < kPrefix; ++k) prefix[k] = _mm512_set1_epi8(begins[k]);
  }
  // Each block's own line starts are judged in it.
  static bool EntryStops(const char*) { return false; }
  [[gnu::target("avx512bw")]] bool operator()(const char* block, std::uint64_t* lf) const {
    const __m512i p = _mm512_loadu_si512(block - 1);
    const __m512i v = _mm512_loadu_si512(block);
    const __m512i w = _mm512_loadu_si512(block + 1);
    // Each test is 1 where it holds, 0 where not: the truth tables of
    // _mm512_ternarylogic_epi64 for its operands a, b, c combine them.
    constexpr int kAOrBXorC = 0xF6, kAAndBThenOrC = 0xEA;
    // Zero where the prefix begins.
    __m512i other = _mm512_ternarylogic_epi64(_mm512_xor_si512(v, prefix[0]), w, prefix[1], kAOrBXorC);
    for (std::size_t k = 2; k < kPrefix; ++k)
      other = _mm512_ternarylogic_epi64(other, _mm512_loadu_si512(block + k), prefix[k], kAOrBXorC);
    const __m512i starts = _mm512_subs_epu8(one, _mm512_xor_si512(p, lfs));
    // A CR whose next byte is no LF stops it too.
    const __m512i loneCr = _mm512_and_si512(_mm512_subs_epu8(one, _mm512_xor_si512(v, crs)),
                                            _mm512_min_epu8(_mm512_xor_si512(w, lfs), one));
    const __m512i fail = _mm512_ternarylogic_epi64(starts, _mm512_min_epu8(other, one), loneCr, kAAndBThenOrC);
    *lf = _cvtmask64_u64(_mm512_cmpeq_epi8_mask(v, lfs));
    return _mm512_test_epi8_mask(fail, fail) != 0;
  }
};

// Makes the kernel of the run that the line at `begins` is in.
template <std::size_t kPrefix>
struct Avx512Run {
  static constexpr bool kUsed = true;
  [[gnu::target("avx512bw")]] Avx512RunBlocks<kPrefix> operator()(const char* begins, const KeptPairs& keep) const {
    return Avx512RunBlocks<kPrefix>(begins, keep);
  }
};

// The same, a half of 32 bytes at a time, the compares' results kept as
// vectors and the whole block tested at once.
template <std::size_t kPrefix>
struct Avx2RunBlocks {
  bool usable;
  __m256i lfs, crs, prefix[kPrefix];
  [[gnu::target("avx2")]] Avx2RunBlocks(const char* begins, const KeptPairs& keep)
      : usable(BeginsPassed(begins, keep)), lfs(_mm256_set1_epi8('\n')), crs(_mm256_set1_epi8('\r')) {
    for (std::size_t k = 0; k < kPrefix; ++k) prefix[k] = _mm256_set1_epi8(begins[k]);
  }
  static bool EntryStops(const char*) { return false; }
  [[gnu::target("avx2")]] static __m256i Load(const char* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  }
  // 0 or FF: FF where the 32 bytes from `at` stop the screen; `lf` gets their LFs.
  [[gnu::target("avx2")]] __m256i Half(const char* at, __m256i* lf) const {
    const __m256i v = Load(at);
    const __m256i w = Load(at + 1);
    __m256i begins = _mm256_and_si256(_mm256_cmpeq_epi8(v, prefix[0]), _mm256_cmpeq_epi8(w, prefix[1]));
    for (std::size_t k = 2; k < kPrefix; ++k)
      begins = _mm256_and_si256(begins, _mm256_cmpeq_epi8(Load(at + k), prefix[k]));
    const __m256i stops = _mm256_andnot_si256(begins, _mm256_cmpeq_epi8(Load(at - 1), lfs));
    const __m256i loneCr = _mm256_andnot_si256(_mm256_cmpeq_epi8(w, lfs), _mm256_cmpeq_epi8(v, crs));
    *lf = _mm256_cmpeq_epi8(v, lfs);
    return _mm256_or_si256(stops, loneCr);
  }
  [[gnu::target("avx2")]] bool operator()(const char* block, std::uint64_t* lf) const {
    __m256i lowLf, highLf;
    const __m256i fail = _mm256_or_si256(Half(block, &lowLf), Half(block + 32, &highLf));
    *lf = Avx2Screen::Mask(lowLf, highLf);
    return _mm256_movemask_epi8(fail) != 0;
  }
};

template <std::size_t kPrefix>
struct Avx2Run {
  static constexpr bool kUsed = true;
  [[gnu::target("avx2")]] Avx2RunBlocks<kPrefix> operator()(const char* begins, const KeptPairs& keep) const {
    return Avx2RunBlocks<kPrefix>(begins, keep);
  }
};

// Flattened, so that the screens are inlined into the loops.
[[gnu::target("avx512bw"), gnu::flatten]] std::size_t SkipLinesAvx512(const char* buffer, std::size_t end,
                                                                      std::int64_t bufferStart, std::size_t from,
                                                                      std::size_t maxChars, const KeptPairs& keep,
                                                                      std::int64_t before) {
  if (keep.dates != nullptr)
    return SkipLines(buffer, end, bufferStart, from, maxChars, keep, before, Avx512Screen{}, Avx512Run<kPrefixChars>{});
  return SkipLines(buffer, end, bufferStart, from, maxChars, keep, before, Avx512Screen{}, Avx512Run<2>{});
}

[[gnu::target("avx2"), gnu::flatten]] std::size_t SkipLinesAvx2(const char* buffer, std::size_t end,
                                                                std::int64_t bufferStart, std::size_t from,
                                                                std::size_t maxChars, const KeptPairs& keep,
                                                                std::int64_t before) {
  if (keep.dates != nullptr)
    return SkipLines(buffer, end, bufferStart, from, maxChars, keep, before, Avx2Screen{}, Avx2Run<kPrefixChars>{});
  return SkipLines(buffer, end, bufferStart, from, maxChars, keep, before, Avx2Screen{}, Avx2Run<2>{});
}
#endif

#if defined(__SSE2__) || defined(_M_X64)
// The same, a quarter of 16 bytes at a time, with what every x86-64
// processor has. Each loaded vector is compared once: the LFs come from the
// load at i + 1 and are also the marks of the lines that begin two bytes
// later, whose prefix is compared from the loads at i + 2 on, so that the
// starts at the block's first two bytes are those of the block before (or
// judged on entering the loop), and those at the two bytes after the block
// are judged again in the next.
template <std::size_t kPrefix>
struct Sse2RunBlocks {
  bool usable;
  char bytes[kPrefix];
  __m128i lfs, crs, prefix[kPrefix];
  Sse2RunBlocks(const char* begins, const KeptPairs& keep)
      : usable(BeginsPassed(begins, keep)), bytes{}, lfs(_mm_set1_epi8('\n')), crs(_mm_set1_epi8('\r')) {
    std::memcpy(bytes, begins, kPrefix);
    for (std::size_t k = 0; k < kPrefix; ++k) prefix[k] = _mm_set1_epi8(begins[k]);
  }
  static __m128i Load(const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
  // Whether a line that starts at the block's first or second byte stops
  // the screen.
  bool EntryStops(const char* block) const {
    for (const char* at = block; at < block + 2; ++at)
      if (at[-1] == '\n' && std::memcmp(at, bytes, kPrefix) != 0) return true;
    return false;
  }
  bool operator()(const char* block, std::uint64_t* lf) const {
    std::uint64_t nextLfBits = 0;  // bit i: an LF at i + 1
    __m128i fail = _mm_setzero_si128();
    for (unsigned i = 0; i < kBlock; i += 16) {
      const __m128i nextLf = _mm_cmpeq_epi8(Load(block + i + 1), lfs);
      __m128i begins = _mm_cmpeq_epi8(Load(block + i + 2), prefix[0]);
      for (std::size_t k = 1; k < kPrefix; ++k)
        begins = _mm_and_si128(begins, _mm_cmpeq_epi8(Load(block + i + 2 + k), prefix[k]));
      nextLfBits |= Sse2Screen::Bits(nextLf) << i;
      const __m128i stops = _mm_andnot_si128(begins, nextLf);
      const __m128i loneCr = _mm_andnot_si128(nextLf, _mm_cmpeq_epi8(Load(block + i), crs));
      fail = _mm_or_si128(fail, _mm_or_si128(stops, loneCr));
    }
    *lf = (nextLfBits << 1) | (block[0] == '\n' ? 1U : 0U);
    return _mm_movemask_epi8(fail) != 0;
  }
};

template <std::size_t kPrefix>
struct Sse2Run {
  static constexpr bool kUsed = true;
  Sse2RunBlocks<kPrefix> operator()(const char* begins, const KeptPairs& keep) const {
    return Sse2RunBlocks<kPrefix>(begins, keep);
  }
};

[[gnu::flatten]] std::size_t SkipLinesSse2(const char* buffer, std::size_t end, std::int64_t bufferStart,
                                           std::size_t from, std::size_t maxChars, const KeptPairs& keep,
                                           std::int64_t before) {
  if (keep.dates != nullptr)
    return SkipLines(buffer, end, bufferStart, from, maxChars, keep, before, Sse2Screen{}, Sse2Run<kPrefixChars>{});
  return SkipLines(buffer, end, bufferStart, from, maxChars, keep, before, Sse2Screen{}, Sse2Run<2>{});
}
#endif

// The screen of one block for lines that begin with a prefix of five bytes:
// its LFs, and the bytes that begin the prefix. The four bytes after the
// block count for the prefixes that start in its last bytes.
struct PrefixBlock {
  std::uint64_t lf;
  std::uint64_t begins;
};

struct PlainPrefixScreen {
  PrefixBlock operator()(const char* block, const char* prefix) const {
    PrefixBlock s{0, 0};
    for (std::size_t i = 0; i < kBlock; ++i) {
      const std::uint64_t bit = std::uint64_t{1} << i;
      if (block[i] == '\n') s.lf |= bit;
      if (std::memcmp(block + i, prefix, kPrefixChars) == 0) s.begins |= bit;
    }
    return s;
  }
};

#if defined(__GNUC__) && defined(__x86_64__)
struct Avx512PrefixScreen {
  [[gnu::target("avx512bw")]] PrefixBlock operator()(const char* block, const char* prefix) const {
    std::uint64_t begins = ~std::uint64_t{0};
    for (std::size_t k = 0; k < kPrefixChars; ++k) {
      begins &= _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(block + k), _mm512_set1_epi8(prefix[k]));
    }
    return {_mm512_cmpeq_epi8_mask(_mm512_loadu_si512(block), _mm512_set1_epi8('\n')), begins};
  }
};

struct Avx2PrefixScreen {
  [[gnu::target("avx2")]] static std::uint64_t Half(const char* at, const char* prefix, __m256i* lf) {
    __m256i begins =
        _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)), _mm256_set1_epi8(prefix[0]));
    for (std::size_t k = 1; k < kPrefixChars; ++k) {
      begins = _mm256_and_si256(begins, _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + k)),
                                                          _mm256_set1_epi8(prefix[k])));
    }
    *lf = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)), _mm256_set1_epi8('\n'));
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(begins));
  }
  [[gnu::target("avx2")]] PrefixBlock operator()(const char* block, const char* prefix) const {
    __m256i lowLf, highLf;
    const std::uint64_t low = Half(block, prefix, &lowLf);
    const std::uint64_t high = Half(block + 32, prefix, &highLf);
    return {Avx2Screen::Mask(lowLf, highLf), low | (high << 32)};
  }
};
#endif

#if defined(__SSE2__) || defined(_M_X64)
struct Sse2PrefixScreen {
  PrefixBlock operator()(const char* block, const char* prefix) const {
    PrefixBlock s{0, 0};
    for (unsigned i = 0; i < kBlock; i += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + i));
      __m128i begins = _mm_cmpeq_epi8(v, _mm_set1_epi8(prefix[0]));
      for (std::size_t k = 1; k < kPrefixChars; ++k) {
        begins = _mm_and_si128(begins, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + i + k)),
                                                      _mm_set1_epi8(prefix[k])));
      }
      s.begins |= Sse2Screen::Bits(begins) << i;
      s.lf |= Sse2Screen::Bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))) << i;
    }
    return s;
  }
};
#endif

// See PassLinesBeginningWith.
template <typename Screen>
std::size_t SkipPrefixedLines(const char* buffer, std::size_t from, std::size_t end, const char* prefix,
                              Screen screen) {
  std::size_t lineStart = from;
  std::uint64_t startBit = 1;  // a line starts at the block's first byte
  for (std::size_t base = from; base + kBlock + kPrefixChars - 1 <= end; base += kBlock) {
    const PrefixBlock s = screen(buffer + base, prefix);
    const std::uint64_t starts = (s.lf << 1) | startBit;
    if (starts & ~s.begins) break;
    if (s.lf != 0) lineStart = base + kBlock - static_cast<std::size_t>(std::countl_zero(s.lf));
    startBit = s.lf >> 63;
  }
  return lineStart;
}

#if defined(__GNUC__) && defined(__x86_64__)
[[gnu::target("avx512bw"), gnu::flatten]] std::size_t SkipPrefixedLinesAvx512(const char* buffer, std::size_t from,
                                                                              std::size_t end, const char* prefix) {
  return SkipPrefixedLines(buffer, from, end, prefix, Avx512PrefixScreen{});
}

[[gnu::target("avx2"), gnu::flatten]] std::size_t SkipPrefixedLinesAvx2(const char* buffer, std::size_t from,
                                                                        std::size_t end, const char* prefix) {
  return SkipPrefixedLines(buffer, from, end, prefix, Avx2PrefixScreen{});
}
#endif

// The screen that passes every line: the start of the line after the last
// LF that ends a line before `before`, found from the end back (a line's
// LF lies a line's length before the end); `from` without one.
std::size_t PassAllLines(const char* buffer, std::size_t end, std::int64_t bufferStart, std::size_t from,
                         std::int64_t before) {
  // An LF at an offset below `room` ends its line before `before`.
  const std::int64_t room = before - bufferStart - 1;
  if (room <= static_cast<std::int64_t>(from)) return from;
  std::size_t at = static_cast<std::uint64_t>(room) < end ? static_cast<std::size_t>(room) : end;
  while (at > from && buffer[at - 1] != '\n') --at;
  return at;
}

}  // namespace

std::size_t PassScreenedLines(const char* buffer, std::size_t end, std::int64_t bufferStart, std::size_t from,
                              std::size_t maxChars, const LineScreen& screen, std::int64_t before, Isa isa) {
  if (screen.all) return PassAllLines(buffer, end, bufferStart, from, before);
  if (maxChars < kBlock) return from;
  const KeptPairs keep = PairsOf(screen);
#if defined(__GNUC__) && defined(__x86_64__)
  if (isa == Isa::kAvx512) return SkipLinesAvx512(buffer, end, bufferStart, from, maxChars, keep, before);
  if (isa == Isa::kAvx2) return SkipLinesAvx2(buffer, end, bufferStart, from, maxChars, keep, before);
#endif
#if defined(__SSE2__) || defined(_M_X64)
  if (isa != Isa::kPlain) return SkipLinesSse2(buffer, end, bufferStart, from, maxChars, keep, before);
#endif
  return SkipLines(buffer, end, bufferStart, from, maxChars, keep, before, PlainScreen{}, NoQuickBlocks{});
}

std::size_t PassLinesBeginningWith(const char* buffer, std::size_t from, std::size_t end, const char* prefix, Isa isa) {
#if defined(__GNUC__) && defined(__x86_64__)
  if (isa == Isa::kAvx512) return SkipPrefixedLinesAvx512(buffer, from, end, prefix);
  if (isa == Isa::kAvx2) return SkipPrefixedLinesAvx2(buffer, from, end, prefix);
#endif
#if defined(__SSE2__) || defined(_M_X64)
  if (isa != Isa::kPlain) return SkipPrefixedLines(buffer, from, end, prefix, Sse2PrefixScreen{});
#endif
  return SkipPrefixedLines(buffer, from, end, prefix, PlainPrefixScreen{});
}

}  // namespace quorvane
