/*
 * Compares a block of changed lines a second time, by similarity instead of line identity, and
 * writes the result to the listing. PairBlock takes the positions a ChangeEmitter has pending,
 * runs DiffSequences over them and passes each run to a BlockWriter. The writer sends text
 * straight to the emitter's sink but collects line kinds in its own list, which PairBlock appends
 * afterwards. WriteChangedPair goes one level deeper and marks token edits inside a single pair of
 * lines.
 */
#include "compare/BlockWriter.h"

#include "compare/ChangeEmitter.h"
#include "compare/DiffSequences.h"
#include "inline/DiffCounts.h"
#include "inline/InlineLineWriter.h"
#include "inline/LinesAreSimilar.h"
#include "inline/SimilarityBound.h"
#include "inline/Tokenize.h"

#include <vector>

namespace mirvo {

// Both pending lists must be non-empty, because front() is taken from each; FlushPending checks
// this before calling.
void PairBlock(ChangeEmitter& emitter) {
  BlockWriter writer(emitter.oldLines, emitter.newLines, emitter.pendingOld.front(),
                     emitter.pendingNew.front(), emitter.view, emitter.window);
  Line* const firstOld = emitter.oldLines.data() + emitter.pendingOld.front();
  Line* const firstNew = emitter.newLines.data() + emitter.pendingNew.front();
  const auto oldCount = static_cast<std::int32_t>(emitter.pendingOld.size());
  const auto newCount = static_cast<std::int32_t>(emitter.pendingNew.size());

  // The block comparison may test every old line against every new one; the profiles let
  // most unrelated pairs be turned down without building their edit scripts.
  std::vector<LineProfile> oldProfiles, newProfiles;
  oldProfiles.reserve(static_cast<std::size_t>(oldCount));
  newProfiles.reserve(static_cast<std::size_t>(newCount));
  for (std::int32_t t = 0; t < oldCount; ++t)
    oldProfiles.push_back(ProfileOf(firstOld[t]));
  for (std::int32_t t = 0; t < newCount; ++t)
    newProfiles.push_back(ProfileOf(firstNew[t]));

  DiffSequences(firstOld, oldCount, firstNew, newCount,
                [&](Line& oldLine, Line& newLine) {
                  // The profile index comes from the line's address, so this works only while
                  // DiffSequences passes references into the tables, not copies.
                  if (CannotBeSimilar(oldLine, oldProfiles[&oldLine - firstOld], newLine,
                                      newProfiles[&newLine - firstNew]))
                    return false;
                  return LinesAreSimilar(oldLine, newLine);
                },
                [&writer](RunKind kind, std::int32_t length) { writer.OnBlockRun(kind, length); });
  // A block that ends in a Deleted run has no later run to write its held lines.
  writer.WriteHeldDeleted();
  // Nothing else is written while a block runs, so the kinds stay in document order.
  emitter.lineKinds.insert(emitter.lineKinds.end(), writer.lineKinds.begin(),
                           writer.lineKinds.end());
  // FlushPending calls WritePending next, which would write these lines a second time if they
  // stayed pending.
  emitter.pendingNew.clear();
  emitter.pendingOld.clear();
}

BlockWriter::BlockWriter(LineTable& oldTable, LineTable& newTable, std::int32_t firstOld,
                         std::int32_t firstNew, ListingSink& sink, const ListingColors& colors)
    : oldLines(oldTable), newLines(newTable), newIndex(firstNew), oldIndex(firstOld), view(sink),
      window(colors) {}

void BlockWriter::OnBlockRun(RunKind kind, std::int32_t length) {
  switch (kind) {
  case RunKind::Deleted:
    for (std::int32_t t = 0; t < length; ++t)
      heldDeleted.push_back(oldIndex++);
    break;
  case RunKind::Inserted:
    WriteHeldDeleted();
    for (std::int32_t t = 0; t < length; ++t) {
      lineKinds.push_back(ChangeKind::Added);
      WriteLine(newLines[newIndex + t].text, view, window.addedColor, true, false);
    }
    newIndex += length;
    break;
  case RunKind::Common:
    WriteHeldDeleted();
    for (std::int32_t t = 0; t < length; ++t)
      WriteLinePair(oldLines[oldIndex + t], newLines[newIndex + t], lineKinds, view, window);
    oldIndex += length;
    newIndex += length;
    break;
  }
}

void BlockWriter::WriteHeldDeleted() {
  for (std::int32_t position : heldDeleted) {
    lineKinds.push_back(ChangeKind::Deleted);
    WriteLine(oldLines[position].text, view, window.deletedColor, false, true);
  }
  heldDeleted.clear();
}

void WriteChangedPair(Line& oldLine, Line& newLine, ListingSink& view,
                      const ListingColors& window) {
  // A pair from a change block was tokenized by the similarity test already.
  for (Line* line : {&oldLine, &newLine})
    if (!line->text.empty() && line->tokens.empty())
      Tokenize(line->text, line->tokens);

  DiffCounts counts;
  CountTokenEdits(oldLine.tokens, counts, newLine.tokens);
  InlineLineWriter writer(oldLine, newLine, view, window);
  writer.WriteChangedLine(counts.ops);
  // Closes the one listing line that stands for both lines, matching the single Changed kind
  // WriteLinePair recorded.
  AppendRun(u"\n", view, window.unchangedColor, false, false);
}

} // namespace mirvo
