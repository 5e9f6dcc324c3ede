#include "listing/ListingFormatJson.h"

#include "listing/TerminalEscape.h"
#include "text/CodeUnits.h"
#include "text/TextConversion.h"

#include <algorithm>
#include <string>

namespace mirvo {
namespace {

void AppendEscape(char16_t unit, std::string& out) {
  constexpr char digits[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4)
    out += digits[(unit >> shift) & 0xF];
}

} // namespace

void AppendJsonString(std::u16string_view text, std::string& out) {
  // Printable ASCII other than the quote and the backslash stands for itself: a stretch of
  // it is copied at once; the rest goes unit by unit. Every control (C0, DEL and C1) and
  // every lone surrogate is an escape, so that the output holds nothing a terminal acts on.
  const std::size_t start = out.size();
  out.resize(start + text.size());
  char* bytes = out.data() + start;
  std::size_t copied = 0;
  for (; copied < text.size(); ++copied) {
    const char16_t unit = text[copied];
    if (unit < 0x20 || unit >= 0x7F || unit == u'"' || unit == u'\\')
      break;
    bytes[copied] = static_cast<char>(unit);
  }
  out.resize(start + copied);
  if (copied == text.size())
    return;
  text.remove_prefix(copied);
  std::size_t plain = 0; // start of the stretch that needs no escape
  auto flush = [&](std::size_t end) { AppendAsUtf8(text.substr(plain, end - plain), out); };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= 0x20 && unit < 0x7F && unit != u'"' && unit != u'\\')
      continue;
    if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      ++i;
      continue;
    }
    const char* escape = nullptr;
    switch (unit) {
    case u'"': escape = "\\\""; break;
    case u'\\': escape = "\\\\"; break;
    case u'\b': escape = "\\b"; break;
    case u'\f': escape = "\\f"; break;
    case u'\n': escape = "\\n"; break;
    case u'\r': escape = "\\r"; break;
    case u'\t': escape = "\\t"; break;
    default: break;
    }
    const bool lone = IsHighSurrogate(unit) || IsLowSurrogate(unit);
    if (!escape && !IsTerminalControl(unit) && !lone)
      continue;
    flush(i);
    if (escape)
      out += escape;
    else
      AppendEscape(unit, out);
    plain = i + 1;
  }
  flush(text.size());
}

void JsonListingSink::Append(std::u16string_view text, RunStyle style) {
  if (text.empty())
    return;
  if (movedLine != 0 && lineKind == ChangeKind::Added) {
    if (!movedRuns.empty() && movedRuns.back().style == style)
      movedRuns.back().text += text;
    else
      movedRuns.push_back({style, std::u16string(text)});
    if (style == RunStyle::Deleted)
      return; // text of the old line only
  }
  style = UnmovedStyle(style);
  if (runOpen && runStyle != style)
    CloseRun();
  if (!runOpen)
    OpenRun(style);
  // The run's text is written as it comes; only a high surrogate at the end of a piece waits
  // for the next piece, which may begin with its low surrogate.
  if (heldHigh != 0) {
    const char16_t pair[2] = {heldHigh, text.front()};
    heldHigh = 0;
    const bool paired = IsLowSurrogate(text.front());
    AppendJsonString(std::u16string_view(pair, paired ? 2 : 1), out);
    if (paired)
      text.remove_prefix(1);
  }
  if (!text.empty() && IsHighSurrogate(text.back())) {
    heldHigh = text.back();
    text.remove_suffix(1);
  }
  AppendJsonString(text, out);
  // What is written stays as it is: a long line goes out in pieces.
  LinePieceDone(out.size() - lineStart);
  lineStart = std::min(lineStart, out.size());
}

void JsonListingSink::WriteLineHead() {
  lineStart = out.size();
  out += "{\"kind\":";
  out += static_cast<char>('0' + static_cast<int>(lineKind)); // the kinds are 0 to 3
  out += ",\"runs\":[";
}

void JsonListingSink::OpenRun(RunStyle style) {
  if (!runWritten)
    WriteLineHead();
  out += runWritten ? ",{\"style\":\"" : "{\"style\":\"";
  runWritten = true;
  out += StyleName(style);
  out += "\",\"text\":\"";
  runOpen = true;
  runStyle = style;
}

void JsonListingSink::CloseRun() {
  if (heldHigh != 0) {
    AppendJsonString(std::u16string_view(&heldHigh, 1), out); // a lone surrogate
    heldHigh = 0;
  }
  out += "\"}";
  runOpen = false;
}

void JsonListingSink::EndLine() {
  if (runOpen)
    CloseRun();
  if (!runWritten)
    WriteLineHead();
  out += ']';
  if (movedLine != 0) {
    out += lineKind == ChangeKind::Deleted ? ",\"moved_to\":" : ",\"moved_from\":";
    out += std::to_string(movedLine);
    movedLine = 0;
    const bool edited = std::any_of(movedRuns.begin(), movedRuns.end(), [](const StyledRun& run) {
      return run.style == RunStyle::Deleted || run.style == RunStyle::Added;
    });
    if (edited) {
      out += ",\"inline\":[";
      for (std::size_t r = 0; r < movedRuns.size(); ++r) {
        out += r == 0 ? "{\"style\":\"" : ",{\"style\":\"";
        out += StyleName(movedRuns[r].style == RunStyle::MovedIn ? RunStyle::Unchanged
                                                                 : movedRuns[r].style);
        out += "\",\"text\":\"";
        AppendJsonString(movedRuns[r].text, out);
        out += "\"}";
      }
      out += ']';
    }
    movedRuns.clear();
  }
  out += "}\n";
  runWritten = false;
  LineDone();
}

void JsonListingSink::Finish() {
  if (runOpen)
    EndLine();
}

std::string FormatJsonListing(const ListingDocument& document) {
  std::string out;
  JsonListingSink sink(out);
  ReplayListing(document, sink);
  sink.Finish();
  return out;
}

} // namespace mirvo
