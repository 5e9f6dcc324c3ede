#include "view/ResultViewSink.h"

#include "view/AppendRun.h"

#include <richedit.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace mirvo {

namespace {

struct StreamSource {
  const std::string* rtf;
  std::size_t position;
};

DWORD CALLBACK ReadRtf(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* read) {
  auto* source = reinterpret_cast<StreamSource*>(cookie);
  const std::size_t left = source->rtf->size() - source->position;
  const std::size_t count = std::min(left, static_cast<std::size_t>(size));
  std::memcpy(buffer, source->rtf->data() + source->position, count);
  source->position += count;
  *read = static_cast<LONG>(count);
  return 0;
}

LONG TextLength(HWND view) {
  GETTEXTLENGTHEX query = {GTL_NUMCHARS | GTL_PRECISE, 1200};
  return static_cast<LONG>(
      SendMessageW(view, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&query), 0));
}

bool SameFormat(const CHARFORMATW& a, const CHARFORMATW& b) {
  return a.dwMask == b.dwMask && a.dwEffects == b.dwEffects && a.yHeight == b.yHeight &&
         a.yOffset == b.yOffset && a.crTextColor == b.crTextColor && a.bCharSet == b.bCharSet &&
         a.bPitchAndFamily == b.bPitchAndFamily &&
         std::wcscmp(a.szFaceName, b.szFaceName) == 0;
}

} // namespace

void ResultViewSink::Append(std::u16string_view text, Color color, bool bold, bool strikeOut) {
  listing.Add(text, color, bold, strikeOut);
}

void ResultViewSink::Clear() {
  CHARRANGE everything = {0, -1};
  SendMessageW(view, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&everything));
  SendMessageW(view, WM_CLEAR, 0, 0);
  listing.Clear();
}

void ResultViewSink::Write() {
  CHARFORMATW defaultFormat = {};
  defaultFormat.cbSize = sizeof defaultFormat;
  SendMessageW(view, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&defaultFormat));

  // RTF sizes are whole half points, the control's are twips: a size between two half points
  // (11 points at 96 pixels per inch is 225 twips) is left out, so that the reader keeps the
  // default format's size. Should the reader start from anything else, one pass over the
  // whole document sets the face and size right (it costs more than the stream itself).
  const int halfPoints = defaultFormat.yHeight % 10 == 0 ? defaultFormat.yHeight / 10 : 0;
  const std::u16string face(reinterpret_cast<const char16_t*>(defaultFormat.szFaceName));
  const std::string rtf = ListingToRtf(listing, face, static_cast<int>(halfPoints));

  // Replacing the whole document (no SFF_SELECTION) also empties it when the listing is
  // empty, whatever the earlier clearing achieved.
  StreamSource source = {&rtf, 0};
  EDITSTREAM stream = {reinterpret_cast<DWORD_PTR>(&source), 0, &ReadRtf};
  SendMessageW(view, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));

  if (!listing.text.empty()) {
    CHARRANGE first = {0, 1};
    SendMessageW(view, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&first));
    CHARFORMATW written = {};
    written.cbSize = sizeof written;
    SendMessageW(view, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&written));
    if (written.yHeight != defaultFormat.yHeight ||
        std::wcscmp(written.szFaceName, defaultFormat.szFaceName) != 0 ||
        written.bCharSet != defaultFormat.bCharSet) {
      CHARFORMATW fontOnly = defaultFormat;
      fontOnly.cbSize = sizeof fontOnly;
      fontOnly.dwMask = CFM_FACE | CFM_SIZE | CFM_CHARSET;
      SendMessageW(view, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&fontOnly));
    }
  }

  // A reader may fold the document's last paragraph into the control's own final mark;
  // the listing's last line break is then written again in its run's format.
  const auto expected = static_cast<LONG>(listing.ControlLength());
  LONG length = TextLength(view);
  if (length + 1 == expected && !listing.runs.empty()) {
    const ListingRun& last = listing.runs.back();
    CHARRANGE end = {length, length};
    SendMessageW(view, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
    AppendRun(L"\r", view, last.color, last.bold, last.strikeOut);
    length = TextLength(view);
  }

  CHARRANGE end = {length, length};
  SendMessageW(view, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
  CHARFORMATW insertion = defaultFormat;
  insertion.cbSize = sizeof insertion;
  SendMessageW(view, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&insertion));

  CHARFORMATW defaultAfter = {};
  defaultAfter.cbSize = sizeof defaultAfter;
  SendMessageW(view, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&defaultAfter));
  if (!SameFormat(defaultAfter, defaultFormat))
    SendMessageW(view, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&insertion));

  listing.Clear();
}

} // namespace mirvo
