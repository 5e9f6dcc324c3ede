#pragma once
// The plain text on the clipboard replaced, the rich text kept.

#include <windows.h>

#include <string_view>

namespace mirvo {

// Puts text on the clipboard as its plain text (CF_UNICODETEXT) in place of the plain text
// there, and keeps the RTF there ("Rich Text Format", as a RichEdit control's copy puts it).
// The clipboard is emptied and filled again with these two, so that no format of the copy
// before still gives the old text; the system makes the other text formats (CF_TEXT,
// CF_OEMTEXT) from the new one. owner opens the clipboard. False when the clipboard could not
// be opened or written.
bool ReplaceClipboardText(HWND owner, std::wstring_view text);

} // namespace mirvo
