/*
 * Checks which settings a configuration text produces by writing it to a temporary file, running
 * both reading passes over it and comparing the result. Each test gets its data through
 * ReadConfig, which returns the three filled structures together. Most checks are rows of one
 * table: a row holds the text, a small function that renders one field as a string, and the string
 * expected, so flags, numbers, phrases and tables are all compared alike. The separate tests cover
 * what a single rendered field can't show, such as a full mask table or the sample configuration.
 */
#include "config/config_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace quorvane {
namespace {

using namespace std::string_literals;

// Both passes write into settings, while options come from pass 1 alone and costs from pass 2
// alone. The three travel together so that a test can look at any of them after the file is
// closed.
struct Read {
  ConfigSettings settings;
  RunOptions options;
  CostTable costs;
};

// Writes the configuration bytes to a fresh file and reads both passes.
Read ReadConfig(const std::string& bytes) {
  // Declared before the reader, so it is destroyed after it.
  testing::ScopedTempDir dir;
  testing::WriteFile("quorvane.cfg", bytes);
  Read read;
  TextReader file;
  // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile in a
  // function that returns a Read.
  EXPECT_TRUE(file.Open("quorvane.cfg"));
  // The general pass starts at the file's current position and does not rewind, so it has to come
  // first after Open; the table pass rewinds by itself.
  ReadGeneralSettings(file, read.settings, read.options);
  ReadTableSettings(file, read.settings, read.costs);
  file.Close();
  return read;
}

// Puts six options on one line, so a case also proves that the options it does not name stayed at
// 0. The session CSV and day page flags are not among them; Csv and Page render those.
std::string Options(const RunOptions& o) {
  // The modes by their numbers: 0 off, 1 the plain option, 2 its "(-s)" form.
  auto n = [](auto mode) { return std::to_string(static_cast<int>(mode)); };
  return "cut " + n(o.cutMode) + " g " + n(o.noHistogram) + " l " + n(o.connectMode) + " a " + n(o.filesMode) + " b " +
         n(o.bbsMode) + " c " + std::to_string(o.crashPeriod);
}
std::string Flag(bool value) { return value ? "set" : "off"; }

struct Case {
  const char* name;
  // A std::string and not a C string, because some rows contain a zero byte that must reach the
  // file. Such a literal needs the s suffix, or it would end at that byte.
  std::string config;
  std::string (*field)(const Read&);
  std::string expected;
};

// The functions from here to NoScan share the signature of Case::field, so a row can name any of
// them. They return strings of their own, which stay valid after the Read is gone.
std::string LogFile(const Read& r) { return r.settings.logFile; }
std::string PackLog(const Read& r) { return r.settings.packLogDir; }
std::string ShredDir(const Read& r) { return r.settings.shredDir; }
std::string TmpDir(const Read& r) { return r.settings.tmpDir; }
std::string BbsLog(const Read& r) { return r.settings.bbsLogFile; }
std::string PackDay(const Read& r) { return std::to_string(r.settings.packDay); }
std::string Language(const Read& r) { return std::to_string(static_cast<int>(r.settings.language)); }
std::string Pause(const Read& r) { return Flag(r.settings.pauseHelpOff); }
std::string Echo(const Read& r) { return Flag(r.settings.noEchoFiles); }
std::string CrashAll(const Read& r) { return Flag(r.settings.crashCheckAll); }
std::string BbsMax(const Read& r) { return Flag(r.settings.bbsTypeMax); }
std::string Opts(const Read& r) { return Options(r.options); }
std::string Csv(const Read& r) { return Flag(r.options.sessionCsv); }
std::string Page(const Read& r) { return Flag(r.options.dayPage); }
// The file numbers the process slots from 1 and the array from 0: Define_1 fills processes[0],
// 3_Cycle fills processes[2].
std::string Phrase1(const Read& r) { return std::string(r.settings.processes[0].phrase.view()); }
std::string Phrase2(const Read& r) { return std::string(r.settings.processes[1].phrase.view()); }
// The brackets make the padding visible when a comparison fails.
std::string Name1(const Read& r) {
  std::string out(1, '[');
  out.append(r.settings.processes[0].name.view());
  return out.append(1, ']');
}
std::string Merge3(const Read& r) { return Flag(r.settings.processes[2].merge); }
std::string Archiver(const Read& r) {
  return std::to_string(static_cast<int>(r.settings.archiverKind)) + " [" + r.settings.archiverCommand + "]";
}
// Starts with the index of the last row, not the number of rows: an empty table gives "-1" and two
// rows give "1" followed by both addresses.
std::string Tariffs(const Read& r) {
  std::string out = std::to_string(r.costs.last);
  for (int i = 0; i <= r.costs.last; ++i)
    out.append(1, ' ').append(r.costs.rows[static_cast<std::size_t>(i)].address.view());
  return out;
}
std::string NoScan(const Read& r) {
  std::string out = std::to_string(r.settings.filesNoScan.last);
  // clang-format off
  for (int i = 0; i <= r.settings.filesNoScan.last; ++i) out += " " + r.settings.filesNoScan.masks[static_cast<std::size_t>(i)];
  // clang-format on
  return out;
}

// Each row is read from a file of its own, so the rows don't depend on their order. The long-line
// rows are built to fill a piece of 89 characters exactly: ";" and 88 dashes put @RUS at the start
// of the next piece, where the comment no longer hides it, and "LogFile " (8), "/" (1) and 80
// letters leave "bcdefg" outside the value. Change a length there and the row tests something
// else.
const Case kCases[] = {
    // comments and keywords
    {"a comment hides a keyword", "; Cost 9:999/100 1#1 1#1 0\n", Tariffs, "-1"},
    {"a value takes the comment along", "LogFile C:\\LOG\\T-MAIL.LOG ; main log\n", LogFile,
     "C:\\LOG\\T-MAIL.LOG;mainlog"},
    {"keywords are case-sensitive", "logfile C:\\T.LOG\n", LogFile, ""},
    {"a keyword anywhere before the comment", "x = 1 @RUS ; @ENG\n", Language, "1"},
    {"the last language keyword wins", "@RUS\n@ENG\n", Language, "2"},
    {"English without a keyword", "\n", Language, "2"},
    {"a keyword after a String is upper-cased away", "String -g LogFile /x.log\n", LogFile, ""},
    {"a line end ends a bare value", "LogFile /x.log\r\nTmpDir /t\n", LogFile, "/x.log"},
    {"an empty LogFile counts as none", "LogFile /x.log\nLogFile    \n", LogFile, ""},
    {"a zero byte ends the line", "LogFile /a\0/b @RUS\n"s + "TmpDir /t\n", LogFile, "/a"},
    {"a zero byte hides the rest of its line", "LogFile /a\0/b @RUS\n"s, Language, "2"},
    // the 89-character pieces: the rest of a long line is a line of its own
    {"the rest of a long line is scanned anew", ";" + std::string(88, '-') + "@RUS\n", Language, "1"},
    {"a value ends with its piece", "LogFile /" + std::string(80, 'a') + "bcdefg\n", LogFile,
     "/" + std::string(80, 'a')},
    // bare values and separators
    {"one trailing separator removed", "PackLog /var/arc/\n", PackLog, "/var/arc"},
    {"only one separator removed", "ShredDir ./cut//\n", ShredDir, "./cut/"},
    {"a lone root stays", "TmpDir /\n", TmpDir, "/"},
    {"blanks are dropped", "TmpDir /my temp/\n", TmpDir, "/mytemp"},
    {"PackLog default", "\n", PackLog, "./"},
    // clang-format off
    {"BBSLog default", "\n", BbsLog, "   "},
    // clang-format on
    {"BBSLog", "BBSLog /max/max.log\n", BbsLog, "/max/max.log"},
    {"tabs do not separate", "ShredDir\t/cut\tTmpDir\t/t\n", ShredDir, "\t/cut\tTmpDir\t/t"},
    {"a keyword inside a value is found", "ShredDir\t/cut\tTmpDir\t/t\n", TmpDir, "\t/t"},
    {"PackDay", "PackDay 15\n", PackDay, "15"},
    {"PackDay after blanks are dropped", "PackDay 1 2\n", PackDay, "12"},
    {"PackDay reads seven characters", "PackDay 123456789\n", PackDay, "1234567"},
    {"PackDay without a number", "PackDay x\n", PackDay, "0"},
    // String: option defaults
    {"String", "String +l(-s) /c=120 -g\n", Opts, "cut 0 g 1 l 2 a 0 b 0 c 120"},
    {"String in any case", "String +F(-s) +a(-S +B\n", Opts, "cut 2 g 0 l 0 a 2 b 1 c 0"},
    {"String +f(-s needs its bracket", "String +f(-s +b(-x\n", Opts, "cut 1 g 0 l 0 a 0 b 1 c 0"},
    {"String reads three digits of /c=", "String /c=1200\n", Opts, "cut 0 g 0 l 0 a 0 b 0 c 120"},
    {"String options run past a comment", "String +a ; +l\n", Opts, "cut 0 g 0 l 1 a 1 b 0 c 0"},
    {"String +e", "String /c=60 +e\n", Csv, "set"},
    {"String +e in any case", "String +E\n", Csv, "set"},
    {"String without +e", "String +a -g\n", Csv, "off"},
    {"+e outside String", "LogFile +e\n", Csv, "off"},
    {"String +h", "String +a +h /c=60\n", Page, "set"},
    {"String +h in any case", "String +H\n", Page, "set"},
    {"String without +h", "String +e -g\n", Page, "off"},
    {"+h outside String", "LogFile +h\n", Page, "off"},
    // word searches
    {"PauseHelp no", "PauseHelp no\n", Pause, "set"},
    {"PauseHelp NO", "PauseHelp NO\n", Pause, "set"},
    {"PauseHelp NONE", "PauseHelp NONE\n", Pause, "set"},
    {"PauseHelp YES", "PauseHelp YES\n", Pause, "off"},
    {"FilesEcho no", "FilesEcho no\n", Echo, "set"},
    {"FilesEcho ends its line", "FilesEcho yes @RUS\n", Language, "2"},
    {"CrashCheck all", "CrashCheck all\n", CrashAll, "set"},
    {"CrashCheck once", "CrashCheck once\n", CrashAll, "off"},
    {"BBSType Max", "BBSType Max\n", BbsMax, "set"},
    {"3_Cycle yes", "3_Cycle yes\n", Merge3, "set"},
    {"3_Cycle no", "3_Cycle no\n", Merge3, "off"},
    // quoted values
    {"a name padded to 17", "1_Name \"Fax\"\n", Name1, "[Fax              ]"},
    {"a name cut at 17", "1_Name \"Twenty characters...\"\n", Name1, "[Twenty characters]"},
    {"an unclosed name runs to the line end", "1_Name \"Fax call\n", Name1, "[Fax call         ]"},
    {"a name without quotes is ignored", "1_Name Fax\n", Name1, "[Unknown process]"},
    {"a phrase", "Define_2 \"Freq from\"\n", Phrase2, "Freq from"},
    {"a later phrase replaces it whole", "Define_2 \"Freq from\"\nDefine_2 \"OK\"\n", Phrase2, "OK"},
    {"a phrase keeps 39 characters", "Define_1 \"" + std::string(40, 'p') + "\"\n", Phrase1, std::string(39, 'p')},
    {"an unclosed phrase", "Define_1 \"Freq from\n", Phrase1, "Freq from"},
    {"Define ends its line", "Define_1 \"x\" @RUS\n", Language, "2"},
    {"an unset slot keeps the phrase that never matches", "\n", Phrase1, std::string(kUnsetProcessPhrase.view())},
    {"an archiver", "@ARJ \"a -m4\"\n", Archiver, "1 [a -m4]"},
    {"the last archiver wins", "@ARJ \"a -m4\"\n@RAR \"a -ep\"\n@ZIP \"-9\"\n", Archiver, "0 [-9]"},
    {"an archiver without quotes is ignored", "@RAR \"a\"\n@ARJ a\n", Archiver, "2 [a]"},
    // table rows
    {"masks are upper-cased", "FilesNoScan *.pkt\nFilesNoScan  *.Tic \n", NoScan, "1 *.PKT *.TIC"},
    {"two Cost lines", "Cost 1:2/3 1#1 1#1 0\nCost 1:2/3.0 2#2 2#2 0\n", Tariffs, "1 1:2/3 1:2/3"},
};

TEST(ConfigFile, LinesGiveTheirSettings) {
  // EXPECT_EQ goes on after a failure, so one run reports all failing rows, each with its name.
  // The temporary Read lives until the statement ends, long enough for the field function to copy
  // from it.
  for (const Case& c : kCases) EXPECT_EQ(c.expected, c.field(ReadConfig(c.config))) << c.name;
}

TEST(ConfigFile, DefaultsWithoutAnyLine) {
  // An empty file still goes through both passes, so this also shows that neither changes a
  // default without a line to read.
  const Read read = ReadConfig("");
  EXPECT_EQ("cut 0 g 0 l 0 a 0 b 0 c 0", Options(read.options));
  // The "line" option belongs to the command line's pre-scan, so the String line can't set it.
  EXPECT_EQ(0, read.options.lineNumber);
  EXPECT_EQ("./", read.settings.shredDir);
  EXPECT_EQ("./", read.settings.tmpDir);
  EXPECT_EQ(0, read.settings.packDay);
  EXPECT_EQ(-1, read.settings.filesKill.last);
  EXPECT_EQ(-1, read.costs.last);
  for (const UserProcess& slot : read.settings.processes) {
    EXPECT_EQ(kUnsetProcessPhrase.view(), slot.phrase.view());
    EXPECT_EQ("Unknown process", slot.name.view());
    EXPECT_FALSE(slot.merge);
  }
}

TEST(ConfigFile, FortyKillLinesKeepThirtyOneAndTheLast) {
  std::string config;
  for (int i = 1; i <= 40; ++i) config += "FilesKill /out/f" + std::to_string(i) + ".bak\n";
  // Binding the reference to a member of the returned temporary keeps the whole Read alive until
  // the test ends. This works only for direct member access, not through a function that returns a
  // reference.
  const MaskTable& kill = ReadConfig(config).settings.filesKill;
  ASSERT_EQ(kMaskSlots - 1, kill.last);
  EXPECT_EQ("/out/f1.bak", kill.masks[0]);
  EXPECT_EQ("/out/f31.bak", kill.masks[30]);
  EXPECT_EQ("/out/f40.bak", kill.masks[31]);
}

// Cut at the line length, "SOME/LONG/DIR/*.bak" could read as
// "SOME/LONG/DIR/*": such a mask is marked, never to be applied.
TEST(ConfigFile, AKillLineLongerThanALineIsMarkedCut) {
  // The mask has 1 + 80 + 6 = 87 characters; with "FilesKill " in front the line has 97, more than
  // the 89 of one piece.
  const std::string longMask = std::string(1, '/').append(80, 'd').append("/*.bak");
  const MaskTable& kill = ReadConfig("FilesKill " + longMask + "\nFilesKill /out/*.bak\n").settings.filesKill;
  // The cut mask still takes a slot, and the rest of its line adds none, so the second mask lands
  // at index 1. ASSERT stops here, since the checks below rely on those positions.
  ASSERT_EQ(1, kill.last);
  EXPECT_TRUE(kill.cut[0]);
  EXPECT_EQ("/out/*.bak", kill.masks[1]);
  // The mark belongs to its slot and does not carry over to the next mask.
  EXPECT_FALSE(kill.cut[1]);
}

TEST(ConfigFile, TableLinesAndGeneralLinesMixInOneFile) {
  // Each pass reads the whole file, so the order of the lines does not matter.
  const Read read = ReadConfig(
      "Cost 2:5020/1 1#0.5 2#1 30\n"
      "NightTime 23:00-07:00\n"
      "@RUS\n"
      "1_Name \"Fax\" 1_Cycle YES\n"
      "Define_1 \"FAX received\"\n");
  EXPECT_EQ(0, read.costs.last);
  EXPECT_EQ("2:5020/1", read.costs.rows[0].address.view());
  // 23 * 3600 = 82800 and 7 * 3600 = 25200. Whole numbers of this size are exact in a float, so
  // plain equality will do. The start lies after the end because the window passes midnight.
  EXPECT_EQ(82800.0f, read.costs.nightStart);
  EXPECT_EQ(25200.0f, read.costs.nightEnd);
  EXPECT_EQ(Language::kRussian, read.settings.language);
  EXPECT_EQ("Fax              ", read.settings.processes[0].name.view());
  // 1_Cycle stands behind 1_Name on the same line and still counts; a Define line would have ended
  // there.
  EXPECT_TRUE(read.settings.processes[0].merge);
  EXPECT_EQ("FAX received", read.settings.processes[0].phrase.view());
}

}  // namespace
}  // namespace quorvane

