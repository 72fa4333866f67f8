#include "platform/pair_columns.h"

#include <bit>
#include <cstring>
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace quorvane {
namespace {

// What the wide loads may read from the text's start: the window and one
// vector more for the byte after each column.
constexpr std::size_t kReadable = kPairScanColumns + 32;

// Without a branch: the sizes it is given vary from line to line.
std::uint64_t Below(std::size_t n) {
  return ((std::uint64_t{1} << (n % 64)) - 1) | (std::uint64_t{0} - std::uint64_t{n >= 64});
}

// A pair at the text's last byte saw whatever lay behind it as its second
// byte: only pairs that take any second byte begin there.
[[maybe_unused]] void MendLastColumn(PairColumns& columns, const char* text, std::size_t size, const BytePairs& pairs) {
  if (size > kPairScanColumns || size == 0) return;
  const std::size_t c = size - 1;
  const std::uint64_t bit = std::uint64_t{1} << (c % 64);
  std::size_t k = 0;
  for (std::size_t g = 0; g < kPairGroups; ++g) {
    columns.group[g][c / 64] &= ~bit;
    for (; k < pairs.end[g]; ++k)
      if (pairs.anySecond[k] && text[c] == pairs.first[k]) columns.group[g][c / 64] |= bit;
  }
}

// The columns of a step that lie before its first zero byte (all of them
// when it holds none): the text ends at that byte.
[[maybe_unused]] std::uint64_t BeforeFirst(std::uint64_t zeros) { return (zeros - 1) & ~zeros; }

// Cuts the columns at the first zero byte of `zeros` (bit c of word w for
// column 64 w + c), if any, and drops what the wide steps found past the
// text. The steps read a byte past the text's last one as the second byte
// of the pair there, which only a pair that takes any second byte may
// begin.
[[maybe_unused, gnu::always_inline]] inline void Finish(PairColumns& columns,
                                                        const std::uint64_t (&zeros)[kPairScanWords], const char* text,
                                                        std::size_t size, const BytePairs& pairs) {
  static_assert(kPairScanWords == 2);
  std::size_t limit = columns.size;
  const std::uint64_t low = zeros[0] & Below(limit);
  const std::uint64_t high = zeros[1] & Below(limit > 64 ? limit - 64 : 0);
  if ((low | high) != 0) {
    limit = low != 0 ? static_cast<std::size_t>(std::countr_zero(low))
                     : 64 + static_cast<std::size_t>(std::countr_zero(high));
    columns.size = limit;
    columns.zero = true;
  }
  // Without a pair that takes any second byte, the last column of a text
  // that the window holds whole begins none.
  std::size_t pairLimit = limit;
  if (limit == size && size <= kPairScanColumns) {
    if (pairs.anyTaken) {
      MendLastColumn(columns, text, size, pairs);
    } else {
      pairLimit = size - 1;
    }
  }
  const std::uint64_t liveLow = Below(pairLimit);
  const std::uint64_t liveHigh = Below(pairLimit > 64 ? pairLimit - 64 : 0);
  for (auto& group : columns.group) {
    group[0] &= liveLow;
    group[1] &= liveHigh;
  }
}

PairColumns PlainColumns(const char* text, std::size_t size, const BytePairs& pairs) {
  PairColumns columns;
  const std::size_t limit = size < kPairScanColumns ? size : kPairScanColumns;
  columns.size = limit;
  for (std::size_t c = 0; c < limit; ++c) {
    const char b = text[c];
    if (b == '\0') {
      columns.size = c;
      columns.zero = true;
      break;
    }
    const char next = c + 1 < size ? text[c + 1] : '\0';
    std::size_t k = 0;
    for (std::size_t g = 0; g < kPairGroups; ++g) {
      for (; k < pairs.end[g]; ++k)
        if (b == pairs.first[k] && (pairs.anySecond[k] || next == pairs.second[k]))
          columns.group[g][c / 64] |= std::uint64_t{1} << (c % 64);
    }
  }
  return columns;
}

// The wide scans, over `text` that may be read for kReadable bytes (what
// lies past `size` is ignored), `kLanes` bytes a step. The vectors stay
// inside each step, so that no vector crosses into code built without the
// step's instructions.
template <typename Vector>
PairColumns WideColumns(const char* text, std::size_t size, const BytePairs& pairs) {
  PairColumns columns;
  columns.size = size < kPairScanColumns ? size : kPairScanColumns;
  std::uint64_t zeros[kPairScanWords] = {};
  for (std::size_t at = 0; at < columns.size; at += Vector::kLanes) {
    std::uint64_t groups[kPairGroups];
    const std::uint64_t zero = Vector::Step(text + at, pairs, groups);
    const std::size_t shift = at % 64;
    for (std::size_t g = 0; g < kPairGroups; ++g) columns.group[g][at / 64] |= groups[g] << shift;
    zeros[at / 64] |= zero << shift;
  }
  Finish(columns, zeros, text, size, pairs);
  return columns;
}

#if defined(__SSE2__) || defined(_M_X64)
struct Sse2Vector {
  static constexpr std::size_t kLanes = 16;
  // The groups' columns among the bytes at `at`; returns the zero bytes.
  static std::uint64_t Step(const char* at, const BytePairs& pairs, std::uint64_t (&groups)[kPairGroups]) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
    std::size_t k = 0;
    for (std::size_t g = 0; g < kPairGroups; ++g) {
      __m128i hits = _mm_setzero_si128();
      for (; k < pairs.end[g]; ++k) {
        const __m128i hit = _mm_cmpeq_epi8(v, _mm_set1_epi8(pairs.first[k]));
        hits = _mm_or_si128(
            hits, pairs.anySecond[k] ? hit : _mm_and_si128(hit, _mm_cmpeq_epi8(w, _mm_set1_epi8(pairs.second[k]))));
      }
      groups[g] = static_cast<unsigned>(_mm_movemask_epi8(hits));
    }
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())));
  }
};
#endif

