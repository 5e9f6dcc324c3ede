#include "listing/ListingWriter.h"

#include "diff/DiffSequences.h"
#include "inline/InlineRuns.h"
#include "listing/ComparisonLimits.h"
#include "pairing/BlockPairing.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace mirvo {
namespace {

class ListingWriter {
public:
  ListingWriter(const LineTable& oldTable, const LineTable& newTable, ListingSink& output,
                ApproximationList* notes, const ComparisonLimits& limitsToUse)
      : oldLines(oldTable), newLines(newTable), pairing(oldTable, newTable, limitsToUse),
        sink(output), approximations(notes), limits(limitsToUse) {}

  // The receiver of the main line comparison's runs.
  void OnLineRun(RunKind kind, std::int32_t length);
  // Writes the block still held; afterwards every line has been written.
  void FlushPending();
  // Called during the pairing of a block too (BlockPairing::checkpoint).
  void SetCheckpoint(std::function<void()> checkpoint) {
    pairing.checkpoint = std::move(checkpoint);
  }

  ChangeKindList lineKinds; // one entry per written line, in document order

private:
  void WriteLine(ChangeKind kind, std::u16string_view text, RunStyle style);
  void WriteDeleted(std::int32_t oldPosition);
  void WriteAdded(std::int32_t newPosition);
  void WriteLinePair(std::int32_t oldIndex, std::int32_t newIndex);
  // A common run of the line or the block comparison: one line per pair.
  void WriteCommonRun(std::int32_t oldStart, std::int32_t newStart, std::int32_t length);
  void WriteChangedPair(std::int32_t oldIndex, std::int32_t newIndex);
  // The held old lines as deleted, then the held new lines as added.
  void WritePending();
  // Pairs and writes the held block, which holds lines of both files.
  void PairBlock();
  // Writes the runs of a block pairing that starts at these lines.
  void WriteBlockRuns(std::int32_t oldStart, std::int32_t newStart,
                      const std::vector<EditRun>& runs);
  void Note(ApproximateComparison::Reason reason);

  const LineTable& oldLines;
  const LineTable& newLines;
  BlockPairing pairing; // holds the tokens of the block written last
  ListingSink& sink;
  ApproximationList* approximations; // may be null
  const ComparisonLimits& limits;
  std::int32_t newIndex = 0; // first new line not yet received in a run
  std::int32_t oldIndex = 0; // first old line not yet received in a run
  // The held block: the heldOld old lines just before oldIndex and the heldNew new lines
  // just before newIndex.
  std::int32_t heldOld = 0, heldNew = 0;
  std::vector<EditRun> pendingRuns; // the line comparison's runs of the held block
  bool longPairCompared = false;    // while the held block is written
  RunKind lastRunKind = RunKind::Common;
};

void ListingWriter::WriteLine(ChangeKind kind, std::u16string_view text, RunStyle style) {
  lineKinds.push_back(kind);
  sink.BeginLine(kind);
  sink.Append(text, style);
  sink.EndLine();
}

void ListingWriter::WriteDeleted(std::int32_t oldPosition) {
  WriteLine(ChangeKind::Deleted, oldLines[static_cast<std::size_t>(oldPosition)].text,
            RunStyle::Deleted);
}

void ListingWriter::WriteAdded(std::int32_t newPosition) {
  WriteLine(ChangeKind::Added, newLines[static_cast<std::size_t>(newPosition)].text,
            RunStyle::Added);
}

void ListingWriter::WriteCommonRun(std::int32_t oldStart, std::int32_t newStart,
                                   std::int32_t length) {
  for (std::int32_t t = 0; t < length; ++t)
    WriteLinePair(oldStart + t, newStart + t);
}

void ListingWriter::WriteLinePair(std::int32_t oldPosition, std::int32_t newPosition) {
  const Line oldLine = oldLines[static_cast<std::size_t>(oldPosition)];
  const Line newLine = newLines[static_cast<std::size_t>(newPosition)];
  if (SameLineId(oldLine, newLine))
    WriteLine(ChangeKind::Unchanged, newLine.text, RunStyle::Unchanged);
  else
    WriteChangedPair(oldPosition, newPosition);
}

void ListingWriter::WriteChangedPair(std::int32_t oldPosition, std::int32_t newPosition) {
  // Only a block pairing pairs lines of different ids, so both lines are of the block the
  // pairing holds.
  lineKinds.push_back(ChangeKind::Changed);
  sink.BeginLine(ChangeKind::Changed);
  bool approximated = false;
  ForEachInlineRun(
      pairing.OldLine(oldPosition), pairing.NewLine(newPosition),
      [this](const InlineRun& run) { sink.Append(run.text, run.style); }, &approximated, limits);
  longPairCompared = longPairCompared || approximated;
  sink.EndLine();
}

void ListingWriter::OnLineRun(RunKind kind, std::int32_t length) {
  if (kind == RunKind::Deleted && lastRunKind != RunKind::Deleted)
    FlushPending();
  if (kind != RunKind::Common || length == 1)
    pendingRuns.push_back({kind, length});
  switch (kind) {
  case RunKind::Common:
    if (length == 1) {
      // A lone common line joins the surrounding block; the block pairing decides how it is
      // shown.
      ++heldOld;
      ++heldNew;
      ++oldIndex;
      ++newIndex;
    } else {
      FlushPending();
      WriteCommonRun(oldIndex, newIndex, length);
      oldIndex += length;
      newIndex += length;
    }
    break;
  case RunKind::Inserted:
    heldNew += length;
    newIndex += length;
    break;
  case RunKind::Deleted:
    heldOld += length;
    oldIndex += length;
    break;
  }
  lastRunKind = kind;
}

void ListingWriter::FlushPending() {
  if (heldOld > 0 && heldNew > 0)
    PairBlock();
  WritePending();
}

void ListingWriter::WritePending() {
  for (std::int32_t position = oldIndex - heldOld; position < oldIndex; ++position)
    WriteDeleted(position);
  for (std::int32_t position = newIndex - heldNew; position < newIndex; ++position)
    WriteAdded(position);
  heldOld = heldNew = 0;
  pendingRuns.clear();
}

void ListingWriter::PairBlock() {
  const ChangeBlock block{oldIndex - heldOld, heldOld, newIndex - heldNew, heldNew, pendingRuns};
  const BlockPairs& pairs = pairing.Pair(block);
  if (pairs.largeBlock)
    Note(ApproximateComparison::Reason::LargeBlock);
  longPairCompared = pairs.longLines;
  WriteBlockRuns(block.oldFirst, block.newFirst, pairs.runs);
  if (longPairCompared)
    Note(ApproximateComparison::Reason::LongLines);
  heldOld = heldNew = 0;
  pendingRuns.clear();
}

void ListingWriter::WriteBlockRuns(std::int32_t oldStart, std::int32_t newStart,
                                   const std::vector<EditRun>& runs) {
  // Deleted lines wait for the next run of another kind, and for the end of the block.
  std::int32_t blockOld = oldStart, blockNew = newStart;
  std::int32_t heldDeleted = 0;
  auto writeHeldDeleted = [&] {
    for (std::int32_t t = 0; t < heldDeleted; ++t)
      WriteDeleted(blockOld - heldDeleted + t);
    heldDeleted = 0;
  };
  for (const EditRun& run : runs) {
    switch (run.kind) {
    case RunKind::Deleted:
      heldDeleted += run.length;
      blockOld += run.length;
      break;
    case RunKind::Inserted:
      writeHeldDeleted();
      for (std::int32_t t = 0; t < run.length; ++t)
        WriteAdded(blockNew + t);
      blockNew += run.length;
      break;
    case RunKind::Common:
      writeHeldDeleted();
      WriteCommonRun(blockOld, blockNew, run.length);
      blockOld += run.length;
      blockNew += run.length;
      break;
    }
  }
  writeHeldDeleted();
}

void ListingWriter::Note(ApproximateComparison::Reason reason) {
  if (approximations == nullptr)
    return;
  approximations->push_back({reason, oldIndex - heldOld, heldOld, newIndex - heldNew, heldNew});
}

} // namespace

