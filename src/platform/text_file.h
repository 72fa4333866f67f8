// Text files in the program's own text mode, the same on every platform:
// files are opened as binary; on reading, a CR directly followed by LF is
// dropped (a lone CR or LF stays); on writing, every LF becomes CR LF.
// Positions are byte offsets in the file as stored. Ctrl-Z is an ordinary
// byte.
#pragma once

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "base/format.h"
#include "base/gzip_stream.h"
#include "platform/file_identity.h"
#include "platform/fresh_file.h"
#include "platform/line_screen.h"
#include "platform/stdio_file.h"
#include "platform/system_error.h"

namespace quorvane {

// Reads a text file sequentially through one large buffer.
class TextReader {
 public:
  static constexpr std::size_t kDefaultBufferBytes = std::size_t{256} << 10;

  // A reader that jumps about a file to read a few characters at a time
  // wants a small buffer: every Seek outside it refills it.
  explicit TextReader(std::size_t bufferBytes = kDefaultBufferBytes);
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // False when the file does not open; a directory never opens.
  bool Open(const std::string& path);
  // Reads standard input instead of a file (the log named "-").
  bool OpenStandardInput();
  // Looks at the first bytes just opened: a gzip stream is read inflated
  // from then on, and its size is unknown. The log only; other files are
  // read as they are.
  void TakeCompressedForm();
  bool compressed() const { return gzip_ != nullptr; }
  // Whether compressed data ended damaged or cut off; what came before was
  // read.
  bool damaged() const { return gzip_ != nullptr && gzip_->damaged(); }
  // Whether the last Open failed only because another process holds the
  // file for the moment (worth a short pause before the next try).
  bool last_open_busy() const { return last_failure_ == OpenFailure::kBusy; }
  // Why the last Open failed, as the system said it.
  SystemError last_open_error() const { return openError_; }
  void Close();
  bool is_open() const { return file_ != nullptr; }

  // Reads no byte at or after this offset of the stored file, as if the
  // file ended there: a file that another writer lengthens, or a device
  // that never ends, is read only as far as this run wrote it. Open clears
  // it.
  void StopAt(std::int64_t offset) { stop_ = offset; }

  // Which file is open.
  FileIdentity Identity() const { return IdentityOfOpenFile(file_); }
  // For a pipe: waits at most `wait` for a writer (see AwaitPipeWriter);
  // false when none came, and the pipe then reads as empty.
  bool AwaitWriter(std::chrono::milliseconds wait) const { return file_ != nullptr && AwaitPipeWriter(file_, wait); }

  // The next piece of the current line: at most `max_chars` characters after
  // the CR LF translation, ending after its LF when the LF fits, the way a
  // C text-mode line read into a buffer of `max_chars` + 1 works. False at
  // the end of the file. The view, often into the buffer itself, stays valid
  // until the next read, Seek or Close.
  bool ReadPiece(std::size_t max_chars, std::string_view* piece) {
    RestoreCr();
    if (pos_ < end_) {
      MarkFor(pos_, max_chars);
      const PieceCut cut = CutPiece(buffer_.get(), ends_.get(), pos_, end_, max_chars);
      if (cut.taken > 0) {
        char* const text = buffer_.get() + pos_;
        pos_ += cut.taken;
        if (cut.taken > cut.size) {
          // The LF is written over the CR in the buffer, so the piece is
          // handed out where it lies; the CR comes back before the next read.
          patched_ = text + cut.size - 1;
          *patched_ = '\n';
        }
        *piece = std::string_view(text, cut.size);
        return true;
      }
    }
    return ReadPieceSlowly(max_chars, piece);
  }

