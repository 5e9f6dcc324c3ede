#include "listing/ListingWriter.h"

#include "diff/DiffSequences.h"
#include "inline/InlineRuns.h"
#include "listing/ComparisonLimits.h"
#include "pairing/BlockPairing.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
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
  // The lines that moves hold, which the pairing leaves out: by old and by new line.
  void LeaveOut(std::vector<bool> oldLinesMoved, std::vector<bool> newLinesMoved) {
    oldMoved = std::move(oldLinesMoved);
    newMoved = std::move(newLinesMoved);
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
  // The same for a block with moved lines, which are written as deleted and added lines
  // among the others; false, writing nothing, when the block holds none.
  bool PairBlockWithMoves(const ChangeBlock& block);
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
  std::vector<EditRun> pendingRuns;               // the line comparison's runs of the held block
  bool longPairCompared = false;                  // while the held block is written
  std::vector<bool> oldMoved, newMoved;           // empty without moves
  std::vector<std::int32_t> oldPaired, newPaired; // of a block with moved lines
  std::vector<EditRun> pairedRuns, blockRuns;     // the same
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
  if (!oldMoved.empty() && PairBlockWithMoves(block))
    return;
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

bool ListingWriter::PairBlockWithMoves(const ChangeBlock& block) {
  oldPaired.clear();
  newPaired.clear();
  for (std::int32_t line = block.oldFirst; line < block.oldFirst + block.oldCount; ++line)
    if (!oldMoved[static_cast<std::size_t>(line)])
      oldPaired.push_back(line);
  for (std::int32_t line = block.newFirst; line < block.newFirst + block.newCount; ++line)
    if (!newMoved[static_cast<std::size_t>(line)])
      newPaired.push_back(line);
  if (oldPaired.size() == static_cast<std::size_t>(block.oldCount) &&
      newPaired.size() == static_cast<std::size_t>(block.newCount))
    return false;
  if (oldPaired.empty() || newPaired.empty()) {
    // Nothing to pair: the block's old lines deleted, its new lines added.
    WritePending();
    return true;
  }
  // The line comparison's runs over the lines paired: a moved line is a deleted or an added
  // line, never one of a common run.
  pairedRuns.clear();
  auto append = [](std::vector<EditRun>& runs, RunKind kind, std::int32_t length) {
    if (length == 0)
      return;
    if (!runs.empty() && runs.back().kind == kind && kind != RunKind::Common)
      runs.back().length += length;
    else
      runs.push_back({kind, length});
  };
  std::int32_t oldLine = block.oldFirst, newLine = block.newFirst;
  for (const EditRun& run : block.lineRuns) {
    std::int32_t kept = 0;
    for (std::int32_t t = 0; t < run.length; ++t) {
      const bool moved =
          (run.kind != RunKind::Inserted && oldMoved[static_cast<std::size_t>(oldLine + t)]) ||
          (run.kind != RunKind::Deleted && newMoved[static_cast<std::size_t>(newLine + t)]);
      kept += moved ? 0 : 1;
    }
    append(pairedRuns, run.kind, kept);
    oldLine += run.kind != RunKind::Inserted ? run.length : 0;
    newLine += run.kind != RunKind::Deleted ? run.length : 0;
  }
  ChangeBlock paired = block;
  paired.lineRuns = pairedRuns;
  const BlockPairs& pairs = pairing.Pair(paired, oldPaired, newPaired);
  if (pairs.largeBlock)
    Note(ApproximateComparison::Reason::LargeBlock);
  longPairCompared = pairs.longLines;
  // The pairing's runs over all the block's lines: the moved lines before each paired line
  // deleted or added.
  blockRuns.clear();
  std::size_t oldNext = 0, newNext = 0; // in oldPaired and newPaired
  oldLine = block.oldFirst;
  newLine = block.newFirst;
  auto toOld = [&](std::int32_t end) { // end: the line after the last one deleted
    append(blockRuns, RunKind::Deleted, end - oldLine);
    oldLine = end;
  };
  auto toNew = [&](std::int32_t end) {
    append(blockRuns, RunKind::Inserted, end - newLine);
    newLine = end;
  };
  for (const EditRun& run : pairs.runs) {
    for (std::int32_t t = 0; t < run.length; ++t) {
      switch (run.kind) {
      case RunKind::Deleted: toOld(oldPaired[oldNext++] + 1); break;
      case RunKind::Inserted: toNew(newPaired[newNext++] + 1); break;
      case RunKind::Common:
        toOld(oldPaired[oldNext++]);
        toNew(newPaired[newNext++]);
        append(blockRuns, RunKind::Common, 1);
        ++oldLine;
        ++newLine;
        break;
      }
    }
  }
  toOld(block.oldFirst + block.oldCount);
  toNew(block.newFirst + block.newCount);
  // Between two paired lines the unpaired ones are deleted, then added, as in a block
  // without moves.
  pairedRuns.clear();
  std::int32_t deleted = 0, inserted = 0;
  for (const EditRun& run : blockRuns) {
    if (run.kind != RunKind::Common) {
      (run.kind == RunKind::Deleted ? deleted : inserted) += run.length;
      continue;
    }
    append(pairedRuns, RunKind::Deleted, std::exchange(deleted, 0));
    append(pairedRuns, RunKind::Inserted, std::exchange(inserted, 0));
    pairedRuns.push_back(run);
  }
  append(pairedRuns, RunKind::Deleted, deleted);
  append(pairedRuns, RunKind::Inserted, inserted);
  WriteBlockRuns(block.oldFirst, block.newFirst, pairedRuns);
  if (longPairCompared)
    Note(ApproximateComparison::Reason::LongLines);
  heldOld = heldNew = 0;
  pendingRuns.clear();
  return true;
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

// The listing; with moves given, they are searched for on the line comparison's script
// before any block is paired.
ChangeKindList RunListing(const LineTable& oldLines, const LineTable& newLines, ListingSink& sink,
                          ApproximationList* approximations, const ComparisonLimits& limits,
                          ComparisonProgress* progress, MovedBlocks* moves,
                          const MoveLimits& moveLimits) {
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
  auto write = [&](RunKind kind, std::int32_t length) {
    if (hooks.ShouldStop())
      throw ComparisonCancelled();
    writer.OnLineRun(kind, length);
    passed += static_cast<std::size_t>(length) * (kind == RunKind::Common ? 2 : 1);
    hooks.Progress(passed, total);
  };
  // With moves the script is kept whole first: a move joins lines of any two blocks.
  std::vector<EditRun> script;
  auto keep = [&](RunKind kind, std::int32_t length) {
    if (hooks.ShouldStop())
      throw ComparisonCancelled();
    script.push_back({kind, length});
  };
  // The engine compares the ids alone, held densely: equal ids are SameLineId, and the
  // search touches every id many times.
  SearchOutcome search;
  const auto receive = [&](RunKind kind, std::int32_t length) {
    if (moves != nullptr)
      keep(kind, length);
    else
      write(kind, length);
  };
  DiffSequencesInParallel(
      oldLines.Ids(), static_cast<std::int32_t>(oldLines.size()), newLines.Ids(),
      static_cast<std::int32_t>(newLines.size()),
      [](LineId oldId, LineId newId) { return oldId == newId; }, receive, limits.threads,
      checkpoint, LineSearchLimitFor(limits, oldLines.size() + newLines.size()), &search);
  if (moves != nullptr) {
    *moves = FindMovedBlocksOnScript(oldLines, newLines, script, moveLimits, limits);
    if (!moves->blocks.empty()) {
      std::vector<bool> oldMoved(oldLines.size()), newMoved(newLines.size());
      for (const MovedBlock& block : moves->blocks)
        for (std::int32_t t = 0; t < block.length; ++t) {
          oldMoved[static_cast<std::size_t>(block.oldFirst + t)] = true;
          newMoved[static_cast<std::size_t>(block.newFirst + t)] = true;
        }
      writer.LeaveOut(std::move(oldMoved), std::move(newMoved));
    }
    for (const EditRun& run : script)
      write(run.kind, run.length);
  }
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

} // namespace

ChangeKindList WriteListing(const LineTable& oldLines, const LineTable& newLines, ListingSink& sink,
                            ApproximationList* approximations, const ComparisonLimits& limits,
                            ComparisonProgress* progress) {
  return RunListing(oldLines, newLines, sink, approximations, limits, progress, nullptr, {});
}

ChangeKindList WriteListingWithMoves(const LineTable& oldLines, const LineTable& newLines,
                                     ListingSink& sink, MovedBlocks& moves,
                                     const MoveLimits& moveLimits,
                                     ApproximationList* approximations,
                                     const ComparisonLimits& limits, ComparisonProgress* progress) {
  return RunListing(oldLines, newLines, sink, approximations, limits, progress, &moves, moveLimits);
}

} // namespace mirvo