ChangeKindList WriteListing(const LineTable& oldLines, const LineTable& newLines, ListingSink& sink,
                            ApproximationList* approximations, const ComparisonLimits& limits,
                            ComparisonProgress* progress) {
  ListingWriter writer(oldLines, newLines, sink, approximations, limits);
  ComparisonProgress noProgress;
  ComparisonProgress& hooks = progress != nullptr ? *progress : noProgress;
  const std::size_t total = oldLines.size() + newLines.size();
  std::size_t passed = 0; // lines of both files the line comparison's runs have covered
  auto checkpoint = [&hooks] {
    if (hooks.ShouldStop())
      throw ComparisonCancelled();
  };
  if (progress != nullptr)
    writer.SetCheckpoint(checkpoint);
  // The engine compares the ids alone, held densely: equal ids are SameLineId, and the
  // search touches every id many times.
  SearchOutcome search;
  DiffSequencesInParallel(
      oldLines.Ids(), static_cast<std::int32_t>(oldLines.size()), newLines.Ids(),
      static_cast<std::int32_t>(newLines.size()),
      [](LineId oldId, LineId newId) { return oldId == newId; },
      [&](RunKind kind, std::int32_t length) {
        if (hooks.ShouldStop())
          throw ComparisonCancelled();
        writer.OnLineRun(kind, length);
        passed += static_cast<std::size_t>(length) * (kind == RunKind::Common ? 2 : 1);
        hooks.Progress(passed, total);
      },
      limits.threads, checkpoint, LineSearchLimitFor(limits, oldLines.size() + newLines.size()),
      &search);
  writer.FlushPending();
  if (approximations != nullptr && !search.approximated.empty()) {
    // The parts where the line search passed its limit, among the blocks' notes in order.
    ApproximationList searchNotes;
    for (const SearchRange& range : search.approximated)
      searchNotes.push_back({ApproximateComparison::Reason::LineSearch, range.firstStart,
                             range.firstCount, range.secondStart, range.secondCount});
    ApproximationList all(approximations->size() + searchNotes.size());
    std::merge(searchNotes.begin(), searchNotes.end(), approximations->begin(),
               approximations->end(), all.begin(),
               [](const ApproximateComparison& x, const ApproximateComparison& y) {
                 return x.oldFirst < y.oldFirst ||
                        (x.oldFirst == y.oldFirst && x.newFirst < y.newFirst);
               });
    *approximations = std::move(all);
  }
  hooks.Progress(total, total);
  return std::move(writer.lineKinds);
}

} // namespace mirvo
