/*
 * Feeds made-up station logs through the window filter and the line analysis and compares what
 * comes out: the bytes of the cut-out, the rows of the session table and the transfer scratch
 * file. A test sets the phrases, process slots and cut mode on an AnalysisFeed before it feeds a
 * line, since a line is judged with the state that earlier ones left. Table, pending flags and
 * terminal flag build up over a feed, so each case takes a fresh one. Rows are numbered from 0 and
 * an empty table has currentRow -1, while process slots are numbered from 1.
 */
#include "analysis/line_filter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "analysis/line_parsers.h"
#include "support/analysis_feed.h"
#include "support/report_bytes.h"

namespace quorvane {
namespace {

using testing::AnalysisFeed;
using testing::Crlf;
using testing::LogLine;
using testing::Window;

// The window is given as day, month, start hour, start minute, end hour and end minute, so {22,
// 12, 10, 15, 10, 20} is 22 December from 10:15 to 10:20.
struct WindowCase {
  const char* name;
  Window window;
  std::vector<std::string> lines;
  // Kept in rising order, because the expected cut-out is made by joining these lines and must
  // follow the order of the log.
  std::vector<int> taken;  // indexes into lines
};

// Minutes count in the two border hours alone and seconds nowhere: for 10:15 to 10:20 the line of
// 10:20:59 is taken as minute 20, 10:21:00 is not, and 09:16:00 already falls at the hour test.
TEST(FilterLogLine, TakesTheLinesOfTheWindowToTheMinute) {
  // An end hour below the start hour carries the window into the next date, so 23:00 to 08:00
  // takes the evening of the 22nd and the morning of the 23rd. An end minute before the start in
  // the same hour does not: 23:30 to 23:10 would need a minute of at least 30 and at most 10.
  // Among the odd fields, "01:3" closed by a zero byte is minute 3, which lies before 01:15, and
  // "01:4x" is minute 4.
  const std::vector<WindowCase> cases = {
      {"10:15 to 10:20",
       {22, 12, 10, 15, 10, 20},
       {LogLine("10:14:59", "a"), LogLine("10:15:00", "b"), LogLine("10:17:30", "c"), LogLine("10:20:59", "d"),
        LogLine("10:21:00", "e"), LogLine("09:16:00", "f"), LogLine("11:16:00", "g")},
       {1, 2, 3}},
      {"ending 08:00",
       {22, 12, 0, 0, 8, 0},
       {LogLine("00:00:00", "a"), LogLine("08:00:59", "b"), LogLine("08:01:00", "c")},
       {0, 1}},
      {"another day or month",
       {22, 12, 0, 0, 23, 59},
       {LogLine("10:00:00", "a", "21/12"), LogLine("10:00:00", "b", "22/11"), LogLine("23:59:59", "c"),
        LogLine("10:00:00", "d", " 22/12")},
       {2}},
      {"23:00 to 08:00 across midnight",
       {22, 12, 23, 0, 8, 0},
       {LogLine("00:30:00", "a"), LogLine("22:59:59", "b"), LogLine("23:00:00", "c"), LogLine("23:59:59", "d"),
        LogLine("00:00:00", "e", "23/12"), LogLine("08:00:59", "f", "23/12"), LogLine("08:01:00", "g", "23/12"),
        LogLine("23:30:00", "h", "23/12")},
       {2, 3, 4, 5}},
      {"23:30 to 23:10 selects nothing",
       {22, 12, 23, 30, 23, 10},
       {LogLine("23:05:00", "a"), LogLine("23:10:00", "b"), LogLine("23:30:00", "c"), LogLine("23:45:00", "d")},
       {}},
      // Fields that are not two plain digits follow the number rules of the
      // text helpers: blanks and a sign before the digits, a zero byte or the
      // line's end closing the field.
      {"odd date and time fields",
       {5, 3, 1, 15, 1, 45},
       {"05/03 01:30:00 a\n", " 5/03 01:30:00 b\n", "+5/+3 +1:30:00 c\n", "5 /3  \t1:30:00 d\n",
        // clang-format off
        "-5/03 01:30:00 e\n", std::string("5\0/03 01:30:00 f\n", 17), std::string("05/03\0" "01:30:00 g\n", 17),
        std::string("05/03 01:30\0 h\n", 15), std::string("05/03 01:3\0" "0 i\n", 15), "05/03 01:3\n",
        // clang-format on
        "05/03 01:30\n", "05/03 01\n", "05/03 1\n", "05/03\n", "5\n", "\n", "05/03 01:-5:00 j\n", "05/03 01:4x:00 k\n"},
       {0, 1, 2, 3, 7, 10}},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    AnalysisFeed feed;
    // With cutting alone no line is analysed, so the cut-out is exactly the filter's verdict and
    // the one-letter messages need no meaning.
    feed.OpenCut(CutMode::kCutOnly);
    std::string log, expected;
    for (const std::string& line : c.lines) log += line;
    for (int i : c.taken) expected += c.lines[static_cast<std::size_t>(i)];
    feed.Feed(log, c.window);
    EXPECT_EQ(Crlf(expected), feed.CutBytes());
  }
}

// One whole session: the call line opens the row, the "using" line gives its address and the line
// that starts with the summary mark closes the sequence. It must make exactly one row for the
// counts below to hold.
const std::string kSession = LogLine("10:15:00", "+ Incoming call: CONNECT 28800/ARQ") +
                             LogLine("10:15:03", "2:5020/100 using T-Mail 2605") +
                             LogLine("10:16:00", "\xFE 2:5020/100 bytes 100 200");

// Copying needs both a cutting mode and an open file, while analysis depends on the mode alone. So
// kOff writes nothing even with a file open, and kCutOnly without a file yields neither bytes nor
// rows.
TEST(FilterLogLine, CutModeDecidesBetweenCopyAndAnalysis) {
  struct Case {
    CutMode cutMode;
    bool openCut;
    bool written;
    int rows;
  };
  constexpr CutMode kOff = CutMode::kOff, kCut = CutMode::kCutAndAnalyse, kCutOnly = CutMode::kCutOnly;
  for (const Case c : {Case{kOff, true, false, 1}, Case{kCut, true, true, 1}, Case{kCutOnly, true, true, 0},
                       Case{kCut, false, false, 1}, Case{kCutOnly, false, false, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.cutMode));
    AnalysisFeed feed;
    // Set directly as well, because the cases without a cut file skip OpenCut and still need their
    // mode.
    feed.analysis.cutMode = c.cutMode;
    if (c.openCut) feed.OpenCut(c.cutMode);
    feed.Feed(kSession);
    EXPECT_EQ(c.rows, feed.table().size());
    if (c.openCut) {
      EXPECT_EQ(c.written ? Crlf(kSession) : "", feed.CutBytes());
    }
  }
}

TEST(FilterLogLine, ZeroByteEndsTheAnalysedTextButIsCutOutWhole) {
  AnalysisFeed feed;
  feed.OpenCut(CutMode::kCutAndAnalyse);
  // The length 38 is spelled out so that the string keeps what follows the zero byte: 29
  // characters, the zero byte and the 8 of "/ARQ/V42". A changed message needs a new count.
  const std::string line = LogLine("10:15:00", std::string("+ Incoming call: CONNECT 2400\0/ARQ/V42", 38));
  feed.Feed(line);
  // The filter writes the line before the analysis shortens its own view of it, so the two
  // expectations differ on the same input.
  EXPECT_EQ(Crlf(line), feed.CutBytes());
  ASSERT_EQ(1, feed.table().size());
  EXPECT_EQ("2400", feed.row(0).connectText.view());
}

// The call phrase must stand at column 17, two characters into the message, so one blank more or
// the missing "+ " opens no row. The comparison respects case.
TEST(AnalyseLogLine, CallLinesOpenRowsWithTheirConnectText) {
  struct Case {
    std::string message;
    char kind;
    const char* connect;
  };
  // The connect text starts one character after the full 22-character phrase, at column 40,
  // whatever the line really holds. "CONNEC 9600" is one character shorter, so its "9" stands at
  // column 39 and the text becomes "600". The long outgoing text shows the field's limit: 28
  // characters are kept.
  const std::vector<Case> cases = {
      {"+ Incoming call: CONNECT 28800/ARQ/V34/LAPM/V42BIS", 'i', "28800/ARQ/V34/LAPM/V42BIS"},
      {"+ Outgoing call: CONNECT 33600/ARQ/V34/LAPM/V42BIS/MNP5/xyz", 'o', "33600/ARQ/V34/LAPM/V42BIS/MN"},
      {"+ Incoming call: CONNECT", 'i', ""},
      {"+ Incoming call: CONNEC 9600", 'i', "600"},  // only 21 characters are compared
      {"+ incoming call: CONNECT 9600", 0, ""},
      {"+  Incoming call: CONNECT 9600", 0, ""},
      {"Incoming call: CONNECT 9600", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    AnalysisFeed feed;
    feed.Feed(LogLine("10:15:00", c.message));
    // A kind of 0 marks a message that must open no row at all; there is then no row to look at.
    if (c.kind == 0) {
      EXPECT_EQ(-1, feed.table().currentRow);
      continue;
    }
    ASSERT_EQ(0, feed.table().currentRow);
    EXPECT_EQ(c.kind, KindChar(feed.row(0).sessionType));
    EXPECT_EQ("10:15:00", feed.row(0).startTime.view());
    EXPECT_EQ(c.connect, feed.row(0).connectText.view());
    EXPECT_TRUE(feed.row(0).endTime.empty());
  }
}

// A new call does not end the row before it; it just opens the next one. The second line also
// shows that a call is read in full when the log stops without a line end.
TEST(AnalyseLogLine, LastLineWithoutLineEndAndTwoCallsWithoutEnd) {
  AnalysisFeed feed;
  feed.Feed(LogLine("10:15:00", "+ Outgoing call: CONNECT 14400") + "22/12 10:20:00 + Incoming call: CONNECT 2400");
  ASSERT_EQ(1, feed.table().currentRow);
  EXPECT_EQ("14400", feed.row(0).connectText.view());
  EXPECT_TRUE(feed.row(0).endTime.empty());
  EXPECT_EQ(SessionKind::kIncoming, feed.row(1).sessionType);
  EXPECT_EQ("2400", feed.row(1).connectText.view());
}

// A process row waits for the next analysed line, which ends it before anything else in that line
// is looked at. With merging, "Event started" at 10:01 first ends row 0 and then opens row 1; the
// line at 10:02 finds both rows named Nightly, gives row 1 back, moves the end of row 0 to 10:02
// and opens row 1 again. The line at 10:03 does the same once more, leaving one row from 10:00 to
// 10:03.
TEST(AnalyseLogLine, ProcessRowsLastToTheNextLineAndMergeByTheirSlot) {
  const std::string ev = "Event started";
  struct Case {
    const char* name;
    bool merge;
    std::string log;
    std::vector<std::string> rows;  // kind start end address
  };
  const std::string call = "+ Incoming call: CONNECT 9600";
  // A call between two events stops the merge, since the row before then has an empty address and
  // not the slot's name. In the last case the phrase starts at column 13, ahead of the first
  // column scanned.
  const std::vector<Case> cases = {
      {"without merge",
       false,
       LogLine("10:00:00", ev) + LogLine("10:01:00", ev) + LogLine("10:02:00", "other"),
       {"p 10:00:00 10:01:00 Nightly", "p 10:01:00 10:02:00 Nightly"}},
      {"with merge",
       true,
       LogLine("10:00:00", ev) + LogLine("10:01:00", ev) + LogLine("10:02:00", ev) + LogLine("10:03:00", "x"),
       {"p 10:00:00 10:03:00 Nightly"}},
      {"with merge and a session between",
       true,
       LogLine("10:00:00", ev) + LogLine("10:01:00", call) + LogLine("10:02:00", ev) + LogLine("10:03:00", "x"),
       {"p 10:00:00 10:01:00 Nightly", "i 10:01:00  ", "p 10:02:00 10:03:00 Nightly"}},
      {"on the last line", false, LogLine("10:00:00", "x") + LogLine("10:01:00", ev), {"p 10:01:00  Nightly"}},
      {"phrase past column 15",
       false,
       LogLine("10:00:00", "note: " + ev + " again") + LogLine("10:01:00", "x"),
       {"p 10:00:00 10:01:00 Nightly"}},
      {"phrase before column 15 is not seen", false, "22/12 10:00:0Event started\n" + LogLine("10:01:00", "x"), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnalysisFeed feed;
    feed.SetProcess(3, ev, "Nightly", c.merge);
    feed.Feed(c.log);
    std::vector<std::string> rows;
    // An empty table has currentRow -1, so the loop adds nothing and matches a case that expects
    // no rows. An empty end time or address leaves its blank in place, hence the double blanks in
    // the expected strings.
    for (int i = 0; i <= feed.table().currentRow; ++i) {
      const SessionRecord& r = feed.row(i);
      // clang-format off
      rows.push_back(std::string(1, KindChar(r.sessionType)) + " " + std::string(r.startTime.view()) + " " +
                     std::string(r.endTime.view()) + " " + std::string(r.address.view()));
      // clang-format on
    }
    EXPECT_EQ(c.rows, rows);
  }
}

// The column decides first and the slot second. In "alpha beta" slots 2 and 4 both match at column
// 15 and slot 2 wins, although slot 1 matches further right. In "xx beta alpha" slot 1 stands
// leftmost. Each line opens one row however many phrases it holds.
TEST(AnalyseLogLine, LowestColumnThenLowestSlotOpensTheOnlyProcessRow) {
  AnalysisFeed feed;
  feed.SetProcess(1, "beta", "Beta", false);
  feed.SetProcess(2, "alpha", "Alpha", false);
  feed.SetProcess(4, "al", "Al", false);
  feed.Feed(LogLine("10:00:00", "alpha beta") + LogLine("10:01:00", "xx beta alpha") + LogLine("10:02:00", "x"));
  ASSERT_EQ(1, feed.table().currentRow);
  EXPECT_EQ("Alpha", feed.row(0).address.view());
  EXPECT_EQ("Beta", feed.row(1).address.view());
  EXPECT_EQ("10:02:00", feed.row(1).endTime.view());
}

// Where a phrase can stand: 64 columns and more after the first one
// scanned, in the last column, as one byte, beside slots left empty (every
// line here fits in one piece).
TEST(AnalyseLogLine, ProcessPhrasesAreFoundInEveryColumn) {
  // Seventy dots put the phrase at column 85, more than 64 columns after column 15 where the scan
  // begins.
  const std::string far(70, '.');
  // The row's address is the slot number as text, which tells the slots apart. "xQR" matches slots
  // 2 and 4 at the same column and gives 2; "RIN RING" gives 2 because "RIN" stands before the
  // whole "RING".
  struct Case {
    const char* phrases[kProcessSlots];
    std::string message;
    const char* opened;  // the slot name of the row opened, or none
  } cases[] = {
      // clang-format off
      {{"", "", "", "", "Q"}, far + "Q", "5"},
      {{"", "", "", "", "QR"}, far + "Q", nullptr},
      {{"QR", "", "", "", ""}, far + "QRS", "1"},
      {{"", "", "\xB2\xB3", "", ""}, far + "\xB2\xB3", "3"},
      {{"", "Q", "", "QR", ""}, "xQR", "2"},
      {{"", "", "", "", ""}, "Q", nullptr},
      {{"RING", "RIN", "", "", ""}, "RIN RING", "2"},
      {{"RING", "", "", "", ""}, "RIN", nullptr},
      // clang-format on
  };
  for (const Case& c : cases) {
    AnalysisFeed feed;
    // Empty phrases are set too, since an empty slot must match nothing, neither at a column nor
    // at the end of the text.
    for (int slot = 1; slot <= kProcessSlots; ++slot)
      feed.SetProcess(slot, c.phrases[slot - 1], std::to_string(slot), false);
    // Without its line end, so that the phrase can stand in the last column.
    feed.Feed("22/12 10:00:00 " + c.message);
    SCOPED_TRACE(c.message);
    if (c.opened == nullptr) {
      EXPECT_EQ(-1, feed.table().currentRow);
    } else {
      ASSERT_EQ(0, feed.table().currentRow);
      EXPECT_EQ(c.opened, feed.row(0).address.view());
    }
  }
}

// The slot (from 1) whose row a line's process scan opens, or 0: the lowest
// column from the first one scanned where a whole phrase stands, then the
// lowest slot there.
int ReferenceProcessSlot(const std::string& text, const std::vector<std::string>& phrases) {
  // Deliberately the plain, slow way, with none of the prepared heads or pair scan, so that it can
  // serve as a measure for them. Columns form the outer loop because the lowest column outranks
  // the lowest slot.
  for (std::size_t column = kProcessFirstColumn; column < text.size(); ++column) {
    for (std::size_t slot = 0; slot < phrases.size(); ++slot) {
      const std::string& phrase = phrases[slot];
      // An empty phrase would compare equal at the first column, so it has to be passed over.
      if (!phrase.empty() && column + phrase.size() <= text.size() && text.compare(column, phrase.size(), phrase) == 0)
        return static_cast<int>(slot) + 1;
    }
  }
  return 0;
}

// Random phrases that share their first bytes and random lines of their
// bytes, phrases often at the line's end: the rows opened are those the
// whole-phrase comparison at every column gives.
TEST(AnalyseLogLine, ProcessScanOpensWhatTheWholePhraseComparisonOpens) {
  // A fixed seed gives the same phrases and lines on each run, so a failing round can be repeated.
  std::mt19937 random(2305);
  // Four characters make shared beginnings and near misses frequent, and the blank lets phrases
  // begin or end with one.
  const std::string alphabet = "ABa ";
  auto text = [&](std::size_t length) {
    std::string t(length, ' ');
    for (char& c : t) c = alphabet[random() % alphabet.size()];
    return t;
  };
  for (int round = 0; round < 30; ++round) {
    // About one slot in six stays empty. The others get 1 to 6 characters, which covers phrases
    // shorter than, as long as and longer than the four bytes compared first.
    std::vector<std::string> phrases(kProcessSlots);
    for (std::string& phrase : phrases)
      if (random() % 6 != 0) phrase = text(1 + random() % 6);
    AnalysisFeed feed;
    for (int slot = 1; slot <= kProcessSlots; ++slot)
      feed.SetProcess(slot, phrases[static_cast<std::size_t>(slot - 1)], std::to_string(slot), false);
    std::string log;
    std::vector<int> expected;
    // At most one row is opened per line, so the table must have room for 200 rows; a smaller one
    // would refuse some that the expected list still counts. Merging is off in these slots, or
    // equal neighbours would be folded into one row.
    for (int line = 0; line < 200; ++line) {
      std::string message = text(random() % 12);
      if (random() % 2 == 0) message += phrases[random() % phrases.size()];
      const std::string whole = LogLine("10:00:00", message);
      log += whole;
      if (const int slot = ReferenceProcessSlot(whole, phrases); slot != 0) expected.push_back(slot);
    }
    feed.Feed(log);
    std::vector<int> opened;
    for (int row = 0; row <= feed.table().currentRow; ++row)
      opened.push_back(std::stoi(std::string(feed.row(row).address.view())));
    // Comparing the whole lists checks the slot chosen, the order of the rows and that lines
    // without a phrase opened none.
    EXPECT_EQ(expected, opened) << "round " << round;
  }
}

// A text longer than the reader's pieces, handed to the analysis on its
// own: its columns past the first scan window are searched too, and its
// first zero byte, however far, ends it.
TEST(AnalyseLogLine, LongTextsAreScannedToTheirFirstZeroByte) {
  struct Case {
    std::string text;
    bool opened;
  };
  const std::string head = "22/12 10:00:00 ";
  // The phrase stands at column 265 in the first text. In the second the zero byte at column 165
  // comes before the phrase at 216, so nothing may open. The third has "Qru" followed by a dot at
  // column 115, a near miss that must not end the search before the whole phrase at 218.
  const Case cases[] = {
      {head + std::string(250, '.') + "Qrun", true},
      {head + std::string(150, '.') + std::string(1, '\0') + std::string(50, '.') + "Qrun", false},
      {head + std::string(100, '.') + "Qru" + std::string(100, '.') + "Qrun", true},
  };
  for (const Case& c : cases) {
    AnalysisFeed feed;
    feed.SetProcess(3, "Qrun", "Long", false);
    // Called directly, so neither the window filter nor the splitting into pieces touches the
    // text. The view spans the whole string, zero byte included, and it is the analysis that has
    // to stop there.
    AnalyseLogLine(c.text, feed.analysis);
    SCOPED_TRACE(c.text.size());
    EXPECT_EQ(c.opened ? 0 : -1, feed.table().currentRow);
  }
}

TEST(AnalyseLogLine, NoConfigurationOpensNoProcessRow) {
  AnalysisFeed feed;
  // The slot holds a phrase that both lines contain, so the noConfig flag alone keeps the rows
  // from opening.
  feed.SetProcess(1, "Event", "Event", false);
  feed.analysis.noConfig = true;
  feed.Feed(LogLine("10:00:00", "Event") + LogLine("10:01:00", "Event"));
  EXPECT_EQ(-1, feed.table().currentRow);
}

TEST(AnalyseLogLine, DefaultSlotsNeverMatch) {
  AnalysisFeed feed;
  // No slot is set here, so the feed's initial slots are tested, against a text and against an
  // empty message.
  feed.Feed(LogLine("10:00:00", "Unknown process \xB2\xB3") + LogLine("10:01:00", ""));
  EXPECT_EQ(-1, feed.table().currentRow);
}

// The process row becomes the current row, and its kind takes no session events. The password,
// transfer and summary lines after it are therefore neither credited to the first call nor to the
// process, until the next call opens a row that takes events again.
TEST(AnalyseLogLine, ProcessPhraseInsideASessionStopsItsParsing) {
  AnalysisFeed feed;
  feed.SetProcess(1, "Event", "Event", false);
  feed.Feed(LogLine("10:00:00", "+ Incoming call: CONNECT 9600") + LogLine("10:00:05", "2:5020/1 using X") +
            LogLine("10:00:10", "Event") + LogLine("10:00:20", "Password protected session") +
            LogLine("10:00:30", "ZR-Receiving A.ZIP 100, 500 cps") + LogLine("10:01:00", "\xFE 2:5020/1 bytes 1 2") +
            LogLine("10:02:00", "+ Outgoing call: CONNECT 2400") + LogLine("10:02:05", "2:5020/2 using Y"));
  ASSERT_EQ(2, feed.table().currentRow);
  EXPECT_EQ("2:5020/1", feed.row(0).address.view());
  // The summary line at 10:01:00 came while the process row was current, so the first call never
  // got its end.
  EXPECT_TRUE(feed.row(0).endTime.empty());
  EXPECT_TRUE(feed.row(0).passwordMark.empty());
  EXPECT_EQ(0.0f, feed.row(0).bytesReceived);
  EXPECT_EQ(SessionKind::kProcess, feed.row(1).sessionType);
  // Any line ends a process row, even the password line that is otherwise passed over.
  EXPECT_EQ("10:00:20", feed.row(1).endTime.view());
  EXPECT_EQ("2:5020/2", feed.row(2).address.view());
  // The transfer line also fell under the process row, so no transfer record was written.
  EXPECT_EQ("", feed.ScratchBytes());
}

// The phrases at the message column are looked for only where the column's
// first bytes are those of one of them: every phrase of both languages is
// still found, also as the line's last bytes, and a line that shares only
// its first byte with one is none of them.
TEST(AnalyseLogLine, MessagePhrasesAreFoundByTheirFirstBytesInBothLanguages) {
  for (const LogPatternSet* phrases : {&EnglishPhrases(), &RussianPhrases()}) {
    const LogPatternSet& p = *phrases;
    // Starts with "* " and not "+ " because the call test looks from column 17 on and does not
    // compare the two characters before it.
    const std::string call =
        LogLine("10:00:00", std::string("* ") + std::string(p[PhraseRole::kIncomingCall]) + " 9600");
    struct Case {
      std::string lines;
      const char* address;  // of the first row
      bool ended;           // whether the first row got an end time
      std::size_t rows;     // rows in the table
      bool transfer;        // whether a transfer record was written
    };
    const std::string handshake(p[PhraseRole::kHandshakeFailure]);
    const std::string human(p[PhraseRole::kHumanCaller]);
    const std::string enter(p[PhraseRole::kEnterTerminal]);
    const std::string leave(p[PhraseRole::kLeaveTerminal]);
    // Entering the terminal opens a second row, which leaves the call's own row without address
    // and end. "XS" counts as a transfer even with nothing after it, while "HX-HYD" and a lone "Z"
    // share just their beginning with a transfer mark.
    const Case cases[] = {
        {LogLine("10:00:01", handshake), "Handshake failure", true, 1, false},
        {LogLine("10:00:01", handshake.substr(0, 3)), "", false, 1, false},
        {LogLine("10:00:01", human) + LogLine("10:00:02", p[PhraseRole::kErrorlevel0]), "Terminal Call", true, 1,
         false},
        {LogLine("10:00:01", human) + LogLine("10:00:02", p[PhraseRole::kErrorlevel2]), "Terminal Call", true, 1,
         false},
        // "Remote" begins as "Returned" does.
        {LogLine("10:00:01", human) + LogLine("10:00:02", "Remote: EMSI_DAT{EMSI}"), "Terminal Call", false, 1, false},
        {LogLine("10:00:01", enter) + LogLine("10:00:02", leave), "", false, 2, false},
        {LogLine("10:00:01", enter.substr(0, 1) + "xx"), "", false, 1, false},
        {LogLine("10:00:01", "XS"), "", false, 1, true},
        {LogLine("10:00:01", "XS 1"), "", false, 1, true},
        {LogLine("10:00:01", "HR-HYD A.ZIP 100 bytes, 50 cps"), "", false, 1, true},
        {LogLine("10:00:01", "HX-HYD A.ZIP 100 bytes, 50 cps"), "", false, 1, false},
        {LogLine("10:00:01", "Z"), "", false, 1, false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.lines);
      AnalysisFeed feed;
      // Set before the feed, as the analysis otherwise keeps its default English phrases.
      feed.analysis.phrases = phrases;
      // The call comes first because message phrases are looked for only while the current row is
      // of a kind that takes session events.
      feed.Feed(call + c.lines);
      EXPECT_EQ(c.address, feed.row(0).address.view());
      EXPECT_EQ(c.ended, !feed.row(0).endTime.empty());
      EXPECT_EQ(static_cast<int>(c.rows) - 1, feed.table().currentRow);
      EXPECT_EQ(c.transfer, !feed.ScratchBytes().empty());
    }
  }
}

TEST(AnalyseLogLine, FullTableOpensNothingMoreAndIsLeftAlone) {
  AnalysisFeed feed;
  feed.SetProcess(1, "Event", "Event", false);
  std::string log;
  // Fills the table exactly. It does not count as full yet: that takes a refused row, so the
  // address on the following line still reaches the last call.
  for (int i = 0; i < kSessionRows; ++i) log += LogLine("10:00:00", "+ Incoming call: CONNECT 9600");
  log += LogLine("10:00:01", "2:5020/1 using X");
  // This call is refused and marks the table as full. No process row is waiting, so every line
  // from here on is passed over before it is parsed.
  log += LogLine("10:01:00", "+ Outgoing call: CONNECT 2400");
  log += LogLine("10:01:01", "2:5020/2 using Y");
  log += LogLine("10:01:02", "ZS-Sending B.ZIP 100, 500 cps");
  log += LogLine("10:01:03", "Event");
  log += LogLine("10:01:04", "Entering terminal emulator");
  log += LogLine("10:01:05", "Handshake failure");
  feed.Feed(log);
  EXPECT_TRUE(feed.table().full);
  EXPECT_EQ(kSessionRows - 1, feed.table().currentRow);
  const SessionRecord& last = feed.row(kSessionRows - 1);
  EXPECT_EQ(SessionKind::kIncoming, last.sessionType);
  EXPECT_EQ("2:5020/1", last.address.view());
  EXPECT_TRUE(last.endTime.empty());
  // Without the early return, the transfer, process and terminal lines would leave their traces in
  // the scratch file and in these two flags.
  EXPECT_EQ("", feed.ScratchBytes());
  EXPECT_FALSE(feed.analysis.pending[0]);
  EXPECT_FALSE(feed.analysis.inTerminal);
}

// A process row in the last free row still ends at the next line, whose
// call is refused; after that no line changes the table.
TEST(AnalyseLogLine, ProcessRowThatFillsTheTableStillEnds) {
  AnalysisFeed feed;
  feed.SetProcess(1, "Event", "Event", false);
  std::string log;
  // One call fewer than the table holds, so that the process row takes the last free place.
  for (int i = 0; i < kSessionRows - 1; ++i) log += LogLine("10:00:00", "+ Incoming call: CONNECT 9600");
  log += LogLine("10:00:01", "Event");
  // The waiting row gets its end before the call asks for a row and is refused. In the reverse
  // order the full table would still have an open process row.
  log += LogLine("10:00:02", "+ Outgoing call: CONNECT 2400");
  log += LogLine("10:00:03", "Event");
  log += LogLine("10:00:04", "2:5020/2 using Y");
  log += LogLine("10:00:05", "\xFE 2:5020/2 bytes 100 200");
  feed.Feed(log);
  EXPECT_TRUE(feed.table().full);
  ASSERT_EQ(kSessionRows - 1, feed.table().currentRow);
  const SessionRecord& last = feed.row(kSessionRows - 1);
  EXPECT_EQ(SessionKind::kProcess, last.sessionType);
  EXPECT_EQ("Event", last.address.view());
  // The end stays at the refused call's time; the later lines find the table full and nothing
  // waiting.
  EXPECT_EQ("10:00:02", last.endTime.view());
  EXPECT_EQ(0.0f, last.bytesReceived);
  for (const bool pending : feed.analysis.pending) EXPECT_FALSE(pending);
}

}  // namespace
}  // namespace quorvane
