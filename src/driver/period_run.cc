#include "driver/period_run.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "analysis/line_filter.h"
#include "analysis/log_reader.h"
#include "analysis/timing.h"
#include "analysis/transfers.h"
#include "base/format.h"
#include "bbs/bbs_log.h"
#include "config/option_table.h"
#include "cost/cost_calculation.h"
#include "driver/phases.h"
#include "driver/progress.h"
#include "housekeeping/work_dirs.h"
#include "period/period_page.h"
#include "period/period_report.h"
#include "period/period_totals.h"
#include "platform/directory.h"
#include "platform/path.h"
#include "platform/version.h"
#include "reports/histogram.h"
#include "reports/session_csv.h"

namespace quorvane {
namespace {

constexpr std::string_view kRecordEnd = "\r\n";
// The days after a period whose lines tell that the log has left it.
constexpr int kDaysAfter = 31;
// Past the period, the bytes a screen of dates passes over from a line of
// its first day of the month in another month: about a busy day's lines.
constexpr std::int64_t kDatesStretch = std::int64_t{1} << 20;

// A day being read: its own table, analysis and scratch file, as a day run
// of that day has them.
struct LiveDay {
  int index = -1;  // the day of the period; -1 while the slot is free
  SessionTable table;
  LogAnalysis analysis;
  TimeWindow window;
  DayWindow first{};
  DayWindow second{};
  TextWriter scratch;
  bool scratchMade = false;
};

// The scratch file of a slot: the day run's name for the first, and for
// the second (a night window has two days open at once) the same name
// ending in "2" instead of "p".
std::string SlotScratchName(const std::string& tmpDir, int lineNumber, int slot) {
  std::string name = ScratchFileBaseName(lineNumber);
  if (slot == 1) name.back() = '2';
  return JoinPath(tmpDir, name);
}

// LineDate, with the plain date of most lines read in line.
inline DayMonth PieceDate(std::string_view piece) {
  const int day = PlainTwoDigits(piece, 0);
  if (day >= 0 && piece[2] != '\0') {
    const int month = PlainTwoDigits(piece, 3);
    if (month >= 0) return {day, month};
  }
  return LineDate(piece);
}

class PeriodReader {
 public:
  PeriodReader(RunState& state, const DatePeriod& period, const std::string& tmpDir, ReportFiles& files,
               const ScratchOpener& openScratch, TextWriter* csv, PeriodTotals& totals)
      : state_(state),
        files_(files),
        openScratch_(openScratch),
        csv_(csv),
        totals_(totals),
        first_(period.first),
        days_(period.Days()),
        crossing_(state.window.crossesMidnight),
        dateInLog_(static_cast<std::size_t>(days_ + (crossing_ ? 1 : 0)), false) {
    for (auto& row : index_) row.fill(-1);
    for (auto& row : laterIndex_) row.fill(-1);
    // A night window reads its last morning on the day after the period.
    Date date = first_;
    for (int i = 0; i < days_ + (crossing_ ? 1 : 0); ++i) {
      std::int16_t& at = index_[static_cast<std::size_t>(date.month)][static_cast<std::size_t>(date.day)];
      kept_.days[date.month] |= std::uint32_t{1} << date.day;
      if (date.day == first_.day) firstDayDates_.days[date.month] |= std::uint32_t{1} << date.day;
      if (at < 0) {
        at = static_cast<std::int16_t>(i);
      } else {
        laterIndex_[static_cast<std::size_t>(date.month)][static_cast<std::size_t>(date.day)] =
            static_cast<std::int16_t>(i);
      }
      date = DayAfter(date);
    }
    for (int i = 0; i < kDaysAfter; ++i, date = DayAfter(date)) {
      after_[static_cast<std::size_t>(date.month)][static_cast<std::size_t>(date.day)] = true;
      kept_.days[date.month] |= std::uint32_t{1} << date.day;
    }
    linePhrases_ = PrepareLinePhrases(*state.analysis.phrases, &state.settings.processes, ChosenIsa());
    for (int slot = 0; slot < 2; ++slot) {
      slots_[static_cast<std::size_t>(slot)] = std::make_unique<LiveDay>();
      scratchNames_[static_cast<std::size_t>(slot)] = SlotScratchName(tmpDir, state.options.lineNumber, slot);
    }
  }

