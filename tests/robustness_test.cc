// Randomised whole runs on damaged input: mutated logs, configurations, BBS
// logs and command lines. Every run must end with status 31 or 1 and leave
// the files a sysop relies on in order. The seed is fixed; for longer local
// runs set QUORVANE_ROBUSTNESS_RUNS (cases), QUORVANE_ROBUSTNESS_SEED, and
// QUORVANE_ROBUSTNESS_FROM to replay one failing case alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/phrase_sets.h"
#include "driver/exit_status.h"
#include "driver/run.h"
#include "platform/console.h"
#include "reports/session_csv.h"
#include "support/capturing_console.h"
#include "support/csv_reader.h"
#include "support/run_capture.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using testing::Captured;
using testing::ReadFile;
using testing::RunCaptured;
using testing::RunSetup;
using testing::ScopedTempDir;
using testing::SourcePath;
using testing::WriteFile;

constexpr std::uint32_t kSeed = 20260315;
constexpr int kDefaultRuns = 120;

// Raw engine output only: the standard distributions differ between
// libraries, and the cases must be the same everywhere.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : engine_(seed) {}
  // 0 … n-1
  std::size_t Below(std::size_t n) { return n == 0 ? 0 : engine_() % n; }
  bool Chance(int percent) { return Below(100) < static_cast<std::size_t>(percent); }
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[Below(items.size())];
  }
  char Byte() { return static_cast<char>(Below(256)); }
  char Digit() { return static_cast<char>('0' + Below(10)); }

 private:
  std::mt19937 engine_;
};

