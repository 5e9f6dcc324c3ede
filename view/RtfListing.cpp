#include "view/RtfListing.h"

#include <algorithm>
#include <cstdint>

namespace mirvo {

void GatheredListing::Add(std::u16string_view runText, Color color, bool bold,
                          bool strikeOut) {
  runs.push_back({text.size(), runText.size(), color, bold, strikeOut});
  text.append(runText);
}

void GatheredListing::Clear() {
  text.clear();
  runs.clear();
}

std::size_t GatheredListing::ControlLength() const {
  // Each run is inserted on its own, so a pair split across two runs stays two marks.
  std::size_t length = text.size();
  for (const ListingRun& run : runs)
    for (std::size_t i = run.start; i + 1 < run.start + run.length; ++i)
      if (text[i] == u'\r' && text[i + 1] == u'\n')
        --length;
  return length;
}

namespace {

void AppendNumber(std::string& out, long long value) { out += std::to_string(value); }

// Writes one UTF-16 code unit; a carriage return directly before a line feed is left to the
// line feed, which writes the paragraph for both.
void AppendEscaped(std::string& out, char16_t c, char16_t next) {
  switch (c) {
  case u'\\':
    out += "\\\\";
    return;
  case u'{':
    out += "\\{";
    return;
  case u'}':
    out += "\\}";
    return;
  case u'\t':
    out += "\\tab ";
    return;
  case u'\n':
    out += "\\par\n";
    return;
  case u'\r':
    if (next != u'\n')
      out += "\\par\n";
    return;
  default:
    break;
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

} // namespace

std::string ListingToRtf(const GatheredListing& listing, std::u16string_view faceName,
                         int halfPoints) {
  std::vector<Color> colors;
  for (const ListingRun& run : listing.runs)
    if (std::find(colors.begin(), colors.end(), run.color) == colors.end())
      colors.push_back(run.color);

  std::string out;
  out.reserve(listing.text.size() + listing.text.size() / 4 + listing.runs.size() * 8 + 256);
  out += "{\\rtf1\\ansi\\deff0\\uc1{\\fonttbl{\\f0\\fmodern\\fcharset0 ";
  for (std::size_t i = 0; i < faceName.size(); ++i)
    AppendEscaped(out, faceName[i], 0);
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

  long long colorIndex = -1;
  bool bold = false;
  bool strikeOut = false;
  const std::u16string& text = listing.text;
  for (const ListingRun& run : listing.runs) {
    if (run.length == 0)
      continue;
    const auto index = static_cast<long long>(
        std::find(colors.begin(), colors.end(), run.color) - colors.begin() + 1);
    bool changed = false;
    if (index != colorIndex) {
      out += "\\cf";
      AppendNumber(out, index);
      colorIndex = index;
      changed = true;
    }
    if (run.bold != bold) {
      out += run.bold ? "\\b" : "\\b0";
      bold = run.bold;
      changed = true;
    }
    if (run.strikeOut != strikeOut) {
      out += run.strikeOut ? "\\strike" : "\\strike0";
      strikeOut = run.strikeOut;
      changed = true;
    }
    if (changed)
      out += ' ';
    const std::size_t end = run.start + run.length;
    for (std::size_t i = run.start; i < end; ++i)
      AppendEscaped(out, text[i], i + 1 < end ? text[i + 1] : char16_t{0});
  }
  out += "}";
  return out;
}

} // namespace mirvo
