#pragma once
// The output formats of the console program.

#include "listing/ListingDocument.h"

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

// The listing in the format, UTF-8. The paths name the files where a format shows them.
std::string FormatListing(ListingFormat format, const ListingDocument& document,
                          std::u16string_view oldPath, std::u16string_view newPath);

} // namespace mirvo
