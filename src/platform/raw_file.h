// Files read and written as the bytes they store, through a descriptor that
// stays on the same file when its name is renamed away or over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_identity.h"
#include "platform/fresh_file.h"

namespace quorvane {

class RawFile {
 public:
  enum class Mode {
    kRead,
    // Write-only; every write lands at the end of the file, also when
    // others append to it meanwhile.
    kAppend,  // an existing file
  };

  RawFile() = default;
  ~RawFile();
  RawFile(const RawFile&) = delete;
  RawFile& operator=(const RawFile&) = delete;

  // False when the file cannot be opened; only a plain file opens, and
  // opening a pipe or device never waits.
  bool Open(const std::string& path, Mode mode);
  // Makes `path` a new file for writing at its end, as CreateFreshFile
  // does; locked while it is open.
  FreshFile CreateFresh(const std::string& path, const FileSet& keep = {});
  // An exclusive advisory lock on the file, not waiting: false when another
  // run holds one. Released by Close.
  bool TryLock() { return handle_ >= 0 && TryLockHandle(handle_); }
  bool is_open() const { return handle_ >= 0; }

  // Reads up to `size` bytes at `offset`: the count, 0 at the end of the
  // file, -1 on an error.
  std::int64_t ReadAt(std::int64_t offset, char* data, std::size_t size);

  // Writes every byte; a call's bytes land together at the end, so whole
  // lines written in one call are never torn by another writer. False on an
  // error; `*written` then tells how many bytes did land.
  bool Write(std::string_view bytes, std::size_t* written = nullptr);

  // How AppendCopy moves the bytes: the fastest way the system has (the
  // kernel copies them without passing them through this process where it
  // can), or read into a buffer and written.
  enum class CopyWay { kFastest, kThroughBuffer };

  // Appends the `length` bytes that `from` holds from `offset` on to this
  // file. Only for a file that no one else writes meanwhile: the kernel's
  // copy puts them at the size the file had when it began. False on an
  // error, or when `from` ends before them.
  bool AppendCopy(RawFile& from, std::int64_t offset, std::int64_t length, CopyWay way = CopyWay::kFastest);

  // Whether the system can tell that no other open handle, of this process
  // or another, holds the file now: a file that no name leads to any more
  // then gets no more writes. False when it cannot tell.
  bool HeldByNoOneElse();

  // The size of the file now, or -1.
  std::int64_t Size() const;
  FileIdentity Identity() const { return IdentityOfHandle(handle_); }
  // Whether `path` names this very file now (links followed): false once
  // the name has been given to another file, or the file has no name left.
  bool IsFileAt(const std::string& path) const { return SameFile(Identity(), IdentityOfPath(path)); }
  // Whether `path` lies on the same file system (volume) as this file, so
  // that a rename between them can work.
  bool OnSameVolumeAs(const std::string& path) const { return SameVolume(Identity(), IdentityOfPath(path)); }

  // Gives this file the permission bits, owner and group of `model`. Only a
  // privileged process may give a file away: when the owner is refused, the
  // group alone is given where the process may, and a refusal of that is
  // ignored too.
  void TakeOwnerAndMode(const RawFile& model);

  // False when the close failed (the last writes may be lost).
  bool Close();

  // Why the last read, write or close that failed did so, in the system's
  // words ("No space left on device"); empty when none failed.
  const std::string& error() const { return error_; }

 private:
  void NoteError();
  bool AppendThroughBuffer(RawFile& from, std::int64_t offset, std::int64_t length);

  std::intptr_t handle_ = -1;  // a descriptor, or a handle where that is wider
  std::string error_;
};

}  // namespace quorvane
