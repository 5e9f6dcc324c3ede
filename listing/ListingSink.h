#pragma once
// Where the merged listing goes: the receiver of the listing writer. The listing says what
// each piece of text is; the receiver decides what that looks like (the result view's
// colours, the console's escapes, the HTML classes).

#include "inline/RunStyle.h"
#include "listing/ChangeKind.h"

#include <cstdint>
#include <string_view>

namespace mirvo {

// Receives the listing line by line and run by run: for every listing line BeginLine, then
// its runs through Append, then EndLine. The Windows program's receiver is the result view,
// the console program's a format writer, the tests' a recorder.
class ListingSink {
public:
  virtual ~ListingSink() = default;
  // A listing line of that kind begins.
  virtual void BeginLine(ChangeKind kind) { static_cast<void>(kind); }
  // The line begun, deleted or added, moved (listing/MovedBlocks.h): otherLine is the line
  // number, from 1, of its other end, in the new file for a deleted line and in the old file
  // for an added one. Comes after BeginLine and before the line's runs, which are then in
  // MovedStyle(kind); only a listing that shows moves gives it.
  virtual void MarkMoved(std::int32_t otherLine) { static_cast<void>(otherLine); }
  // Appends text of the current line in the given style. The text holds no line feed: a
  // line's end comes through EndLine alone.
  virtual void Append(std::u16string_view text, RunStyle style) = 0;
  // The current line ends.
  virtual void EndLine() = 0;
};

// The style of a line's end where a receiver has to give it one (a paragraph mark has a
// format of its own): the line's style, and unchanged for a changed line, whose text mixes
// the styles.
constexpr RunStyle LineEndStyle(ChangeKind kind) {
  switch (kind) {
  case ChangeKind::Added: return RunStyle::Added;
  case ChangeKind::Deleted: return RunStyle::Deleted;
  case ChangeKind::Unchanged:
  case ChangeKind::Changed: break;
  }
  return RunStyle::Unchanged;
}

// The style of a moved line's text: MovedOut for a deleted line, MovedIn for an added one.
constexpr RunStyle MovedStyle(ChangeKind kind) {
  return kind == ChangeKind::Deleted ? RunStyle::MovedOut : RunStyle::MovedIn;
}

// The style a run in style has where moves are not told apart: a moved-out run is deleted
// text, a moved-in run added text.
constexpr RunStyle UnmovedStyle(RunStyle style) {
  switch (style) {
  case RunStyle::MovedOut: return RunStyle::Deleted;
  case RunStyle::MovedIn: return RunStyle::Added;
  case RunStyle::Unchanged:
  case RunStyle::Added:
  case RunStyle::Deleted: break;
  }
  return style;
}

} // namespace mirvo
