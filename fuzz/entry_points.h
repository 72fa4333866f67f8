// What each fuzz target feeds its input through. The libFuzzer targets call
// these for every input; the test suite calls them for every kept finding,
// so a fixed fault stays fixed. Each returns an empty text when the input
// was handled soundly, or what went wrong (sanitizer faults stop the process
// on their own).
#pragma once

#include <string>
#include <string_view>

namespace quorvane::fuzz {

// The bytes as a T-Mail log, through a whole run: the window filter, the
// analysis with its parsers, the transfer capture, the report phases. Byte 5
// of the log (a separator the analysis never reads) picks the options, the
// configuration, the log's name and a period from the log's first day, so
// every mutation can reach every mode.
std::string FeedLogRun(std::string_view log);

// The bytes as a configuration file, through both passes, then the cost
// calculation and report with the tariff rows and night window it gave.
std::string FeedConfig(std::string_view config);

// The bytes as a Max BBS log, matched against a small fixed session table.
std::string FeedBbsLog(std::string_view bbsLog);

// The bytes as the transfer scratch file, through the statistics pass and
// the files report.
std::string FeedScratch(std::string_view scratch);

// The bytes as command-line arguments, one a line: the pre-scan, the option
// pass, the defaults and checks, and the date and time parsers on each.
std::string FeedOptions(std::string_view arguments);

// The bytes after the first two as a log to be packed, split into its old
// part and the new log on a day the first two bytes pick (the day of the
// month, then the month and the days kept): the two parts together must be
// the log's whole lines, and the old part must end at a line end.
std::string FeedPackSplit(std::string_view input);

// A mask, a line end and a name, through the mask match.
std::string FeedMask(std::string_view maskAndName);

// The bytes through the byte scans on every vector path the processor has,
// each compared with the plain path: the pair scan of the line analysis
// (its first bytes name the pairs) and the line screen of the reader.
std::string FeedScanPaths(std::string_view bytes);

}  // namespace quorvane::fuzz
