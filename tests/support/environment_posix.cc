/*
 * Edits the test process's own environment, replacing existing values; children forked later
 * inherit the result.
 */
#include <stdlib.h>
#include <time.h>

#include "support/environment.h"

namespace quorvane::testing {

void SetEnvironment(const std::string& name, const std::string& value) { ::setenv(name.c_str(), value.c_str(), 1); }

void UnsetEnvironment(const std::string& name) { ::unsetenv(name.c_str()); }

void ReloadTimeZone() { ::tzset(); }

}  // namespace quorvane::testing
