/*
 * Feeds arbitrary bytes to parts of the log analyser and checks rules that must hold whatever the
 * bytes are. Each Feed function returns an empty string when no rule was broken, or when the input
 * does not suit the test, and otherwise a short text naming the first broken rule. Those that need
 * files create a Workspace first and then use relative names, so they depend on the current
 * directory, which the whole process shares: two such inputs must not run at once in one process.
 * Where the code has a plain and a vector path, both get the same bytes and must agree.
 */
#include "fuzz/entry_points.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>
#include <vector>

#include "analysis/phrase_sets.h"
#include "analysis/session_table.h"
#include "analysis/transfers.h"
#include "base/text_fields.h"
#include "bbs/bbs_log.h"
#include "config/config_file.h"
#include "config/option_table.h"
#include "config/period_option.h"
#include "cost/cost_calculation.h"
#include "cost/cost_report.h"
#include "driver/argument_warnings.h"
#include "driver/exit_status.h"
#include "driver/options.h"
#include "driver/run.h"
#include "housekeeping/cutoff_date.h"
#include "housekeeping/log_split.h"
#include "platform/isa.h"
#include "platform/line_screen.h"
#include "platform/pair_columns.h"
#include "platform/text_file.h"
#include "platform/version.h"
#include "reports/files_report.h"
#include "support/capturing_console.h"
#include "support/fixed_now.h"
#include "support/gzip_file.h"

