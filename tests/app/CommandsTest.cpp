// Navigation, find, copy and the idle rule on a real MainWindow, driven by its commands.

#include "tests/app/MainWindowFixture.h"
#include "tests/support/Kinds.h"
#include "tests/view/RichEditFixture.h"
#include "view/AppendRun.h"

#include <richedit.h>

#include <string>

namespace mirvo {
namespace {

using test::Kinds;
using test::MainWindowTest;
using test::SelectionOf;

// Writes one listing line per kind and the timing line, as a comparison would.
void WriteListing(MainWindow& main, const ChangeKindList& kinds) {
  for (std::size_t i = 0; i < kinds.size(); ++i)
    AppendRun((L"line " + std::to_wstring(i) + L"\n").c_str(), main.View().Handle(),
              main.settings.unchangedColor, false, false);
  AppendRun(L"(1 ms) \r\n", main.View().Handle(), 0x008000, false, false);
  main.View().lineKinds = kinds;
}

void PlaceCaretOnLine(HWND view, long line) {
  const auto start = static_cast<LONG>(SendMessageW(view, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
  CHARRANGE caret = {start, start};
  SendMessageW(view, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&caret));
}

TEST_F(MainWindowTest, NavigationCommandsAndButtonsVisitTheChanges) {
  MainWindow& main = Open();
  WriteListing(main, Kinds({0, 1, 1, 0, 2, 0, 3, 3}));
  PlaceCaretOnLine(main.View().Handle(), 0);

  struct Step {
    int command;
    long line;
  };
  const Step steps[] = {
      {IDM_NEXT_CHANGE, 1},       {IDC_NEXT_BUTTON, 4},     {IDM_NEXT_CHANGE, 6},
      {IDM_NEXT_CHANGE, 6},       {IDM_PREVIOUS_CHANGE, 4}, {IDC_PREVIOUS_BUTTON, 2},
      {IDM_PREVIOUS_CHANGE, 2},   {IDM_FIRST_CHANGE, 1},    {IDC_LAST_BUTTON, 7},
      {IDC_FIRST_BUTTON, 1},      {IDM_LAST_CHANGE, 7},
  };
  for (const Step& step : steps) {
    SetFocus(main.hwnd);
    Command(step.command);
    EXPECT_EQ(SelectedLine(), step.line) << "after command " << step.command;
    EXPECT_EQ(SelectionLength(), 1) << "after command " << step.command;
    EXPECT_EQ(GetFocus(), main.View().Handle()) << "after command " << step.command;
  }
}

TEST_F(MainWindowTest, NavigationWithoutATargetKeepsTheSelection) {
  MainWindow& main = Open();
  WriteListing(main, Kinds({0, 1, 0}));
  // The caret in the timing line: next and previous stay, first and last still move.
  CHARRANGE inTiming = {13, 15};
  SendMessageW(main.View().Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&inTiming));
  for (int command : {IDM_NEXT_CHANGE, IDM_PREVIOUS_CHANGE}) {
    Command(command);
    const CHARRANGE after = SelectionOf(main.View().Handle());
    EXPECT_EQ(after.cpMin, 13) << command;
    EXPECT_EQ(after.cpMax, 15) << command;
  }
  Command(IDM_LAST_CHANGE);
  EXPECT_EQ(SelectedLine(), 1);

  main.View().lineKinds.clear();
  CHARRANGE some = {2, 4};
  SendMessageW(main.View().Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&some));
  for (int command : {IDM_FIRST_CHANGE, IDM_NEXT_CHANGE, IDM_PREVIOUS_CHANGE, IDM_LAST_CHANGE}) {
    Command(command);
    const CHARRANGE after = SelectionOf(main.View().Handle());
    EXPECT_EQ(after.cpMin, 2) << command;
    EXPECT_EQ(after.cpMax, 4) << command;
  }
}

class FindTest : public MainWindowTest {
protected:
  // "abc" at positions 10 and 50 of one line.
  MainWindow& OpenWithTwoMatches() {
    MainWindow& main = Open();
    const std::wstring line = std::wstring(10, L'.') + L"abc" + std::wstring(37, L'.') + L"abc\n";
    AppendRun(line.c_str(), main.View().Handle(), main.settings.unchangedColor, false, false);
    CHARRANGE caret = {0, 0};
    SendMessageW(main.View().Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&caret));
    main.findDialog.findText = L"abc";
    main.View().StartSearchSeries(); // as the Find command leaves it
    return main;
  }

  void ExpectSelection(LONG start, LONG end) {
    const CHARRANGE selection = SelectionOf(window->View().Handle());
    EXPECT_EQ(selection.cpMin, start);
    EXPECT_EQ(selection.cpMax, end);
  }
};

