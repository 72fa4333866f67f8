// Reading the box-drawn tables of a report back into cells, for tests that
// compare the figures of two reports rather than their bytes.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp866.h"

namespace quorvane::testing {

using TableRow = std::vector<std::string>;  // the cells, blanks trimmed

// One table: its header rows, its body (the rows after the first
// separator) and the rows after the second separator (a total line).
struct ReportTable {
  std::vector<TableRow> header;
  std::vector<TableRow> body;
  std::vector<TableRow> total;
};

inline std::string TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

// The tables of a CP866 report, in file order.
inline std::vector<ReportTable> ReadReportTables(std::string_view cp866) {
  std::string text;
  AppendCp866AsUtf8(cp866, text);
  const std::string_view kTop = "╔", kSeparator = "╟", kSide = "║", kCell = "│";
  std::vector<ReportTable> tables;
  int section = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.substr(0, kTop.size()) == kTop) {
      tables.emplace_back();
      section = 0;
    } else if (line.substr(0, kSeparator.size()) == kSeparator) {
      ++section;
    } else if (line.substr(0, kSide.size()) == kSide && !tables.empty()) {
      line.remove_prefix(kSide.size());
      if (line.size() >= kSide.size() && line.substr(line.size() - kSide.size()) == kSide)
        line.remove_suffix(kSide.size());
      TableRow row;
      for (std::size_t cell; (cell = line.find(kCell)) != std::string_view::npos;
           line.remove_prefix(cell + kCell.size()))
        row.push_back(TrimBlanks(line.substr(0, cell)));
      row.push_back(TrimBlanks(line));
      ReportTable& table = tables.back();
      (section == 0 ? table.header : section == 1 ? table.body : table.total).push_back(row);
    }
  }
  return tables;
}

// Seconds of an "H:MM:SS" cell.
inline long ClockSeconds(const std::string& cell) {
  long h = 0, m = 0, s = 0;
  char c1 = 0, c2 = 0;
  if (std::sscanf(cell.c_str(), "%ld%c%ld%c%ld", &h, &c1, &m, &c2, &s) != 5) return -1;
  return h * 3600 + m * 60 + s;
}

}  // namespace quorvane::testing
