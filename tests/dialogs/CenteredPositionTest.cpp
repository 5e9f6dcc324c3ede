/*
 * Checks CenteredPosition against a table of hand-worked rectangles: the window's size, the
 * rectangle to centre on and the area to stay inside together decide the expected top-left corner.
 */
#include "dialogs/CenteredPosition.h"

#include <gtest/gtest.h>

namespace mirvo {
namespace {

TEST(CenteredPosition, CentresThenKeepsInsideTheArea) {
  const PixelRect screen{0, 0, 1280, 1024};
  struct Case {
    const char* name;
    PixelRect window, centre, area;
    PixelPoint expected;
  };
  // In the first row the middle of the centre rectangle is (600, 500); taking off half the window,
  // 150 and 100, gives (450, 400). With the owner past the right edge the middle is 1400, so x
  // would be 1250 and is pulled back to 1280 - 300 = 980. A window larger than the area ends at
  // the area's left and top edges.
  const Case cases[] = {
      {"centred over the owner", {0, 0, 300, 200}, {100, 100, 1100, 900}, screen, {450, 400}},
      {"the window's own position does not matter",
       {-500, 7000, -200, 7200},
       {100, 100, 1100, 900},
       screen,
       {450, 400}},
      {"centred in the work area",
       {0, 0, 300, 200},
       {0, 0, 1280, 984},
       {0, 0, 1280, 984},
       {490, 392}},
      {"owner past the right edge", {0, 0, 300, 200}, {1000, 100, 1800, 900}, screen, {980, 400}},
      {"owner past the bottom edge", {0, 0, 300, 200}, {100, 900, 1100, 1500}, screen, {450, 824}},
      {"owner past the left and top edges",
       {0, 0, 300, 200},
       {-900, -900, 100, 100},
       screen,
       {0, 0}},
      {"wider and taller than the area", {0, 0, 1500, 1100}, {0, 0, 1280, 1024}, screen, {0, 0}},
      {"area of a second monitor",
       {0, 0, 300, 200},
       {1280, 0, 2560, 1024},
       {1280, 0, 2560, 1024},
       {1770, 412}},
      {"negative half sums truncate toward zero",
       {0, 0, 100, 101},
       {-1201, -1201, 0, 0},
       {-5000, -5000, 5000, 5000},
       {-600 - 50, -600 - 50}},
      {"odd sizes: each half truncated separately",
       {0, 0, 101, 99},
       {0, 0, 11, 11},
       {-100, -100, 100, 100},
       {5 - 50, 5 - 49}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CenteredPosition(c.window, c.centre, c.area), c.expected) << c.name;
}

} // namespace
} // namespace mirvo