  // Takes one piece of the log, which ends at `position`. Returns the
  // position before which the lines after it may be passed over in bulk by
  // screen() (0: none), at most `next`: the lines after a whole line of a
  // date the read does not keep, or once the read has left the period for
  // a later date (finished()).
  std::int64_t OnPiece(std::string_view piece, std::int64_t position, std::int64_t next) {
    const bool continuation = !lineEnded_;
    lineEnded_ = piece.back() == '\n';
    if (finished()) return PastPeriod(piece, continuation, position, next);
    const DayMonth date = PieceDate(piece);
    const int index = IndexOf(date);
    if (index >= 0) {
      if (!continuation) dateInLog_[static_cast<std::size_t>(index)] = true;
      Reach(index);
    } else if (!continuation && IsDayAndMonth(date) && Started() &&
               after_[static_cast<std::size_t>(date.month)][static_cast<std::size_t>(date.day)]) {
      // The log is in its order: one of the days after the period, after
      // days of it, leaves nothing of the log for it.
      FinishAll();
    }
    // A period cuts nothing out.
    bool settled = false;
    if (!crossing_) {
      LiveDay& day = *slots_[0];
      if (day.index == nextFinish_) {
        FilterLogLine(piece, day.analysis, day.first, nullptr);
        settled = index == day.index && TableSettled(day.analysis);
      }
    } else {
      for (int k = nextFinish_; k <= nextFinish_ + 1 && k < days_; ++k) {
        LiveDay& day = Slot(k);
        if (day.index != k) continue;
        FilterLogLine(piece, day.analysis, day.first, nullptr);
        FilterLogLine(piece, day.analysis, day.second, nullptr);
      }
    }
    if (finished()) screen_ = LineScreen{{first_.day, first_.day}};
    if (continuation || !lineEnded_) return 0;
    if (finished()) return next;
    if (settled) {
      // The rest of the live day's lines change nothing: they are passed
      // over with those of other dates, until a line of a date the read
      // keeps ends the day or the bulk pass stops.
      if (screen_.dates != &keptButLive_) {
        keptButLive_ = kept_;
        keptButLive_.days[date.month] &= ~(std::uint32_t{1} << date.day);
        screen_ = LineScreen{{-1, -1}, &keptButLive_};
      }
      return next;
    }
    screen_ = LineScreen{{-1, -1}, &kept_};
    // After a line of another date more are likely to follow.
    return Kept(date) ? 0 : next;
  }

  // The screen of the bulk pass over lines.
  const LineScreen& screen() const { return screen_; }

  // Whether the read has left the period: from here on only a line of its
  // first day of the month is looked at, to tell a log that goes back to it.
  bool finished() const { return nextFinish_ >= days_; }

  // A piece once the read has left the period: a line of its first day of
  // the month that is one of its dates tells that the log went back.
  std::int64_t PastPeriod(std::string_view piece, bool continuation, std::int64_t position, std::int64_t next) {
    const int day = PlainTwoDigits(piece, 0);
    const bool plain = day >= 0 && piece[2] != '\0' && PlainTwoDigits(piece, 3) >= 0;
    const bool pass = !continuation && lineEnded_;
    // The screen of dates hands out a piece of another day that is not a
    // plain date, which the screen of the day passes over.
    if (screen_.dates == &firstDayDates_ && day >= 0 && day != first_.day && !plain) return pass ? next : 0;
    const DayMonth date = PieceDate(piece);
    if (IndexOf(date) >= 0) wentBack_ = true;
    if (!pass) return 0;
    if (plain && day == first_.day) {
      // A date of the same day of another month: its lines, which the screen
      // of the day would hand out one by one, are passed over by a screen of
      // the period's dates of that day, for a stretch of the log, after which
      // the quicker screen of the day takes over again.
      screen_ = LineScreen{{-1, -1}, &firstDayDates_};
      return std::min(next, position + kDatesStretch);
    }
    screen_ = LineScreen{{first_.day, first_.day}};
    return next;
  }