#if defined(__GNUC__) && defined(__x86_64__)
struct Avx2Vector {
  static constexpr std::size_t kLanes = 32;
  [[gnu::target("avx2")]] static std::uint64_t Step(const char* at, const BytePairs& pairs,
                                                    std::uint64_t (&groups)[kPairGroups]) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 1));
    std::size_t k = 0;
    for (std::size_t g = 0; g < kPairGroups; ++g) {
      __m256i hits = _mm256_setzero_si256();
      for (; k < pairs.end[g]; ++k) {
        const __m256i hit = _mm256_cmpeq_epi8(v, _mm256_set1_epi8(pairs.first[k]));
        hits = _mm256_or_si256(
            hits,
            pairs.anySecond[k] ? hit : _mm256_and_si256(hit, _mm256_cmpeq_epi8(w, _mm256_set1_epi8(pairs.second[k]))));
      }
      groups[g] = static_cast<std::uint32_t>(_mm256_movemask_epi8(hits));
    }
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, _mm256_setzero_si256())));
  }
};

// Up to eight pairs: the pairs at each column from a table look-up per
// half-byte of the byte there and of the next, whatever their number.
struct Avx2Table {
  static constexpr std::size_t kLanes = 32;
  [[gnu::target("avx2")]] static __m256i Pairs(__m256i bytes, const std::uint8_t (&low)[64],
                                               const std::uint8_t (&high)[64]) {
    const __m256i halfMask = _mm256_set1_epi8(15);
    const __m256i lowTable = _mm256_load_si256(reinterpret_cast<const __m256i*>(low));
    const __m256i highTable = _mm256_load_si256(reinterpret_cast<const __m256i*>(high));
    return _mm256_and_si256(_mm256_shuffle_epi8(lowTable, _mm256_and_si256(bytes, halfMask)),
                            _mm256_shuffle_epi8(highTable, _mm256_and_si256(_mm256_srli_epi16(bytes, 4), halfMask)));
  }
  [[gnu::target("avx2")]] static std::uint64_t Step(const char* at, const BytePairs& pairs,
                                                    std::uint64_t (&groups)[kPairGroups]) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 1));
    const __m256i found =
        _mm256_and_si256(Pairs(v, pairs.halves[0], pairs.halves[1]), Pairs(w, pairs.halves[2], pairs.halves[3]));
    const __m256i zero = _mm256_setzero_si256();
    for (std::size_t g = 0; g < kPairGroups; ++g) {
      const __m256i none =
          _mm256_cmpeq_epi8(_mm256_and_si256(found, _mm256_set1_epi8(static_cast<char>(pairs.groupBits[g]))), zero);
      groups[g] = ~static_cast<std::uint32_t>(_mm256_movemask_epi8(none)) & 0xFFFFFFFFu;
    }
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, zero)));
  }
};

