#pragma once
// Where the merged listing goes: the one write operation of the emitters and its receiver.

#include <cstdint>
#include <string_view>

namespace mirvo {

// A colour as Win32 keeps it: 0x00BBGGRR.
using Color = std::uint32_t;

// Receives the listing run by run. The Windows program's receiver is the result view, the
// console program's a formatter, the tests' a recorder.
class ListingSink {
public:
  virtual ~ListingSink() = default;
  // Appends text (which may hold line breaks) in the given colour and style.
  virtual void Append(std::u16string_view text, Color color, bool bold, bool strikeOut) = 0;
  // Empties the listing before a comparison writes a new one.
  virtual void Clear() = 0;
};

// The text colours of the listing, read at the moment each run is written.
struct ListingColors {
  Color addedColor = 0x00FF0000;     // bold text: blue
  Color deletedColor = 0x000000FF;   // struck-out text: red
  Color unchangedColor = 0x00808080; // plain text: grey
};

// The one write operation every piece of listing text goes through.
inline void AppendRun(std::u16string_view text, ListingSink& sink, Color color, bool bold,
                      bool strikeOut) {
  sink.Append(text, color, bold, strikeOut);
}

} // namespace mirvo
