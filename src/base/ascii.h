// The ASCII classes of bytes that the column readers and the format check
// ask for. No byte of a CP866 letter belongs to them.
#pragma once

namespace quorvane {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The blanks of isspace in the C locale.
constexpr bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace quorvane
