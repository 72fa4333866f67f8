#include "config/tariff_line.h"

#include "base/text_fields.h"

namespace quorvane {
namespace {

constexpr long kPriceChars = 10;
constexpr long kTimeFieldChars = 10;

std::size_t StartColumn(std::string_view line, long column) {
  if (column < 0) return 0;
  const auto col = static_cast<std::size_t>(column);
  return col < line.size() ? col : line.size();
}

std::size_t Skip(std::string_view line, std::size_t p, std::string_view chars) {
  while (p < line.size() && chars.find(line[p]) != std::string_view::npos) ++p;
  return p;
}

std::size_t PassTo(std::string_view line, std::size_t p, char stop) {
  while (p < line.size() && line[p] != stop) ++p;
  return p;
}

float Price(std::string_view line, std::size_t p) {
  return NarrowToFloat(FieldReal(line, static_cast<long>(p), kPriceChars));
}

// A "day#night" pair from p; returns the column after it. Without a "#"
// the rest of the line is passed over and the night price stays 0.
std::size_t ReadPricePair(std::string_view line, std::size_t p, float& day, float& night) {
  p = Skip(line, p, " ");
  day = Price(line, p);
  p = PassTo(line, p, '#');
  if (p >= line.size()) return p;
  p = Skip(line, p + 1, " #");
  night = Price(line, p);
  return PassTo(line, p, ' ');
}

// The minute column of an hour at column d: an hour of two digits is 10 or
// more or is written with a leading "0" ("07", "00").
std::size_t MinuteColumn(std::string_view line, std::size_t d, int hour) {
  const bool twoDigits = hour >= 10 || (line[d] == '0' && d + 1 < line.size() && IsDigit(line[d + 1]));
  return twoDigits ? d + 3 : d + 2;
}

}  // namespace

void ReadTariffLine(std::string_view line, long column, CostTable& costs) {
  line = UpToZero(line);
  if (costs.last < kCostRows - 1) ++costs.last;
  // A line beyond the last row replaces that row whole.
  CostEntry& row = costs.rows[static_cast<std::size_t>(costs.last)];
  row = CostEntry{};

  std::size_t p = Skip(line, StartColumn(line, column), " ");
  const std::size_t begin = p;
  // The line end ends the address too.
  while (p < line.size() && line[p] != ' ' && line[p] != '\n') ++p;
  std::string_view address = line.substr(begin, p - begin);
  // A point suffix ".0" names the node itself: 9:999/999.0 is 9:999/999.
  for (std::size_t i = 2; i + 1 < address.size(); ++i) {
    if (address[i] == '.' && address[i + 1] == '0') {
      address = address.substr(0, i);
      break;
    }
  }
  row.address.Assign(address);

  p = ReadPricePair(line, p, row.inDayPrice, row.inNightPrice);
  p = ReadPricePair(line, p, row.outDayPrice, row.outNightPrice);
  p = Skip(line, p, " ");
  row.extraSeconds = Price(line, p);
}

void ReadNightTime(std::string_view line, long column, CostTable& costs) {
  line = UpToZero(line);
  std::size_t d = StartColumn(line, column);
  while (d < line.size() && !IsDigit(line[d])) ++d;
  if (d >= line.size()) return;  // no time at all: the line is ignored
  const int startHour = FieldNumber(line, static_cast<long>(d), kTimeFieldChars);
  const int startMinute = FieldNumber(line, static_cast<long>(MinuteColumn(line, d, startHour)), kTimeFieldChars);
  const std::size_t e = line.find('-', d + 3);
  if (e == std::string_view::npos) return;  // no end: the line is ignored
  const std::size_t f = e + 1;
  const int endHour = FieldNumber(line, static_cast<long>(f), kTimeFieldChars);
  const int endMinute =
      f < line.size() ? FieldNumber(line, static_cast<long>(MinuteColumn(line, f, endHour)), kTimeFieldChars) : 0;
  costs.nightStart = NarrowToFloat(startHour * 3600.0 + startMinute * 60.0);
  costs.nightEnd = NarrowToFloat(endHour * 3600.0 + endMinute * 60.0);
}

}  // namespace quorvane
