#pragma once
// A listing sink that marks the moved lines of a listing given to it again: each deleted or
// added line of a moved block (listing/MovedBlocks.h) is handed on with MarkMoved, its other
// end's line number, and its runs in MovedStyle; every other line as it comes. An added line
// that was edited on the way (MovedLineEdited) is handed on inline against its old line, as
// a changed line is (InlineRunsOf), its unchanged text in MovedStyle, the text only the old
// line had deleted, the text only the new line has added.

#include "inline/LineLimits.h"
#include "inline/Token.h"
#include "listing/ListingSink.h"
#include "listing/MovedBlocks.h"
#include "text/Line.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mirvo {

class MovedLinesSink : public ListingSink {
public:
  // moves: the blocks of the listing of oldLines against newLines that will be given, which
  // must outlive the sink, as the tables must.
  MovedLinesSink(const MovedBlocks& moves, const LineTable& oldLines, const LineTable& newLines,
                 ListingSink& downstream, const LineLimits& limits = {});

  void BeginLine(ChangeKind kind) override;
  void Append(std::u16string_view text, RunStyle style) override;
  void EndLine() override;

private:
  // The other end of the line, from 1, when the block at cursor of blocks holds line of the
  // side whose first lines first gives; 0 otherwise.
  std::int32_t OtherEnd(const std::vector<MovedBlock>& blocks, std::size_t& cursor,
                        std::int32_t line, bool oldSide) const;

  ListingSink& sink;
  const LineTable& oldTable;
  const LineTable& newTable;
  const LineLimits lineLimits;
  std::vector<Token> oldTokens, newTokens; // of an edited line
  const std::vector<MovedBlock>& byOld;    // in the old file's order
  std::vector<MovedBlock> byNew;           // in the new file's order
  std::size_t oldCursor = 0, newCursor = 0;
  std::int32_t oldLine = 0, newLine = 0; // the next line of each file
  bool moved = false;                    // the current line
  std::int32_t editedFrom = -1;          // the old line of the current line, when edited
  ChangeKind kind = ChangeKind::Unchanged;
};

} // namespace mirvo
