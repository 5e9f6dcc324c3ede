/*
 * Keeps one replaceable handler for the whole process, which answers each box in place of
 * MessageBoxW while it is set.
 */
#include "view/MessageBoxes.h"

#include <utility>

namespace mirvo {

namespace {

MessageBoxHandler& InstalledHandler() {
  // Built on first use, so it is ready even during static initialization.
  static MessageBoxHandler handler;
  return handler;
}

} // namespace

int ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style) {
  if (const MessageBoxHandler& handler = InstalledHandler())
    return handler({owner, text, caption, style});
  return MessageBoxW(owner, text.c_str(), caption.c_str(), style);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  return std::exchange(InstalledHandler(), std::move(handler));
}

} // namespace mirvo
