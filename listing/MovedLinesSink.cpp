#include "listing/MovedLinesSink.h"

#include <algorithm>

namespace mirvo {

MovedLinesSink::MovedLinesSink(const MovedBlocks& moves, ListingSink& downstream)
    : sink(downstream), byOld(moves.blocks), byNew(moves.blocks) {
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
  case ChangeKind::Added: otherEnd = OtherEnd(byNew, newCursor, newLine++, false); break;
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
  sink.Append(text, moved ? MovedStyle(kind) : style);
}

void MovedLinesSink::EndLine() {
  sink.EndLine();
  moved = false;
}

} // namespace mirvo
