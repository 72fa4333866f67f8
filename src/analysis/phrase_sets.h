// The T-Mail phrases the analyser recognises, in English and in Russian, and
// the Max BBS phrases. All comparisons are byte for byte in CP866.
#pragma once

#include <string_view>

namespace quorvane {

enum class PhraseRole {
  kIncomingCall,
  kOutgoingCall,
  kUsingWord,
  kBytesWord,
  kHandshakeFailure,
  kHumanCaller,
  kErrorlevel2,
  kErrorlevel0,
  kCancelledAtPos,
  kPasswordProtected,
  kPasswordMismatch,
  kBadPassword,
  kEnterTerminal,
  kLeaveTerminal,
};
inline constexpr int kPhraseRoles = 14;

struct LogPatternSet {
  std::string_view phrases[kPhraseRoles];
  std::string_view operator[](PhraseRole role) const { return phrases[static_cast<int>(role)]; }
};

const LogPatternSet& EnglishPhrases();
const LogPatternSet& RussianPhrases();

// The set in force for the whole run: Russian when `russian`, else English.
const LogPatternSet& SelectPhraseSet(bool russian);

// The Max BBS log phrases; never switched by the language.
struct BbsPatternSet {
  std::string_view bbsBegin = "MAX  Begin,";
  std::string_view bbsConnected = "MAX  Connected at ";
  std::string_view bbsCalling = "calling";
  std::string_view bbsDropped = "MAX  Caller dropped carrier";
  std::string_view bbsEnd = "MAX  End,";
  std::string_view bbsBadPassword = "MAX  Bad pwd ";
  std::string_view bbsCps = "MAX  CPS:";
  std::string_view bbsDownload = "MAX  DL-";
  std::string_view bbsUpload = "MAX  UL-";
};
inline constexpr BbsPatternSet kBbsPhrases{};

// Markers that are the same in both languages.
inline constexpr char kSummaryMark = '\xFE';  // column 15 of a session summary line
inline constexpr std::string_view kSentMarks[] = {"JS-", "HS-", "ZS-", "XS"};
inline constexpr std::string_view kReceivedMarks[] = {"JR-", "HR-", "ZR-", "XR"};
// A scratch-file record: its row number, its address between two of these
// marks, then the direction mark.
inline constexpr char kRecordAddressMark = '\xDB';  // █
inline constexpr std::string_view kSentRecordMark = "~s~";
inline constexpr std::string_view kReceivedRecordMark = "~r~";

}  // namespace quorvane
