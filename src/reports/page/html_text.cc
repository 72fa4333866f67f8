/*
 * Escapes text for a page byte by byte: Reference names the substitute for a byte, or nothing when
 * the byte may stand. AppendHtmlText copies the other bytes as they are, while AppendHtmlCp866
 * also converts them to UTF-8. AppendHtmlField trims and then uses the latter.
 */
#include "reports/page/html_text.h"

#include "base/cp866.h"

namespace quorvane {
namespace {

// This is U+FFFD in UTF-8 already, so it must go straight to the output and not through the CP866
// conversion.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The character reference of an ASCII character, or empty when it stands
// as it is.
std::string_view Reference(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\'':
      return "&#39;";
    default:
      break;
  }
  // Tab and line feed pass, but a carriage return is replaced.
  const unsigned char b = static_cast<unsigned char>(c);
  if ((b < 0x20 && c != '\t' && c != '\n') || b == 0x7F) return kReplacement;
  return {};
}

}  // namespace

void AppendHtmlText(std::string& out, std::string_view utf8) {
  for (const char c : utf8) {
    const std::string_view reference = Reference(c);
    if (reference.empty()) {
      out.push_back(c);
    } else {
      out.append(reference);
    }
  }
}

void AppendHtmlCp866(std::string& out, std::string_view cp866) {
  std::size_t plain = 0;  // the start of the run of bytes that need nothing
  for (std::size_t i = 0; i < cp866.size(); ++i) {
    const char c = cp866[i];
    // Bytes from 0x80 up are letters or graphics in CP866, never markup, so they stay in the run.
    if (static_cast<unsigned char>(c) >= 0x80) continue;
    const std::string_view reference = Reference(c);
    if (reference.empty()) continue;
    AppendCp866AsUtf8(cp866.substr(plain, i - plain), out);
    out.append(reference);
    plain = i + 1;
  }
  AppendCp866AsUtf8(cp866.substr(plain), out);
}

void AppendHtmlField(std::string& out, std::string_view cp866) {
  while (!cp866.empty() && cp866.back() == ' ') cp866.remove_suffix(1);
  AppendHtmlCp866(out, cp866);
}

}  // namespace quorvane
