// Joining and trimming the paths the configuration names.
#pragma once

#include <string>

namespace quorvane {

// A directory and a name joined by one "/": none is added when the
// directory already ends with one ("./" gives "./morlyx.tmp").
std::string JoinPath(const std::string& directory, const std::string& name);

// A configured directory with one trailing "/" removed; a lone "/" stays.
std::string WithoutTrailingSeparator(const std::string& directory);

}  // namespace quorvane