namespace quorvane {
namespace {

TEST(ConfigFile, TheSampleConfigurationSetsWhatItsCommentsSay) {
  // Reads the sample itself, so a changed setting there needs a matching change here.
  const Read read = ReadConfig(testing::ReadFile(testing::SourcePath("examples/quorvane.cfg")));
  const ConfigSettings& s = read.settings;
  EXPECT_EQ("cut 0 g 0 l 0 a 1 b 0 c 600", Options(read.options));
  EXPECT_EQ("", s.logFile);  // the log is named on the command line
  EXPECT_EQ(Language::kEnglish, s.language);
  EXPECT_TRUE(s.pauseHelpOff);
  EXPECT_EQ("./cut", s.shredDir);
  EXPECT_EQ(".", s.tmpDir);
  // The trailing blank is part of the phrase: phrases are neither trimmed nor padded, while the
  // name below is padded to 17.
  EXPECT_EQ("Calling ", s.processes[0].phrase.view());
  EXPECT_EQ("Dialling         ", s.processes[0].name.view());
  EXPECT_TRUE(s.processes[0].merge);
  EXPECT_EQ("RING", s.processes[1].phrase.view());
  EXPECT_EQ(kUnsetProcessPhrase.view(), s.processes[2].phrase.view());
  EXPECT_EQ("2 2:5020/1042 2:5020/52 2:5030/1357", Tariffs(read));
  EXPECT_EQ(82800.0f, read.costs.nightStart);
  EXPECT_EQ(25200.0f, read.costs.nightEnd);
  EXPECT_TRUE(s.noEchoFiles);
  EXPECT_EQ("0 README.*", NoScan(read));
  EXPECT_EQ(-1, s.filesKill.last);  // the commented-out mask deletes nothing
  EXPECT_TRUE(s.crashCheckAll);
  EXPECT_TRUE(s.bbsTypeMax);
  EXPECT_EQ("max.log", s.bbsLogFile);
  // 0 lies outside the 2 to 30 days for which packing runs, so the directory below is set but not
  // used for packing.
  EXPECT_EQ(0, s.packDay);
  EXPECT_EQ("./arc", s.packLogDir);
  EXPECT_EQ("0 [zip -9 -j]", Archiver(read));
}

}  // namespace
}  // namespace quorvane
