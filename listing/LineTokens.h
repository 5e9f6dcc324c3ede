#pragma once
// The tokens of the lines of one line table, each line tokenized once, on first need.

#include "inline/Token.h"
#include "inline/TokenizedLine.h"
#include "text/Line.h"

#include <cstddef>
#include <vector>

namespace mirvo {

class LineTokens {
public:
  explicit LineTokens(const LineTable& table)
      : lines(table), tokens(table.size()), tokenized(table.size(), false) {}

  // The line at index with its tokens; valid while this object lives.
  TokenizedLine Of(std::size_t index);

private:
  const LineTable& lines;
  std::vector<std::vector<Token>> tokens;
  std::vector<bool> tokenized;
};

} // namespace mirvo
