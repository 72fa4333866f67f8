// What the configuration file sets: the settings, the five user-defined
// process slots and the two mask tables.
#pragma once

#include <array>
#include <string>

#include "base/cp866.h"
#include "base/fixed_text.h"

namespace quorvane {

inline constexpr int kProcessSlots = 5;
inline constexpr std::size_t kProcessPhraseChars = 39;
inline constexpr std::size_t kProcessNameChars = 17;
inline constexpr int kMaskSlots = 32;

// The built-in phrase of an unset slot: three characters that never occur in
// a log, so that the slot never matches.
inline constexpr auto kUnsetProcessPhrase = Cp866("▓│┤");

struct UserProcess {
  FixedText<kProcessPhraseChars> phrase;
  FixedText<kProcessNameChars> name;
  bool merge = false;
};

// A table of masks filled one per line; from the 33rd line on each further
// line replaces the last mask.
struct MaskTable {
  std::array<std::string, kMaskSlots> masks;
  // A mask whose line was longer than a configuration line: what was read
  // of it is no mask the sysop wrote, so it is never applied.
  std::array<bool, kMaskSlots> cut{};
  int last = -1;  // index of the last filled mask

  void Add(std::string mask, bool cutShort = false) {
    if (last < kMaskSlots - 1) ++last;
    masks[static_cast<std::size_t>(last)] = std::move(mask);
    cut[static_cast<std::size_t>(last)] = cutShort;
  }
};

// The phrase set of the log: @RUS or @ENG.
enum class Language { kRussian = 1, kEnglish = 2 };

enum class ArchiverKind { kZip = 0, kArj = 1, kRar = 2 };

struct ConfigSettings {
  // pass 1
  bool pauseHelpOff = false;  // PauseHelp NO
  std::string logFile;        // LogFile; empty: none
  Language language = Language::kEnglish;
  std::string packLogDir = "./";  // PackLog
  int packDay = 0;                // PackDay; packing runs for 2 to 30
  std::string shredDir = "./";    // ShredDir
  bool noEchoFiles = false;       // FilesEcho NO
  std::array<UserProcess, kProcessSlots> processes = DefaultProcesses();
  // pass 2
  MaskTable filesNoScan;           // FilesNoScan, upper-cased
  MaskTable filesKill;             // FilesKill, as written (cleanup upper-cases)
  bool crashCheckAll = false;      // CrashCheck ALL
  bool unixReports = false;        // ReportFormat UNIX: text reports in UTF-8 with LF
  bool bbsTypeMax = false;         // BBSType MAX
  std::string bbsLogFile = "   ";  // BBSLog
  std::string tmpDir = "./";       // TmpDir
  ArchiverKind archiverKind = ArchiverKind::kZip;
  std::string archiverCommand;  // @ZIP / @ARJ / @RAR

  static std::array<UserProcess, kProcessSlots> DefaultProcesses() {
    std::array<UserProcess, kProcessSlots> slots;
    for (UserProcess& slot : slots) {
      slot.phrase.Assign(kUnsetProcessPhrase.view());
      slot.name.Assign("Unknown process");
    }
    return slots;
  }
};

}  // namespace quorvane
