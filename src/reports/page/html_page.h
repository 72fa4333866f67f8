// The frame of a self-contained page: the document head with its inline
// style (light and dark schemes, a print style for A4), the end with the
// small script that sorts tables, and the pieces of tables and figure tiles.
// Nothing is loaded from anywhere: the page opens from disk or a mail as it
// is, and reads completely without its script.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace quorvane {

// "<!DOCTYPE html>" up to the opening of <main>. `lang` is a language tag
// ("en", "ru"); `titleHtml` is markup already.
void AppendPageStart(std::string& out, std::string_view lang, std::string_view titleHtml);
// The page's header: its title (markup already) as the heading, then the
// word for "made", the moment the run made it and the version line (CP866).
void AppendPageHeader(std::string& out, std::string_view titleHtml, std::string_view madeCp866,
                      std::string_view madeAtCp866, std::string_view versionCp866);
// Closes <main> and the document; the sorting script goes last.
void AppendPageEnd(std::string& out);

// A section with its heading; the heading is markup already.
void AppendSectionStart(std::string& out, std::string_view id, std::string_view headingHtml);
void AppendSectionEnd(std::string& out);

// The start of a table up to its open <tbody>, with one header cell per
// name (markup already). A sortable table's columns sort when their header
// is clicked, numbers as numbers; `numeric` has a '1' for every column of
// amounts, which are set to the right.
void AppendTableStart(std::string& out, std::string_view cssClass, bool sortable,
                      std::initializer_list<std::string_view> headersHtml, std::string_view numeric);
// Closes the table body; a total row, when given, is a footer of its own.
void AppendTableEnd(std::string& out, std::string_view footerRowHtml = {});

// One figure tile: its value (markup already) over its name.
void AppendTile(std::string& out, std::string_view valueHtml, std::string_view nameHtml);

}  // namespace quorvane
