// Writes the benchmark's inputs: T-Mail logs that look like a busy station's
// (calls both ways, handshake failures, human callers, the terminal emulator,
// dialling results, long EMSI lines, file transfers with their summaries) and
// a Max BBS log. Every byte follows from a fixed seed, so two runs write the
// same files.
//
//   generate year OUT MB          365 days, 01/01 to 31/12
//   generate day OUT MB DD MM     one busy day, every line on DD/MM, with
//                                 200 transfer lines a megabyte
//   generate transfers OUT N DD MM  one day with N transfer lines
//   generate callers OUT N DD MM  one day with N human callers
//   generate sessions OUT MB DD MM  one day of 700 long mail sessions:
//                                 every line inside a session
//   generate bbs OUT MB DD MM     a Max BBS log of the days before DD/MM,
//                                 and of DD/MM itself before 06:00
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Random {
  std::uint64_t state;
  std::uint64_t Next() {
    // splitmix64: small, fast and the same everywhere.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }
};

constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr const char* kConnects[] = {"33600/ARQ/V34/LAPM/V42BIS",
                                     "31200/ARQ/V34/LAPM/V42BIS",
                                     "28800/ARQ/V34/LAPM/V42BIS",
                                     "26400/ARQ/V34/LAPM/V42BIS",
                                     "14400/ARQ/V32BIS/LAPM/V42BIS",
                                     "9600/ARQ/V32/LAPM",
                                     "2400/REL",
                                     "21600/ARQ/V34/LAPM/V42BIS/SREJ"};
constexpr const char* kMailers[] = {"T-Mail 2605/ZMH", "T-Mail 2604/ZMH", "FrontDoor 2.32.mL", "Bink/+ 0.9.4",
                                    "Argus 3.210",     "SF-Mail 2.02",    "McMail 1.00",       "InterMail 2.29k"};
constexpr const char* kSystems[] = {"Moscow Backbone Hub", "Serge's Point Station", "Siberian Gate",
                                    "Volga Regional Node", "The Old Modem Shack",   "Northern Lights BBS"};
constexpr const char* kExtensions[] = {"PKT", "SU0", "MO1", "TU2", "WE3", "TH4", "FR5", "SA6",
                                       "TIC", "ZIP", "ARJ", "RAR", "TXT", "LZH", "PKH", "A74"};
constexpr const char* kProtocols[] = {"ZR-ZAP", "ZS-ZAP", "JR-JAN", "JS-JAN", "HR-HYD", "HS-HYD", "XR", "XS"};
constexpr const char* kNames[] = {"Andrei Kuznetsov", "Sergei Volkov",  "Ivan Petrov",    "Olga Smirnova",
                                  "Dmitri Sokolov",   "Pavel Morozov",  "Natalia Popova", "Yuri Lebedev",
                                  "Mikhail Kozlov",   "Elena Novikova", "Sysop"};

class LogWriter {
 public:
  explicit LogWriter(std::FILE* out, std::uint64_t seed) : out_(out), random_{seed} {}

  Random& random() { return random_; }
  std::uint64_t bytes() const { return bytes_; }
  std::uint64_t transfers() const { return transfers_; }

  // Moves the clock on to `seconds`; it never goes back within a day.
  void SetClock(int seconds) {
    if (seconds > clock_) clock_ = seconds < 86399 ? seconds : 86399;
  }
  void NewDay(int day, int month) {
    day_ = day;
    month_ = month;
    clock_ = 0;
  }
  int clock() const { return clock_; }

  // One log line at the clock, which moves on a little first.
  void Line(const char* text) {
    clock_ += random_.Below(3);
    if (clock_ > 86399) clock_ = 86399;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d/%02d %02d:%02d:%02d ", day_, month_, clock_ / 3600, clock_ / 60 % 60,
                  clock_ % 60);
    Put(stamp);
    Put(text);
    Put("\r\n");
  }

  void Address(char* out, std::size_t size) {
    const int net = 5000 + random_.Below(90);
    const int node = random_.Below(60) * 17 % 1000 + 1;
    if (random_.Chance(15)) {
      std::snprintf(out, size, "2:%d/%d.%d", net, node, random_.Below(20));
    } else {
      std::snprintf(out, size, "2:%d/%d", net, node);
    }
  }

  void Transfer(bool sent, int* received, int* sentBytes) {
    char text[160];
    char name[24];
    const int size = 200 + random_.Below(400000);
    const int cps = 300 + random_.Below(3300);
    const char* protocol = kProtocols[random_.Below(8) / 2 * 2 + (sent ? 1 : 0)];
    std::snprintf(name, sizeof name, "%08X.%s", static_cast<unsigned>(random_.Next()), kExtensions[random_.Below(16)]);
    if (random_.Chance(3)) {
      std::snprintf(text, sizeof text, "%s %s cancelled at pos %d, %d cps", protocol, name, size / 2, cps);
    } else {
      std::snprintf(text, sizeof text, "%s %s %d bytes, %d cps", protocol, name, size, cps);
      *(sent ? sentBytes : received) += size;
    }
    Line(text);
    ++transfers_;
  }

  // The EMSI exchange as T-Mail logs it: lines often longer than a piece.
  void Emsi(const char* address) {
    char text[400];
    std::snprintf(text, sizeof text,
                  "Remote: EMSI_DAT{EMSI}{%s 2:5020/9999.0 2:50/0@fidonet}{}{8N1,PUA}"
                  "{ZAP,ZMO,JAN,HYD,NCP}{%X}{T-Mail}{2605}{ZMH}",
                  address, static_cast<unsigned>(random_.Next()));
    Line(text);
    std::snprintf(text, sizeof text,
                  "System: %s, Sysop: %s, Location: Moscow, Russia, Flags: CM,XA,V34,V42B,"
                  "IBN,U,ENC,NC",
                  kSystems[random_.Below(6)], kNames[random_.Below(10)]);
    Line(text);
  }

  // One mail session, incoming or outgoing, with `files` transfers.
  void MailSession(bool incoming, int files) {
    char address[32];
    char text[200];
    Address(address, sizeof address);
    if (incoming) {
      Line("RING");
      std::snprintf(text, sizeof text, "* Incoming call: CONNECT %s", kConnects[random_.Below(8)]);
    } else {
      std::snprintf(text, sizeof text, "Calling %s (%s)", address, kSystems[random_.Below(6)]);
      Line(text);
      std::snprintf(text, sizeof text, "* Outgoing call: CONNECT %s", kConnects[random_.Below(8)]);
    }
    Line(text);
    if (random_.Chance(6)) {
      Line("Handshake failure");
      return;
    }
    std::snprintf(text, sizeof text, "%s using %s", address, kMailers[random_.Below(8)]);
    Line(text);
    if (random_.Chance(40)) Emsi(address);
    const int password = random_.Below(100);
    if (password < 70) {
      Line("Password protected session");
    } else if (password < 74) {
      Line("Password mismatch: \"NIGHT\" (expected \"SECRET\")");
    } else if (password < 77) {
      Line("Bad password: \"point3\" (expected \"pnt3pw\")");
    }
    int received = 0;
    int sent = 0;
    for (int i = 0; i < files; ++i) Transfer(random_.Chance(45), &received, &sent);
    std::snprintf(text, sizeof text, "\xFE %s, bytes %d/%d, time %02d:%02d", address, received, sent, random_.Below(20),
                  random_.Below(60));
    Line(text);
    Line("Waiting for call or event");
  }

  // A mail session of about `budget` bytes that never leaves the session:
  // after the call, " using " and password lines it goes on with EMSI
  // lines, repeated " using " and password lines and `files` transfers
  // spread over it, then its summary.
  void LongSession(bool incoming, std::uint64_t budget, int files) {
    char address[32];
    char text[200];
    const std::uint64_t start = bytes_;
    Address(address, sizeof address);
    if (incoming) {
      Line("RING");
      std::snprintf(text, sizeof text, "* Incoming call: CONNECT %s", kConnects[random_.Below(8)]);
    } else {
      std::snprintf(text, sizeof text, "Calling %s (%s)", address, kSystems[random_.Below(6)]);
      Line(text);
      std::snprintf(text, sizeof text, "* Outgoing call: CONNECT %s", kConnects[random_.Below(8)]);
    }
    Line(text);
    int received = 0;
    int sent = 0;
    int done = 0;
    while (bytes_ - start < budget) {
      const std::uint64_t used = bytes_ - start;
      if (static_cast<std::uint64_t>(done) * budget < static_cast<std::uint64_t>(files) * used) {
        Transfer(random_.Chance(45), &received, &sent);
        ++done;
        continue;
      }
      const int pick = random_.Below(100);
      if (pick < 40) {
        Emsi(address);
      } else if (pick < 70) {
        std::snprintf(text, sizeof text, "%s using %s", address, kMailers[random_.Below(8)]);
        Line(text);
      } else if (pick < 90) {
        Line("Password protected session");
      } else {
        Line("Password mismatch: \"NIGHT\" (expected \"SECRET\")");
      }
    }
    std::snprintf(text, sizeof text, "\xFE %s, bytes %d/%d, time %02d:%02d", address, received, sent, random_.Below(20),
                  random_.Below(60));
    Line(text);
    Line("Waiting for call or event");
  }

  void HumanCaller() {
    char text[80];
    Line("RING");
    std::snprintf(text, sizeof text, "* Incoming call: CONNECT %s", kConnects[random_.Below(6)]);
    Line(text);
    Line("Human caller.");
    Line("Exiting with errorlevel 2");
    clock_ += 60 + random_.Below(900);
    Line("Returned to T-Mail with errorlevel 2");
    Line("Waiting for call or event");
  }

  void DialFailure() {
    char address[32];
    char text[120];
    Address(address, sizeof address);
    std::snprintf(text, sizeof text, "Calling %s (%s)", address, kSystems[random_.Below(6)]);
    Line(text);
    static constexpr const char* kResults[] = {"Modem: BUSY", "Modem: NO CARRIER", "Modem: NO DIALTONE",
                                               "Modem: NO ANSWER"};
    Line(kResults[random_.Below(4)]);
    Line("Waiting for call or event");
  }

  // Something a station logs between calls, picked by chance; a mail
  // session transfers `files` files.
  void Event(int files) {
    const int pick = random_.Below(100);
    if (pick < 38) {
      MailSession(true, files);
    } else if (pick < 70) {
      MailSession(false, files);
    } else if (pick < 85) {
      DialFailure();
    } else if (pick < 89) {
      HumanCaller();
    } else if (pick < 91) {
      Line("Entering terminal emulator");
      clock_ += random_.Below(600);
      Line("Leaving terminal emulator");
    } else if (pick < 96) {
      Line("Starting event: Mail hour (ZMH)");
      Line("Waiting for call or event");
    } else {
      char text[120];
      std::snprintf(text, sizeof text, "Outbound: %d mail, %d files, %d requests; next call in %d min",
                    random_.Below(40), random_.Below(9), random_.Below(3), random_.Below(90));
      Line(text);
    }
  }

 private:
  void Put(const char* text) {
    const std::size_t n = std::strlen(text);
    std::fwrite(text, 1, n, out_);
    bytes_ += n;
  }

  std::FILE* out_;
  Random random_;
  int day_ = 1;
  int month_ = 1;
  int clock_ = 0;
  std::uint64_t bytes_ = 0;
  std::uint64_t transfers_ = 0;
};

