#pragma once
// A changed token pair written character by character.

#include "diff/EditRun.h"
#include "listing/ListingSink.h"

#include <cstdint>
#include <string>

namespace mirvo {

// The state of writing one changed token pair along the character runs of the old token's
// text against the new token's: common characters plain, inserted ones bold, deleted ones
// struck out, each character its own AppendRun.
class TokenCharWriter {
public:
  TokenCharWriter(const std::u16string& oldToken, const std::u16string& newToken,
                  ListingSink& sink)
      : oldText(oldToken), newText(newToken), view(sink) {}

  void WriteTokenChars(const EditRunList& runs);

  std::int32_t newPos = 0; // next unwritten character of the new text
  std::int32_t oldPos = 0; // next unwritten character of the old text
  const std::u16string& oldText;
  const std::u16string& newText;
  ListingSink& view;
};

} // namespace mirvo