namespace quorvane::fuzz {
namespace {

namespace fs = std::filesystem;

// A fresh directory under the system's temporary directory, current for the
// lifetime of one input and removed with everything in it afterwards, so
// that no input sees another's files and nothing is left behind.
class Workspace {
 public:
  // The directory calls report through ec, and ok_ turns true only after the last step, the change
  // into the new directory. An early return therefore leaves it false, and callers must ask ok()
  // before they write by relative name, or their files would land in the directory the process
  // started in.
  Workspace() {
    std::error_code ec;
    previous_ = fs::current_path(ec);
    if (ec) return;
    std::random_device random;
    path_ = fs::temp_directory_path(ec) / ("quorvane-fuzz-" + std::to_string(random()) + std::to_string(random()));
    if (ec || !fs::create_directory(path_, ec)) return;
    fs::current_path(path_, ec);
    ok_ = !ec;
  }
  // The old directory becomes current again before the removal, because some systems refuse to
  // remove a directory that is still current. The ec overloads keep file system errors from being
  // thrown out of a destructor. An empty path_ means that no directory name was ever made up, so
  // nothing is removed.
  ~Workspace() {
    std::error_code ec;
    fs::current_path(previous_, ec);
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  // Copying is ruled out because each copy's destructor would switch directories and remove the
  // same tree again, under the feet of the remaining one.
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  bool ok() const { return ok_; }

 private:
  fs::path previous_;
  fs::path path_;
  bool ok_ = false;
};

// Binary mode keeps CR LF and zero bytes as they are, which the byte-for-byte comparisons below
// rely on. A failed write is not reported here.
void WriteWhole(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that is missing or does not open reads as an empty string, the same as an empty file. The
// signature checks count on this: an absent report does not end with the version line and so
// fails.
std::string ReadWhole(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Looks at the name itself without following a link, so a symbolic link whose target is gone still
// counts as a file left behind. An error while looking counts as absent.
bool Exists(const std::string& name) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(name, ec));
}

bool EndsWith(std::string_view text, std::string_view end) {
  // The size is compared first because the unsigned subtraction would wrap for a text shorter than
  // the ending, and substr would then throw.
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Every line of a report table, cut at its CR LF, is `width` bytes long.
std::string CheckTableLines(const std::string& report, std::size_t width, const char* name) {
  // The width leaves out the CR LF: with width 72, a good line takes 74 bytes and the next one
  // starts at end + 2. An empty report has no lines and passes.
  std::size_t from = 0;
  while (from < report.size()) {
    const std::size_t end = report.find("\r\n", from);
    if (end == std::string::npos) return std::string(name) + ": the last line has no CR LF";
    if (end - from != width) return std::string(name) + ": a line of " + std::to_string(end - from) + " bytes";
    from = end + 2;
  }
  return {};
}

// A station with processes, tariffs, masks, BBS matching and work
// directories of its own.
constexpr std::string_view kRunConfig =
    "Define_1 \"Event: nightly\"\n"
    "1_Name \"Nightly\"\n"
    "1_Cycle YES\n"
    "Define_2 \"Freq from\"\n"
    "2_Name \"Freq\"\n"
    "ShredDir shred\n"
    "TmpDir tmp\n"
    "FilesEcho NO\n"
    "FilesNoScan *.PKT\n"
    "Cost 2:5020/52 1#0.5 2#1 30\n"
    "Cost 2:5020/1042 0.5#0.25 1.2#0.6 0\n"
    "NightTime 23:00-07:00\n"
    "CrashCheck ALL\n"
    "BBSType MAX\n"
    "BBSLog max.log\n";

// Two callers on either side of midnight: one on 15 March from 10:05 to 10:19, one on 16 March
// from 00:20 to 00:25. The first falls on the day DateArgument uses by default, and the second can
// only be met by a window that runs on into the next day, such as 23:00-08:00.
constexpr std::string_view kRunBbsLog =
    "+ 15 Mar 10:05:02 MAX  Begin, v3.01 (task 1)\n"
    "+ 15 Mar 10:05:03 MAX  Connected at 28800 baud\n"
    "= 15 Mar 10:05:11 MAX  Ivan Petrov calling\n"
    "  15 Mar 10:09:40 MAX  CPS: 1500 (12000 bytes)\n"
    "  15 Mar 10:09:41 MAX  DL-Z FILE.ZIP\n"
    "+ 15 Mar 10:19:00 MAX  End, Ivan Petrov\n"
    "+ 16 Mar 00:20:00 MAX  Begin, v3.01 (task 1)\n"
    "= 16 Mar 00:20:11 MAX  Olga calling\n"
    "  16 Mar 00:21:00 MAX  Bad pwd \n"
    "+ 16 Mar 00:25:00 MAX  Caller dropped carrier\n"
    "+ 16 Mar 00:25:01 MAX  End, Olga\n";

// The option sets the selector byte picks from.
const std::vector<std::string> kRunOptions[] = {
    {"+f", "+a", "+l", "+b", "/c=120", "+h"},
    {"/t=23:00-08:00", "+a(-s)", "+l(-s)", "+b(-s)", "+h"},
    {"+f(-s)", "+b", "+h"},
    {"/t=10:00-12:00", "-g", "+a", "/c=9999", "+h"},
};

// What is wrong with a day page, or nothing: it must be UTF-8 without
// control characters, and every element closed in order (the style and the
// script are text), whatever the log held.
std::string PageProblem(std::string_view page) {
  // The walk over the bytes comes first and the tags second. The first pass takes characters of
  // one to three bytes: the lead byte gives the length, and a stray continuation byte or a lead of
  // 0xF0 and above gives 0, which is reported. The bound is tested before the continuation bytes
  // are read, so a character cut off at the end of the page is not read past.
  if (!page.starts_with("<!DOCTYPE html>\n") || !page.ends_with("</html>\n")) return "the page is cut";
  for (std::size_t i = 0; i < page.size();) {
    const unsigned char b = static_cast<unsigned char>(page[i]);
    const std::size_t length = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 0;
    if (length == 0 || i + length > page.size()) return "the page is not UTF-8";
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(page[i + k]) & 0xC0) != 0x80) return "the page is not UTF-8";
    if (b < 0x20 && b != '\n' && b != '\t') return "a control character in the page";
    i += length;
  }
  constexpr std::string_view kVoid[] = {"meta", "line", "path"};
  std::vector<std::string_view> open;
  // The search starts at 1 to step over the doctype, whose '<' is at 0 and whose name would fail
  // the letter test. Opening tags go on a stack and each closing tag must match its top, so
  // "<b><i></b>" is reported at "</b>" because "i" is still open.
  for (std::size_t at = page.find('<', 1); at != std::string_view::npos; at = page.find('<', at + 1)) {
    const std::size_t end = page.find('>', at);
    if (end == std::string_view::npos) return "a tag is not closed";
    std::string_view tag = page.substr(at + 1, end - at - 1);
    const bool closing = tag.starts_with('/');
    if (closing) tag.remove_prefix(1);
    // The name ends at the first space or slash: "td class=x" gives "td" and "br/" gives "br".
    // Only lower-case letters and digits are allowed, so an unescaped '<' from the log is caught
    // when a space or a capital letter follows it.
    const std::string_view name = tag.substr(0, tag.find_first_of(" /"));
    if (name.empty() || name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789") != std::string_view::npos)
      return "a stray '<' in the page";
    if (closing) {
      if (open.empty() || open.back() != name) return "</" + std::string(name) + "> closes nothing open";
      open.pop_back();
    } else if (!tag.ends_with('/') && std::find(std::begin(kVoid), std::end(kVoid), name) == std::end(kVoid)) {
      open.push_back(name);
      // The style and the script hold text up to their end tag.
      if (name == "style" || name == "script") {
        at = page.find("</" + std::string(name) + ">", end);
        if (at == std::string_view::npos) return "an unclosed " + std::string(name);
        // Steps back one byte so that the loop's next search, from at + 1, lands on the end tag
        // itself. That tag then takes the style or script off the stack in the usual way.
        --at;
      }
    }
  }
  if (!open.empty()) return "<" + std::string(open.back()) + "> is not closed";
  return {};
}

// The day of the log's first line when it has one, so that the window
// meets the log's lines; else the day of the fixed clock. As a period, that
// day through yesterday.
std::string DateArgument(std::string_view log, bool period) {
  // Only the four digits are looked at, not whether they form a date. A log that starts "14/03
  // 10:00" gives "/d=14.03", or "/d=14.03-auto" for a period, and one that starts "99/99" gives
  // "/d=99.99", which is why a caller must also accept a run that stops with an error.
  std::string day = "15.03";
  if (log.size() >= 5 && IsDigit(log[0]) && IsDigit(log[1]) && IsDigit(log[3]) && IsDigit(log[4]))
    day = std::string(log.substr(0, 2)) + "." + std::string(log.substr(3, 2));
  return "/d=" + day + (period ? "-auto" : "");
}

void AddRow(SessionTable& table, SessionKind kind, std::string_view start, std::string_view end,
            std::string_view address, std::string_view connect, float bytes) {
  // currentRow is the index of the last used row and is raised before use, so the first row added
  // to a new table is row 0. There is no bounds check here; a caller adding rows in a loop must
  // keep count. The same byte figure goes to both directions, and the duration is 600 whatever the
  // two times say.
  SessionRecord& row = table.rows[static_cast<std::size_t>(++table.currentRow)];
  row.sessionType = kind;
  row.startTime.Assign(start);
  row.endTime.Assign(end);
  row.address.Assign(address);
  row.connectText.Assign(connect);
  row.bytesSent = bytes;
  row.bytesReceived = bytes;
  row.duration = 600;
}

// Empty lines between others are kept, but a final line feed does not add one more: "a\n\nb\n"
// gives "a", "" and "b". A carriage return stays part of its line.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t end = text.find('\n', from);
    if (end == std::string_view::npos) {
      if (from < text.size()) lines.emplace_back(text.substr(from));
      break;
    }
    lines.emplace_back(text.substr(from, end - from));
    from = end + 1;
  }
  return lines;
}

// Meant for a window that ApplyDefaultsAndCheck has already accepted, so each fault found here is
// a value those checks let through. The following date is only looked at when the window crosses
// midnight.
std::string CheckWindow(const RunOptions& o, const TimeWindow& w) {
  if (w.day < 1 || w.day > 31 || w.month < 1 || w.month > 12) return "a bad date passed the checks";
  if (w.startHour < 0 || w.startHour > 23 || w.startMinute < 0 || w.startMinute > 59)
    return "a bad start time passed the checks";
  if (w.endHour == kUnset || w.endMinute == kUnset) return "a window without its end passed the checks";
  if (o.crashPeriod < 0 || o.crashPeriod > 9999) return "a bad crash period passed the checks";
  if (o.lineNumber < 0 || o.lineNumber > kLastLineNumber) return "a bad line number passed the checks";
  if (w.crossesMidnight && (w.nextMonth < 1 || w.nextMonth > 12 || w.nextDay < 1))
    return "a following date out of range";
  return {};
}

}  // namespace

