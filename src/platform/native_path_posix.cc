#include "platform/native_path.h"

namespace quorvane {

std::filesystem::path NativePath(const std::string& cp866) { return cp866; }

std::string Cp866Name(const std::filesystem::path& native) { return native.string(); }

std::string ShownName(const std::string& name) { return name; }

}  // namespace quorvane
