#pragma once
// One line of a loaded file, and the ordered lines of one file.

#include "text/LineIdMap.h"

#include <string>
#include <vector>

namespace mirvo {

struct Line {
  // The class of texts equal to this one up to spacing.
  LineId id = 0;
  // The line as read, without its line feed; lone carriage returns and NULs stay.
  std::u16string text;
};

// Line 0 is the first line of the file.
using LineTable = std::vector<Line>;

// Equality of the main line comparison: the two lines' texts are equal up to spacing.
inline bool SameLineId(const Line& oldLine, const Line& newLine) {
  return oldLine.id == newLine.id;
}

} // namespace mirvo
