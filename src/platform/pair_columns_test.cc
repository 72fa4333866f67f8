// Every vector path of the pair scan finds what the plain one finds: on
// random bytes, on every line of the suite's logs, and at a page's end.
#include "platform/pair_columns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace quorvane {
namespace {

const Isa kWide[] = {Isa::kAvx512, Isa::kAvx2, Isa::kSse2};

// The phrase pairs of an English run with five process phrases, one of them
// a single byte.
BytePairs RunPairs() {
  BytePairs pairs;
  EXPECT_TRUE(pairs.Add('P', 'a', false, 0));
  EXPECT_TRUE(pairs.Add('P', 'a', false, 0));  // a second phrase with the same pair
  EXPECT_TRUE(pairs.Add('B', 'a', false, 0));
  EXPECT_TRUE(pairs.Add(' ', 'u', false, 1));
  EXPECT_TRUE(pairs.Add('C', 'a', false, 2));
  EXPECT_TRUE(pairs.Add('R', 'I', false, 2));
  EXPECT_TRUE(pairs.Add('M', 'o', false, 2));
  EXPECT_TRUE(pairs.Add('\xB2', '\xB3', false, 2));
  EXPECT_TRUE(pairs.Add('Q', '\0', true, 2));
  EXPECT_FALSE(pairs.Add('x', 'y', false, 1));  // its group is closed
  EXPECT_FALSE(pairs.Add('x', 'y', false, 0));
  EXPECT_FALSE(pairs.Add('x', '\0', false, 2));  // a zero byte ends a text
  EXPECT_EQ(8u, pairs.count);
  return pairs;
}

// The same without the single byte: no pair takes any second byte, so the
// last column of a text begins none (the common run).
BytePairs TwoBytePairs() {
  const BytePairs run = RunPairs();
  BytePairs pairs;
  for (std::size_t k = 0; k < run.count; ++k) {
    if (run.anySecond[k]) continue;
    const std::size_t group = k < run.end[0] ? 0 : k < run.end[1] ? 1 : 2;
    EXPECT_TRUE(pairs.Add(run.first[k], run.second[k], false, group));
  }
  EXPECT_FALSE(pairs.anyTaken);
  EXPECT_TRUE(run.anyTaken);
  return pairs;
}

// More pairs than the half-byte tables take: a Russian run's phrases.
BytePairs ManyPairs() {
  BytePairs pairs = RunPairs();
  BytePairs many;
  for (std::size_t k = 0; k < pairs.count; ++k) {
    const std::size_t group = k < pairs.end[0] ? 0 : k < pairs.end[1] ? 1 : 2;
    if (k == pairs.end[0]) {
      EXPECT_TRUE(many.Add('\x8d', '\xa5', false, 0));  // a third password pair
    }
    EXPECT_TRUE(many.Add(pairs.first[k], pairs.second[k], pairs.anySecond[k], group));
  }
  EXPECT_TRUE(many.Add('a', 'B', false, 2));
  EXPECT_EQ(10u, many.count);
  return many;
}

void ExpectSame(const PairColumns& plain, const PairColumns& wide, const std::string& what) {
  ASSERT_EQ(plain.size, wide.size) << what;
  ASSERT_EQ(plain.zero, wide.zero) << what;
  for (std::size_t g = 0; g < kPairGroups; ++g)
    for (std::size_t w = 0; w < kPairScanWords; ++w) ASSERT_EQ(plain.group[g][w], wide.group[g][w]) << what;
}

void CompareAt(const char* text, std::size_t size, const BytePairs& pairs) {
  const PairColumns plain = FindPairColumns(text, size, pairs, Isa::kPlain);
  for (const Isa isa : kWide) {
    if (!HasIsa(isa)) continue;
    ExpectSame(
        plain, FindPairColumns(text, size, pairs, isa),
        "isa " + std::to_string(static_cast<int>(isa)) + " bytes " + ::testing::PrintToString(std::string(text, size)));
  }
}

TEST(FindPairColumns, EveryPathAgreesWithThePlainOneOnRandomBytes) {
  for (const BytePairs& pairs : {RunPairs(), TwoBytePairs(), ManyPairs()}) {
    std::mt19937 random(23);
    // Bytes the pairs are made of, blanks and zero bytes, now and then any.
    const std::string alphabet = std::string("PaBuCRIMo Q\xB2\xB3x\x8d\xa5") + '\0';
    int found = 0;
    for (int round = 0; round < 20000; ++round) {
      std::string text(random() % 300, ' ');
      for (char& c : text) c = random() % 8 == 0 ? static_cast<char>(random()) : alphabet[random() % alphabet.size()];
      if (random() % 2 == 0)
        for (char& c : text)
          if (c == '\0') c = 'x';
      CompareAt(text.data(), text.size(), pairs);
      // Cut inside the bytes, so that a pair may straddle the text's end.
      CompareAt(text.data(), random() % (text.size() + 1), pairs);
      const PairColumns plain = FindPairColumns(text.data(), text.size(), pairs, Isa::kPlain);
      if (plain.group[1][0] != 0) ++found;
    }
    EXPECT_GT(found, 1000);
  }
}

TEST(FindPairColumns, FindsTheColumnsAndTheZeroByte) {
  const BytePairs pairs = RunPairs();
  const std::string text = std::string("Pa  using RING BaQ", 18) + '\0' + "Pa";
  for (const Isa isa : {Isa::kPlain, Isa::kAvx512, Isa::kAvx2, Isa::kSse2}) {
    if (!HasIsa(isa)) continue;
    const PairColumns c = FindPairColumns(text.data(), text.size(), pairs, isa);
    EXPECT_EQ(18u, c.size);
    EXPECT_TRUE(c.zero);
    EXPECT_EQ((1u << 0) | (1u << 15), c.group[0][0]);
    EXPECT_EQ(1u << 3, c.group[1][0]);
    EXPECT_EQ((1u << 10) | (1u << 17), c.group[2][0]);  // "RI", and "Q" before the zero byte
  }
}

TEST(FindPairColumns, EveryPathAgreesOnTheSuitesLogs) {
  for (const BytePairs& pairs : {TwoBytePairs(), ManyPairs()}) {
    const std::filesystem::path root(QUORVANE_SOURCE_DIR);
    int lines = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "tests/data")) {
      if (entry.path().extension() != ".log") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // From every line start, with the rest of the file behind it and cut
      // at the line end.
      for (std::size_t at = 0; at < bytes.size(); at = bytes.find('\n', at) + 1) {
        const std::size_t end = bytes.find('\n', at);
        CompareAt(bytes.data() + at, bytes.size() - at, pairs);
        CompareAt(bytes.data() + at, (end == std::string::npos ? bytes.size() : end + 1) - at, pairs);
        ++lines;
        if (end == std::string::npos) break;
      }
    }
    EXPECT_GT(lines, 100);
  }
}

TEST(FindPairColumns, ReadsNothingPastTheTextAtAPagesEnd) {
  for (const BytePairs& pairs : {RunPairs(), TwoBytePairs()}) {
    // Texts that end right at a page's end, where the vector paths copy them.
    constexpr std::size_t kPage = 4096;
    std::vector<char> memory(3 * kPage);
    // The page boundary is found by the address's number, on purpose.
    char* const pageEnd =
        // NOLINTNEXTLINE(performance-no-int-to-ptr)
        reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(memory.data()) + 2 * kPage) / kPage * kPage);
    std::mt19937 random(5);
    for (std::size_t size = 1; size <= 200; ++size) {
      char* const text = pageEnd - size;
      for (std::size_t i = 0; i < size; ++i) text[i] = "PaBuCRIMo Q"[random() % 11];
      CompareAt(text, size, pairs);
    }
  }
}

}  // namespace
}  // namespace quorvane
