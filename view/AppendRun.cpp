#include "view/AppendRun.h"

#include "view/RichEditCtrl.h"

#include <algorithm>
#include <cwchar>

namespace mirvo {

void AppendRun(const wchar_t* text, HWND sink, COLORREF color, bool bold, bool strikeOut) {
  const RichEditCtrl control(sink);
  const CHARFORMATW saved = control.GetCharFormat(SCF_SELECTION);

  control.ReplaceSelection(text);

  const LONG end = control.GetSelection().cpMax;
  const auto length = static_cast<LONG>(std::wcslen(text));

  // One character past the run: at the end of the document that is the final paragraph
  // mark, and the control limits the range to its document. A text ending in a carriage
  // return and line feed is stored as one mark, so the range may begin one character early;
  // at the start of the document that would be -1, which selects nothing, and the run would
  // keep the insertion format.
  control.SetSelection(std::max(end - length, LONG{0}), end + 1);

  CHARFORMATW format = {};
  format.dwMask = CFM_COLOR | CFM_BOLD | CFM_STRIKEOUT;
  format.dwEffects = (bold ? CFE_BOLD : 0) | (strikeOut ? CFE_STRIKEOUT : 0);
  format.crTextColor = color;
  control.SetCharFormat(SCF_SELECTION, format);

  control.SetSelection(end + 1, end + 1);
  control.SetCharFormat(SCF_SELECTION, saved);
}

} // namespace mirvo
