#pragma once
// What a change of the listing is, for everything that shows, counts or steps through them:
// the window's navigation, the HTML page, the hunks of the console program.
//
// A change is a maximal run of consecutive listing lines of one kind other than Unchanged.
// Two adjacent runs of different kinds are two changes: deleted lines followed by added lines
// are a change of deleted lines and a change of added lines, and a changed line between them
// a third.

#include "listing/ChangeKind.h"

#include <cstddef>
#include <vector>

namespace mirvo {

constexpr bool IsChangeLine(ChangeKind kind) { return kind != ChangeKind::Unchanged; }

// True when a line of kind that follows a line of kind previous begins a change. The first
// line of the listing follows nothing, which counts as an unchanged line.
constexpr bool BeginsChange(ChangeKind previous, ChangeKind kind) {
  return IsChangeLine(kind) && kind != previous;
}

// True when a line of kind followed by a line of kind next ends a change. The last line of the
// listing is followed by nothing, which counts as an unchanged line.
constexpr bool EndsChange(ChangeKind kind, ChangeKind next) {
  return IsChangeLine(kind) && next != kind;
}

// One change: its lines, firstLine to firstLine + lineCount - 1, all of its kind.
struct ListingChange {
  std::size_t firstLine = 0;
  std::size_t lineCount = 0;
  ChangeKind kind = ChangeKind::Added;

  friend bool operator==(const ListingChange&, const ListingChange&) = default;
};

// The changes of a listing whose lines have those kinds, in document order.
std::vector<ListingChange> FindChanges(const ChangeKindList& kinds);

// The number of changes of a listing whose lines have those kinds.
std::size_t CountChanges(const ChangeKindList& kinds);

// Follows a listing line by line as it is produced and says where its changes begin.
class ChangeTracker {
public:
  // The next line has that kind; true when it begins a change.
  bool Next(ChangeKind kind) {
    const bool begins = BeginsChange(previous, kind);
    previous = kind;
    count += begins ? 1 : 0;
    return begins;
  }
  // The kind of the line last given, Unchanged before the first.
  ChangeKind Previous() const { return previous; }
  // The changes begun so far.
  std::size_t Count() const { return count; }

private:
  ChangeKind previous = ChangeKind::Unchanged;
  std::size_t count = 0;
};

} // namespace mirvo
