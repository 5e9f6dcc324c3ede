#pragma once
// Every message box of the program goes through here, so that tests can answer them. A UTF-8
// message becomes its text through MessageBoxText (text/MessageBoxText.h).

#include <windows.h>

#include <functional>
#include <string>

namespace mirvo {

struct MessageBoxRequest {
  HWND owner = nullptr;
  std::wstring text;
  std::wstring caption;
  UINT style = 0;
};

// Returns the button the user chose (IDOK, IDCANCEL, ...).
using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

// MessageBoxW, unless a handler has been installed.
int ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style);

// Replaces the real boxes; an empty handler restores them. Returns the previous handler.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

} // namespace mirvo
