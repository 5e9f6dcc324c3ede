#include "listing/ListingWriter.h"

#include "diff/DiffSequences.h"
#include "inline/InlineRuns.h"
#include "inline/LinesAreSimilar.h"
#include "inline/SimilarityBound.h"
#include "listing/LineTokens.h"

#include <cstdint>
#include <vector>

namespace mirvo {
namespace {

class ListingWriter {
public:
  ListingWriter(const LineTable& oldTable, const LineTable& newTable, ListingSink& sink)
      : oldLines(oldTable), newLines(newTable), oldTokens(oldTable), newTokens(newTable),
        view(sink) {}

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

  const LineTable& oldLines;
  const LineTable& newLines;
  LineTokens oldTokens; // each line tokenized once, when a pair needs it
  LineTokens newTokens;
  ListingSink& view;
  std::int32_t newIndex = 0; // first new line not yet received in a run
  std::int32_t oldIndex = 0; // first old line not yet received in a run
  // The held block: ascending, consecutive positions ending just before oldIndex and
  // newIndex.
  std::vector<std::int32_t> pendingOld;
  std::vector<std::int32_t> pendingNew;
  RunKind lastRunKind = RunKind::Common;
};

void ListingWriter::WriteLine(ChangeKind kind, std::u16string_view text, RunStyle style) {
  lineKinds.push_back(kind);
  view.BeginLine(kind);
  AppendRun(text, view, style);
  AppendRun(u"\n", view, style);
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
  const Line& oldLine = oldLines[static_cast<std::size_t>(oldPosition)];
  const Line& newLine = newLines[static_cast<std::size_t>(newPosition)];
  if (SameLineId(oldLine, newLine))
    WriteLine(ChangeKind::Unchanged, newLine.text, RunStyle::Unchanged);
  else
    WriteChangedPair(oldPosition, newPosition);
}

void ListingWriter::WriteChangedPair(std::int32_t oldPosition, std::int32_t newPosition) {
  lineKinds.push_back(ChangeKind::Changed);
  view.BeginLine(ChangeKind::Changed);
  const TokenizedLine oldLine = oldTokens.Of(static_cast<std::size_t>(oldPosition));
  const TokenizedLine newLine = newTokens.Of(static_cast<std::size_t>(newPosition));
  for (const InlineRun& run : InlineRunsOf(oldLine, newLine))
    AppendRun(run.text, view, run.style);
  AppendRun(u"\n", view, RunStyle::Unchanged);
}

void ListingWriter::OnLineRun(RunKind kind, std::int32_t length) {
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
    if (lastRunKind != RunKind::Deleted)
      FlushPending();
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
}

void ListingWriter::PairBlock() {
  const std::int32_t firstOld = pendingOld.front();
  const std::int32_t firstNew = pendingNew.front();

  // The block comparison may test every old line against every new one; the profiles let
  // most unrelated pairs be turned down without building their edit scripts.
  std::vector<LineProfile> oldProfiles, newProfiles;
  oldProfiles.reserve(pendingOld.size());
  newProfiles.reserve(pendingNew.size());
  for (std::int32_t position : pendingOld)
    oldProfiles.push_back(ProfileOf(oldTokens.Of(static_cast<std::size_t>(position))));
  for (std::int32_t position : pendingNew)
    newProfiles.push_back(ProfileOf(newTokens.Of(static_cast<std::size_t>(position))));

  // The block's runs, written as they come; deleted lines wait for the next run of another
  // kind, and for the end of the block.
  std::int32_t blockOld = firstOld, blockNew = firstNew;
  std::vector<std::int32_t> heldDeleted;
  auto writeHeldDeleted = [&] {
    for (std::int32_t position : heldDeleted)
      WriteDeleted(position);
    heldDeleted.clear();
  };
  DiffSequences(
      pendingOld, pendingNew,
      [&](std::int32_t oldPosition, std::int32_t newPosition) {
        const TokenizedLine oldLine = oldTokens.Of(static_cast<std::size_t>(oldPosition));
        const TokenizedLine newLine = newTokens.Of(static_cast<std::size_t>(newPosition));
        if (CannotBeSimilar(oldLine, oldProfiles[oldPosition - firstOld], newLine,
                            newProfiles[newPosition - firstNew]))
          return false;
        return LinesAreSimilar(oldLine, newLine);
      },
      [&](RunKind kind, std::int32_t length) {
        switch (kind) {
        case RunKind::Deleted:
          for (std::int32_t t = 0; t < length; ++t)
            heldDeleted.push_back(blockOld++);
          break;
        case RunKind::Inserted:
          writeHeldDeleted();
          for (std::int32_t t = 0; t < length; ++t)
            WriteAdded(blockNew + t);
          blockNew += length;
          break;
        case RunKind::Common:
          writeHeldDeleted();
          WriteCommonRun(blockOld, blockNew, length);
          blockOld += length;
          blockNew += length;
          break;
        }
      });
  writeHeldDeleted();
  pendingOld.clear();
  pendingNew.clear();
}

} // namespace

ChangeKindList WriteListing(const LineTable& oldLines, const LineTable& newLines,
                            ListingSink& sink) {
  ListingWriter writer(oldLines, newLines, sink);
  // The engine compares the ids alone, held densely: equal ids are SameLineId, and the
  // search touches every id many times.
  std::vector<LineId> oldIds, newIds;
  oldIds.reserve(oldLines.size());
  newIds.reserve(newLines.size());
  for (const Line& line : oldLines)
    oldIds.push_back(line.id);
  for (const Line& line : newLines)
    newIds.push_back(line.id);
  DiffSequences(oldIds, newIds, [](LineId oldId, LineId newId) { return oldId == newId; },
                [&writer](RunKind kind, std::int32_t length) { writer.OnLineRun(kind, length); });
  writer.FlushPending();
  return std::move(writer.lineKinds);
}

} // namespace mirvo
