/*
 * Creates a real RichEdit control under a window that is never shown, and reads back its text,
 * selection and character formats through window messages. The constructor loads the control's
 * library first, because the window class RichEdit20W is registered by that library. The readers
 * keep no state of their own, but they share the control's selection: FormatAt moves it, so a
 * check of the caret has to come before any reading of formats.
 */
#include "tests/view/RichEditFixture.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace mirvo::test {

void LoadRichEdit() {
  // A static local is set on the first call alone; the library is not freed, so the window class
  // stays registered for later fixtures.
  static const HMODULE library =
      LoadLibraryExW(L"RICHED20.DLL", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  EXPECT_NE(library, nullptr);
}

RichEditWindow::RichEditWindow() {
  LoadRichEdit();
  parent = CreateWindowExW(0, L"Static", L"", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  view = CreateWindowExW(0, L"RichEdit20W", L"",
                         WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP |
                             ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL |
                             ES_READONLY | ES_WANTRETURN,
                         0, 0, 600, 400, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  EXPECT_NE(view, nullptr);
  // A RichEdit control starts with a limit of about 32,000 characters, too few for the longest
  // listings the tests stream in.
  SendMessageW(view, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
  font = CreateFontW(-15, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_STROKE_PRECIS,
                     CLIP_STROKE_PRECIS, DRAFT_QUALITY, FIXED_PITCH | FF_MODERN, L"Courier New");
  SendMessageW(view, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

RichEditWindow::~RichEditWindow() {
  // Destroying the parent destroys the child control too. The font goes last, since WM_SETFONT
  // leaves it owned by the caller and the control uses it until then.
  DestroyWindow(parent);
  DeleteObject(font);
}

std::wstring TextOf(HWND view) {
  GETTEXTLENGTHEX lengthQuery = {GTL_NUMCHARS | GTL_PRECISE, 1200};
  const auto length = static_cast<size_t>(
      SendMessageW(view, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&lengthQuery), 0));
  // One unit more than the text, for the null that EM_GETTEXTEX writes at the end. The size in the
  // query is in bytes: 3 characters ask for (3 + 1) * 2 = 8.
  std::wstring text(length + 1, L'\0');
  GETTEXTEX query = {};
  query.cb = static_cast<DWORD>((length + 1) * sizeof(wchar_t));
  query.flags = GT_DEFAULT;
  query.codepage = 1200;
  const auto copied = static_cast<size_t>(SendMessageW(
      view, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&query), reinterpret_cast<LPARAM>(text.data())));
  text.resize(copied);
  return text;
}

CHARRANGE SelectionOf(HWND view) {
  CHARRANGE range = {};
  SendMessageW(view, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  return range;
}

CHARFORMATW FormatAt(HWND view, LONG position) {
  // Exactly one character is selected, so that the format read from the selection is that
  // character's and not the one at the caret.
  CHARRANGE range = {position, position + 1};
  SendMessageW(view, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  return InsertionFormat(view);
}

CHARFORMATW InsertionFormat(HWND view) {
  CHARFORMATW format = {};
  format.cbSize = sizeof format;
  SendMessageW(view, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  return format;
}

CHARFORMATW DefaultFormat(HWND view) {
  CHARFORMATW format = {};
  format.cbSize = sizeof format;
  SendMessageW(view, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
  return format;
}

std::string Describe(const CHARFORMATW& format) {
  char text[160];
  std::snprintf(text, sizeof text, "colour %06lx%s%s%s height %ld face %ls",
                static_cast<unsigned long>(format.crTextColor),
                (format.dwEffects & CFE_BOLD) ? " bold" : "",
                (format.dwEffects & CFE_STRIKEOUT) ? " struck" : "",
                (format.dwEffects & CFE_AUTOCOLOR) ? " auto" : "", format.yHeight,
                format.szFaceName);
  return text;
}

void ExpectCaretAtEndInDefaultFormat(HWND view) {
  const auto length = static_cast<LONG>(TextOf(view).size());
  const CHARRANGE caret = SelectionOf(view);
  EXPECT_EQ(caret.cpMin, length);
  EXPECT_EQ(caret.cpMax, length);
  const CHARFORMATW insertion = InsertionFormat(view);
  const CHARFORMATW standard = DefaultFormat(view);
  const DWORD effects = CFE_BOLD | CFE_STRIKEOUT | CFE_AUTOCOLOR;
  EXPECT_EQ(insertion.dwEffects & effects, standard.dwEffects & effects)
      << Describe(insertion) << " instead of " << Describe(standard);
  EXPECT_EQ(insertion.crTextColor, standard.crTextColor);
  EXPECT_EQ(insertion.yHeight, standard.yHeight);
  EXPECT_STREQ(insertion.szFaceName, standard.szFaceName);
}

} // namespace mirvo::test
