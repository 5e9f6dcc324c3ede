#include "app/StatusLine.h"

#include <commctrl.h>

#include <algorithm>

namespace mirvo {

namespace {

// The width of text in the control's font, with room for the part's borders.
int PartWidth(HWND control, const wchar_t* text) {
  auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  if (font == nullptr)
    font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  const HDC context = GetDC(control);
  const HGDIOBJ previous = SelectObject(context, font);
  SIZE size = {};
  GetTextExtentPoint32W(context, text, static_cast<int>(wcslen(text)), &size);
  SelectObject(context, previous);
  ReleaseDC(control, context);
  int borders[3] = {}; // horizontal, vertical, between parts
  SendMessageW(control, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
  return size.cx + 2 * borders[0] + 2 * borders[2] + 8;
}

} // namespace

void StatusLine::Create(HWND parent, int controlId) {
  // The status bar's class is registered by comctl32 when asked.
  INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_BAR_CLASSES};
  InitCommonControlsEx(&classes);
  hwnd = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0,
                         0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)),
                         GetModuleHandleW(nullptr), nullptr);
  // Wide enough for the longest texts of a listing of millions of lines.
  changeWidth = PartWidth(hwnd, L"Change 00000000 of 00000000");
  linesWidth = PartWidth(hwnd, L"Old 00000000, new 00000000");
  RECT client = {};
  GetClientRect(parent, &client);
  Layout(client.right);
}

int StatusLine::Height() const {
  RECT frame = {};
  if (hwnd == nullptr || !GetWindowRect(hwnd, &frame))
    return 0;
  return frame.bottom - frame.top;
}

void StatusLine::Layout(int width) {
  if (hwnd == nullptr)
    return;
  // The control places itself along the parent's bottom edge.
  SendMessageW(hwnd, WM_SIZE, 0, 0);
  const int paths = std::max(0, width - changeWidth - linesWidth);
  const int edges[PartCount] = {changeWidth, changeWidth + linesWidth,
                                changeWidth + linesWidth + paths / 2, -1};
  SendMessageW(hwnd, SB_SETPARTS, PartCount, reinterpret_cast<LPARAM>(edges));
}

void StatusLine::Show(const Texts& texts) {
  for (int part = 0; part < PartCount; ++part) {
    if (texts[part] == shown[part])
      continue;
    shown[part] = texts[part];
    SendMessageW(hwnd, SB_SETTEXTW, static_cast<WPARAM>(part),
                 reinterpret_cast<LPARAM>(shown[part].c_str()));
  }
}

std::wstring StatusLine::PartText(Part part) const {
  const auto length = LOWORD(SendMessageW(hwnd, SB_GETTEXTLENGTHW, part, 0));
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(hwnd, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text.data()));
  text.resize(length);
  return text;
}

} // namespace mirvo
