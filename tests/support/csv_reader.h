// A strict reader of comma-separated files for the tests: it accepts only
// what a careful RFC 4180 writer produces, so a test that reads a file back
// fails on every quoting or line-end fault instead of guessing around it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvane::testing {

struct CsvRecord {
  std::vector<std::string> fields;  // the field texts, quotes removed
  std::vector<bool> quoted;         // whether each field stood in quotes
};

struct CsvFile {
  std::vector<CsvRecord> records;
  // Empty when the bytes are a well-formed file; else what is wrong and at
  // which byte.
  std::string error;
  bool ok() const { return error.empty(); }
};

// Reads the bytes as records ended by CR LF, the last one too. A field is
// either plain (no comma, quote, CR or LF) or quoted from its first byte to
// a closing quote that a comma or the record's CR LF follows, with every
// quote inside doubled. Every record must have as many fields as the first.
// The bytes must be valid UTF-8.
CsvFile ReadStrictCsv(std::string_view bytes);

using CsvFields = std::vector<std::string>;

// The field texts of the records after the header row of a file read with
// ReadStrictCsv. A malformed file or a first record other than `header` is a
// test failure, and gives no records.
std::vector<CsvFields> RecordsAfterHeader(std::string_view bytes, const CsvFields& header);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// code points above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

}  // namespace quorvane::testing
