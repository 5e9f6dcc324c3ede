#pragma once
// The tokens of a stretch of the lines of one line table, with their ids, each line tokenized
// once.
//
// The tokens and ids of all the stretch's lines are kept in one list each, a line's ones
// side by side: a line costs its tokens and one number more, not two lists of its own.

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

  // Makes the lines first .. first + count - 1 the ones Of can give, tokenizing them in
  // order (their tokens get their ids in that order). The tokens of the lines covered before
  // are dropped, their room kept for the next lines.
  void Cover(std::size_t first, std::size_t count);
  // The line at index, one of the covered lines, with its tokens and their ids; valid until
  // the next Cover.
  TokenizedLine Of(std::size_t index) const;

private:
  const LineTable& lines;
  TokenIdMap& ids;
  std::size_t firstCovered = 0;
  std::vector<Token> tokens;     // of the covered lines, in order
  std::vector<TokenId> tokenIds; // the same
  // By index - firstCovered, where the line's tokens start; one more at the end.
  std::vector<std::size_t> starts;
};

} // namespace mirvo
