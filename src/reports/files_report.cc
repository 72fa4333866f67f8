#include "reports/files_report.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analysis/phrase_sets.h"
#include "base/cp866.h"
#include "base/format.h"
#include "base/text_fields.h"
#include "platform/text_file.h"
#include "reports/report_frame.h"

namespace quorvane {
namespace {

constexpr int kSentEntries = 430;
constexpr int kReceivedEntries = 429;
constexpr std::size_t kNameCellChars = 25;
// A name is read again from its position in the scratch file through a
// buffer this small: the positions lie anywhere in the file.
constexpr std::size_t kNameReaderBytes = 512;

constexpr auto kTitle = Cp866("║       Адрес      │     Принятые файлы      │    Переданные файлы     ║\n");
constexpr auto kGroupAddress = Cp866("║%-18s│");
constexpr auto kNoAddress = Cp866("║                  │");
constexpr auto kReceivedCell = Cp866("%-25s│");
constexpr auto kSentCell = Cp866("%-25s║\n");

// Mail bundles, packets and file-echo announcements, left out by FilesEcho NO.
constexpr std::string_view kEchoMasks[] = {"*.SU?", "*.MO?", "*.TU?", "*.WE?", "*.TH?",
                                           "*.FR?", "*.SA?", "*.TIC", "*.PKT", "*.PKH"};

void WriteFrame(TextWriter& file, FrameKind kind) { WriteFrameLine(file, kind, {18, 25, 25}); }

bool EndsName(char c) { return c == ' ' || c == '\n' || c == '\0'; }

// The parts of one record that the report reads.
struct Record {
  std::string_view address;  // between the two address marks
  char direction = 0;        // 's' sent, 'r' received, 0 neither
  std::size_t nameOffset = 0;
  std::string_view name;
};

Record Parse(std::string_view record) {
  Record r;
  const std::size_t open = record.find(kRecordAddressMark);
  if (open == std::string_view::npos) return r;
  const std::size_t close = record.find(kRecordAddressMark, open + 1);
  if (close == std::string_view::npos) return r;
  r.address = record.substr(open + 1, close - open - 1);
  const std::string_view mark = record.substr(close + 1, kSentRecordMark.size());
  if (mark == kSentRecordMark) {
    r.direction = 's';
  } else if (mark == kReceivedRecordMark) {
    r.direction = 'r';
  } else {
    return r;
  }
  r.nameOffset = close + 1 + kSentRecordMark.size();
  std::size_t end = r.nameOffset;
  while (end < record.size() && !EndsName(record[end])) ++end;
  r.name = record.substr(r.nameOffset, end - r.nameOffset);
  return r;
}

bool Hidden(std::string_view name, bool noEchoFiles, const MaskTable& filesNoScan, std::string& upper) {
  upper.assign(name);
  UpperCaseAscii(upper);
  if (noEchoFiles) {
    for (std::string_view mask : kEchoMasks)
      if (MatchMask(mask, upper)) return true;
  }
  // Every slot counts, the unfilled ones too: an empty mask hides only the
  // empty name.
  for (const std::string& mask : filesNoScan.masks)
    if (MatchMask(mask, upper)) return true;
  return false;
}

// The k-th name of a list, read again from its saved position up to its
// first blank or the record's end and cut to the cell; empty past the list.
const char* NameAt(TextReader& scratch, const std::vector<std::int64_t>& list, std::size_t k, std::string& buffer) {
  buffer.clear();
  if (k >= list.size() || !scratch.Seek(list[k])) return buffer.c_str();
  while (buffer.size() < kNameCellChars) {
    const int c = scratch.ReadChar();
    if (c < 0 || EndsName(static_cast<char>(c))) break;
    buffer.push_back(static_cast<char>(c));
  }
  return buffer.c_str();
}

struct GroupList {
  std::vector<std::int64_t> received;
  std::vector<std::int64_t> sent;
};

// Where every record of the scratch file starts and the row it names.
// Records are read whole, however long.
struct RecordIndex {
  std::vector<std::int64_t> starts;
  std::vector<int> rows;
};

RecordIndex IndexRecords(TextReader& scratch) {
  RecordIndex index;
  std::string_view record;
  for (;;) {
    const std::int64_t at = scratch.Position();
    if (!scratch.ReadLine(&record)) break;
    index.starts.push_back(at);
    index.rows.push_back(FieldNumber(record, 1, 4));
  }
  return index;
}

struct Group {
  std::size_t firstRecord;
  const SessionRecord* row;
  GroupList list;
};

// The groups and, by the row's address, the group of each.
struct Groups {
  std::vector<Group> groups;
  std::unordered_map<std::string_view, std::size_t> of;
};

// The first record of every distinct address among the named rows starts a
// group. A record naming no row of the table starts none.
void FormGroups(const SessionTable& table, const RecordIndex& index, Groups& g) {
  for (std::size_t i = 0; i < index.starts.size(); ++i) {
    const int row = index.rows[i];
    if (row < 0 || row >= kSessionRows) continue;
    const SessionRecord& record = table.rows[static_cast<std::size_t>(row)];
    if (g.of.emplace(record.address.view(), g.groups.size()).second) g.groups.push_back({i, &record, {}});
  }
}

// A record goes to the group whose address equals the address text it
// carries, when it does not stand before that group's first record. One
// pass fills every group as a pass per group would.
void FillLists(TextReader& scratch, const RecordIndex& index, bool noEchoFiles, const MaskTable& filesNoScan,
               Groups& g) {
  std::string upper;
  std::string_view record;
  scratch.Rewind();
  for (std::size_t i = 0; i < index.starts.size(); ++i) {
    if (!scratch.ReadLine(&record)) break;
    const Record r = Parse(UpToZero(WithoutLineEnd(record)));
    if (r.direction == 0) continue;
    const auto found = g.of.find(r.address);
    if (found == g.of.end()) continue;
    Group& group = g.groups[found->second];
    if (i < group.firstRecord) continue;
    if (Hidden(r.name, noEchoFiles, filesNoScan, upper)) continue;
    const std::int64_t position = index.starts[i] + static_cast<std::int64_t>(r.nameOffset);
    if (r.direction == 's') {
      if (group.list.sent.size() < kSentEntries) group.list.sent.push_back(position);
    } else if (group.list.received.size() < kReceivedEntries) {
      group.list.received.push_back(position);
    }
  }
}

// The rows of every group: its address on the first, then a received and a
// sent name side by side, each read again from its position.
void WriteGroups(TextWriter& out, const std::vector<Group>& groups, const std::string& scratchName) {
  std::string name;
  TextReader names(kNameReaderBytes);
  names.Open(scratchName);
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const GroupList& list = groups[g].list;
    const std::size_t lines = list.received.size() > list.sent.size() ? list.received.size() : list.sent.size();
    for (std::size_t k = 0; k < lines; ++k) {
      if (k == 0) {
        Printf(out, kGroupAddress, groups[g].row->address.c_str());
      } else {
        Printf(out, kNoAddress);
      }
      Printf(out, kReceivedCell, NameAt(names, list.received, k, name));
      Printf(out, kSentCell, NameAt(names, list.sent, k, name));
    }
    if (lines > 0 && g + 1 < groups.size()) WriteFrame(out, FrameKind::kSeparator);
  }
}

}  // namespace

void WriteFilesReport(const SessionTable& table, bool noEchoFiles, const std::string& scratchName,
                      const MaskTable& filesNoScan, TextWriter& out) {
  WriteFrame(out, FrameKind::kTop);
  Printf(out, kTitle);
  WriteFrame(out, FrameKind::kSeparator);

  // A scratch file that cannot be read has no records: the empty table.
  TextReader scratch;
  if (scratch.Open(scratchName)) {
    const RecordIndex index = IndexRecords(scratch);
    Groups groups;
    FormGroups(table, index, groups);
    FillLists(scratch, index, noEchoFiles, filesNoScan, groups);
    WriteGroups(out, groups.groups, scratchName);
  }
  WriteFrame(out, FrameKind::kBottom);
}

}  // namespace quorvane
