// Find in the result view, continuing a search series.

#include "view/ResultView.h"

#include "text/TextConversion.h"
#include "view/MessageBoxes.h"

#include <commdlg.h> // FR_DOWN, FR_MATCHCASE, FR_WHOLEWORD

#include <algorithm>

namespace mirvo {

namespace {

// The text as the control compares it without FR_MATCHCASE.
std::u16string Folded(std::u16string text) {
  if (!text.empty())
    CharUpperBuffW(reinterpret_cast<wchar_t*>(text.data()), static_cast<DWORD>(text.size()));
  return text;
}

bool IsWordCharacter(char16_t c) { return IsCharAlphaNumericW(static_cast<wchar_t>(c)) != 0; }

// searched (folded when the case does not count) holds needle at at, and with FR_WHOLEWORD
// the characters beside it are no letters or digits.
bool MatchesAt(const std::u16string& searched, std::size_t at, const std::u16string& needle,
               DWORD flags) {
  if (searched.compare(at, needle.size(), needle) != 0)
    return false;
  if ((flags & FR_WHOLEWORD) == 0)
    return true;
  const std::size_t end = at + needle.size();
  return (at == 0 || !IsWordCharacter(searched[at - 1])) &&
         (end >= searched.size() || !IsWordCharacter(searched[end]));
}

} // namespace

void ResultView::StartSearchSeries() {
  searchStart = -1;
  searchActive = 0;
}

LONG ResultView::FindInListing(const std::wstring& text, DWORD flags, LONG start) const {
  LONG found = control.Find(text, flags, start);
  // A match of the control's own that takes in a row's mark is none of the listing's.
  auto inListing = [&](LONG at) {
    const std::size_t listingAt = rows.ListingPosition(static_cast<std::size_t>(at));
    return rows.ControlPosition(listingAt) == static_cast<std::size_t>(at) &&
           MatchEnd(at, text.size()) == at + static_cast<LONG>(text.size());
  };
  if (!rows.Empty() && !text.empty() && (flags & FR_DOWN) != 0)
    while (found >= 0 && !inListing(found))
      found = control.Find(text, flags, found + 1);
  // The control holds a continuation mark and a paragraph mark where a long line goes on in
  // its next row, so its search misses a match across them: each row break between start and
  // the control's match is looked at on its own. Searching up, which the Find dialog never
  // asks for, finds what the control finds.
  const std::size_t length = text.size();
  if (length < 2 || rows.Empty() || (flags & FR_DOWN) == 0)
    return found;
  const std::size_t from = rows.ListingPosition(static_cast<std::size_t>(std::max<LONG>(0, start)));
  const std::size_t foundAt = found < 0 ? SIZE_MAX
                                        : rows.ListingPosition(static_cast<std::size_t>(found));
  const std::size_t documentEnd =
      rows.ListingPosition(static_cast<std::size_t>(control.GetTextLength()));
  const bool matchCase = (flags & FR_MATCHCASE) != 0;
  const std::u16string needle = matchCase ? ToU16(text) : Folded(ToU16(text));
  // A match across the break before listing position p begins after p - length and before p.
  std::size_t best = foundAt;
  for (const std::size_t p :
       rows.ContinuationsBetween(from + 1, std::min(foundAt, documentEnd) + length)) {
    const std::size_t first = std::max(from, p - std::min(p, length - 1));
    if (first >= best)
      break;
    // The stretch around the break, one character more on either side for whole words.
    const std::size_t stretchStart = first > 0 ? first - 1 : 0;
    const std::size_t stretchEnd = std::min(documentEnd, p + length);
    const auto controlStart = static_cast<LONG>(rows.ControlPosition(stretchStart));
    const auto controlEnd = static_cast<LONG>(rows.ControlPosition(stretchEnd));
    std::u16string stretch = rows.ListingText(ToU16(control.GetTextRange(controlStart, controlEnd)),
                                              static_cast<std::size_t>(controlStart));
    if (!matchCase)
      stretch = Folded(std::move(stretch));
    for (std::size_t at = first; at < p && at < best; ++at)
      if (at + length <= stretchStart + stretch.size() &&
          MatchesAt(stretch, at - stretchStart, needle, flags)) {
        best = at;
        break;
      }
  }
  return best == foundAt ? found : static_cast<LONG>(rows.ControlPosition(best));
}

LONG ResultView::MatchEnd(LONG found, std::size_t length) const {
  // After the match's last character: a match that ends a row leaves the row's mark out.
  const std::size_t last = rows.ListingPosition(static_cast<std::size_t>(found)) + length - 1;
  return static_cast<LONG>(rows.ControlPosition(last)) + 1;
}

void ResultView::FindNext(const std::wstring& searchText, bool matchCase, bool wholeWord,
                          bool searchUp, HWND messageOwner) {
  const CHARRANGE selection = control.GetSelection();

  DWORD flags = searchUp ? 0 : FR_DOWN;
  if (matchCase)
    flags |= FR_MATCHCASE;
  if (wholeWord)
    flags |= FR_WHOLEWORD;

  LONG found = FindInListing(searchText, flags, searchActive ? selection.cpMax : selection.cpMin);
  if (found < 0) // wrap around to the top without a word
    found = FindInListing(searchText, flags, 0);
  if (found < 0) {
    ShowMessageBox(messageOwner, L"The following specified text was not found:\n\n" + searchText,
                   L"Find", MB_OK | MB_ICONINFORMATION);
    return;
  }

  const LONG end = searchText.empty() ? found : MatchEnd(found, searchText.size());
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
