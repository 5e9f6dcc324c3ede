#pragma once
// Writes a listing written as RTF into a RichEdit control, a stream for each part.

#include "view/RichEditCtrl.h"
#include "view/RtfListing.h"

#include <cstddef>
#include <functional>

namespace mirvo {

// The face and size in half points of the control's default format, as RtfListing takes
// them: 0 when the size falls between two half points, so that the reader keeps its own.
struct ListingFont {
  std::u16string faceName;
  int halfPoints = 0;
};
ListingFont ListingFontOf(const RichEditCtrl& control);

// Writes a listing into the control a part at a time, the parts handed in as they are written
// (RtfListing::TakePart, RtfListing::HandPartsTo): Add streams each (the first replaces the
// control's document, which also empties it when the listing is empty; each other goes at
// its end), Finish then leaves what AppendRun run by run would have left: the same characters,
// the same colour, bold and strike-out at every character, the caret at the end and the
// control's default format as the insertion format. betweenReads, when given, is called each
// time the control takes a piece of a part (every few kilobytes); an exception it throws ends
// that stream and leaves Add, the control then holding part of the listing.
//
// Under Wine the end of each part's stream is the longest time the window cannot answer: with
// the control's undo off, parts of 48 KB keep it to 40-90 ms on 25 000 to 100 000 lines and
// a megabyte line, in about the time of parts of 128 KB; parts of 24 KB or 16 KB answer no
// faster and cost a 100 000-line listing 35-55 % more (tools/bench-window --answers). The
// first streams into a new control take two or three times as long for their size (the
// control sets up its fonts and its heap grows), so the parts start at 8 KB and double.
inline constexpr std::size_t listingPartBytes = 48 * 1024;
inline constexpr std::size_t firstListingPartBytes = 8 * 1024;

class ListingStream {
public:
  explicit ListingStream(const RichEditCtrl& control);
  void Add(const RtfListingPart& part, const std::function<void()>& betweenReads = {});
  // listingLength: the listing's ControlLength.
  void Finish(std::size_t listingLength);

private:
  RichEditCtrl control;
  CHARFORMATW defaultFormat;
  std::size_t expectedLength = 0;
};

} // namespace mirvo
