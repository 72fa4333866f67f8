// Whole logs through the filter, then the steps the driver runs after the
// read: the end of the last row, timing and the transfer statistics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/timing.h"
#include "analysis/transfers.h"
#include "base/cp866.h"
#include "support/analysis_feed.h"

namespace quorvane {
namespace {

using testing::AnalysisFeed;

// One expected row as it should stand once the steps after the read are done. The numbers are
// compared for exact equality, which holds because they are whole and small enough for a float to
// keep unrounded, the largest being 41399.
struct Expected {
  char kind;
  const char* start;
  const char* end;
  const char* address;
  const char* connect;
  const char* mailer;
  const char* password;
  float received, sent, cps, duration;
  char crash;
};

void ExpectRows(SessionTable& table, const std::vector<Expected>& rows) {
  // currentRow is the index of the last row, so nine expected rows need 8. A mismatch returns
  // here, before the loop could index rows that the table does not have; the calling test itself
  // goes on.
  ASSERT_EQ(static_cast<int>(rows.size()) - 1, table.currentRow);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    const Expected& e = rows[i];
    const SessionRecord& r = table.rows[i];
    EXPECT_EQ(e.kind, KindChar(r.sessionType));
    EXPECT_EQ(e.start, r.startTime.view());
    EXPECT_EQ(e.end, r.endTime.view());
    EXPECT_EQ(e.address, r.address.view());
    EXPECT_EQ(e.connect, r.connectText.view());
    EXPECT_EQ(e.mailer, r.mailerText.view());
    EXPECT_EQ(e.password, r.passwordMark.view());
    EXPECT_EQ(e.received, r.bytesReceived);
    EXPECT_EQ(e.sent, r.bytesSent);
    EXPECT_EQ(e.cps, r.cps);
    EXPECT_EQ(e.duration, r.duration);
    EXPECT_EQ(e.crash, r.crashMark);
  }
}

// What the driver does after the read, for a window ending 23:59.
void FinishRead(AnalysisFeed& feed, const LogPatternSet& phrases) {
  feed.CloseScratch();
  SessionRecord* last = feed.table().CurrentRecord();
  // An end time shorter than five characters counts as missing, and only the last row is completed
  // here. It has to happen before the timing step: the day's last row, begun at 23:00:00, gets its
  // 3599 seconds from this end.
  if (last != nullptr && last->endTime.size() < 5) last->endTime.Assign("23:59:59");
  ComputeSessionTiming(feed.table(), 120, false, false);
  // A row's cps is the mean over its finished transfers: 1024 and 2048 give 1536. A cancelled
  // transfer does not count, so 500 beside a cancelled 1 cps stays 500.
  CompleteTransferStatistics(feed.table(), feed.scratchRecords(), phrases);
}

TEST(LogAnalysisDay, EveryRowOfASmallDay) {
  AnalysisFeed feed;
  feed.SetProcess(1, "nightly maintenance", "Maint", true);
  feed.OpenCut(CutMode::kCutAndAnalyse);
  const std::string log = testing::ReadFile(QUORVANE_SOURCE_DIR "/tests/data/analysis/day.log");
  // With an empty log the find calls below would give npos, and substr throws when its start lies
  // past the end of the text.
  ASSERT_FALSE(log.empty());
  feed.Feed(log);
  // Copied before FinishRead, which closes the scratch and runs the statistics over its records.
  const std::string scratch = feed.ScratchBytes();
  FinishRead(feed, EnglishPhrases());

  ExpectRows(feed.table(),
             {
                 {'p', "00:10:00", "00:11:00", "Maint", "", "", "", 0, 0, 0, 60, ' '},
                 {'o', "01:00:00", "01:01:00", "2:5020/100", "28800/ARQ/V34", "T-Mail 2605/ZMH", "passw ", 4096, 2048,
                  1536, 60, ' '},
                 {'i', "02:00:00", "02:00:30", "Handshake failure", "2400", "", "", 0, 0, 0, 30, ' '},
                 {'i', "03:00:00", "03:10:00", "Terminal Call", "14400/ARQ", "", "", 0, 0, 0, 600, ' '},
                 {'?', "04:00:00", "04:00:00", "2:5030/7.1", "33600/V34", "Mailer/2 1.0", "mism  ", 0, 0, 50, 0, ' '},
                 {'T', "04:00:12", "04:05:00", "Terminal Emulator", "", "", "", 0, 0, 0, 288, ' '},
                 {'i', "05:00:00", "05:01:00", "2:5030/7.1", "33600/V34", "Mailer/2 1.0", "", 1000, 0, 500, 60, ' '},
                 {'i', "05:02:00", "05:02:10", "2:5030/7.1", "33600/V34", "Mailer/2 1.0", "", 0, 0, 0, 10, '!'},
                 {'o', "23:00:00", "23:59:59", "1:2/3", "9600", "X", "", 0, 5000, 2500, 3599, ' '},
             });

  // Each record is one literal in pieces, so the hex escapes end where meant.
  // NOLINTBEGIN(bugprone-suspicious-missing-comma)
  const std::string records[] = {
      // clang-format off
      "\xB2" "1\xB2\xDB" "2:5020/100\xDB~s~00AB1234.MO0 2048, 1024 cps",
      "\xB2" "1\xB2\xDB" "2:5020/100\xDB~r~4A5B6C7D.PKT 4096, 2048 cps",
      "\xB2" "4\xB2\xDB" "2:5030/7.1\xDB~r~README.TXT 100, 50 cps",
      "\xB2" "6\xB2\xDB" "2:5030/7.1\xDB~r~A.ZIP 1000, 500 cps",
      "\xB2" "6\xB2\xDB" "2:5030/7.1\xDB~r~B.ZIP 3000 cancelled at pos 1000, 1 cps",
      "\xB2" "8\xB2\xDB" "1:2/3\xDB~s~FILE.ARC 5000, 2500 cps",
      // clang-format on
  };
  // NOLINTEND(bugprone-suspicious-missing-comma)
  std::string expected;
  // The digit near the start of each record is the index of the table row it belongs to, counted
  // from zero: 1, 4, 6 and 8 here. Records follow one another in log order, and each ends in CR
  // LF.
  for (const std::string& r : records) expected += r + "\r\n";
  EXPECT_EQ(expected, scratch);

  // The cut-out holds the day's lines as they stand in the log.
  const std::string cut = feed.CutBytes();
  // substr takes a length, so the start is subtracted from the position of the first "23/12". That
  // next day's line is left out of the cut.
  EXPECT_EQ(log.substr(log.find("22/12 00:10:00"), log.find("23/12") - log.find("22/12 00:10:00")), cut);
}

// The parsers count columns in bytes, and CP866 keeps each Cyrillic letter to one byte, where
// UTF-8 would need two and shift the columns.
constexpr auto kRussianLog = Cp866(
    "22/12 10:00:00 + Входящий звонок: CONNECT 31200/V34\n"
    "22/12 10:00:05 2:5020/200 использует T-Mail 2606\n"
    "22/12 10:00:06 Несовпадение паролей: 2:5020/200\n"
    "22/12 10:00:10 ZR-Приём FILE.ZIP 2000, 1000 cps\n"
    "22/12 10:00:20 ZR-Приём B.ZIP 100 прерван на позиции 50, 1 cps\n"
    "22/12 10:01:00 ■ 2:5020/200 байт 2000 300\n"
    "22/12 11:00:00 + Исходящий звонок: CONNECT 9600\n"
    "22/12 11:00:05 2:5020/300.0 использует Mailer\n"
    "22/12 11:00:06 Password mismatch: 2:5020/300\n"
    "22/12 11:00:30 Рукопожатие не удалось осуществить\n"
    "22/12 12:00:00 + Входящий звонок: CONNECT 2400\n"
    "22/12 12:00:02 Звонок пользователя BBS.\n"
    "22/12 12:05:00 Возврат в T-Mail с кодом 2\n"
    "22/12 12:10:00 Вход в эмулятор терминала\n"
    "22/12 12:20:00 Выход из эмулятора терминала\n"
    "22/12 12:30:00 + Входящий звонок: CONNECT 2400\n"
    "22/12 12:30:05 Сессия защищена паролем\n"
    "22/12 12:31:00 Handshake failure\n");  // English: not a Russian message

TEST(LogAnalysisDay, RussianLogWithTheRussianSet) {
  AnalysisFeed feed;
  // The set has to be chosen before Feed, since the parsers look up their phrases while the lines
  // are read. It matches "Password mismatch" in English, hence "mism  " in the second row, but not
  // "Handshake failure", so the last row keeps an empty address and runs to 23:59:59.
  feed.analysis.phrases = &SelectPhraseSet(true);
  feed.Feed(kRussianLog.view());
  FinishRead(feed, *feed.analysis.phrases);
  ExpectRows(
      feed.table(),
      {
          {'i', "10:00:00", "10:01:00", "2:5020/200", "31200/V34", "T-Mail 2606", "error ", 2000, 300, 1000, 60, ' '},
          {'o', "11:00:00", "11:00:30", "2:5020/300", "9600", "Mailer", "mism  ", 0, 0, 0, 30, ' '},
          {'i', "12:00:00", "12:05:00", "Terminal Call", "2400", "", "", 0, 0, 0, 300, ' '},
          {'T', "12:10:00", "12:20:00", "Terminal Emulator", "", "", "", 0, 0, 0, 600, ' '},
          {'i', "12:30:00", "23:59:59", "", "2400", "", "passw ", 0, 0, 0, 41399, ' '},
      });
}

TEST(LogAnalysisDay, RussianLogWithTheEnglishSetHasNoSession) {
  AnalysisFeed feed;
  feed.Feed(kRussianLog.view());
  // The CONNECT texts and the two English messages in this log are not enough to open a row, and
  // without a row no transfer is recorded either.
  EXPECT_EQ(-1, feed.table().currentRow);
  EXPECT_EQ("", feed.ScratchBytes());
}

}  // namespace
}  // namespace quorvane
