/*
 * Tells where a listing line stands in both files, and which listing line shows a given file line,
 * without counting from the top each time. Assigning the kinds walks them once and stores running
 * totals at intervals; PositionOf and LineOf start from a stored total and count on. The totals
 * fit only the kinds they were made from, so assignment replaces both together.
 */
#include "view/ListingLineKinds.h"

#include "listing/ListingChanges.h"

#include <algorithm>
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
  // A line that begins its change is not in the count yet, so it adds one; the change's later
  // lines find it counted.
  if (IsChangeLine(kind))
    position.change = before.changes + (BeginsChange(KindBefore(kinds, line), kind) ? 1 : 0);
  return position;
}

std::optional<std::size_t> ListingLineKinds::LineOf(std::size_t fileLine, bool old) const {
  if (fileLine == 0)
    return std::nullopt;
  auto before = [old](const Counts& at) { return old ? at.oldLines : at.newLines; };
  // The last stretch of countInterval lines that begins before the file line.
  const auto after = std::partition_point(counts.begin(), counts.end(),
                                          [&](const Counts& c) { return before(c) < fileLine; });
  // Happens only when there are no lines, as the first total is 0 and fileLine is at least 1.
  if (after == counts.begin())
    return std::nullopt;
  const auto stretch = static_cast<std::size_t>(after - counts.begin()) - 1;
  std::size_t passed = before(counts[stretch]);
  for (std::size_t line = stretch * countInterval; line < kinds.size(); ++line) {
    if (old ? HasOldLine(kinds[line]) : HasNewLine(kinds[line])) {
      if (++passed == fileLine)
        return line;
    }
  }
  return std::nullopt;
}

std::optional<std::size_t> ListingLineKinds::LineOfOld(std::size_t fileLine) const {
  return LineOf(fileLine, true);
}

std::optional<std::size_t> ListingLineKinds::LineOfNew(std::size_t fileLine) const {
  return LineOf(fileLine, false);
}

} // namespace mirvo