  void FinishAll() {
    while (nextFinish_ < days_) Finish(nextFinish_++);
  }

  // The days whose table was full, and whether the log went back to a day
  // already finished.
  const std::vector<Date>& fullDays() const { return fullDays_; }
  bool wentBack() const { return wentBack_; }

  void RemoveScratchFiles() {
    for (int slot = 0; slot < 2; ++slot)
      if (scratchUsed_[static_cast<std::size_t>(slot)]) RemoveQuietly(scratchNames_[static_cast<std::size_t>(slot)]);
  }

 private:
  int SlotNumber(int k) const { return crossing_ ? k % 2 : 0; }
  LiveDay& Slot(int k) { return *slots_[static_cast<std::size_t>(SlotNumber(k))]; }
  const LiveDay& Slot(int k) const { return *slots_[static_cast<std::size_t>(SlotNumber(k))]; }

  static bool IsDayAndMonth(DayMonth date) {
    return date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31;
  }
  bool Kept(DayMonth date) const { return IsDayAndMonth(date) && ((kept_.days[date.month] >> date.day) & 1U) != 0; }
  // Whether a day of the period has been reached.
  bool Started() const { return nextFinish_ > 0 || Slot(0).index == 0; }

  int IndexOf(DayMonth date) const {
    if (!IsDayAndMonth(date)) return -1;
    const int at = index_[static_cast<std::size_t>(date.month)][static_cast<std::size_t>(date.day)];
    const int later = laterIndex_[static_cast<std::size_t>(date.month)][static_cast<std::size_t>(date.day)];
    // The same day and month at both ends of a year-long night period: the
    // later one once the read has passed the earlier.
    return later >= 0 && at < nextFinish_ ? later : at;
  }

  // A line of the period's date `index`: the days before the ones it may
  // belong to are finished, and those are made ready.
  void Reach(int index) {
    const int lowest = crossing_ ? index - 1 : index;
    if (index < nextFinish_ || (crossing_ && index >= 1 && lowest < nextFinish_)) wentBack_ = true;
    while (nextFinish_ < lowest && nextFinish_ < days_) Finish(nextFinish_++);
    for (int k = nextFinish_; k <= nextFinish_ + (crossing_ ? 1 : 0) && k < days_; ++k)
      if (Slot(k).index != k) Start(k);
  }

  Date DateOf(int k) const {
    Date date = first_;
    for (int i = 0; i < k; ++i) date = DayAfter(date);
    return date;
  }

  void Start(int k) {
    LiveDay& day = Slot(k);
    day.index = k;
    // Made anew in place: a table is large, and a period starts one a day.
    std::destroy_at(&day.table);
    std::construct_at(&day.table);
    const Date date = DateOf(k);
    TimeWindow& window = day.window;
    window = state_.window;
    window.day = date.day;
    window.month = date.month;
    const Date next = crossing_ ? DayAfter(date) : date;
    window.nextDay = next.day;
    window.nextMonth = next.month;
    day.first = FirstDay(window);
    day.second = SecondDay(window);

    const std::size_t slot = static_cast<std::size_t>(SlotNumber(k));
    day.scratchMade = openScratch_(day.scratch, scratchNames_[slot], onInterrupt_[slot]);
    if (day.scratchMade) scratchUsed_[slot] = true;

    LogAnalysis& analysis = day.analysis;
    analysis = LogAnalysis{};
    analysis.table = &day.table;
    analysis.phrases = state_.analysis.phrases;
    analysis.processes = &state_.settings.processes;
    analysis.linePhrases = &linePhrases_;
    analysis.noConfig = state_.analysis.noConfig;
    analysis.scratch = &day.scratch;
  }

