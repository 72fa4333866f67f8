/*
 * Holds two constant tables of page words, one English and one Russian, and hands out one of them
 * by the language flag. The Russian words are converted to CP866 first and the table then refers
 * to them, so both tables can be written to a page in the same way, through the CP866 functions.
 */
#include "reports/page/page_words.h"

#include "base/cp866.h"

namespace quorvane {
namespace {

// The designators must follow the order of the fields in PageWords. A field left out still
// compiles and is an empty view, so a new word has to be added to both tables.
constexpr PageWords kEnglish = {
    .lang = "en",
    .title = "Line statistics",
    .line = "Line",
    .made = "Made",
    .tileIn = "mail sessions in",
    .tileOut = "mail sessions out",
    .tileHandshake = "handshake failures",
    .tileHuman = "human callers (BBS)",
    .tileReceived = "bytes received",
    .tileSent = "bytes sent",
    .tileCost = "total cost",
    .summary = "Summary by address",
    .cost = "Cost",
    .address = "Address",
    .received = "Received",
    .sent = "Sent",
    .totalTime = "Total time",
    .costIn = "Cost in",
    .costOut = "Cost out",
    .timeIn = "Time in",
    .timeOut = "Time out",
    .bytes = "bytes",
};

// PageWords holds only views, so the converted bytes need named constants that live as long as the
// table.
constexpr auto kRuTitle = Cp866("Статистика линии");
constexpr auto kRuLine = Cp866("Линия");
constexpr auto kRuMade = Cp866("Сделано");
constexpr auto kRuTileIn = Cp866("входящих сессий");
constexpr auto kRuTileOut = Cp866("исходящих сессий");
constexpr auto kRuTileHandshake = Cp866("сбоев handshake");
constexpr auto kRuTileHuman = Cp866("звонков людей (BBS)");
constexpr auto kRuTileReceived = Cp866("байт принято");
constexpr auto kRuTileSent = Cp866("байт передано");
constexpr auto kRuTileCost = Cp866("общая стоимость");
constexpr auto kRuSummary = Cp866("Итоги по адресам");
constexpr auto kRuCost = Cp866("Стоимость");
constexpr auto kRuAddress = Cp866("Адрес");
constexpr auto kRuReceived = Cp866("Принято");
constexpr auto kRuSent = Cp866("Передано");
constexpr auto kRuTotalTime = Cp866("Общее время");
constexpr auto kRuCostIn = Cp866("Стоимость вход.");
constexpr auto kRuCostOut = Cp866("Стоимость исход.");
constexpr auto kRuTimeIn = Cp866("Время вход.");
constexpr auto kRuTimeOut = Cp866("Время исход.");
constexpr auto kRuBytes = Cp866("байт");

constexpr PageWords kRussian = {
    .lang = "ru",
    .title = kRuTitle,
    .line = kRuLine,
    .made = kRuMade,
    .tileIn = kRuTileIn,
    .tileOut = kRuTileOut,
    .tileHandshake = kRuTileHandshake,
    .tileHuman = kRuTileHuman,
    .tileReceived = kRuTileReceived,
    .tileSent = kRuTileSent,
    .tileCost = kRuTileCost,
    .summary = kRuSummary,
    .cost = kRuCost,
    .address = kRuAddress,
    .received = kRuReceived,
    .sent = kRuSent,
    .totalTime = kRuTotalTime,
    .costIn = kRuCostIn,
    .costOut = kRuCostOut,
    .timeIn = kRuTimeIn,
    .timeOut = kRuTimeOut,
    .bytes = kRuBytes,
};

}  // namespace

// The reference is to a constant with static lifetime, so a caller may keep it for the whole run.
const PageWords& PageWordsIn(bool russian) { return russian ? kRussian : kEnglish; }

}  // namespace quorvane
