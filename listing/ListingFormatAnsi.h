#pragma once
// The listing for a terminal, in the window's default look.

#include "listing/ListingDocument.h"

#include <string>

namespace mirvo {

// Unchanged text grey (SGR 90), added text bold blue (SGR 1 and 34), deleted text struck
// through red (SGR 9 and 31); every run ends with a reset, so line breaks are plain.
std::string FormatAnsiListing(const ListingDocument& document);

} // namespace mirvo