std::vector<std::string> LinesOf(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream in(ReadFile(path));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Realistic lines: the sample logs and test logs, and every phrase of both
// languages at the columns where the filter looks for them.
std::vector<std::string> LogLinePool() {
  std::vector<std::string> pool;
  for (const char* file :
       {"examples/t-mail.log", "tests/data/analysis/day.log", "tests/data/bbs/day.log", "tests/data/bbs/midnight.log",
        "tests/data/bbs/t-mail-midnight.log", "tests/data/bbs/t-mail.log", "tests/data/config/russian.log",
        "tests/data/reports/day.log"}) {
    for (std::string& line : LinesOf(SourcePath(file))) pool.push_back(std::move(line));
  }
  for (const LogPatternSet* set : {&EnglishPhrases(), &RussianPhrases()}) {
    for (std::string_view phrase : set->phrases) {
      pool.push_back("15/03 12:00:00 " + std::string(phrase) + " 2:5020/52 x");
      pool.push_back("15/03 12:00:01 * " + std::string(phrase) + " 33600/ARQ");
      pool.push_back("15/03 12:00:02 2:5020/52" + std::string(phrase) + "T-Mail 2605");
      pool.push_back("15/03 12:00:03 \xFE 2:5020/52, " + std::string(phrase) + "100/200, time 00:10");
    }
  }
  for (std::string_view mark : kSentMarks)
    pool.push_back("15/03 12:00:04 " + std::string(mark) + "ZAP A.PKT 10 bytes, 5 cps");
  for (std::string_view mark : kReceivedMarks) {
    pool.push_back("15/03 12:00:05 " + std::string(mark) + "ZAP B.SU0 cancelled at pos 40, 5 cps");
  }
  return pool;
}

std::vector<std::string> BbsLinePool() {
  std::vector<std::string> pool = LinesOf(SourcePath("examples/max.log"));
  for (std::string_view phrase :
       {kBbsPhrases.bbsBegin, kBbsPhrases.bbsConnected, kBbsPhrases.bbsDropped, kBbsPhrases.bbsEnd,
        kBbsPhrases.bbsBadPassword, kBbsPhrases.bbsCps, kBbsPhrases.bbsDownload, kBbsPhrases.bbsUpload}) {
    pool.push_back("+ 15 Mar 03:03:07 " + std::string(phrase) + " Sergei Volkov 123 (456 bytes)");
  }
  pool.emplace_back("= 15 Mar 03:03:21 MAX  Sergei Volkov calling");
  return pool;
}

const std::vector<std::string> kHugeNumbers = {"99999999999999999999",
                                               "4294967296",
                                               "2147483648",
                                               "-2147483648",
                                               "1e38",
                                               "340282366920938463463374607431768211456",
                                               "-1",
                                               "00000"};

void MutateLine(Dice& dice, std::string& line) {
  const int rounds = static_cast<int>(dice.Below(4));
  for (int r = 0; r < rounds; ++r) {
    switch (dice.Below(14)) {
      case 0:  // any byte anywhere
        if (!line.empty()) line[dice.Below(line.size())] = dice.Byte();
        break;
      case 1:  // a digit changed, so dates and times go out of range
        for (std::size_t i = dice.Below(line.size() + 1); i < line.size(); ++i) {
          if (line[i] >= '0' && line[i] <= '9') {
            line[i] = dice.Digit();
            break;
          }
        }
        break;
      case 2:
        line.insert(dice.Below(line.size() + 1), 1, '\0');
        break;
      case 3:  // a carriage return without its line feed
        line.insert(dice.Below(line.size() + 1), 1, '\r');
        break;
      case 4:
        line.resize(dice.Below(21));
        break;
      case 5: {  // a long line, sometimes far longer than a read piece
        const std::size_t length = dice.Chance(10) ? 20000 + dice.Below(100000) : 50 + dice.Below(400);
        line.append(length, dice.Chance(50) ? 'x' : dice.Byte());
        break;
      }
      case 6: {  // a number replaced by a huge one
        const std::size_t at = line.find_first_of("0123456789", dice.Below(line.size() + 1));
        if (at != std::string::npos) {
          const std::size_t end = line.find_first_not_of("0123456789", at);
          line.replace(at, end == std::string::npos ? std::string::npos : end - at, dice.Pick(kHugeNumbers));
        }
        break;
      }
      case 7:  // columns shifted
        if (dice.Chance(50)) {
          const std::size_t at = dice.Below(line.size() + 1);
          line.insert(at, std::string(1 + dice.Below(3), ' '));
        } else if (!line.empty()) {
          const std::size_t at = dice.Below(line.size());
          line.erase(at, 1 + dice.Below(3));
        }
        break;
      case 8:  // another date of the window or around it
        if (line.size() >= 5)
          line.replace(0, 5, dice.Pick(std::vector<std::string>{"14/03", "15/03", "16/03", "31/12", "01/01", "99/99"}));
        break;
      case 9:  // another time
        if (line.size() >= 14) {
          line[6] = static_cast<char>('0' + dice.Below(3));
          line[7] = dice.Digit();
          line[9] = static_cast<char>('0' + dice.Below(7));
        }
        break;
      case 11:
      case 12:  // the date, time and mark columns the filter reads
        if (!line.empty()) {
          static constexpr std::string_view kColumnBytes = "0123456789999::// --\xFE*+";
          line[dice.Below(line.size() < 18 ? line.size() : 18)] = kColumnBytes[dice.Below(kColumnBytes.size())];
        }
        break;
      case 13: {  // a dated text just where a read piece of a long line begins
        const std::size_t width = dice.Pick(std::vector<std::size_t>{77, 78, 89, 90, 94, 95, 178, 188});
        if (line.size() < width) line.resize(width, ' ');
        line +=
            dice.Pick(std::vector<std::string>{"16/03 10:00:00 RING", "15/03 10:00:00 * Incoming call: CONNECT 2400",
                                               "+ 15 Mar 03:03:07 MAX  End, A off-line"});
        break;
      }
      default: {  // a few random bytes
        const std::size_t at = dice.Below(line.size() + 1);
        const std::size_t count = 1 + dice.Below(8);
        line.insert(at, std::string(count, dice.Byte()));
        break;
      }
    }
  }
}

// One clean session of the given kind at the given second of the day.
void AppendSession(std::string& log, int n, bool outgoing) {
  const int second = (n * 37) % 86400;
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "15/03 %02d:%02d:%02d ", second / 3600, second / 60 % 60, second % 60);
  const std::string address = "2:5020/" + std::to_string(n % 300);
  log += stamp + std::string(outgoing ? "* Outgoing call: CONNECT 33600/ARQ\n" : "* Incoming call: CONNECT 28800\n");
  log += stamp + address + " using T-Mail 2605\n";
  log += stamp + std::string("ZR-ZAP 0000FFFF.SU0 18211 bytes, 2731 cps\n");
  log += stamp + std::string("\xFE ") + address + ", bytes 18211/4406, time 00:20\n";
}