std::string FeedLogRun(std::string_view log) {
  Workspace workspace;
  // Failing to get a directory says nothing about the input, so it counts as no fault found.
  if (!workspace.ok()) return {};
  // The byte after "DD/MM" chooses the run, so one log covers many set-ups. In an ordinary log it
  // is a space, 32: the first option set, the configuration present, English, a single day and a
  // compressed log. A log of five bytes or fewer gives 0, which differs only in leaving the log
  // uncompressed.
  const unsigned selector = log.size() > 5 ? static_cast<unsigned char>(log[5]) : 0;
  // Under the statistic file's name the log must survive its own run.
  const std::string logName = (selector & 16) != 0 ? "logdata.mlx" : "t.log";
  // The same log gzip-compressed must give the same statistic file.
  const bool compressed = (selector & 32) != 0;
  WriteWhole(logName, compressed ? testing::Gzip(log) : std::string(log));
  const bool russian = (selector & 4) != 0;
  const bool withConfig = (selector & 8) == 0;
  // The same bit also asks for a period run further down, so with a configuration file the UNIX
  // report format and the period go together. Without that file, neither this nor the language
  // choice has an effect.
  const bool unixReports = (selector & 64) != 0;
  if (withConfig)
    WriteWhole("quorvane.cfg",
               std::string(kRunConfig) + (russian ? "@RUS\n" : "") + (unixReports ? "ReportFormat UNIX\n" : ""));
  WriteWhole("max.log", kRunBbsLog);
  // A period runs from the log's first day through yesterday.
  const bool period = (selector & 64) != 0;
  std::vector<std::string> args = {logName, DateArgument(log, period)};
  const std::vector<std::string>& options = kRunOptions[selector & 3];
  args.insert(args.end(), options.begin(), options.end());

  CapturingConsole console;
  Env env;
  env.console = &console;
  env.now = testing::FixedNow();
  if ((selector & 128) != 0) {
    // The day after a leap day.
    env.now.day = 1;
    env.now.year = 2028;
    env.now.calendarText = "Wed Mar  1 10:00:00 2028";
  }
  // Ignores the command and answers that it did not start, so no input can launch a program
  // through this hook.
  env.runProgram = [](const std::string&, const std::vector<std::string>&) { return kProgramNotStarted; };
  const int status = Run(args, env);

  // Arbitrary bytes may well make the run stop with an error, so that status is as good as
  // completion; anything else is a fault.
  if (status != kExitCompleted && status != kExitErrorStop) return "exit status " + std::to_string(status);
  // This has to come before the second run below, which writes the plain log under the same name.
  // For a compressed log it compresses again, so Gzip must give the same bytes for the same input.
  if (ReadWhole(logName) != (compressed ? testing::Gzip(log) : std::string(log))) return "the log was changed";
  // (Under the statistic file's own name there is no statistic file.)
  if (compressed && status == kExitCompleted && (selector & 3) != 2 && logName != "logdata.mlx") {
    // The first result is read now because the second run writes to the same name. That run gets a
    // console of its own, so that its messages do not mix with those searched below. Option set 2
    // is left out because it makes no statistics. In a period run no such file is expected, so
    // both reads are then empty and equal.
    const std::string fromCompressed = ReadWhole("logdata.mlx");
    WriteWhole(logName, log);
    CapturingConsole plainConsole;
    env.console = &plainConsole;
    Run(args, env);
    if (ReadWhole("logdata.mlx") != fromCompressed) return "the compressed log gave another statistic file";
  }
  if (status != kExitCompleted) return {};
  if (Exists("morlyx.tmp") || Exists("tmp/morlyx.tmp")) return "the scratch file was left behind";
  if (Exists("morlyx.tm2") || Exists("tmp/morlyx.tm2")) return "the second scratch file was left behind";
  // The checks depend on this wording: when the program says it could not write a file, a missing
  // signature is no fault. A change to the message has to be made here as well.
  const bool unwritten = console.out.find("Unable to write") != std::string::npos;
  if (period) {
    // When the log itself bears this name the file is bound to exist, so only the other log name
    // can prove that a day report was written.
    if (Exists("logdata.mlx") && logName != "logdata.mlx") return "a period run wrote the day report";
    if (!unwritten && !EndsWith(ReadWhole("logrange.mlx"), VersionLine())) return "the period report is not signed";
    return {};
  }
  // Option set 2 only cuts the log and matches callers; it must leave no page, while the other
  // sets must leave one unless the console said it could not be written.
  const bool cutOnly = (selector & 3) == 2;
  if (!cutOnly && !unwritten && !EndsWith(ReadWhole("logdata.mlx"), VersionLine()))
    return "the statistic file is not signed";
  if (cutOnly) return Exists("logdata.html") ? "a page without statistics" : "";
  if (console.out.find("Unable to write logdata.html") != std::string::npos) return {};
  if (!Exists("logdata.html")) return "no day page";
  return PageProblem(ReadWhole("logdata.html"));
}

