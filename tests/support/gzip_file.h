// Compressing test data as gzip writes it, through zlib.
#pragma once

#include <zlib.h>

#include <string>
#include <string_view>

namespace quorvane::testing {

// The bytes as one gzip member.
inline std::string Gzip(std::string_view bytes) {
  z_stream z{};
  std::string out;
  if (deflateInit2(&z, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return out;
  out.resize(deflateBound(&z, static_cast<uLong>(bytes.size())) + 32);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

}  // namespace quorvane::testing
