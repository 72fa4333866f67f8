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

std::uint64_t Below(std::size_t n) { return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1; }

// Cuts the columns at the first zero byte of `zeros` (bit c of word w for
// column 64 w + c), if any.
[[maybe_unused]] void CutAtZero(PairColumns& columns, const std::uint64_t (&zeros)[kPairScanWords]) {
  for (std::size_t w = 0; w < kPairScanWords; ++w) {
    const std::uint64_t bits = zeros[w] & Below(columns.size > 64 * w ? columns.size - 64 * w : 0);
    if (bits == 0) continue;
    columns.size = 64 * w + static_cast<std::size_t>(std::countr_zero(bits));
    columns.zero = true;
    break;
  }
  for (std::size_t w = 0; w < kPairScanWords; ++w) {
    const std::uint64_t live = Below(columns.size > 64 * w ? columns.size - 64 * w : 0);
    for (auto& group : columns.group) group[w] &= live;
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

// The wide scans, over `text` that may be read for kReadable bytes (what
// lies past `size` is ignored), `Lanes` bytes at a time.
template <typename Vector>
PairColumns WideColumns(const char* text, std::size_t size, const BytePairs& pairs) {
  using V = typename Vector::Type;
  PairColumns columns;
  columns.size = size < kPairScanColumns ? size : kPairScanColumns;
  V first[kBytePairs];
  V second[kBytePairs];
  for (std::size_t k = 0; k < pairs.count; ++k) {
    first[k] = Vector::Set(pairs.first[k]);
    second[k] = Vector::Set(pairs.second[k]);
  }
  std::uint64_t zeros[kPairScanWords] = {};
  for (std::size_t at = 0; at < columns.size; at += Vector::kLanes) {
    const V v = Vector::Load(text + at);
    const V w = Vector::Load(text + at + 1);
    const std::size_t shift = at % 64;
    std::size_t k = 0;
    for (std::size_t g = 0; g < kPairGroups; ++g) {
      V hits = Vector::Zero();
      for (; k < pairs.end[g]; ++k) {
        const V hit = Vector::Equal(v, first[k]);
        hits = Vector::Or(hits, pairs.anySecond[k] ? hit : Vector::And(hit, Vector::Equal(w, second[k])));
      }
      columns.group[g][at / 64] |= Vector::Bits(hits) << shift;
    }
    zeros[at / 64] |= Vector::Bits(Vector::Equal(v, Vector::Zero())) << shift;
  }
  MendLastColumn(columns, text, size, pairs);
  CutAtZero(columns, zeros);
  return columns;
}

#if defined(__SSE2__) || defined(_M_X64)
struct Sse2Vector {
  using Type = __m128i;
  static constexpr std::size_t kLanes = 16;
  static Type Set(char c) { return _mm_set1_epi8(c); }
  static Type Zero() { return _mm_setzero_si128(); }
  static Type Load(const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
  static Type Equal(Type a, Type b) { return _mm_cmpeq_epi8(a, b); }
  static Type And(Type a, Type b) { return _mm_and_si128(a, b); }
  static Type Or(Type a, Type b) { return _mm_or_si128(a, b); }
  static std::uint64_t Bits(Type a) { return static_cast<unsigned>(_mm_movemask_epi8(a)); }
};
#endif

#if defined(__GNUC__) && defined(__x86_64__)
struct Avx2Vector {
  using Type = __m256i;
  static constexpr std::size_t kLanes = 32;
  [[gnu::target("avx2")]] static Type Set(char c) { return _mm256_set1_epi8(c); }
  [[gnu::target("avx2")]] static Type Zero() { return _mm256_setzero_si256(); }
  [[gnu::target("avx2")]] static Type Load(const char* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  }
  [[gnu::target("avx2")]] static Type Equal(Type a, Type b) { return _mm256_cmpeq_epi8(a, b); }
  [[gnu::target("avx2")]] static Type And(Type a, Type b) { return _mm256_and_si256(a, b); }
  [[gnu::target("avx2")]] static Type Or(Type a, Type b) { return _mm256_or_si256(a, b); }
  [[gnu::target("avx2")]] static std::uint64_t Bits(Type a) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(a));
  }
};

// Flattened, so that the vector steps are inlined into the loop.
[[gnu::target("avx2"), gnu::flatten]] PairColumns Avx2Columns(const char* text, std::size_t size,
                                                               const BytePairs& pairs) {
  return WideColumns<Avx2Vector>(text, size, pairs);
}

// Masked loads read nothing outside the text, so no copy is ever needed.
[[gnu::target("avx512bw")]] PairColumns Avx512Columns(const char* text, std::size_t size, const BytePairs& pairs) {
  PairColumns columns;
  columns.size = size < kPairScanColumns ? size : kPairScanColumns;
  __m512i first[kBytePairs];
  __m512i second[kBytePairs];
  for (std::size_t k = 0; k < pairs.count; ++k) {
    first[k] = _mm512_set1_epi8(pairs.first[k]);
    second[k] = _mm512_set1_epi8(pairs.second[k]);
  }
  std::uint64_t zeros[kPairScanWords] = {};
  for (std::size_t word = 0; word * 64 < columns.size; ++word) {
    const std::size_t at = word * 64;
    const __mmask64 inText = Below(size - at);
    const __m512i v = _mm512_maskz_loadu_epi8(inText, text + at);
    const __m512i w = _mm512_maskz_loadu_epi8(Below(size - at - 1), text + at + 1);
    std::size_t k = 0;
    for (std::size_t g = 0; g < kPairGroups; ++g) {
      __mmask64 hits = 0;
      for (; k < pairs.end[g]; ++k) {
        const __mmask64 hit = _mm512_cmpeq_epi8_mask(v, first[k]);
        hits |= pairs.anySecond[k] ? hit : _mm512_mask_cmpeq_epi8_mask(hit, w, second[k]);
      }
      columns.group[g][word] = hits;
    }
    zeros[word] = _mm512_mask_cmpeq_epi8_mask(inText, v, _mm512_setzero_si512());
  }
  CutAtZero(columns, zeros);
  return columns;
}
#endif

// Whether the wide loads may read kReadable bytes at `text`: they stay
// inside its memory page. An AddressSanitizer build reads only the text.
bool WideLoadsStayInPage(const char* text) {
#if defined(__SANITIZE_ADDRESS__)
  (void)text;
  return false;
#else
  constexpr std::uintptr_t kPage = 4096;
  return (reinterpret_cast<std::uintptr_t>(text) % kPage) <= kPage - kReadable;
#endif
}

}  // namespace

bool BytePairs::Add(char firstByte, char secondByte, bool any, std::size_t group) {
  if (group >= kPairGroups || (group + 1 < kPairGroups && end[group + 1] > end[group])) return false;
  const std::size_t begin = group == 0 ? 0 : end[group - 1];
  for (std::size_t k = begin; k < count; ++k)
    if (first[k] == firstByte && anySecond[k] == any && (any || second[k] == secondByte)) return true;
  if (count == kBytePairs) return false;
  first[count] = firstByte;
  second[count] = any ? '\0' : secondByte;
  anySecond[count] = any;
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
    alignas(32) char copy[kReadable] = {};
    const char* from = text;
    if (!WideLoadsStayInPage(text)) {
      std::memcpy(copy, text, size < kPairScanColumns + 1 ? size : kPairScanColumns + 1);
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
