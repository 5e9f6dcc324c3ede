#pragma once
// The off-screen buffer of one WM_PAINT: drawing goes to a memory context as large as the
// invalid rectangle and reaches the screen in one copy, without flicker.

#include <windows.h>

namespace mirvo {

class PaintBuffer {
public:
  // Draws in client coordinates: the memory context's origin is moved to the rectangle.
  PaintBuffer(HDC paintContext, const RECT& paintRectangle);
  // Copies the buffer to the paint context and releases it.
  ~PaintBuffer();
  PaintBuffer(const PaintBuffer&) = delete;
  PaintBuffer& operator=(const PaintBuffer&) = delete;

  HDC Context() const { return memoryContext; }

private:
  HDC paintContext;
  RECT paintRectangle;
  HDC memoryContext;
  HBITMAP bitmap;
  HGDIOBJ replacedBitmap;
};

} // namespace mirvo
