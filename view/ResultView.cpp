// The result view's control: its creation, the new control of each compare run taking the
// old one's place, font, background and copy. The compare run, find and the moves between
// changes are the other ResultView*.cpp files.

#include "view/ResultView.h"

#include "view/ResultLogFont.h"

namespace mirvo {

namespace {

// Far above any listing: a RichEdit control accepts only 32 767 characters unless told.
constexpr LONG textLimit = 0x7FFFFFFE;

constexpr DWORD controlStyle = WS_CHILD | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | ES_MULTILINE |
                               ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL | ES_READONLY |
                               ES_WANTRETURN;

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

ResultView::~ResultView() {
  // The control goes before the font it uses.
  if (control && IsWindow(control.Handle()))
    DestroyWindow(control.Handle());
  if (font != nullptr)
    DeleteObject(font);
}

void ResultView::Create(HWND parentWindow, int id, const RECT& initialArea) {
  parent = parentWindow;
  controlId = id;
  area = initialArea;
  control = RichEditCtrl(CreateControl(true));
}

HWND ResultView::CreateControl(bool visible) const {
  const HWND created = CreateWindowExW(
      0, RichEditCtrl::className, L"", controlStyle | (visible ? WS_VISIBLE : 0), area.left,
      area.top, area.right - area.left, area.bottom - area.top, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)), GetModuleHandleW(nullptr),
      nullptr);
  const RichEditCtrl made(created);
  made.LimitText(textLimit);
  made.SetEventMask(ENM_MOUSEEVENTS);
  if (font != nullptr)
    made.SetFont(font, false);
  made.SetBackgroundColor(backgroundColor);
  return created;
}

void ResultView::ReplaceControl(HWND fresh) {
  const HWND old = control.Handle();
  const bool hadFocus = old != nullptr && GetFocus() == old;
  // Next to the old control in the z-order, which is also the tab order.
  SetWindowPos(fresh, old != nullptr ? old : HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  control = RichEditCtrl(fresh);
  if (hadFocus)
    SetFocus(fresh);
  if (old != nullptr)
    DestroyWindow(old);
}

void ResultView::Move(const RECT& newArea) {
  if (SameRect(newArea, area))
    return;
  area = newArea;
  if (control)
    MoveWindow(control.Handle(), area.left, area.top, area.right - area.left,
               area.bottom - area.top, TRUE);
}

void ResultView::SetFont(const std::wstring& faceName, int pointSize) {
  logFont = ResultLogFont(faceName, pointSize);
  const HFONT created = CreateFontIndirectW(&logFont);
  if (control)
    control.SetFont(created, true);
  if (font != nullptr)
    DeleteObject(font);
  font = created;
}

void ResultView::SetBackgroundColor(COLORREF color) {
  backgroundColor = color;
  if (control)
    control.SetBackgroundColor(color);
}

void ResultView::Copy() const { control.Copy(); }

std::wstring ResultView::SelectedText() const { return control.GetSelectedText(); }

bool ResultView::DocumentEmpty() const {
  return control.GetLineCount() == 1 && control.LineLength(0) == 0;
}

bool ResultView::HasSelection() const {
  const CHARRANGE selection = control.GetSelection();
  return selection.cpMin != selection.cpMax;
}

} // namespace mirvo
