#pragma once
// A changed line pair as one line: the runs of its text, token by token along the token edit
// script and, inside a changed token, character by character.
//
// Equal tokens are unchanged runs, inserted ones added, deleted ones deleted. A changed token
// pair is compared character by character; it becomes one run per character (common,
// inserted, deleted) when the new token only adds or only removes characters, or when the
// edited characters, halved, are fewer than a third of all the characters of the script;
// otherwise the whole old token is deleted and the whole new token added.

#include "inline/LineLimits.h"
#include "inline/RunStyle.h"
#include "inline/TokenizedLine.h"

#include <functional>
#include <string_view>
#include <vector>

namespace mirvo {

struct InlineRun {
  std::u16string_view text; // into the lines' tokens, which must outlive the run
  RunStyle style;
};

// The runs of the old line against the new line, without a line break. Every character of
// both lines (a NUL too) is in exactly one run.
//
// A pair too long to compare exactly (IsLongLinePair) follows ApproximateTokenEdits; a
// changed token pair whose character comparison would pass limits::ApproximateSearchSteps
// is shown as the old token deleted and the new one added. Either sets *approximated, when
// given; otherwise it is cleared.
std::vector<InlineRun> InlineRunsOf(const TokenizedLine& oldLine, const TokenizedLine& newLine,
                                    bool* approximated = nullptr, const LineLimits& limits = {});

// The same runs, in the same order, given to out one by one as they are found: a long line
// needs no room for all of them.
using InlineRunOut = std::function<void(const InlineRun&)>;
void ForEachInlineRun(const TokenizedLine& oldLine, const TokenizedLine& newLine,
                      const InlineRunOut& out, bool* approximated = nullptr,
                      const LineLimits& limits = {});

} // namespace mirvo
