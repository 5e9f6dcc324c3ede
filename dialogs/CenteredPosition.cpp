#include "dialogs/CenteredPosition.h"

#include <cstdint>

namespace mirvo {
namespace {

// One axis; the sums are taken in 64 bits, so coordinates near the ends of int cannot wrap.
int CenteredStart(std::int64_t centreStart, std::int64_t centreEnd, std::int64_t length,
                  std::int64_t areaStart, std::int64_t areaEnd) {
  std::int64_t start = (centreStart + centreEnd) / 2 - length / 2;
  if (start + length > areaEnd)
    start = areaEnd - length;
  if (start < areaStart)
    start = areaStart;
  return static_cast<int>(start);
}

} // namespace

PixelPoint CenteredPosition(const PixelRect& window, const PixelRect& centre,
                            const PixelRect& area) {
  const std::int64_t width = std::int64_t{window.right} - window.left;
  const std::int64_t height = std::int64_t{window.bottom} - window.top;
  return {CenteredStart(centre.left, centre.right, width, area.left, area.right),
          CenteredStart(centre.top, centre.bottom, height, area.top, area.bottom)};
}

} // namespace mirvo
