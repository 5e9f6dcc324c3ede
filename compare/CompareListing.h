#pragma once
// One whole comparison of two files into the merged listing, without a window.

#include "compare/ChangeKind.h"
#include "compare/ListingSink.h"

#include <string>

namespace mirvo {

// Loads the new file and then the old file against one line-id map, clears the sink once
// both have loaded, writes the merged listing through AppendRun and returns one ChangeKind
// per listing line. A file that cannot be opened throws std::runtime_error("File not found")
// before the sink is touched, so the previous listing stays.
ChangeKindList CompareListing(const std::u16string& oldPath, const std::u16string& newPath,
                              ListingSink& sink, const ListingColors& colors);

} // namespace mirvo
