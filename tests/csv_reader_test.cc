// The strict reader the CSV tests rely on: it must refuse what a sloppy
// writer would produce, or the tests that read files back prove nothing.
#include "support/csv_reader.h"

#include <gtest/gtest.h>

namespace quorvane::testing {
namespace {

TEST(CsvReaderTest, ReadsPlainAndQuotedFields) {
  const CsvFile csv = ReadStrictCsv("a,b,c\r\n1,\"x, \"\"y\"\"\r\nz\",\r\n");
  ASSERT_TRUE(csv.ok()) << csv.error;
  ASSERT_EQ(2u, csv.records.size());
  EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), csv.records[0].fields);
  EXPECT_EQ((std::vector<std::string>{"1", "x, \"y\"\r\nz", ""}), csv.records[1].fields);
  EXPECT_EQ((std::vector<bool>{false, true, false}), csv.records[1].quoted);
}

TEST(CsvReaderTest, EmptyInputHasNoRecords) {
  const CsvFile csv = ReadStrictCsv("");
  EXPECT_TRUE(csv.ok());
  EXPECT_TRUE(csv.records.empty());
}

TEST(CsvReaderTest, RefusesWhatRfc4180DoesNotAllow) {
  struct Case {
    const char* bytes;
    const char* fault;
  };
  const Case cases[] = {
      {"a,b\n1,2\n", "LF without CR"},
      {"a,b\r\n1,2", "no CR LF after the last record"},
      {"a,b\r\n1,2,3\r\n", "more fields than the header"},
      {"a,b\r\n1\r\n", "fewer fields than the header"},
      {"a,b\r\n1,x\"y\r\n", "quote inside a plain field"},
      {"a,b\r\n1,\"x\"y\r\n", "text after a closing quote"},
      {"a,b\r\n1,\"x\r\n", "quoted field never closed"},
      {"a,b\r\n1,\"x\"\"\r\n", "doubled quote at the end, not closed"},
      {"a,b\r1,2\r\n", "CR without LF"},
      {"a,\xE0\r\n", "CP866 byte, not UTF-8"},
      {"a,\xC0\xAF\r\n", "overlong UTF-8"},
  };
  for (const Case& c : cases) EXPECT_FALSE(ReadStrictCsv(c.bytes).ok()) << c.fault;
}

TEST(CsvReaderTest, Utf8Validity) {
  EXPECT_TRUE(IsValidUtf8("\xD0\x90\xE2\x95\x94 ok"));  // А╔
  EXPECT_FALSE(IsValidUtf8("\xD0"));                    // cut short
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));            // a surrogate
  EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));        // above U+10FFFF
}

}  // namespace
}  // namespace quorvane::testing
