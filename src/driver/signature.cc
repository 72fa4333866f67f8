/*
 * Builds the closing text of a statistic file and appends it to what the file already holds; a
 * file that cannot be opened or closed properly gives false.
 */
#include "driver/signature.h"

#include "base/format.h"
#include "driver/options.h"
#include "platform/text_file.h"
#include "platform/version.h"

namespace quorvane {

std::string SignatureText(int lineCode, bool bbsFile) {
  std::string text;
  if (lineCode != kSingleLineCode) AppendF(text, "\nLine %d", lineCode - kSingleLineCode);
  text += "\nMaking you log`s with Quorvane & Morlyx`s Corp from ";
  text += kMakerAddress;
  text += bbsFile ? "!!!!\nBBS & " : "!!!!\n";
  text += VersionLine();
  return text;
}

bool AppendSignature(const std::string& fileName, int lineCode, bool bbsFile) {
  TextWriter file;
  if (!file.Open(fileName, TextWriter::Mode::kAppend)) return false;
  file.Write(SignatureText(lineCode, bbsFile));
  return file.Close();
}

}  // namespace quorvane
