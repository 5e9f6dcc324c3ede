#pragma once
// A rich-text control as a listing receiver that writes every run at once with AppendRun:
// the plain path, for small listings and as the reference the streamed result view is
// held to.

#include "compare/ListingSink.h"

#include <windows.h>

namespace mirvo {

class DirectViewSink : public ListingSink {
public:
  explicit DirectViewSink(HWND control) : view(control) {}

  void Append(std::u16string_view text, Color color, bool bold, bool strikeOut) override;
  // Selects everything and deletes it (EM_EXSETSEL 0 to -1, WM_CLEAR).
  void Clear() override;

private:
  HWND view;
};

} // namespace mirvo