TEST_F(FindTest, SeriesWrapsAndReportsTheStartingPoint) {
  OpenWithTwoMatches();
  Command(IDM_FIND_NEXT);
  ExpectSelection(10, 13);
  Command(IDM_FIND_NEXT);
  ExpectSelection(50, 53);
  EXPECT_TRUE(messageBoxes.empty());
  Command(IDM_FIND_NEXT);
  ExpectSelection(10, 13);
  ASSERT_EQ(messageBoxes.size(), 1u);
  EXPECT_EQ(messageBoxes[0].text, L"Find reached the starting point of the search.");
  EXPECT_EQ(messageBoxes[0].caption, L"Find");
  EXPECT_EQ(messageBoxes[0].style, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
  // A new series begins at the selection's start.
  Command(IDM_FIND_NEXT);
  ExpectSelection(10, 13);
  Command(IDM_FIND_NEXT);
  ExpectSelection(50, 53);
  EXPECT_EQ(messageBoxes.size(), 1u);
}

TEST_F(FindTest, SingleMatchIsReportedOnTheSecondSearch) {
  MainWindow& main = OpenWithTwoMatches();
  main.findDialog.findText = L"..a";
  Command(IDM_FIND_NEXT);
  ExpectSelection(8, 11);
  main.findDialog.findText = L"abc.";
  main.View().StartSearchSeries();
  Command(IDM_FIND_NEXT);
  ExpectSelection(10, 14);
  Command(IDM_FIND_NEXT);
  ExpectSelection(10, 14);
  ASSERT_EQ(messageBoxes.size(), 1u);
  EXPECT_EQ(messageBoxes[0].text, L"Find reached the starting point of the search.");
}

TEST_F(FindTest, MatchCaseAndWholeWordOptions) {
  MainWindow& main = Open();
  AppendRun(L"xabcx ABC\n", main.View().Handle(), main.settings.unchangedColor, false, false);
  CHARRANGE caret = {0, 0};
  SendMessageW(main.View().Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&caret));
  struct Case {
    const wchar_t* text;
    bool matchCase;
    bool wholeWord;
    LONG start; // -1: not found
  };
  const Case cases[] = {
      {L"abc", false, false, 1}, {L"ABC", true, false, 6}, {L"abc", false, true, 6},
      {L"Abc", true, false, -1}, {L"abc", true, true, -1},
  };
  for (const Case& c : cases) {
    SendMessageW(main.View().Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&caret));
    main.View().StartSearchSeries();
    messageBoxes.clear();
    main.OnFindNext(c.text, c.matchCase, c.wholeWord, false);
    const CHARRANGE selection = SelectionOf(main.View().Handle());
    if (c.start < 0) {
      EXPECT_EQ(messageBoxes.size(), 1u) << c.text;
      EXPECT_EQ(selection.cpMin, 0) << c.text;
    } else {
      EXPECT_TRUE(messageBoxes.empty()) << c.text;
      EXPECT_EQ(selection.cpMin, c.start) << c.text << " " << c.matchCase << c.wholeWord;
    }
  }
}

TEST_F(FindTest, AbsentTextIsReportedAndNothingMoves) {
  MainWindow& main = OpenWithTwoMatches();
  CHARRANGE some = {3, 5};
  SendMessageW(main.View().Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&some));
  main.findDialog.findText = L"xyz";
  Command(IDM_FIND_NEXT);
  ASSERT_EQ(messageBoxes.size(), 1u);
  EXPECT_EQ(messageBoxes[0].text, L"The following specified text was not found:\n\nxyz");
  EXPECT_EQ(messageBoxes[0].caption, L"Find");
  EXPECT_EQ(messageBoxes[0].owner, main.findDialog.hwnd);
  ExpectSelection(3, 5);
  EXPECT_FALSE(main.View().SearchActive());
  EXPECT_EQ(main.View().SearchStart(), -1);
}

TEST_F(FindTest, TheTimingLineIsSearchedToo) {
  MainWindow& main = OpenWithTwoMatches();
  CHARRANGE end = {54, 54};
  SendMessageW(main.View().Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
  AppendRun(L"(12 ms) \r\n", main.View().Handle(), 0x008000, false, false);
  main.findDialog.findText = L"ms)";
  Command(IDM_FIND_NEXT);
  ExpectSelection(58, 61);
}

TEST_F(MainWindowTest, CopyPutsTheSelectionOnTheClipboard) {
  MainWindow& main = Open();
  AppendRun(L"copy this\n", main.View().Handle(), main.settings.unchangedColor, false, false);
  CHARRANGE word = {5, 9};
  SendMessageW(main.View().Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&word));
  Command(IDM_COPY);
  ASSERT_TRUE(OpenClipboard(main.hwnd));
  const HANDLE data = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(data, nullptr);
  EXPECT_STREQ(static_cast<const wchar_t*>(GlobalLock(data)), L"this");
  GlobalUnlock(data);
  CloseClipboard();
}

