// printf-style formatting with the program's own fixed formats. A format can
// only be made at compile time from a literal or a constexpr CP866 text, so
// data can never become a format, and it is checked there against the types
// of the arguments it is called with (FormatFor), as a std::format_string
// is: a conversion without its argument, an argument without its conversion
// or a type the conversion does not take stops the build.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/ascii.h"
#include "base/cp866.h"

namespace quorvane {

namespace format_check {
template <class... Args>
struct Checked;
}

// A format text fixed at compile time and checked against its call's
// arguments: only a checked format (FormatFor, below) makes one.
class Format {
 public:
  const char* text;

 private:
  template <class... Args>
  friend struct format_check::Checked;
  consteval Format(const char* literal) : text(literal) {}
  template <std::size_t N>
  consteval Format(const Cp866Text<N>& cp866) : text(cp866.data) {}
};

namespace format_check {

// What a conversion takes, and what an argument is after the promotions of a
// call through "...".
enum class Arg {
  kInt,
  kUnsigned,
  kLong,
  kUnsignedLong,
  kLongLong,
  kUnsignedLongLong,
  kDouble,
  kLongDouble,
  kText,     // char*
  kPointer,  // any other pointer
  kOther,    // nothing printf takes
};

template <class T>
constexpr Arg KindOf() {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_same_v<U, bool> || std::is_same_v<U, char> || std::is_same_v<U, signed char> ||
                std::is_same_v<U, unsigned char> || std::is_same_v<U, short> ||
                std::is_same_v<U, unsigned short> || std::is_same_v<U, int>) {
    return Arg::kInt;
  } else if constexpr (std::is_same_v<U, unsigned>) {
    return Arg::kUnsigned;
  } else if constexpr (std::is_same_v<U, long>) {
    return Arg::kLong;
  } else if constexpr (std::is_same_v<U, unsigned long>) {
    return Arg::kUnsignedLong;
  } else if constexpr (std::is_same_v<U, long long>) {
    return Arg::kLongLong;
  } else if constexpr (std::is_same_v<U, unsigned long long>) {
    return Arg::kUnsignedLongLong;
  } else if constexpr (std::is_same_v<U, float> || std::is_same_v<U, double>) {
    return Arg::kDouble;
  } else if constexpr (std::is_same_v<U, long double>) {
    return Arg::kLongDouble;
  } else if constexpr (std::is_pointer_v<U> && std::is_same_v<std::remove_cv_t<std::remove_pointer_t<U>>, char>) {
    return Arg::kText;
  } else if constexpr (std::is_pointer_v<U>) {
    return Arg::kPointer;
  } else {
    return Arg::kOther;
  }
}

// Not constexpr: reaching one while a format is checked at compile time
// fails the build, and the compiler's message names it.
void TheFormatHasMoreConversionsThanArguments();
void TheFormatHasFewerConversionsThanArguments();
void AnArgumentDoesNotFitItsConversion();
void TheFormatHasAConversionThatIsNotAllowed();

constexpr bool IsFlag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }

// The argument a conversion takes with its length modifier.
constexpr Arg Expected(char conversion, std::string_view length) {
  const bool plain = length.empty() || length == "h" || length == "hh";
  switch (conversion) {
    case 'd':
    case 'i':
      if (plain) return Arg::kInt;
      if (length == "l") return Arg::kLong;
      if (length == "ll") return Arg::kLongLong;
      if (length == "z") return KindOf<std::make_signed_t<std::size_t>>();
      break;
    case 'u':
    case 'o':
    case 'x':
    case 'X':
      if (plain) return Arg::kUnsigned;
      if (length == "l") return Arg::kUnsignedLong;
      if (length == "ll") return Arg::kUnsignedLongLong;
      if (length == "z") return KindOf<std::size_t>();
      break;
    case 'c':
      if (length.empty()) return Arg::kInt;
      break;
    case 's':
      if (length.empty()) return Arg::kText;
      break;
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
      if (length.empty()) return Arg::kDouble;
      if (length == "L") return Arg::kLongDouble;
      break;
    case 'p':
      if (length.empty()) return Arg::kPointer;
      break;
    default:  // "%n" among them: a format writes nothing back
      break;
  }
  TheFormatHasAConversionThatIsNotAllowed();
  return Arg::kOther;
}

constexpr bool Fits(Arg expected, Arg given) {
  return expected == given || (expected == Arg::kPointer && given == Arg::kText);
}

// Walks the format's conversions against the arguments' kinds in order.
constexpr void Check(const char* format, const Arg* args, std::size_t count) {
  std::size_t next = 0;
  auto take = [&](Arg expected) {
    if (next == count) TheFormatHasMoreConversionsThanArguments();
    if (!Fits(expected, args[next])) AnArgumentDoesNotFitItsConversion();
    ++next;
  };
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') continue;
    ++p;
    if (*p == '%') continue;
    while (IsFlag(*p)) ++p;
    if (*p == '*') {
      take(Arg::kInt);
      ++p;
    }
    while (IsDigit(*p)) ++p;
    if (*p == '.') {
      ++p;
      if (*p == '*') {
        take(Arg::kInt);
        ++p;
      }
      while (IsDigit(*p)) ++p;
    }
    const char* lengthStart = p;
    while (*p == 'h' || *p == 'l' || *p == 'z' || *p == 'L') ++p;
    const std::string_view length(lengthStart, static_cast<std::size_t>(p - lengthStart));
    if (*p == '\0') TheFormatHasAConversionThatIsNotAllowed();
    take(Expected(*p, length));
  }
  if (next != count) TheFormatHasFewerConversionsThanArguments();
}

// A format checked against the argument types Args; made only at compile
// time, from a literal or a constexpr CP866 text.
template <class... Args>
struct Checked {
  Format format;

  consteval Checked(const char* literal) : format(literal) { Verify(literal); }
  template <std::size_t N>
  consteval Checked(const Cp866Text<N>& cp866) : format(cp866) {
    Verify(cp866.data);
  }

 private:
  static consteval void Verify(const char* text) {
    constexpr Arg kinds[] = {KindOf<Args>()..., Arg::kOther};
    Check(text, kinds, sizeof...(Args));
  }
};

}  // namespace format_check

// The format parameter of a printf-style function: its argument types are
// those of the call (as with std::format_string), so every call is checked.
template <class... Args>
using FormatFor = format_check::Checked<std::type_identity_t<Args>...>;

// Appends the formatted text to `out`.
void AppendFormatted(std::string& out, Format format, ...);
template <class... Args>
void AppendF(std::string& out, FormatFor<Args...> format, Args... args) {
  AppendFormatted(out, format.format, args...);
}

// AppendF with the arguments passed on.
void AppendV(std::string& out, Format format, std::va_list args);

// The formatted text in a buffer of the calling thread, valid until the next
// call: for the writers of the platform layer, which hand it on at once.
std::string_view FormatInBuffer(Format format, ...);

}  // namespace quorvane
