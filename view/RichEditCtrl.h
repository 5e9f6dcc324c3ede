#pragma once
// A typed handle to a RichEdit 2.0 control, in the style of WTL's CRichEditCtrl: one method
// per message the program sends, each filling the record sizes and converting the results,
// so that the casts of SendMessageW stand in this one place. It does not own the window.

#include <windows.h>
#include <richedit.h>

#include <cstddef>
#include <functional>
#include <string>

namespace mirvo {

class RichEditCtrl {
public:
  RichEditCtrl() = default;
  explicit RichEditCtrl(HWND control) : hwnd(control) {}

  HWND Handle() const { return hwnd; }
  explicit operator bool() const { return hwnd != nullptr; }

  // The window class RichEdit 2.0 registers for UTF-16 text.
  static constexpr const wchar_t* className = L"RichEdit20W";

  CHARRANGE GetSelection() const;
  void SetSelection(LONG start, LONG end) const;
  void SetSelection(const CHARRANGE& range) const { SetSelection(range.cpMin, range.cpMax); }

  // The number of characters, paragraph marks counted once (GTL_NUMCHARS | GTL_PRECISE).
  LONG GetTextLength() const;
  LONG GetLineCount() const;
  // EM_LINELENGTH: the length of the line that holds the character at position.
  LONG LineLength(LONG position) const;
  // The first character of line; -1 when there is no such line.
  LONG LineIndex(LONG line) const;
  LONG LineFromChar(LONG position) const;
  // EM_CHARFROMPOS: the character nearest point, in client coordinates (a POINTL for a rich
  // edit control).
  LONG CharFromPos(POINT point) const;

  // The selected text, sized from the selection.
  std::wstring GetSelectedText() const;
  // EM_GETTEXTRANGE: the characters start .. end - 1, a paragraph mark as one carriage
  // return.
  std::wstring GetTextRange(LONG start, LONG end) const;

  // scope is SCF_SELECTION, SCF_DEFAULT or SCF_ALL.
  CHARFORMATW GetCharFormat(DWORD scope) const;
  bool SetCharFormat(DWORD scope, CHARFORMATW format) const;

  // EM_REPLACESEL that cannot be undone.
  void ReplaceSelection(const wchar_t* text) const;

  // EM_FINDTEXTEXW from start to the end of the document with FR_ flags; the position of
  // the match, or -1.
  LONG Find(const std::wstring& text, DWORD flags, LONG start) const;

  // Hands the control an RTF document from read, which fills up to size bytes and returns
  // how many it gave (0 at the end). The document replaces the control's whole text, or
  // with atSelection the selection. False when the control reported an error.
  using StreamReader = std::function<std::size_t(char* buffer, std::size_t size)>;
  bool StreamInRtf(const StreamReader& read, bool atSelection = false) const;

  // EM_SETOPTIONS with ECOOP_OR or ECOOP_AND.
  void SetOptions(WPARAM operation, LPARAM options) const;
  void SetEventMask(DWORD mask) const;
  void LimitText(LONG limit) const;
  // EM_SETUNDOLIMIT: 0 turns Undo off.
  void SetUndoLimit(WPARAM actions) const;
  void SetBackgroundColor(COLORREF color) const;
  void SetFont(HFONT font, bool redraw) const;
  void Copy() const;

private:
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return SendMessageW(hwnd, message, wParam, lParam);
  }

  HWND hwnd = nullptr;
};

} // namespace mirvo
