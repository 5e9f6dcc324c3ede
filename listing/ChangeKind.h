#pragma once
// The kind of one line of the merged listing.

#include <cstdint>
#include <vector>

namespace mirvo {

enum class ChangeKind : std::uint8_t {
  Unchanged = 0,
  Added = 1,
  Deleted = 2,
  Changed = 3, // an old and a new line shown inline
};

// One entry per listing line, in document order; the closing timing line has none. A byte an
// entry: a file of many short lines has as many entries.
using ChangeKindList = std::vector<ChangeKind>;

} // namespace mirvo
