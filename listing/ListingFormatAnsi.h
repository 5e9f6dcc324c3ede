#pragma once
// The listing for a terminal, in the window's look.

#include "listing/ListingFormatSink.h"
#include "settings/DefaultPalette.h"

#include <string>

namespace mirvo {

// Unchanged text in the palette's Unchanged colour, added text bold (SGR 1) in its Added
// colour, deleted text struck through (SGR 9) in its Deleted colour; the terminal keeps its own
// background. A line that moved is struck through in the MovedOut colour where it was and bold
// in the MovedIn colour where it is. A colour that is one of the terminal's named colours exactly
// (AnsiColorCode) is written as its 16-colour code, any other as a 24-bit colour: the default
// palette gives grey SGR 90, blue SGR 34 and red SGR 31. Every run ends with a reset, so line
// breaks are plain.
//
// The files' text cannot send the terminal escapes of its own: every control character in it
// but the tab (see IsTerminalControl) is shown in caret notation, ESC as ^[, in reverse video
// (SGR 7, ended by SGR 27, which leaves the run's colour on) so that it stands apart from
// the same characters typed in the file. The only escapes written are the ones above, and the
// only line feed the one that ends each listing line.
class AnsiListingSink : public ListingLineFormatSink {
public:
  explicit AnsiListingSink(std::string& output, const Palette& palette = DefaultPalette);

protected:
  void WriteLine(const ListingLine& line) override;

private:
  std::string addedStart;
  std::string deletedStart;
  std::string unchangedStart;
  std::string movedOutStart;
  std::string movedInStart;
};

// The SGR parameters that set the foreground to color: 30 to 37 for black, red, green,
// yellow, blue, magenta, cyan and white at full intensity (0 or 255 in each component), 90 for
// the grey 128, 128, 128; "38;2;R;G;B" for every other colour.
std::string AnsiColorCode(Color color);

// The ANSI format of a gathered document (AnsiListingSink, the default palette).
std::string FormatAnsiListing(const ListingDocument& document);

} // namespace mirvo
