#pragma once
// The status line at the bottom of the main window: comctl32's status bar control in four
// parts, where the caret is among the changes, its line in the old and in the new file, and
// the paths of the old and the new file.

#include <windows.h>

#include <array>
#include <string>

namespace mirvo {

class StatusLine {
public:
  StatusLine() = default;
  StatusLine(const StatusLine&) = delete;
  StatusLine& operator=(const StatusLine&) = delete;

  // Creates the control as the child controlId of parent, along its bottom edge.
  void Create(HWND parent, int controlId);
  HWND Handle() const { return hwnd; }
  // The control's height; 0 before Create.
  int Height() const;
  // Along the bottom of a client area width wide: the first two parts as wide as their
  // longest texts, the two paths sharing the rest.
  void Layout(int width);

  enum Part { ChangePart, LinesPart, OldFilePart, NewFilePart, PartCount };
  using Texts = std::array<std::wstring, PartCount>;
  // Sets the parts' texts; a part whose text is the same is left alone.
  void Show(const Texts& texts);
  // The text a part shows.
  std::wstring PartText(Part part) const;

private:
  HWND hwnd = nullptr;
  int changeWidth = 0; // of the first two parts, in pixels
  int linesWidth = 0;
  Texts shown;
};

} // namespace mirvo
