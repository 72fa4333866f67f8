#include "platform/output_file.h"

#include <memory>

#include "platform/directory.h"
#include "platform/file_replace.h"
#include "platform/fresh_file.h"
#include "platform/interrupt_cleanup.h"
#include "platform/raw_file.h"
#include "platform/system_error.h"

namespace quorvane {
namespace {

constexpr std::size_t kCopyBufferBytes = std::size_t{64} << 10;

// The earlier bytes of an output that is appended to, as stored.
bool CopyBytes(const std::string& from, TextWriter& to) {
  RawFile source;
  if (!source.Open(from, RawFile::Mode::kRead)) return false;
  const std::unique_ptr<char[]> buffer(new char[kCopyBufferBytes]);
  std::int64_t at = 0;
  for (;;) {
    const std::int64_t n = source.ReadAt(at, buffer.get(), kCopyBufferBytes);
    if (n < 0) return false;
    if (n == 0) return to.ok();
    to.WriteRaw(std::string_view(buffer.get(), static_cast<std::size_t>(n)));
    at += n;
  }
}

}  // namespace

bool BeginOutput(TextWriter& file, const std::string& name, bool keepBytes, const FileSet& inputs,
                 PendingOutput* pending) {
  pending->temporary.clear();
  pending->reason.clear();
  pending->inPlace = false;
  const OutputTarget where = ResolveOutputName(name);
  if (!where.usable) {
    pending->reason = kNotAPlainFileReason;
    return false;
  }
  if (where.exists && inputs.Holds(IdentityOfPath(where.target))) {
    pending->reason = kAnInputReason;
    return false;
  }
  pending->target = where.target;
  if (!CreateUnderFreeName(
          where.target + ".tmp", [&](const std::string& temporary) { return file.OpenFresh(temporary, inputs); },
          &pending->temporary)) {
    pending->reason = SystemErrorText(LastSystemError());
    pending->temporary.clear();
    const FileIdentity there = IdentityOfPath(where.target);
    if (!where.exists || !where.keepable || !there.regular || there.names != 1 ||
        !file.Open(where.target, keepBytes ? TextWriter::Mode::kAppend : TextWriter::Mode::kWrite, inputs)) {
      return false;
    }
    pending->reason.clear();
    pending->temporary = where.target;
    pending->inPlace = true;
    return true;
  }
  // A run ended by a signal leaves no half report beside the old one.
  pending->interruptSlot = RemoveOnInterrupt(pending->temporary);
  if (where.exists && where.keepable) TakeOwnerAndModeOfPath(file, where.target);
  if (keepBytes && where.exists && where.keepable && !CopyBytes(where.target, file)) {
    pending->reason = file.FailureReason();
    if (pending->reason.empty()) pending->reason = SystemErrorText(LastSystemError());
    file.Close();
    RemoveQuietly(pending->temporary);
    pending->temporary.clear();
    KeepOnInterrupt(pending->interruptSlot);
    pending->interruptSlot = -1;
    return false;
  }
  return true;
}

bool FinishOutput(TextWriter& file, PendingOutput* pending) {
  if (pending->temporary.empty()) return false;
  const bool written = file.Close();
  const std::string temporary = pending->temporary;
  pending->temporary.clear();
  if (pending->inPlace) {
    if (!written) pending->reason = file.FailureReason();
    return written;
  }
  // Released before the move: the name may be another run's afterwards.
  KeepOnInterrupt(pending->interruptSlot);
  pending->interruptSlot = -1;
  if (!written) pending->reason = file.FailureReason();
  if (written && ReplaceFileByRename(temporary, pending->target)) return true;
  if (written) pending->reason = SystemErrorText(LastSystemError());
  RemoveQuietly(temporary);
  return false;
}

}  // namespace quorvane
