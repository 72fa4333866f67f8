/*
 * Checks WriteFilesReport from the scratch records to the bytes of the finished table. A test sets
 * up the session rows and the scratch file first, then writes the report and compares it with a
 * golden file or with a table built in place. The row numbers in the records are indexes into the
 * filled table, so changing the order of the rows changes which address starts a group.
 */
#include "reports/files_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "support/report_bytes.h"
#include "support/session_rows.h"

namespace quorvane {
namespace {

using testing::GoldenReport;
using testing::ReadFile;
using testing::ToReportBytes;

class FilesReportTest : public ::testing::Test {
 protected:
  // The rows that the records of scratch_files.txt name.
  void FillRows() {
    // Rows 0 and 2 share an address, so the records of both belong to one group. The empty address
    // of row 3 keys a group like any other text.
    testing::FillTable(*table_, {
                                    {'i', "01:00:00", "01:05:00", "2:5020/52"},
                                    {'o', "02:00:00", "02:05:00", "2:5020/1"},
                                    {'o', "03:00:00", "03:05:00", "2:5020/52"},
                                    {'i', "04:00:00", "04:05:00", ""},
                                    {'i', "05:00:00", "05:05:00", "2:5020/9"},
                                });
  }
  // The name must match the one the tests pass to WriteFilesReport. The text has to carry its
  // marks as report bytes already.
  void WriteScratch(const std::string& cp866) { testing::WriteFile("morlyx.tmp", cp866); }
  void WriteScratchFixture() {
    WriteScratch(ToReportBytes(
        testing::ReadFile(std::filesystem::path(QUORVANE_SOURCE_DIR) / "tests/data/reports/scratch_files.txt")));
  }

