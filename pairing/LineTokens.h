#pragma once
// The tokens of a stretch of the lines of one line table, each line tokenized once, on first
// need.

#include "inline/Token.h"
#include "inline/TokenizedLine.h"
#include "text/Line.h"

#include <cstddef>
#include <vector>

namespace mirvo {

class LineTokens {
public:
  explicit LineTokens(const LineTable& table) : lines(table) {}

  // Makes the lines first .. first + count - 1 the ones Of can give. The token lists of the
  // lines covered before are emptied, their room kept for the next lines.
  void Cover(std::size_t first, std::size_t count);
  // The line at index, one of the covered lines, with its tokens; valid until the next Cover.
  TokenizedLine Of(std::size_t index);

private:
  const LineTable& lines;
  std::size_t firstCovered = 0;
  std::size_t covered = 0;
  std::vector<std::vector<Token>> tokens; // by index - firstCovered; at least covered lists
  std::vector<bool> tokenized;            // by index - firstCovered
};

} // namespace mirvo
