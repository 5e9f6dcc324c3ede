#pragma once
// A listing receiver for tests: keeps every run as it was appended.

#include "listing/ListingSink.h"

#include <ostream>
#include <string>
#include <vector>

namespace mirvo::test {

struct RecordedRun {
  std::u16string text;
  RunStyle style = RunStyle::Unchanged;

  friend bool operator==(const RecordedRun&, const RecordedRun&) = default;
};

// Prints a run as GoogleTest shows it in a failure: «text» with its style.
void PrintTo(const RecordedRun& run, std::ostream* out);

// One listing line as recorded: its runs and the line-break run that ends it (a line feed in
// the style of the line's end, LineEndStyle).
struct RecordedLine {
  std::vector<RecordedRun> runs;
  RecordedRun lineBreak; // text empty for text after the last line break
};

// The line's text with its styled stretches marked: deleted text as [-...-], added text as
// {+...+}, unchanged text as it is. UTF-8.
std::string Marked(const RecordedLine& line);

class RecordingSink : public ListingSink {
public:
  void BeginLine(ChangeKind kind) override;
  void Append(std::u16string_view text, RunStyle style) override;
  // Recorded as a run of one line feed in the style of the line's end.
  void EndLine() override;

  // The recorded text, all runs in order, each line's end a line feed.
  std::u16string Text() const;
  // The runs split into listing lines at every run whose text is one line feed.
  std::vector<RecordedLine> Lines() const;

  std::vector<RecordedRun> runs;
  ChangeKindList beganLines;  // the kind of every BeginLine
  std::size_t endedLines = 0; // the number of EndLine calls
};

} // namespace mirvo::test