  // Every remaining piece, as ReadPiece cuts them, handed in turn to
  // onPiece(piece, position behind it). The same pieces as a ReadPiece
  // loop, faster: the buffer's common pieces are cut in a loop whose state
  // stays in registers. onPiece returns a position: when it is above 0 and
  // the piece ended its line, the lines that `screen` passes over and that
  // end before that position are skipped without being handed out.
  template <typename OnPiece>
  void ReadPieces(std::size_t max_chars, const LineScreen& screen, OnPiece&& onPiece) {
    std::string_view piece;
    for (;;) {
      RestoreCr();
      char* const buffer = buffer_.get();
      const std::uint64_t* const ends = ends_.get();
      const std::size_t end = end_;
      const std::int64_t start = buffer_start_;
      std::size_t pos = pos_;
      while (pos < end) {
        MarkFor(pos, max_chars);
        const PieceCut cut = CutPiece(buffer, ends, pos, end, max_chars);
        if (cut.taken == 0) break;
        char* const text = buffer + pos;
        pos += cut.taken;
        const std::int64_t after = start + static_cast<std::int64_t>(pos);
        std::int64_t skipBefore;
        if (cut.taken > cut.size) {
          char* const cr = text + cut.size - 1;
          *cr = '\n';
          skipBefore = onPiece(std::string_view(text, cut.size), after);
          *cr = '\r';
        } else {
          skipBefore = onPiece(std::string_view(text, cut.size), after);
        }
        if (skipBefore > 0 && text[cut.taken - 1] == '\n') pos = SkipScreenedLines(pos, max_chars, screen, skipBefore);
      }
      pos_ = pos;
      if (!ReadPieceSlowly(max_chars, &piece)) return;
      const std::int64_t skipBefore = onPiece(piece, Position());
      if (skipBefore > 0 && piece.back() == '\n') {
        RestoreCr();
        pos_ = SkipScreenedLines(pos_, max_chars, screen, skipBefore);
      }
    }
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
  // Reads up to `count` bytes that start at `offset` of the stored file (the
  // stream's position) into `into`, none at or past the stop offset.
  std::size_t ReadStored(char* into, std::size_t count, std::int64_t offset);
  // Zeroes the spare block behind the bytes read; their line ends are
  // marked as the pieces come to them.
  void BytesChanged();
  // Marks the line ends that a piece of `max_chars` at `pos` may look at.
  // Lines passed over in bulk are never marked.
  void MarkFor(std::size_t pos, std::size_t max_chars) {
    if (pos < markedFrom_ || pos + max_chars + 2 * kMarkBits > marked_) MarkMore(pos, pos + max_chars + 2 * kMarkBits);
  }
  void MarkMore(std::size_t from, std::size_t upTo);
  // A piece cut where it lies in the buffer: `size` characters handed out
  // for `taken` bytes of the buffer (one more for a CR LF, whose CR is then
  // to be read as the LF). `taken` 0: the slow path has to cut it.
  struct PieceCut {
    std::size_t size;
    std::size_t taken;
  };
  // The common pieces: a line inside the buffer that ends in LF or CR LF and
  // holds no other CR, or a piece of a long line without either.
  static PieceCut CutPiece(const char* buffer, const std::uint64_t* ends, std::size_t pos, std::size_t end,
                           std::size_t max_chars) {
    if (max_chars == 0) return {0, 0};
    const char* const text = buffer + pos;
    const std::size_t avail = end - pos;
    const std::size_t window = avail < max_chars + 1 ? avail : max_chars + 1;
    const std::size_t body = NextLineEnd(ends, pos, window);
    if (body < max_chars) {
      if (text[body] == '\n') return {body + 1, body + 1};
      if (body + 1 < window && text[body + 1] == '\n') return {body + 1, body + 2};
    } else if (avail >= max_chars) {
      return {max_chars, max_chars};
    }
    return {0, 0};
  }
  // Offset from `from` of the first CR or LF among the `count` (> 0) buffered
  // bytes there, or `count`.
  static std::size_t NextLineEnd(const std::uint64_t* ends, std::size_t from, std::size_t count) {
    std::size_t word = from / kMarkBits;
    const std::size_t shift = from % kMarkBits;
    // The 128 marks from `from` on, out of three words: a piece ends there,
    // and no branch whose way varies from line to line is needed.
    const std::uint64_t low = (ends[word] >> shift) | ((ends[word + 1] << 1) << (kMarkBits - 1 - shift));
    const std::uint64_t high = (ends[word + 1] >> shift) | ((ends[word + 2] << 1) << (kMarkBits - 1 - shift));
    // Each count is taken of a word with its top bit set, so that it needs
    // no test for zero; the choice between them is made without a branch.
    constexpr std::uint64_t kTop = std::uint64_t{1} << (kMarkBits - 1);
    const std::size_t lowAt = static_cast<std::size_t>(std::countr_zero(low | kTop));
    const std::size_t highAt = kMarkBits + static_cast<std::size_t>(std::countr_zero(high | kTop));
    std::size_t at = high != 0 ? highAt : 2 * kMarkBits;
    at = low != 0 ? lowAt : at;
    if (at >= 2 * kMarkBits && count > 2 * kMarkBits) {
      const std::size_t last = (from + count - 1) / kMarkBits;
      word += 2;
      std::uint64_t bits = ends[word] & (~std::uint64_t{0} << shift);
      while (bits == 0 && word < last) bits = ends[++word];
      if (bits == 0) return count;
      at = word * kMarkBits + static_cast<std::size_t>(std::countr_zero(bits)) - from;
    }
    return at < count ? at : count;
  }
  // From `from`, the start of a line in the buffer: the start of the first
  // line that is not passed over. A line is passed over when it ends in the
  // buffer before `before`, holds no CR but one right before its LF, begins
  // with two digits that `screen` passes over, and, when it is longer than a
  // piece of `max_chars`, each later piece begins with two digits passed
  // over or with a byte that cannot begin a number. Lines are looked at a
  // block at a time, so this may stop early; it does nothing for pieces of
  // fewer than 64 characters.
  std::size_t SkipScreenedLines(std::size_t from, std::size_t max_chars, const LineScreen& screen,
                                std::int64_t before) const;
  // Whether the CR at pos_ is followed by an LF (reads ahead when needed).
  bool CrBeforeLf();
  // Puts back the CR that the last piece's LF was written over.
  void RestoreCr() {
    if (patched_ != nullptr) *patched_ = '\r';
    patched_ = nullptr;
  }

  static constexpr std::size_t kMarkBits = 64;

  // The buffer of an open file, made on its first open.
  void TakeBuffer();
  // The stored bytes, in order: the few already looked at, then the file.
  std::size_t ReadRaw(char* into, std::size_t count);

  std::FILE* file_ = nullptr;
  OpenFailure last_failure_ = OpenFailure::kNone;
  SystemError openError_{};
  std::unique_ptr<GzipStream> gzip_;
  // Bytes read to tell the form of a stream that cannot seek back.
  char looked_[2] = {};
  std::size_t lookedCount_ = 0;
  bool canSeek_ = true;
  std::size_t capacity_;
  std::unique_ptr<char[]> buffer_;
  // One bit per buffered byte, set where a CR or LF stands: the line ends
  // are found a word at a time instead of a byte at a time. Two words more
  // than the buffer's blocks, zero, are read beside the last.
  std::unique_ptr<std::uint64_t[]> ends_;
  // The buffered bytes whose marks are made: from markedFrom_ to marked_.
  std::size_t markedFrom_ = 0;
  std::size_t marked_ = 0;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  std::int64_t buffer_start_ = 0;
  std::string piece_;
  char* patched_ = nullptr;
  std::int64_t stop_ = -1;  // -1: to the end of the file
};

// Writes a text file; remembers whether every write succeeded.
class TextWriter {
 public:
  enum class Mode { kWrite, kAppend };

