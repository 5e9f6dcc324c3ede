#pragma once
// Where the merged listing goes: the one write operation of the listing writer and its
// receiver. The listing says what each piece of text is; the receiver decides what that looks
// like (the result view's colours, the console's escapes, the HTML classes).

#include "inline/RunStyle.h"
#include "listing/ChangeKind.h"

#include <string_view>

namespace mirvo {

// Receives the listing line by line and run by run. The Windows program's receiver is the
// result view, the console program's a formatter, the tests' a recorder.
class ListingSink {
public:
  virtual ~ListingSink() = default;
  // A listing line of that kind begins; its runs and its line break follow.
  virtual void BeginLine(ChangeKind kind) { static_cast<void>(kind); }
  // Appends text (which may hold line breaks) in the given style.
  virtual void Append(std::u16string_view text, RunStyle style) = 0;
};

// The one write operation every piece of listing text goes through.
inline void AppendRun(std::u16string_view text, ListingSink& sink, RunStyle style) {
  sink.Append(text, style);
}

} // namespace mirvo
