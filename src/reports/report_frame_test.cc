/*
 * Compares frame lines byte for byte with UTF-8 drawings converted to CP866, first as returned
 * strings and then as read back from a written file.
 */
#include "reports/report_frame.h"

#include <gtest/gtest.h>

#include "support/report_bytes.h"
#include "support/session_rows.h"

namespace quorvane {
namespace {

using testing::ToReportBytes;

// Without the CR LF: FrameLine ends with a bare "\n".
std::string Cp866Line(std::string_view utf8) {
  // The converted text ends in CR LF, so the byte at size - 2 is the CR; the argument must
  // therefore end with a newline.
  std::string bytes = ToReportBytes(utf8);
  bytes.erase(bytes.size() - 2, 1);
  return bytes;
}

TEST(ReportFrame, DrawsTheThreeKindsForAnyWidths) {
  EXPECT_EQ(Cp866Line("╔══╤═╤═══╗\n"), FrameLine(FrameKind::kTop, {2, 1, 3}));
  EXPECT_EQ(Cp866Line("╟──┼─┼───╢\n"), FrameLine(FrameKind::kSeparator, {2, 1, 3}));
  EXPECT_EQ(Cp866Line("╚══╧═╧═══╝\n"), FrameLine(FrameKind::kBottom, {2, 1, 3}));
  EXPECT_EQ(Cp866Line("╔════╗\n"), FrameLine(FrameKind::kTop, {4}));
  EXPECT_EQ(Cp866Line("╚╝\n"), FrameLine(FrameKind::kBottom, {}));
}

TEST(ReportFrame, WritesThroughTheTextMode) {
  testing::ScopedTempDir dir;
  TextWriter file;
  ASSERT_TRUE(file.Open("frame.txt", TextWriter::Mode::kWrite));
  WriteFrameLine(file, FrameKind::kTop, {18, 25, 25});
  ASSERT_TRUE(file.Close());
  // Here the CR LF stays in the expected bytes, since the text mode turns the frame's bare newline
  // into it.
  EXPECT_EQ(ToReportBytes("╔══════════════════╤═════════════════════════╤═════════════════════════╗\n"),
            testing::ReadFile("frame.txt"));
}

}  // namespace
}  // namespace quorvane
