// The status line of a real MainWindow: where the caret is among the changes, its old and new
// line, the two files, and its place at the bottom of the window.

#include "tests/app/MainWindowFixture.h"
#include "tests/support/Kinds.h"

#include <commctrl.h>
#include <richedit.h>

#include <string>

namespace mirvo {
namespace {

using test::Kinds;
using test::MainWindowTest;

// Changes: the deleted line 2, the changed line 4, the added line 5 and the added line 8.
constexpr char oldText[] = "same 1\nsame 2\ndeleted line\nsame 3\nint total = count + 1;\n"
                           "same 4\nsame 5\n";
constexpr char newText[] = "same 1\nsame 2\nsame 3\nint total = count + 2;\nadded line\n"
                           "same 4\nsame 5\nlast added\n";

class StatusLineTest : public MainWindowTest {
protected:
  MainWindow& OpenPair() {
    oldPath = folder.Write("old.txt", oldText);
    newPath = folder.Write("new.txt", newText);
    MainWindow& main = Open(oldPath, newPath);
    EXPECT_EQ(main.View().lineKinds, Kinds({0, 0, 2, 0, 3, 1, 0, 0, 1}));
    return main;
  }

  std::wstring Part(StatusLine::Part part) const { return window->Status().PartText(part); }

  void ExpectWhere(const wchar_t* change, const wchar_t* lines) const {
    EXPECT_EQ(Part(StatusLine::ChangePart), change);
    EXPECT_EQ(Part(StatusLine::LinesPart), lines);
  }

