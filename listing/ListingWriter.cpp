#include "listing/ListingWriter.h"

#include "diff/ComparisonLimits.h"
#include "diff/DiffSequences.h"
#include "diff/WorkLimit.h"
#include "inline/InlineRuns.h"
#include "inline/LinesAreSimilar.h"
#include "inline/LongLinePair.h"
#include "inline/SimilarityBound.h"
#include "listing/LineTokens.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace mirvo {
namespace {

class ListingWriter {
public:
  ListingWriter(const LineTable& oldTable, const LineTable& newTable, ListingSink& output,
                ApproximationList* notes, const ComparisonLimits& limitsToUse)
      : oldLines(oldTable), newLines(newTable), oldTokens(oldTable), newTokens(newTable),
        sink(output), approximations(notes), limits(limitsToUse) {}

  // The receiver of the main line comparison's runs.
  void OnLineRun(RunKind kind, std::int32_t length);
  // Writes the block still held; afterwards every line has been written.
  void FlushPending();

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
  // Compares and writes the held block, which holds lines of both files.
  void PairBlock();
  // The runs of the block's old lines oldFirst .. oldFirst + oldCount - 1 against its new
  // lines (positions relative to the block) compared by LinesAreSimilar, from budget calls
  // of the test at most; false when they do not suffice.
  bool PairLines(std::int32_t oldFirst, std::int32_t oldCount, std::int32_t newFirst,
                 std::int32_t newCount, std::int64_t& budget, EditRunList& runs);
  // Writes the runs of a block comparison that starts at these lines.
  void WriteBlockRuns(std::int32_t oldStart, std::int32_t newStart, const EditRunList& runs);
  // Writes the held block by the line comparison's runs (see limits::BlockPairingCalls).
  void WriteBlockApproximately();
  void Note(ApproximateComparison::Reason reason);

  const LineTable& oldLines;
  const LineTable& newLines;
  LineTokens oldTokens; // the held block's lines, each tokenized once, when a pair needs it
  LineTokens newTokens;
  ListingSink& sink;
  ApproximationList* approximations; // may be null
  const ComparisonLimits& limits;
  std::int32_t newIndex = 0; // first new line not yet received in a run
  std::int32_t oldIndex = 0; // first old line not yet received in a run
  // The held block: ascending, consecutive positions ending just before oldIndex and
  // newIndex.
  std::vector<std::int32_t> pendingOld;
  std::vector<std::int32_t> pendingNew;
  std::vector<EditRun> pendingRuns; // the line comparison's runs of the held block
  // The bucket counts of the held block's lines, by position in the block.
  std::vector<LineProfile> oldProfiles, newProfiles;
  bool longPairCompared = false; // since the held block's pairing began
  // The similarity of the held block's line pairs tested so far, by old and new position.
  std::unordered_map<std::uint64_t, bool> verdicts;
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
  lineKinds.push_back(ChangeKind::Changed);
  sink.BeginLine(ChangeKind::Changed);
  const TokenizedLine oldLine = oldTokens.Of(static_cast<std::size_t>(oldPosition));
  const TokenizedLine newLine = newTokens.Of(static_cast<std::size_t>(newPosition));
  bool approximated = false;
  for (const InlineRun& run : InlineRunsOf(oldLine, newLine, &approximated, limits))
    sink.Append(run.text, run.style);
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
      // A lone common line joins the surrounding block; the block comparison decides how it
      // is shown.
      pendingOld.push_back(oldIndex++);
      pendingNew.push_back(newIndex++);
    } else {
      FlushPending();
      WriteCommonRun(oldIndex, newIndex, length);
      oldIndex += length;
      newIndex += length;
    }
    break;
  case RunKind::Inserted:
    for (std::int32_t t = 0; t < length; ++t)
      pendingNew.push_back(newIndex++);
    break;
  case RunKind::Deleted:
    for (std::int32_t t = 0; t < length; ++t)
      pendingOld.push_back(oldIndex++);
    break;
  }
  lastRunKind = kind;
}

void ListingWriter::FlushPending() {
  if (!pendingOld.empty() && !pendingNew.empty())
    PairBlock();
  WritePending();
}

void ListingWriter::WritePending() {
  for (std::int32_t position : pendingOld)
    WriteDeleted(position);
  for (std::int32_t position : pendingNew)
    WriteAdded(position);
  pendingOld.clear();
  pendingNew.clear();
  pendingRuns.clear();
}

void ListingWriter::PairBlock() {
  // The block comparison may test every old line against every new one; the profiles let
  // most unrelated pairs be turned down without building their edit scripts.
  oldProfiles.clear();
  newProfiles.clear();
  oldProfiles.reserve(pendingOld.size());
  newProfiles.reserve(pendingNew.size());
  oldTokens.Cover(static_cast<std::size_t>(pendingOld.front()), pendingOld.size());
  newTokens.Cover(static_cast<std::size_t>(pendingNew.front()), pendingNew.size());
  for (std::int32_t position : pendingOld)
    oldProfiles.push_back(ProfileOf(oldTokens.Of(static_cast<std::size_t>(position))));
  for (std::int32_t position : pendingNew)
    newProfiles.push_back(ProfileOf(newTokens.Of(static_cast<std::size_t>(position))));

  longPairCompared = false;
  std::int64_t budget = limits.blockPairingCalls;
  EditRunList runs;
  const auto oldCount = static_cast<std::int32_t>(pendingOld.size());
  const auto newCount = static_cast<std::int32_t>(pendingNew.size());
  if (PairLines(0, oldCount, 0, newCount, budget, runs)) {
    WriteBlockRuns(pendingOld.front(), pendingNew.front(), runs);
  } else {
    longPairCompared = false;
    Note(ApproximateComparison::Reason::LargeBlock);
    WriteBlockApproximately();
  }
  if (longPairCompared)
    Note(ApproximateComparison::Reason::LongLines);
  // Every line of the block is written: its tokens are not needed again.
  verdicts.clear();
  oldTokens.Cover(0, 0);
  newTokens.Cover(0, 0);
  pendingOld.clear();
  pendingNew.clear();
  pendingRuns.clear();
}

