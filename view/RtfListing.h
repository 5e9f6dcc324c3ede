#pragma once
// A listing gathered run by run and written out as one RTF document, so that a rich-text
// control can take the whole listing in one stream instead of several messages per run.
// Portable: no windows.h.

#include "compare/ListingSink.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mirvo {

struct ListingRun {
  std::size_t start = 0; // into GatheredListing::text
  std::size_t length = 0;
  Color color = 0;
  bool bold = false;
  bool strikeOut = false;
};

// The runs of one listing in document order, their text kept in one buffer.
struct GatheredListing {
  std::u16string text;
  std::vector<ListingRun> runs;

  void Add(std::u16string_view runText, Color color, bool bold, bool strikeOut);
  void Clear();
  // The characters a RichEdit control stores for the text: a carriage return and line
  // feed pair is one paragraph mark there.
  std::size_t ControlLength() const;
};

// The listing as RTF: the face and size given (size in half points; 0 writes no size, and no
// \plain, so that the reader keeps the size of the format it starts from), a colour table of
// the runs' colours, \cf, \b and \strike where they change, every line break a paragraph,
// RTF's reserved characters escaped and every character outside printable ASCII written as \uN.
std::string ListingToRtf(const GatheredListing& listing, std::u16string_view faceName,
                         int halfPoints);

} // namespace mirvo