  // Selects start .. end, and lets the window answer the move as its message loop would.
  void Select(LONG start, LONG end) const {
    CHARRANGE range = {start, end};
    SendMessageW(window->View().Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    test::DispatchWaitingMessages();
  }
  void PlaceCaret(LONG position) const { Select(position, position); }
  void PressKey(WPARAM key) const {
    SendMessageW(window->View().Handle(), WM_KEYDOWN, key, 0);
    test::DispatchWaitingMessages();
  }

  LONG LineStart(LONG line) const {
    return static_cast<LONG>(
        SendMessageW(window->View().Handle(), EM_LINEINDEX, static_cast<WPARAM>(line), 0));
  }

  std::u16string oldPath;
  std::u16string newPath;
};

TEST_F(StatusLineTest, SaysWhichChangeAndWhichLinesAfterEachMove) {
  MainWindow& main = OpenPair();
  // The first comparison goes to the first change.
  EXPECT_EQ(SelectedLine(), 2);
  ExpectWhere(L"Change 1 of 4", L"Old 3, deleted");
  EXPECT_EQ(Part(StatusLine::OldFilePart), L"Old: " + ToWide(oldPath));
  EXPECT_EQ(Part(StatusLine::NewFilePart), L"New: " + ToWide(newPath));
  EXPECT_EQ(Title(), L"Mirvo - " + ToWide(newPath)); // the new file only

  struct Step {
    int command;
    long line;
    const wchar_t* change;
    const wchar_t* lines;
  };
  const Step steps[] = {
      {IDM_NEXT_CHANGE, 4, L"Change 2 of 4", L"Old 5, new 4"}, // changed: both numbers
      {IDC_NEXT_BUTTON, 5, L"Change 3 of 4", L"Added, new 5"}, // added: the new one only
      {IDM_LAST_CHANGE, 8, L"Change 4 of 4", L"Added, new 8"},
      {IDM_PREVIOUS_CHANGE, 5, L"Change 3 of 4", L"Added, new 5"},
      {IDC_PREVIOUS_BUTTON, 4, L"Change 2 of 4", L"Old 5, new 4"},
      {IDM_FIRST_CHANGE, 2, L"Change 1 of 4", L"Old 3, deleted"}, // deleted: the old one only
      {IDC_LAST_BUTTON, 8, L"Change 4 of 4", L"Added, new 8"},
      {IDC_FIRST_BUTTON, 2, L"Change 1 of 4", L"Old 3, deleted"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE("command " + std::to_string(step.command));
    Command(step.command);
    EXPECT_EQ(SelectedLine(), step.line);
    ExpectWhere(step.change, step.lines);
  }

  // The caret moved by the keyboard and by the program, onto unchanged lines and off the
  // listing: the count of changes, and the lines where there are any.
  PressKey(VK_DOWN);
  EXPECT_EQ(SelectedLine(), 3);
  ExpectWhere(L"4 changes", L"Old 4, new 3");
  PressKey(VK_DOWN);
  ExpectWhere(L"Change 2 of 4", L"Old 5, new 4");
  PlaceCaret(LineStart(6) + 2);
  ExpectWhere(L"4 changes", L"Old 6, new 6");
  PlaceCaret(LineStart(0));
  ExpectWhere(L"4 changes", L"Old 1, new 1");
  PlaceCaret(LineStart(9)); // the timing line
  ExpectWhere(L"4 changes", L"");
  // A selection counts from its start.
  Select(LineStart(7), LineStart(9));
  ExpectWhere(L"4 changes", L"Old 7, new 7");
  // Many moves in a row: the status line follows the last.
  for (LONG line = 0; line < 9; ++line) {
    CHARRANGE caret = {LineStart(line), LineStart(line)};
    SendMessageW(main.View().Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&caret));
  }
  test::DispatchWaitingMessages();
  ExpectWhere(L"Change 4 of 4", L"Added, new 8");
}

TEST_F(StatusLineTest, FindMovesItToTheMatch) {
  MainWindow& main = OpenPair();
  PlaceCaret(0);
  main.View().StartSearchSeries();
  main.OnFindNext(L"added line", false, false, false);
  EXPECT_EQ(SelectedLine(), 5);
  ExpectWhere(L"Change 3 of 4", L"Added, new 5");
}

TEST_F(StatusLineTest, SaysNothingWithoutAListingOfTheFilesNamed) {
  // Before any comparison.
  MainWindow& main = Open();
  for (const StatusLine::Part part : {StatusLine::ChangePart, StatusLine::LinesPart,
                                      StatusLine::OldFilePart, StatusLine::NewFilePart})
    EXPECT_EQ(Part(part), L"") << part;

  // Two files that are the same.
  const auto samePath = folder.Write("same.txt", "one\ntwo\n");
  main.oldFilePath = main.newFilePath = ToWide(samePath);
  Command(IDM_REFRESH);
  ExpectWhere(L"No changes", L"Old 1, new 1"); // the caret where the view starts
  PlaceCaret(LineStart(1));
  ExpectWhere(L"No changes", L"Old 2, new 2");
  EXPECT_EQ(Part(StatusLine::NewFilePart), L"New: " + ToWide(samePath));

  // A comparison that failed: the view keeps the listing before, which is not of the files
  // named now.
  main.oldFilePath = ToWide(folder.PathOf("missing.txt"));
  Command(IDM_REFRESH);
  ASSERT_EQ(messageBoxes.size(), 1u);
  for (const StatusLine::Part part : {StatusLine::ChangePart, StatusLine::LinesPart,
                                      StatusLine::OldFilePart, StatusLine::NewFilePart})
    EXPECT_EQ(Part(part), L"") << part;
}

RECT ChildRectangle(HWND parent, HWND child) {
  RECT rectangle = {};
  GetWindowRect(child, &rectangle);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rectangle), 2);
  return rectangle;
}

TEST_F(StatusLineTest, IsAStatusBarOfFourPartsAlongTheBottomBelowTheView) {
  MainWindow& main = OpenPair();
  const HWND status = main.Status().Handle();
  wchar_t className[64] = {};
  GetClassNameW(status, className, 64);
  EXPECT_STREQ(className, STATUSCLASSNAMEW);
  EXPECT_EQ(GetDlgCtrlID(status), IDC_STATUS_LINE);
  ShowWindow(main.hwnd, SW_RESTORE);
  for (const int width : {500, 800, 1100}) {
    SCOPED_TRACE("width " + std::to_string(width));
    SetWindowPos(main.hwnd, nullptr, 0, 0, width, 600, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client = {};
    GetClientRect(main.hwnd, &client);
    const RECT bar = ChildRectangle(main.hwnd, status);
    EXPECT_EQ(bar.left, client.left);
    EXPECT_EQ(bar.right, client.right);
    EXPECT_EQ(bar.bottom, client.bottom);
    EXPECT_GT(bar.bottom - bar.top, 0);
    const RECT view = ChildRectangle(main.hwnd, main.View().Handle());
    EXPECT_LE(view.bottom, bar.top);

    int edges[8] = {};
    ASSERT_EQ(SendMessageW(status, SB_GETPARTS, 8, reinterpret_cast<LPARAM>(edges)), 4);
    // Each part is wider than nothing and the last reaches the right edge.
    for (int part = 1; part < 3; ++part)
      EXPECT_GT(edges[part], edges[part - 1]) << "part " << part;
    EXPECT_EQ(edges[3], -1);
    EXPECT_LT(edges[2], client.right);
  }
}

} // namespace
} // namespace mirvo