bool ListingWriter::PairLines(std::int32_t oldFirst, std::int32_t oldCount,
                              std::int32_t newFirst, std::int32_t newCount,
                              std::int64_t& budget, EditRunList& runs) {
  auto similar = [&](std::int32_t oldPosition, std::int32_t newPosition) {
    const TokenizedLine oldLine = oldTokens.Of(static_cast<std::size_t>(oldPosition));
    const TokenizedLine newLine = newTokens.Of(static_cast<std::size_t>(newPosition));
    if (CannotBeSimilar(oldLine, oldProfiles[oldPosition - pendingOld.front()], newLine,
                        newProfiles[newPosition - pendingNew.front()]))
      return false;
    // The search asks about some pairs more than once; the answer is kept for the block.
    const std::uint64_t pair = (static_cast<std::uint64_t>(oldPosition) << 32) |
                               static_cast<std::uint32_t>(newPosition);
    if (const auto known = verdicts.find(pair); known != verdicts.end())
      return known->second;
    longPairCompared = longPairCompared || IsLongLinePair(oldLine, newLine, limits);
    const bool verdict = LinesAreSimilar(oldLine, newLine, limits);
    verdicts.emplace(pair, verdict);
    return verdict;
  };
  try {
    DiffSequences(pendingOld.data() + oldFirst, oldCount, pendingNew.data() + newFirst,
                  newCount, LimitedSame(similar, budget), runs);
  } catch (const WorkLimitReached&) {
    return false;
  }
  return true;
}

void ListingWriter::WriteBlockRuns(std::int32_t oldStart, std::int32_t newStart,
                                   const EditRunList& runs) {
  // Deleted lines wait for the next run of another kind, and for the end of the block.
  std::int32_t blockOld = oldStart, blockNew = newStart;
  std::int32_t heldDeleted = 0;
  auto writeHeldDeleted = [&] {
    for (std::int32_t t = 0; t < heldDeleted; ++t)
      WriteDeleted(blockOld - heldDeleted + t);
    heldDeleted = 0;
  };
  for (const EditRun& run : runs.runs) {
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

void ListingWriter::WriteBlockApproximately() {
  // A block is its leading deleted lines, then added lines and lone common lines. The lines
  // before the first common line are paired when that fits in a budget of its own; a block
  // without common lines would only repeat the search that failed.
  std::size_t next = 0;
  std::int32_t leadingOld = 0, leadingNew = 0;
  for (; next < pendingRuns.size() && pendingRuns[next].kind != RunKind::Common; ++next)
    (pendingRuns[next].kind == RunKind::Deleted ? leadingOld : leadingNew) +=
        pendingRuns[next].length;
  EditRunList runs;
  std::int64_t budget = limits.blockPairingCalls;
  const bool hasCommon = next < pendingRuns.size();
  if (hasCommon && leadingOld > 0 && leadingNew > 0 &&
      PairLines(0, leadingOld, 0, leadingNew, budget, runs)) {
    WriteBlockRuns(pendingOld.front(), pendingNew.front(), runs);
  } else {
    for (std::int32_t t = 0; t < leadingOld; ++t)
      WriteDeleted(pendingOld[static_cast<std::size_t>(t)]);
    for (std::int32_t t = 0; t < leadingNew; ++t)
      WriteAdded(pendingNew[static_cast<std::size_t>(t)]);
  }
  std::int32_t blockOld = pendingOld.front() + leadingOld;
  std::int32_t blockNew = pendingNew.front() + leadingNew;
  for (; next < pendingRuns.size(); ++next) {
    const EditRun& run = pendingRuns[next];
    for (std::int32_t t = 0; t < run.length; ++t) {
      switch (run.kind) {
      case RunKind::Common: WriteLinePair(blockOld++, blockNew++); break;
      case RunKind::Inserted: WriteAdded(blockNew++); break;
      case RunKind::Deleted: WriteDeleted(blockOld++); break;
      }
    }
  }
}

void ListingWriter::Note(ApproximateComparison::Reason reason) {
  if (approximations == nullptr)
    return;
  approximations->push_back({reason, pendingOld.front(),
                             static_cast<std::int32_t>(pendingOld.size()), pendingNew.front(),
                             static_cast<std::int32_t>(pendingNew.size())});
}

} // namespace

ChangeKindList WriteListing(const LineTable& oldLines, const LineTable& newLines,
                            ListingSink& sink, ApproximationList* approximations,
                            const ComparisonLimits& limits, ComparisonProgress* progress) {
  ListingWriter writer(oldLines, newLines, sink, approximations, limits);
  ComparisonProgress noProgress;
  ComparisonProgress& hooks = progress != nullptr ? *progress : noProgress;
  const std::size_t total = oldLines.size() + newLines.size();
  std::size_t passed = 0; // lines of both files the line comparison's runs have covered
  // The engine compares the ids alone, held densely: equal ids are SameLineId, and the
  // search touches every id many times.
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
      limits.threads,
      [&hooks] {
        if (hooks.ShouldStop())
          throw ComparisonCancelled();
      });
  writer.FlushPending();
  hooks.Progress(total, total);
  return std::move(writer.lineKinds);
}

} // namespace mirvo
