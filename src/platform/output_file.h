// Reports written whole beside their name and put in place when complete:
// a reader, or a run killed halfway, never sees half a report, and a name
// that someone else prepared (a link to a file of his choice) is replaced,
// never written through.
#pragma once

#include <string>

#include "platform/file_identity.h"
#include "platform/text_file.h"

namespace quorvane {

// Where an output named `name` goes. `target` is the name the finished
// file is put under: `name` itself, or, for a link that the running user
// owns and that names a plain file of his, the file it names (so the link
// goes on working). `keepable` tells whether the bytes under the name are
// the user's own, to be carried over by an output that appends.
struct OutputTarget {
  bool usable = false;  // false: a directory, device or pipe stands there
  bool exists = false;  // a plain file lies at `target`
  bool keepable = false;
  std::string target;
};
OutputTarget ResolveOutputName(const std::string& name);

// Gives the open `file` the permission bits, and where the process may the
// owner and group, of the plain file at `model`; refusals are ignored.
void TakeOwnerAndModeOfPath(TextWriter& file, const std::string& model);

// An output in the making.
struct PendingOutput {
  std::string target;
  std::string temporary;  // empty: nothing open
  int interruptSlot = -1;
  // Written where it lies: no file could be made beside it (a directory the
  // run may not write, with a report in it that the run may).
  bool inPlace = false;  // the temporary file's registration for removal on an ending signal
  std::string reason;    // why it failed, as the system said it, when it did
};

// Opens `file` on a new temporary file beside the output's target. With
// `keepBytes` (an output that is appended to) the temporary file starts as
// a copy of what the target holds. When no file can be made there, a
// target that is a plain file with no other name is written in place, as
// it always was. False, with nothing created, when the
// name leads to one of `inputs`, to something other than a plain file, or
// when the temporary file cannot be made or filled.
bool BeginOutput(TextWriter& file, const std::string& name, bool keepBytes, const FileSet& inputs,
                 PendingOutput* pending);

// Closes `file` and, when every write succeeded, renames it over the
// target; otherwise the temporary file goes and the target stays as it
// was. False when the output is not in place.
bool FinishOutput(TextWriter& file, PendingOutput* pending);

}  // namespace quorvane
