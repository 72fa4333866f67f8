/*
 * Feeds short made-up logs through the line analysis and checks what the event parsers leave in
 * the session table. The parsers write to the current row, so a log normally starts with a call
 * line that opens one, and the lines after it fill in address, mailer, password mark, end time and
 * byte counts. Messages built by LogLine start at column 15, from which the phrase columns in the
 * cases are worked out. The row and the terminal and human caller flags last from line to line, so
 * separate cases use a fresh feed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/analysis_feed.h"

namespace quorvane {
namespace {

using testing::AnalysisFeed;
using testing::LogLine;

// Opens an incoming row with no address yet. Fed again within the same log, it opens a further
// row, and later lines go to that one.
const std::string kCall = LogLine("10:00:00", "+ Incoming call: CONNECT 9600");

TEST(ParseUsingLine, TakesAddressFromColumn15AndTheMailerAfterThePhrase) {
  struct Case {
    std::string message;
    const char* address;
    const char* mailer;
  };
  // The address scan stops at a point followed by 0 without looking further, so 1.05 loses its
  // point just as 100.0 does, and it stops after 17 characters. When the phrase is not found, as
  // with the capital in "Using", the parser returns before it touches the address.
  const std::vector<Case> cases = {
      {"9:999/100.0 using T-Mail 2605", "9:999/100", "T-Mail 2605"},
      {"9:999/100.1 using T-Mail 2605", "9:999/100.1", "T-Mail 2605"},
      {"2:5020/1.05 using X", "2:5020/1", "X"},
      {"1:2/3 (Some Station) using Mailer 1.0/beta", "1:2/3", "Mailer 1.0/beta"},
      {"12345678901234567890 using M", "12345678901234567", "M"},
      {"Remote using Mailer", "", "Mailer"},  // no address characters: kept
      {"2:5020/1 using ", "2:5020/1", ""},
      {"2:5020/1  using X", "2:5020/1", "X"},
      {"2:50/1 using a mailer name that goes on and on past forty-eight characters", "2:50/1",
       "a mailer name that goes on and on past forty-eig"},
      {"2:50/1 Using X", "", ""},
      {"1:2 using X", "", ""},  // the phrase at column 18 is too early
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    AnalysisFeed feed;
    feed.Feed(kCall + LogLine("10:00:05", c.message));
    EXPECT_EQ(c.address, feed.row(0).address.view());
    EXPECT_EQ(c.mailer, feed.row(0).mailerText.view());
  }
}

TEST(ParseUsingLine, OnlyFromColumn20AndTheFirstOccurrence) {
  AnalysisFeed feed;
  // " using " at column 17 is too early; the one at column 25 counts.
  feed.Feed(kCall + "22/12 10:00:01 1: using 2 using Q using R\n");
  // The address is read from column 15 wherever the phrase was found, and ends at the first
  // character that is no digit, colon, slash or point: here the blank after "1:".
  EXPECT_EQ("1:", feed.row(0).address.view());
  EXPECT_EQ("Q using R", feed.row(0).mailerText.view());
}

TEST(ParseSessionEvents, HandshakeFailureNamesOnlyAnUnknownAddress) {
  AnalysisFeed feed;
  // Three calls make rows 0 to 2. In row 1 the address is already known when the handshake fails,
  // so that line sets only the end time.
  feed.Feed(kCall + LogLine("10:00:10", "Handshake failure") + kCall + LogLine("10:00:20", "2:5020/7 using X") +
            LogLine("10:00:30", "Handshake failure") + kCall + LogLine("10:01:00", "Handshake failure") +
            LogLine("10:01:05", "2:5020/9 using Y"));
  ASSERT_EQ(2, feed.table().currentRow);
  EXPECT_EQ("Handshake failure", feed.row(0).address.view());
  EXPECT_EQ("10:00:10", feed.row(0).endTime.view());
  EXPECT_EQ("2:5020/7", feed.row(1).address.view());
  EXPECT_EQ("10:00:30", feed.row(1).endTime.view());
  EXPECT_EQ("2:5020/9", feed.row(2).address.view());  // the using line replaces the name
}

TEST(ParseSessionEvents, HumanCallerEndsAtTheErrorlevelLine) {
  for (const char* errorlevel : {"Returned to T-Mail with errorlevel 0", "Returned to T-Mail with errorlevel 2"}) {
    SCOPED_TRACE(errorlevel);
    AnalysisFeed feed;
    // Unlike a handshake failure, the human caller line replaces an address already known. The
    // first errorlevel line sets the end and clears the flag, so the one at 10:06:00 no longer
    // moves the end.
    feed.Feed(kCall + LogLine("10:00:01", "2:5020/1 using X") + LogLine("10:00:02", "Human caller.") +
              LogLine("10:05:00", errorlevel) + LogLine("10:06:00", errorlevel));
    EXPECT_EQ("Terminal Call", feed.row(0).address.view());
    EXPECT_EQ(SessionKind::kIncoming, feed.row(0).sessionType);
    EXPECT_EQ("10:05:00", feed.row(0).endTime.view());
    EXPECT_FALSE(feed.analysis.humanCallerSeen);
  }
  AnalysisFeed feed;
  // No human caller line came first, so the flag is unset and an errorlevel line does not end the
  // session.
  feed.Feed(kCall + LogLine("10:05:00", "Returned to T-Mail with errorlevel 0") +
            LogLine("10:05:01", "Returned to T-Mail with errorlevel 1"));
  EXPECT_TRUE(feed.row(0).endTime.empty());
}

TEST(ParseSessionEvents, TerminalEmulatorOpensOneRowUntilItIsLeft) {
  AnalysisFeed feed;
  // The inTerminal flag makes the repeated lines harmless: a second entry opens no further row,
  // and a second leaving line does not move the end from 10:03:00 to 10:04:00.
  feed.Feed(kCall + LogLine("10:01:00", "Entering terminal emulator") +
            LogLine("10:02:00", "Entering terminal emulator") + LogLine("10:03:00", "Leaving terminal emulator") +
            LogLine("10:04:00", "Leaving terminal emulator"));
  ASSERT_EQ(1, feed.table().currentRow);
  EXPECT_EQ(SessionKind::kTerminal, feed.row(1).sessionType);
  EXPECT_EQ("Terminal Emulator", feed.row(1).address.view());
  EXPECT_EQ("10:01:00", feed.row(1).startTime.view());
  EXPECT_EQ("10:03:00", feed.row(1).endTime.view());
  EXPECT_FALSE(feed.analysis.inTerminal);
}

TEST(ParseSessionEvents, TerminalEmulatorNeedsASessionRow) {
  AnalysisFeed feed;
  // ParseSessionEvents uses the current record without a null test in several branches, so it
  // relies on a row being open. A terminal line with no call before it leaves the table empty.
  feed.Feed(LogLine("10:01:00", "Entering terminal emulator"));
  EXPECT_EQ(-1, feed.table().currentRow);
}

TEST(ParsePasswordLine, MarksBetweenColumns12And42) {
  struct Case {
    std::string line;
    const char* mark;
  };
  // Dots shift the phrase to the right: 15 + 27 gives column 42, 15 + 28 gives 43. In the line
  // with two phrases they stand at columns 15 and 29; the parser takes the highest candidate bit
  // first and returns at the first match, so 29 decides.
  const std::string pad30(15, '.');  // message at 15, phrase at 30
  const std::vector<Case> cases = {
      {LogLine("10:00:01", "Password protected session"), "passw "},
      {LogLine("10:00:01", pad30 + "Password mismatch: abc"), "mism  "},
      {LogLine("10:00:01", pad30 + pad30 + "..... Password mismatch: abc"), ""},    // column 50
      {LogLine("10:00:01", std::string(27, '.') + "Bad password: x"), "error "},    // column 42, the last
      {LogLine("10:00:01", std::string(28, '.') + "Bad password: x"), ""},          // column 43
      {"22/12 10:00:0Bad password: x\n", "error "},                                 // column 13
      {LogLine("10:00:01", "Bad password: Password protected session"), "passw "},  // the later column wins
      {LogLine("10:00:01", "password protected session"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    AnalysisFeed feed;
    feed.Feed(kCall + c.line);
    EXPECT_EQ(c.mark, feed.row(0).passwordMark.view());
  }
}

TEST(ParseSummaryLine, ReadsBothCountsByTheDigitsOfTheFirst) {
  struct Case {
    std::string tail;  // after "■ 2:5020/1 "
    double received;
    double sent;
  };
  // The sent count is looked for at the received count's start plus its digits plus one, so for 10
  // three places on. The value -5 counts as one digit; reading then starts on the blank before
  // 1234, which is skipped, as is the extra blank in the last case.
  const std::vector<Case> cases = {
      {"bytes 9 1234", 9, 1234},
      {"bytes 10 1234", 10, 1234},
      {"bytes 0 77", 0, 77},
      {"bytes -5 1234", -5, 1234},
      {"bytes 123456789 5", 123456789, 5},
      {"bytes 1234567890 5", 1234567890, 0},  // ten digits: the sent count is not read
      {"bytes", 0, 0},
      {"in 2 files, bytes 512 1024 cps 300", 512, 1024},
      {"bytes 10  1234", 10, 1234},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    AnalysisFeed feed;
    feed.Feed(kCall + LogLine("10:00:01", "2:5020/1 using X") + LogLine("10:02:00", "\xFE 2:5020/1 " + c.tail));
    // The end time is set before the bytes phrase is searched for, so it holds even for the case
    // with no counts.
    EXPECT_EQ("10:02:00", feed.row(0).endTime.view());
    // The row holds floats, which cannot keep 123456789 exactly; the cast rounds the expected
    // value in the same way.
    EXPECT_EQ(static_cast<float>(c.received), feed.row(0).bytesReceived);
    EXPECT_EQ(static_cast<float>(c.sent), feed.row(0).bytesSent);
  }
}

TEST(ParseSummaryLine, NeedsTheMarkAndTheRowAddressAtColumn17AndSums) {
  AnalysisFeed feed;
  // The first three summary lines fail on another address, a wrong mark and an address moved to
  // column 18, and they return before the end time is set. The last two both count: 100 + 1
  // received and 200 + 2 sent, with the later line giving the end.
  feed.Feed(kCall + LogLine("10:00:01", "2:5020/1 using X") + LogLine("10:01:00", "\xFE 2:5020/2 bytes 5 5") +
            LogLine("10:01:01", "* 2:5020/1 bytes 5 5") + LogLine("10:01:02", "\xFE  2:5020/1 bytes 5 5") +
            LogLine("10:02:00", "\xFE 2:5020/1 bytes 100 200") + LogLine("10:03:00", "\xFE 2:5020/1 bytes 1 2"));
  EXPECT_EQ("10:03:00", feed.row(0).endTime.view());
  EXPECT_EQ(101.0f, feed.row(0).bytesReceived);
  EXPECT_EQ(202.0f, feed.row(0).bytesSent);
}

TEST(ParseSummaryLine, BytesWordBeyondColumn70IsNotSeenAndAnEmptyAddressHasNoSummary) {
  AnalysisFeed feed;
  // Row 0 never gets an address, so its summary is passed over whole. In row 1 the address matches
  // and sets the end, but the bytes phrase, at column 77, is too far right to be counted.
  feed.Feed(kCall + LogLine("10:01:00", "\xFE  bytes 5 5") + kCall + LogLine("10:01:01", "2:5020/1 using X") +
            LogLine("10:02:00", "\xFE 2:5020/1 " + std::string(50, '-') + " bytes 5 5"));
  EXPECT_TRUE(feed.row(0).endTime.empty());
  EXPECT_EQ("10:02:00", feed.row(1).endTime.view());
  EXPECT_EQ(0.0f, feed.row(1).bytesReceived);

  // "\xFE 2:5020/1 " fills columns 15 to 25: 44 dashes put the phrase at 70.
  for (const std::size_t dashes : {44u, 45u}) {
    SCOPED_TRACE(dashes);
    AnalysisFeed edge;
    edge.Feed(kCall + LogLine("10:00:01", "2:5020/1 using X") +
              LogLine("10:02:00", "\xFE 2:5020/1 " + std::string(dashes, '-') + "bytes 5 6"));
    // With 44 dashes the phrase starts at 26 + 44 = 70, the last column accepted; with 45 it
    // starts at 71 and the counts stay zero.
    EXPECT_EQ(dashes == 44u ? 5.0f : 0.0f, edge.row(0).bytesReceived);
  }
}

TEST(ParseSummaryLine, TerminalCallMustStandAtColumn17) {
  AnalysisFeed feed;
  // The human caller line makes "Terminal Call" the row's address, and the summary is matched
  // against that text. The line naming a node therefore adds nothing, and only 7 and 8 are
  // counted.
  feed.Feed(kCall + LogLine("10:00:02", "Human caller.") + LogLine("10:01:00", "\xFE 2:5020/1 bytes 5 5") +
            LogLine("10:02:00", "\xFE Terminal Call bytes 7 8"));
  EXPECT_EQ("10:02:00", feed.row(0).endTime.view());
  EXPECT_EQ(7.0f, feed.row(0).bytesReceived);
  EXPECT_EQ(8.0f, feed.row(0).bytesSent);
}

}  // namespace
}  // namespace quorvane
