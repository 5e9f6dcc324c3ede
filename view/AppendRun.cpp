#include "view/AppendRun.h"

#include <richedit.h>

#include <algorithm>
#include <cwchar>

namespace mirvo {

namespace {

// The character-format record of RichEdit 2.0; both sides of the call must agree on its size.
static_assert(sizeof(CHARFORMATW) == 92);

} // namespace

void AppendRun(const wchar_t* text, HWND sink, COLORREF color, bool bold, bool strikeOut) {
  CHARFORMATW saved = {};
  saved.cbSize = sizeof saved;
  SendMessageW(sink, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&saved));

  SendMessageW(sink, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));

  CHARRANGE caret = {};
  SendMessageW(sink, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&caret));
  const LONG end = caret.cpMax;
  const auto length = static_cast<LONG>(std::wcslen(text));

  // One character past the run: at the end of the document that is the final paragraph
  // mark, and the control limits the range to its document. A text ending in a carriage
  // return and line feed is stored as one mark, so the range may begin one character early;
  // at the start of the document that would be -1, which selects nothing, and the run would
  // keep the insertion format.
  CHARRANGE run = {std::max(end - length, LONG{0}), end + 1};
  SendMessageW(sink, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&run));

  CHARFORMATW format = {};
  format.cbSize = sizeof format;
  format.dwMask = CFM_COLOR | CFM_BOLD | CFM_STRIKEOUT;
  format.dwEffects = (bold ? CFE_BOLD : 0) | (strikeOut ? CFE_STRIKEOUT : 0);
  format.crTextColor = color;
  SendMessageW(sink, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));

  CHARRANGE after = {end + 1, end + 1};
  SendMessageW(sink, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&after));

  saved.cbSize = sizeof saved;
  SendMessageW(sink, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&saved));
}

} // namespace mirvo
