/*
 * Deletes files by a table of masks and prints one verdict line for each mask applied or refused.
 * RunFileCleanup walks the slots in order and hands each usable mask to DeleteByMask, which lists
 * one directory, matches the names and removes what is not kept. The mask is upper-cased in the
 * caller's table on the way, and the verdict line shows it in that form.
 */
#include "housekeeping/cleanup.h"

#include <vector>

#include "base/format.h"
#include "base/text_fields.h"
#include "platform/console.h"
#include "platform/directory.h"
#include "platform/native_path.h"
#include "platform/path.h"

namespace quorvane {
namespace {

constexpr std::size_t kShortestMask = 3;

bool IsEmptyMask(const std::string& mask) { return UpToZero(mask).size() < kShortestMask; }

// Compares file identities, not names, so a file kept as "t-mail.log" is also found as
// "./t-mail.log".
const KeptFile* KeptAmong(const KeptFiles& kept, const std::string& path) {
  if (kept.empty()) return nullptr;
  const FileIdentity file = IdentityOfPath(path);
  for (const KeptFile& keep : kept) {
    if (SameFile(keep.file, file)) return &keep;
  }
  return nullptr;
}

}  // namespace

bool DeleteByMask(std::string& mask, const KeptFiles& kept, std::vector<std::string>* skipped) {
  // The directory part is listed as written, since the file system may tell
  // case apart; only the matching and the console line are case-blind.
  const std::string written(UpToZero(mask));
  // Changes the caller's string, so the copy in `written` has to be made first.
  UpperCaseAscii(mask);
  const MaskParts parts = SplitMask(written);
  const std::string& directory = parts.directory;
  std::string lastPart = parts.lastPart;
  UpperCaseAscii(lastPart);

  std::vector<std::string> names;
  // A directory that cannot be listed gives the same false as one where nothing was deleted.
  if (!ListDirectory(directory.empty() ? std::string(".") : directory, &names)) return false;
  bool deleted = false;
  std::string upperName;
  // Matched as shown, a letter that CP866 lacks as "?"; removed by the name
  // the system gave.
  for (const std::string& name : names) {
    upperName = ShownName(name);
    UpperCaseAscii(upperName);
    if (!MatchMask(lastPart, upperName)) continue;
    // The directory part still ends in its "/", so "Fd/Tmp/" and "old.bak" join without a
    // separator.
    const std::string path = directory + name;
    if (const KeptFile* keep = KeptAmong(kept, path)) {
      if (skipped != nullptr) {
        std::string line;
        AppendF(line, "Not deleted: %s (%s)\n", path.c_str(), keep->why);
        skipped->push_back(line);
      }
      continue;
    }
    if (RemoveFileNotDirectory(path)) deleted = true;
  }
  return deleted;
}

void RunFileCleanup(MaskTable& filesKill, Console& console, const KeptFiles& kept) {
  const bool framed = !IsEmptyMask(filesKill.masks[0]);
  for (int i = 0; i < kMaskSlots; ++i) {
    std::string& mask = filesKill.masks[static_cast<std::size_t>(i)];
    if ((i == 0 || i == kMaskSlots - 1) && framed) Printf(console, "\n");
    if (IsEmptyMask(mask)) continue;
    if (filesKill.cut[static_cast<std::size_t>(i)]) {
      UpperCaseAscii(mask);
      Printf(console, "Delete file(s) %2.2d:  %-56.56s Na\n", i + 1, mask.c_str());
      Printf(console, "Warning: mask %2.2d is cut by the configuration's line length and is not applied\n", i + 1);
      continue;
    }
    std::vector<std::string> skipped;
    const bool deleted = DeleteByMask(mask, kept, &skipped);
    for (const std::string& line : skipped) Printf(console, "%s", line.c_str());
    if (deleted) {
      Printf(console, "Delete file(s) %2.2d:  %-56.56s OK\n", i + 1, mask.c_str());
    } else {
      Printf(console, "Delete file(s) %2.2d:  %-56.56s Na\n", i + 1, mask.c_str());
    }
  }
}

}  // namespace quorvane
