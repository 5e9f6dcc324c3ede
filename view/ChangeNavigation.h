#pragma once
// The target lines of the four moves between changes (listing/ListingChanges.h says what a
// change is). Portable: no windows.h.

#include "listing/ChangeKind.h"

#include <cstddef>
#include <optional>

namespace mirvo {

// The first line whose kind is not Unchanged.
std::optional<std::size_t> FirstChangeLine(const ChangeKindList& kinds);
// The last line whose kind is not Unchanged.
std::optional<std::size_t> LastChangeLine(const ChangeKindList& kinds);
// The first line of the next change below line (negative counts as 0); the rest of the
// change that holds line is passed over.
std::optional<std::size_t> NextChangeLine(const ChangeKindList& kinds, long line);
// The nearest changed line above the change that holds line: the last line of the
// preceding change.
std::optional<std::size_t> PreviousChangeLine(const ChangeKindList& kinds, long line);

} // namespace mirvo
