#pragma once
// Where a dialog goes when it is centred over its owner.

#include "dialogs/PixelRect.h"

namespace mirvo {

// The top-left corner that centres window (its current rectangle, for its size) on centre,
// then pushed back inside area: first its right and bottom edges onto the area's, then its
// left and top edges, so that a window larger than the area sits at the area's left or top
// edge. The half sums are integer divisions that truncate toward zero, taken separately for
// the centre and the window.
PixelPoint CenteredPosition(const PixelRect& window, const PixelRect& centre,
                            const PixelRect& area);

} // namespace mirvo
