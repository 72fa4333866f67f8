#include "config/config_file.h"

#include <string>
#include <string_view>
#include <utility>

#include "base/text_fields.h"
#include "config/option_table.h"
#include "config/tariff_line.h"
#include "platform/path.h"

namespace quorvane {
namespace {

// Configuration lines are read in the same pieces as the log: a longer line
// is cut and its rest scanned as a line of its own.
constexpr std::size_t kPieceChars = 89;
constexpr std::size_t kPackDayChars = 7;

constexpr std::string_view kDefine[kProcessSlots] = {"Define_1", "Define_2", "Define_3", "Define_4", "Define_5"};
constexpr std::string_view kName[kProcessSlots] = {"1_Name", "2_Name", "3_Name", "4_Name", "5_Name"};
constexpr std::string_view kCycle[kProcessSlots] = {"1_Cycle", "2_Cycle", "3_Cycle", "4_Cycle", "5_Cycle"};

// Everything from `from` to the line end, blanks dropped: a value can hold
// no blank, but a tab or a ";" stays in it.
std::string BareValue(std::string_view line, std::size_t from) {
  std::string value;
  for (std::size_t i = from; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\n') break;
    if (c != ' ') value.push_back(c);
  }
  return value;
}

// The text between the first double quote at or after `from` and the next
// one; an unclosed quote runs to the line end. False without any quote.
bool QuotedValue(std::string_view line, std::size_t from, std::string_view* value) {
  if (from >= line.size()) return false;
  const std::size_t open = line.find('"', from);
  if (open == std::string_view::npos) return false;
  std::size_t end = line.find('"', open + 1);
  if (end == std::string_view::npos) {
    end = line.size();
    if (end > open + 1 && line[end - 1] == '\n') --end;
  }
  *value = line.substr(open + 1, end - open - 1);
  return true;
}

// Upper-cases the rest of the line in place (later keywords of the line see
// it so) and looks for the word at every column from `from` on.
bool WordSearch(std::string& line, std::size_t from, std::string_view word) {
  UpperCaseAscii(line, from);
  for (std::size_t j = from; j < line.size(); ++j)
    if (PhraseAt(line, word, j)) return true;
  return false;
}

// The options of the option table that may stand on the String line, at any
// column from `from` on. The rest of the line is upper-cased in place first:
// the options do not care, but the later keywords of the line see it so.
void ReadStringOptions(std::string& line, std::size_t from, RunOptions& options) {
  UpperCaseAscii(line, from);
  TimeWindow unused;
  OptionTarget target{options, unused, {}};
  for (std::size_t j = from; j < line.size(); ++j) ApplyOptionAt(line, j, OptionPass::kStringLine, target);
}

// Handles the pass-1 keyword at column k, if one stands there. False when
// the rest of the line is not to be scanned.
bool GeneralKeyword(std::string& line, std::size_t k, ConfigSettings& settings, RunOptions& options) {
  if (PhraseAt(line, "String", k)) {
    ReadStringOptions(line, k + 5, options);
    return true;
  }
  std::string_view quoted;
  for (std::size_t slot = 0; slot < settings.processes.size(); ++slot) {
    if (!PhraseAt(line, kDefine[slot], k)) continue;
    if (QuotedValue(line, k + 6, &quoted)) settings.processes[slot].phrase.Assign(quoted);
    return false;
  }
  for (std::size_t slot = 0; slot < settings.processes.size(); ++slot) {
    if (!PhraseAt(line, kName[slot], k)) continue;
    if (QuotedValue(line, k + 5, &quoted)) {
      // Padded to the full width, so that the session list's column lines up.
      std::string name(quoted.substr(0, kProcessNameChars));
      name.resize(kProcessNameChars, ' ');
      settings.processes[slot].name.Assign(name);
    }
    return true;
  }
  for (std::size_t slot = 0; slot < settings.processes.size(); ++slot) {
    if (!PhraseAt(line, kCycle[slot], k)) continue;
    if (WordSearch(line, k + 5, "YES")) settings.processes[slot].merge = true;
    return true;
  }
  if (PhraseAt(line, "PauseHelp", k)) {
    if (WordSearch(line, k + 7, "NO")) settings.pauseHelpOff = true;
  } else if (PhraseAt(line, "LogFile", k)) {
    settings.logFile = BareValue(line, k + 7);  // empty: as if there were none
  } else if (PhraseAt(line, "@RUS", k)) {
    settings.language = Language::kRussian;
  } else if (PhraseAt(line, "@ENG", k)) {
    settings.language = Language::kEnglish;
  } else if (PhraseAt(line, "PackLog", k)) {
    settings.packLogDir = WithoutTrailingSeparator(BareValue(line, k + 7));
  } else if (PhraseAt(line, "PackDay", k)) {
    const std::string value = BareValue(line, k + 7).substr(0, kPackDayChars);
    settings.packDay = FieldNumber(value, 0, static_cast<long>(kPackDayChars));
  } else if (PhraseAt(line, "ShredDir", k)) {
    settings.shredDir = WithoutTrailingSeparator(BareValue(line, k + 8));
  } else if (PhraseAt(line, "FilesEcho", k)) {
    if (WordSearch(line, k + 8, "NO")) settings.noEchoFiles = true;
    return false;
  }
  return true;
}

void TableKeyword(std::string& line, bool lineCut, std::size_t k, ConfigSettings& settings, CostTable& costs) {
  std::string_view quoted;
  if (PhraseAt(line, "Cost", k)) {
    ReadTariffLine(line, static_cast<long>(k + 4), costs);
  } else if (PhraseAt(line, "NightTime", k)) {
    ReadNightTime(line, static_cast<long>(k + 8), costs);
  } else if (PhraseAt(line, "FilesNoScan", k)) {
    std::string mask = BareValue(line, k + 11);
    UpperCaseAscii(mask);
    settings.filesNoScan.Add(std::move(mask));
  } else if (PhraseAt(line, "FilesKill", k)) {
    // Kept as written: the directory part names a case-sensitive path; the
    // cleanup upper-cases the mask itself for matching and its line.
    settings.filesKill.Add(BareValue(line, k + 9), lineCut);
  } else if (PhraseAt(line, "CrashCheck", k)) {
    if (WordSearch(line, k + 10, "ALL")) settings.crashCheckAll = true;
  } else if (PhraseAt(line, "ReportFormat", k)) {
    if (WordSearch(line, k + 12, "UNIX")) settings.unixReports = true;
  } else if (PhraseAt(line, "BBSType", k)) {
    if (WordSearch(line, k + 6, "MAX")) settings.bbsTypeMax = true;
  } else if (PhraseAt(line, "BBSLog", k)) {
    settings.bbsLogFile = BareValue(line, k + 6);
  } else if (PhraseAt(line, "TmpDir", k)) {
    settings.tmpDir = WithoutTrailingSeparator(BareValue(line, k + 6));
  } else if (PhraseAt(line, "@ZIP", k) && QuotedValue(line, k + 4, &quoted)) {
    settings.archiverKind = ArchiverKind::kZip;
    settings.archiverCommand.assign(quoted);
  } else if (PhraseAt(line, "@ARJ", k) && QuotedValue(line, k + 4, &quoted)) {
    settings.archiverKind = ArchiverKind::kArj;
    settings.archiverCommand.assign(quoted);
  } else if (PhraseAt(line, "@RAR", k) && QuotedValue(line, k + 4, &quoted)) {
    settings.archiverKind = ArchiverKind::kRar;
    settings.archiverCommand.assign(quoted);
  }
}

// A zero byte ends the text that is examined, as it would a C string.
// `*cut` tells that the line goes on past this piece.
bool NextLine(TextReader& file, std::string& line, bool* cut = nullptr) {
  std::string_view piece;
  if (!file.ReadPiece(kPieceChars, &piece)) return false;
  line.assign(UpToZero(piece));
  if (cut != nullptr) *cut = piece.size() == kPieceChars && piece.back() != '\n';
  return true;
}

}  // namespace

void ReadGeneralSettings(TextReader& file, ConfigSettings& settings, RunOptions& options) {
  std::string line;
  while (NextLine(file, line)) {
    // A ";" starts a comment only for finding keywords; values run on.
    for (std::size_t k = 0; k < line.size() && line[k] != ';'; ++k)
      if (!GeneralKeyword(line, k, settings, options)) break;
  }
}

void ReadTableSettings(TextReader& file, ConfigSettings& settings, CostTable& costs) {
  if (!file.Rewind()) return;
  std::string line;
  bool cut = false;
  while (NextLine(file, line, &cut)) {
    for (std::size_t k = 0; k < line.size() && line[k] != ';'; ++k) TableKeyword(line, cut, k, settings, costs);
  }
}

}  // namespace quorvane
