// A gzip-compressed stream inflated as it is read: the log of a station that
// rotates and compresses its logs can be read as it lies.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace quorvane {

// Whether the bytes begin a gzip member (its magic bytes 1F 8B).
bool BeginsGzip(const char* bytes, std::size_t count);

class GzipStream {
 public:
  // Takes up to `room` compressed bytes into the buffer; 0 at the end.
  using Source = std::function<std::size_t(char* into, std::size_t room)>;

  explicit GzipStream(Source source);
  ~GzipStream();
  GzipStream(const GzipStream&) = delete;
  GzipStream& operator=(const GzipStream&) = delete;

  // Compressed bytes already read from the source, to be inflated first.
  void Prime(const char* bytes, std::size_t count);

  // Up to `room` inflated bytes into `out`; 0 at the end of the stream.
  // Members that follow each other (cat a.gz b.gz) are one stream.
  std::size_t Read(char* out, std::size_t room);

  // Whether the stream stopped on damaged or cut-off compressed data; what
  // came before it has been handed out.
  bool damaged() const { return damaged_; }

 private:
  struct State;
  bool TakeInput();

  Source source_;
  std::unique_ptr<State> state_;
  bool ended_ = false;
  bool damaged_ = false;
};

}  // namespace quorvane
