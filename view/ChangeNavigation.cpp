/*
 * Finds the targets by scanning the kinds for the edges of changes, judging each line against its
 * neighbour. Moves down stop at a change's first line, moves up at its last. Past either end the
 * neighbour counts as Unchanged, and nullopt means there is no target.
 */
#include "view/ChangeNavigation.h"

#include "listing/ListingChanges.h"

namespace mirvo {
namespace {

// The kind that follows line i, Unchanged past the end.
ChangeKind KindAfter(const ChangeKindList& kinds, std::size_t i) {
  return i + 1 < kinds.size() ? kinds[i + 1] : ChangeKind::Unchanged;
}

ChangeKind KindBefore(const ChangeKindList& kinds, std::size_t i) {
  return i > 0 ? kinds[i - 1] : ChangeKind::Unchanged;
}

// The first line at or after from that begins a change.
std::optional<std::size_t> ChangeStartFrom(const ChangeKindList& kinds, std::size_t from) {
  for (std::size_t i = from; i < kinds.size(); ++i)
    if (BeginsChange(KindBefore(kinds, i), kinds[i]))
      return i;
  return std::nullopt;
}

} // namespace

std::optional<std::size_t> FirstChangeLine(const ChangeKindList& kinds) {
  return ChangeStartFrom(kinds, 0);
}

std::optional<std::size_t> LastChangeLine(const ChangeKindList& kinds) {
  for (std::size_t i = kinds.size(); i-- > 0;)
    if (EndsChange(kinds[i], KindAfter(kinds, i)))
      return i;
  return std::nullopt;
}

std::optional<std::size_t> NextChangeLine(const ChangeKindList& kinds, long line) {
  const std::size_t from = line < 0 ? 0 : static_cast<std::size_t>(line);
  if (from >= kinds.size())
    return std::nullopt;
  // When line is the last one, from + 1 equals kinds.size() and the search finds nothing.
  return ChangeStartFrom(kinds, from + 1);
}

std::optional<std::size_t> PreviousChangeLine(const ChangeKindList& kinds, long line) {
  if (line <= 0 || static_cast<std::size_t>(line) >= kinds.size())
    return std::nullopt;
  // i starts at line - 1, so kinds[i + 1] reaches at most line, which the check above keeps in
  // range.
  for (std::size_t i = static_cast<std::size_t>(line); i-- > 0;)
    if (EndsChange(kinds[i], kinds[i + 1]))
      return i;
  return std::nullopt;
}

} // namespace mirvo
