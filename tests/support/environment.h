// Setting environment variables for the duration of a test.
#pragma once

#include <string>

namespace quorvane::testing {

void SetEnvironment(const std::string& name, const std::string& value);
void UnsetEnvironment(const std::string& name);

// Makes the C runtime read TZ again.
void ReloadTimeZone();

}  // namespace quorvane::testing