TEST_F(MainWindowTest, IdleRuleGreysWhatCannotRun) {
  MainWindow& main = Open();
  main.UpdateCommandStates();
  for (int id : {IDM_FIND, IDM_FIND_NEXT, IDM_COPY, IDM_REFRESH, IDM_FIRST_CHANGE,
                 IDM_NEXT_CHANGE, IDM_PREVIOUS_CHANGE, IDM_LAST_CHANGE})
    EXPECT_TRUE(MenuItemGrayed(id)) << id;
  for (int id : {IDM_OPEN, IDM_OPTIONS, IDM_EXIT, IDM_ABOUT})
    EXPECT_FALSE(MenuItemGrayed(id)) << id;
  for (HWND button : {GetDlgItem(main.hwnd, IDC_FIRST_BUTTON), GetDlgItem(main.hwnd, IDC_PREVIOUS_BUTTON), GetDlgItem(main.hwnd, IDC_NEXT_BUTTON), GetDlgItem(main.hwnd, IDC_LAST_BUTTON)})
    EXPECT_FALSE(IsWindowEnabled(button));

  WriteListing(main, Kinds({0, 0}));
  PlaceCaretOnLine(main.View().Handle(), 0);
  main.UpdateCommandStates();
  // Navigation is enabled even when no line changed; Find Next waits for a search text.
  for (int id : {IDM_FIND, IDM_REFRESH, IDM_FIRST_CHANGE, IDM_NEXT_CHANGE,
                 IDM_PREVIOUS_CHANGE, IDM_LAST_CHANGE})
    EXPECT_FALSE(MenuItemGrayed(id)) << id;
  EXPECT_TRUE(MenuItemGrayed(IDM_FIND_NEXT));
  EXPECT_TRUE(MenuItemGrayed(IDM_COPY));
  for (HWND button : {GetDlgItem(main.hwnd, IDC_FIRST_BUTTON), GetDlgItem(main.hwnd, IDC_PREVIOUS_BUTTON), GetDlgItem(main.hwnd, IDC_NEXT_BUTTON), GetDlgItem(main.hwnd, IDC_LAST_BUTTON)})
    EXPECT_TRUE(IsWindowEnabled(button));

  main.findDialog.findText = L"line";
  main.View().lineKinds = Kinds({0, 1});
  Command(IDM_NEXT_CHANGE); // selects one character
  main.UpdateCommandStates();
  EXPECT_FALSE(MenuItemGrayed(IDM_FIND_NEXT));
  EXPECT_FALSE(MenuItemGrayed(IDM_COPY));
}

// What WM_SETCURSOR over the main window's client area gave while the menu was open.
HWND cursorWindow = nullptr;
LRESULT cursorAnswer = -1;
HCURSOR cursorShown = nullptr;

LRESULT SetCursorOver(HWND window) {
  return SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                      MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

VOID CALLBACK DismissMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  if (cursorWindow != nullptr) {
    SetCursor(nullptr);
    cursorAnswer = SetCursorOver(cursorWindow);
    cursorShown = GetCursor();
  }
  EndMenu();
}

TEST_F(MainWindowTest, RightButtonOpensTheEditMenuWithoutMovingTheCaret) {
  MainWindow& main = Open();
  WriteListing(main, Kinds({0, 1, 0}));
  CHARRANGE some = {2, 3};
  SendMessageW(main.View().Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&some));

  MSGFILTER filter = {};
  filter.nmhdr.hwndFrom = main.View().Handle();
  filter.nmhdr.idFrom = IDC_RESULT_VIEW;
  filter.nmhdr.code = EN_MSGFILTER;
  filter.msg = WM_RBUTTONDOWN;
  filter.lParam = MAKELPARAM(20, 10);
  // The menu runs its own loop; a timer inside it closes the menu without a choice.
  SetTimer(nullptr, 0, 200, &DismissMenu);
  cursorWindow = main.hwnd;
  EXPECT_EQ(SendMessageW(main.hwnd, WM_NOTIFY, IDC_RESULT_VIEW, reinterpret_cast<LPARAM>(&filter)),
            1);
  cursorWindow = nullptr;
  // While the menu was open the main window showed the arrow; afterwards the default
  // handling decides again, which returns FALSE over the client area.
  EXPECT_EQ(cursorAnswer, 1);
  EXPECT_EQ(cursorShown, LoadCursorW(nullptr, IDC_ARROW));
  EXPECT_EQ(SetCursorOver(main.hwnd), 0);
  const CHARRANGE after = SelectionOf(main.View().Handle());
  EXPECT_EQ(after.cpMin, 2);
  EXPECT_EQ(after.cpMax, 3);

  // Other mouse messages, and notifications of other windows, go on as usual.
  filter.msg = WM_LBUTTONDOWN;
  EXPECT_EQ(SendMessageW(main.hwnd, WM_NOTIFY, IDC_RESULT_VIEW, reinterpret_cast<LPARAM>(&filter)),
            0);
  filter.msg = WM_RBUTTONDOWN;
  filter.nmhdr.hwndFrom = GetDlgItem(main.hwnd, IDC_EXIT_BUTTON);
  EXPECT_EQ(SendMessageW(main.hwnd, WM_NOTIFY, IDC_RESULT_VIEW, reinterpret_cast<LPARAM>(&filter)),
            0);
}

} // namespace
} // namespace mirvo
