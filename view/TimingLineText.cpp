/*
 * Puts the time and any note between one pair of brackets, widening the note byte by byte.
 */
#include "view/TimingLineText.h"

namespace mirvo {

std::wstring TimingLineText(std::int64_t milliseconds, std::string_view moveNote) {
  std::wstring text = L"(" + std::to_wstring(milliseconds) + L" ms";
  if (!moveNote.empty()) {
    text += L"; ";
    // Without the unsigned char step, bytes above 127 would sign-extend where char is signed.
    for (const char c : moveNote)
      text += static_cast<wchar_t>(static_cast<unsigned char>(c));
  }
  return text + L") \r\n";
}

} // namespace mirvo