  TextWriter() = default;
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;
  // The open file goes with the writer; the one moved from is closed.
  TextWriter(TextWriter&& other) noexcept { *this = std::move(other); }
  TextWriter& operator=(TextWriter&& other) noexcept;

  // False when the file cannot be created or opened; a directory never opens.
  // False too, without touching the file, when the path leads to
  // `forbidden` (the log the run reads, under another name or through a
  // link): such a file is not opened, let alone emptied.
  bool Open(const std::string& path, Mode mode, const FileSet& forbidden = {});
  // Makes `path` a new file, as CreateFreshFile does: nothing that lies
  // under the name is ever written, and a file of `keep` stays.
  FreshFile OpenFresh(const std::string& path, const FileSet& keep = {});
  bool is_open() const { return file_ != nullptr; }

  // Which file is open.
  FileIdentity Identity() const { return IdentityOfOpenFile(file_); }
  // The stream, for the platform's own use; null when nothing is open.
  std::FILE* stream() const { return file_; }
  // The bytes written through this writer since it was opened, as stored.
  std::int64_t Written() const { return written_; }

  // Writes the bytes with every LF as CR LF.
  void Write(std::string_view text);
  // From now on Write turns the CP866 text into UTF-8 and keeps LF as it is
  // (the text reports of "ReportFormat UNIX").
  void WriteUtf8Lines() { utf8Lines_ = true; }
  // Writes the bytes as they are.
  void WriteRaw(std::string_view bytes);

  // False once any write (or the open) has failed.
  bool ok() const { return ok_; }
  // Why the first failure happened: the system's reason, or that the file
  // is one the run reads; empty when the system gave none.
  std::string FailureReason() const;
  // Hands the buffered bytes to the system; false when any write failed.
  bool Flush();
  // Closes the file; false when any write or the close failed.
  bool Close();

 private:
  void Put(const char* bytes, std::size_t count);

  // Keeps the reason of the first failure.
  void Fail(SystemError error);

  std::FILE* file_ = nullptr;
  bool ok_ = false;
  std::int64_t written_ = 0;
  bool failed_ = false;
  bool refusedAsLog_ = false;
  bool utf8Lines_ = false;
  std::string utf8_;
  SystemError error_{};
};

// Opens the file, lets `write` fill it and closes it; false when the open, a
// write or the close failed. `write` does not run on a file that did not open
// (nor on `forbidden`, as TextWriter::Open refuses it).
// `reason`, when given, gets the failure's reason (TextWriter::FailureReason).
bool WriteTextFile(const std::string& path, TextWriter::Mode mode, const std::function<void(TextWriter&)>& write,
                   const FileSet& forbidden = {}, std::string* reason = nullptr);

// Writes the formatted text through the file's text mode.
template <class... Args>
void Printf(TextWriter& file, FormatFor<Args...> format, Args... args) {
  file.Write(FormatInBuffer(format.format, args...));
}

}  // namespace quorvane