std::string FeedConfig(std::string_view config) {
  Workspace workspace;
  if (!workspace.ok()) return {};
  WriteWhole("q.cfg", config);
  TextReader file;
  if (!file.Open("q.cfg")) return "the configuration does not open";
  ConfigSettings settings;
  RunOptions options;
  CostTable costs;
  // Both passes go through the one open reader and the same settings object, the general settings
  // first.
  ReadGeneralSettings(file, settings, options);
  ReadTableSettings(file, settings, costs);
  // last is the index of the last used row, so -1 stands for an empty table and kCostRows - 1 is
  // the highest allowed. The loop below indexes rows up to last, so this check must stay ahead of
  // it.
  if (costs.last < -1 || costs.last >= kCostRows) return "tariff row index out of range";
  if (settings.filesNoScan.last >= kMaskSlots || settings.filesKill.last >= kMaskSlots)
    return "mask index out of range";

  // Price one incoming and one outgoing session at every tariff address, by
  // day and by night.
  SessionTable table;
  // Each tariff takes two session rows. With currentRow at n they go to n + 1 and n + 2, and the
  // condition holds n + 2 below the size of the table, so surplus tariffs are left unpriced.
  for (int r = 0; r <= costs.last && table.currentRow + 2 < kSessionRows; ++r) {
    const std::string_view address = costs.rows[static_cast<std::size_t>(r)].address.view();
    AddRow(table, SessionKind::kIncoming, "02:10:00", "02:20:00", address, "", 0);
    AddRow(table, SessionKind::kOutgoing, "14:00:00", "14:10:00", address, "", 0);
  }
  CalculateCost(costs, table);
  if (costs.HasRows() && !WriteTextFile("logdata.mlx", TextWriter::Mode::kWrite,
                                        [&](TextWriter& report) { WriteCostReport(costs, report); }))
    return "the cost report was not written";
  return {};
}

