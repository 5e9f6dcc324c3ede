#include "view/MessageBoxes.h"

#include <utility>

namespace mirvo {

namespace {

MessageBoxHandler& InstalledHandler() {
  static MessageBoxHandler handler;
  return handler;
}

std::wstring Widen(const char* text) {
  const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (length <= 1)
    return {};
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
  wide.resize(static_cast<size_t>(length - 1));
  return wide;
}

} // namespace

int ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                   UINT style) {
  if (const MessageBoxHandler& handler = InstalledHandler())
    return handler({owner, text, caption, style});
  return MessageBoxW(owner, text.c_str(), caption.c_str(), style);
}

int ShowMessageBoxA(HWND owner, const char* text, const char* caption, UINT style) {
  if (const MessageBoxHandler& handler = InstalledHandler())
    return handler({owner, Widen(text), Widen(caption), style});
  return MessageBoxA(owner, text, caption, style);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  return std::exchange(InstalledHandler(), std::move(handler));
}

} // namespace mirvo
