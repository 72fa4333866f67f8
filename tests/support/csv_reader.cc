/*
 * Reads bytes into records in one forward pass and stops at the first fault, leaving the records
 * finished before it in the result beside the error text. The whole input is checked as UTF-8
 * first, so the parser can compare single bytes: a comma, quote, CR or LF byte is never part of a
 * longer character. The header helper runs the same parser and turns a fault into a test failure.
 */
#include "support/csv_reader.h"

#include <gtest/gtest.h>

namespace quorvane::testing {
namespace {

std::string At(std::size_t pos, const std::string& what) { return what + " at byte " + std::to_string(pos); }

bool IsCrLf(std::string_view bytes, std::size_t pos) {
  return pos + 1 < bytes.size() && bytes[pos] == '\r' && bytes[pos + 1] == '\n';
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    std::size_t extra = 0;
    char32_t c = 0;
    // The smallest code point that needs this length: C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    char32_t least = 0;
    if (b < 0x80) {
      ++i;
      continue;
    }
    if ((b & 0xE0) == 0xC0) {
      extra = 1;
      c = b & 0x1F;
      least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2;
      c = b & 0x0F;
      least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3;
      c = b & 0x07;
      least = 0x10000;
    } else {
      return false;
    }
    // i + extra is the index of the sequence's last byte, so one cut short by the end of input is
    // refused before the loop reads past it.
    if (i + extra >= bytes.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const unsigned char cont = static_cast<unsigned char>(bytes[i + k]);
      if ((cont & 0xC0) != 0x80) return false;
      c = (c << 6) | (cont & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += 1 + extra;
  }
  return true;
}

CsvFile ReadStrictCsv(std::string_view bytes) {
  CsvFile file;
  if (!IsValidUtf8(bytes)) {
    file.error = "not UTF-8";
    return file;
  }
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    CsvRecord record;
    bool recordEnded = false;
    // A comma leads to another field, even an empty one: a, and CR LF give "a" and "", while a, at
    // the end of input fails for its missing CR LF.
    while (!recordEnded) {
      std::string text;
      bool quoted = false;
      if (pos < bytes.size() && bytes[pos] == '"') {
        quoted = true;
        ++pos;
        for (;;) {
          if (pos >= bytes.size()) {
            file.error = At(pos, "quoted field without its closing quote");
            return file;
          }
          // Two quotes together are one quote of text and one alone closes the field, so "a""b"
          // reads as a"b.
          if (bytes[pos] == '"') {
            if (pos + 1 < bytes.size() && bytes[pos + 1] == '"') {
              text.push_back('"');
              pos += 2;
              continue;
            }
            ++pos;
            break;
          }
          text.push_back(bytes[pos++]);
        }
      } else {
        while (pos < bytes.size() && bytes[pos] != ',' && bytes[pos] != '\r' && bytes[pos] != '\n') {
          if (bytes[pos] == '"') {
            file.error = At(pos, "quote inside a plain field");
            return file;
          }
          text.push_back(bytes[pos++]);
        }
      }
      record.fields.push_back(std::move(text));
      record.quoted.push_back(quoted);
      if (pos < bytes.size() && bytes[pos] == ',') {
        ++pos;
      } else if (IsCrLf(bytes, pos)) {
        pos += 2;
        recordEnded = true;
      } else if (pos >= bytes.size()) {
        file.error = At(pos, "last record without its CR LF");
        return file;
      } else {
        file.error = At(pos, quoted ? "text after a closing quote" : "line end other than CR LF");
        return file;
      }
    }
    // pos already stands after this record's CR LF, so the error names that byte, not the record's
    // start.
    if (!file.records.empty() && record.fields.size() != file.records.front().fields.size()) {
      file.error =
          At(pos, "record " + std::to_string(file.records.size() + 1) + " has " + std::to_string(record.fields.size()) +
                      " fields, the first has " + std::to_string(file.records.front().fields.size()));
      return file;
    }
    file.records.push_back(std::move(record));
  }
  return file;
}

std::vector<CsvFields> RecordsAfterHeader(std::string_view bytes, const CsvFields& header) {
  const CsvFile file = ReadStrictCsv(bytes);
  if (!file.ok()) {
    ADD_FAILURE() << file.error << " in:\n" << bytes;
    return {};
  }
  // Empty input parses without error to no records, so this is tested before front() is used.
  if (file.records.empty() || file.records.front().fields != header) {
    ADD_FAILURE() << "no header row in:\n" << bytes;
    return {};
  }
  std::vector<CsvFields> records;
  for (std::size_t i = 1; i < file.records.size(); ++i) records.push_back(file.records[i].fields);
  return records;
}

}  // namespace quorvane::testing
