#include "base/gzip_stream.h"

#include <zlib.h>

#include <cstring>
#include <limits>

namespace quorvane {
namespace {

constexpr std::size_t kInputBytes = std::size_t{256} << 10;

// zlib counts in unsigned int; larger requests are taken in parts.
uInt Chunk(std::size_t count) {
  constexpr std::size_t most = std::numeric_limits<uInt>::max();
  return static_cast<uInt>(count < most ? count : most);
}

}  // namespace

struct GzipStream::State {
  z_stream z{};
  bool initialised = false;
  bool memberEnded = false;  // the last member ended; another may follow
  std::unique_ptr<unsigned char[]> input{new unsigned char[kInputBytes]};
};

bool BeginsGzip(const char* bytes, std::size_t count) {
  return count >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1F && static_cast<unsigned char>(bytes[1]) == 0x8B;
}

GzipStream::GzipStream(Source source) : source_(std::move(source)), state_(std::make_unique<State>()) {
  // 16 + the largest window: gzip members only, never raw zlib data.
  state_->initialised = inflateInit2(&state_->z, 16 + MAX_WBITS) == Z_OK;
  if (!state_->initialised) damaged_ = true;
}

GzipStream::~GzipStream() {
  if (state_->initialised) inflateEnd(&state_->z);
}

void GzipStream::Prime(const char* bytes, std::size_t count) {
  z_stream& z = state_->z;
  // Only before the first read: the input buffer is still empty then.
  if (z.avail_in != 0 || count > kInputBytes) return;
  std::memcpy(state_->input.get(), bytes, count);
  z.next_in = state_->input.get();
  z.avail_in = static_cast<uInt>(count);
}

bool GzipStream::TakeInput() {
  z_stream& z = state_->z;
  if (z.avail_in > 0) return true;
  const std::size_t got = source_(reinterpret_cast<char*>(state_->input.get()), kInputBytes);
  z.next_in = state_->input.get();
  z.avail_in = static_cast<uInt>(got);
  return got > 0;
}

std::size_t GzipStream::Read(char* out, std::size_t room) {
  if (ended_ || damaged_) return 0;
  z_stream& z = state_->z;
  std::size_t produced = 0;
  while (produced < room) {
    if (state_->memberEnded) {
      // Another member, or the end of the stream.
      if (!TakeInput()) {
        ended_ = true;
        break;
      }
      inflateReset(&z);
      state_->memberEnded = false;
    }
    if (z.avail_in == 0 && !TakeInput()) {
      // The data ends inside a member: cut off.
      damaged_ = true;
      break;
    }
    z.next_out = reinterpret_cast<Bytef*>(out + produced);
    const uInt chunk = Chunk(room - produced);
    z.avail_out = chunk;
    const int result = inflate(&z, Z_NO_FLUSH);
    produced += chunk - z.avail_out;
    if (result == Z_STREAM_END) {
      state_->memberEnded = true;
    } else if (result != Z_OK && result != Z_BUF_ERROR) {
      damaged_ = true;
      break;
    }
  }
  return produced;
}

}  // namespace quorvane
