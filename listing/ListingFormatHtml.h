#pragma once
// The listing as one standalone web page: a report to keep or mail.

#include "listing/ListingChanges.h"
#include "listing/ListingFormatSink.h"
#include "settings/DefaultPalette.h"

#include <string>
#include <string_view>

namespace mirvo {

// A UTF-8 page in one file: no image, font, style sheet or script of its own is fetched (its
// Content-Security-Policy forbids every load and every style or script but its own two, named
// by their SHA-256).
//
// The page: a header naming the old and the new file; the listing in one <pre id="listing">
// in the window's look (the palette's colours: for the default one unchanged text grey, added
// text bold blue, deleted text struck out red, on white), each change (ListingChanges.h: a
// run of lines of one kind, so deleted lines and the added lines after them are two) wrapped
// in <span class="change" id="change-N">, numbered from 1; after the listing, when they are
// counted, a summary that counts the changes, which the page's style shows under the header.
// The page's script moves between the changes with the keys n (next) and p (previous), as the
// window's Next and Previous do, marks the current one (class "current") and scrolls it into
// view; #change-N in the address starts there. Without the script the page reads the same,
// unmarked. All text of the files and their names is escaped (AppendHtmlText); none of it
// reaches the style or the script.
//
// The page's head is written at once; each line when it ends; the rest by Finish.
class HtmlListingSink : public ListingLineFormatSink {
public:
  // forTerminal: the page goes to a terminal, which gets the C1 controls as references too
  // (AppendHtmlText). showsMoves: the listing shows moved lines (ListingSink::MarkMoved), which
  // the page's style then colours in the palette's moved colours, as classes "moved-out" and
  // "moved-in", each run of a moved line titled "moved to line N" or "moved from line N".
  HtmlListingSink(std::string& output, std::u16string_view oldPath, std::u16string_view newPath,
                  const Palette& palette = DefaultPalette, bool forTerminal = false,
                  bool showsMoves = false);
  void Finish() override;

protected:
  void WriteLine(const ListingLine& line) override;

private:
  ChangeTracker changes;
  bool terminal = false;
  bool inChange = false; // a change's block is open
  bool finished = false;
};

// The page of a gathered document (HtmlListingSink, the default palette).
std::string FormatHtmlListing(const ListingDocument& document, std::u16string_view oldPath,
                              std::u16string_view newPath);

// Appends text escaped for HTML content and attribute values, UTF-8: & < > " ' as character
// references, a carriage return as &#13; (the parser would make a raw one a line break). A
// NUL, which a page cannot hold, and a lone surrogate become U+FFFD. The other controls a
// terminal acts on (IsTerminalControl: C0 but the tab and the line feed, and DEL) are
// numeric references (&#27;, &#127;), which a browser reads as the same characters, so that
// neither a page written to a terminal nor one shown there later holds a control. A C1
// control is a reference only forTerminal: a browser reads &#128; to &#159; as other
// characters (&#155; as U+203A), so a page for a browser keeps the character itself.
void AppendHtmlText(std::u16string_view text, std::string& out, bool forTerminal = false);

// The SHA-256 of bytes in base64, as a Content-Security-Policy names an inline style or
// script by ('sha256-' and this).
std::string Sha256Base64(std::string_view bytes);

} // namespace mirvo
