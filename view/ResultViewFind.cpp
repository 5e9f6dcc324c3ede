// Find in the result view, continuing a search series.

#include "view/ResultView.h"

#include "view/MessageBoxes.h"

#include <commdlg.h> // FR_DOWN, FR_MATCHCASE, FR_WHOLEWORD

namespace mirvo {

void ResultView::StartSearchSeries() {
  searchStart = -1;
  searchActive = 0;
}

void ResultView::FindNext(const std::wstring& searchText, bool matchCase, bool wholeWord,
                          bool searchUp, HWND messageOwner) {
  const CHARRANGE selection = control.GetSelection();

  DWORD flags = searchUp ? 0 : FR_DOWN;
  if (matchCase)
    flags |= FR_MATCHCASE;
  if (wholeWord)
    flags |= FR_WHOLEWORD;

  LONG found = control.Find(searchText, flags, searchActive ? selection.cpMax : selection.cpMin);
  if (found < 0) // wrap around to the top without a word
    found = control.Find(searchText, flags, 0);
  if (found < 0) {
    ShowMessageBox(messageOwner, L"The following specified text was not found:\n\n" + searchText,
                   L"Find", MB_OK | MB_ICONINFORMATION);
    return;
  }

  const LONG end = found + static_cast<LONG>(searchText.size());
  if (!searchActive) {
    searchStart = found;
    searchActive = 1;
    control.SetSelection(found, end);
  } else if (found == searchStart) {
    searchActive = 0;
    control.SetSelection(found, end);
    ShowLines(control.LineFromChar(found), 1);
    ShowMessageBox(messageOwner, L"Find reached the starting point of the search.", L"Find",
                   MB_OK | MB_ICONINFORMATION);
  } else {
    control.SetSelection(found, end);
  }
  ShowLines(control.LineFromChar(found), 1);
}

} // namespace mirvo
