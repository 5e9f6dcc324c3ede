#pragma once
// A listing written as RTF while it is produced, so that a rich-text control can take the
// whole listing in one stream instead of several messages per run. The body grows run by
// run in one buffer; the head, with the colour table, is made when the stream starts and
// every colour is known. Portable: no windows.h.

#include "listing/ListingSink.h"
#include "view/ListingPalette.h"
#include "view/ListingRows.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirvo {

// A stretch of a listing's body handed on while the rest is still being written
// (RtfListing::TakePart): one whole RTF document that a control can take at its end.
struct RtfListingPart {
  // The head as it stands when the part is taken (the colours used so far), the format in
  // effect where the part begins (left out of the first part, which begins with it), the
  // part's runs and the closing brace.
  std::string document;
  bool first = false;               // the listing's first part
  std::size_t controlLength = 0;    // the characters the part puts into the control
  std::optional<RunFormat> lastRun; // the last run's format within the part, if any
};

// The face and size are those of the control's default format (size in half points; 0 writes
// no size, and no \plain, so that the reader keeps the size of the format it starts from).
// Each run sets \cf, \b and \strike where they change from the run before; every line break
// is a paragraph; RTF's reserved characters are escaped and every character outside
// printable ASCII is written as \uN. A line longer than ListingRows::rowLength goes on in
// rows of its own, each row before ended by the continuation mark in continuationMarkColor;
// Rows() tells where.
class RtfListing : public ListingSink {
public:
  // Grey, whatever the options say: the mark is not the line's text.
  static constexpr Color continuationMarkColor = 0x00808080;

  // palette: how the listing's styles look.
  RtfListing(std::u16string_view faceName, int halfPoints, const ListingPalette& palette = {});

  void BeginLine(ChangeKind kind) override { lineKind = kind; }
  // A run of the listing, in its style's format.
  void Append(std::u16string_view text, RunStyle style) override;
  // A paragraph mark in the format of the line's end (LineEndStyle).
  void EndLine() override;
  // Starts an empty listing.
  void Clear();
  // A run in a format of its own; a line feed (or a carriage return and line feed) in it ends
  // the line.
  void Write(std::u16string_view text, const RunFormat& format);

  // Puts a colour in the table that no run has used yet (one written into the control after
  // the stream, which should find it there).
  void AddColor(Color color);

  // The document's opening: the font table, the colour table and the paragraph defaults.
  std::string Head() const;
  // The runs; the document ends with one closing brace after them.
  const std::string& Body() const { return body; }
  // Head, body and the closing brace in one string.
  std::string Document() const;
  // The body written since the part before, as a document of its own; the body is empty
  // afterwards (what comes next goes on in the format in effect). Parts taken one after the
  // other, each streamed at the end of a control, give what the whole document gives.
  RtfListingPart TakePart();
  // From now on, whenever a paragraph mark (a line's or a row's) ends a body of at least
  // partBytes, the body is taken as a part and handed to take. With firstPartBytes the first
  // part is cut at that size and each next one at twice the size before, up to partBytes.
  void HandPartsTo(std::size_t partBytes, std::function<void(RtfListingPart)> take,
                   std::size_t firstPartBytes = 0);
  // The body holds nothing that was not taken yet.
  bool BodyEmpty() const { return body.empty(); }
  // No part has been taken since the listing was started.
  bool NoPartTaken() const { return partsTaken == 0; }

  // The characters a RichEdit control stores for the listing: a carriage return and line
  // feed pair inside one run is one paragraph mark there; the rows' marks count.
  std::size_t ControlLength() const { return controlLength; }
  // Where the listing's lines are broken into rows.
  const ListingRows& Rows() const { return rows; }
  ListingRows& Rows() { return rows; }
  // The format of the last run that had text; none for an empty listing.
  std::optional<RunFormat> LastRunFormat() const { return lastRun; }

private:
  std::size_t ColorIndex(Color color);
  // Writes text, which holds no row break, in format.
  void WriteRun(std::u16string_view text, const RunFormat& format);

  std::u16string face;
  int halfPoints;
  ListingPalette palette;
  std::vector<Color> colors; // \cf1 is colors[0]
  std::string body;
  std::size_t controlLength = 0;
  std::optional<RunFormat> lastRun;
  ChangeKind lineKind = ChangeKind::Unchanged;
  ListingRows rows;
  std::size_t line = 0;          // the listing line being written
  std::size_t listingLength = 0; // ControlLength without the rows' marks
  std::size_t rowFill = 0;       // characters in the row being written
  char16_t lastShown = 0;        // the last character written, as the control shows it
  std::size_t partsTaken = 0;
  std::size_t takenLength = 0;      // ControlLength of the parts taken
  std::optional<RunFormat> partRun; // the last run of the part being written, if any
  std::size_t handedPartBytes = 0;
  std::size_t handedFirstPartBytes = 0;
  std::function<void(RtfListingPart)> partTaker;
};

} // namespace mirvo
