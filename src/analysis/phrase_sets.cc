/*
 * Supplies the phrases of either language as a constant table indexed by PhraseRole. The Russian
 * texts are first turned into CP866 bytes, and their table then holds views of those bytes.
 * Position alone ties a phrase to its role, so a new role needs an entry at the same place in both
 * tables.
 */
#include "analysis/phrase_sets.h"

#include "base/cp866.h"

namespace quorvane {
namespace {

// These constants hold the bytes that kRussian views, so they must live as long as it does.
constexpr auto kRuIncoming = Cp866("Входящий звонок: CONNECT");
constexpr auto kRuOutgoing = Cp866("Исходящий звонок: CONNECT");
// Both spaces belong to the phrase: a match begins at the column of the first.
constexpr auto kRuUsing = Cp866(" использует ");
constexpr auto kRuBytes = Cp866("байт ");
constexpr auto kRuHandshake = Cp866("Рукопожатие не удалось осуществить");
constexpr auto kRuHuman = Cp866("Звонок пользователя BBS.");
// Differs from the next phrase only in the last digit, so their prepared four-byte heads are equal
// and only the full text separates them.
constexpr auto kRuErrorlevel2 = Cp866("Возврат в T-Mail с кодом 2");
constexpr auto kRuErrorlevel0 = Cp866("Возврат в T-Mail с кодом 0");
constexpr auto kRuCancelled = Cp866("прерван на позиции");
constexpr auto kRuProtected = Cp866("Сессия защищена паролем");
constexpr auto kRuBadPassword = Cp866("Несовпадение паролей:");
constexpr auto kRuEnterTerminal = Cp866("Вход в эмулятор терминала");
constexpr auto kRuLeaveTerminal = Cp866("Выход из эмулятора терминала");

// In role order.
constexpr LogPatternSet kEnglish{{
    "Incoming call: CONNECT",
    "Outgoing call: CONNECT",
    " using ",
    "bytes ",
    "Handshake failure",
    "Human caller.",
    "Returned to T-Mail with errorlevel 2",
    "Returned to T-Mail with errorlevel 0",
    "cancelled at pos",
    "Password protected session",
    "Password mismatch:",
    "Bad password:",
    "Entering terminal emulator",
    "Leaving terminal emulator",
}};

// The Russian T-Mail keeps the English text of the mismatch message.
constexpr LogPatternSet kRussian{{
    kRuIncoming.view(),
    kRuOutgoing.view(),
    kRuUsing.view(),
    kRuBytes.view(),
    kRuHandshake.view(),
    kRuHuman.view(),
    kRuErrorlevel2.view(),
    kRuErrorlevel0.view(),
    kRuCancelled.view(),
    kRuProtected.view(),
    "Password mismatch:",
    kRuBadPassword.view(),
    kRuEnterTerminal.view(),
    kRuLeaveTerminal.view(),
}};

}  // namespace

// Both sets are static, so a caller may keep the address, as LanguageCheck does.
const LogPatternSet& EnglishPhrases() { return kEnglish; }
const LogPatternSet& RussianPhrases() { return kRussian; }
const LogPatternSet& SelectPhraseSet(bool russian) { return russian ? kRussian : kEnglish; }

}  // namespace quorvane