std::string FeedPackSplit(std::string_view input) {
  if (input.size() < 2) return {};
  Workspace workspace;
  if (!workspace.ok()) return {};
  const auto pick = [&](std::size_t at) { return static_cast<unsigned char>(input[at]); };
  // The first two bytes choose today and the pack day; the log follows them. Bytes 14 and 38 give
  // day 15, month 3 and pack day 2 + 3 = 5. Days stop at 28, so the date exists in each month, and
  // as a byte divided by 12 is at most 21, the pack day runs from 2 to 23.
  const Date today{2026, pick(1) % 12 + 1, pick(0) % 28 + 1};
  const int packDay = 2 + pick(1) / 12 % 29;
  const std::string_view log = input.substr(2);
  WriteWhole("t-mail.log", log);
  TextReader reader;
  RawFile bytes;
  if (!reader.Open("t-mail.log") || !bytes.Open("t-mail.log", RawFile::Mode::kRead)) return "the log did not open";
  LogSplit split;
  RawFile newLog;
  const SplitResult result =
      SplitLog(reader, bytes, CutOffDate(today, packDay), today, "arc", "26", "newlog.tmp", newLog, &split);
  newLog.Close();
  if (result != SplitResult::kSplit) {
    if (fs::exists("newlog.tmp") || (!split.cutOffPath.empty() && fs::exists(split.cutOffPath)))
      return "a split that did not happen left a file";
    return {};
  }
  // Both parts are kept in memory because the plain run writes to the same names. The files are
  // removed before it, so that what is compared afterwards can only have come from that run.
  const std::string oldPart = ReadWhole(split.cutOffPath);
  const std::string newPart = ReadWhole(split.newLogPath);
  // The plain path splits where the vector one does.
  fs::remove(split.cutOffPath);
  fs::remove(split.newLogPath);
  TextReader plainReader;
  RawFile plainBytes;
  if (!plainReader.Open("t-mail.log") || !plainBytes.Open("t-mail.log", RawFile::Mode::kRead))
    return "the log did not open again";
  LogSplit plain;
  RawFile plainNewLog;
  if (SplitLog(plainReader, plainBytes, CutOffDate(today, packDay), today, "arc", "26", "newlog.tmp", plainNewLog,
               &plain, Isa::kPlain) != SplitResult::kSplit)
    return "the plain path did not split";
  plainNewLog.Close();
  if (plain.oldEnd != split.oldEnd || plain.readEnd != split.readEnd || ReadWhole(plain.cutOffPath) != oldPart ||
      ReadWhole(plain.newLogPath) != newPart)
    return "the plain path splits elsewhere than the vector one";
  // With no line feed, rfind gives npos, and adding 1 wraps it to 0. For "a\nb" the result is 2:
  // the unfinished "b" must be in neither part, and the two parts joined must equal "a\n".
  const std::size_t whole = log.rfind('\n') + 1;  // 0 when no line ends
  if (split.readEnd != static_cast<std::int64_t>(whole)) return "the split did not end after the last whole line";
  if (oldPart + newPart != log.substr(0, whole)) return "old part and new log are not the log";
  if (static_cast<std::int64_t>(oldPart.size()) != split.oldEnd)
    return "the old part does not end where the split says";
  if (oldPart.empty() || oldPart.back() != '\n') return "the old part ends inside a line";
  return {};
}

