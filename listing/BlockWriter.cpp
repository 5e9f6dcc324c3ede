/*
 * Pairs the old and new lines of one change block and writes them to the listing. PairBlock diffs
 * the two lists of line positions, with line similarity in place of equality, and hands each run
 * to BlockWriter. The writer walks both files by index, sending text to the view and collecting
 * one kind per written line. Deleted lines are held back until an inserted or common run, or the
 * end of the block, writes them.
 */
#include "listing/BlockWriter.h"

#include "listing/ChangeEmitter.h"
#include "diff/DiffSequences.h"
#include "inline/DiffCounts.h"
#include "listing/InlineLineWriter.h"
#include "inline/LinesAreSimilar.h"
#include "inline/SimilarityBound.h"

#include <vector>

namespace mirvo {

// Both pending lists must hold at least one line, since front() is taken from each. On return they
// are empty, ready for the next block.
void PairBlock(ChangeEmitter& emitter) {
  const std::int32_t firstOld = emitter.pendingOld.front();
  const std::int32_t firstNew = emitter.pendingNew.front();
  BlockWriter writer(emitter.oldTokens, emitter.newTokens, firstOld, firstNew, emitter.view);
  // The block's lines are consecutive in each file.
  const std::vector<std::int32_t>& oldPositions = emitter.pendingOld;
  const std::vector<std::int32_t>& newPositions = emitter.pendingNew;

  // The block comparison may test every old line against every new one; the profiles let
  // most unrelated pairs be turned down without building their edit scripts.
  std::vector<LineProfile> oldProfiles, newProfiles;
  oldProfiles.reserve(oldPositions.size());
  newProfiles.reserve(newPositions.size());
  for (std::int32_t position : oldPositions)
    oldProfiles.push_back(ProfileOf(emitter.oldTokens.Of(static_cast<std::size_t>(position))));
  for (std::int32_t position : newPositions)
    newProfiles.push_back(ProfileOf(emitter.newTokens.Of(static_cast<std::size_t>(position))));

  DiffSequences(oldPositions, newPositions,
                [&](std::int32_t oldPosition, std::int32_t newPosition) {
                  const TokenizedLine oldLine =
                      emitter.oldTokens.Of(static_cast<std::size_t>(oldPosition));
                  const TokenizedLine newLine =
                      emitter.newTokens.Of(static_cast<std::size_t>(newPosition));
                  // Profiles are indexed from the block's first line: with firstOld 20, position
                  // 23 reads profile 3. This relies on the positions being consecutive. Only pairs
                  // that the bound cannot rule out reach the costlier LinesAreSimilar.
                  if (CannotBeSimilar(oldLine, oldProfiles[oldPosition - firstOld], newLine,
                                      newProfiles[newPosition - firstNew]))
                    return false;
                  return LinesAreSimilar(oldLine, newLine);
                },
                [&writer](RunKind kind, std::int32_t length) { writer.OnBlockRun(kind, length); });
  // A block that ends in a deleted run has no later run to write its held lines.
  writer.WriteHeldDeleted();
  // Nothing else is written while a block runs, so the kinds stay in document order.
  emitter.lineKinds.insert(emitter.lineKinds.end(), writer.lineKinds.begin(),
                           writer.lineKinds.end());
  // Cleared only now, because oldPositions and newPositions are references to these lists.
  emitter.pendingNew.clear();
  emitter.pendingOld.clear();
}

BlockWriter::BlockWriter(LineTokens& oldTable, LineTokens& newTable, std::int32_t firstOld,
                         std::int32_t firstNew, ListingSink& sink)
    : oldLines(oldTable), newLines(newTable), newIndex(firstNew), oldIndex(firstOld), view(sink) {}

void BlockWriter::OnBlockRun(RunKind kind, std::int32_t length) {
  switch (kind) {
  case RunKind::Deleted:
    for (std::int32_t t = 0; t < length; ++t)
      heldDeleted.push_back(oldIndex++);
    break;
  case RunKind::Inserted:
    // Lines deleted before this run must appear above its added lines.
    WriteHeldDeleted();
    for (std::int32_t t = 0; t < length; ++t) {
      lineKinds.push_back(ChangeKind::Added);
      view.BeginLine(ChangeKind::Added);
      WriteLine(newLines.Of(static_cast<std::size_t>(newIndex + t)).line.text, view,
                RunStyle::Added);
    }
    // Moved once after the loop, which already adds t to the run's first index.
    newIndex += length;
    break;
  case RunKind::Common:
    WriteHeldDeleted();
    for (std::int32_t t = 0; t < length; ++t)
      WriteLinePair(oldLines, oldIndex + t, newLines, newIndex + t, lineKinds, view);
    oldIndex += length;
    newIndex += length;
    break;
  }
}

// Does nothing when no lines are held. Clearing the list at the end keeps a later run from writing
// the same lines again.
void BlockWriter::WriteHeldDeleted() {
  for (std::int32_t position : heldDeleted) {
    lineKinds.push_back(ChangeKind::Deleted);
    view.BeginLine(ChangeKind::Deleted);
    WriteLine(oldLines.Of(static_cast<std::size_t>(position)).line.text, view,
              RunStyle::Deleted);
  }
  heldDeleted.clear();
}

// Reads the token lists themselves, so both lines must come with their tokens; a line given by ids
// and ends alone would count as having none.
void WriteChangedPair(const TokenizedLine& oldLine, const TokenizedLine& newLine,
                      ListingSink& view) {
  DiffCounts counts;
  CountTokenEdits(oldLine.tokens, counts, newLine.tokens);
  InlineLineWriter writer(oldLine, newLine, view);
  writer.WriteChangedLine(counts.ops);
  // The line end is a run of its own in the unchanged style, whatever edits precede it.
  AppendRun(u"\n", view, RunStyle::Unchanged);
}

} // namespace mirvo
