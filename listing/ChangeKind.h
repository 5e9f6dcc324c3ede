#pragma once
// The kind of one line of the merged listing.

#include <cstdint>
#include <vector>

namespace mirvo {

enum class ChangeKind : std::int32_t {
  Unchanged = 0,
  Added = 1,
  Deleted = 2,
  Changed = 3, // an old and a new line shown inline
};

// One entry per listing line, in document order; the closing timing line has none.
using ChangeKindList = std::vector<ChangeKind>;

} // namespace mirvo
