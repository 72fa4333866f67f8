/*
 * Checks that text stored with CR LF line ends is read as plain LF and written back as CR LF.
 * Reading tests store exact bytes, open them with a TextReader and compare both the text and
 * Position(), which counts stored bytes rather than translated characters. Writing tests go
 * through a TextWriter and look at the bytes left on disk. Others cover buffer refills, seeks, a
 * stop before the file's end, offsets past 2 GiB and the paths an open has to refuse.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace quorvane {
namespace {

// Tests create files by bare name through the testing helpers but open them through Path(), so
// both ways of naming must lead into dir_'s directory.
class TextFileTest : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return dir_.path() + "/" + name; }

  // Unique per run: several suites may run at once on one machine.
  testing::ScopedTempDir dir_;
};

// Pieces as a C text-mode line read into a buffer of max + 1 gives them, with
// the stored byte offset after each piece.
std::vector<std::pair<std::string, std::int64_t>> Pieces(TextReader& reader, std::size_t max) {
  // Each piece is copied into a string before the next read, and Position() is taken while it
  // still belongs to that piece. The list therefore stays valid whatever the reader does with its
  // view afterwards.
  std::vector<std::pair<std::string, std::int64_t>> pieces;
  std::string_view piece;
  while (reader.ReadPiece(max, &piece)) pieces.emplace_back(std::string(piece), reader.Position());
  return pieces;
}

TEST_F(TextFileTest, ReadDropsCrBeforeLfOnlyAndCountsStoredBytes) {
  testing::WriteFile("log", "ab\r\ncd\re\n\r\rf\x1Ag");
  TextReader reader;
  ASSERT_TRUE(reader.Open(Path("log")));
  using P = std::pair<std::string, std::int64_t>;
  // "ab", CR and LF take 4 stored bytes but come out as 3 characters. The CR inside "cd\re" is
  // kept because no LF follows it, so that piece ends at 4 + 5 = 9. The byte 0x1A is ordinary text
  // and does not end the file, and the last piece has no LF because none is stored.
  EXPECT_EQ((std::vector<P>{{"ab\n", 4}, {"cd\re\n", 9}, {"\r\rf\x1Ag", 14}}), Pieces(reader, 89));
  EXPECT_EQ(14, reader.Size());
}

TEST_F(TextFileTest, LongLineArrivesInPiecesAndLineEndMayComeAlone) {
  testing::WriteFile("log", "abcdef\r\nxy\n");
  TextReader reader;
  ASSERT_TRUE(reader.Open(Path("log")));
  using P = std::pair<std::string, std::int64_t>;
  // The limit of 3 counts translated characters. After "def" at 6 only the line end is left, and
  // its two stored bytes give one LF at 8. "xy" and its LF fill the limit exactly, so they stay
  // together.
  EXPECT_EQ((std::vector<P>{{"abc", 3}, {"def", 6}, {"\n", 8}, {"xy\n", 11}}), Pieces(reader, 3));
}

TEST_F(TextFileTest, CrLfAcrossTheBufferBoundaryIsOneLineEnd) {
  // The read buffer is 1 MiB: put a CR as its last byte.
  std::string bytes(std::size_t{1} << 20, 'x');
  bytes[bytes.size() - 1] = '\r';
  bytes += "\nend";
  testing::WriteFile("log", bytes);
  TextReader reader;
  ASSERT_TRUE(reader.Open(Path("log")));
  std::string_view line;
  ASSERT_TRUE(reader.ReadLine(&line));
  // The line is 2^20 - 1 fillers and one LF, which is 2^20 characters, and the file has 2^20 + 4
  // bytes. The position is one further than the length, at 2^20 + 1, because the dropped CR still
  // counts as stored.
  EXPECT_EQ(bytes.size() - 4, line.size());
  EXPECT_EQ('\n', line.back());
  EXPECT_EQ(static_cast<std::int64_t>(bytes.size() - 3), reader.Position());
  ASSERT_TRUE(reader.ReadLine(&line));
  EXPECT_EQ("end", line);
  EXPECT_FALSE(reader.ReadLine(&line));
}

TEST_F(TextFileTest, SeekReturnsToASavedPositionAndReadCharTranslates) {
  testing::WriteFile("log", "one\r\ntwo\r\n");
  TextReader reader;
  ASSERT_TRUE(reader.Open(Path("log")));
  std::string_view line;
  ASSERT_TRUE(reader.ReadLine(&line));
  // Position() is 5 here, just behind the first CR LF, so it can be handed to Seek as it is.
  const std::int64_t saved = reader.Position();
  ASSERT_TRUE(reader.ReadLine(&line));
  EXPECT_EQ("two\n", line);
  ASSERT_TRUE(reader.Seek(saved));
  EXPECT_EQ('t', reader.ReadChar());
  EXPECT_EQ('w', reader.ReadChar());
  EXPECT_EQ('o', reader.ReadChar());
  EXPECT_EQ('\n', reader.ReadChar());
  EXPECT_EQ(-1, reader.ReadChar());
  // Reaching the end must not be final: after ReadChar has returned -1, a rewind makes the text
  // readable again.
  ASSERT_TRUE(reader.Rewind());
  ASSERT_TRUE(reader.ReadLine(&line));
  EXPECT_EQ("one\n", line);
}

TEST_F(TextFileTest, ReadingAgainAfterSeekSeesTheStoredLineEnds) {
  testing::WriteFile("log", "one\r\ntwo\r\nthree\r\n");
  TextReader reader;
  ASSERT_TRUE(reader.Open(Path("log")));
  std::string_view piece;
  ASSERT_TRUE(reader.ReadPiece(89, &piece));
  EXPECT_EQ("one\n", piece);
  ASSERT_TRUE(reader.ReadPiece(89, &piece));
  EXPECT_EQ("two\n", piece);
  // Back onto the CR of the line just read, then the whole file again.
  ASSERT_TRUE(reader.Seek(8));
  EXPECT_EQ('\n', reader.ReadChar());
  ASSERT_TRUE(reader.Rewind());
  std::string chars;
  for (int c; (c = reader.ReadChar()) != -1;) chars.push_back(static_cast<char>(c));
  EXPECT_EQ("one\ntwo\nthree\n", chars);
  // Reads the second line, then goes back to the CR of the first. Had an earlier read altered the
  // buffered bytes, the lone "\n" or the offsets 10 and 17 after it would come out wrong.
  ASSERT_TRUE(reader.Seek(5));
  ASSERT_TRUE(reader.ReadPiece(89, &piece));
  ASSERT_TRUE(reader.Seek(3));
  std::string_view line;
  ASSERT_TRUE(reader.ReadLine(&line));
  EXPECT_EQ("\n", line);
  using P = std::pair<std::string, std::int64_t>;
  EXPECT_EQ((std::vector<P>{{"two\n", 10}, {"three\n", 17}}), Pieces(reader, 89));
}

TEST_F(TextFileTest, ASmallBufferReadsTheSamePiecesAndPositions) {
  // Lines of every length around the buffer's 64 bytes, with CR LF, lone CR
  // and LF ends, so that line ends fall on and across every refill.
  std::string bytes;
  for (int n = 0; n < 300; ++n) {
    // Lengths run from 0 to 130, so some lines also exceed the piece limit of 89. A lone CR ends
    // no line, so such text runs on into the next.
    bytes += std::string(static_cast<std::size_t>(n % 131), static_cast<char>('a' + n % 26));
    bytes += n % 3 == 0 ? "\r\n" : n % 3 == 1 ? "\n" : "\r";
  }
  testing::WriteFile("log", bytes);
  TextReader big;
  TextReader small(64);
  ASSERT_TRUE(big.Open(Path("log")));
  ASSERT_TRUE(small.Open(Path("log")));
  EXPECT_EQ(Pieces(big, 89), Pieces(small, 89));
  // Both readers are at the end by now, and the file is far longer than 64 bytes, so the small one
  // has to fetch this offset anew.
  ASSERT_TRUE(small.Seek(1000));
  std::string_view line;
  ASSERT_TRUE(small.ReadLine(&line));
  ASSERT_TRUE(big.Seek(1000));
  std::string_view expected;
  ASSERT_TRUE(big.ReadLine(&expected));
  EXPECT_EQ(expected, line);
  EXPECT_EQ(big.Position(), small.Position());
}

TEST_F(TextFileTest, DirectoriesAndMissingFilesDoNotOpen) {
  TextReader reader;
  EXPECT_FALSE(reader.Open(dir_.path()));
  EXPECT_FALSE(reader.Open("./"));
  EXPECT_FALSE(reader.Open(Path("missing")));
  TextWriter writer;
  EXPECT_FALSE(writer.Open(dir_.path(), TextWriter::Mode::kWrite));
  EXPECT_FALSE(writer.Open(Path("no/such/dir/file"), TextWriter::Mode::kWrite));
  // A failed open leaves ok() false, so a caller that looks only there still learns of it.
  EXPECT_FALSE(writer.ok());
}

TEST_F(TextFileTest, WriterTurnsEveryLfIntoCrLfAndAppends) {
  TextWriter writer;
  ASSERT_TRUE(writer.Open(Path("out"), TextWriter::Mode::kWrite));
  writer.Write("a\nb\r\n\n");
  EXPECT_TRUE(writer.Close());
  ASSERT_TRUE(writer.Open(Path("out"), TextWriter::Mode::kAppend));
  writer.Write("c");
  writer.WriteRaw("\n");
  EXPECT_TRUE(writer.Close());
  // The CR already in front of an LF is kept and gets another, hence "b\r\r\n". Appending keeps
  // the earlier bytes, and WriteRaw leaves its LF untranslated.
  EXPECT_EQ("a\r\nb\r\r\n\r\nc\n", testing::ReadFile("out"));
}

// A station's log may pass 2 GiB: sizes and positions must not wrap.
TEST_F(TextFileTest, SizeAndPositionsBeyondTwoGibibytes) {
  // Lies 4096 bytes past 2^31, more than a signed 32-bit offset can hold.
  const std::int64_t tail = (std::int64_t{1} << 31) + 4096;
  testing::WriteFile("big.log", "head\r\n");
  std::error_code ec;
  std::filesystem::resize_file(Path("big.log"), static_cast<std::uintmax_t>(tail), ec);
  if (ec || std::filesystem::file_size(Path("big.log")) != static_cast<std::uintmax_t>(tail))
    GTEST_SKIP() << "the file system makes no sparse file of this size";
  TextWriter writer;
  ASSERT_TRUE(writer.Open(Path("big.log"), TextWriter::Mode::kAppend));
  writer.Write("tail\n");
  ASSERT_TRUE(writer.Close());

  TextReader reader;
  ASSERT_TRUE(reader.Open(Path("big.log")));
  // "tail\n" is stored with CR LF and takes 6 bytes.
  EXPECT_EQ(tail + 6, reader.Size());
  // Seeking straight to the appended line avoids reading the 2 GiB of zeros in between, which hold
  // no LF.
  ASSERT_TRUE(reader.Seek(tail));
  std::string_view line;
  ASSERT_TRUE(reader.ReadLine(&line));
  EXPECT_EQ("tail\n", line);
  EXPECT_EQ(tail + 6, reader.Position());
  ASSERT_TRUE(reader.Rewind());
  ASSERT_TRUE(reader.ReadLine(&line));
  EXPECT_EQ("head\n", line);
  // Closed before the removal, since some systems refuse to delete an open file.
  reader.Close();
  std::filesystem::remove(Path("big.log"), ec);
}

TEST_F(TextFileTest, AnOutputThatIsADeviceIsRefused) {
  if (!std::filesystem::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TextWriter writer;
  // /dev/full accepts an ordinary open and fails only on writing, so a false result here means the
  // writer turned it away by its kind.
  EXPECT_FALSE(writer.Open("/dev/full", TextWriter::Mode::kWrite));
  EXPECT_FALSE(writer.Open("/dev/full", TextWriter::Mode::kAppend));
}

TEST_F(TextFileTest, ReaderStopsAtTheGivenOffsetAsIfTheFileEndedThere) {
  testing::WriteFile("scratch", "one\r\ntwo\r\nthree\r\n");
  using P = std::pair<std::string, std::int64_t>;
  // At a line's end, inside a line, between CR and LF (a lone CR then), and
  // with a buffer so small that the stop lies beyond its first fill.
  const struct {
    std::int64_t stop;
    std::size_t buffer;
    std::vector<P> pieces;
  } cases[] = {
      {10, TextReader::kDefaultBufferBytes, {{"one\n", 5}, {"two\n", 10}}},
      {7, TextReader::kDefaultBufferBytes, {{"one\n", 5}, {"tw", 7}}},
      {9, TextReader::kDefaultBufferBytes, {{"one\n", 5}, {"two\r", 9}}},
      {0, TextReader::kDefaultBufferBytes, {}},
      {17, 64, {{"one\n", 5}, {"two\n", 10}, {"three\n", 17}}},
  };
  for (const auto& c : cases) {
    TextReader reader(c.buffer);
    ASSERT_TRUE(reader.Open(Path("scratch")));
    // The stop is set after Open and has to outlast the Rewind below. With stop 9 the CR at offset
    // 8 is the last byte seen, so it is kept as text and "two\r" ends at 9.
    reader.StopAt(c.stop);
    EXPECT_EQ(c.pieces, Pieces(reader, 89)) << c.stop;
    // Read again from the start: up to the stop once more, not beyond.
    ASSERT_TRUE(reader.Rewind());
    EXPECT_EQ(c.pieces, Pieces(reader, 89)) << c.stop << " again";
  }
}

TEST_F(TextFileTest, ADeviceThatNeverEndsIsReadOnlyUpToTheStop) {
  if (!std::filesystem::is_character_file("/dev/zero")) GTEST_SKIP() << "no /dev/zero";
  TextReader reader;
  ASSERT_TRUE(reader.Open("/dev/zero"));
  // Must come before the first read: the device yields zeros without end and without an LF, so
  // ReadLine would otherwise find nowhere to finish.
  reader.StopAt(100);
  std::string_view line;
  ASSERT_TRUE(reader.ReadLine(&line));
  EXPECT_EQ(100u, line.size());
  EXPECT_FALSE(reader.ReadLine(&line));
  EXPECT_FALSE(reader.Identity().regular);
}

TEST_F(TextFileTest, WriterCountsTheStoredBytes) {
  TextWriter writer;
  ASSERT_TRUE(writer.Open(Path("out"), TextWriter::Mode::kWrite));
  writer.Write("ab\ncd");
  writer.WriteRaw("\n");
  // Write turns 5 characters into 6 bytes and WriteRaw adds 1. The count is asked before Close, so
  // it may not depend on the file having been closed.
  EXPECT_EQ(7, writer.Written());
  EXPECT_TRUE(writer.Identity().regular);
  ASSERT_TRUE(writer.Close());
  EXPECT_EQ(7u, testing::ReadFile("out").size());
}

TEST_F(TextFileTest, WriterRefusesTheForbiddenFileUnderAnyNameAndLeavesItWhole) {
  testing::WriteFile("log", "the log\r\n");
  // Where the file system has no links of one kind, that name is left out.
  std::vector<const char*> names = {"log"};
  std::error_code ec;
  std::filesystem::create_hard_link(Path("log"), Path("second-name"), ec);
  if (!ec) names.push_back("second-name");
  std::filesystem::create_symlink(Path("log"), Path("link"), ec);
  if (!ec) names.push_back("link");
  TextReader log;
  ASSERT_TRUE(log.Open(Path("log")));
  // The identity comes from the open file and not from its path, which is what lets a hard link or
  // a symbolic link be recognised as the same file.
  const FileIdentity forbidden = log.Identity();
  for (const char* name : names) {
    // kWrite is the harder case: the refusal has to come before the file is emptied, or the
    // comparison after the loops would find the log cut.
    for (const TextWriter::Mode mode : {TextWriter::Mode::kWrite, TextWriter::Mode::kAppend}) {
      TextWriter writer;
      EXPECT_FALSE(writer.Open(Path(name), mode, forbidden)) << name;
      EXPECT_FALSE(writer.is_open());
      EXPECT_FALSE(writer.ok());
    }
  }
  EXPECT_EQ("the log\r\n", testing::ReadFile("log"));
  // Any other file opens as usual, a new one included.
  testing::WriteFile("other", "old");
  for (const char* name : {"other", "new"}) {
    TextWriter writer;
    EXPECT_TRUE(writer.Open(Path(name), TextWriter::Mode::kWrite, forbidden)) << name;
    writer.Write("x");
    EXPECT_TRUE(writer.Close());
    // "other" held "old", so a bare "x" shows that a permitted kWrite replaces the former content.
    EXPECT_EQ("x", testing::ReadFile(name));
  }
}

}  // namespace
}  // namespace quorvane
