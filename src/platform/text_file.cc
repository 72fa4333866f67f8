#include "platform/text_file.h"

#include <bit>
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
#include <utility>

#include "base/cp866.h"
#include "platform/directory.h"
#include "platform/isa.h"
#include "platform/line_screen.h"
#include "platform/native_path.h"
#include "platform/stdio_file.h"

namespace quorvane {
namespace {

// The smallest buffer: room for a CR kept while the LF after it is read.
constexpr std::size_t kMinBufferBytes = 64;
// From this size on the buffer is filled by the system's read itself.
constexpr std::size_t kUnbufferedBytes = 16384;

// The buffer has one block of this many bytes more than it ever fills, zero
// behind the bytes read, so the line-end marks are made of whole blocks.
constexpr std::size_t kBlock = 64;

// The marks of one block: bit i set where byte i is a CR or an LF.
std::uint64_t PlainLineEndBits(const char* block) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < kBlock; ++i)
    if (block[i] == '\n' || block[i] == '\r') bits |= std::uint64_t{1} << i;
  return bits;
}

#if defined(__SSE2__) || defined(_M_X64)
std::uint64_t Sse2LineEndBits(const char* block) {
  std::uint64_t bits = 0;
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  for (std::size_t i = 0; i < kBlock; i += 16) {
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + i));
    const unsigned hits =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(b, lf), _mm_cmpeq_epi8(b, cr))));
    bits |= std::uint64_t{hits} << i;
  }
  return bits;
}
#endif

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
  static const Isa isa = ChosenIsa();
#if defined(__GNUC__) && defined(__x86_64__)
  if (isa == Isa::kAvx512 || isa == Isa::kAvx2) {
    MarkLineEndsAvx2(text, blocks, marks);
    return;
  }
#endif
#if defined(__SSE2__) || defined(_M_X64)
  if (isa != Isa::kPlain) {
    for (std::size_t w = 0; w < blocks; ++w) marks[w] = Sse2LineEndBits(text + w * kBlock);
    return;
  }
#endif
  for (std::size_t w = 0; w < blocks; ++w) marks[w] = PlainLineEndBits(text + w * kBlock);
}

}  // namespace

TextReader::TextReader(std::size_t bufferBytes)
    : capacity_(bufferBytes < kMinBufferBytes ? kMinBufferBytes : bufferBytes) {}

TextReader::~TextReader() { Close(); }

std::size_t TextReader::SkipScreenedLines(std::size_t from, std::size_t max_chars, const LineScreen& screen,
                                          std::int64_t before) const {
  return PassScreenedLines(buffer_.get(), end_, buffer_start_, from, max_chars, screen, before, ChosenIsa());
}

bool TextReader::Open(const std::string& path) {
  Close();
  last_failure_ = OpenFailure::kOther;
  openError_ = {};
  if (path.empty()) return false;
  if (IsDirectory(path)) {
    openError_ = IsADirectoryError();
    return false;
  }
  file_ = OpenStdioFile(path, FileAccess::kRead, &last_failure_);
  if (file_ == nullptr) openError_ = LastSystemError();
  canSeek_ = true;
  TakeBuffer();
  pos_ = end_ = 0;
  buffer_start_ = 0;
  stop_ = -1;
  return file_ != nullptr;
}

bool TextReader::OpenStandardInput() {
  Close();
  last_failure_ = OpenFailure::kOther;
  openError_ = {};
  file_ = OpenStandardInputFile();
  if (file_ == nullptr) {
    openError_ = LastSystemError();
    return false;
  }
  last_failure_ = OpenFailure::kNone;
  TakeBuffer();
  pos_ = end_ = 0;
  buffer_start_ = 0;
  stop_ = -1;
  canSeek_ = StdioFilePosition(file_) >= 0;
  return true;
}

void TextReader::TakeBuffer() {
  // A large buffer is read straight from the system: through the stream's
  // own small buffer, which the first look at a file leaves holding a few
  // bytes, every fill took two reads and a copy.
  if (file_ != nullptr && capacity_ >= kUnbufferedBytes) std::setvbuf(file_, nullptr, _IONBF, 0);
  // Not zeroed: only the block behind the bytes read needs zeros, and a
  // short file then touches a page or two of the buffer, not all of them.
  if (file_ != nullptr && buffer_ == nullptr) {
    buffer_.reset(new char[capacity_ + kBlock]);
    ends_.reset(new std::uint64_t[capacity_ / kBlock + 3]);
  }
}

