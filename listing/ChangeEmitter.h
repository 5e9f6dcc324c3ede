#pragma once
// The merged listing from the runs of the main line comparison.
//
// Runs of two or more common lines are written at once as unchanged lines. Deleted and
// added lines, and a lone common line between them, are held as a change block; a block is
// closed by a common run of two or more lines, by a Deleted run that follows a run of another
// kind, and by FlushPending at the end. A closed block with lines of both files is paired
// line against line (PairBlock); a block of one file only is written as deleted or added lines.

#include "listing/ChangeKind.h"
#include "diff/EditRun.h"
#include "text/Line.h"
#include "listing/LineTokens.h"
#include "listing/ListingSink.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace mirvo {

// The receiver of the line instance of DiffSequences, with the old lines as first sequence,
// the new lines as second and SameLineId as equality.
class ChangeEmitter {
public:
  ChangeEmitter(const LineTable& oldTable, const LineTable& newTable, ListingSink& sink);

  void OnLineRun(RunKind kind, std::int32_t length);
  // Writes the block still held; called once after DiffSequences has returned. Afterwards
  // every line of both files has been written exactly once and lineKinds is complete.
  void FlushPending();
  // Writes the held old lines as deleted and then the held new lines as added, and empties
  // both lists.
  void WritePending();

  const LineTable& oldLines;
  const LineTable& newLines;
  LineTokens oldTokens; // each line tokenized once, when a pair needs it
  LineTokens newTokens;
  std::int32_t newIndex = 0; // first new line not yet received in a run
  std::int32_t oldIndex = 0; // first old line not yet received in a run
  ChangeKindList lineKinds;  // one entry per written line, in document order
  ListingSink& view;
  // The held block: ascending, consecutive positions ending just before oldIndex and
  // newIndex.
  std::vector<std::int32_t> pendingOld;
  std::vector<std::int32_t> pendingNew;
  RunKind lastRunKind = RunKind::Common;
};

// One listing line: the text and then its line break, both in the given style.
void WriteLine(std::u16string_view text, ListingSink& view, RunStyle style);

// An old and a new line shown as one: unchanged with the new line's text when their ids are
// equal (so also when they differ in spacing), otherwise changed, inline. Appends the kind to
// lineKinds before writing.
void WriteLinePair(LineTokens& oldTokens, std::int32_t oldIndex, LineTokens& newTokens,
                   std::int32_t newIndex, ChangeKindList& lineKinds, ListingSink& view);

} // namespace mirvo