// One day of `budget` bytes with the clock moving evenly over the day. With
// `filesMean` 0 the day carries about `dayTransfers` transfer lines in all,
// spread evenly over it.
void Day(LogWriter& log, std::uint64_t budget, int filesMean, std::uint64_t dayTransfers = 0) {
  const std::uint64_t start = log.bytes();
  const std::uint64_t transfersBefore = log.transfers();
  log.Line("T-Mail 2605 started, line 1");
  while (log.bytes() - start < budget) {
    const std::uint64_t used = log.bytes() - start;
    log.SetClock(static_cast<int>(used * 86000 / budget));
    int files;
    if (filesMean > 0) {
      files = log.random().Below(2 * filesMean + 1);
    } else {
      files = (log.transfers() - transfersBefore) * budget < dayTransfers * used ? 1 : 0;
    }
    log.Event(files);
  }
}

int Usage() {
  std::fprintf(stderr,
               "usage: generate year OUT MB | day OUT MB DD MM | transfers OUT N DD MM | callers OUT N DD MM"
               " | sessions OUT MB DD MM | bbs OUT MB DD MM\n");
  return 2;
}

void BbsSession(std::FILE* out, Random& random, const char* date, int& clock) {
  auto line = [&](char mark, const char* text) {
    if (clock > 86399) clock = 86399;
    std::fprintf(out, "%c %s %02d:%02d:%02d %s\r\n", mark, date, clock / 3600, clock / 60 % 60, clock % 60, text);
    clock += random.Below(20);
  };
  char text[160];
  std::snprintf(text, sizeof text, "MAX  Begin, v3.01 (task %d)", random.Below(2));
  line('+', text);
  std::snprintf(text, sizeof text, "MAX  Connected at %d baud", 2400 * (1 + random.Below(14)));
  line('+', text);
  std::snprintf(text, sizeof text, "MAX  %s calling", kNames[random.Below(11)]);
  line('=', text);
  if (random.Chance(10)) line('!', "MAX  Bad pwd \"qwerty\"");
  const int events = random.Below(30);
  for (int i = 0; i < events; ++i) {
    const int pick = random.Below(10);
    if (pick < 2) {
      std::snprintf(text, sizeof text, "MAX  CPS: %d (%d bytes)", 300 + random.Below(3000), random.Below(900000));
      line(':', text);
      std::snprintf(text, sizeof text, "MAX  %s-Z C:\\MAX\\FILES\\UTIL\\%08X.ZIP", random.Chance(70) ? "DL" : "UL",
                    static_cast<unsigned>(random.Next()));
      line(':', text);
    } else if (pick < 7) {
      std::snprintf(text, sizeof text, "MAX  Read %d msgs in area %s", random.Below(90),
                    random.Chance(50) ? "MUFT.LOCAL" : "RU.FIDONET.TODAY");
      line(':', text);
    } else {
      std::snprintf(text, sizeof text, "MAX  Entered area %d, %d minutes left", random.Below(40), random.Below(60));
      line(':', text);
    }
  }
  if (random.Chance(8)) line('!', "MAX  Caller dropped carrier");
  line('+', "MAX  End, caller off-line");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return Usage();
  const std::string kind = argv[1];
  std::FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr) {
    std::perror(argv[2]);
    return 1;
  }
  static char buffer[1 << 20];
  std::setvbuf(out, buffer, _IOFBF, sizeof buffer);
  const double amount = std::atof(argv[3]);
  const int day = argc > 5 ? std::atoi(argv[4]) : 15;
  const int month = argc > 5 ? std::atoi(argv[5]) : 3;
  const std::uint64_t megabyte = std::uint64_t{1024} * 1024;

  if (kind == "year") {
    LogWriter log(out, 1);
    const std::uint64_t perDay = static_cast<std::uint64_t>(amount * megabyte / 365);
    for (int m = 1; m <= 12; ++m) {
      for (int d = 1; d <= kMonthDays[m - 1]; ++d) {
        log.NewDay(d, m);
        Day(log, perDay, 6);
      }
    }
  } else if (kind == "day") {
    // Few files per call: the day's weight is in its calls, dialling and
    // long lines, as on a station with many short polls.
    LogWriter log(out, 2);
    log.NewDay(day, month);
    Day(log, static_cast<std::uint64_t>(amount * megabyte), 0, static_cast<std::uint64_t>(amount * 200));
  } else if (kind == "transfers") {
    // Long exchanges: a hub sending a whole file echo to its downlinks.
    LogWriter log(out, 3);
    log.NewDay(day, month);
    const std::uint64_t wanted = static_cast<std::uint64_t>(amount);
    const int sessions = 800;
    const int each = static_cast<int>(wanted / sessions) + 1;
    log.Line("T-Mail 2605 started, line 1");
    for (int s = 0; log.transfers() < wanted; ++s) {
      log.SetClock(static_cast<int>(static_cast<std::uint64_t>(s) * 80000 / sessions));
      const std::uint64_t left = wanted - log.transfers();
      const std::uint64_t most = static_cast<std::uint64_t>(each);
      log.MailSession(log.random().Chance(50), static_cast<int>(left < most ? left : most));
    }
  } else if (kind == "callers") {
    // Human callers from 06:00 on, and the dialling between them; every row
    // of the table is a caller.
    LogWriter log(out, 4);
    log.NewDay(day, month);
    const int callers = static_cast<int>(amount);
    log.Line("T-Mail 2605 started, line 1");
    for (int c = 0; c < callers; ++c) {
      log.SetClock(6 * 3600 + c * (17 * 3600) / callers);
      log.HumanCaller();
      if (c % 4 == 0) log.DialFailure();
    }
  } else if (kind == "sessions") {
    // A hub's busiest day: 700 long mail sessions one after another, every
    // line inside one, and 200 transfer lines a megabyte as on the bench day.
    LogWriter log(out, 6);
    log.NewDay(day, month);
    const std::uint64_t budget = static_cast<std::uint64_t>(amount * megabyte);
    const int sessions = 700;
    const std::uint64_t each = budget / sessions + 1;
    const int files = static_cast<int>(amount * 200 / sessions) + 1;
    log.Line("T-Mail 2605 started, line 1");
    for (int s = 0; s < sessions; ++s) {
      log.SetClock(s * 86000 / sessions);
      log.LongSession(log.random().Chance(50), each, files);
    }
  } else if (kind == "bbs") {
    Random random{5};
    const std::uint64_t target = static_cast<std::uint64_t>(amount * megabyte);
    static constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The days before the analysed one, oldest first, as the BBS appends.
    int d = day;
    int m = month;
    long days = static_cast<long>(target / (std::uint64_t{300} * 1024)) + 1;
    for (long i = 0; i < days; ++i) {
      if (--d < 1) {
        m = m == 1 ? 12 : m - 1;
        d = kMonthDays[m - 1];
      }
    }
    for (long i = 0; i <= days; ++i) {
      char date[8];
      std::snprintf(date, sizeof date, "%02d %s", d, kMonthNames[m - 1]);
      const bool last = i == days;
      int clock = 0;
      // The analysed day's BBS sessions lie before 06:00, its callers after.
      const int dayEnd = last ? 6 * 3600 - 1800 : 86000;
      while (clock < dayEnd && static_cast<std::uint64_t>(std::ftell(out)) < target) {
        BbsSession(out, random, date, clock);
        clock += 30 + random.Below(200);
      }
      if (++d > kMonthDays[m - 1]) {
        d = 1;
        m = m % 12 + 1;
      }
    }
  } else {
    std::fclose(out);
    return Usage();
  }
  if (std::fclose(out) != 0) {
    std::perror(argv[2]);
    return 1;
  }
  return 0;
}
