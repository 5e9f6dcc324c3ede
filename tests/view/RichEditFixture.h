#pragma once
// A real RichEdit 2.0 control for tests, and readers of what it holds.

#include <windows.h>
#include <richedit.h>

#include <string>

namespace mirvo::test {

// A hidden top-level window with one child RichEdit control styled like the result view.
class RichEditWindow {
public:
  RichEditWindow();
  ~RichEditWindow();
  RichEditWindow(const RichEditWindow&) = delete;
  RichEditWindow& operator=(const RichEditWindow&) = delete;

  HWND View() const { return view; }

private:
  HWND parent = nullptr;
  HWND view = nullptr;
  HFONT font = nullptr;
};

// Loads RICHED20.DLL from the system folder once.
void LoadRichEdit();

// The control's text, paragraph marks as "\r".
std::wstring TextOf(HWND view);
CHARRANGE SelectionOf(HWND view);
// The format of one character (the selection is moved and not restored).
CHARFORMATW FormatAt(HWND view, LONG position);
CHARFORMATW InsertionFormat(HWND view);
CHARFORMATW DefaultFormat(HWND view);

// The attributes a listing sets, for messages.
std::string Describe(const CHARFORMATW& format);

// Expects the caret at the end of the text, and the insertion format back at the default
// format in colour, bold, strike-out, face and size: what every writer leaves behind.
void ExpectCaretAtEndInDefaultFormat(HWND view);

} // namespace mirvo::test