  // Completes the day as a day run completes its table, in the same order,
  // and hands it on.
  void Finish(int k) {
    if (Slot(k).index != k) Start(k);
    LiveDay& day = Slot(k);
    const std::size_t slot = static_cast<std::size_t>(SlotNumber(k));
    if (day.scratch.is_open() && !day.scratch.Close()) files_.Failed(scratchNames_[slot], day.scratch);
    const TimeWindow& window = day.window;
    SessionTable& table = day.table;
    const Date date = DateOf(k);
    if (table.full) fullDays_.push_back(date);
    CloseOpenSession(table, window);

    const ConfigSettings& settings = state_.settings;
    const RunOptions& options = state_.options;
    if (settings.bbsTypeMax) {
      MatchBbsSessions(table, window.day, window.month, settings.bbsLogFile);
      if (window.crossesMidnight) MatchBbsSessions(table, window.nextDay, window.nextMonth, settings.bbsLogFile);
    }
    ComputeSessionTiming(table, options.crashPeriod, window.crossesMidnight, settings.crashCheckAll);
    HourHistogram load;
    FillHourHistogram(table, load);
    CostTable costs = state_.costs;
    if (costs.HasRows()) CalculateCost(costs, table);
    ScratchRecords scratch;
    if (day.scratchMade) scratch = {scratchNames_[slot], day.scratch.Written()};
    CompleteTransferStatistics(table, scratch, *state_.analysis.phrases);

    if (csv_ != nullptr) {
      csvDay_.clear();
      AppendSessionCsv(table, window, state_.today, options.bbsMode, csvDay_);
      // Each day's records follow the one header of the file.
      csv_->WriteRaw(std::string_view(csvDay_).substr(kSessionCsvColumns.size() + kRecordEnd.size()));
    }
    // A day is missing from the log when no date its window reads is there.
    const std::size_t at = static_cast<std::size_t>(k);
    const bool inLog = dateInLog_[at] || (crossing_ && dateInLog_[at + 1]);
    totals_.AddDay(date, inLog, table, costs, load);
    day.index = -1;
  }