void TextReader::TakeCompressedForm() {
  if (file_ == nullptr || Position() != 0 || end_ != 0) return;
  char first[2];
  const std::size_t got = std::fread(first, 1, sizeof first, file_);
  if (BeginsGzip(first, got)) {
    std::FILE* const file = file_;
    gzip_ =
        std::make_unique<GzipStream>([file](char* into, std::size_t room) { return std::fread(into, 1, room, file); });
    gzip_->Prime(first, got);
    canSeek_ = false;
    return;
  }
  // A plain file: read again from its start, or from the bytes kept.
  if (canSeek_ && SeekStdioFile(file_, 0)) return;
  canSeek_ = false;
  std::memcpy(looked_, first, got);
  lookedCount_ = got;
}

void TextReader::Close() {
  RestoreCr();
  gzip_.reset();
  lookedCount_ = 0;
  canSeek_ = true;
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  // The buffer goes with the file, so that the later phases of a run do
  // not carry the log's.
  buffer_.reset();
  ends_.reset();
  markedFrom_ = marked_ = 0;
  pos_ = end_ = 0;
  buffer_start_ = 0;
}

void TextReader::BytesChanged() {
  // The last block reaches past the bytes read: it finds zeros there, and so
  // no line end.
  std::memset(buffer_.get() + end_, 0, kBlock);
  markedFrom_ = marked_ = 0;
}

std::size_t TextReader::ReadStored(char* into, std::size_t count, std::int64_t offset) {
  if (stop_ >= 0) {
    if (offset >= stop_) return 0;
    if (static_cast<std::int64_t>(count) > stop_ - offset) count = static_cast<std::size_t>(stop_ - offset);
  }
  if (gzip_ != nullptr) return gzip_->Read(into, count);
  return ReadRaw(into, count);
}

std::size_t TextReader::ReadRaw(char* into, std::size_t count) {
  if (lookedCount_ == 0) return std::fread(into, 1, count, file_);
  const std::size_t kept = lookedCount_ < count ? lookedCount_ : count;
  std::memcpy(into, looked_, kept);
  std::memmove(looked_, looked_ + kept, lookedCount_ - kept);
  lookedCount_ -= kept;
  return kept + std::fread(into + kept, 1, count - kept, file_);
}

void TextReader::MarkMore(std::size_t from, std::size_t upTo) {
  // A few blocks more than asked, so that marking is seldom called.
  constexpr std::size_t kMarkAhead = 1024;
  const std::size_t blocks = (end_ + kBlock - 1) / kBlock;
  // A read that jumped away from the marked bytes starts a new range there.
  if (from < markedFrom_ || from > marked_) markedFrom_ = marked_ = from / kBlock * kBlock;
  std::size_t to = (upTo + kMarkAhead) / kBlock;
  if (to >= blocks) {
    to = blocks;
    ends_[blocks] = ends_[blocks + 1] = 0;  // read beside the last block
  }
  const std::size_t first = marked_ / kBlock;
  if (to > first) MarkLineEnds(buffer_.get() + first * kBlock, to - first, ends_.get() + first);
  marked_ = to == blocks ? std::numeric_limits<std::size_t>::max() : to * kBlock;
}

[[gnu::noinline]] bool TextReader::Refill() {
  if (file_ == nullptr) return false;
  buffer_start_ += static_cast<std::int64_t>(end_);
  pos_ = end_ = 0;
  end_ = ReadStored(buffer_.get(), capacity_, buffer_start_);
  BytesChanged();
  return end_ > 0;
}

bool TextReader::CrBeforeLf() {
  if (pos_ + 1 < end_) return buffer_[pos_ + 1] == '\n';
  // The CR is the last byte of the buffer: keep it and read on behind it.
  buffer_[0] = '\r';
  buffer_start_ += static_cast<std::int64_t>(end_ - 1);
  pos_ = 0;
  end_ = 1 + ReadStored(buffer_.get() + 1, capacity_ - 1, buffer_start_ + 1);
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
  // A compressed or piped log is read once, in order.
  if (!canSeek_ || !SeekStdioFile(file_, position)) return false;
  buffer_start_ = position;
  pos_ = end_ = 0;
  return true;
}

std::int64_t TextReader::Size() {
  if (file_ == nullptr || !canSeek_) return -1;
  const std::int64_t here = StdioFilePosition(file_);
  if (here < 0 || !SeekStdioFileEnd(file_)) return -1;
  const std::int64_t size = StdioFilePosition(file_);
  SeekStdioFile(file_, here);
  return size;
}

