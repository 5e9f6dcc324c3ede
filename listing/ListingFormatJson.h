#pragma once
// The listing as JSON Lines.

#include "listing/ListingDocument.h"

#include <string>
#include <string_view>

namespace mirvo {

// One object per listing line, in document order:
//   {"kind":K,"runs":[{"style":"S","text":"T"},...]}
// K the line's ChangeKind, S one of unchanged, added, deleted. Standard JSON escaping; a lone
// surrogate is kept as a \uXXXX escape, so the text comes back exactly.
std::string FormatJsonListing(const ListingDocument& document);

// Appends text as the contents of a JSON string (without the quotes), UTF-8.
void AppendJsonString(std::u16string_view text, std::string& out);

} // namespace mirvo
