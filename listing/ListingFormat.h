#pragma once
// The output formats of the console program.

#include "listing/ListingFormatSink.h"

#include <memory>
#include <string>
#include <string_view>

namespace mirvo {

enum class ListingFormat {
  Text, // prefixed lines with marked changes: for pipes and files
  Ansi, // the window's colours as terminal escapes
  Json, // JSON Lines, one object per listing line
  Html, // one standalone page
};

// The format named on the command line ("text", "ansi", "json", "html"); false for others.
bool ParseListingFormat(std::string_view name, ListingFormat& format);

// The writer of the format into output, UTF-8 (call its Finish after the listing). The paths
// name the files where a format shows them. forTerminal says the listing is written to a
// terminal: the text format then shows the files' control characters in caret notation
// rather than as they are (TextListingSink), and the HTML format writes C1 controls as
// references (AppendHtmlText). The ANSI format always shows them in caret notation; JSON
// escapes every control wherever it goes. showsMoves: the listing will show moved lines (the
// HTML page then has their style).
std::unique_ptr<ListingFormatSink> MakeListingFormatSink(ListingFormat format, std::string& output,
                                                         std::u16string_view oldPath,
                                                         std::u16string_view newPath,
                                                         bool forTerminal = false,
                                                         bool showsMoves = false);

// A gathered document in the format (MakeListingFormatSink).
std::string FormatListing(ListingFormat format, const ListingDocument& document,
                          std::u16string_view oldPath, std::u16string_view newPath,
                          bool forTerminal = false);

} // namespace mirvo
