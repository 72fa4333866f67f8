// Warnings about the command line: an argument that is no option, and a
// "/d=" or "/t=" that is not in a documented form, said with how it was read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/calendar.h"
#include "driver/warnings.h"

namespace quorvane {

// Whether "/d=" (any case) is followed by a documented form: DD.MM with one
// or two digits each and any one character between them, "auto", or a
// period form.
bool DocumentedDateForm(std::string_view arg);

// Whether "/t=" (any case) is followed by a documented form: "auto", H:MM or
// H:MM-H:MM with one or two digits for each hour.
bool DocumentedTimeForm(std::string_view arg);

// Adds the warnings for `args`; the first one is the log's name when
// `firstIsLogName`.
void WarnAboutArguments(const std::vector<std::string>& args, bool firstIsLogName, Date today, Warnings& warnings);

}  // namespace quorvane