  testing::ScopedTempDir dir_;
  std::unique_ptr<SessionTable> table_ = std::make_unique<SessionTable>();
  MaskTable noScan_;
};

// The true argument adds the built-in echo masks to the hiding set; noScan_ stays unfilled, so
// those masks alone decide which named files are left out.
TEST_F(FilesReportTest, GroupsByAddressAndLeavesOutEchoFiles) {
  FillRows();
  WriteScratchFixture();
  ASSERT_TRUE(WriteTextFile("filedata.mlx", TextWriter::Mode::kWrite,
                            [&](TextWriter& file) { WriteFilesReport(*table_, true, "morlyx.tmp", noScan_, file); }));
  EXPECT_EQ(GoldenReport("files_echo.txt"), testing::ReadFile("filedata.mlx"));
}

TEST_F(FilesReportTest, NoScanMasksMatchTheCapitalisedNameAndAppendToTheMainReport) {
  FillRows();
  WriteScratchFixture();
  // Hidden capitalises a copy of the name before matching, so this mask also takes out names
  // ending in .zip. Names that are shown keep their recorded case, as they are read again from the
  // scratch file.
  noScan_.Add("*.ZIP");
  testing::WriteFile("logdat2.mlx", "session list\r\n");
  ASSERT_TRUE(WriteTextFile("logdat2.mlx", TextWriter::Mode::kAppend,
                            [&](TextWriter& file) { WriteFilesReport(*table_, false, "morlyx.tmp", noScan_, file); }));
  EXPECT_EQ("session list\r\n" + GoldenReport("files_noscan.txt"), testing::ReadFile("logdat2.mlx"));
}

TEST_F(FilesReportTest, ScratchWithoutRecordsGivesTheEmptyTable) {
  FillRows();
  WriteScratch("");
  ASSERT_TRUE(WriteTextFile("filedata.mlx", TextWriter::Mode::kWrite,
                            [&](TextWriter& file) { WriteFilesReport(*table_, false, "morlyx.tmp", noScan_, file); }));
  EXPECT_EQ(GoldenReport("files_empty.txt"), testing::ReadFile("filedata.mlx"));
  // With the file gone, Gather returns false and no group is visited; the bottom frame follows the
  // title's separator, just as for a file without records.
  std::filesystem::remove("morlyx.tmp");
  ASSERT_TRUE(WriteTextFile("filedata.mlx", TextWriter::Mode::kWrite,
                            [&](TextWriter& file) { WriteFilesReport(*table_, false, "morlyx.tmp", noScan_, file); }));
  EXPECT_EQ(GoldenReport("files_empty.txt"), testing::ReadFile("filedata.mlx"));
}

TEST_F(FilesReportTest, IndexesEveryRecordAndKeepsTheEntryLimitsPerGroup) {
  // 1450 sent and 1450 received files for one address, then one more
  // address: its group lies beyond record 2900.
  testing::FillTable(*table_, {{'i', "01:00:00", "02:00:00", "2:5020/52"}, {'o', "03:00:00", "03:05:00", "2:5020/1"}});
  std::string scratch;
  char name[32];
  // A record holds the row number between B2 bytes, the address between DB bytes, then ~s~ or ~r~
  // and the name. The literals are split because a \x escape takes in every hex digit after it:
  // joined, B2 and the row number 0 would read as the single escape \xB20.
  for (int k = 0; k < 1450; ++k) {
    std::snprintf(name, sizeof name, "S%04d.ZIP", k);
    // clang-format off
    scratch += "\xB2" "0\xB2\xDB" "2:5020/52\xDB~s~" + std::string(name) + " 100, 10 cps\r\n";
    // clang-format on
    std::snprintf(name, sizeof name, "R%04d.ZIP", k);
    // clang-format off
    scratch += "\xB2" "0\xB2\xDB" "2:5020/52\xDB~r~" + std::string(name) + " 100, 10 cps\r\n";
    // clang-format on
  }
  // clang-format off
  scratch += "\xB2" "1\xB2\xDB" "2:5020/1\xDB~r~LATE.ZIP 100, 10 cps\r\n";
  // clang-format on
  WriteScratch(scratch);
  // Each S or R record is 40 bytes long, so names of one direction lie 80 bytes apart and take one
  // byte each in PositionList. The name LATE.ZIP starts at 2900 * 40 + 16 = 116016; as the first
  // of its list it is stored as that whole distance, in the three bytes B0 8A 07.
  ASSERT_TRUE(WriteTextFile("filedata.mlx", TextWriter::Mode::kWrite,
                            [&](TextWriter& file) { WriteFilesReport(*table_, false, "morlyx.tmp", noScan_, file); }));

  std::string expected = ToReportBytes(
      "╔══════════════════╤═════════════════════════╤═════════════════════════╗\n"
      "║       Адрес      │     Принятые файлы      │    Переданные файлы     ║\n"
      "╟──────────────────┼─────────────────────────┼─────────────────────────╢\n");
  // The group has as many lines as its longer list: 430 sent names against 429 received ones.
  for (int k = 0; k < 430; ++k) {
    std::string line = k == 0 ? "║2:5020/52         │" : "║                  │";
    char cell[32];
    std::snprintf(cell, sizeof cell, k < 429 ? "R%04d.ZIP                │" : "                         │", k);
    line += cell;
    std::snprintf(cell, sizeof cell, "S%04d.ZIP                ║\n", k);
    line += cell;
    expected += ToReportBytes(line);
  }
  // The second group's first line brings the separator; being the last group, it is followed by
  // the bottom frame alone.
  expected += ToReportBytes(
      "╟──────────────────┼─────────────────────────┼─────────────────────────╢\n"
      "║2:5020/1          │LATE.ZIP                 │                         ║\n"
      "╚══════════════════╧═════════════════════════╧═════════════════════════╝\n");
  EXPECT_EQ(expected, testing::ReadFile("filedata.mlx"));
}

TEST_F(FilesReportTest, LongRecordsAreReadWhole) {
  // A record far beyond 88 characters, followed by a record of another
  // address: no piece of the long record may pass for a record of its own.
  testing::FillTable(*table_, {{'i', "01:00:00", "01:05:00", "2:5020/1"}, {'i', "02:00:00", "02:05:00", "2:5020/52"}});
  // clang-format off
  WriteScratch("\xB2" "1\xB2\xDB" "2:5020/52\xDB~r~LONG.ZIP 100, 10 cps " + std::string(120, 'x') +
               " \xDB" "2:5020/1\xDB~r~PIECE.ZIP\r\n"
               "\xB2" "1\xB2\xDB" "2:5020/52\xDB~s~NEXT.ZIP 100, 10 cps\r\n");
  // clang-format on
  ASSERT_TRUE(WriteTextFile("filedata.mlx", TextWriter::Mode::kWrite,
                            [&](TextWriter& file) { WriteFilesReport(*table_, false, "morlyx.tmp", noScan_, file); }));
  // Parse uses the first two address marks and the direction right behind them, so PIECE.ZIP stays
  // plain text inside the first record. Both records name row 1 and share a group, which puts the
  // received and the sent name on one line. Row 0 is named by neither and gets no group.
  EXPECT_EQ(ToReportBytes("╔══════════════════╤═════════════════════════╤═════════════════════════╗\n"
                          "║       Адрес      │     Принятые файлы      │    Переданные файлы     ║\n"
                          "╟──────────────────┼─────────────────────────┼─────────────────────────╢\n"
                          "║2:5020/52         │LONG.ZIP                 │NEXT.ZIP                 ║\n"
                          "╚══════════════════╧═════════════════════════╧═════════════════════════╝\n"),
            testing::ReadFile("filedata.mlx"));
}

TEST_F(FilesReportTest, RecordsCountUnderTheAddressTheyCarryFromTheGroupsFirstRecordOn) {
  // EARLY.ZIP was logged before the session's address was known: it carries
  // an empty address, and the empty-address group only begins after it.
  testing::FillTable(*table_, {{'i', "01:00:00", "01:05:00", "2:5020/7"}, {'i', "02:00:00", "02:05:00", ""}});
  // clang-format off
  WriteScratch("\xB2" "0\xB2\xDB\xDB~r~EARLY.ZIP 100, 10 cps\r\n"
               "\xB2" "0\xB2\xDB" "2:5020/7\xDB~r~LATE.ZIP 100, 10 cps\r\n"
               "\xB2" "1\xB2\xDB\xDB~r~EMPTY.ZIP 100, 10 cps\r\n");
  // clang-format on
  ASSERT_TRUE(WriteTextFile("filedata.mlx", TextWriter::Mode::kWrite,
                            [&](TextWriter& file) { WriteFilesReport(*table_, false, "morlyx.tmp", noScan_, file); }));
  // The row number starts a group, but the carried address chooses where the name goes. The first
  // record starts the group of 2:5020/7 and then looks for the empty address, finds none and is
  // dropped. The third starts the empty group through row 1 and then finds it.
  EXPECT_EQ(ToReportBytes("╔══════════════════╤═════════════════════════╤═════════════════════════╗\n"
                          "║       Адрес      │     Принятые файлы      │    Переданные файлы     ║\n"
                          "╟──────────────────┼─────────────────────────┼─────────────────────────╢\n"
                          "║2:5020/7          │LATE.ZIP                 │                         ║\n"
                          "╟──────────────────┼─────────────────────────┼─────────────────────────╢\n"
                          "║                  │EMPTY.ZIP                │                         ║\n"
                          "╚══════════════════╧═════════════════════════╧═════════════════════════╝\n"),
            testing::ReadFile("filedata.mlx"));
}

TEST_F(FilesReportTest, FailsWhenTheOutputCannotBeCreated) {
  FillRows();
  WriteScratchFixture();
  std::filesystem::create_directory("filedata.mlx");
  // Only the output can cause this result: WriteFilesReport returns nothing, and an unreadable
  // scratch file would show as an empty table.
  EXPECT_FALSE(WriteTextFile("filedata.mlx", TextWriter::Mode::kWrite,
                             [&](TextWriter& file) { WriteFilesReport(*table_, false, "morlyx.tmp", noScan_, file); }));
}

}  // namespace
}  // namespace quorvane
