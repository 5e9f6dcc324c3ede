#include "view/StreamListing.h"

#include "view/AppendRun.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirvo {

namespace {

bool SameFormat(const CHARFORMATW& a, const CHARFORMATW& b) {
  return a.dwMask == b.dwMask && a.dwEffects == b.dwEffects && a.yHeight == b.yHeight &&
         a.yOffset == b.yOffset && a.crTextColor == b.crTextColor && a.bCharSet == b.bCharSet &&
         a.bPitchAndFamily == b.bPitchAndFamily && std::wcscmp(a.szFaceName, b.szFaceName) == 0;
}

// Hands out the pieces of one RTF document in turn, without copying them into one string.
class DocumentReader {
public:
  explicit DocumentReader(std::vector<std::string_view> documentPieces)
      : pieces(std::move(documentPieces)) {}

  std::size_t Read(char* buffer, std::size_t size) {
    std::size_t given = 0;
    while (given < size && piece < pieces.size()) {
      const std::string_view text = pieces[piece];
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
  std::vector<std::string_view> pieces;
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

// With automatic scrolling on, Wine's control brings the caret into view after every piece
// it reads, which costs more than reading the document (2.5 s against 1 s for 30 000 lines).
constexpr LPARAM autoScroll = ECO_AUTOVSCROLL | ECO_AUTOHSCROLL;

ListingStream::ListingStream(const RichEditCtrl& target)
    : control(target), defaultFormat(target.GetCharFormat(SCF_DEFAULT)) {
  control.SetOptions(ECOOP_AND, ~autoScroll);
}

// The control lays out what it has read at the end of each stream, in one go (Wine's takes
// 1.5 s for 25 000 lines): a part at a time, the caller's betweenReads comes between them
// too. The first part replaces the whole document (which also empties it when the listing is
// empty), each other one goes at its end.
void ListingStream::Add(const RtfListingPart& part, const std::function<void()>& betweenReads) {
  DocumentReader reader({part.document});
  auto read = [&reader, &betweenReads](char* buffer, std::size_t size) {
    if (betweenReads)
      betweenReads();
    return reader.Read(buffer, size);
  };
  if (part.first) {
    control.StreamInRtf(read);
  } else {
    const LONG end = control.GetTextLength();
    control.SetSelection(end, end);
    control.StreamInRtf(read, true);
  }
  expectedLength += part.controlLength;
  // A reader may fold the document's last paragraph into the control's own final mark; the
  // part's last line break is then written again in its run's format.
  const LONG length = control.GetTextLength();
  if (length + 1 == static_cast<LONG>(expectedLength) && part.lastRun) {
    control.SetSelection(length, length);
    AppendRun(L"\r", control.Handle(), part.lastRun->color, part.lastRun->bold,
              part.lastRun->strikeOut);
  }
}

void ListingStream::Finish(std::size_t listingLength) {
  control.SetOptions(ECOOP_OR, autoScroll);

  // The reader starts from the default format; should it start from anything else, one pass
  // over the whole document sets the face and size right.
  if (listingLength > 0) {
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

  const LONG length = control.GetTextLength();
  control.SetSelection(length, length);
  control.SetCharFormat(SCF_SELECTION, defaultFormat);
  if (!SameFormat(control.GetCharFormat(SCF_DEFAULT), defaultFormat))
    control.SetCharFormat(SCF_DEFAULT, defaultFormat);
}

} // namespace mirvo
