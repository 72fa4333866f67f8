// Calls whose format does not fit their arguments: each must stop the build.
// CTest compiles this file once per case (FORMAT_CASE) and looks for the
// check's own message in the compiler's output.
#include <cstddef>
#include <string>
#include <string_view>

#include "base/format.h"

namespace quorvane {

void Call(std::string& out, const char* data) {
  (void)data;
#if FORMAT_CASE == 0  // the cases below fail; this one must compile
  AppendF(out, "%d %u %ld %zu %5.1f %-17s %c %% %*d %p %02X", 1, 2u, 3L, std::size_t{4}, 5.0f, "six", 'x', 3, 8,
          static_cast<const void*>(data), 255u);
#elif FORMAT_CASE == 1
  AppendF(out, "%d %d", 1);
#elif FORMAT_CASE == 2
  AppendF(out, "%d", 1, 2);
#elif FORMAT_CASE == 3
  AppendF(out, "%d", 1.0);
#elif FORMAT_CASE == 4
  AppendF(out, "%s", std::string_view("text"));
#elif FORMAT_CASE == 5
  AppendF(out, "%ld", 1);
#elif FORMAT_CASE == 6
  int written = 0;
  AppendF(out, "%n", &written);
#elif FORMAT_CASE == 7
  AppendF(out, data);
#endif
}

}  // namespace quorvane
