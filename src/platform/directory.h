// Directory services beyond what std::filesystem offers directly.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quorvane {

// Lists the names of the entries of a directory (without "." and ".."), in
// the order in which the system delivers them. False when it cannot be listed.
bool ListDirectory(const std::string& directory, std::vector<std::string>* names);

// The seam through which tests choose the listing order.
using DirectoryLister = std::function<bool(const std::string&, std::vector<std::string>*)>;

}  // namespace quorvane
