#pragma once
// The tokens of a stretch of the lines of one line table, by their ids and ends, each line
// tokenized once.
//
// A token is kept as its id and where it ends in its line (8 bytes, not the 24 of a Token and
// the 4 of its id), and the tokens of all the stretch's lines in one list of each, a line's
// side by side: a line costs its tokens and one number more, not lists of its own. The
// similarity test and the inline runs read the lines in that form (TokenizedLine).

#include "inline/Token.h"
#include "inline/TokenIdMap.h"
#include "inline/TokenizedLine.h"
#include "text/Line.h"

#include <cstddef>
#include <cstdint>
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
  // The line at index, one of the covered lines, with its tokens' ids and ends; valid until
  // the next Cover.
  TokenizedLine Of(std::size_t index) const;

private:
  const LineTable& lines;
  TokenIdMap& ids;
  std::size_t firstCovered = 0;
  std::vector<TokenId> tokenIds;        // of the covered lines' tokens, in order
  std::vector<std::uint32_t> tokenEnds; // the same: where each ends in its line
  // By index - firstCovered, where the line's tokens start; one more at the end.
  std::vector<std::size_t> starts;
};

} // namespace mirvo