  RunState& state_;
  ReportFiles& files_;
  const ScratchOpener& openScratch_;
  TextWriter* csv_;
  PeriodTotals& totals_;
  Date first_;
  int days_;
  bool crossing_;
  std::vector<bool> dateInLog_;  // the log holds a line of the date
  // The period's index of each day and month (a night period reads one date
  // more); -1 for a date outside.
  std::array<std::array<std::int16_t, 32>, 13> index_{};
  std::array<std::array<std::int16_t, 32>, 13> laterIndex_{};
  // The days after the period (and after a night period's last morning).
  std::array<std::array<bool, 32>, 13> after_{};
  KeptDates kept_{};
  KeptDates firstDayDates_{};  // the period's dates of its first day of the month
  KeptDates keptButLive_{};    // kept_ without the live day's date, once its table is settled
  LineScreen screen_{{-1, -1}, &kept_};
  LinePhrases linePhrases_;
  std::array<std::unique_ptr<LiveDay>, 2> slots_;
  std::array<std::string, 2> scratchNames_;
  std::array<bool, 2> scratchUsed_{};
  std::array<RemovedOnInterrupt, 2> onInterrupt_;
  int nextFinish_ = 0;  // the first day not yet finished
  bool lineEnded_ = true;
  bool wentBack_ = false;
  std::vector<Date> fullDays_;
  std::string csvDay_;
};

}  // namespace

bool AsksForPeriod(const std::vector<std::string>& args) {
  bool period = false;
  for (const std::string& arg : args)
    if (OptionWordAt(arg, 0, "/d=")) period = IsPeriodArgument(arg);
  return period;
}

bool CutOnCommandLine(const std::vector<std::string>& args) {
  return std::any_of(args.begin(), args.end(), [](const std::string& arg) { return OptionWordAt(arg, 0, "+f"); });
}

void PrintPeriodFailure(Console& console, const DatePeriod& period) {
  switch (period.check) {
    case PeriodCheck::kReversed:
      Printf(console, "\nError: Bad Day data %s (the first day comes after the last)\n", period.text);
      break;
    case PeriodCheck::kTooLong:
      Printf(console, "\nError: Bad Day data %s (more than %d days)\n", period.text, kPeriodDays);
      break;
    case PeriodCheck::kMalformed:
    case PeriodCheck::kOk:
      Printf(console, "\nError: Bad Day data %s\n", period.text);
      break;
  }
}

void PreparePeriodDirectories(RunState& state, Console& console, const DirectoryLister& listDirectory) {
  ConfigSettings& settings = state.settings;
  if (PrepareWorkDirectories(settings.shredDir, state.window, CutMode::kOff, settings.tmpDir, listDirectory) ==
      WorkDirs::kTmpDirUnusable)
    Printf(console, "\nError: Bad TmpDir path\n");
}

void PrintPeriodLine(Console& console, const DatePeriod& period) {
  Printf(console, "Period: %2.2d.%2.2d.%4.4d-%2.2d.%2.2d.%4.4d, %d days\n", period.first.day, period.first.month,
         period.first.year, period.last.day, period.last.month, period.last.year, period.Days());
}

void RunPeriod(RunState& state, TextReader& log, Console& console, ReportFiles& files, const ScratchOpener& openScratch,
               std::string_view madeAt) {
  const ConfigSettings& settings = state.settings;
  const RunOptions& options = state.options;
  const DatePeriod& period = options.period;

  TextWriter csv;
  const bool csvOpen = options.sessionCsv && files.Open(csv, ReportFile::kRangeCsv, TextWriter::Mode::kWrite);
  if (csvOpen) {
    csv.WriteRaw(kSessionCsvColumns);
    csv.WriteRaw(kRecordEnd);
  }

  PeriodTotals totals(state.costs);
  {
    PeriodReader reader(state, period, settings.tmpDir, files, openScratch, csvOpen ? &csv : nullptr, totals);
    ProgressBar progress = LogProgressBar(console, log);
    Printf(console, "\n                       Read log file:\n");
    progress.Draw();
    std::int64_t next = progress.next();
    // Before and in the period, lines of other dates are passed over in
    // bulk: they change no day's figures. Past it, only a line of its first
    // day of the month stops the bulk pass over the rest, so that a log
    // that goes back to it is told.
    log.ReadPieces(kLogPieceChars, reader.screen(), [&](std::string_view piece, std::int64_t position) {
      if (next <= position) next = progress.Advance(position);
      return reader.OnPiece(piece, position, next);
    });
    log.Close();
    reader.FinishAll();
    reader.RemoveScratchFiles();
    for (const Date& day : reader.fullDays())
      Printf(console, "Warning: more than %d sessions on %2.2d.%2.2d, the rest are not counted\n", kSessionRows,
             day.day, day.month);
    if (reader.wentBack())
      Printf(console, "Warning: the log goes back to a day of the period already read; those lines are not counted\n");
  }
  if (csvOpen) files.Close(csv, ReportFile::kRangeCsv);

  PeriodLayout layout;
  layout.first = period.first;
  layout.last = period.last;
  layout.startHour = state.window.startHour;
  layout.startMinute = state.window.startMinute;
  layout.endHour = state.window.endHour;
  layout.endMinute = state.window.endMinute;
  layout.crashColumn = options.crashPeriod > 0;
  layout.bbsMode = options.bbsMode;
  layout.loadChart = !options.noHistogram;
  layout.tariffs = state.costs.HasRows();

  TextWriter report;
  const bool reportOpen = files.Open(report, ReportFile::kRangeReport, TextWriter::Mode::kWrite);
  RunPeriodPhases(
      state, console,
      [&] {
        if (!reportOpen) return;
        WritePeriodTitle(layout, report);
        WritePeriodDays(totals, layout, report);
      },
      [&] {
        if (!reportOpen) return;
        WritePeriodAddresses(totals, layout, report);
        if (layout.tariffs) WritePeriodCosts(totals, report);
        if (layout.loadChart) WritePeriodLoad(totals, report);
      });
  if (reportOpen) {
    files.Close(report, ReportFile::kRangeReport);
    files.Sign(ReportFile::kRangeReport);
  }
  if (!options.dayPage) return;
  PeriodPageData page;
  page.totals = &totals;
  page.layout = layout;
  page.russian = settings.language == Language::kRussian;
  page.lineNumber = options.lineNumber;
  page.madeAt = madeAt;
  page.version = VersionLine();
  const std::string html = MakePeriodPage(page);
  files.Write(ReportFile::kRangePage, TextWriter::Mode::kWrite, [&](TextWriter& file) { file.WriteRaw(html); });
}

}  // namespace quorvane
