#include "view/RtfListing.h"

#include "text/CodeUnits.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace mirvo {

namespace {

void AppendNumber(std::string& out, long long value) { out += std::to_string(value); }

// Writes one UTF-16 code unit; a carriage return directly before a line feed is left to the
// line feed, which writes the paragraph for both.
void AppendEscaped(std::string& out, char16_t c, char16_t next) {
  switch (c) {
  case u'\\': out += "\\\\"; return;
  case u'{': out += "\\{"; return;
  case u'}': out += "\\}"; return;
  case u'\t': out += "\\tab "; return;
  case u'\n': out += "\\par\n"; return;
  case u'\r':
    if (next != u'\n')
      out += "\\par\n";
    return;
  default: break;
  }
  if (c >= 0x20 && c < 0x7F) {
    out += static_cast<char>(c);
    return;
  }
  // \uN takes a signed 16-bit value; the '?' is the one fallback character \uc1 announces.
  out += "\\u";
  AppendNumber(out, static_cast<std::int16_t>(c));
  out += '?';
}

// What the control shows for text[i]. It cannot hold a NUL, which is shown as the symbol
// for null (U+2400), and would make a carriage return alone a paragraph mark, a line of the
// control that is no line of the listing: it is shown as the symbol for carriage return
// (U+240D). A surrogate outside a pair (which also stands for a byte that was not
// well-formed UTF-8) is shown as the replacement character U+FFFD. Each keeps the
// character's place, one unit for one.
char16_t Shown(std::u16string_view text, std::size_t i) {
  const char16_t c = text[i];
  if (c == u'\0')
    return u'\u2400';
  if (c == u'\r' && !(i + 1 < text.size() && text[i + 1] == u'\n'))
    return u'\u240D';
  if (IsLoneSurrogateAt(text, i))
    return u'\uFFFD';
  return c;
}

} // namespace

RtfListing::RtfListing(std::u16string_view faceName, int sizeInHalfPoints,
                       const ListingPalette& stylePalette)
    : face(faceName), halfPoints(sizeInHalfPoints), palette(stylePalette) {}

void RtfListing::Append(std::u16string_view text, RunStyle style) {
  Write(text, palette.FormatOf(style));
}

void RtfListing::EndLine() { Write(u"\n", palette.FormatOf(LineEndStyle(lineKind))); }

std::size_t RtfListing::ColorIndex(Color color) {
  const auto found = std::find(colors.begin(), colors.end(), color);
  if (found != colors.end())
    return static_cast<std::size_t>(found - colors.begin()) + 1;
  colors.push_back(color);
  return colors.size();
}

void RtfListing::AddColor(Color color) { ColorIndex(color); }

void RtfListing::Write(std::u16string_view text, const RunFormat& format) {
  // Cut where a row ends: before the character that would make a row longer than rowLength
  // (never inside a surrogate pair).
  std::size_t pieceStart = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const char16_t c = text[i];
    const bool pair = c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
    if (c == u'\n' || pair) { // the line's end, one paragraph mark
      i += pair ? 2 : 1;
      ++listingLength;
      ++line;
      rowFill = 0;
      lastShown = 0;
      continue;
    }
    const char16_t shown = Shown(text, i);
    if (rowFill >= ListingRows::rowLength &&
        !(IsHighSurrogate(lastShown) && IsLowSurrogate(shown))) {
      WriteRun(text.substr(pieceStart, i - pieceStart), format);
      constexpr char16_t markAndBreak[] = {ListingRows::continuationMark, u'\n'};
      WriteRun({markAndBreak, 2}, {continuationMarkColor, false, false});
      rows.Add(line, listingLength);
      pieceStart = i;
      rowFill = 0;
    }
    lastShown = shown;
    ++rowFill;
    ++listingLength;
    ++i;
  }
  WriteRun(text.substr(pieceStart), format);
}

