// The manual's tables of the recognised phrases are the program's own: a
// phrase added, changed or moved in the program and not in the manual (or
// the other way round) fails here.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "analysis/phrase_sets.h"
#include "support/report_bytes.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

// The cells of the rows of the table that follows `opening` in the manual,
// header and separator left out.
std::vector<std::vector<std::string>> TableAfter(std::string_view manual, std::string_view opening) {
  std::vector<std::vector<std::string>> rows;
  std::size_t at = manual.find(opening);
  if (at == std::string_view::npos) return rows;
  at = manual.find('\n', at) + 1;
  for (int line = 0;; ++line) {
    const std::size_t end = manual.find('\n', at);
    const std::string_view text = manual.substr(at, end - at);
    if (text.empty() || text[0] != '|') break;
    at = end + 1;
    if (line < 2) continue;
    std::vector<std::string> cells;
    for (std::size_t from = 1; from < text.size();) {
      const std::size_t bar = text.find(" |", from);
      if (bar == std::string_view::npos) break;
      std::string_view cell = text.substr(from, bar - from);
      if (!cell.empty() && cell.front() == ' ') cell.remove_prefix(1);
      cells.emplace_back(cell);
      from = bar + 2;
    }
    rows.push_back(cells);
  }
  return rows;
}

// A phrase as the manual writes it, `"phrase"` (a code span keeps its
// blanks only inside the quotes), as CP866 bytes.
std::string CellBytes(const std::string& cell) {
  if (cell.size() < 4 || cell.substr(0, 2) != "`\"" || cell.substr(cell.size() - 2) != "\"`") return "(not a phrase)";
  return testing::ToReportBytes(cell.substr(2, cell.size() - 4));
}

class ManualPhrases : public ::testing::Test {
 protected:
  std::string manual_ = testing::ReadFile(testing::SourcePath("doc/manual.md"));
};

TEST_F(ManualPhrases, TheLogPhraseTableIsTheProgramsInBothLanguages) {
  const auto rows = TableAfter(manual_, "<!-- phrase table: T-Mail");
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kPhraseRoles));
  for (int role = 0; role < kPhraseRoles; ++role) {
    const auto& cells = rows[static_cast<std::size_t>(role)];
    ASSERT_EQ(cells.size(), 5u) << "row " << role;
    EXPECT_EQ(EnglishPhrases().phrases[role], CellBytes(cells[1])) << cells[0];
    EXPECT_EQ(RussianPhrases().phrases[role], CellBytes(cells[2])) << cells[0];
  }
}

TEST_F(ManualPhrases, TheMaxBbsTableIsTheProgramsPhrases) {
  const std::string_view program[] = {kBbsPhrases.bbsBegin,   kBbsPhrases.bbsConnected, kBbsPhrases.bbsCalling,
                                      kBbsPhrases.bbsDropped, kBbsPhrases.bbsEnd,       kBbsPhrases.bbsBadPassword,
                                      kBbsPhrases.bbsCps,     kBbsPhrases.bbsDownload,  kBbsPhrases.bbsUpload};
  const auto rows = TableAfter(manual_, "<!-- phrase table: Max BBS");
  ASSERT_EQ(rows.size(), std::size(program));
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(program[i], CellBytes(rows[i][0])) << rows[i][0];
}

TEST_F(ManualPhrases, TheMarkTableIsTheProgramsMarks) {
  const auto rows = TableAfter(manual_, "<!-- mark table:");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(std::string(1, kSummaryMark), testing::ToReportBytes(rows[0][0].substr(1, rows[0][0].find('`', 1) - 1)));
  const auto marks = [](const std::string& cell) {
    std::vector<std::string> found;
    for (std::size_t at = cell.find("`\""); at != std::string::npos; at = cell.find("`\"", at + 1))
      found.push_back(CellBytes(cell.substr(at, cell.find("\"`", at + 2) + 2 - at)));
    return found;
  };
  EXPECT_EQ(std::vector<std::string>(std::begin(kSentMarks), std::end(kSentMarks)), marks(rows[1][0]));
  EXPECT_EQ(std::vector<std::string>(std::begin(kReceivedMarks), std::end(kReceivedMarks)), marks(rows[2][0]));
}

}  // namespace
}  // namespace quorvane
