#include "view/ListingLineKinds.h"

#include "listing/ListingChanges.h"

#include <utility>

namespace mirvo {

namespace {

ChangeKind KindBefore(const ChangeKindList& kinds, std::size_t line) {
  return line > 0 ? kinds[line - 1] : ChangeKind::Unchanged;
}

bool HasOldLine(ChangeKind kind) { return kind != ChangeKind::Added; }
bool HasNewLine(ChangeKind kind) { return kind != ChangeKind::Deleted; }

} // namespace

ListingLineKinds& ListingLineKinds::operator=(ChangeKindList lineKinds) {
  kinds = std::move(lineKinds);
  counts.clear();
  counts.reserve(kinds.size() / countInterval + 1);
  Counts running;
  ChangeTracker tracker;
  for (std::size_t line = 0; line < kinds.size(); ++line) {
    if (line % countInterval == 0)
      counts.push_back(running);
    running.oldLines += HasOldLine(kinds[line]) ? 1 : 0;
    running.newLines += HasNewLine(kinds[line]) ? 1 : 0;
    running.changes += tracker.Next(kinds[line]) ? 1 : 0;
  }
  changeCount = running.changes;
  return *this;
}

void ListingLineKinds::clear() { *this = ChangeKindList{}; }

std::optional<ListingPosition> ListingLineKinds::PositionOf(std::size_t line) const {
  if (line >= kinds.size())
    return std::nullopt;
  Counts before = counts[line / countInterval];
  for (std::size_t i = line / countInterval * countInterval; i < line; ++i) {
    before.oldLines += HasOldLine(kinds[i]) ? 1 : 0;
    before.newLines += HasNewLine(kinds[i]) ? 1 : 0;
    before.changes += BeginsChange(KindBefore(kinds, i), kinds[i]) ? 1 : 0;
  }
  const ChangeKind kind = kinds[line];
  ListingPosition position;
  if (HasOldLine(kind))
    position.oldLine = before.oldLines + 1;
  if (HasNewLine(kind))
    position.newLine = before.newLines + 1;
  if (IsChangeLine(kind))
    position.change = before.changes + (BeginsChange(KindBefore(kinds, line), kind) ? 1 : 0);
  return position;
}

} // namespace mirvo
