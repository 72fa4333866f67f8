#include "period/period_totals.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace quorvane {
namespace {

// Thousands of addresses over many days, as a busy station's month holds
// them: each is found again under its own text, and the report's order is
// names first, then the addresses by their numbers, ties by text.
TEST(PeriodTotals, FindsEachOfThousandsOfAddressesAndOrdersThem) {
  std::mt19937 random(22);
  std::vector<std::string> texts = {"Terminal Call", "Handshake failure", "BBS user", "2:5020/52", "2:5020/52.0"};
  for (int i = 0; i < 3000; ++i) {
    std::string text = std::to_string(1 + random() % 3) + ":" + std::to_string(random() % 6000) + "/" +
                       std::to_string(random() % 9000);
    if (random() % 4 == 0) text.append(".").append(std::to_string(random() % 300));
    texts.push_back(text);
  }
  std::map<std::string, int> expected;
  CostTable tariffs;
  PeriodTotals totals(tariffs);
  auto table = std::make_unique<SessionTable>();
  for (int day = 1; day <= 31; ++day) {
    *table = SessionTable{};
    for (int row = 0; row < kSessionRows; ++row) {
      const std::string& text = texts[random() % texts.size()];
      SessionRecord* record = table->OpenRow(SessionKind::kIncoming, "01/03 10:00:00 x\n");
      ASSERT_NE(nullptr, record);
      record->address.Assign(text);
      record->bytesReceived = 1;
      ++expected[text];
    }
    totals.AddDay({2026, 3, day}, true, *table, tariffs, HourHistogram{});
  }

  ASSERT_EQ(expected.size(), totals.AddressCount());
  const auto order = totals.AddressesInOrder();
  ASSERT_EQ(expected.size(), order.size());
  for (const auto& [text, figures] : order) {
    EXPECT_EQ(expected.at(*text), figures->sessions) << *text;
    EXPECT_EQ(expected.at(*text), figures->received) << *text;
  }
  EXPECT_EQ("BBS user", *order[0].first);
  EXPECT_EQ("Handshake failure", *order[1].first);
  EXPECT_EQ("Terminal Call", *order[2].first);
  const auto numbers = [](const std::string& text) {
    std::vector<long> parts;
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t end = at;
      while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
      parts.push_back(std::stol(text.substr(at, end - at)));
      at = end + 1;
    }
    // A point 0 and no point at all are the same node: the text tells them.
    if (text.find('.') == std::string::npos) parts.push_back(0);
    return parts;
  };
  for (std::size_t i = 4; i < order.size(); ++i) {
    const std::string& before = *order[i - 1].first;
    const std::string& after = *order[i].first;
    const auto a = numbers(before);
    const auto b = numbers(after);
    EXPECT_TRUE(a < b || (a == b && before < after)) << before << " before " << after;
  }
  EXPECT_EQ(31 * kSessionRows, totals.AddressesTotal().sessions);
}

}  // namespace
}  // namespace quorvane