std::string Stamp(const char* date, int second) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%s %02d:%02d:%02d ", date, second / 3600 % 100, second / 60 % 60, second % 60);
  return stamp;
}

// Human callers that T-Mail handed over at the given seconds of 15 March.
std::string HumanCalls(const std::vector<int>& seconds) {
  std::string log;
  for (int second : seconds) {
    log += Stamp("15/03", second) + "* Incoming call: CONNECT 14400/ARQ/V32BIS/LAPM\n";
    log += Stamp("15/03", second + 4) + "Human caller.\n";
    log += Stamp("15/03", second + 5) + "Exiting with errorlevel 2\n";
    log += Stamp("15/03", second + 900) + "Returned to T-Mail with errorlevel 2\n";
  }
  return log;
}

std::string MakeLog(Dice& dice, const std::vector<std::string>& pool, const std::vector<int>& callers, bool packing) {
  std::string log;
  if (dice.Chance(3)) return log;
  if (dice.Chance(2)) return "\r";
  if (packing || dice.Chance(30)) {  // older days first, for packing to cut off
    if (dice.Chance(30)) log += "x\n\nab\n";
    log += "01/03 00:00:01 T-Mail 2605 started, line 1\n";
    if (dice.Chance(30)) {  // an old long line whose later piece looks recent
      std::string line = "01/03 00:00:02 ";
      line.resize(dice.Pick(std::vector<std::size_t>{89, 93, 94, 94, 188}), 'x');
      log += line + "16/03 10:00:00 tail of the old line\n";
    }
    for (std::size_t n = dice.Below(30); n > 0; --n) {
      std::string line = dice.Pick(pool);
      if (line.size() >= 5)
        line.replace(
            0, 5, dice.Pick(std::vector<std::string>{"01/03", "05/03", "10/03", "12/03", "28/02", "31/12", "13/03"}));
      if (dice.Chance(30)) MutateLine(dice, line);
      log += line + "\n";
    }
  }
  log += HumanCalls(callers);
  if (dice.Chance(6)) {  // more sessions than the table holds
    const int sessions = 860 + static_cast<int>(dice.Below(200));
    for (int n = 0; n < sessions; ++n) AppendSession(log, n, dice.Chance(50));
  }
  if (dice.Chance(3)) {  // binary
    for (std::size_t n = 200 + dice.Below(4000); n > 0; --n) log += dice.Byte();
    return log;
  }
  const std::size_t lines = dice.Below(160);
  for (std::size_t n = 0; n < lines; ++n) {
    std::string line = dice.Pick(pool);
    if (dice.Chance(50)) MutateLine(dice, line);
    for (std::size_t repeat = dice.Chance(5) ? 2 + dice.Below(4) : 1; repeat > 0; --repeat) {
      log += line;
      if (!dice.Chance(3)) log += dice.Chance(5) ? "\r" : "\n";
    }
  }
  return log;
}

// A Max BBS session for each human caller, with transfers, sometimes cut
// short or at another speed.
std::string BbsSessions(Dice& dice, const std::vector<int>& seconds) {
  std::string log;
  for (int second : seconds) {
    const char* date = dice.Chance(85) ? "+ 15 Mar" : "+ 16 Mar";
    const std::string& speed = dice.Pick(kHugeNumbers);
    const std::string& bytes = dice.Pick(kHugeNumbers);
    // A braced list is evaluated in order, so the cases stay the same with
    // every compiler.
    std::string lines[] = {
        Stamp(date, second + 6) + "MAX  Begin, v3.01 (task 1)",
        Stamp(date, second + 7) + "MAX  Connected at " + (dice.Chance(80) ? "14400" : "2400") + " baud",
        Stamp(date, second + 9) + "MAX  " +
            dice.Pick(std::vector<std::string>{"Sergei Volkov", "", "A", std::string(40, 'N')}) + " calling",
        Stamp(date, second + 20) + "MAX  Bad pwd (x)",
        Stamp(date, second + 30) + "MAX  CPS: " + speed + " (" + bytes + " bytes)",
        Stamp(date, second + 30) + (dice.Chance(50) ? "MAX  DL-Z C:\\MAX\\A.ZIP" : "MAX  UL-Z C:\\B.ZIP"),
        Stamp(date, second + 40) + "MAX  CPS: 1612 (183420 bytes)",
        Stamp(date, second + 41) + "MAX  DL-Z C:\\MAX\\FILES\\ARJ241.EXE",
        Stamp(date, second + 50) + "MAX  Caller dropped carrier",
        Stamp(date, second + 60) + "MAX  End, Sergei Volkov off-line",
    };
    for (std::string& line : lines) {
      if (dice.Chance(10)) continue;
      if (dice.Chance(15)) MutateLine(dice, line);
      log += line + "\n";
    }
  }
  return log;
}