std::string FeedBbsLog(std::string_view bbsLog) {
  Workspace workspace;
  if (!workspace.ok()) return {};
  WriteWhole("max.log", bbsLog);
  SessionTable table;
  AddRow(table, SessionKind::kIncoming, "10:04:50", "10:20:00", kTerminalCallAddress, "28800/ARQ/V34", 0);
  AddRow(table, SessionKind::kIncoming, "10:30:00", "10:45:00", "2:5020/52", "33600", 100);
  AddRow(table, SessionKind::kIncoming, "23:40:30", "23:53:00", kTerminalCallAddress, "28800", 0);
  AddRow(table, SessionKind::kIncoming, "00:05:00", "00:30:00", kTerminalCallAddress, "33600", 0);
  // The three calls share one table, so the later ones meet rows that an earlier one may already
  // have turned into BBS sessions. 31/12 and 1/1 bring in the turn of the year, together with the
  // rows just before and just after midnight. Row 1 has an ordinary mail address and must come
  // through untouched.
  MatchBbsSessions(table, 5, 1, "max.log");
  MatchBbsSessions(table, 31, 12, "max.log");
  MatchBbsSessions(table, 1, 1, "max.log");
  if (table.rows[1].address.view() != "2:5020/52" || table.rows[1].sessionType != SessionKind::kIncoming)
    return "a mail session was taken for a BBS caller";
  for (int i = 0; i <= table.currentRow; ++i) {
    const SessionKind kind = table.rows[static_cast<std::size_t>(i)].sessionType;
    if (kind != SessionKind::kIncoming && kind != SessionKind::kBbs) return "a row of an unknown kind";
  }
  return {};
}

