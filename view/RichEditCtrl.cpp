/*
 * Turns typed calls into synchronous window messages. A method that needs a record builds it as a
 * local, passes its address and reads the answer after Send returns, so the record outlives the
 * control's use of it. Nothing is cached here: selection, text and formats live in the control,
 * which is why the setters can be const. Streaming is the one case where the control calls back,
 * through ReadStream, while Send is still running.
 */
#include "view/RichEditCtrl.h"

#include <commdlg.h> // FINDTEXTEXW flags

#include <algorithm>
#include <exception>

namespace mirvo {

namespace {

// The character-format record of RichEdit 2.0; both sides of a call must agree on its size.
static_assert(sizeof(CHARFORMATW) == 92);

// T may be deduced as const, which lets ReplaceSelection pass read-only text. The integer carries
// no type, so the record must be the one the message expects.
template <class T>
LPARAM Pointer(T* record) {
  return reinterpret_cast<LPARAM>(record);
}

} // namespace

CHARRANGE RichEditCtrl::GetSelection() const {
  CHARRANGE range = {};
  Send(EM_EXGETSEL, 0, Pointer(&range));
  return range;
}

// Equal ends place the caret without selecting; 0 and -1 select the whole text.
void RichEditCtrl::SetSelection(LONG start, LONG end) const {
  CHARRANGE range = {start, end};
  Send(EM_EXSETSEL, 0, Pointer(&range));
}

LONG RichEditCtrl::GetTextLength() const {
  GETTEXTLENGTHEX query = {GTL_NUMCHARS | GTL_PRECISE, 1200}; // 1200: UTF-16
  return static_cast<LONG>(Send(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&query), 0));
}

LONG RichEditCtrl::GetLineCount() const { return static_cast<LONG>(Send(EM_GETLINECOUNT)); }

LONG RichEditCtrl::LineLength(LONG position) const {
  return static_cast<LONG>(Send(EM_LINELENGTH, static_cast<WPARAM>(position)));
}

LONG RichEditCtrl::LineIndex(LONG line) const {
  return static_cast<LONG>(Send(EM_LINEINDEX, static_cast<WPARAM>(line)));
}

LONG RichEditCtrl::LineFromChar(LONG position) const {
  return static_cast<LONG>(Send(EM_EXLINEFROMCHAR, 0, position));
}

LONG RichEditCtrl::CharFromPos(POINT point) const {
  POINTL at = {point.x, point.y};
  return static_cast<LONG>(Send(EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&at)));
}

std::wstring RichEditCtrl::GetSelectedText() const {
  const CHARRANGE selection = GetSelection();
  const LONG length = selection.cpMax - selection.cpMin;
  if (length <= 0)
    return {};
  // EM_GETSELTEXT writes the selection and a terminating NUL and takes no buffer size; a
  // control that writes paragraph marks as CR LF writes up to twice the selection.
  std::wstring text(2 * static_cast<std::size_t>(length) + 1, L'\0');
  const auto copied = static_cast<std::size_t>(Send(EM_GETSELTEXT, 0, Pointer(text.data())));
  // The count leaves out the NUL. For a selection of 3 the buffer has 7 units and at most 6 are
  // kept.
  text.resize(std::min(copied, 2 * static_cast<std::size_t>(length)));
  return text;
}

std::wstring RichEditCtrl::GetTextRange(LONG start, LONG end) const {
  // This also turns away an end of -1, which the message itself would take as the end of the
  // document, and keeps the subtraction below from going negative.
  if (end <= start)
    return {};
  // The buffer holds the range and its terminating NUL.
  std::wstring text(static_cast<std::size_t>(end - start) + 1, L'\0');
  TEXTRANGEW range = {{start, end}, text.data()};
  const auto copied = static_cast<std::size_t>(Send(EM_GETTEXTRANGE, 0, Pointer(&range)));
  text.resize(std::min(copied, static_cast<std::size_t>(end - start)));
  return text;
}

CHARFORMATW RichEditCtrl::GetCharFormat(DWORD scope) const {
  CHARFORMATW format = {};
  // The control tells the record's version by its size, so this must be set before sending.
  format.cbSize = sizeof format;
  Send(EM_GETCHARFORMAT, scope, Pointer(&format));
  return format;
}

// The format is taken by value, so filling in the size leaves the caller's record alone; dwMask
// selects which attributes change.
bool RichEditCtrl::SetCharFormat(DWORD scope, CHARFORMATW format) const {
  format.cbSize = sizeof format;
  return Send(EM_SETCHARFORMAT, scope, Pointer(&format)) != 0;
}

void RichEditCtrl::ReplaceSelection(const wchar_t* text) const {
  Send(EM_REPLACESEL, FALSE, Pointer(text));
}

LONG RichEditCtrl::Find(const std::wstring& text, DWORD flags, LONG start) const {
  FINDTEXTEXW search = {};
  search.chrg = {start, -1};
  search.lpstrText = text.c_str();
  const auto found = static_cast<LONG>(Send(EM_FINDTEXTEXW, flags, Pointer(&search)));
  return found < 0 ? -1 : found;
}

namespace {

// Lives on StreamInRtf's stack and reaches the callback as the cookie.
struct StreamState {
  const RichEditCtrl::StreamReader* read;
  std::exception_ptr failure; // no exception may unwind through the control
};

// The control calls this repeatedly until it reports 0 bytes, which ends the stream normally.
DWORD CALLBACK ReadStream(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* read) {
  auto* state = reinterpret_cast<StreamState*>(cookie);
  try {
    *read = static_cast<LONG>(
        (*state->read)(reinterpret_cast<char*>(buffer), static_cast<std::size_t>(size)));
    return 0;
  } catch (...) {
    // Kept for StreamInRtf, which throws it again once the control's own frames have returned.
    state->failure = std::current_exception();
    *read = 0;
    return 1; // a non-zero result ends the stream
  }
}

} // namespace

// An exception from read takes precedence over the result, so false stands for an error reported
// without one.
bool RichEditCtrl::StreamInRtf(const StreamReader& read, bool atSelection) const {
  StreamState state = {&read, nullptr};
  EDITSTREAM stream = {reinterpret_cast<DWORD_PTR>(&state), 0, &ReadStream};
  Send(EM_STREAMIN, atSelection ? SF_RTF | SFF_SELECTION : SF_RTF, Pointer(&stream));
  if (state.failure)
    std::rethrow_exception(state.failure);
  return stream.dwError == 0;
}

void RichEditCtrl::SetOptions(WPARAM operation, LPARAM options) const {
  Send(EM_SETOPTIONS, operation, options);
}

void RichEditCtrl::SetEventMask(DWORD mask) const { Send(EM_SETEVENTMASK, 0, mask); }

void RichEditCtrl::LimitText(LONG limit) const { Send(EM_EXLIMITTEXT, 0, limit); }

void RichEditCtrl::SetUndoLimit(WPARAM actions) const { Send(EM_SETUNDOLIMIT, actions); }

void RichEditCtrl::SetBackgroundColor(COLORREF color) const {
  // A wParam of 0 makes the control use color; any other value would select the system's window
  // background instead.
  Send(EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(color));
}

void RichEditCtrl::SetFont(HFONT font, bool redraw) const {
  Send(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw ? TRUE : FALSE);
}

void RichEditCtrl::Copy() const { Send(WM_COPY); }

} // namespace mirvo
