#include "platform/text_file.h"

#include <bit>
#include <cstdarg>
#include <cstring>
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/directory.h"

namespace quorvane {
namespace {

// The smallest buffer: room for a CR kept while the LF after it is read.
constexpr std::size_t kMinBufferBytes = 64;

// The buffer has one block of this many bytes more than it ever fills, zero
// behind the bytes read, so the line-end marks are made of whole blocks.
constexpr std::size_t kBlock = 64;

// The marks of one block: bit i set where byte i is a CR or an LF.
std::uint64_t LineEndBits(const char* block) {
  std::uint64_t bits = 0;
#if defined(__SSE2__) || defined(_M_X64)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  for (std::size_t i = 0; i < kBlock; i += 16) {
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + i));
    const unsigned hits =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(b, lf), _mm_cmpeq_epi8(b, cr))));
    bits |= std::uint64_t{hits} << i;
  }
#else
  for (std::size_t i = 0; i < kBlock; ++i)
    if (block[i] == '\n' || block[i] == '\r') bits |= std::uint64_t{1} << i;
#endif
  return bits;
}

#if defined(__GNUC__) && defined(__x86_64__)
[[gnu::target("avx2")]] void MarkLineEndsAvx2(const char* text, std::size_t blocks, std::uint64_t* marks) {
  const __m256i lf = _mm256_set1_epi8('\n');
  const __m256i cr = _mm256_set1_epi8('\r');
  for (std::size_t w = 0; w < blocks; ++w) {
    const char* block = text + w * kBlock;
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32));
    const std::uint32_t lowBits = static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(low, lf), _mm256_cmpeq_epi8(low, cr))));
    const std::uint32_t highBits = static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(high, lf), _mm256_cmpeq_epi8(high, cr))));
    marks[w] = std::uint64_t{lowBits} | (std::uint64_t{highBits} << 32);
  }
}
#endif

void MarkLineEnds(const char* text, std::size_t blocks, std::uint64_t* marks) {
#if defined(__GNUC__) && defined(__x86_64__)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) {
    MarkLineEndsAvx2(text, blocks, marks);
    return;
  }
#endif
  for (std::size_t w = 0; w < blocks; ++w) marks[w] = LineEndBits(text + w * kBlock);
}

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

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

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
    const bool mayBeginNumber = IsDigit(c) || c == ' ' || (c >= '\t' && c <= '\r') || c == '+' || c == '-' || c == '\0';
    if (mayBeginNumber || zeroKept) return false;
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

TextReader::TextReader(std::size_t bufferBytes)
    : capacity_(bufferBytes < kMinBufferBytes ? kMinBufferBytes : bufferBytes),
      buffer_(new char[capacity_ + kBlock]()),
      ends_(new std::uint64_t[capacity_ / kBlock + 2]()) {}

TextReader::~TextReader() { Close(); }

std::size_t TextReader::SkipScreenedLines(std::size_t from, std::size_t max_chars, const LineScreen& screen,
                                          std::int64_t before) const {
  if (max_chars < kBlock) return from;
  const KeptPairs keep = PairsOf(screen);
#if defined(__GNUC__) && defined(__x86_64__)
  static const bool avx512 = __builtin_cpu_supports("avx512bw");
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx512) return SkipLinesAvx512(buffer_.get(), end_, buffer_start_, from, max_chars, keep, before);
  if (avx2) return SkipLinesAvx2(buffer_.get(), end_, buffer_start_, from, max_chars, keep, before);
#endif
  return SkipLines(buffer_.get(), end_, buffer_start_, from, max_chars, keep, before, PlainScreen{});
}

bool TextReader::Open(const std::string& path) {
  Close();
  if (path.empty() || IsDirectory(path)) return false;
  file_ = std::fopen(path.c_str(), "rb");
  pos_ = end_ = 0;
  buffer_start_ = 0;
  return file_ != nullptr;
}

void TextReader::Close() {
  RestoreCr();
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  pos_ = end_ = 0;
  buffer_start_ = 0;
}

void TextReader::BytesChanged() {
  // The last block reaches past the bytes read: it finds zeros there, and so
  // no line end.
  std::memset(buffer_.get() + end_, 0, kBlock);
  markedFrom_ = marked_ = 0;
}

void TextReader::MarkMore(std::size_t from, std::size_t upTo) {
  // A few blocks more than asked, so that marking is seldom called.
  constexpr std::size_t kMarkAhead = 256;
  const std::size_t blocks = (end_ + kBlock - 1) / kBlock;
  // A read that jumped away from the marked bytes starts a new range there.
  if (from < markedFrom_ || from > marked_) markedFrom_ = marked_ = from / kBlock * kBlock;
  std::size_t to = (upTo + kMarkAhead) / kBlock;
  if (to >= blocks) {
    to = blocks;
    ends_[blocks] = 0;  // read beside the last block
  }
  const std::size_t first = marked_ / kBlock;
  if (to > first) MarkLineEnds(buffer_.get() + first * kBlock, to - first, ends_.get() + first);
  marked_ = to == blocks ? std::numeric_limits<std::size_t>::max() : to * kBlock;
}
[[gnu::noinline]] bool TextReader::Refill() {
  if (file_ == nullptr) return false;
  buffer_start_ += static_cast<std::int64_t>(end_);
  pos_ = end_ = 0;
  end_ = std::fread(buffer_.get(), 1, capacity_, file_);
  BytesChanged();
  return end_ > 0;
}

