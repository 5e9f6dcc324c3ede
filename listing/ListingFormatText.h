#pragma once
// The listing as plain text, for pipes and files.

#include "listing/ListingDocument.h"

#include <string>

namespace mirvo {

// Each listing line prefixed by two characters: two spaces for an unchanged line, "+ " for
// an added one, "- " for a deleted one, "~ " for a changed one; inside a changed line a
// deleted stretch is written as [-...-] and an added one as {+...+}. UTF-8, a lone surrogate
// as U+FFFD.
std::string FormatTextListing(const ListingDocument& document);

} // namespace mirvo
