#pragma once
// The listing for a terminal, in the window's default look.

#include "listing/ListingDocument.h"

#include <string>

namespace mirvo {

// Unchanged text grey (SGR 90), added text bold blue (SGR 1 and 34), deleted text struck
// through red (SGR 9 and 31); every run ends with a reset, so line breaks are plain.
//
// The files' text cannot send the terminal escapes of its own: every control character in it
// but the tab (see IsTerminalControl) is shown in caret notation, ESC as ^[, in reverse video
// (SGR 7, ended by SGR 27, which leaves the run's colour on) so that it stands apart from
// the same characters typed in the file. The only escapes written are the ones above, and the
// only line feed the one that ends each listing line.
std::string FormatAnsiListing(const ListingDocument& document);

} // namespace mirvo
