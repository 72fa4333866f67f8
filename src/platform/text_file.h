// Text files in the program's own text mode, the same on every platform:
// files are opened as binary; on reading, a CR directly followed by LF is
// dropped (a lone CR or LF stays); on writing, every LF becomes CR LF.
// Positions are byte offsets in the file as stored. Ctrl-Z is an ordinary
// byte.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/format.h"

namespace quorvane {

// Reads a text file sequentially through one large buffer.
class TextReader {
 public:
  static constexpr std::size_t kDefaultBufferBytes = std::size_t{1} << 20;

  // A reader that jumps about a file to read a few characters at a time
  // wants a small buffer: every Seek outside it refills it.
  explicit TextReader(std::size_t bufferBytes = kDefaultBufferBytes);
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // False when the file does not open; a directory never opens.
  bool Open(const std::string& path);
  void Close();
  bool is_open() const { return file_ != nullptr; }

  // The next piece of the current line: at most `max_chars` characters after
  // the CR LF translation, ending after its LF when the LF fits, the way a
  // C text-mode line read into a buffer of `max_chars` + 1 works. False at
  // the end of the file. The view, often into the buffer itself, stays valid
  // until the next read, Seek or Close.
  bool ReadPiece(std::size_t max_chars, std::string_view* piece) {
    RestoreCr();
    // The common case, a piece inside the buffer that ends in LF or CR LF
    // and holds no other CR, or a piece of a long line without either, is
    // cut out where it lies. Everything else, refilling included, takes the
    // slow path.
    if (max_chars > 0 && pos_ < end_) {
      char* const start = buffer_.get() + pos_;
      const std::size_t avail = end_ - pos_;
      const std::size_t window = avail < max_chars + 1 ? avail : max_chars + 1;
      const std::size_t body = NextLineEnd(pos_, window);
      if (body < max_chars) {
        if (start[body] == '\n') {
          pos_ += body + 1;
          *piece = std::string_view(start, body + 1);
          return true;
        }
        if (body + 1 < window && start[body + 1] == '\n') {
          pos_ += body + 2;
          // The LF is written over the CR in the buffer, so the piece is
          // handed out where it lies; the CR comes back before the next read.
          patched_ = start + body;
          *patched_ = '\n';
          *piece = std::string_view(start, body + 1);
          return true;
        }
      } else if (avail >= max_chars) {
        pos_ += max_chars;
        *piece = std::string_view(start, max_chars);
        return true;
      }
    }
    return ReadPieceSlowly(max_chars, piece);
  }

  // The whole next line with its LF (when it has one), whatever its length.
  bool ReadLine(std::string_view* line);

  // The next character, or -1 at the end of the file.
  int ReadChar();

  // Offset in the stored file of the next byte to be read.
  std::int64_t Position() const { return buffer_start_ + static_cast<std::int64_t>(pos_); }
  bool Seek(std::int64_t position);
  bool Rewind() { return Seek(0); }
  // The size of the file in bytes, or -1.
  std::int64_t Size();

 private:
  // ReadPiece character by character: a line across the buffer's end, a
  // stray CR, a line longer than a piece; and every ReadLine.
  bool ReadPieceSlowly(std::size_t max_chars, std::string_view* piece);
  // Makes at least one unread byte available; false at the end of the file.
  bool Fill() { return pos_ < end_ || Refill(); }
  // Fill once the buffer is used up.
  bool Refill();
  // Zeroes the spare block behind the bytes read and marks the line ends of
  // what the buffer holds.
  void BytesChanged();
  // Offset from `from` of the first CR or LF among the `count` (> 0) buffered
  // bytes there, or `count`.
  std::size_t NextLineEnd(std::size_t from, std::size_t count) const {
    std::size_t word = from / kMarkBits;
    const std::size_t shift = from % kMarkBits;
    // The 64 marks from `from` on, out of two words: most lines end there,
    // and no loop whose length varies from line to line is needed.
    std::uint64_t bits = (ends_[word] >> shift) | ((ends_[word + 1] << 1) << (kMarkBits - 1 - shift));
    if (bits == 0) {
      const std::size_t last = (from + count - 1) / kMarkBits;
      ++word;
      bits = ends_[word] & (~std::uint64_t{0} << shift);
      while (bits == 0 && word < last) bits = ends_[++word];
      if (bits == 0) return count;
      const std::size_t at = word * kMarkBits + static_cast<std::size_t>(std::countr_zero(bits)) - from;
      return at < count ? at : count;
    }
    const std::size_t at = static_cast<std::size_t>(std::countr_zero(bits));
    return at < count ? at : count;
  }

  // Whether the CR at pos_ is followed by an LF (reads ahead when needed).
  bool CrBeforeLf();
  // Puts back the CR that the last piece's LF was written over.
  void RestoreCr() {
    if (patched_ != nullptr) *patched_ = '\r';
    patched_ = nullptr;
  }

  static constexpr std::size_t kMarkBits = 64;

  std::FILE* file_ = nullptr;
  std::size_t capacity_;
  std::unique_ptr<char[]> buffer_;
  // One bit per buffered byte, set where a CR or LF stands: the line ends
  // are found a word at a time instead of a byte at a time.
  std::unique_ptr<std::uint64_t[]> ends_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  std::int64_t buffer_start_ = 0;
  std::string piece_;
  char* patched_ = nullptr;
};

// Writes a text file; remembers whether every write succeeded.
class TextWriter {
 public:
  enum class Mode { kWrite, kAppend };

  TextWriter() = default;
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // False when the file cannot be created or opened; a directory never opens.
  bool Open(const std::string& path, Mode mode);
  bool is_open() const { return file_ != nullptr; }

  // Writes the bytes with every LF as CR LF.
  void Write(std::string_view text);
  // Writes the bytes as they are.
  void WriteRaw(std::string_view bytes);

  // False once any write (or the open) has failed.
  bool ok() const { return ok_; }
  // Closes the file; false when any write or the close failed.
  bool Close();

 private:
  std::FILE* file_ = nullptr;
  bool ok_ = false;
};

// Opens the file, lets `write` fill it and closes it; false when the open, a
// write or the close failed. `write` does not run on a file that did not open.
bool WriteTextFile(const std::string& path, TextWriter::Mode mode, const std::function<void(TextWriter&)>& write);

// Writes the formatted text through the file's text mode.
void Printf(TextWriter& file, Format format, ...);

}  // namespace quorvane
