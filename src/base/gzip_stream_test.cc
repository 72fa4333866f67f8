/*
 * Feeds gzip data made in memory through GzipStream and compares what comes out with the text that
 * went in. Inflate sets both the size of the source's parts and the size of the reads, so the
 * tests can move the edges of either through the data. It asks for damage only after a read has
 * returned 0.
 */
#include "base/gzip_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/gzip_file.h"

namespace quorvane {
namespace {

// Inflates `compressed`, handing it to the stream `feed` bytes at a time and
// reading `take` bytes at a time.
std::string Inflate(const std::string& compressed, std::size_t feed, std::size_t take, bool* damaged = nullptr) {
  std::size_t at = 0;
  GzipStream stream([&](char* into, std::size_t room) {
    // Once all is handed over the last term is 0, which the stream takes as the end of its input.
    const std::size_t n = std::min({room, feed, compressed.size() - at});
    std::copy_n(compressed.data() + at, n, into);
    at += n;
    return n;
  });
  std::string out;
  std::string piece(take, '\0');
  for (std::size_t n; (n = stream.Read(piece.data(), take)) > 0;) out.append(piece, 0, n);
  if (damaged != nullptr) *damaged = stream.damaged();
  return out;
}

TEST(GzipStream, InflatesWhateverTheSizesOfInputAndOutput) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "15/03 10:00:" + std::to_string(i % 60) + " a line of the log\r\n";
  const std::string compressed = testing::Gzip(text);
  ASSERT_TRUE(BeginsGzip(compressed.data(), compressed.size()));
  // The last pair asks for 1 MiB at a time, more than the whole text of about 680,000 bytes.
  for (const auto& [feed, take] : {std::pair<std::size_t, std::size_t>{1, 7}, {4096, 1}, {1 << 20, 1 << 20}}) {
    // Starts as true, so the check below also fails if the flag is never written.
    bool damaged = true;
    EXPECT_TRUE(Inflate(compressed, feed, take, &damaged) == text) << feed << " " << take;
    EXPECT_FALSE(damaged);
  }
}

TEST(GzipStream, MembersThatFollowEachOtherAreOneStream) {
  // The empty member yields no bytes, yet Read must go on to the next one instead of returning 0.
  const std::string both = testing::Gzip("first\n") + testing::Gzip("") + testing::Gzip("second\n");
  EXPECT_EQ("first\nsecond\n", Inflate(both, 5, 3));
}

TEST(GzipStream, CutOffOrDamagedDataEndsTheStreamAndSaysSo) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "line " + std::to_string(i) + "\n";
  const std::string compressed = testing::Gzip(text);
  bool damaged = false;
  const std::string cut = Inflate(compressed.substr(0, compressed.size() / 2), 100, 100, &damaged);
  EXPECT_TRUE(damaged);
  EXPECT_TRUE(text.compare(0, cut.size(), cut) == 0) << "what was read is not the text's start";
  std::string spoiled = compressed;
  spoiled[spoiled.size() - 3] = static_cast<char>(spoiled[spoiled.size() - 3] ^ 0x55);  // the length check
  Inflate(spoiled, 1000, 1000, &damaged);
  EXPECT_TRUE(damaged);
  EXPECT_FALSE(BeginsGzip("15/03", 5));
  EXPECT_FALSE(BeginsGzip("\x1F", 1));
}

}  // namespace
}  // namespace quorvane
