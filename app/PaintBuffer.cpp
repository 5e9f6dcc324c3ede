/*
 * Creates a memory context with a bitmap the size of the paint rectangle, and on destruction
 * copies it to the target. The target context must therefore outlive the object.
 */
#include "app/PaintBuffer.h"

namespace mirvo {

// The bitmap is made for the target, because a new memory context holds only a monochrome one.
PaintBuffer::PaintBuffer(HDC target, const RECT& rectangle)
    : paintContext(target), paintRectangle(rectangle), memoryContext(CreateCompatibleDC(target)),
      bitmap(CreateCompatibleBitmap(target, rectangle.right - rectangle.left,
                                    rectangle.bottom - rectangle.top)),
      replacedBitmap(SelectObject(memoryContext, bitmap)) {
  // With a rectangle starting at (100, 50), client point (100, 50) lands on the bitmap's (0, 0).
  SetViewportOrgEx(memoryContext, -paintRectangle.left, -paintRectangle.top, nullptr);
}

PaintBuffer::~PaintBuffer() {
  // The copy below reads from (0, 0), which must be the bitmap's corner again.
  SetViewportOrgEx(memoryContext, 0, 0, nullptr);
  BitBlt(paintContext, paintRectangle.left, paintRectangle.top,
         paintRectangle.right - paintRectangle.left, paintRectangle.bottom - paintRectangle.top,
         memoryContext, 0, 0, SRCCOPY);
  // A bitmap cannot be deleted while it is selected into a context.
  SelectObject(memoryContext, replacedBitmap);
  DeleteObject(bitmap);
  DeleteDC(memoryContext);
}

} // namespace mirvo
