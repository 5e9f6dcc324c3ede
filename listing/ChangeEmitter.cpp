/*
 * Turns the runs of the line comparison into listing lines. OnLineRun either writes lines at once
 * through WriteLinePair or collects their positions, and FlushPending gives a block with lines of
 * both files to PairBlock before WritePending takes what is still held. Both indices move past
 * each run as it arrives, so runs must come in script order.
 */
#include "listing/ChangeEmitter.h"

#include "listing/BlockWriter.h"

namespace mirvo {

void WriteLine(std::u16string_view text, ListingSink& view, RunStyle style) {
  AppendRun(text, view, style);
  AppendRun(u"\n", view, style);
}

void WriteLinePair(LineTokens& oldTokens, std::int32_t oldIndex, LineTokens& newTokens,
                   std::int32_t newIndex, ChangeKindList& lineKinds, ListingSink& view) {
  const TokenizedLine newLine = newTokens.Of(static_cast<std::size_t>(newIndex));
  const TokenizedLine oldLine = oldTokens.Of(static_cast<std::size_t>(oldIndex));
  if (SameLineId(oldLine.line, newLine.line)) {
    lineKinds.push_back(ChangeKind::Unchanged);
    view.BeginLine(ChangeKind::Unchanged);
    WriteLine(newLine.line.text, view, RunStyle::Unchanged);
  } else {
    lineKinds.push_back(ChangeKind::Changed);
    view.BeginLine(ChangeKind::Changed);
    WriteChangedPair(oldLine, newLine, view);
  }
}

ChangeEmitter::ChangeEmitter(const LineTable& oldTable, const LineTable& newTable,
                             ListingSink& sink)
    : oldLines(oldTable), newLines(newTable), oldTokens(oldTable), newTokens(newTable),
      view(sink) {}

void ChangeEmitter::OnLineRun(RunKind kind, std::int32_t length) {
  switch (kind) {
  case RunKind::Common:
    if (length == 1) {
      // A lone common line joins the surrounding block; the block comparison decides how it
      // is shown.
      pendingOld.push_back(oldIndex++);
      pendingNew.push_back(newIndex++);
    } else {
      // The held block precedes these lines in both files and WriteLinePair writes directly, so
      // flushing later would put the block after them.
      FlushPending();
      for (std::int32_t t = 0; t < length; ++t)
        WriteLinePair(oldTokens, oldIndex + t, newTokens, newIndex + t, lineKinds, view);
      oldIndex += length;
      newIndex += length;
    }
    break;
  case RunKind::Inserted:
    for (std::int32_t t = 0; t < length; ++t)
      pendingNew.push_back(newIndex++);
    break;
  case RunKind::Deleted:
    // Deleted 2, Common 1, Inserted 3 stay one block of three old and four new lines; a further
    // Deleted run closes it first. A Deleted run straight after another one extends the block
    // instead.
    if (lastRunKind != RunKind::Deleted)
      FlushPending();
    for (std::int32_t t = 0; t < length; ++t)
      pendingOld.push_back(oldIndex++);
    break;
  }
  lastRunKind = kind;
}

void ChangeEmitter::FlushPending() {
  // PairBlock empties both lists, so the WritePending call below then writes nothing; it has work
  // only when one list was empty from the start.
  if (!pendingOld.empty() && !pendingNew.empty())
    PairBlock(*this);
  WritePending();
}

void ChangeEmitter::WritePending() {
  for (std::int32_t position : pendingOld) {
    lineKinds.push_back(ChangeKind::Deleted);
    view.BeginLine(ChangeKind::Deleted);
    WriteLine(oldLines[static_cast<std::size_t>(position)].text, view, RunStyle::Deleted);
  }
  for (std::int32_t position : pendingNew) {
    lineKinds.push_back(ChangeKind::Added);
    view.BeginLine(ChangeKind::Added);
    WriteLine(newLines[static_cast<std::size_t>(position)].text, view, RunStyle::Added);
  }
  pendingOld.clear();
  pendingNew.clear();
}

} // namespace mirvo
