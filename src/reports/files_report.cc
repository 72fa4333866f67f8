#include "reports/files_report.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analysis/phrase_sets.h"
#include "base/cp866.h"
#include "base/format.h"
#include "base/mask_set.h"
#include "base/text_fields.h"
#include "platform/text_file.h"
#include "reports/report_frame.h"

namespace quorvane {
namespace {

constexpr std::size_t kSentEntries = 430;
constexpr std::size_t kReceivedEntries = 429;
constexpr std::size_t kNameCellChars = 25;
// A name is read again from its position in the scratch file. Each list
// has a reader of its own, through a small buffer: a list's positions rise,
// mostly a record apart, so most names are found in the buffer, while a
// jump far away costs little to read.
constexpr std::size_t kNameReaderBytes = 4096;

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

// The masks whose names the report leaves out.
MaskSet HidingMasks(bool noEchoFiles, const MaskTable& filesNoScan) {
  MaskSet masks;
  if (noEchoFiles) {
    for (std::string_view mask : kEchoMasks) masks.Add(mask);
  }
  // Every slot counts, the unfilled ones too: an empty mask hides only the
  // empty name.
  for (const std::string& mask : filesNoScan.masks) masks.Add(mask);
  return masks;
}

bool Hidden(std::string_view name, const MaskSet& hiding, std::string& upper) {
  upper.assign(name);
  UpperCaseAscii(upper);
  return hiding.Matches(upper);
}

// The positions of a list's names in the scratch file, in rising order,
// each kept as its distance from the one before in groups of 7 bits (the
// lowest first; the high bit says that another follows): a group's records
// mostly lie close together, so most positions take a byte or two, and the
// lists of a full table stay small however long the scratch file is.
class PositionList {
 public:
  std::size_t size() const { return count_; }
  // Appends while the list has fewer than `room` positions.
  void Append(std::int64_t position, std::size_t room) {
    if (count_ >= room) return;
    auto distance = static_cast<std::uint64_t>(position - last_);
    for (; distance >= 0x80; distance >>= 7) bytes_.push_back(static_cast<std::uint8_t>(distance | 0x80));
    bytes_.push_back(static_cast<std::uint8_t>(distance));
    last_ = position;
    ++count_;
  }
  // Reads the list in order.
  class Cursor {
   public:
    explicit Cursor(const PositionList& list) : list_(list) {}
    // The next position, or -1 past the list's end.
    std::int64_t Next() {
      if (index_ >= list_.count_) return -1;
      std::uint64_t distance = 0;
      for (unsigned shift = 0;; shift += 7) {
        const std::uint8_t b = list_.bytes_[byte_++];
        distance |= std::uint64_t{b & 0x7Fu} << shift;
        if ((b & 0x80) == 0) break;
      }
      ++index_;
      position_ += static_cast<std::int64_t>(distance);
      return position_;
    }

   private:
    const PositionList& list_;
    std::size_t byte_ = 0;
    std::size_t index_ = 0;
    std::int64_t position_ = 0;
  };

