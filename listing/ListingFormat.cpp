#include "listing/ListingFormat.h"

#include "listing/ListingFormatAnsi.h"
#include "listing/ListingFormatHtml.h"
#include "listing/ListingFormatJson.h"
#include "listing/ListingFormatText.h"

namespace mirvo {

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

std::string FormatListing(ListingFormat format, const ListingDocument& document,
                          std::u16string_view oldPath, std::u16string_view newPath,
                          bool forTerminal) {
  switch (format) {
  case ListingFormat::Ansi: return FormatAnsiListing(document);
  case ListingFormat::Json: return FormatJsonListing(document);
  case ListingFormat::Html: return FormatHtmlListing(document, oldPath, newPath);
  case ListingFormat::Text: break;
  }
  return FormatTextListing(document, forTerminal);
}

} // namespace mirvo
