/*
 * Writes the markup that frames a page, each call appending its piece to the caller's string. That
 * string is the only state, so the calls must come in document order: AppendPageStart leaves the
 * main element open for the header and sections, AppendTableStart leaves the table body open for
 * the caller's rows, and the matching end calls close them. Arguments named Html go in verbatim
 * and must be escaped already, while the Cp866 ones pass through AppendHtmlCp866. Class names tie
 * the parts together: kStyle colours and aligns by them, and kScript finds its tables by
 * "sortable".
 */
#include "reports/page/html_page.h"

#include "reports/page/html_text.h"

namespace quorvane {
namespace {

// The colours of the session kinds are named once, for the timeline and the
// legend alike; the dark scheme only changes the ground and the ink.
constexpr std::string_view kStyle = R"(
:root{color-scheme:light dark;--bg:#fff;--ink:#1b1f24;--mute:#59636e;--rule:#d0d7de;--tile:#f6f8fa;--band:#f3f5f7;
--in:#2f7fd8;--out:#2da44e;--hs:#cf222e;--bbs:#a371f7;--term:#bf8700;--proc:#8c959f;--unend:#e16f24;--slot:#2f7fd8}
@media (prefers-color-scheme:dark){:root{--bg:#0d1117;--ink:#e6edf3;--mute:#8d96a0;--rule:#30363d;--tile:#161b22;
--band:#161b22;--in:#58a6ff;--out:#3fb950;--hs:#f85149;--bbs:#bc8cff;--term:#d29922;--proc:#6e7681;--unend:#f0883e;
--slot:#58a6ff}}
*{box-sizing:border-box}
body{margin:0;background:var(--bg);color:var(--ink);font:14px/1.45 system-ui,-apple-system,"Segoe UI",Roboto,
"DejaVu Sans",sans-serif}
main{max-width:1240px;margin:0 auto;padding:16px 20px 40px}
h1{font-size:22px;margin:0 0 4px}h2{font-size:17px;margin:28px 0 8px}
.meta{color:var(--mute);margin:0}
.tiles{display:grid;grid-template-columns:repeat(auto-fill,minmax(140px,1fr));gap:10px;margin:18px 0 0;padding:0;
list-style:none}
.tiles li{background:var(--tile);border:1px solid var(--rule);border-radius:6px;padding:8px 12px}
.tiles b{display:block;font-size:20px;font-variant-numeric:tabular-nums}.tiles span{color:var(--mute);font-size:12px}
svg{display:block;width:100%;height:auto;background:var(--band);border-radius:6px}
svg text{fill:var(--mute);font-size:11px;text-anchor:middle}svg .pct{text-anchor:end}
svg line{stroke:var(--rule);stroke-width:1}
.timeline .in{fill:var(--in)}.timeline .out{fill:var(--out)}.timeline .hs{fill:var(--hs)}
.timeline .bbs{fill:var(--bbs)}.timeline .term{fill:var(--term)}.timeline .proc{fill:var(--proc)}
.timeline .unend{fill:var(--unend)}
.key.in{color:var(--in)}.key.out{color:var(--out)}.key.hs{color:var(--hs)}.key.bbs{color:var(--bbs)}
.key.term{color:var(--term)}.key.proc{color:var(--proc)}.key.unend{color:var(--unend)}
.timeline .crash{stroke:var(--ink);stroke-width:1.5}.crash-mark{fill:var(--hs)}
.slot{fill:var(--slot)}
.day{fill:var(--slot)}.days.bytes .day{fill:var(--out)}.day.missing{fill:var(--hs)}
.cell{fill:var(--slot)}.heat-missing{fill:var(--rule)}.period-days td+td{text-align:right}
.period-days td.missing{color:var(--hs);text-align:left}
.legend{display:flex;flex-wrap:wrap;gap:4px 16px;margin:6px 0 0;padding:0;list-style:none;color:var(--mute);
font-size:12px}
.key{margin-right:4px}
.k::before{content:"\25A0\00A0"}.k.in::before{color:var(--in)}.k.out::before{color:var(--out)}
.k.hs::before{color:var(--hs)}.k.bbs::before{color:var(--bbs)}.k.term::before{color:var(--term)}
.k.proc::before{color:var(--proc)}.k.unend::before{color:var(--unend)}
.legend .mark{color:var(--hs);font-weight:bold;margin-right:5px}
table{border-collapse:collapse;width:100%;font-variant-numeric:tabular-nums;font-size:13px}
caption{text-align:left;color:var(--mute);padding:0 0 4px}
th,td{padding:3px 8px;border-bottom:1px solid var(--rule);text-align:left;white-space:nowrap}
th{background:var(--tile);position:sticky;top:0}th.n{text-align:right}
.sessions td:nth-last-child(-n+4):not(:last-child),.summary td+td,.bbs td+td,.cost td+td{text-align:right}
tfoot td{font-weight:bold;border-top:2px solid var(--rule)}.files tr.first td{border-top:2px solid var(--rule)}
.sortable th{cursor:pointer}
.wrap{overflow-x:auto}
.empty{padding:14px;background:var(--tile);border:1px solid var(--rule);border-radius:6px}
@media print{@page{size:A4;margin:12mm}:root{--bg:#fff;--ink:#000;--mute:#333;--rule:#bbb;--tile:#fff;--band:#fff}
body{font-size:10px}main{max-width:none;padding:0}h2{break-after:avoid}table{font-size:9px}
th{position:static}th,td{padding:1px 4px}.wrap{overflow:visible}svg,tr,.tiles li{break-inside:avoid}}
)";

// Sorts a table's body by the clicked column: amounts as numbers, the
// rest as text; a second click turns the order round.
constexpr std::string_view kScript = R"(
document.querySelectorAll("table.sortable").forEach(function(t){
t.querySelectorAll("th").forEach(function(th,i){th.addEventListener("click",function(){
var b=t.tBodies[0],r=Array.prototype.slice.call(b.rows),d=th.dataset.d==="1"?-1:1;th.dataset.d=d===1?"1":"0";
var v=function(x){var c=x.cells[i];return c?c.textContent:"";};
var n=function(s){var f=parseFloat(s.replace(/:/g,""));return isNaN(f)?null:f;};
r.sort(function(a,c){var p=v(a),q=v(c),x=n(p),y=n(q);
if(x!==null&&y!==null)return (x-y)*d;return p.localeCompare(q)*d;});
r.forEach(function(x){b.appendChild(x);});});});});
)";

}  // namespace

// The language tag goes into a quoted attribute without escaping, so it has to be a plain tag and
// not text from a log.
void AppendPageStart(std::string& out, std::string_view lang, std::string_view titleHtml) {
  out.append("<!DOCTYPE html>\n<html lang=\"");
  out.append(lang);
  // The policy has to admit inline style and script, because both are embedded in the page; with
  // default-src 'none' alone the browser would drop the style sheet and the sorting. A font, style
  // sheet or picture given by its address would be blocked; pictures pass only as data: URLs.
  out.append(
      "\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      // Nothing may be fetched, whatever the page holds.
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'; "
      "script-src 'unsafe-inline'; img-src data:\">\n<title>");
  // A title element takes text and character references only, so nested tags in titleHtml would
  // show literally in the browser's tab.
  out.append(titleHtml);
  out.append("</title>\n<style>");
  out.append(kStyle);
  out.append("</style>\n</head>\n<body>\n<main>\n");
}

void AppendPageHeader(std::string& out, std::string_view titleHtml, std::string_view madeCp866,
                      std::string_view madeAtCp866, std::string_view versionCp866) {
  out.append("<header>\n<h1>");
  out.append(titleHtml);
  out.append("</h1>\n<p class=\"meta\">");
  AppendHtmlCp866(out, madeCp866);
  // The moment of making is the one part two runs on the same log differ in.
  out.append(" <time class=\"made\">");
  AppendHtmlCp866(out, madeAtCp866);
  out.append("</time> &middot; <span class=\"version\">");
  AppendHtmlCp866(out, versionCp866);
  out.append("</span></p>\n</header>\n");
}

// The script looks for its tables as soon as it is parsed, so it has to follow them; moved into
// the head it would find none and no header would react.
void AppendPageEnd(std::string& out) {
  out.append("</main>\n<script>");
  out.append(kScript);
  out.append("</script>\n</body>\n</html>\n");
}

// The id is written unescaped and must be unique on the page. The section stays open until
// AppendSectionEnd.
void AppendSectionStart(std::string& out, std::string_view id, std::string_view headingHtml) {
  out.append("<section id=\"");
  out.append(id);
  out.append("\">\n<h2>");
  out.append(headingHtml);
  out.append("</h2>\n");
}

void AppendSectionEnd(std::string& out) { out.append("</section>\n"); }

// With three headers and numeric "011" the first header is plain and the other two are set to the
// right; columns past the end of numeric count as text. This marks header cells only: body cells
// are aligned by the rules in kStyle for each table class, so a new kind of table with amounts
// needs a rule there too.
void AppendTableStart(std::string& out, std::string_view cssClass, bool sortable,
                      std::initializer_list<std::string_view> headersHtml, std::string_view numeric) {
  // The wrapper lets a wide table scroll sideways by itself instead of widening the page;
  // AppendTableEnd closes it together with the table.
  out.append("<div class=\"wrap\"><table class=\"");
  out.append(cssClass);
  if (sortable) out.append(" sortable");
  out.append("\">\n<thead><tr>");
  std::size_t column = 0;
  for (const std::string_view header : headersHtml) {
    // The length is tested first, since numeric may be shorter than the list of headers.
    const bool amount = column < numeric.size() && numeric[column] == '1';
    out.append(amount ? "<th class=\"n\">" : "<th>");
    out.append(header);
    out.append("</th>");
    ++column;
  }
  out.append("</tr></thead>\n<tbody>\n");
}

// Whether the table got rows is read from the end of the string, so nothing, not even a blank, may
// be appended between start and end for a table without rows. kOpenBody must match the last bytes
// that AppendTableStart writes; if the two drift apart, the empty body stays in the page.
void AppendTableEnd(std::string& out, std::string_view footerRowHtml) {
  // A table without rows has no body: an empty one is not allowed.
  constexpr std::string_view kOpenBody = "<tbody>\n";
  if (out.ends_with(kOpenBody)) {
    out.resize(out.size() - kOpenBody.size());
  } else {
    out.append("</tbody>\n");
  }
  // The total stands outside the table body. Sorting moves only the rows of the first body, so the
  // total keeps its place at the bottom.
  if (!footerRowHtml.empty()) {
    out.append("<tfoot>");
    out.append(footerRowHtml);
    out.append("</tfoot>\n");
  }
  out.append("</table></div>\n");
}

// The tile is a list item: the caller has to open and close the list around it, with the class
// "tiles" that kStyle lays out as a grid.
void AppendTile(std::string& out, std::string_view valueHtml, std::string_view nameHtml) {
  out.append("<li><b>");
  out.append(valueHtml);
  out.append("</b><span>");
  out.append(nameHtml);
  out.append("</span></li>\n");
}

}  // namespace quorvane
