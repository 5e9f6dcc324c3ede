#pragma once
// The pairing of a closed change block that holds lines of both files.
//
// The block's old lines are compared once more with its new lines by DiffSequences, now with
// LinesAreSimilar as equality: a matched pair is written as one changed line (inline, token by
// token), the other lines as deleted or added. Deleted runs are held and written before the
// next run of another kind, and at the end of the block, so the block's lines appear in the
// order of its runs.

#include "listing/ChangeKind.h"
#include "diff/EditRun.h"
#include "text/Line.h"
#include "listing/LineTokens.h"
#include "listing/ListingSink.h"

#include <cstdint>
#include <vector>

namespace mirvo {

class ChangeEmitter;

// Compares and writes the emitter's held block (both pending lists non-empty), appends the
// block's kinds to the emitter's lineKinds and empties both pending lists.
void PairBlock(ChangeEmitter& emitter);

// The receiver of one change block's runs; lives inside one PairBlock call.
class BlockWriter {
public:
  // firstOld and firstNew: the block's first old and first new line.
  BlockWriter(LineTokens& oldTable, LineTokens& newTable, std::int32_t firstOld,
              std::int32_t firstNew, ListingSink& sink);

  void OnBlockRun(RunKind kind, std::int32_t length);
  // Writes the held old lines as deleted lines and empties the list.
  void WriteHeldDeleted();

  LineTokens& oldLines;
  LineTokens& newLines;
  std::int32_t newIndex; // next new line of the block
  std::int32_t oldIndex; // next old line of the block
  ChangeKindList lineKinds; // the block's own kinds
  ListingSink& view;
  std::vector<std::int32_t> heldDeleted; // old lines of Deleted runs not yet written
};

// Writes an old and a new line as one changed line: token by token along their token edit
// script, then an unchanged line break. The caller has appended the kind.
void WriteChangedPair(const TokenizedLine& oldLine, const TokenizedLine& newLine,
                      ListingSink& view);

} // namespace mirvo
