#pragma once
// The straightforward form of the inline runs of a changed line pair, kept beside the fast one
// for the tests to compare with: the token script of the plain alignment over the tokens
// themselves (kind and text), and each changed token pair by the character runs of the line
// search, one run per character or the whole tokens.

#include "diff/DiffSequences.h"
#include "inline/InlineRuns.h"
#include "inline/TokenizedLine.h"
#include "tests/support/PlainAlignment.h"

#include <string_view>
#include <vector>

namespace mirvo::test {

inline void AddPlainChangedToken(std::u16string_view oldText, std::u16string_view newText,
                                 std::vector<InlineRun>& out) {
  EditRunList runs;
  DiffSequences(
      oldText, newText, [](char16_t a, char16_t b) { return a == b; }, runs);
  const bool onlyRemoved = runs.inserted == 0 && runs.deleted > 0;
  const bool onlyAdded = runs.inserted > 0 && runs.deleted == 0;
  const bool mostlyKept = (runs.inserted + runs.deleted) / 2 <
                          (runs.common + runs.inserted + runs.deleted) / 3;
  if (!(onlyRemoved || onlyAdded || mostlyKept)) {
    out.push_back({oldText, RunStyle::Deleted});
    out.push_back({newText, RunStyle::Added});
    return;
  }
  std::size_t oldPos = 0, newPos = 0;
  for (const EditRun& run : runs.runs) {
    for (std::int32_t k = 0; k < run.length; ++k) {
      switch (run.kind) {
      case RunKind::Common:
        out.push_back({oldText.substr(oldPos++, 1), RunStyle::Unchanged});
        ++newPos;
        break;
      case RunKind::Inserted: out.push_back({newText.substr(newPos++, 1), RunStyle::Added}); break;
      case RunKind::Deleted: out.push_back({oldText.substr(oldPos++, 1), RunStyle::Deleted}); break;
      }
    }
  }
}

inline std::vector<InlineRun> PlainInlineRuns(const TokenizedLine& oldLine,
                                              const TokenizedLine& newLine) {
  const std::vector<Token> oldTokens(oldLine.tokens.begin(), oldLine.tokens.end());
  const std::vector<Token> newTokens(newLine.tokens.begin(), newLine.tokens.end());
  const PlainAlignment<std::vector<Token>> alignment(oldTokens, newTokens);
  std::vector<InlineRun> runs;
  std::size_t i = 0, j = 0;
  for (EditOp op : alignment.ops) {
    switch (op) {
    case EditOp::Equal:
      runs.push_back({oldLine.tokens[i++].text, RunStyle::Unchanged});
      ++j;
      break;
    case EditOp::Inserted: runs.push_back({newLine.tokens[j++].text, RunStyle::Added}); break;
    case EditOp::Deleted: runs.push_back({oldLine.tokens[i++].text, RunStyle::Deleted}); break;
    case EditOp::Changed:
      AddPlainChangedToken(oldLine.tokens[i++].text, newLine.tokens[j++].text, runs);
      break;
    }
  }
  return runs;
}

} // namespace mirvo::test
