#include "listing/ListingFormatHtml.h"

#include "text/TextConversion.h"

namespace mirvo {
namespace {

constexpr std::string_view PageStart = R"(<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<title>)";

constexpr std::string_view PageStyle = R"(</title>
<style>
body { background: #ffffff; color: #000000; }
h1 { font-family: sans-serif; font-size: 1em; font-weight: normal; }
pre { font-family: monospace; }
.unchanged { color: #808080; }
.added { color: #0000ff; font-weight: bold; }
.deleted { color: #ff0000; text-decoration: line-through; }
</style>
</head>
<body>
)";

constexpr std::string_view PageEnd = "</pre>\n</body>\n</html>\n";

} // namespace

void AppendHtmlText(std::u16string_view text, std::string& out) {
  std::size_t plain = 0;
  auto flush = [&](std::size_t end) { out += Utf16ToUtf8(text.substr(plain, end - plain)); };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char* entity = nullptr;
    switch (text[i]) {
    case u'&': entity = "&amp;"; break;
    case u'<': entity = "&lt;"; break;
    case u'>': entity = "&gt;"; break;
    case u'"': entity = "&quot;"; break;
    case u'\'': entity = "&#39;"; break;
    case u'\0': entity = "\xEF\xBF\xBD"; break;
    default: continue;
    }
    flush(i);
    out += entity;
    plain = i + 1;
  }
  flush(text.size());
}

std::string FormatHtmlListing(const ListingDocument& document, std::u16string_view oldPath,
                              std::u16string_view newPath) {
  std::string out(PageStart);
  out += "Mirvo - ";
  AppendHtmlText(oldPath, out);
  out += " against ";
  AppendHtmlText(newPath, out);
  out += PageStyle;
  out += "<h1>Old: ";
  AppendHtmlText(oldPath, out);
  out += "<br>\nNew: ";
  AppendHtmlText(newPath, out);
  // A line feed right after <pre> is dropped by the parser; this one keeps a first empty
  // line of the listing.
  out += "</h1>\n<pre>\n";
  for (const ListingLine& line : document.lines) {
    for (const StyledRun& run : line.runs) {
      out += "<span class=\"";
      out += StyleName(run.style);
      out += "\">";
      AppendHtmlText(run.text, out);
      out += "</span>";
    }
    out += '\n';
  }
  out += PageEnd;
  return out;
}

} // namespace mirvo
