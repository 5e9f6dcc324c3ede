/*
 * Writes a changed line pair by walking its token edit script. The two indices are the position in
 * each token list, so the script must consume no more tokens than the lists hold. A changed token
 * pair goes through a second, character-level comparison.
 */
#include "listing/InlineLineWriter.h"

#include "diff/DiffSequences.h"
#include "diff/EditRun.h"
#include "listing/TokenCharWriter.h"

namespace mirvo {

void InlineLineWriter::WriteChangedLine(const std::vector<EditOp>& ops) {
  for (EditOp op : ops) {
    switch (op) {
    case EditOp::Equal:
      AppendRun(oldLine.tokens[oldIndex].text, view, RunStyle::Unchanged);
      ++oldIndex;
      ++newIndex;
      break;
    case EditOp::Inserted:
      AppendRun(newLine.tokens[newIndex].text, view, RunStyle::Added);
      ++newIndex;
      break;
    case EditOp::Deleted:
      AppendRun(oldLine.tokens[oldIndex].text, view, RunStyle::Deleted);
      ++oldIndex;
      break;
    case EditOp::Changed:
      WriteChangedTokens(oldLine.tokens[oldIndex].text, newLine.tokens[newIndex].text);
      ++oldIndex;
      ++newIndex;
      break;
    }
  }
}

void InlineLineWriter::WriteChangedTokens(const std::u16string& oldText,
                                          const std::u16string& newText) {
  EditRunList runs;
  DiffSequences(oldText, newText, [](char16_t a, char16_t b) { return a == b; }, runs);
  const std::int32_t common = runs.common, inserted = runs.inserted, deleted = runs.deleted;
  const bool onlyRemoved = inserted == 0 && deleted > 0;
  const bool onlyAdded = inserted > 0 && deleted == 0;
  // Both divisions drop the remainder, which matters for short tokens: 4 common, 1 inserted and 1
  // deleted give 1 < 2, so characters are written singly; with 2 common it is 1 < 1, and both
  // tokens are written whole.
  const bool mostlyKept = (inserted + deleted) / 2 < (common + inserted + deleted) / 3;
  if (onlyRemoved || onlyAdded || mostlyKept) {
    TokenCharWriter writer(oldText, newText, view);
    writer.WriteTokenChars(runs);
  } else {
    AppendRun(oldText, view, RunStyle::Deleted);
    AppendRun(newText, view, RunStyle::Added);
  }
}

} // namespace mirvo
