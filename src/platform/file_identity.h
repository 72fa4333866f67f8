// Which file a path or an open file is, so that the run can tell when two
// names lead to one file (a link, a second name, the same name written
// another way). Every variant fills the same record:
// - POSIX: `volume` is st_dev, `file` is st_ino, `regular` is S_ISREG, from
//   stat (links followed) or fstat.
// - Win32: `volume` is dwVolumeSerialNumber and `file` is nFileIndexHigh and
//   nFileIndexLow joined into 64 bits, from GetFileInformationByHandle (for
//   a path: on a handle opened with CreateFileW, no access rights asked,
//   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE and
//   FILE_FLAG_BACKUP_SEMANTICS, closed again; for an open FILE*: on
//   _get_osfhandle(_fileno(file))); `regular` is GetFileType ==
//   FILE_TYPE_DISK and not FILE_ATTRIBUTE_DIRECTORY.
// `names` is the count of hard links (st_nlink, nNumberOfLinks); `device`
// a character or block device that is not a terminal (POSIX: isatty on an
// open descriptor; Win32: FILE_TYPE_CHAR without a console mode).
// A path or file that cannot be examined gives a record with `known` false,
// which is the same as no other file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace quorvane {

struct FileIdentity {
  bool known = false;    // false: no such file, or it cannot be examined
  bool regular = false;  // a plain file: not a device, pipe or directory
  // A device that is no terminal (/dev/zero, NUL): reading it may never end.
  bool device = false;
  std::uint64_t volume = 0;
  std::uint64_t file = 0;
  std::uint64_t names = 0;  // links to the file: st_nlink, nNumberOfLinks
};

// The file a path names now, following symbolic links.
FileIdentity IdentityOfPath(const std::string& path);

// The file behind an open stream.
FileIdentity IdentityOfOpenFile(std::FILE* file);

// The file behind a system handle: a descriptor on POSIX, a HANDLE on Win32;
// -1 is none.
FileIdentity IdentityOfHandle(std::intptr_t handle);

// True when both are known and are one file.
inline bool SameFile(const FileIdentity& a, const FileIdentity& b) {
  return a.known && b.known && a.volume == b.volume && a.file == b.file;
}

// The run's inputs, which no output or temporary file may be and no
// cleanup may delete, whatever name leads to them.
struct FileSet {
  static constexpr int kCapacity = 4;
  FileIdentity files[kCapacity];
  int count = 0;

  FileSet() = default;
  FileSet(const FileIdentity& file) { Add(file); }  // NOLINT: one file is a set of one
  void Add(const FileIdentity& file) {
    if (file.known && count < kCapacity) files[count++] = file;
  }
  bool Holds(const FileIdentity& file) const {
    for (int i = 0; i < count; ++i) {
      if (SameFile(files[i], file)) return true;
    }
    return false;
  }
};

// True when both are known and lie on one file system (volume), so that a
// rename between them can work.
inline bool SameVolume(const FileIdentity& a, const FileIdentity& b) {
  return a.known && b.known && a.volume == b.volume;
}

}  // namespace quorvane
