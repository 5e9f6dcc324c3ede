/*
 * Sends each run straight to the control and keeps no text of its own.
 */
#include "view/DirectViewSink.h"

#include "view/AppendRun.h"

#include <richedit.h>

#include <string>

namespace mirvo {

void DirectViewSink::Append(std::u16string_view text, Color color, bool bold, bool strikeOut) {
  // A string_view need not end in a null, so c_str needs this copy.
  const std::wstring terminated(text.begin(), text.end());
  AppendRun(terminated.c_str(), view, color, bold, strikeOut);
}

void DirectViewSink::Clear() {
  CHARRANGE everything = {0, -1};
  SendMessageW(view, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&everything));
  SendMessageW(view, WM_CLEAR, 0, 0);
}

} // namespace mirvo
