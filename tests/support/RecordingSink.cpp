#include "tests/support/RecordingSink.h"

#include "text/Utf8.h"

#include <iomanip>
#include <utility>

namespace mirvo::test {

void PrintTo(const RecordedRun& run, std::ostream* out) {
  std::ios::fmtflags flags = out->flags();
  *out << "\"" << Utf16ToUtf8(run.text) << "\" 0x" << std::hex << std::setw(6)
       << std::setfill('0') << run.color << (run.bold ? " bold" : "")
       << (run.strikeOut ? " struck" : "");
  out->flags(flags);
}

std::string Marked(const RecordedLine& line) {
  std::string marked;
  for (const RecordedRun& run : line.runs) {
    std::string text = Utf16ToUtf8(run.text);
    if (run.strikeOut)
      marked += "[-" + text + "-]";
    else if (run.bold)
      marked += "{+" + text + "+}";
    else
      marked += text;
  }
  return marked;
}

void RecordingSink::Append(std::u16string_view text, Color color, bool bold, bool strikeOut) {
  runs.push_back({std::u16string(text), color, bold, strikeOut});
}

void RecordingSink::Clear() {
  runs.clear();
  ++clearCount;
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
    if (run.text == u"\n") {
      line.lineBreak = run;
      lines.push_back(std::move(line));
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
