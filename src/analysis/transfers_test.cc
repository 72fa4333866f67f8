/*
 * Covers the way of a transfer from log line to scratch record to the speeds and byte counts of
 * the session rows. Some tests feed log lines and look at the records or the completed rows;
 * others write the scratch file by hand, to reach row numbers, lengths and endings that are
 * awkward to produce from a log. Those set currentRow themselves, because records of later rows
 * are skipped. SpeedComma is also checked alone, against a simple column walk.
 */
#include "analysis/transfers.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp866.h"
#include "base/text_fields.h"
#include "support/analysis_feed.h"

namespace quorvane {
namespace {

using namespace std::string_view_literals;
using testing::AnalysisFeed;
using testing::LogLine;

// The two lines that start a session here: the first opens the row, the second gives its address.
// Tests that need a row without an address feed the first line alone.
std::string Call(std::string_view time, std::string_view address) {
  return LogLine(time, "+ Incoming call: CONNECT 9600") + LogLine(time, std::string(address) + " using X");
}

// A scratch record as stored: CR LF line ends.
std::string Record(int row, std::string_view address, std::string_view direction, std::string_view text) {
  // The row number begins at column 1, right behind the one-byte mark, which is where
  // CompleteTransferStatistics reads it.
  return std::string("\xB2") + std::to_string(row) + "\xB2\xDB" + std::string(address) + "\xDB" +
         std::string(direction) + std::string(text) + "\r\n";
}

TEST(CaptureTransferLine, WritesOneRecordPerTransferLine) {
  struct Case {
    std::string line;
    std::string record;
  };
  // The transfer text starts after the first blank from column 17 on, so "XS C.TXT" is split at
  // column 17 itself, and a second blank stays in the text. Without such a blank the line's last
  // character is taken: a line end, which is then stripped and leaves nothing, or the K of
  // NOBLANK. In "ZR-Cut " the blank is itself the last character, so it becomes the text.
  const std::vector<Case> cases = {
      {LogLine("10:00:01", "ZR-Receiving A.ZIP 100, 500 cps"), "~r~A.ZIP 100, 500 cps"},
      {LogLine("10:00:01", "JS-Sending B.ZIP 2000, 1000 cps"), "~s~B.ZIP 2000, 1000 cps"},
      {LogLine("10:00:01", "HS-Sending  two blanks"), "~s~ two blanks"},
      {LogLine("10:00:01", "XS C.TXT 5, 9"), "~s~C.TXT 5, 9"},
      // clang-format off
      {LogLine("10:00:01", "XR\x01" "D 1, 2"), "~r~1, 2"},
      // clang-format on
      {LogLine("10:00:01", "HR-NOBLANK"), "~r~"},
      {"22/12 10:00:01 HR-NOBLANK", "~r~K"},  // the log's last line, without a line end
      {"22/12 10:00:01 ZR-Cut ", "~r~ "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    AnalysisFeed feed;
    feed.Feed(Call("10:00:00", "2:5020/1") + c.line);
    // clang-format off
    EXPECT_EQ("\xB2" "0\xB2\xDB" "2:5020/1\xDB" + c.record + "\r\n", feed.ScratchBytes());
    // clang-format on
  }
}

TEST(CaptureTransferLine, RecordsTheAddressKnownSoFarAndIgnoresOtherLines) {
  AnalysisFeed feed;
  feed.Feed(LogLine("09:59:00", "ZR-Receiving OUT.ZIP 1, 1") + Call("10:00:00", "2:5020/1") +
            LogLine("10:01:00", "+ Outgoing call: CONNECT 2400") + LogLine("10:01:01", "ZS-Sending E.ZIP 7, 8") +
            LogLine("10:01:02", " ZS-Sending F.ZIP 7, 8") + LogLine("10:01:03", "zs-Sending G.ZIP 7, 8") +
            LogLine("10:01:04", "ZX-Sending H.ZIP 7, 8"));
  // Only E.ZIP leaves a record. It carries row 1 with an empty address, because the second call
  // has not named one yet and the first call's must not be reused. OUT.ZIP comes before any call,
  // F.ZIP has its mark one column too far right, and the marks of G.ZIP and H.ZIP do not match.
  EXPECT_EQ(Record(1, "", "~s~", "E.ZIP 7, 8"), feed.ScratchBytes());
}

// The speed's comma is found at once: on every record it is the column the
// walk over columns 6 to 79 stops at, which gives up at the cancelled
// phrase.
TEST(SpeedComma, IsWhereTheColumnWalkStops) {
  // The phrase is tested before the comma in each column, so a phrase that begins exactly at the
  // comma cancels the speed too.
  const auto walk = [](std::string_view record, std::string_view cancelled) {
    for (std::size_t column = 6; column <= 79 && column < record.size(); ++column) {
      if (PhraseAt(record, cancelled, column)) return std::string_view::npos;
      if (record[column] == ',') return column;
    }
    return std::string_view::npos;
  };
  std::mt19937 random(22);
  // The comma is in here twice, and c and a stand among few other letters, so that commas and the
  // phrase "ca" turn up often by chance.
  const std::string bytes = ",,cax 019";
  for (const std::string_view cancelled : {"cancelled at pos"sv, "ca"sv, ","sv, ""sv}) {
    for (int k = 0; k < 20000; ++k) {
      // Lengths run from 0 to 99, which covers records that end before column 6 as well as those
      // that reach past column 79.
      std::string record(random() % 100, 'x');
      for (char& c : record) c = bytes[random() % bytes.size()];
      // Every third record long enough gets the phrase planted at a random place; the long phrase
      // would hardly ever arise by chance. The replacement has the same length, so the record
      // keeps its size.
      if (!cancelled.empty() && k % 3 == 0 && record.size() > cancelled.size())
        record.replace(random() % (record.size() - cancelled.size() + 1), cancelled.size(), cancelled);
      EXPECT_EQ(walk(record, cancelled), SpeedComma(record, cancelled)) << record << " / " << cancelled;
    }
  }
}

TEST(CompleteTransferStatistics, MeanSpeedOfTheCountedTransfersPerRow) {
  AnalysisFeed feed;
  feed.Feed(Call("10:00:00", "2:5020/1") + LogLine("10:00:01", "ZR-Receiving A.ZIP 100, 1000 cps") +
            LogLine("10:00:02", "ZR-Receiving B.ZIP 100, 2000 cps") +
            LogLine("10:00:03", "ZR-Receiving C.ZIP 100 cancelled at pos 50, 9999 cps") +
            LogLine("10:00:04", "ZS-Sending D.ZIP 100, 3000 cps, cancelled at pos 1") +
            LogLine("10:00:05", "ZS-Sending NOSPEED 100") + LogLine("10:01:00", "\xFE 2:5020/1 bytes 1 2") +
            Call("10:02:00", "2:5020/2") + LogLine("10:02:01", "ZS-Sending E.ZIP 100, 1500.5 cps") +
            LogLine("10:03:00", "\xFE 2:5020/2 bytes 3 4"));
  feed.CloseScratch();
  CompleteTransferStatistics(feed.table(), feed.scratchRecords(), EnglishPhrases());
  // The mean of 1000, 2000 and 3000. C.ZIP drops out because the phrase stands before its first
  // comma, whereas D.ZIP counts because its phrase comes after it. NOSPEED has no comma and so
  // must not enlarge the divisor.
  EXPECT_EQ(2000.0f, feed.row(0).cps);
  EXPECT_EQ(1500.5f, feed.row(1).cps);
  EXPECT_EQ(1.0f, feed.row(0).bytesReceived);  // counts of the summary lines stay
  EXPECT_EQ(4.0f, feed.row(1).bytesSent);
}

TEST(CompleteTransferStatistics, RebuildsTheByteCountsOfACutOffLastRowOnly) {
  struct Case {
    const char* name;
    std::string lastRow;
    float sent, received;
  };
  const std::string earlier = Call("10:00:00", "2:5020/1") + LogLine("10:00:01", "ZR-Receiving A.ZIP 100, 1000 cps");
  // Cut off, the last row gets 300 + 20 bytes sent and 50 received, each read after the first
  // blank behind the direction mark. An empty address must not hide that mark. A summary line that
  // gave 7 bytes stops the rebuilding, and so does a mean speed of 0, as when the only transfer
  // was cancelled.
  const std::vector<Case> cases = {
      {"cut off",
       Call("10:02:00", "2:5020/2") + LogLine("10:02:01", "ZS-Sending B.ZIP 300, 1000 cps") +
           LogLine("10:02:02", "ZR-Receiving C.ZIP 50, 1000 cps") + LogLine("10:02:03", "ZS-Sending D.ZIP 20, 1 cps"),
       320, 50},
      {"without an address",
       LogLine("10:02:00", "+ Incoming call: CONNECT 9600") + LogLine("10:02:01", "ZS-Sending B.ZIP 300, 1000 cps"),
       300, 0},
      {"with a summary line",
       Call("10:02:00", "2:5020/2") + LogLine("10:02:01", "ZS-Sending B.ZIP 300, 1000 cps") +
           LogLine("10:03:00", "\xFE 2:5020/2 bytes 0 7"),
       7, 0},
      {"no counted transfer",
       Call("10:02:00", "2:5020/2") + LogLine("10:02:01", "ZS-Sending B.ZIP 300 cancelled at pos 5, 1000 cps"), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnalysisFeed feed;
    feed.Feed(earlier + c.lastRow);
    feed.CloseScratch();
    CompleteTransferStatistics(feed.table(), feed.scratchRecords(), EnglishPhrases());
    ASSERT_EQ(1, feed.table().currentRow);
    // Row 0 has a transfer of 100 bytes and no summary line either, but only the last row is
    // rebuilt.
    EXPECT_EQ(0.0f, feed.row(0).bytesReceived);
    EXPECT_EQ(0.0f, feed.row(0).bytesSent);
    EXPECT_EQ(c.sent, feed.row(1).bytesSent);
    EXPECT_EQ(c.received, feed.row(1).bytesReceived);
  }
}

TEST(CompleteTransferStatistics, ReadsOverLongRecordsWholeWithTheirColumnLimits) {
  AnalysisFeed feed;
  // A log piece of 89 characters under a 17-character address makes a
  // record of 96: its comma at column 94 lies past the speed columns, and a
  // reader that split the record at 88 would find a comma in the tail.
  const std::string transfer = "22/12 10:01:01 XR " + std::string(66, 'N') + " 40,5\n";
  ASSERT_EQ(90u, transfer.size());
  feed.Feed(Call("10:00:00", "2:5020/1") + LogLine("10:00:01", "ZR-Receiving A.ZIP 100, 1000 cps") +
            Call("10:01:00", "12345:12345/12345") + transfer + LogLine("10:01:02", "ZR-Receiving B.ZIP 500, 3000 cps"));
  const std::string scratch = feed.ScratchBytes();
  // clang-format off
  const std::size_t longRecord = scratch.find("\xB2" "1\xB2");
  // clang-format on
  ASSERT_EQ(96u, scratch.find('\r', longRecord) - longRecord);
  CompleteTransferStatistics(feed.table(), feed.scratchRecords(), EnglishPhrases());
  EXPECT_EQ(1000.0f, feed.row(0).cps);
  // The long record gives no speed, so the mean is that of B.ZIP alone; its 40 bytes still count
  // in the sum of 540 below.
  EXPECT_EQ(3000.0f, feed.row(1).cps);
  EXPECT_EQ(540.0f, feed.row(1).bytesReceived);
}

// A scratch file written here in one piece, with all of it as its records.
ScratchRecords WholeFile(const std::string& name, const std::string& bytes) {
  // A length shorter than the file makes the reader stop early, which
  // OnlyTheRecordsThisRunWroteAreRead uses.
  return {name, static_cast<std::int64_t>(bytes.size())};
}

TEST(CompleteTransferStatistics, CountsEveryRowOfTheTableAndIgnoresStrayRowNumbers) {
  AnalysisFeed feed;
  SessionTable& table = feed.table();
  // Set by hand, with rows 0 to 450 at their defaults; 450 is then the highest row number a record
  // may name.
  table.currentRow = 450;
  table.rows[299].bytesSent = 1;
  // A byte count other than 0 in the last row keeps the rebuilding step out of this test.
  table.rows[450].bytesSent = 1;
  feed.CloseScratch();
  const std::string records = Record(299, "1:1/1", "~s~", "A 1, 100") + Record(450, "1:1/2", "~s~", "B 1, 200") +
                              Record(450, "1:1/2", "~r~", "C 1, 400") + Record(451, "1:1/3", "~s~", "D 1, 800") +
                              Record(-3, "1:1/3", "~s~", "E 1, 800") + "junk-line, 5\r\n";
  testing::WriteFile(feed.scratchName(), records);
  CompleteTransferStatistics(table, WholeFile(feed.scratchName(), records), EnglishPhrases());
  EXPECT_EQ(100.0f, table.rows[299].cps);
  // Two records of row 450 give (200 + 400) / 2.
  EXPECT_EQ(300.0f, table.rows[450].cps);
  EXPECT_EQ(0.0f, table.rows[451].cps);
  EXPECT_EQ(5.0f, table.rows[0].cps);  // a record without its row number reads as row 0
}

// The scratch file is read in pieces: a record longer than one is still
// read whole, and the last record counts without its line end.
TEST(CompleteTransferStatistics, ReadsARecordLongerThanAPieceWholeAndTheLastWithoutALineEnd) {
  AnalysisFeed feed;
  feed.table().currentRow = 1;
  feed.CloseScratch();
  // Its tail, read apart, would be a record of row 0 with a speed of 9999.
  const std::string records = Record(0, "1:1/1", "~s~", "A 1, 100") +
                              Record(1, "1:1/2", "~s~", "B " + std::string(300, 'N') + " 1, 9999") +
                              // clang-format off
                              "\xB2" "1\xB2\xDB" "1:1/2\xDB~s~C 1, 300";
  // clang-format on
  testing::WriteFile(feed.scratchName(), records);
  // The comma before 9999 lies beyond column 300, so the long record gives no speed once it is put
  // together from its pieces. Row 1 takes its 300 from the final record, which is left over when
  // the reading ends.
  CompleteTransferStatistics(feed.table(), WholeFile(feed.scratchName(), records), EnglishPhrases());
  EXPECT_EQ(100.0f, feed.row(0).cps);
  EXPECT_EQ(300.0f, feed.row(1).cps);
}

// "прерван на позиц" marks a cancelled transfer whatever follows it; one
// letter less does not.
constexpr auto kCancelledPrefix = Cp866("A 5 прерван на позицXX, 100");
// Only 15 characters of the phrase stand before the comma, so it is not found and the speed of 100
// counts.
constexpr auto kShorterPrefix = Cp866("A 5 прерван на пози, 100");

TEST(CompleteTransferStatistics, OnlyTheFirst16CharactersOfTheCancelledPhraseCount) {
  AnalysisFeed feed;
  feed.table().currentRow = 1;
  feed.CloseScratch();
  const std::string records =
      Record(0, "1:1/1", "~r~", kCancelledPrefix.view()) + Record(1, "1:1/1", "~r~", kShorterPrefix.view());
  testing::WriteFile(feed.scratchName(), records);
  // The phrase set is cut to 16 characters before the search, so the XX in the first record, where
  // the full phrase would go on differently, does not save it from being cancelled.
  CompleteTransferStatistics(feed.table(), WholeFile(feed.scratchName(), records), RussianPhrases());
  EXPECT_EQ(0.0f, feed.row(0).cps);
  EXPECT_EQ(100.0f, feed.row(1).cps);
}

TEST(CompleteTransferStatistics, SpeedCommaCountsUpToColumn79) {
  struct Case {
    std::size_t commaColumn;
    float cps;
  };
  // Column 79 is the last one searched, so a comma there gives 100 and one at 80 leaves the speed
  // at 0.
  for (const Case c : {Case{79, 100}, Case{80, 0}}) {
    SCOPED_TRACE(c.commaColumn);
    AnalysisFeed feed;
    feed.table().currentRow = 0;
    feed.CloseScratch();
    std::string record = Record(0, "1:1/1", "~r~", "");
    record.resize(record.size() - 2);  // without its line end
    // Padding up to commaColumn puts the comma appended next at exactly that index.
    record.resize(c.commaColumn, 'N');
    record += ",100 cps\r\n";
    testing::WriteFile(feed.scratchName(), record);
    CompleteTransferStatistics(feed.table(), WholeFile(feed.scratchName(), record), EnglishPhrases());
    EXPECT_EQ(c.cps, feed.row(0).cps);
  }
}

TEST(CompleteTransferStatistics, OnlyTheRecordsThisRunWroteAreRead) {
  AnalysisFeed feed;
  feed.table().currentRow = 0;
  feed.CloseScratch();
  const std::string ours = Record(0, "1:1/1", "~r~", "A 1, 100");
  testing::WriteFile(feed.scratchName(), ours + Record(0, "1:1/1", "~r~", "B 1, 900"));
  // The length covers the first record only. Were the second one read too, the speed would be (100
  // + 900) / 2 = 500 and the bytes received 2.
  CompleteTransferStatistics(feed.table(), WholeFile(feed.scratchName(), ours), EnglishPhrases());
  EXPECT_EQ(100.0f, feed.row(0).cps);
  // The bytes of a last session without its summary come from ours alone.
  EXPECT_EQ(1.0f, feed.row(0).bytesReceived);
}

TEST(CompleteTransferStatistics, MissingScratchFileChangesNothing) {
  AnalysisFeed feed;
  feed.table().currentRow = 0;
  feed.row(0).cps = 5;
  // Opening fails, so the function returns before it adds to or divides any speed, and the 5 set
  // above stays.
  CompleteTransferStatistics(feed.table(), ScratchRecords{feed.dir() + "/none.tmp", 100}, EnglishPhrases());
  EXPECT_EQ(5.0f, feed.row(0).cps);
}

}  // namespace
}  // namespace quorvane