std::string MakeBbsLog(Dice& dice, const std::vector<std::string>& pool, const std::vector<int>& callers) {
  std::string log = BbsSessions(dice, callers);
  const std::size_t lines = dice.Below(60);
  for (std::size_t n = 0; n < lines; ++n) {
    std::string line = dice.Pick(pool);
    if (dice.Chance(40)) MutateLine(dice, line);
    log += line + "\n";
  }
  return log;
}

// Words a sysop types, and words that must stop the run with a message.
const std::vector<std::string> kOptionWords = {
    "/d=15.03",
    "/d=14",
    "/d=16.03",
    "/d=auto",
    "/d=31.12",
    "/d=15",
    "/t=23:00-08:00",
    "/t=00:00-23:59",
    "/t=23:30-23:10",
    "/t=12:00",
    "/t=00:00-00:00",
    "/t=10",
    "/T=22:00-02:00",
    "/c=600",
    "/c=0",
    "/c=9999",
    "+f",
    "+f(-s)",
    "-g",
    "+l",
    "+l(-s)",
    "+a",
    "+a(-s)",
    "+b",
    "+b(-s)",
    "+e",
    "+E",
    "line3",
    "line0",
    "line99",
    "LINE7",
    "+F(-S",
    "x",
    "",
    "/",
    "+",
    "/D=15.03",
    "/t=",
    "/d=",
};
const std::vector<std::string> kOddOptionWords = {
    "/d=29.02", "/d=99.99", "/d=-1.5", "/d=0.0",         "/d=15.03.2026", "/t=25:61-99:99", "/t=-1:-1-24:00",
    "/c=10000", "/c=-5",    "/c=abc",  "/c=99999999999", "line100",       "line-1",         "line",
};

std::string RandomOption(Dice& dice) {
  if (dice.Chance(4)) {
    const std::size_t length = 100 + dice.Below(2000);
    return std::string(length, dice.Chance(50) ? 'a' : dice.Byte());
  }
  std::string word = dice.Chance(15) ? dice.Pick(kOddOptionWords) : dice.Pick(kOptionWords);
  if (dice.Chance(10)) MutateLine(dice, word);
  return word;
}

// Relative names only: nothing may be created, packed or deleted outside
// the run's own directory.
const std::vector<std::string> kDirValues = {"cut", "./cut", "cut/deep/er",    "t.log", "tmp",
                                             "./",  "",      "\"with blank\"", "tmp/",  "missing/x/y"};
const std::vector<std::string> kMaskValues = {"*.BAK", "*.bak",    "??",    "*",       "*.*",  "sub/*.old",
                                              "A?C.*", "README.*", "*.TIC", "\"x y\"", "*.mlx"};

