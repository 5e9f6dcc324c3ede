#pragma once
// The texts of the main window's status line that say where the caret is in the listing.
// Portable: no windows.h.

#include "view/ListingLineKinds.h"
#include "view/MovedLineEnds.h"

#include <cstddef>
#include <optional>
#include <string>

namespace mirvo {

// The change the caret is in, of how many: "Change 3 of 26"; on a line outside any change
// (an unchanged line, the timing line) how many there are, "26 changes" or "1 change"; and
// "No changes" when there is none.
std::u16string ChangeStatusText(const std::optional<ListingPosition>& position,
                                std::size_t changeCount);

// The caret's line in the old and in the new file: "Old 12, new 14" on a line both files
// have (unchanged or changed), "Added, new 14" on a line only the new file has, "Old 12,
// deleted" on a line only the old file has; empty off the listing's lines (the timing line).
// A line that moved says where its other end is instead of "Added" or "deleted": "Moved from
// line 35, new 49" where it is, "Old 35, moved to line 49" where it was.
std::u16string LineStatusText(const std::optional<ListingPosition>& position,
                              const std::optional<MovedLineEnd>& moved = std::nullopt);

} // namespace mirvo
