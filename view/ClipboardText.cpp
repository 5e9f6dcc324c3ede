#include "view/ClipboardText.h"

#include <cstring>
#include <string>

namespace mirvo {

namespace {

// Movable global memory holding size bytes from data; null when there is no memory.
HGLOBAL GlobalCopy(const void* data, std::size_t size) {
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (memory == nullptr)
    return nullptr;
  void* target = GlobalLock(memory);
  if (target == nullptr) {
    GlobalFree(memory);
    return nullptr;
  }
  std::memcpy(target, data, size);
  GlobalUnlock(memory);
  return memory;
}

// A copy of the clipboard's data in format; null when there is none.
HGLOBAL CopyOfClipboardData(UINT format) {
  const HANDLE data = GetClipboardData(format);
  if (data == nullptr)
    return nullptr;
  const void* source = GlobalLock(data);
  if (source == nullptr)
    return nullptr;
  const HGLOBAL copy = GlobalCopy(source, GlobalSize(data));
  GlobalUnlock(data);
  return copy;
}

// Hands memory to the clipboard, or frees it when the clipboard does not take it.
bool SetOrFree(UINT format, HGLOBAL memory) {
  if (memory == nullptr)
    return false;
  if (SetClipboardData(format, memory) != nullptr)
    return true;
  GlobalFree(memory);
  return false;
}

} // namespace

bool ReplaceClipboardText(HWND owner, std::wstring_view text) {
  // The name RichEdit registers its RTF under (CF_RTF of richedit.h).
  const UINT rtfFormat = RegisterClipboardFormatW(L"Rich Text Format");
  if (!OpenClipboard(owner))
    return false;
  // Read before the clipboard is emptied: the copy may render it only when asked.
  const HGLOBAL rtf = rtfFormat != 0 ? CopyOfClipboardData(rtfFormat) : nullptr;
  std::wstring terminated(text);
  const HGLOBAL plain = GlobalCopy(terminated.c_str(), (terminated.size() + 1) * sizeof(wchar_t));
  bool written = false;
  if (plain != nullptr && EmptyClipboard()) {
    written = SetOrFree(CF_UNICODETEXT, plain);
    if (rtf != nullptr)
      SetOrFree(rtfFormat, rtf);
  } else {
    if (plain != nullptr)
      GlobalFree(plain);
    if (rtf != nullptr)
      GlobalFree(rtf);
  }
  CloseClipboard();
  return written;
}

} // namespace mirvo
