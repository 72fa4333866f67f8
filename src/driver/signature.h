// The signature that ends every statistic file.
#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// The maker's FidoNet node address in the signature.
inline constexpr std::string_view kMakerAddress = "2:5020/1999";

// The signature text: in multi-line mode "\nLine N" first; the BBS file's
// last line reads "BBS & " and the version line. No final line end.
std::string SignatureText(int lineCode, bool bbsFile);

// Appends the signature to the named file; false when it cannot be written.
bool AppendSignature(const std::string& fileName, int lineCode, bool bbsFile);

}  // namespace quorvane
