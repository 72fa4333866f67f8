// Every vector path of the line screen passes over exactly what the plain
// one does.
#include "platform/line_screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace quorvane {
namespace {

TEST(PassScreenedLines, EveryPathAgreesWithThePlainOne) {
  std::mt19937 random(99);
  // Mostly lines of other days, some of the kept ones, long ones, stray
  // CRs and zero bytes.
  const char* const starts[] = {"14/03 ", "16/03 ", "14/03 ", "13/03 ", "15/03 ", "1x/03 ", "x5", ""};
  const char* const ends[] = {"\r\n", "\r\n", "\r\n", "\r\n", "\n", "\r", "\r\r\n", ""};
  const Isa paths[] = {Isa::kAvx512, Isa::kAvx2, Isa::kSse2};
  int passed = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string buffer;
    const std::size_t size = random() % 700;
    while (buffer.size() < size) {
      buffer += starts[random() % 8];
      buffer += std::string(random() % 4 == 0 ? random() % 200 : random() % 60, 'a');
      if (random() % 20 == 0) buffer += '\0';
      buffer += ends[random() % 8];
    }
    const std::size_t end = buffer.size();
    buffer += std::string(64, '\0');
    // A line start to begin from: the first byte, or one after an LF.
    std::size_t from = 0;
    for (std::size_t i = random() % (end + 1); i < end; ++i) {
      if (buffer[i] == '\n') {
        from = i + 1;
        break;
      }
    }
    const LineScreen screen{{15, round % 2 == 0 ? 15 : 16}};
    const auto bufferStart = static_cast<std::int64_t>(random() % 1000);
    const std::int64_t before = bufferStart + static_cast<std::int64_t>(random() % (end + 200));
    const std::size_t plain =
        PassScreenedLines(buffer.data(), end, bufferStart, from, 89, screen, before, Isa::kPlain);
    if (plain > from) ++passed;
    for (const Isa path : paths) {
      if (!HasIsa(path)) continue;
      ASSERT_EQ(plain, PassScreenedLines(buffer.data(), end, bufferStart, from, 89, screen, before, path))
          << "path " << static_cast<int>(path) << " from " << from << " bytes " << ::testing::PrintToString(buffer);
    }
  }
  // The cases did pass over lines.
  EXPECT_GT(passed, 50);
}

}  // namespace
}  // namespace quorvane
