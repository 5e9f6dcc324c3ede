#pragma once
// What the listing's styles look like where it is shown: added text bold in the Added colour,
// deleted text struck out in the Deleted colour, unchanged text plain in the Unchanged colour;
// a moved line struck out in the MovedOut colour where it was, bold in the MovedIn colour
// where it is.
// Portable: no windows.h.

#include "listing/ListingSink.h"
#include "settings/Color.h"
#include "settings/Settings.h"

namespace mirvo {

// The colour and effects of one run of text.
struct RunFormat {
  Color color = 0;
  bool bold = false;
  bool strikeOut = false;
  friend bool operator==(const RunFormat&, const RunFormat&) = default;
};

struct ListingPalette {
  Color addedColor = Settings{}.addedColor;
  Color deletedColor = Settings{}.deletedColor;
  Color unchangedColor = Settings{}.unchangedColor;
  Color movedOutColor = Settings{}.movedOutColor;
  Color movedInColor = Settings{}.movedInColor;

  RunFormat FormatOf(RunStyle style) const {
    switch (style) {
    case RunStyle::Added: return {addedColor, true, false};
    case RunStyle::Deleted: return {deletedColor, false, true};
    case RunStyle::MovedOut: return {movedOutColor, false, true};
    case RunStyle::MovedIn: return {movedInColor, true, false};
    case RunStyle::Unchanged: break;
    }
    return {unchangedColor, false, false};
  }
};

} // namespace mirvo
