/*
 * Passes a listing on to another sink while counting the old and new lines gone by, and looks up
 * each deleted or added line in the moved blocks. BeginLine settles whether the line moved and was
 * edited; Append and EndLine act on that. Lines must therefore come in document order, from the
 * first.
 */
#include "listing/MovedLinesSink.h"

#include "inline/InlineRuns.h"
#include "inline/Tokenize.h"

#include <algorithm>

namespace mirvo {

MovedLinesSink::MovedLinesSink(const MovedBlocks& moves, const LineTable& oldLines,
                               const LineTable& newLines, ListingSink& downstream,
                               const LineLimits& limits)
    : sink(downstream), oldTable(oldLines), newTable(newLines), lineLimits(limits),
      byOld(moves.blocks), byNew(moves.blocks) {
  // Added lines pass in the new file's order, which the forward-only cursor needs. The copy is
  // made here, so the blocks must be complete before construction.
  std::sort(byNew.begin(), byNew.end(),
            [](const MovedBlock& a, const MovedBlock& b) { return a.newFirst < b.newFirst; });
}

std::int32_t MovedLinesSink::OtherEnd(const std::vector<MovedBlock>& blocks, std::size_t& cursor,
                                      std::int32_t line, bool oldSide) const {
  auto first = [oldSide](const MovedBlock& block) {
    return oldSide ? block.oldFirst : block.newFirst;
  };
  while (cursor < blocks.size() && first(blocks[cursor]) + blocks[cursor].length <= line)
    ++cursor;
  if (cursor == blocks.size() || first(blocks[cursor]) > line)
    return 0;
  const MovedBlock& block = blocks[cursor];
  return (oldSide ? block.newFirst : block.oldFirst) + (line - first(block)) + 1;
}

void MovedLinesSink::BeginLine(ChangeKind lineKind) {
  kind = lineKind;
  std::int32_t otherEnd = 0;
  switch (kind) {
  case ChangeKind::Deleted: otherEnd = OtherEnd(byOld, oldCursor, oldLine++, true); break;
  case ChangeKind::Added:
    otherEnd = OtherEnd(byNew, newCursor, newLine++, false);
    // newLine has already advanced, so the current line is newLine - 1.
    if (otherEnd != 0 && oldTable.Ids()[otherEnd - 1] != newTable.Ids()[newLine - 1])
      editedFrom = otherEnd - 1;
    break;
  case ChangeKind::Unchanged:
  case ChangeKind::Changed:
    ++oldLine;
    ++newLine;
    break;
  }
  moved = otherEnd != 0;
  sink.BeginLine(kind);
  if (moved)
    sink.MarkMoved(otherEnd);
}

void MovedLinesSink::Append(std::u16string_view text, RunStyle style) {
  // An edited line's text is dropped here, since EndLine writes it from the tables.
  if (editedFrom < 0)
    sink.Append(text, moved ? MovedStyle(kind) : style);
}

void MovedLinesSink::EndLine() {
  if (editedFrom >= 0) {
    const Line oldText = oldTable[static_cast<std::size_t>(editedFrom)];
    const Line newText = newTable[static_cast<std::size_t>(newLine - 1)];
    oldTokens.clear();
    newTokens.clear();
    Tokenize(oldText.text, oldTokens);
    Tokenize(newText.text, newTokens);
    for (const InlineRun& run :
         InlineRunsOf(TokenizedLine{oldText, oldTokens}, TokenizedLine{newText, newTokens}, nullptr,
                      lineLimits))
      sink.Append(run.text, run.style == RunStyle::Unchanged ? MovedStyle(kind) : run.style);
    // Left set, this would make Append drop the next line's text.
    editedFrom = -1;
  }
  sink.EndLine();
  moved = false;
}

} // namespace mirvo
