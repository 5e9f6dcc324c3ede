/*
 * Turns each finished listing line into terminal text. The constructor builds one escape prefix
 * per run style from the palette, and WriteLine puts that prefix before a run's text and a reset
 * after it. The base class gathers the runs and calls WriteLine as each line ends, so no state is
 * carried here between lines.
 */
#include "listing/ListingFormatAnsi.h"

#include "listing/TerminalEscape.h"

namespace mirvo {
namespace {

constexpr const char* Reset = "\x1b[0m";

// Around a control character shown in caret notation: reverse video on, and off again.
constexpr std::string_view ControlStart = "\x1b[7m";
constexpr std::string_view ControlEnd = "\x1b[27m";

} // namespace

std::string AnsiColorCode(Color color) {
  struct Named {
    Color color;
    const char* code;
  };
  // Red is in the low byte and blue in the third: 0x00FF0000 gives 34, while 0x00336699 matches no
  // entry and gives 38;2;153;102;51.
  constexpr Named named[] = {
      {0x00000000, "30"}, {0x000000FF, "31"}, {0x0000FF00, "32"},
      {0x0000FFFF, "33"}, {0x00FF0000, "34"}, {0x00FF00FF, "35"},
      {0x00FFFF00, "36"}, {0x00FFFFFF, "37"}, {0x00808080, "90"},
  };
  // The top byte is masked off, so it cannot keep a colour from matching.
  for (const Named& entry : named)
    if (entry.color == (color & 0x00FFFFFF))
      return entry.code;
  return "38;2;" + std::to_string(RedOf(color)) + ";" + std::to_string(GreenOf(color)) + ";" +
         std::to_string(BlueOf(color));
}

AnsiListingSink::AnsiListingSink(std::string& output, const Palette& palette)
    : ListingLineFormatSink(output),
      addedStart("\x1b[1;" + AnsiColorCode(palette.addedColor) + "m"),
      deletedStart("\x1b[9;" + AnsiColorCode(palette.deletedColor) + "m"),
      unchangedStart("\x1b[" + AnsiColorCode(palette.unchangedColor) + "m"),
      movedOutStart("\x1b[9;" + AnsiColorCode(palette.movedOutColor) + "m"),
      movedInStart("\x1b[1;" + AnsiColorCode(palette.movedInColor) + "m") {}

void AnsiListingSink::WriteLine(const ListingLine& line) {
  for (const StyledRun& run : line.runs) {
    switch (run.style) {
    case RunStyle::Added: out += addedStart; break;
    case RunStyle::Deleted: out += deletedStart; break;
    case RunStyle::Unchanged: out += unchangedStart; break;
    case RunStyle::MovedOut: out += movedOutStart; break;
    case RunStyle::MovedIn: out += movedInStart; break;
    }
    AppendTerminalText(run.text, out, ControlStart, ControlEnd);
    out += Reset;
  }
  out += '\n';
}

std::string FormatAnsiListing(const ListingDocument& document) {
  std::string out;
  AnsiListingSink sink(out);
  ReplayListing(document, sink);
  // Writes a last line that has runs but was never ended.
  sink.Finish();
  return out;
}

} // namespace mirvo
