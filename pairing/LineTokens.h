#pragma once
// The tokens of a stretch of the lines of one line table, each line tokenized once, on first
// need, with its tokens' ids.

#include "inline/Token.h"
#include "inline/TokenIdMap.h"
#include "inline/TokenizedLine.h"
#include "text/Line.h"

#include <cstddef>
#include <vector>

namespace mirvo {

class LineTokens {
public:
  // The ids come from idMap, which the tokens of the other side of the comparison share.
  LineTokens(const LineTable& table, TokenIdMap& idMap) : lines(table), ids(idMap) {}

  // Makes the lines first .. first + count - 1 the ones Of can give. The token lists of the
  // lines covered before are emptied, their room kept for the next lines.
  void Cover(std::size_t first, std::size_t count);
  // The line at index, one of the covered lines, with its tokens and their ids; valid until
  // the next Cover.
  TokenizedLine Of(std::size_t index);

private:
  const LineTable& lines;
  TokenIdMap& ids;
  std::size_t firstCovered = 0;
  std::size_t covered = 0;
  std::vector<std::vector<Token>> tokens;     // by index - firstCovered; at least covered lists
  std::vector<std::vector<TokenId>> tokenIds; // the same
  std::vector<bool> tokenized;                // by index - firstCovered
};

} // namespace mirvo