// Flattened, so that the steps are inlined into the loop.
[[gnu::target("avx2"), gnu::flatten]] PairColumns Avx2Columns(const char* text, std::size_t size,
                                                              const BytePairs& pairs) {
  if (pairs.count <= 8) return WideColumns<Avx2Table>(text, size, pairs);
  return WideColumns<Avx2Vector>(text, size, pairs);
}

[[gnu::target("avx512bw")]] __m512i Avx512Pairs(__m512i bytes, const std::uint8_t (&low)[64],
                                                const std::uint8_t (&high)[64]) {
  const __m512i halfMask = _mm512_set1_epi8(15);
  const __m512i lowTable = _mm512_load_si512(low);
  const __m512i highTable = _mm512_load_si512(high);
  return _mm512_and_si512(_mm512_shuffle_epi8(lowTable, _mm512_and_si512(bytes, halfMask)),
                          _mm512_shuffle_epi8(highTable, _mm512_and_si512(_mm512_srli_epi16(bytes, 4), halfMask)));
}

// Masked loads read nothing outside the text, so no copy is ever needed.
// Up to eight pairs go through the half-byte tables, more one by one.
[[gnu::target("avx512bw")]] PairColumns Avx512Columns(const char* text, std::size_t size, const BytePairs& pairs) {
  PairColumns columns;
  const std::size_t limit = size < kPairScanColumns ? size : kPairScanColumns;
  columns.size = limit;
  const bool table = pairs.count <= 8;
  for (std::size_t word = 0; word * 64 < limit; ++word) {
    const std::size_t at = word * 64;
    const __mmask64 inText = Below(size - at);
    const __m512i v = _mm512_maskz_loadu_epi8(inText, text + at);
    const __m512i w = _mm512_maskz_loadu_epi8(Below(size - at - 1), text + at + 1);
    const std::uint64_t zeros = _cvtmask64_u64(_mm512_mask_cmpeq_epi8_mask(inText, v, _mm512_setzero_si512()));
    // A pair that takes any second byte must not begin past the text, nor
    // any pair past its first zero byte.
    const __mmask64 live = _cvtu64_mask64(inText & BeforeFirst(zeros));
    if (table) {
      const __m512i found = _mm512_and_si512(Avx512Pairs(v, pairs.halves[0], pairs.halves[1]),
                                             Avx512Pairs(w, pairs.halves[2], pairs.halves[3]));
      for (std::size_t g = 0; g < kPairGroups; ++g)
        columns.group[g][word] =
            _mm512_mask_test_epi8_mask(live, found, _mm512_set1_epi8(static_cast<char>(pairs.groupBits[g])));
    } else {
      std::size_t k = 0;
      for (std::size_t g = 0; g < kPairGroups; ++g) {
        __mmask64 hits = 0;
        for (; k < pairs.end[g]; ++k) {
          const __mmask64 hit = _mm512_mask_cmpeq_epi8_mask(live, v, _mm512_set1_epi8(pairs.first[k]));
          hits |= pairs.anySecond[k] ? hit : _mm512_mask_cmpeq_epi8_mask(hit, w, _mm512_set1_epi8(pairs.second[k]));
        }
        columns.group[g][word] = hits;
      }
    }
    if (zeros != 0) {
      columns.size = at + static_cast<std::size_t>(std::countr_zero(zeros));
      columns.zero = true;
      break;
    }
  }
  return columns;
}
#endif

