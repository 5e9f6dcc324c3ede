// The result view's control: its creation, the new control of each compare run taking the
// old one's place, font and background. The compare run, find, copy, the moves between
// changes and the listing's lines are the other ResultView*.cpp files.

#include "view/ResultView.h"

#include "text/TextConversion.h"
#include "view/ResultLogFont.h"

#include <commctrl.h>

#include <algorithm>

#include <memory>

namespace mirvo {

namespace {

// Far above any listing: a RichEdit control accepts only 32 767 characters unless told.
constexpr LONG textLimit = 0x7FFFFFFE;

// The notifications the control shown sends: the mouse (the context menu) and every move of
// the selection (the status line). A control being filled sends only the first: it is hidden.
constexpr DWORD shownEvents = ENM_MOUSEEVENTS | ENM_SELCHANGE;
constexpr DWORD fillingEvents = ENM_MOUSEEVENTS;

constexpr DWORD controlStyle = WS_CHILD | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | ES_MULTILINE |
                               ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL | ES_READONLY |
                               ES_WANTRETURN | ES_DISABLENOSCROLL;

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

ResultView::~ResultView() {
  worker.Cancel();
  // An outcome posted and not yet taken is freed with its message.
  MSG pending = {};
  while (parent != nullptr && PeekMessageW(&pending, parent, comparisonOutcomeMessage,
                                           comparisonOutcomeMessage, PM_REMOVE))
    const std::unique_ptr<ComparisonOutcome> dropped(
        reinterpret_cast<ComparisonOutcome*>(pending.lParam));
  // The controls go before the font they use.
  pendingStream.reset();
  if (pendingControl != nullptr)
    DestroyWindow(pendingControl);
  if (control && IsWindow(control.Handle()))
    DestroyWindow(control.Handle());
  DropShownListingPicture();
  if (font != nullptr)
    DeleteObject(font);
}

void ResultView::Create(HWND parentWindow, int id, const RECT& initialArea) {
  parent = parentWindow;
  controlId = id;
  area = initialArea;
  control = RichEditCtrl(CreateControl(true));
  FitFormatRectToLines(control);
}

HWND ResultView::CreateControl(bool visible) const {
  const HWND created = CreateWindowExW(
      0, RichEditCtrl::className, L"", controlStyle | (visible ? WS_VISIBLE : 0), area.left,
      area.top, area.right - area.left, area.bottom - area.top, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)), GetModuleHandleW(nullptr), nullptr);
  const RichEditCtrl made(created);
  made.LimitText(textLimit);
  // Nothing to undo in a listing: without the record of each insertion the control fills
  // faster (Wine: 30 000 lines 1.85 s -> 1.64 s on Refresh) and holds less.
  made.SetUndoLimit(0);
  made.SetEventMask(visible ? shownEvents : fillingEvents);
  if (font != nullptr)
    made.SetFont(font, false);
  made.SetBackgroundColor(backgroundColor);
  SetWindowSubclass(created, &ResultView::ControlProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
  return created;
}

void ResultView::ReplaceControl(HWND fresh) {
  const HWND old = control.Handle();
  const HWND focus = GetFocus();
  const bool hadFocus = focus != nullptr && (focus == old || focus == picture);
  // Next to the old control (or the picture in its place) in the z-order, which is also the
  // tab order.
  const HWND anchor = old != nullptr ? old : picture != nullptr ? picture : HWND_TOP;
  SetWindowPos(fresh, anchor, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  control = RichEditCtrl(fresh);
  control.SetEventMask(shownEvents);
  if (hadFocus)
    SetFocus(fresh);
  if (old != nullptr)
    DestroyWindow(old);
}

LONG ResultView::LineHeight(const RichEditCtrl& target) const {
  LONG lineHeight = 0;
  if (target.GetLineCount() >= 2) {
    POINTL first = {}, second = {};
    SendMessageW(target.Handle(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&first),
                 target.LineIndex(0));
    SendMessageW(target.Handle(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&second),
                 target.LineIndex(1));
    lineHeight = second.y - first.y;
  }
  if (lineHeight <= 0 && font != nullptr) {
    const HDC context = GetDC(target.Handle());
    const HGDIOBJ previous = SelectObject(context, font);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(context, &metrics);
    SelectObject(context, previous);
    ReleaseDC(target.Handle(), context);
    lineHeight = metrics.tmHeight;
  }
  return lineHeight;
}

void ResultView::ShowLines(LONG row, LONG rowCount) const {
  const LONG lineHeight = LineHeight(control);
  RECT format = {};
  SendMessageW(control.Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  if (lineHeight <= 0 || format.bottom <= format.top)
    return;
  const LONG shown = std::max<LONG>(1, (format.bottom - format.top) / lineHeight);
  LONG first = row - shown / 3;
  // The rest of the block, when it fits in the view but not below a third.
  if (rowCount <= shown && row + rowCount > first + shown)
    first = row + rowCount - shown;
  first = std::max<LONG>(0, std::min(first, row));
  // In pixels, from the top: the rows are all of one height.
  POINT position = {};
  SendMessageW(control.Handle(), EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&position));
  position.y = first * lineHeight;
  SendMessageW(control.Handle(), EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&position));
}

void ResultView::FitFormatRectToLines(const RichEditCtrl& target) const {
  if (!target)
    return;
  // From the target's default rectangle for its present size.
  SendMessageW(target.Handle(), EM_SETRECT, 0, 0);
  RECT format = {};
  SendMessageW(target.Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  const LONG lineHeight = LineHeight(target);
  const LONG height = format.bottom - format.top;
  if (lineHeight <= 0 || height < lineHeight)
    return;
  format.bottom = format.top + height / lineHeight * lineHeight;
  SendMessageW(target.Handle(), EM_SETRECT, 0, reinterpret_cast<LPARAM>(&format));
}

void ResultView::Move(const RECT& newArea) {
  if (SameRect(newArea, area))
    return;
  area = newArea;
  for (const HWND other : {pendingControl, picture})
    if (other != nullptr)
      MoveWindow(other, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
  if (pendingControl != nullptr)
    FitFormatRectToLines(RichEditCtrl(pendingControl));
  if (control) {
    MoveWindow(control.Handle(), area.left, area.top, area.right - area.left,
               area.bottom - area.top, TRUE);
    FitFormatRectToLines(control);
  }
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

std::wstring ResultView::SelectedText() const { return control.GetSelectedText(); }

std::size_t ResultView::ListingLineAt(LONG charIndex) const {
  return rows.LineOfRow(
      static_cast<std::size_t>(std::max<LONG>(0, control.LineFromChar(charIndex))));
}

std::u16string ResultView::ListingLineText(std::size_t line) const {
  const LONG start = control.LineIndex(static_cast<LONG>(rows.FirstRow(line)));
  if (start < 0)
    return {};
  // Up to the paragraph mark before the next line's first row, or the end of the document.
  const LONG next = control.LineIndex(static_cast<LONG>(rows.FirstRow(line + 1)));
  const LONG end = next > start ? next - 1 : control.GetTextLength();
  const std::wstring text = control.GetTextRange(start, end);
  return rows.ListingText(ToU16(text), static_cast<std::size_t>(start));
}

bool ResultView::DocumentEmpty() const {
  return control.GetLineCount() == 1 && control.LineLength(0) == 0;
}

bool ResultView::HasSelection() const {
  const CHARRANGE selection = control.GetSelection();
  return selection.cpMin != selection.cpMax;
}

} // namespace mirvo
