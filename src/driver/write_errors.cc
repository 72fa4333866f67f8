/*
 * Reports a failing file once per name, compared as spelled, so "a" and "./a" would give two
 * lines.
 */
#include "driver/write_errors.h"

#include <algorithm>

#include "base/format.h"
#include "platform/console.h"

namespace quorvane {

void WriteErrors::Report(const std::string& name) {
  if (std::find(reported_.begin(), reported_.end(), name) != reported_.end()) return;
  reported_.push_back(name);
  Printf(console_, "Error: Unable to write %s\n", name.c_str());
}

}  // namespace quorvane
