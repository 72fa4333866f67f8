#include "config/option_table.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

constexpr Date kMay15{2026, 5, 15};

TEST(ParseTimeOption, MinuteColumnsFollowTheHourWidth) {
  struct Case {
    const char* arg;
    int startHour, startMinute, endHour, endMinute;
  } cases[] = {
      {"/t=auto", 0, 0, 23, 59},        {"/t=23:00-08:00", 23, 0, 8, 0},
      {"/t=08:30-23:00", 8, 30, 23, 0}, {"/t=8:30-9:15", 8, 30, 9, 15},
      {"/t=20:00-8:30", 20, 0, 8, 30},  {"/t=0:30-0:45", 0, 30, 0, 45},
      {"/t=00:30-00:45", 0, 30, 0, 45}, {"/t=25:00-26:00", 25, 0, 26, 0},
      {"/t=08:00-25:00", 8, 0, 25, 0},  {"/t=10:00-11:00-12:30", 10, 0, 12, 30},  // the last "-" gives the end
      {"/t=12:15", 12, 15, 23, 59},                                               // no end: up to the end of the day
      {"/t=8", 8, 0, 23, 59},        // the minute is read past the end as 0
      {"/t= 0", 0, kUnset, 23, 59},  // no rule applies: the minute stays unset
  };
  for (const Case& c : cases) {
    int sh = kUnset, sm = kUnset, eh = kUnset, em = kUnset;
    ParseTimeOption(c.arg, &sh, &sm, &eh, &em);
    EXPECT_EQ(c.startHour, sh) << c.arg;
    EXPECT_EQ(c.startMinute, sm) << c.arg;
    EXPECT_EQ(c.endHour, eh) << c.arg;
    EXPECT_EQ(c.endMinute, em) << c.arg;
  }
}

TEST(ParseDateOption, MonthColumnFollowsTheDayWidth) {
  struct Case {
    const char* arg;
    Date today;
    int day, month;
  } cases[] = {
      {"/d=01.03", kMay15, 1, 3},   {"/d=15.03", kMay15, 15, 3},       {"/d=1.03", kMay15, 1, 3},
      {"/d=5.3", kMay15, 5, 3},     {"/d=15", kMay15, 15, 0},  // the month is read past the end as 0
      {"/d=15-12", kMay15, 15, 12},                            // any character between day and month
      {"/d=auto", kMay15, 14, 5},   {"/d=auto", {2026, 1, 1}, 31, 12}, {"/d=auto", {2026, 5, 1}, 30, 4},
  };
  for (const Case& c : cases) {
    int day = kUnset, month = kUnset;
    ParseDateOption(c.arg, &day, &month, c.today);
    EXPECT_EQ(c.day, day) << c.arg;
    EXPECT_EQ(c.month, month) << c.arg;
  }
}

TEST(OptionWordAt, CaseBlindPrefixAtTheColumn) {
  using namespace std::string_view_literals;
  struct Case {
    std::string_view text;
    std::size_t column;
    std::string_view word;
    bool found;
  } cases[] = {
      {"+f(-s)", 0, "+f(-s)", true}, {"+F(-S)", 0, "+f(-s)", true}, {"+f(-s", 0, "+f(-s)", false},
      {"x+L(-S", 1, "+l(-s", true},  {"+l", 3, "+l", false},        {"/C=120", 0, "/c=", true},
      {"+\xA0", 0, "+a", false},   // a CP866 letter is no ASCII one
      {"+\0e"sv, 0, "+e", false},  // the text ends at its zero byte
  };
  for (const Case& c : cases) EXPECT_EQ(c.found, OptionWordAt(c.text, c.column, c.word)) << c.text << " " << c.word;
}

TEST(OptionTable, EveryRowCanBeReached) {
  // The first row that matches decides: a row whose word begins with the
  // word of an earlier row that a pass also takes would never be reached.
  const auto rows = OptionTable();
  auto prescan = [](const OptionRow& row) { return row.place == OptionPlace::kPreScan; };
  for (std::size_t j = 0; j < rows.size(); ++j) {
    for (char c : rows[j].word) EXPECT_FALSE(c >= 'A' && c <= 'Z') << rows[j].word << " is not in lower case";
    for (std::size_t i = 0; i < j; ++i) {
      if (prescan(rows[i]) != prescan(rows[j])) continue;
      EXPECT_FALSE(rows[j].word.starts_with(rows[i].word)) << rows[i].word << " hides " << rows[j].word;
    }
  }
}

}  // namespace
}  // namespace quorvane
