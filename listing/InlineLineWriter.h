#pragma once
// A changed line pair written as one line of the listing, token by token.

#include "inline/TokenizedLine.h"
#include "listing/ListingSink.h"
#include "inline/DiffCounts.h"

#include <cstdint>
#include <vector>

namespace mirvo {

// The state of writing one changed line. Both lines' token lists are filled.
//
// Equal tokens are written plain, inserted ones bold, deleted ones struck out. A changed
// token pair is compared character by character; it is written character by character
// (TokenCharWriter) when the new token only adds or only removes characters, or when the
// edited characters, halved, are fewer than a third of all the characters of the script;
// otherwise the whole old token is struck out and the whole new token written bold. The line
// break is the caller's.
class InlineLineWriter {
public:
  InlineLineWriter(const TokenizedLine& oldSide, const TokenizedLine& newSide, ListingSink& sink)
      : oldLine(oldSide), newLine(newSide), view(sink) {}

  // ops: the token edit script of the old line's tokens against the new line's.
  void WriteChangedLine(const std::vector<EditOp>& ops);

  std::int32_t oldIndex = 0; // next unwritten token of the old line
  std::int32_t newIndex = 0; // next unwritten token of the new line
  const TokenizedLine& oldLine;
  const TokenizedLine& newLine;
  ListingSink& view;

private:
  void WriteChangedTokens(const std::u16string& oldText, const std::u16string& newText);
};

} // namespace mirvo
