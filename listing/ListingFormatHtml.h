#pragma once
// The listing as one standalone web page: a report to keep or mail.

#include "listing/ListingDocument.h"

#include <string>
#include <string_view>

namespace mirvo {

// A UTF-8 page titled with both file names, the listing in a monospace block in the three
// styles of the window's default look. All text is escaped.
std::string FormatHtmlListing(const ListingDocument& document, std::u16string_view oldPath,
                              std::u16string_view newPath);

// Appends text escaped for HTML content and attribute values, UTF-8. A NUL, which a page
// cannot hold, becomes U+FFFD.
void AppendHtmlText(std::u16string_view text, std::string& out);

} // namespace mirvo
