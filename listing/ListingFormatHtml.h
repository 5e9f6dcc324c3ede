#pragma once
// The listing as one standalone web page: a report to keep or mail.

#include "listing/ListingDocument.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mirvo {

// A UTF-8 page in one file: no image, font, style sheet or script of its own is fetched (its
// Content-Security-Policy forbids every load and every style or script but its own two).
//
// The page: a header naming the old and the new file and counting the changes; the listing in
// one <pre id="listing"> in the window's default look (unchanged text grey, added text bold
// blue, deleted text struck out red, on white), each change wrapped in
// <span class="change" id="change-N">, numbered from 1. The page's script moves between the
// changes with the keys n (next) and p (previous), marks the current one (class "current")
// and scrolls it into view; #change-N in the address starts there. Without the script the
// page reads the same, unmarked. All text of the files and their names is escaped
// (AppendHtmlText); none of it reaches the style or the script.
std::string FormatHtmlListing(const ListingDocument& document, std::u16string_view oldPath,
                              std::u16string_view newPath);

// Appends text escaped for HTML content and attribute values, UTF-8: & < > " ' as character
// references, a carriage return as &#13; (the parser would make a raw one a line break). A
// NUL, which a page cannot hold, and a lone surrogate become U+FFFD.
void AppendHtmlText(std::u16string_view text, std::string& out);

// One change of the page: a maximal group of consecutive listing lines whose kind is not
// Unchanged (an added line right after a deleted one belongs to the same change).
struct HtmlChange {
  std::size_t firstLine = 0;
  std::size_t lineCount = 0;
};

// The page's changes in document order.
std::vector<HtmlChange> FindHtmlChanges(const ListingDocument& document);

// The SHA-256 of bytes in base64, as a Content-Security-Policy names an inline style or
// script by ('sha256-' and this).
std::string Sha256Base64(std::string_view bytes);

} // namespace mirvo