std::string FeedScratch(std::string_view scratch) {
  Workspace workspace;
  if (!workspace.ok()) return {};
  WriteWhole("s.tmp", scratch);
  // The record size is given as the full length of the file, whatever it holds, so the readers
  // meet broken and cut-off records.
  const ScratchRecords records{"s.tmp", static_cast<std::int64_t>(scratch.size())};
  // Sessions with and without an address; the last one without its
  // summary, so that its bytes are rebuilt from its records.
  const auto fill = [](SessionTable& table) {
    AddRow(table, SessionKind::kIncoming, "01:10:05", "01:20:00", "2:5020/52", "33600", 1000);
    AddRow(table, SessionKind::kOutgoing, "02:00:00", "02:05:00", "", "", 0);
    AddRow(table, SessionKind::kIncoming, "03:00:00", "03:30:00", "2:5020/1", "28800", 10);
    AddRow(table, SessionKind::kIncoming, "04:00:00", "", "2:5020/52", "33600", 0);
  };
  for (const LogPatternSet* phrases : {&EnglishPhrases(), &RussianPhrases()}) {
    SessionTable table;
    fill(table);
    CompleteTransferStatistics(table, records, *phrases);
  }
  // The report gets a newly filled table instead of one that CompleteTransferStatistics has worked
  // on, so it is tested on the raw rows.
  SessionTable table;
  fill(table);
  MaskTable masks;
  masks.Add("*.ZIP");
  if (!WriteTextFile("filedata.mlx", TextWriter::Mode::kWrite,
                     [&](TextWriter& file) { WriteFilesReport(table, true, records, masks, file); }))
    return "the files report was not written";
  return CheckTableLines(ReadWhole("filedata.mlx"), 72, "the files report");
}

std::string FeedOptions(std::string_view arguments) {
  const std::vector<std::string> args = SplitLines(arguments);
  for (const std::string& arg : args) {
    // The values start as kUnset, so when an argument is no date or time, PlaceDate and the two
    // neighbour functions get those as well. Several results are dropped on purpose: there the
    // test is that the call returns at all. The one-day rule is applied only to a date that
    // exists.
    int day = kUnset, month = kUnset, sh = kUnset, sm = kUnset, eh = kUnset, em = kUnset;
    ParseDateOption(arg, &day, &month, Date{2028, 3, 1});
    ParseTimeOption(arg, &sh, &sm, &eh, &em);
    const Date placed = PlaceDate({day, month}, Date{2028, 3, 1});
    DayAfter(placed);
    DayBefore(placed);
    if (IsCalendarDate(placed) && DaysBetween(placed, DayAfter(placed)) != 1) return "the day after is not one day on";
    if (OptionWordAt(arg, 0, "/d=")) DocumentedDateForm(arg);
    if (OptionWordAt(arg, 0, "/t=")) DocumentedTimeForm(arg);
    if (!IsPeriodArgument(arg)) continue;
    // On the first date yesterday lies in another year, on the second it is a leap day. Only a
    // period that passed the parser's own check is held to the rules: real dates, in order, not
    // too long and not ending after today.
    for (const Date today : {Date{2027, 1, 1}, Date{2028, 3, 1}}) {
      const DatePeriod period = ParsePeriodArgument(arg, today);
      if (period.check != PeriodCheck::kOk) continue;
      if (!IsCalendarDate(period.first) || !IsCalendarDate(period.last)) return "a period of no calendar dates";
      if (period.last < period.first || period.Days() > kPeriodDays) return "a bad period passed the checks";
      if (today < period.last) return "a period that ends after today";
    }
  }
  Warnings warnings;
  // The second call, with the same arguments, must not add repeats; the pairwise comparison below
  // would find them.
  WarnAboutArguments(args, true, Date{2028, 3, 1}, warnings);
  WarnAboutArguments(args, true, Date{2028, 3, 1}, warnings);
  for (std::size_t i = 0; i < warnings.all().size(); ++i) {
    for (std::size_t j = i + 1; j < warnings.all().size(); ++j)
      if (warnings.all()[i] == warnings.all()[j]) return "a warning said twice";
  }
  for (const Date today : {Date{2026, 3, 15}, Date{2027, 1, 1}, Date{2028, 3, 1}}) {
    RunOptions options;
    if (PreScanArguments(args, &options) != RunRequest::kRun) continue;
    TimeWindow window;
    ParseOptions(args, today, &options, &window);
    if (ApplyDefaultsAndCheck(today, &options, &window) != OptionCheck::kOk) continue;
    std::string fault = CheckWindow(options, window);
    if (!fault.empty()) return fault;
  }
  return {};
}

