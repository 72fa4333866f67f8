// Text files in the program's own text mode, the same on every platform:
// files are opened as binary; on reading, a CR directly followed by LF is
// dropped (a lone CR or LF stays); on writing, every LF becomes CR LF.
// Positions are byte offsets in the file as stored. Ctrl-Z is an ordinary
// byte.
#pragma once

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
  bool ReadPiece(std::size_t max_chars, std::string_view* piece);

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
  // Zeroes the spare block behind the bytes read.
  void ClearBehindEnd();
  // Whether the CR at pos_ is followed by an LF (reads ahead when needed).
  bool CrBeforeLf();
  // Puts back the CR that the last piece's LF was written over.
  void RestoreCr() {
    if (patched_ != nullptr) *patched_ = '\r';
    patched_ = nullptr;
  }

  std::FILE* file_ = nullptr;
  std::size_t capacity_;
  std::unique_ptr<char[]> buffer_;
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
