#pragma once
// Whole listing lines as the plain text that Copy puts on the clipboard: each line as
// mirvo-diff's text format writes it (TextListingSink: the two-character prefix, a changed
// line's deleted text as [-...-] and its added text as {+...+}), every line ending in CR LF.
// The lines' runs are replayed through that format's own sink, so the two always agree.
// Portable: no windows.h.

#include "listing/ChangeKind.h"
#include "view/ChangedLineRuns.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mirvo {

class CopiedLines {
public:
  // kinds and runs: those of the listing the lines come from; both must outlive this.
  CopiedLines(const ChangeKindList& kinds, const ChangedLineRuns& runs)
      : lineKinds(kinds), changedRuns(runs) {}

  // Adds the listing line whose text, as the control shows it, is text. movedLine: the other
  // end of a line that moved (ListingSink::MarkMoved), which the text format then marks "< "
  // or "> "; 0 for any other line.
  void Add(std::size_t line, std::u16string_view text, std::int32_t movedLine = 0);
  // The lines added so far, UTF-16, each ending in CR LF.
  std::u16string Text() const;

private:
  const ChangeKindList& lineKinds;
  const ChangedLineRuns& changedRuns;
  std::string formatted; // the text format's bytes, UTF-8, lines ending in LF
};

} // namespace mirvo