std::string FeedMask(std::string_view maskAndName) {
  const std::size_t split = maskAndName.find('\n');
  const std::string_view mask = maskAndName.substr(0, split);
  const std::string_view name = split == std::string_view::npos ? std::string_view() : maskAndName.substr(split + 1);
  // With no line feed the whole input is the mask and the name is empty. With wildcards the only
  // test is that the call returns. Without them the result must equal a byte comparison of what
  // UpToZero leaves of each, so "A.ZIP" must not match "a.zip".
  const bool result = MatchMask(mask, name);
  const std::string_view plain = UpToZero(mask);
  if (plain.find_first_of("*?") == std::string_view::npos && result != (plain == UpToZero(name)))
    return "a mask without wildcards that is not a plain comparison";
  return {};
}

std::string FeedScanPaths(std::string_view bytes) {
  constexpr Isa kWide[] = {Isa::kAvx512, Isa::kAvx2, Isa::kSse2};
  // Byte 0: how many pairs; then three bytes a pair (first, second, group
  // and whether any second byte goes); the rest is the text.
  BytePairs pairs;
  std::size_t at = 0;
  if (!bytes.empty()) {
    // The remainder allows 0 up to kBytePairs pairs, so the table can be filled but not
    // overfilled. The loop also stops when fewer than three bytes are left, and those then belong
    // to the text.
    const std::size_t count = static_cast<unsigned char>(bytes[0]) % (kBytePairs + 1);
    at = 1;
    for (std::size_t k = 0; k < count && at + 3 <= bytes.size(); ++k, at += 3) {
      const unsigned char how = static_cast<unsigned char>(bytes[at + 2]);
      pairs.Add(bytes[at], bytes[at + 1], (how & 8) != 0, how % kPairGroups);
    }
  }
  const std::string text(bytes.substr(at));
  // The plain result is the yardstick. Vector sets that this processor lacks are skipped, since
  // running their instructions would end the process.
  const PairColumns plain = FindPairColumns(text.data(), text.size(), pairs, Isa::kPlain);
  for (const Isa isa : kWide) {
    if (!HasIsa(isa)) continue;
    const PairColumns wide = FindPairColumns(text.data(), text.size(), pairs, isa);
    bool same = plain.size == wide.size && plain.zero == wide.zero;
    for (std::size_t g = 0; g < kPairGroups; ++g)
      for (std::size_t w = 0; w < kPairScanWords; ++w) same = same && plain.group[g][w] == wide.group[g][w];
    if (!same) return "a vector path of the pair scan differs from the plain one";
  }

  // The screen from every line start, keeping the days that the text's
  // first two bytes name, or the dates that its first eight bytes name, with
  // a piece of 64 to 163 characters.
  std::string buffer = text;
  // The screen gets 64 zero bytes after the text, the width of one AVX-512 register, while the
  // length passed on remains that of the text alone.
  buffer.append(64, '\0');
  auto byteAt = [&text](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 15U; };
  KeptDates dates{};
  // Four byte pairs each set one bit: the first byte chooses the bit, the second the entry. For
  // "15", codes 49 and 53, that is bit 49 % 32 = 17 in entry 53 % 13 = 1. Bytes past the end of a
  // short text count as 15.
  for (std::size_t i = 0; i < 8; i += 2) dates.days[byteAt(i + 1) % 13] |= std::uint32_t{1} << (byteAt(i) % 32);
  const LineScreen screens[] = {LineScreen{{static_cast<int>(byteAt(0) % 40), static_cast<int>(byteAt(1) % 40)}},
                                LineScreen{{-1, -1}, &dates}};
  const std::size_t maxChars = 64 + byteAt(2) % 100;
  for (const LineScreen& screen : screens) {
    for (std::size_t from = 0; from < text.size(); from = text.find('\n', from) + 1) {
      const std::int64_t before = static_cast<std::int64_t>(text.size() + 64);
      const std::size_t expected =
          PassScreenedLines(buffer.data(), text.size(), 0, from, maxChars, screen, before, Isa::kPlain);
      for (const Isa isa : kWide)
        if (HasIsa(isa) &&
            PassScreenedLines(buffer.data(), text.size(), 0, from, maxChars, screen, before, isa) != expected)
          return "a vector path of the line screen differs from the plain one";
      // Leaves before the loop's own step, where npos + 1 would wrap to 0 and start again from the
      // first line without end.
      if (text.find('\n', from) == std::string::npos) break;
    }
  }
  return {};
}

}  // namespace quorvane::fuzz
