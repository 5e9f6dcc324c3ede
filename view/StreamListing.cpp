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

// A stretch of the listing's body that ends after a paragraph mark (or at the body's end),
// with the format in effect where it begins and the characters it puts into the control.
struct BodyPart {
  std::string_view text;
  std::string startFormat; // control words that set the format of the run before
  std::size_t controlLength = 0;
  std::optional<RunFormat> lastRun; // the last run's format within the part, if any
};

// Reads the body RtfListing writes: its only control words are \cfN, \b, \b0, \strike,
// \strike0 (each group of them ended by one space), \par, \tab and \uN followed by one
// fallback character, and the escapes of a backslash and the braces; a raw line feed
// follows each \par only. Cuts it into parts of about partBytes each.
std::vector<BodyPart> SplitBody(const std::string& body, std::size_t partBytes) {
  std::vector<BodyPart> parts;
  std::size_t color = 0;
  bool bold = false, strikeOut = false;
  bool anyRun = false;
  auto formatWords = [&] {
    return "\\cf" + std::to_string(color) + (bold ? "\\b" : "\\b0") +
           (strikeOut ? "\\strike" : "\\strike0") + " ";
  };
  std::size_t partStart = 0;
  BodyPart part;
  part.startFormat = formatWords();
  std::size_t i = 0;
  auto counted = [&] {
    ++part.controlLength;
    anyRun = true;
  };
  while (i < body.size()) {
    const char c = body[i];
    if (c == '\n') {
      ++i;
      if (i - partStart >= partBytes || i == body.size()) {
        part.text = std::string_view(body).substr(partStart, i - partStart);
        if (anyRun)
          part.lastRun = RunFormat{static_cast<Color>(color), bold, strikeOut};
        parts.push_back(part);
        part = BodyPart{};
        part.startFormat = formatWords();
        anyRun = false;
        partStart = i;
      }
      continue;
    }
    if (c != '\\') {
      counted();
      ++i;
      continue;
    }
    // A control word or an escape.
    const char next = i + 1 < body.size() ? body[i + 1] : '\0';
    if (next == '\\' || next == '{' || next == '}') {
      counted();
      i += 2;
      continue;
    }
    std::size_t wordEnd = i + 1;
    while (wordEnd < body.size() && body[wordEnd] >= 'a' && body[wordEnd] <= 'z')
      ++wordEnd;
    const std::string_view word = std::string_view(body).substr(i + 1, wordEnd - i - 1);
    std::size_t numberEnd = wordEnd;
    if (numberEnd < body.size() && body[numberEnd] == '-')
      ++numberEnd;
    while (numberEnd < body.size() && body[numberEnd] >= '0' && body[numberEnd] <= '9')
      ++numberEnd;
    const std::string_view number = std::string_view(body).substr(wordEnd, numberEnd - wordEnd);
    i = numberEnd;
    if (word == "cf") {
      color = static_cast<std::size_t>(std::stoul(std::string(number)));
    } else if (word == "b") {
      bold = number != "0";
    } else if (word == "strike") {
      strikeOut = number != "0";
    } else if (word == "par" || word == "tab") {
      counted();
    } else if (word == "u") {
      counted();
      if (i < body.size() && body[i] != ' ')
        ++i; // the fallback character
      continue;
    }
    if (i < body.size() && body[i] == ' ')
      ++i; // the delimiter
  }
  if (partStart < body.size() || parts.empty()) {
    part.text = std::string_view(body).substr(partStart);
    if (anyRun)
      part.lastRun = RunFormat{static_cast<Color>(color), bold, strikeOut};
    parts.push_back(part);
  }
  return parts;
}

// The colours of the head's \colortbl, \cf1 first.
std::vector<Color> ColorTableOf(std::string_view head) {
  std::vector<Color> colors;
  const std::size_t table = head.find("{\\colortbl ;");
  if (table == std::string_view::npos)
    return colors;
  std::size_t i = table + std::string_view("{\\colortbl ;").size();
  auto number = [&](std::string_view word) {
    if (head.substr(i, word.size()) != word)
      return -1L;
    i += word.size();
    long value = 0;
    while (i < head.size() && head[i] >= '0' && head[i] <= '9')
      value = value * 10 + (head[i++] - '0');
    return value;
  };
  while (i < head.size() && head[i] == '\\') {
    const long red = number("\\red"), green = number("\\green"), blue = number("\\blue");
    if (red < 0 || green < 0 || blue < 0 || i >= head.size() || head[i] != ';')
      break;
    ++i;
    colors.push_back(static_cast<Color>(red | (green << 8) | (blue << 16)));
  }
  return colors;
}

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

void StreamListing(const RichEditCtrl& control, const RtfListing& listing,
                   const std::function<void()>& betweenReads, std::size_t partBytes) {
  ListingStream stream(control);
  const std::string head = listing.Head();
  const std::vector<Color> colors = ColorTableOf(head);
  bool first = true;
  for (const BodyPart& body : SplitBody(listing.Body(), partBytes)) {
    RtfListingPart part;
    part.first = first;
    part.document = head;
    if (!first)
      part.document += body.startFormat;
    part.document += body.text;
    part.document += '}';
    part.controlLength = body.controlLength;
    if (body.lastRun) {
      // SplitBody's colours are the table's numbers.
      const std::size_t index = static_cast<std::size_t>(body.lastRun->color);
      part.lastRun = RunFormat{index >= 1 && index <= colors.size() ? colors[index - 1] : Color{0},
                               body.lastRun->bold, body.lastRun->strikeOut};
    }
    stream.Add(part, betweenReads);
    first = false;
  }
  stream.Finish(listing.ControlLength());
}

} // namespace mirvo
