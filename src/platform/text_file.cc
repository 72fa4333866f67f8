#include "platform/text_file.h"

#include <bit>
#include <cstdarg>
#include <cstring>
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/directory.h"

namespace quorvane {
namespace {

// The smallest buffer: room for a CR kept while the LF after it is read.
constexpr std::size_t kMinBufferBytes = 64;

// The line-end search reads whole blocks of this many bytes; the buffer has
// one block more than it ever fills, so a block may reach past the bytes
// judged.
constexpr std::size_t kScanBlock = 16;

// Offset of the first CR or LF among the `count` bytes at `text`, or `count`.
// Lines are short: one pass over 16-byte blocks beats a library search per
// character kind, whose set-up costs more than the line.
std::size_t FindLineEnd(const char* text, std::size_t count) {
#if defined(__SSE2__) || defined(_M_X64)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  for (std::size_t i = 0; i < count; i += kScanBlock) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    const unsigned hits =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, lf), _mm_cmpeq_epi8(block, cr))));
    if (hits != 0) {
      const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(hits));
      return at < count ? at : count;
    }
  }
  return count;
#else
  for (std::size_t i = 0; i < count; ++i) {
    if (text[i] == '\n' || text[i] == '\r') return i;
  }
  return count;
#endif
}

}  // namespace

TextReader::TextReader(std::size_t bufferBytes)
    : capacity_(bufferBytes < kMinBufferBytes ? kMinBufferBytes : bufferBytes),
      buffer_(new char[capacity_ + kScanBlock]) {}

TextReader::~TextReader() { Close(); }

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

void TextReader::ClearBehindEnd() {
  // The line-end scan may read one block past the bytes read: let it find
  // defined bytes there.
  std::memset(buffer_.get() + end_, 0, kScanBlock);
}

[[gnu::noinline]] bool TextReader::Refill() {
  if (file_ == nullptr) return false;
  buffer_start_ += static_cast<std::int64_t>(end_);
  pos_ = end_ = 0;
  end_ = std::fread(buffer_.get(), 1, capacity_, file_);
  ClearBehindEnd();
  return end_ > 0;
}

bool TextReader::CrBeforeLf() {
  if (pos_ + 1 < end_) return buffer_[pos_ + 1] == '\n';
  // The CR is the last byte of the buffer: keep it and read on behind it.
  buffer_[0] = '\r';
  buffer_start_ += static_cast<std::int64_t>(end_ - 1);
  pos_ = 0;
  end_ = 1 + std::fread(buffer_.get() + 1, 1, capacity_ - 1, file_);
  ClearBehindEnd();
  return end_ > 1 && buffer_[1] == '\n';
}

bool TextReader::ReadPiece(std::size_t max_chars, std::string_view* piece) {
  RestoreCr();
  // The common case, a whole line inside the buffer that ends in LF or CR LF
  // and holds no other CR, is cut out in one pass with no copy.
  // Refilling the buffer is left to the slow path as well, once a buffer.
  if (max_chars > 0 && pos_ < end_) {
    char* const start = buffer_.get() + pos_;
    const std::size_t avail = end_ - pos_;
    const std::size_t window = avail < max_chars + 1 ? avail : max_chars + 1;
    const std::size_t body = FindLineEnd(start, window);
    if (body < window) {
      if (start[body] == '\n' && body < max_chars) {
        pos_ += body + 1;
        *piece = std::string_view(start, body + 1);
        return true;
      }
      if (start[body] == '\r' && body + 1 < window && start[body + 1] == '\n') {
        pos_ += body + 2;
        // The LF is written over the CR in the buffer, so the piece is
        // handed out where it lies; the CR comes back before the next read.
        patched_ = start + body;
        *patched_ = '\n';
        *piece = std::string_view(start, body + 1);
        return true;
      }
    }
  }
  return ReadPieceSlowly(max_chars, piece);
}

// Out of line, so that the common case above saves no registers.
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
