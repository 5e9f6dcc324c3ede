/*
 * Keeps what it is sent as one flat list of runs, and turns that list back into text or lines for
 * tests to compare. EndLine adds a line feed run and Lines splits at such runs, so the line
 * structure is derived, not stored.
 */
#include "tests/support/RecordingSink.h"

#include "text/TextConversion.h"

#include <iomanip>
#include <utility>

namespace mirvo::test {

void PrintTo(const RecordedRun& run, std::ostream* out) {
  const char* style = run.style == RunStyle::Added     ? "added"
                      : run.style == RunStyle::Deleted ? "deleted"
                                                       : "unchanged";
  *out << "\"" << Utf16ToUtf8(run.text) << "\" " << style;
}

std::string Marked(const RecordedLine& line) {
  std::string marked;
  for (const RecordedRun& run : line.runs) {
    std::string text = Utf16ToUtf8(run.text);
    if (run.style == RunStyle::Deleted)
      marked += "[-" + text + "-]";
    else if (run.style == RunStyle::Added)
      marked += "{+" + text + "+}";
    else
      marked += text;
  }
  return marked;
}

void RecordingSink::BeginLine(ChangeKind kind) { beganLines.push_back(kind); }

void RecordingSink::Append(std::u16string_view text, RunStyle style) {
  runs.push_back({std::u16string(text), style});
}

void RecordingSink::EndLine() {
  ++endedLines;
  // The style follows the latest BeginLine, or Unchanged if no line was begun.
  runs.push_back(
      {u"\n", LineEndStyle(beganLines.empty() ? ChangeKind::Unchanged : beganLines.back())});
}

std::u16string RecordingSink::Text() const {
  std::u16string text;
  for (const RecordedRun& run : runs)
    text += run.text;
  return text;
}

std::vector<RecordedLine> RecordingSink::Lines() const {
  std::vector<RecordedLine> lines;
  RecordedLine line;
  for (const RecordedRun& run : runs) {
    // A line feed inside a longer run, as in "a\n", does not end the line.
    if (run.text == u"\n") {
      line.lineBreak = run;
      lines.push_back(std::move(line));
      // A moved-from line has unspecified contents, so it is reset before reuse.
      line = {};
    } else {
      line.runs.push_back(run);
    }
  }
  if (!line.runs.empty())
    lines.push_back(std::move(line));
  return lines;
}

} // namespace mirvo::test