std::string RandomConfigLine(Dice& dice) {
  const std::string slot = std::to_string(1 + dice.Below(6));
  switch (dice.Below(26)) {
    case 0: {
      std::string line = "String";
      // clang-format off
      for (std::size_t n = dice.Below(6); n > 0; --n) line += " " + RandomOption(dice);
      // clang-format on
      return line;
    }
    case 1:
      return dice.Chance(70) ? "PauseHelp NO" : "PauseHelp yes";
    case 2:
      return dice.Pick(std::vector<std::string>{"LogFile t.log", "LogFile missing.log", "LogFile", "LogFile \"t.log\"",
                                                "LogFile t.log;x", "LogFile sub"});
    case 3:
      return "@RUS";
    case 4:
      return "@ENG";
    case 5:
      return "PackLog " + dice.Pick(kDirValues);
    case 6:
      return "PackDay " +
             dice.Pick(std::vector<std::string>{"0", "1", "2", "5", "30", "31", "-1", "99999999999", "x", "3"});
    case 7:
      return "ShredDir " + dice.Pick(kDirValues);
    case 8:
      return "FilesEcho NO";
    case 9: {
      const std::string phrase =
          dice.Pick(std::vector<std::string>{"RING", "Calling ", "", "bytes", std::string(100, 'R')});
      return "Define_" + slot + " \"" + phrase + (dice.Chance(80) ? "\"" : "");
    }
    case 10: {
      const std::string name = dice.Pick(std::vector<std::string>{"Ringing", "", std::string(60, 'N')});
      return slot + "_Name \"" + name + (dice.Chance(80) ? "\"" : "");
    }
    case 11:
      return slot + "_Cycle " + (dice.Chance(70) ? "YES" : "no");
    case 12:
    case 13: {
      std::string line = "Cost " + dice.Pick(std::vector<std::string>{"2:5020/52", "2:5020/1042.0", "*", "",
                                                                      "2:5020/1042", std::string(40, '9')});
      // clang-format off
      line += " " + dice.Pick(std::vector<std::string>{"0#0", "1.5#0.5", "#", "1e38#1e38", "-3#", "x#y"});
      line += " " + dice.Pick(std::vector<std::string>{"0.50#0.25", "99999999999#1", "", "#9"});
      line += " " + dice.Pick(std::vector<std::string>{"20", "", "-20", "99999999999", "2147483647"});
      // clang-format on
      return line;
    }
    case 14:
      return "NightTime " + dice.Pick(std::vector<std::string>{"23:00-07:00", "01:00-06:00", "99:99-99:99", "", "23:00",
                                                               "-1:00-07:00", "00:00-00:00"});
    case 15:
      return "FilesNoScan " + dice.Pick(kMaskValues);
    case 16:
      return "FilesKill " + dice.Pick(kMaskValues);
    case 17:
      return dice.Chance(70) ? "CrashCheck ALL" : "CrashCheck some";
    case 18:
      return "BBSType MAX";
    case 19:
      return "BBSLog " + dice.Pick(std::vector<std::string>{"max.log", "missing.log", "t.log", "", "sub"});
    case 20:
      return "TmpDir " + dice.Pick(kDirValues);
    case 21: {
      // Only names that the stand-in archiver answers to.
      const std::string kind = dice.Pick(std::vector<std::string>{"@ZIP", "@ARJ", "@RAR"});
      const std::string command =
          dice.Pick(std::vector<std::string>{"zip -9 -j", "arj a -e", "rar a -ep", "", "zip", "zip a b c d e f"});
      return kind + " \"" + command + (dice.Chance(80) ? "\"" : "");
    }
    case 22:
      return ";" + std::string(dice.Below(300), 'c');
    case 23: {
      const std::size_t length = 200 + dice.Below(600);
      return std::string(length, dice.Byte());
    }
    case 24:
      return "";
    default: {
      const std::string node = std::to_string(dice.Below(50));
      return "Cost 2:5020/" + node + " 1#1 1#1 " + std::to_string(dice.Below(60));
    }
  }
}

std::string MakeConfig(Dice& dice, bool packing) {
  std::string config;
  for (std::size_t n = dice.Below(25); n > 0; --n) {
    std::string line = RandomConfigLine(dice);
    if (dice.Chance(15)) MutateLine(dice, line);
    config += line + "\n";
  }
  if (packing) {  // packing that gets as far as the archiver (mostly a cut-off in March)
    config += "PackDay " + std::to_string(2 + dice.Below(dice.Chance(80) ? 13 : 29)) + "\n";
    config += dice.Pick(std::vector<std::string>{"@ZIP \"zip -9 -j\"", "@ARJ \"arj a -e\"", "@RAR \"rar a -ep\"",
                                                 "@ZIP \"zip\"", "@ZIP \"nozip\""}) +
              "\n";
    if (dice.Chance(50)) config += "PackLog " + dice.Pick(kDirValues) + "\n";
  }
  if (dice.Chance(20)) {  // own phrases that repeat line after line
    const std::string slot = std::to_string(1 + dice.Below(5));
    config += "Define_" + slot + " \"" + dice.Pick(std::vector<std::string>{"RING", "Calling ", "Waiting"}) + "\"\n";
    config += slot + "_Name \"Ringing\"\n";
    if (dice.Chance(70)) config += slot + "_Cycle YES\n";
  }
  if (dice.Chance(35)) config += "BBSType MAX\nBBSLog max.log\n";
  if (dice.Chance(8)) {  // a tariff table fuller than it can hold
    for (int n = 0; n < 40; ++n) config += "Cost 2:5020/" + std::to_string(n) + " 0#0 0.50#0.25 20\n";
  }
  return config;
}