// An AddressSanitizer build (GCC says so one way, clang another) reads only
// the text itself.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCheckedReads = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kCheckedReads = true;
#else
constexpr bool kCheckedReads = false;
#endif
#else
constexpr bool kCheckedReads = false;
#endif

// Whether the wide loads may read kReadable bytes at `text`: they stay
// inside its memory page.
bool WideLoadsStayInPage(const char* text) {
  constexpr std::uintptr_t kPage = 4096;
  return !kCheckedReads && (reinterpret_cast<std::uintptr_t>(text) % kPage) <= kPage - kReadable;
}

}  // namespace

bool BytePairs::Add(char firstByte, char secondByte, bool any, std::size_t group) {
  // A zero byte ends the text: no pair begins with one or has one second.
  if (firstByte == '\0' || (!any && secondByte == '\0')) return false;
  // Pairs after the group's end belong to a later group.
  if (group >= kPairGroups || count > end[group]) return false;
  const std::size_t begin = group == 0 ? 0 : end[group - 1];
  for (std::size_t k = begin; k < count; ++k)
    if (first[k] == firstByte && anySecond[k] == any && (any || second[k] == secondByte)) return true;
  if (count == kBytePairs) return false;
  first[count] = firstByte;
  second[count] = any ? '\0' : secondByte;
  anySecond[count] = any;
  anyTaken = anyTaken || any;
  if (count < 8) {
    const auto bit = static_cast<std::uint8_t>(1u << count);
    const auto f = static_cast<unsigned char>(firstByte);
    const auto s = static_cast<unsigned char>(secondByte);
    for (unsigned n = 0; n < 64; ++n) {
      const unsigned half = n % 16;
      if (half == (f & 15u)) halves[0][n] = static_cast<std::uint8_t>(halves[0][n] | bit);
      if (half == (f >> 4)) halves[1][n] = static_cast<std::uint8_t>(halves[1][n] | bit);
      if (any || half == (s & 15u)) halves[2][n] = static_cast<std::uint8_t>(halves[2][n] | bit);
      if (any || half == (s >> 4)) halves[3][n] = static_cast<std::uint8_t>(halves[3][n] | bit);
    }
    groupBits[group] = static_cast<std::uint8_t>(groupBits[group] | bit);
  }
  ++count;
  for (std::size_t g = group; g < kPairGroups; ++g) end[g] = count;
  return true;
}

PairColumns FindPairColumns(const char* text, std::size_t size, const BytePairs& pairs, Isa isa) {
  if (size == 0) return {};
#if defined(__GNUC__) && defined(__x86_64__)
  if (isa == Isa::kAvx512) return Avx512Columns(text, size, pairs);
#endif
#if defined(__SSE2__) || defined(_M_X64)
  if (isa == Isa::kAvx2 || isa == Isa::kSse2) {
    // Near a page's end the text goes through a copy padded with zero bytes.
    alignas(32) char copy[kReadable];
    const char* from = text;
    if (!WideLoadsStayInPage(text)) {
      const std::size_t n = size < kPairScanColumns + 1 ? size : kPairScanColumns + 1;
      std::memcpy(copy, text, n);
      std::memset(copy + n, 0, kReadable - n);
      from = copy;
    }
#if defined(__GNUC__) && defined(__x86_64__)
    if (isa == Isa::kAvx2) return Avx2Columns(from, size, pairs);
#endif
    return WideColumns<Sse2Vector>(from, size, pairs);
  }
#endif
  return PlainColumns(text, size, pairs);
}

}  // namespace quorvane