void RtfListing::WriteRun(std::u16string_view text, const RunFormat& format) {
  const auto [color, bold, strikeOut] = format;
  if (text.empty())
    return;
  const RunFormat previous = lastRun.value_or(RunFormat{});
  const bool first = !lastRun;
  bool changed = false;
  if (first || color != previous.color) {
    body += "\\cf";
    AppendNumber(body, static_cast<long long>(ColorIndex(color)));
    changed = true;
  }
  if (bold != previous.bold) {
    body += bold ? "\\b" : "\\b0";
    changed = true;
  }
  if (strikeOut != previous.strikeOut) {
    body += strikeOut ? "\\strike" : "\\strike0";
    changed = true;
  }
  if (changed)
    body += ' ';
  lastRun = RunFormat{color, bold, strikeOut};
  partRun = lastRun;

  // Each run reaches the control on its own, so a pair split across two runs stays two marks.
  controlLength += text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t next = i + 1 < text.size() ? text[i + 1] : char16_t{0};
    if (text[i] == u'\r' && next == u'\n')
      --controlLength;
    AppendEscaped(body, Shown(text, i), next);
  }
  // A raw line feed follows a paragraph mark only.
  // Twice as large as the one before, up to handedPartBytes.
  const std::size_t partBytes = handedFirstPartBytes > 0 && partsTaken < 16
                                    ? std::min(handedPartBytes, handedFirstPartBytes << partsTaken)
                                    : handedPartBytes;
  if (partTaker && body.size() >= partBytes && body.back() == '\n')
    partTaker(TakePart());
}

void RtfListing::HandPartsTo(std::size_t partBytes, std::function<void(RtfListingPart)> take,
                             std::size_t firstPartBytes) {
  handedPartBytes = partBytes;
  handedFirstPartBytes = firstPartBytes;
  partTaker = std::move(take);
}

void RtfListing::Clear() {
  colors.clear();
  body.clear();
  controlLength = 0;
  lastRun.reset();
  rows.Clear();
  line = 0;
  listingLength = 0;
  rowFill = 0;
  lastShown = 0;
  partsTaken = 0;
  takenLength = 0;
  partRun.reset();
}

std::string RtfListing::Head() const {
  std::string out = "{\\rtf1\\ansi\\deff0\\uc1{\\fonttbl{\\f0\\fmodern\\fcharset0 ";
  for (char16_t c : face)
    AppendEscaped(out, c, 0);
  out += ";}}{\\colortbl ;";
  for (Color color : colors) {
    out += "\\red";
    AppendNumber(out, color & 0xFF);
    out += "\\green";
    AppendNumber(out, (color >> 8) & 0xFF);
    out += "\\blue";
    AppendNumber(out, (color >> 16) & 0xFF);
    out += ';';
  }
  out += "}\n";
  if (halfPoints > 0) {
    out += "\\pard\\plain\\f0\\fs";
    AppendNumber(out, halfPoints);
    out += ' ';
  } else {
    out += "\\pard\\f0 "; // the reader keeps the size it starts from
  }
  return out;
}

std::string RtfListing::Document() const { return Head() + body + "}"; }

RtfListingPart RtfListing::TakePart() {
  RtfListingPart part;
  part.first = partsTaken == 0;
  part.document = Head();
  if (!part.first) {
    // The format the reader would be in here had it read the body before: that of the last
    // run, or the reader's own before any run.
    const RunFormat format = lastRun.value_or(RunFormat{});
    const auto found = std::find(colors.begin(), colors.end(), format.color);
    const std::size_t color =
        lastRun && found != colors.end() ? static_cast<std::size_t>(found - colors.begin()) + 1 : 0;
    part.document += "\\cf";
    AppendNumber(part.document, static_cast<long long>(color));
    part.document += format.bold ? "\\b" : "\\b0";
    part.document += format.strikeOut ? "\\strike" : "\\strike0";
    part.document += ' ';
  }
  part.document += body;
  part.document += '}';
  part.controlLength = controlLength - takenLength;
  part.lastRun = partRun;
  body.clear();
  partRun.reset();
  takenLength = controlLength;
  ++partsTaken;
  return part;
}

} // namespace mirvo