TextWriter::~TextWriter() { Close(); }

TextWriter& TextWriter::operator=(TextWriter&& other) noexcept {
  if (this == &other) return *this;
  Close();
  file_ = std::exchange(other.file_, nullptr);
  ok_ = other.ok_;
  written_ = other.written_;
  failed_ = other.failed_;
  refusedAsLog_ = other.refusedAsLog_;
  utf8Lines_ = other.utf8Lines_;
  utf8_ = std::move(other.utf8_);
  error_ = other.error_;
  return *this;
}

bool TextWriter::Open(const std::string& path, Mode mode, const FileSet& forbidden) {
  Close();
  ok_ = false;
  written_ = 0;
  failed_ = refusedAsLog_ = false;
  error_ = {};
  if (path.empty()) return false;
  if (IsDirectory(path)) {
    Fail(IsADirectoryError());
    return false;
  }
  // Looked at before the open, which would empty it, and again on the open
  // file, in case the name was changed in between.
  if (forbidden.Holds(IdentityOfPath(path))) {
    refusedAsLog_ = true;
    return false;
  }
  OpenFailure failure;
  file_ = OpenStdioFile(path, mode == Mode::kWrite ? FileAccess::kWrite : FileAccess::kAppend, &failure);
  if (file_ == nullptr) {
    Fail(LastSystemError());
    return false;
  }
  if (forbidden.Holds(Identity())) {
    std::fclose(file_);
    file_ = nullptr;
    refusedAsLog_ = true;
    return false;
  }
  ok_ = true;
  return ok_;
}

FreshFile TextWriter::OpenFresh(const std::string& path, const FileSet& keep) {
  Close();
  ok_ = false;
  written_ = 0;
  std::intptr_t handle = -1;
  failed_ = refusedAsLog_ = false;
  error_ = {};
  const FreshFile result = CreateFreshFile(path, keep, &handle);
  if (result != FreshFile::kCreated) {
    Fail(LastSystemError());
    return result;
  }
  file_ = StdioFileOfHandle(handle);
  ok_ = file_ != nullptr;
  return ok_ ? FreshFile::kCreated : FreshFile::kRefused;
}

void TextWriter::Put(const char* bytes, std::size_t count) {
  const std::size_t put = std::fwrite(bytes, 1, count, file_);
  written_ += static_cast<std::int64_t>(put);
  if (put != count) {
    Fail(LastSystemError());
    ok_ = false;
  }
}

void TextWriter::Write(std::string_view text) {
  if (file_ == nullptr) return;
  if (utf8Lines_) {
    utf8_.clear();
    AppendCp866AsUtf8(text, utf8_);
    if (!utf8_.empty()) Put(utf8_.data(), utf8_.size());
    return;
  }
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    const std::size_t run = lf == std::string_view::npos ? text.size() : lf;
    if (run > 0) Put(text.data(), run);
    if (lf == std::string_view::npos) break;
    Put("\r\n", 2);
    text.remove_prefix(run + 1);
  }
}

void TextWriter::WriteRaw(std::string_view bytes) {
  if (file_ == nullptr) return;
  if (!bytes.empty()) Put(bytes.data(), bytes.size());
}

bool TextWriter::Flush() {
  if (file_ != nullptr && std::fflush(file_) != 0) {
    Fail(LastSystemError());
    ok_ = false;
  }
  return ok_;
}

bool TextWriter::Close() {
  if (file_ == nullptr) return ok_;
  if (std::fflush(file_) != 0) {
    Fail(LastSystemError());
    ok_ = false;
  }
  if (std::fclose(file_) != 0) {
    Fail(LastSystemError());
    ok_ = false;
  }
  file_ = nullptr;
  return ok_;
}

void TextWriter::Fail(SystemError error) {
  if (failed_) return;
  failed_ = true;
  error_ = error;
}

std::string TextWriter::FailureReason() const {
  if (refusedAsLog_) return kAnInputReason;
  return SystemErrorText(error_);
}

bool WriteTextFile(const std::string& path, TextWriter::Mode mode, const std::function<void(TextWriter&)>& write,
                   const FileSet& forbidden, std::string* reason) {
  TextWriter file;
  if (!file.Open(path, mode, forbidden)) {
    if (reason != nullptr) *reason = file.FailureReason();
    return false;
  }
  write(file);
  if (file.Close()) return true;
  if (reason != nullptr) *reason = file.FailureReason();
  return false;
}

}  // namespace quorvane
