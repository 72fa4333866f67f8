// Text on a page: every text that comes from the log or the configuration
// goes through here, so that "<script>" or "&" from a mailer's name shows as
// text and never as markup.
#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// Appends UTF-8 text with &, <, >, " and ' written as character references,
// fit for element content and for quoted attribute values alike. Control
// characters, which HTML does not allow, become U+FFFD.
void AppendHtmlText(std::string& out, std::string_view utf8);

// The same for CP866 text, converted to UTF-8 through the code page's table.
void AppendHtmlCp866(std::string& out, std::string_view cp866);

// CP866 text with its trailing blanks left out (the fixed fields pad with
// them), as page text.
void AppendHtmlField(std::string& out, std::string_view cp866);

}  // namespace quorvane
