// The banner line of the build; the builds differ only in it and in the
// platform layer. It also ends every signature.
#pragma once

#include <string_view>

namespace quorvane {

std::string_view VersionLine();

}  // namespace quorvane
