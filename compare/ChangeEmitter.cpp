/*
 * Turns the runs of the line comparison into the merged listing, with one kind recorded per
 * listing line. Long common runs are written at once, while deleted, inserted and lone common
 * lines wait as a pending block that PairBlock compares more closely. Runs must arrive in document
 * order, and FlushPending must follow the last one, or the final block is lost.
 */
#include "compare/ChangeEmitter.h"

#include "compare/BlockWriter.h"

namespace mirvo {

void WriteLine(std::u16string_view text, ListingSink& view, Color color, bool bold,
               bool strikeOut) {
  AppendRun(text, view, color, bold, strikeOut);
  AppendRun(u"\n", view, color, bold, strikeOut);
}

void WriteLinePair(Line& oldLine, Line& newLine, ChangeKindList& lineKinds, ListingSink& view,
                   const ListingColors& window) {
  // CompareListing matches lines by this same test, so the Changed branch is reached from a block,
  // where paired lines may be merely similar.
  if (SameLineId(oldLine, newLine)) {
    lineKinds.push_back(ChangeKind::Unchanged);
    WriteLine(newLine.text, view, window.unchangedColor, false, false);
  } else {
    lineKinds.push_back(ChangeKind::Changed);
    WriteChangedPair(oldLine, newLine, view, window);
  }
}

ChangeEmitter::ChangeEmitter(LineTable& oldTable, LineTable& newTable, ListingSink& sink,
                             const ListingColors& colors)
    : oldLines(oldTable), newLines(newTable), view(sink), window(colors) {}

void ChangeEmitter::OnLineRun(RunKind kind, std::int32_t length) {
  switch (kind) {
  case RunKind::Common:
    if (length == 1) {
      // A lone common line joins the surrounding block; the block comparison decides how it
      // is shown.
      pendingOld.push_back(oldIndex++);
      pendingNew.push_back(newIndex++);
    } else {
      // The block precedes these lines in the document, so it has to be written first.
      FlushPending();
      for (std::int32_t t = 0; t < length; ++t)
        WriteLinePair(oldLines[oldIndex + t], newLines[newIndex + t], lineKinds, view, window);
      oldIndex += length;
      newIndex += length;
    }
    break;
  case RunKind::Inserted:
    for (std::int32_t t = 0; t < length; ++t)
      pendingNew.push_back(newIndex++);
    break;
  case RunKind::Deleted:
    // Deleted 2, Inserted 3, Common 1 gather into one block of 3 old and 4 new lines; a further
    // Deleted run flushes it and starts the next.
    if (lastRunKind != RunKind::Deleted)
      FlushPending();
    for (std::int32_t t = 0; t < length; ++t)
      pendingOld.push_back(oldIndex++);
    break;
  }
  lastRunKind = kind;
}

void ChangeEmitter::FlushPending() {
  // A block with lines on one side only has nothing to pair and goes directly to WritePending.
  if (!pendingOld.empty() && !pendingNew.empty())
    PairBlock(*this);
  WritePending();
}

void ChangeEmitter::WritePending() {
  for (std::int32_t position : pendingOld) {
    lineKinds.push_back(ChangeKind::Deleted);
    WriteLine(oldLines[position].text, view, window.deletedColor, false, true);
  }
  for (std::int32_t position : pendingNew) {
    lineKinds.push_back(ChangeKind::Added);
    WriteLine(newLines[position].text, view, window.addedColor, true, false);
  }
  pendingOld.clear();
  pendingNew.clear();
}

} // namespace mirvo
