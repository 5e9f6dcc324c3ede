// Find in the result view, continuing a search series, and copy.

#include "app/MainWindow.h"
#include "view/MessageBoxes.h"

#include <commdlg.h> // FR_DOWN, FR_MATCHCASE, FR_WHOLEWORD
#include <richedit.h>

namespace mirvo {

namespace {

// Returns the position of the match's first character, or a negative value when there is none,
// which the caller tests.
LONG Find(HWND view, const std::wstring& text, WPARAM flags, LONG from) {
  FINDTEXTEXW search = {};
  search.chrg = {from, -1};
  search.lpstrText = text.c_str();
  return static_cast<LONG>(
      SendMessageW(view, EM_FINDTEXTEXW, flags, reinterpret_cast<LPARAM>(&search)));
}

void Select(HWND view, LONG start, LONG end) {
  CHARRANGE range = {start, end};
  SendMessageW(view, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

} // namespace

// A series begins at its first match, kept in searchStart, and ends when a later search lands
// there again. With a single match in the text, the second search already comes back to it.
void MainWindow::OnFindNext(const std::wstring& searchText, bool matchCase, bool wholeWord,
                            bool searchUp) {
  CHARRANGE selection = {};
  SendMessageW(resultView, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));

  WPARAM flags = searchUp ? 0 : FR_DOWN;
  if (matchCase)
    flags |= FR_MATCHCASE;
  if (wholeWord)
    flags |= FR_WHOLEWORD;

  // Within a series a downward search starts behind the selected match, or it would find the same
  // one again; a new series starts at the selection's beginning, so a match already selected
  // counts. With 10 to 14 selected, that is 14 or 10.
  LONG found = Find(resultView, searchText, flags, searchActive ? selection.cpMax : selection.cpMin);
  if (found < 0) // wrap around to the top without a word
    found = Find(resultView, searchText, flags, 0);
  if (found < 0) {
    ShowMessageBox(findDialog.hwnd, L"The following specified text was not found:\n\n" + searchText,
                   L"Find", MB_OK | MB_ICONINFORMATION);
    // The selection and the series stay as they were.
    return;
  }

  const LONG end = found + static_cast<LONG>(searchText.size());
  if (!searchActive) {
    searchStart = found;
    searchActive = 1;
    Select(resultView, found, end);
  } else if (found == searchStart) {
    // The match is still selected below, so the next call begins a new series there.
    searchActive = 0;
    Select(resultView, found, end);
    ShowMessageBox(findDialog.hwnd, L"Find reached the starting point of the search.", L"Find",
                   MB_OK | MB_ICONINFORMATION);
  } else {
    Select(resultView, found, end);
  }
}

void MainWindow::FindNextCommand() {
  OnFindNext(findDialog.findText, findDialog.matchCase, findDialog.wholeWord,
             findDialog.searchUp);
}

void MainWindow::CopyCommand() { SendMessageW(resultView, WM_COPY, 0, 0); }

} // namespace mirvo