 private:
  std::vector<std::uint8_t> bytes_;
  std::int64_t last_ = 0;
  std::size_t count_ = 0;
};

// The name at `position` (none below 0), read again up to its first blank
// or the record's end and cut to the cell.
const char* NameAt(TextReader& scratch, std::int64_t position, std::string& buffer) {
  buffer.clear();
  if (position < 0 || !scratch.Seek(position)) return buffer.c_str();
  while (buffer.size() < kNameCellChars) {
    const int c = scratch.ReadChar();
    if (c < 0 || EndsName(static_cast<char>(c))) break;
    buffer.push_back(static_cast<char>(c));
  }
  return buffer.c_str();
}

struct GroupList {
  PositionList received;
  PositionList sent;
};

struct Group {
  const SessionRecord* row;
  GroupList list;
};

// The groups and, by the row's address, the group of each.
struct Groups {
  std::vector<Group> groups;
  std::unordered_map<std::string_view, std::size_t> of;
};

// One pass over the records. The first record of every distinct address
// among the named rows starts a group; a record naming no row of the table
// starts none. A record goes to the group whose address equals the address
// text it carries once that group has started, so a group takes no record
// before its first. Nothing is kept per record: the memory is the groups'
// lists, however many transfers the window has.
void GatherGroups(TextReader& scratch, const SessionTable& table, bool noEchoFiles, const MaskTable& filesNoScan,
                  Groups& g) {
  const MaskSet hiding = HidingMasks(noEchoFiles, filesNoScan);
  std::string upper;
  std::string_view record;
  for (std::int64_t start = scratch.Position(); scratch.ReadLine(&record); start = scratch.Position()) {
    const int rowNumber = FieldNumber(record, 1, 4);
    if (rowNumber >= 0 && rowNumber < kSessionRows) {
      const SessionRecord& row = table.rows[static_cast<std::size_t>(rowNumber)];
      if (g.of.emplace(row.address.view(), g.groups.size()).second) g.groups.push_back({&row, {}});
    }
    const Record r = Parse(UpToZero(WithoutLineEnd(record)));
    if (r.direction == 0) continue;
    const auto found = g.of.find(r.address);
    if (found == g.of.end()) continue;
    GroupList& list = g.groups[found->second].list;
    if (Hidden(r.name, hiding, upper)) continue;
    const std::int64_t position = start + static_cast<std::int64_t>(r.nameOffset);
    if (r.direction == 's') {
      list.sent.Append(position, kSentEntries);
    } else {
      list.received.Append(position, kReceivedEntries);
    }
  }
}

// Every line of every group in order: the group, the line's number in it
// and its received and sent names, each read again from its position. A
// group without names has no line.
template <class Line>
void VisitLines(const std::vector<Group>& groups, const ScratchRecords& scratchRecords, Line line) {
  std::string received;
  std::string sent;
  TextReader receivedNames(kNameReaderBytes);
  TextReader sentNames(kNameReaderBytes);
  OpenScratchRecords(receivedNames, scratchRecords);
  OpenScratchRecords(sentNames, scratchRecords);
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const GroupList& list = groups[g].list;
    const std::size_t lines = list.received.size() > list.sent.size() ? list.received.size() : list.sent.size();
    PositionList::Cursor receivedAt(list.received);
    PositionList::Cursor sentAt(list.sent);
    for (std::size_t k = 0; k < lines; ++k)
      line(g, k, NameAt(receivedNames, receivedAt.Next(), received), NameAt(sentNames, sentAt.Next(), sent));
  }
}

// The groups of the scratch file's records; none when it cannot be read.
bool Gather(const SessionTable& table, bool noEchoFiles, const ScratchRecords& scratchRecords,
            const MaskTable& filesNoScan, Groups& groups) {
  TextReader scratch;
  if (!OpenScratchRecords(scratch, scratchRecords)) return false;
  GatherGroups(scratch, table, noEchoFiles, filesNoScan, groups);
  return true;
}

}  // namespace

void WriteFilesReport(const SessionTable& table, bool noEchoFiles, const ScratchRecords& scratchRecords,
                      const MaskTable& filesNoScan, TextWriter& out) {
  WriteFrame(out, FrameKind::kTop);
  Printf(out, kTitle);
  WriteFrame(out, FrameKind::kSeparator);

  // A scratch file that cannot be read has no records: the empty table.
  Groups groups;
  if (Gather(table, noEchoFiles, scratchRecords, filesNoScan, groups)) {
    const std::vector<Group>& all = groups.groups;
    std::size_t printed = all.size();  // the group of the last line printed
    VisitLines(all, scratchRecords, [&](std::size_t g, std::size_t k, const char* received, const char* sent) {
      // The rule between groups follows a group that printed a line.
      if (k == 0 && printed != all.size() && printed != g) WriteFrame(out, FrameKind::kSeparator);
      printed = g;
      if (k == 0) {
        Printf(out, kGroupAddress, all[g].row->address.c_str());
      } else {
        Printf(out, kNoAddress);
      }
      Printf(out, kReceivedCell, received);
      Printf(out, kSentCell, sent);
    });
    if (printed != all.size() && printed + 1 < all.size()) WriteFrame(out, FrameKind::kSeparator);
  }
  WriteFrame(out, FrameKind::kBottom);
}

std::vector<AddressFiles> CollectFilesReport(const SessionTable& table, bool noEchoFiles,
                                             const ScratchRecords& scratchRecords, const MaskTable& filesNoScan) {
  std::vector<AddressFiles> files;
  Groups groups;
  if (!Gather(table, noEchoFiles, scratchRecords, filesNoScan, groups)) return files;
  VisitLines(groups.groups, scratchRecords, [&](std::size_t g, std::size_t k, const char* received, const char* sent) {
    if (k == 0) {
      const SessionRecord& row = *groups.groups[g].row;
      files.push_back({std::string(row.address.view()), row.sessionType, {}});
    }
    files.back().lines.push_back({received, sent});
  });
  return files;
}

}  // namespace quorvane
