/*
 * Prints the two help texts: the classic Russian one, held as CP866 pieces in two halves with an
 * optional key wait between them, and the short English usage. The pieces are constants put in
 * order by two arrays, so a new piece is printed only once it is added to one of them.
 */
#include "driver/help.h"

#include "base/cp866.h"
#include "platform/console.h"

namespace quorvane {
namespace {

// The "c" before "уникальным" in the +F line is the Latin letter, as it has
// always been printed.
// clang-format off
constexpr auto kHelp1 = Cp866("\nSome help:");
// The leading line feed ends the "Some help:" line, which has none of its own.
constexpr auto kHelp2 = Cp866("\nquorvane.exe Infile [/d=Date] [/t=Time] [/c=Period] [command]\n\n");
constexpr auto kHelp3 = Cp866(" Где параметры Date & Time могут быть:\n");
// This heading and the four examples below form a table of two columns lined up with spaces, so a
// changed example needs its padding adjusted.
constexpr auto kHelp4 = Cp866("    Date                           Time\n");
// On the date side "auto" means yesterday, not today.
constexpr auto kHelp5 = Cp866("/d=auto                        /t=auto\n");
// A start hour later than the end hour makes a night: this window begins on 1 March at 23:00 and
// ends on 2 March at 08:00.
constexpr auto kHelp6 = Cp866("/d=01.03                       /t=23:00-08:00\n");
constexpr auto kHelp7 = Cp866("/d=auto                        /t=23:00-08:00\n");
constexpr auto kHelp8 = Cp866("/d=01.03                       /t=auto\n\n");
// These defaults are the ones ApplyDefaultsAndCheck fills in, so the text and that function must
// change together.
constexpr auto kHelp9 = Cp866("Вы можете использовать кворвейн без параметров /d и /t. \nВ этом случае будет анализироваться текущий день с 00 по 23:59.\n");
constexpr auto kHelp10 = Cp866("Пропуск только параметра /t равносилен его значению \"auto\".\n");
// Today is filled in only when neither day nor month was read.
constexpr auto kHelp11 = Cp866("Пропуск только параметра /d равносилен указанию текущего дня.\n\n");
// Has to stay the last piece of the first half, since the key wait follows it directly.
constexpr auto kHelp12 = Cp866("Press any Key for more info...\n");
// Only three characters after "/c=" are read, so "/c=1200" counts as 120 seconds.
constexpr auto kHelp13 = Cp866("\nPeriod - минимальное разрешенное время между сессииями с одним адресом. \n(в секундах)");
constexpr auto kHelp14 = Cp866("(/c=120)\n\n");
constexpr auto kHelp15 = Cp866("Допустимые команды:\n\n");
// Letter case does not matter to the option parser, so "+F" here and "+f" in the next entry are
// the same word.
constexpr auto kHelp16 = Cp866("+F     - вырезает из лога в отдельный файл c уникальным именем всю информацию \n         на указанный период.\n");
// Both forms set the same cut mode, 1 for the plain one and 2 for this one, so the later argument
// wins.
constexpr auto kHelp17 = Cp866("+f(-s) - вырезает информацию, но не делает файлы статистики.\n");
constexpr auto kHelp18 = Cp866("+l     - добавляет в статистику информацию о строках коннектов и типах мейлеров\n         каждой сессии.\n");
// The plain form puts the data into the main statistics; this one sets the own-file mode instead.
constexpr auto kHelp19 = Cp866("+l(-s) - делает отдельный файл со строками коннектов и типами мейлеров в \n         добавление к статистике.\n");
constexpr auto kHelp20 = Cp866("+a     - добавляет в статистику информацию о принятых и переданных файлах.\n");
constexpr auto kHelp21 = Cp866("+a(-s) - делает отдельный файл с информацией о принятых и переданых файлах в\n         добавление к статистике.\n");
constexpr auto kHelp22 = Cp866("+b     - создает дополнительный файл со статистикой только пользователей ББС.\n");
constexpr auto kHelp23 = Cp866("+b(-s) - в общей статистике пользователи ББС заменяются ключевыми словами и \n         информация о них остается только в отдельном файле.\n");
// A plain switch with no "(-s)" form; no option in this list turns the chart on again.
constexpr auto kHelp24 = Cp866("-g     - не включает в статистику гистограмму (график занятости).\n");
constexpr auto kHelp25 = Cp866("line3  - Режим \"многолинейки\". Файл статистики для каждой линии имеет \n         уникальное имя. В данном случае для линии 3\n");
// clang-format on

constexpr std::string_view kFirstHalf[] = {kHelp1, kHelp2, kHelp3, kHelp4,  kHelp5,  kHelp6,
                                           kHelp7, kHelp8, kHelp9, kHelp10, kHelp11, kHelp12};
// Starts with the piece on the period, which opens with a line feed to stand clear of the prompt.
constexpr std::string_view kSecondHalf[] = {kHelp13, kHelp14, kHelp15, kHelp16, kHelp17, kHelp18, kHelp19,
                                            kHelp20, kHelp21, kHelp22, kHelp23, kHelp24, kHelp25};

// The short usage of "--help", in English, for a Unix user.
constexpr std::string_view kUsage =
    "Usage: quorvane LOG [/d=DATE] [/t=TIME] [/c=SECONDS] [COMMAND ...]\n"
    "Statistics of one day (or a window over midnight) of a T-Mail log.\n"
    "LOG is the mailer's log, plain or gzip-compressed; - reads standard input.\n"
    "\n"
    "  /d=DD.MM         the day to analyse (default today); /d=auto is yesterday\n"
    "  /d=FROM-TO       a period of days, FROM and TO each DD.MM or auto\n"
    "  /d=week          the seven days that end yesterday; /d=month: yesterday's\n"
    "                   month through yesterday (the month before on the 1st)\n"
    "  /t=HH:MM-HH:MM   the hours to analyse (default the whole day, /t=auto);\n"
    "                   a start later than the end runs over midnight\n"
    "  /c=SECONDS       mark a call at most SECONDS after the last one as a\n"
    "                   crash poll (0 to 999; default 0, off)\n"
    "  +f               also cut the window's lines out into a file of their own\n"
    "  +f(-s)           only cut the lines out, no statistics\n"
    "  +l, +l(-s)       connect strings and mailers: into the statistic file,\n"
    "                   or into a file of their own\n"
    "  +a, +a(-s)       files received and sent per address, likewise\n"
    "  +b, +b(-s)       an extra file of the BBS users; (-s) also hides them in\n"
    "                   the main statistics\n"
    "  +e               also write the sessions as CSV (logdata.csv)\n"
    "  +h               also write the day as a web page (logdata.html)\n"
    "  -g               leave the load chart out\n"
    "  lineN            multi-line mode for line N (1 to 99)\n"
    "  /?               the classic help text (waits for a key)\n"
    "  --help           this text;  --version: the version line\n"
    "\n"
    "Configuration (quorvane.cfg, quorvaN.cfg for lineN), one keyword a line:\n"
    "  LogFile, @RUS/@ENG, String (default options), PauseHelp, Define_N, N_Name,\n"
    "  N_Cycle, ShredDir, TmpDir, Cost, NightTime, FilesEcho, FilesNoScan,\n"
    "  FilesKill, CrashCheck, BBSType, BBSLog, PackDay, PackLog, @ZIP/@ARJ/@RAR,\n"
    "  ReportFormat DOS|UNIX (UNIX: text reports in UTF-8 with LF line ends).\n"
    "\n"
    "The reports go to the current directory (logdata.mlx and others). Status 31\n"
    "when the run reached its end, 1 after an error stop; lines that begin\n"
    "\"Error\" or \"Warning: \" on standard output tell what went wrong.\n"
    "See man quorvane, and the manual, for everything else.\n";

}  // namespace

// Flushes at the end so that the whole text is out when the call returns.
void ShowUsage(Console& console) {
  console.Out(kUsage);
  console.Flush();
}

// With the pause off, the "Press any Key" line is still printed, because it belongs to the first
// half; only the flush and the wait are left out.
void ShowHelp(Console& console, bool pauseHelpOff) {
  for (std::string_view text : kFirstHalf) console.Out(text);
  if (!pauseHelpOff) {
    // "Press any Key" must be on the screen before the wait.
    console.Flush();
    console.WaitKey();
  }
  for (std::string_view text : kSecondHalf) console.Out(text);
}

}  // namespace quorvane