bool TextReader::CrBeforeLf() {
  if (pos_ + 1 < end_) return buffer_[pos_ + 1] == '\n';
  // The CR is the last byte of the buffer: keep it and read on behind it.
  buffer_[0] = '\r';
  buffer_start_ += static_cast<std::int64_t>(end_ - 1);
  pos_ = 0;
  end_ = 1 + std::fread(buffer_.get() + 1, 1, capacity_ - 1, file_);
  BytesChanged();
  return end_ > 1 && buffer_[1] == '\n';
}

// Out of line, so that the common case saves no registers.
[[gnu::noinline]] bool TextReader::ReadPieceSlowly(std::size_t max_chars, std::string_view* piece) {
  piece_.clear();
  while (piece_.size() < max_chars) {
    if (!Fill()) break;
    // Copy the run up to the next CR or LF in one go.
    const char* start = buffer_.get() + pos_;
    std::size_t avail = end_ - pos_;
    const std::size_t room = max_chars - piece_.size();
    if (avail > room) avail = room;
    std::size_t run = 0;
    while (run < avail && start[run] != '\n' && start[run] != '\r') ++run;
    piece_.append(start, run);
    pos_ += run;
    if (run < avail) {
      const char c = buffer_[pos_];
      if (c == '\r' && CrBeforeLf()) {
        ++pos_;  // the CR of a CR LF is dropped; the LF follows
        continue;
      }
      piece_.push_back(c);
      ++pos_;
      if (c == '\n') break;
    }
  }
  *piece = piece_;
  return !piece_.empty();
}

bool TextReader::ReadLine(std::string_view* line) {
  RestoreCr();
  // A piece without a length limit is the whole line.
  return ReadPieceSlowly(std::numeric_limits<std::size_t>::max(), line);
}

int TextReader::ReadChar() {
  RestoreCr();
  for (;;) {
    if (!Fill()) return -1;
    const char c = buffer_[pos_];
    if (c == '\r' && CrBeforeLf()) {
      ++pos_;
      continue;
    }
    ++pos_;
    return static_cast<unsigned char>(c);
  }
}

bool TextReader::Seek(std::int64_t position) {
  RestoreCr();
  if (file_ == nullptr || position < 0) return false;
  if (position >= buffer_start_ && position <= buffer_start_ + static_cast<std::int64_t>(end_)) {
    pos_ = static_cast<std::size_t>(position - buffer_start_);
    return true;
  }
  if (std::fseek(file_, static_cast<long>(position), SEEK_SET) != 0) return false;
  buffer_start_ = position;
  pos_ = end_ = 0;
  return true;
}

std::int64_t TextReader::Size() {
  if (file_ == nullptr) return -1;
  const long here = std::ftell(file_);
  if (std::fseek(file_, 0, SEEK_END) != 0) return -1;
  const long size = std::ftell(file_);
  std::fseek(file_, here, SEEK_SET);
  return size;
}

TextWriter::~TextWriter() { Close(); }

bool TextWriter::Open(const std::string& path, Mode mode) {
  Close();
  ok_ = false;
  if (path.empty() || IsDirectory(path)) return false;
  file_ = std::fopen(path.c_str(), mode == Mode::kWrite ? "wb" : "ab");
  ok_ = file_ != nullptr;
  return ok_;
}

void TextWriter::Write(std::string_view text) {
  if (file_ == nullptr) return;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    const std::size_t run = lf == std::string_view::npos ? text.size() : lf;
    if (run > 0 && std::fwrite(text.data(), 1, run, file_) != run) ok_ = false;
    if (lf == std::string_view::npos) break;
    if (std::fwrite("\r\n", 1, 2, file_) != 2) ok_ = false;
    text.remove_prefix(run + 1);
  }
}

void TextWriter::WriteRaw(std::string_view bytes) {
  if (file_ == nullptr) return;
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) ok_ = false;
}

bool TextWriter::Close() {
  if (file_ == nullptr) return ok_;
  if (std::fflush(file_) != 0) ok_ = false;
  if (std::fclose(file_) != 0) ok_ = false;
  file_ = nullptr;
  return ok_;
}

bool WriteTextFile(const std::string& path, TextWriter::Mode mode, const std::function<void(TextWriter&)>& write) {
  TextWriter file;
  if (!file.Open(path, mode)) return false;
  write(file);
  return file.Close();
}

void Printf(TextWriter& file, Format format, ...) {
  std::va_list args;
  va_start(args, format);
  file.Write(FormatInBuffer(format, args));
  va_end(args);
}

}  // namespace quorvane
