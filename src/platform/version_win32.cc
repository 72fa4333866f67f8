/*
 * Supplies the Windows banner; the view stays valid because it refers to a literal.
 */
#include "platform/version.h"

namespace quorvane {

std::string_view VersionLine() { return "T-Mail log`s analyzer V 4.02a WIN95/NT"; }

}  // namespace quorvane
