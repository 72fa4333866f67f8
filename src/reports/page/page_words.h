// The words that the day page and the period page share, CP866 like every
// text of the program: the title, the figure tiles, the summary and cost
// tables. Each page keeps the words that only it says.
#pragma once

#include <string_view>

namespace quorvane {

struct PageWords {
  std::string_view lang, title, line, made;
  std::string_view tileIn, tileOut, tileHandshake, tileHuman, tileReceived, tileSent, tileCost;
  std::string_view summary, cost;
  std::string_view address, received, sent, totalTime, costIn, costOut, timeIn, timeOut, bytes;
};

// The words of the configuration's language (@RUS or not).
const PageWords& PageWordsIn(bool russian);

}  // namespace quorvane
