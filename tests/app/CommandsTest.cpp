// Navigation, find, copy and the idle rule on a real MainWindow, driven by its commands.

#include "tests/app/MainWindowFixture.h"
#include "tests/support/Kinds.h"
#include "tests/view/RichEditFixture.h"
#include "view/AppendRun.h"

#include <richedit.h>

#include <algorithm>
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

// EM_LINEINDEX turns the line number into the position of its first character, and a range whose
// two ends are equal is a caret with nothing selected.
void PlaceCaretOnLine(HWND view, long line) {
  const auto start =
      static_cast<LONG>(SendMessageW(view, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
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
  // The steps run in order and each starts where the one before ended, so a step can't be moved or
  // dropped without working out the later lines again. Menu and button identifiers are mixed
  // because both must lead to the same moves.
  const Step steps[] = {
      {IDM_NEXT_CHANGE, 1},     {IDC_NEXT_BUTTON, 4},     {IDM_NEXT_CHANGE, 6},
      {IDM_NEXT_CHANGE, 6},     {IDM_PREVIOUS_CHANGE, 4}, {IDC_PREVIOUS_BUTTON, 2},
      {IDM_PREVIOUS_CHANGE, 2}, {IDM_FIRST_CHANGE, 1},    {IDC_LAST_BUTTON, 7},
      {IDC_FIRST_BUTTON, 1},    {IDM_LAST_CHANGE, 7},
  };
  for (const Step& step : steps) {
    // The focus is taken off the view before each step; otherwise the check below would pass even
    // if a command left the focus alone. It also covers the steps that have no further change to
    // go to.
    SetFocus(main.hwnd);
    Command(step.command);
    EXPECT_EQ(SelectedLine(), step.line) << "after command " << step.command;
    // A visited line is marked by selecting one character, not by a bare caret.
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

  // The text stays in the control and only the kinds go. With an empty list none of the four
  // commands has a target, First and Last included, so the selection from 2 to 4 has to survive
  // each of them.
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

// Each test starts with a caret at 0, a search text and a fresh series. Find Next then takes its
// text from findDialog.findText, so the tests need no open dialog.
class FindTest : public MainWindowTest {
protected:
  // "abc" at positions 10 and 50 of one line.
  MainWindow& OpenWithTwoMatches() {
    MainWindow& main = Open();
    // Ten dots fill positions 0 to 9, "abc" takes 10 to 12, 37 dots take 13 to 49 and the second
    // "abc" takes 50 to 52. The break is at 53. The positions in the tests below follow from these
    // lengths.
    const std::wstring line = std::wstring(10, L'.') + L"abc" + std::wstring(37, L'.') + L"abc\n";
    AppendRun(line.c_str(), main.View().Handle(), main.settings.unchangedColor, false, false);
    CHARRANGE caret = {0, 0};
    SendMessageW(main.View().Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&caret));
    main.findDialog.findText = L"abc";
    main.View().StartSearchSeries(); // as the Find command leaves it
    return main;
  }

  // The end is exclusive, as in CHARRANGE: "abc" found at 10 is the selection from 10 to 13.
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
  // No match follows 50, so the search wraps to the top and meets the match at 10 where the series
  // began. That match is selected and the message appears as well; the report also ends the
  // series.
  Command(IDM_FIND_NEXT);
  ExpectSelection(10, 13);
  ASSERT_EQ(messageBoxes.size(), 1u);
  EXPECT_EQ(messageBoxes[0].text, L"Find reached the starting point of the search.");
  EXPECT_EQ(messageBoxes[0].caption, L"Find");
  EXPECT_EQ(messageBoxes[0].style, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
  // A new series begins at the selection's start.
  Command(IDM_FIND_NEXT);
  // The selection still starts at 10, so the new series finds that same match first, without a
  // message. The count of boxes stays at 1 to the end of the test.
  ExpectSelection(10, 13);
  Command(IDM_FIND_NEXT);
  ExpectSelection(50, 53);
  EXPECT_EQ(messageBoxes.size(), 1u);
}

TEST_F(FindTest, SingleMatchIsReportedOnTheSecondSearch) {
  MainWindow& main = OpenWithTwoMatches();
  // The two dots at 8 and 9 and the "a" at 10 match first, which leaves the selection starting at
  // 8, just before the next text to be found.
  main.findDialog.findText = L"..a";
  Command(IDM_FIND_NEXT);
  ExpectSelection(8, 11);
  // Only the first "abc" is followed by a dot; after the second comes the line break. The text
  // therefore has one match, from 10 to 14, and the second search comes back to it and reports.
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
  // In "xabcx ABC" the lower-case letters start at 1 inside a word and the capitals stand alone at
  // 6. Whole word passes over 1 and gives 6, match case with "ABC" gives 6 too, and both options
  // with "abc" find nothing, since the only lower-case match is inside a word.
  const Case cases[] = {
      {L"abc", false, false, 1}, {L"ABC", true, false, 6}, {L"abc", false, true, 6},
      {L"Abc", true, false, -1}, {L"abc", true, true, -1},
  };
  for (const Case& c : cases) {
    // The caret, the series and the recorded boxes all carry over from the previous case, so all
    // three are reset before each search.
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
  // A failed search ends the series too, and a start of -1 stands for no series.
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
  // The first line is 53 characters and a break, so the timing line starts at 54. "(12 " takes 54
  // to 57, which puts "ms)" at 58 to 60.
  ExpectSelection(58, 61);
}

TEST_F(MainWindowTest, CopyPutsTheSelectionOnTheClipboard) {
  MainWindow& main = Open();
  AppendRun(L"copy this\n", main.View().Handle(), main.settings.unchangedColor, false, false);
  CHARRANGE word = {5, 9};
  SendMessageW(main.View().Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&word));
  Command(IDM_COPY);
  ASSERT_TRUE(OpenClipboard(main.hwnd));
  // The clipboard owns this handle: the test locks it to read the text and unlocks it, but must
  // not free it.
  const HANDLE data = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(data, nullptr);
  EXPECT_STREQ(static_cast<const wchar_t*>(GlobalLock(data)), L"this");
  GlobalUnlock(data);
  CloseClipboard();
}

TEST_F(MainWindowTest, IdleRuleGreysWhatCannotRun) {
  MainWindow& main = Open();
  // The test calls the idle rule itself, since no message loop runs here to reach an idle moment.
  // The menu and the buttons show a new state only after such a call.
  main.UpdateCommandStates();
  for (int id : {IDM_FIND, IDM_FIND_NEXT, IDM_COPY, IDM_REFRESH, IDM_FIRST_CHANGE, IDM_NEXT_CHANGE,
                 IDM_PREVIOUS_CHANGE, IDM_LAST_CHANGE})
    EXPECT_TRUE(MenuItemGrayed(id)) << id;
  for (int id : {IDM_OPEN, IDM_OPTIONS, IDM_EXIT, IDM_ABOUT})
    EXPECT_FALSE(MenuItemGrayed(id)) << id;
  for (HWND button :
       {GetDlgItem(main.hwnd, IDC_FIRST_BUTTON), GetDlgItem(main.hwnd, IDC_PREVIOUS_BUTTON),
        GetDlgItem(main.hwnd, IDC_NEXT_BUTTON), GetDlgItem(main.hwnd, IDC_LAST_BUTTON)})
    EXPECT_FALSE(IsWindowEnabled(button));

  WriteListing(main, Kinds({0, 0}));
  PlaceCaretOnLine(main.View().Handle(), 0);
  main.UpdateCommandStates();
  // Navigation is enabled even when no line changed; Find Next waits for a search text.
  for (int id : {IDM_FIND, IDM_REFRESH, IDM_FIRST_CHANGE, IDM_NEXT_CHANGE, IDM_PREVIOUS_CHANGE,
                 IDM_LAST_CHANGE})
    EXPECT_FALSE(MenuItemGrayed(id)) << id;
  EXPECT_TRUE(MenuItemGrayed(IDM_FIND_NEXT));
  // Copy depends on the selection, and the caret placed above selects nothing.
  EXPECT_TRUE(MenuItemGrayed(IDM_COPY));
  for (HWND button :
       {GetDlgItem(main.hwnd, IDC_FIRST_BUTTON), GetDlgItem(main.hwnd, IDC_PREVIOUS_BUTTON),
        GetDlgItem(main.hwnd, IDC_NEXT_BUTTON), GetDlgItem(main.hwnd, IDC_LAST_BUTTON)})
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
// The test expects 1 or 0 as an answer, so -1 left here means that the timer's callback never sent
// the message.
LRESULT cursorAnswer = -1;
HCURSOR cursorShown = nullptr;

// The low word of lParam is the hit-test code and the high word the mouse message that caused the
// request, which together say that the mouse moved over the client area.
LRESULT SetCursorOver(HWND window) {
  return SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                      MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

// A timer callback gets no pointer to the test, so the window to ask and the results pass through
// the globals above. SetTimer without a window picks its own identifier, and the timer would
// repeat, so it is killed by the identifier handed in here. EndMenu lets the menu's loop finish
// and the test go on.
VOID CALLBACK DismissMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  if (cursorWindow != nullptr) {
    // The cursor is cleared first, so that GetCursor below returns what the handler set and not an
    // arrow that was there before.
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

  // The notification is built by hand as the rich edit control sends it to its parent before it
  // handles a mouse message.
  MSGFILTER filter = {};
  filter.nmhdr.hwndFrom = main.View().Handle();
  filter.nmhdr.idFrom = IDC_RESULT_VIEW;
  filter.nmhdr.code = EN_MSGFILTER;
  filter.msg = WM_RBUTTONDOWN;
  filter.lParam = MAKELPARAM(20, 10);
  // The menu runs its own loop; a timer inside it closes the menu without a choice.
  SetTimer(nullptr, 0, 200, &DismissMenu);
  // Setting this after SetTimer is early enough: the callback runs only when this thread
  // dispatches messages, and that first happens in the menu's loop.
  cursorWindow = main.hwnd;
  // The call returns only once the menu has closed. An answer other than zero tells the control
  // not to process the click, which is what keeps the caret in place.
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
  // Only hwndFrom changes, while idFrom and wParam still name the view, so the sender's window
  // handle must decide. No timer is left to close a menu here, so one that opened would hold up
  // the test.
  filter.nmhdr.hwndFrom = GetDlgItem(main.hwnd, IDC_EXIT_BUTTON);
  EXPECT_EQ(SendMessageW(main.hwnd, WM_NOTIFY, IDC_RESULT_VIEW, reinterpret_cast<LPARAM>(&filter)),
            0);
}

// How many whole lines the view shows.
LONG LinesShown(HWND view) {
  RECT format = {};
  SendMessageW(view, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  POINTL first = {}, second = {};
  SendMessageW(view, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&first),
               SendMessageW(view, EM_LINEINDEX, 0, 0));
  SendMessageW(view, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&second),
               SendMessageW(view, EM_LINEINDEX, 1, 0));
  EXPECT_GT(second.y - first.y, 0);
  // EXPECT_GT records a failure but doesn't stop, so the zero case is still needed to avoid
  // dividing by zero.
  return second.y > first.y ? (format.bottom - format.top) / (second.y - first.y) : 0;
}

LONG FirstVisibleLine(HWND view) {
  return static_cast<LONG>(SendMessageW(view, EM_GETFIRSTVISIBLELINE, 0, 0));
}

TEST_F(MainWindowTest, NavigationAndFindShowTheTargetAThirdFromTheTopWithItsBlock) {
  // 600 lines: changes of one line at 20 and 300, a block of 5 at 150, a block taller than
  // the view at 400, the last change at 590.
  ChangeKindList kinds(600, ChangeKind::Unchanged);
  for (std::size_t line : {std::size_t{20}, std::size_t{300}, std::size_t{590}})
    kinds[line] = ChangeKind::Added;
  for (std::size_t line = 150; line < 155; ++line)
    kinds[line] = ChangeKind::Deleted;
  for (std::size_t line = 400; line < 560; ++line)
    kinds[line] = ChangeKind::Added;
  MainWindow& main = Open();
  SetWindowPos(main.hwnd, nullptr, 0, 0, 800, 500, SWP_NOZORDER | SWP_NOACTIVATE);
  WriteListing(main, kinds);
  const HWND view = main.View().Handle();
  // The window's size is fixed, but the line height depends on the font and the display, so the
  // expected positions are worked out from a measured count. With at least 11 lines shown a third
  // is 3, which leaves 8 lines and so room for the block of 5.
  const LONG shown = LinesShown(view);
  ASSERT_GT(shown, 10);
  ASSERT_LT(shown, 150);
  const LONG third = shown / 3;
  PlaceCaretOnLine(view, 0);

  struct Step {
    int command;
    long line;  // the selected line
    LONG first; // the first visible line
  };
  const Step steps[] = {
      {IDM_NEXT_CHANGE, 20, std::max<LONG>(0, 20 - third)},
      {IDM_NEXT_CHANGE, 150, 150 - third}, // the block of 5 fits below a third
      {IDM_NEXT_CHANGE, 300, 300 - third},
      {IDM_NEXT_CHANGE, 400, 400 - third}, // taller than the view: its start at a third
      {IDM_PREVIOUS_CHANGE, 300, 300 - third},
      {IDM_FIRST_CHANGE, 20, std::max<LONG>(0, 20 - third)},
  };
  for (const Step& step : steps) {
    Command(step.command);
    EXPECT_EQ(SelectedLine(), step.line) << step.command;
    EXPECT_EQ(FirstVisibleLine(view), step.first) << "command " << step.command;
  }
  // The last change near the end: as near a third as the listing's end lets it, visible.
  Command(IDM_LAST_CHANGE);
  EXPECT_EQ(SelectedLine(), 590);
  // Too few lines follow 590 to fill the rest of the view, so the control may stop scrolling early
  // and the top line may be smaller than 590 - third. Only the two bounds are checked, not an
  // exact line.
  EXPECT_LE(FirstVisibleLine(view), 590 - third);
  EXPECT_GT(FirstVisibleLine(view) + shown, 590);

  // Find: the match's line a third from the top.
  PlaceCaretOnLine(view, 0);
  main.View().StartSearchSeries();
  main.OnFindNext(L"line 250", false, true, false);
  EXPECT_EQ(SelectedLine(), 250);
  EXPECT_EQ(FirstVisibleLine(view), 250 - third);
}

TEST_F(MainWindowTest, HidingFindGivesTheFocusBackToTheView) {
  const auto oldPath = folder.Write("old.txt", "a\nb\n");
  const auto newPath = folder.Write("new.txt", "a\nc\n");
  MainWindow& main = Open(oldPath, newPath);
  // Escape (which the dialog turns into IDCANCEL), the Cancel button and the close box.
  for (const bool byKey : {true, false}) {
    Command(IDM_FIND);
    ASSERT_NE(main.findDialog.hwnd, nullptr);
    SetFocus(GetDlgItem(main.findDialog.hwnd, IDC_FIND_TEXT));
    // Without this the focus check at the end could pass because the focus had never left the
    // view.
    ASSERT_NE(GetFocus(), main.View().Handle());
    if (byKey) {
      MSG escape = {GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
      EXPECT_TRUE(IsDialogMessageW(main.findDialog.hwnd, &escape));
    } else {
      SendMessageW(main.findDialog.hwnd, WM_COMMAND, IDCANCEL, 0);
    }
    EXPECT_FALSE(IsWindowVisible(main.findDialog.hwnd));
    EXPECT_EQ(GetFocus(), main.View().Handle()) << (byKey ? "Escape" : "Cancel");
  }
}

} // namespace
} // namespace mirvo
