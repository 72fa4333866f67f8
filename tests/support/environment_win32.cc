#include <stdlib.h>
#include <time.h>

#include "support/environment.h"

namespace quorvane::testing {

void SetEnvironment(const std::string& name, const std::string& value) { ::_putenv_s(name.c_str(), value.c_str()); }

// An empty value removes the variable.
void UnsetEnvironment(const std::string& name) { ::_putenv_s(name.c_str(), ""); }

void ReloadTimeZone() { ::_tzset(); }

}  // namespace quorvane::testing