// The line number the arguments ask for; 0 is single-line mode.
int LineNumberOf(const std::vector<std::string>& args) {
  int lineNumber = 0;
  for (const std::string& arg : args) {
    std::string lower = arg;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.rfind("line", 0) == 0 && lower.size() > 4 && lower[4] >= '0' && lower[4] <= '9') {
      lineNumber = std::atoi(lower.substr(4, lower[5] >= '0' && lower[5] <= '9' ? 2 : 1).c_str());
    }
  }
  return lineNumber;
}

bool HasLoneCr(const std::string& bytes) {
  for (std::size_t at = bytes.find('\r'); at != std::string::npos; at = bytes.find('\r', at + 1)) {
    if (at + 1 == bytes.size() || bytes[at + 1] != '\n') return true;
  }
  return false;
}

// Every line of a report ends in CR LF (the signature's last line has none);
// no LF or zero byte stands alone, nor a CR unless the input held one: the
// texts of the log are copied as they stand.
void ExpectWellFormedLines(const std::string& name, const std::string& bytes, bool loneCrAllowed,
                           const std::string& context) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r') {
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
        ++i;
        continue;
      }
      ASSERT_TRUE(loneCrAllowed) << name << ": lone CR at " << i << context;
    } else {
      ASSERT_NE('\n', c) << name << ": LF without CR at " << i << context;
      ASSERT_NE('\0', c) << name << ": zero byte at " << i << context;
    }
  }
}

std::vector<std::string> SplitCrLf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = bytes.find("\r\n", start)) != std::string::npos; start = at + 2) {
    lines.push_back(bytes.substr(start, at - start));
  }
  return lines;
}

// Each session table (the one after a title "Статистика на") is a top line,
// a header, a separator, rows framed by the double bar and a bottom line.
void ExpectSessionTables(const std::string& name, const std::string& bytes, const std::string& context) {
  static const std::string kTitle = "\x91\xE2\xA0\xE2\xA8\xE1\xE2\xA8\xAA\xA0 \xAD\xA0 ";
  const std::vector<std::string> lines = SplitCrLf(bytes);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find(kTitle) == std::string::npos) continue;
    ASSERT_LT(i + 3, lines.size()) << name << ": table cut short" << context;
    ASSERT_EQ('\xC9', lines[i + 1].front()) << name << ": top line " << i + 1 << context;
    ASSERT_EQ('\xBA', lines[i + 2].front()) << name << ": header " << i + 2 << context;
    ASSERT_EQ('\xC7', lines[i + 3].front()) << name << ": separator " << i + 3 << context;
    std::size_t row = i + 4;
    for (; row < lines.size() && !lines[row].empty() && lines[row].front() == '\xBA'; ++row) {
      ASSERT_GE(lines[row].size(), 60u) << name << ": short row " << row << context;
      ASSERT_EQ('\xBA', lines[row].back()) << name << ": row " << row << " not closed" << context;
    }
    ASSERT_LT(row, lines.size()) << name << ": no bottom line" << context;
    ASSERT_EQ('\xC8', lines[row].front()) << name << ": line " << row << " is no table line" << context;
  }
}

// A row of the session list with a start time.
bool HasSessionRow(const std::string& report) {
  for (std::size_t at = report.find("\r\n\xBA"); at != std::string::npos; at = report.find("\r\n\xBA", at + 1)) {
    const std::size_t time = report.find_first_not_of(' ', at + 3);
    if (time != std::string::npos && report[time] >= '0' && report[time] <= '9') return true;
  }
  return false;
}

// Line ends as a text-mode writer leaves them compared equal to the log's.
std::string WithLf(const std::string& bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    text += bytes[i];
  }
  return text;
}

