#include "listing/ListingFormatAnsi.h"

#include "listing/TerminalEscape.h"

namespace mirvo {
namespace {

const char* Escape(RunStyle style) {
  switch (style) {
  case RunStyle::Added: return "\x1b[1;34m";
  case RunStyle::Deleted: return "\x1b[9;31m";
  case RunStyle::Unchanged: break;
  }
  return "\x1b[90m";
}

constexpr const char* Reset = "\x1b[0m";

// Around a control character shown in caret notation: reverse video on, and off again.
constexpr std::string_view ControlStart = "\x1b[7m";
constexpr std::string_view ControlEnd = "\x1b[27m";

} // namespace

std::string FormatAnsiListing(const ListingDocument& document) {
  std::string out;
  for (const ListingLine& line : document.lines) {
    for (const StyledRun& run : line.runs) {
      out += Escape(run.style);
      AppendTerminalText(run.text, out, ControlStart, ControlEnd);
      out += Reset;
    }
    out += '\n';
  }
  return out;
}

} // namespace mirvo
