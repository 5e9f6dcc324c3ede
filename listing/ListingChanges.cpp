/*
 * Groups or counts the changes of a finished kind list, both by ChangeTracker's rule.
 */
#include "listing/ListingChanges.h"

namespace mirvo {

std::vector<ListingChange> FindChanges(const ChangeKindList& kinds) {
  std::vector<ListingChange> changes;
  ChangeTracker tracker;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (tracker.Next(kinds[i]))
      changes.push_back({i, 1, kinds[i]});
    else if (IsChangeLine(kinds[i]))
      ++changes.back().lineCount;
  }
  return changes;
}

std::size_t CountChanges(const ChangeKindList& kinds) {
  ChangeTracker tracker;
  for (const ChangeKind kind : kinds)
    tracker.Next(kind);
  return tracker.Count();
}

} // namespace mirvo