// The lines of a text, each without its LF; a last line without one counts.
std::vector<std::string> SplitLf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find('\n', start)) != std::string::npos; start = at + 1) {
    lines.push_back(text.substr(start, at - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// HHMMhhmm.NNN
bool IsCutOutName(const std::string& name) {
  if (name.size() != 12 || name[8] != '.') return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (i != 8 && (name[i] < '0' || name[i] > '9')) return false;
  }
  return true;
}

struct Case {
  std::vector<std::string> args;
  std::string config;
  std::string log;
  std::string bbsLog;
  bool archiverSucceeds = false;
  bool twice = false;
};

Case MakeCase(Dice& dice, const std::vector<std::string>& logPool, const std::vector<std::string>& bbsPool) {
  Case c;
  if (!dice.Chance(5))
    c.args.push_back(dice.Chance(90) ? "t.log"
                                     : dice.Pick(std::vector<std::string>{"sub", "missing.log", "+a", "t.log/"}));
  for (std::size_t n = dice.Below(6); n > 0; --n) c.args.push_back(RandomOption(dice));
  if (dice.Chance(2)) c.args.emplace_back("/?");
  const bool packing = dice.Chance(35);
  if (!dice.Chance(15)) c.config = MakeConfig(dice, packing);
  std::vector<int> callers;
  for (std::size_t n = dice.Below(4); n > 0; --n) callers.push_back(static_cast<int>(dice.Below(86400)));
  c.log = MakeLog(dice, logPool, callers, packing);
  c.bbsLog = MakeBbsLog(dice, bbsPool, callers);
  c.archiverSucceeds = dice.Chance(75);
  c.twice = dice.Chance(15);
  return c;
}

std::string Describe(int run, const Case& c) {
  std::string text = "\nrun " + std::to_string(run) + (c.twice ? " (twice)" : "") + ", args:";
  for (const std::string& arg : c.args) text += " [" + arg.substr(0, 40) + "]";
  text += "\nconfig:\n" + c.config.substr(0, 2000);
  return text;
}

int EnvNumber(const char* name, int otherwise) {
  const char* value = std::getenv(name);
  const int number = value != nullptr ? std::atoi(value) : 0;
  return number > 0 ? number : otherwise;
}

TEST(Robustness, DamagedInputNeverBreaksARun) {
  const std::vector<std::string> logPool = LogLinePool();
  const std::vector<std::string> bbsPool = BbsLinePool();
  Dice dice(static_cast<std::uint32_t>(EnvNumber("QUORVANE_ROBUSTNESS_SEED", static_cast<int>(kSeed))));
  const int runs = EnvNumber("QUORVANE_ROBUSTNESS_RUNS", kDefaultRuns);
  // Cases before this one are generated but not run, to replay one case.
  const int first = EnvNumber("QUORVANE_ROBUSTNESS_FROM", 0);
  int completed = 0;
  int withSessions = 0;
  int packedRuns = 0;
  int csvRuns = 0;
  for (int run = 0; run < runs; ++run) {
    const Case c = MakeCase(dice, logPool, bbsPool);
    if (run < first) continue;
    const std::string context = Describe(run, c);
    ScopedTempDir dir;
    fs::create_directory("sub");
    WriteFile("t.log", c.log);
    WriteFile("max.log", c.bbsLog);
    const int lineNumber = LineNumberOf(c.args);
    WriteFile("quorvane.cfg", c.config);
    if (lineNumber != 0) WriteFile("quorva" + std::to_string(lineNumber) + ".cfg", c.config);
    // Stand-in archivers: found by name in the run's directory, never started.
    for (const char* name : {"zip", "arj", "rar"}) {
      WriteFile(name, "#!/bin/sh\nexit 0\n");
      fs::permissions(name, fs::perms::owner_all);
    }

    // A sysop runs the same command every night: a second run in the same
    // directory meets the files of the first (the BBS report grows).
    bool reportsAllowed = false;
    std::set<std::string> logLines;  // every line the runs could cut out
    for (int pass = 0; pass < (c.twice ? 2 : 1); ++pass) {
      std::error_code ignored;
      fs::remove("newlog.tmp", ignored);
      RunSetup setup;
      const std::string& home = dir.path();
      // The stand-in archiver keeps what it is handed, so that the packed
      // lines can be checked against the log.
      std::string archived;
      const std::string logBefore = ReadFile("t.log");
      for (std::string& line : SplitLf(WithLf(logBefore))) logLines.insert(std::move(line));
      setup.runProgram = [&](const std::string& path, const std::vector<std::string>& argv) {
        EXPECT_EQ(0u, path.rfind(home, 0)) << "archiver outside the run's directory: " << path << context;
        if (!c.archiverSucceeds || argv.size() < 3) return 1;
        const std::string& archive = argv[argv.size() - 2];
        EXPECT_EQ(std::string::npos, archive.find("..")) << archive << context;
        archived += ReadFile(argv.back());
        std::ofstream(archive, std::ios::app) << "archive";
        return 0;
      };
      const Captured captured = RunCaptured(c.args, setup);
      const int status = captured.status;
      const CapturingConsole& console = captured.console;

      ASSERT_TRUE(status == kExitCompleted || status == kExitErrorStop) << "status " << status << context;
      if (status == kExitCompleted) ++completed;
      reportsAllowed = reportsAllowed || status == kExitCompleted;
      if (HasSessionRow(ReadFile("logdata.mlx"))) ++withSessions;
      // The log loses no line: it is whole, or its old part went to the
      // archive and the rest stayed. The cleanup may delete anything.
      if (console.out.find("InFile!!!: t.log ") != std::string::npos &&
          c.config.find("FilesKill") == std::string::npos) {
        const bool packed = console.out.find("! Pack you log") != std::string::npos &&
                            console.out.find("Packer") == std::string::npos &&
                            console.out.find("Unable to replace log") == std::string::npos;
        if (packed) ++packedRuns;
        const std::string logAfter = ReadFile("t.log");
        ASSERT_TRUE(!packed || archived.empty() || logAfter.empty() || archived.back() == '\n')
            << "packing split a line between the archive and the log" << context;
        ASSERT_EQ(WithLf(logBefore), WithLf((packed ? archived : std::string()) + ReadFile("t.log")))
            << (packed ? "packing lost or changed lines" : "the log changed") << context;
      }
      for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir.path())) {
        const std::string file = entry.path().filename().string();
        ASSERT_FALSE(file.rfind("morl", 0) == 0 && file.size() > 4 && file.compare(file.size() - 4, 4, ".tmp") == 0)
            << "scratch file left: " << entry.path() << context;
        // Packing that gives up keeps its temporary new log for the sysop.
        if (file == "newlog.tmp") {
          ASSERT_TRUE(console.out.find("Packer not found") != std::string::npos ||
                      console.out.find("Packer failed") != std::string::npos ||
                      console.out.find("Unable to replace log") != std::string::npos)
              << "packing left its temporary file" << context;
        }
        // A cut-out file holds whole lines of the log, never a piece.
        if (IsCutOutName(file) && console.out.find("InFile!!!: t.log ") != std::string::npos) {
          for (const std::string& line : SplitLf(WithLf(ReadFile(entry.path().string())))) {
            ASSERT_TRUE(logLines.count(line) == 1)
                << file << " holds a line the log does not: " << line.substr(0, 120) << context;
          }
        }
        if (entry.path().extension() == ".mlx") {
          ASSERT_TRUE(reportsAllowed) << "report after an error stop: " << file << context;
          const std::string bytes = ReadFile(entry.path().string());
          ExpectWellFormedLines(file, bytes, HasLoneCr(c.log) || HasLoneCr(c.bbsLog) || HasLoneCr(c.config), context);
          ExpectSessionTables(file, bytes, context);
        }
        // The session CSV reads back strictly, whatever bytes the log held.
        if (entry.path().extension() == ".csv") {
          ASSERT_TRUE(reportsAllowed) << "CSV after an error stop: " << file << context;
          const testing::CsvFile csv = testing::ReadStrictCsv(ReadFile(entry.path().string()));
          ASSERT_TRUE(csv.ok()) << file << ": " << csv.error << context;
          ASSERT_FALSE(csv.records.empty()) << file << context;
          std::string header;
          for (const std::string& name : csv.records.front().fields) header += (header.empty() ? "" : ",") + name;
          ASSERT_EQ(kSessionCsvColumns, header) << file << context;
          ++csvRuns;
        }
      }
    }
  }
  // The cases must reach the reports, not only the error stops.
  EXPECT_GT(completed, (runs - first) / 3);
  EXPECT_GT(withSessions, (runs - first) / 10);
  EXPECT_GT(csvRuns, 0);
  std::printf("%d runs: %d completed, %d with sessions listed, %d packed, %d CSV files\n", runs, completed,
              withSessions, packedRuns, csvRuns);
}

}  // namespace
}  // namespace quorvane
