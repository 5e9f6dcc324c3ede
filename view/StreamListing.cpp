#include "view/StreamListing.h"

#include "view/AppendRun.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>

namespace mirvo {

namespace {

bool SameFormat(const CHARFORMATW& a, const CHARFORMATW& b) {
  return a.dwMask == b.dwMask && a.dwEffects == b.dwEffects && a.yHeight == b.yHeight &&
         a.yOffset == b.yOffset && a.crTextColor == b.crTextColor && a.bCharSet == b.bCharSet &&
         a.bPitchAndFamily == b.bPitchAndFamily &&
         std::wcscmp(a.szFaceName, b.szFaceName) == 0;
}

// Hands out the head and then the body, without copying them into one document.
class DocumentReader {
public:
  DocumentReader(const std::string& documentHead, const std::string& documentBody)
      : pieces{&documentHead, &documentBody, &closing} {}

  std::size_t Read(char* buffer, std::size_t size) {
    std::size_t given = 0;
    while (given < size && piece < 3) {
      const std::string& text = *pieces[piece];
      const std::size_t count = std::min(size - given, text.size() - position);
      std::memcpy(buffer + given, text.data() + position, count);
      given += count;
      position += count;
      if (position == text.size()) {
        ++piece;
        position = 0;
      }
    }
    return given;
  }

private:
  const std::string closing = "}";
  const std::string* pieces[3];
  std::size_t piece = 0;
  std::size_t position = 0;
};

} // namespace

ListingFont ListingFontOf(const RichEditCtrl& control) {
  const CHARFORMATW defaults = control.GetCharFormat(SCF_DEFAULT);
  // RTF sizes are whole half points, the control's are twips: a size between two half points
  // (11 points at 96 pixels per inch is 225 twips) is left out.
  return {std::u16string(reinterpret_cast<const char16_t*>(defaults.szFaceName)),
          defaults.yHeight % 10 == 0 ? static_cast<int>(defaults.yHeight / 10) : 0};
}

void StreamListing(const RichEditCtrl& control, const RtfListing& listing) {
  const CHARFORMATW defaultFormat = control.GetCharFormat(SCF_DEFAULT);

  // With automatic scrolling on, Wine's control brings the caret into view after every piece
  // it reads, which costs more than reading the document (2.5 s against 1 s for 30 000 lines).
  constexpr LPARAM autoScroll = ECO_AUTOVSCROLL | ECO_AUTOHSCROLL;
  control.SetOptions(ECOOP_AND, ~autoScroll);
  // Replacing the whole document (no SFF_SELECTION) also empties it when the listing is
  // empty.
  const std::string head = listing.Head();
  DocumentReader reader(head, listing.Body());
  control.StreamInRtf(
      [&reader](char* buffer, std::size_t size) { return reader.Read(buffer, size); });
  control.SetOptions(ECOOP_OR, autoScroll);

  // The reader starts from the default format; should it start from anything else, one pass
  // over the whole document sets the face and size right.
  if (listing.ControlLength() > 0) {
    control.SetSelection(0, 1);
    const CHARFORMATW written = control.GetCharFormat(SCF_SELECTION);
    if (written.yHeight != defaultFormat.yHeight ||
        std::wcscmp(written.szFaceName, defaultFormat.szFaceName) != 0 ||
        written.bCharSet != defaultFormat.bCharSet) {
      CHARFORMATW fontOnly = defaultFormat;
      fontOnly.dwMask = CFM_FACE | CFM_SIZE | CFM_CHARSET;
      control.SetCharFormat(SCF_ALL, fontOnly);
    }
  }

  // A reader may fold the document's last paragraph into the control's own final mark; the
  // listing's last line break is then written again in its run's format.
  LONG length = control.GetTextLength();
  if (length + 1 == static_cast<LONG>(listing.ControlLength())) {
    const RunFormat last = *listing.LastRunFormat();
    control.SetSelection(length, length);
    AppendRun(L"\r", control.Handle(), last.color, last.bold, last.strikeOut);
    length = control.GetTextLength();
  }

  control.SetSelection(length, length);
  control.SetCharFormat(SCF_SELECTION, defaultFormat);
  if (!SameFormat(control.GetCharFormat(SCF_DEFAULT), defaultFormat))
    control.SetCharFormat(SCF_DEFAULT, defaultFormat);
}

} // namespace mirvo
