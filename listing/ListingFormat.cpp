/*
 * Chooses a listing format by name and creates the sink that writes it into a caller's string.
 * FormatListing does the whole job for a gathered document: it makes the sink, replays the lines
 * into it and finishes it.
 */
#include "listing/ListingFormat.h"

#include "listing/ListingFormatAnsi.h"
#include "listing/ListingFormatHtml.h"
#include "listing/ListingFormatJson.h"
#include "listing/ListingFormatText.h"

namespace mirvo {

// The name must match exactly, including case; on false, format keeps the value the caller gave
// it.
bool ParseListingFormat(std::string_view name, ListingFormat& format) {
  struct Named {
    std::string_view name;
    ListingFormat format;
  };
  constexpr Named formats[] = {{"text", ListingFormat::Text},
                               {"ansi", ListingFormat::Ansi},
                               {"json", ListingFormat::Json},
                               {"html", ListingFormat::Html}};
  for (const Named& named : formats) {
    if (named.name == name) {
      format = named.format;
      return true;
    }
  }
  return false;
}

std::unique_ptr<ListingFormatSink> MakeListingFormatSink(ListingFormat format, std::string& output,
                                                         std::u16string_view oldPath,
                                                         std::u16string_view newPath,
                                                         bool forTerminal, bool showsMoves) {
  // Only the HTML sink receives the paths and showsMoves, and forTerminal reaches just HTML and
  // text. Text leaves the switch, so a value outside the enumerators also gets the text sink.
  switch (format) {
  case ListingFormat::Ansi: return std::make_unique<AnsiListingSink>(output);
  case ListingFormat::Json: return std::make_unique<JsonListingSink>(output);
  case ListingFormat::Html:
    return std::make_unique<HtmlListingSink>(output, oldPath, newPath, DefaultPalette, forTerminal,
                                             showsMoves);
  case ListingFormat::Text: break;
  }
  return std::make_unique<TextListingSink>(output, forTerminal);
}

std::string FormatListing(ListingFormat format, const ListingDocument& document,
                          std::u16string_view oldPath, std::u16string_view newPath,
                          bool forTerminal) {
  // Declared before the sink that is given it, so the string is destroyed after the sink.
  std::string out;
  const std::unique_ptr<ListingFormatSink> sink =
      MakeListingFormatSink(format, out, oldPath, newPath, forTerminal);
  ReplayListing(document, *sink);
  // Must follow the last line and precede the return, so that anything it appends is part of the
  // result.
  sink->Finish();
  return out;
}

} // namespace mirvo
