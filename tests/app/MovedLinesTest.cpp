// Moved lines in a real MainWindow: the status line names a moved line's other end, "Other
// End of the Move" goes there from either end (the menu item greyed elsewhere), the context
// menu offers it for the line it was opened on, whatever the caret's line, and "Show moved lines"
// in Options is saved and shows the moves. Off by default: the same files then list as deleted and
// added lines.

#include "resources/ResourceIds.h"

#include "tests/app/MainWindowFixture.h"
#include "tests/dialogs/DialogDriver.h"
#include "tests/support/Kinds.h"
#include "tests/view/RichEditFixture.h"

#include <commctrl.h>
#include <richedit.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace mirvo {
namespace {

using test::Kinds;
using test::MainWindowTest;

void ExpectFormat(HWND view, LONG position, COLORREF color, DWORD effects) {
  const CHARFORMATW format = test::FormatAt(view, position);
  EXPECT_EQ(format.crTextColor, color) << "at " << position << ": " << test::Describe(format);
  EXPECT_EQ(format.dwEffects & (CFE_BOLD | CFE_STRIKEOUT | CFE_AUTOCOLOR), effects)
      << "at " << position << ": " << test::Describe(format);
}

// Old line 1 moved to new line 9, old lines 7-9 (a block of three) to new lines 1-3; "gone"
// deleted and "fresh" added. The listing (from 0): 0 moved out, 1-3 moved in, 4-7 unchanged,
// 8 deleted, 9-11 moved out, 12 added, 13 moved in, 14-15 unchanged.
constexpr char oldText[] = "#define MAXTAGLOOP 2000\nkeep 1\nkeep 2\nkeep 3\nkeep 4\ngone\n"
                           "int a1 = f(b1);\nint a2 = f(b2);\nint a3 = f(b3);\nkeep 5\nkeep 6\n";
constexpr char newText[] = "int a1 = f(b1);\nint a2 = f(b2);\nint a3 = f(b3);\n"
                           "keep 1\nkeep 2\nkeep 3\nkeep 4\nfresh\n#define MAXTAGLOOP 2000\n"
                           "keep 5\nkeep 6\n";

class MovedLinesTest : public MainWindowTest {
protected:
  MainWindow& OpenPair(bool showMovedLines) {
    const std::u16string oldPath = folder.Write("old.txt", oldText);
    const std::u16string newPath = folder.Write("new.txt", newText);
    MainWindow& main = Open();
    main.settings.showMovedLines = showMovedLines;
    main.oldFilePath = ToWide(oldPath);
    main.newFilePath = ToWide(newPath);
    main.CompareFiles();
    WaitForComparison();
    // The listing's lines are those of the moves' absence either way.
    EXPECT_EQ(main.View().lineKinds, Kinds({2, 1, 1, 1, 0, 0, 0, 0, 2, 2, 2, 2, 1, 1, 0, 0}));
    return main;
  }

  void PlaceCaretOnLine(long line) const {
    const HWND view = window->View().Handle();
    const auto start =
        static_cast<LONG>(SendMessageW(view, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
    CHARRANGE caret = {start, start};
    SendMessageW(view, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&caret));
    test::DispatchWaitingMessages();
    window->UpdateCommandStates();
  }

  std::wstring LinesPart() const { return window->Status().PartText(StatusLine::LinesPart); }
};

TEST_F(MovedLinesTest, TheStatusLineNamesTheOtherEndAndTheCommandGoesThere) {
  OpenPair(true);
  struct Step {
    long line;         // the caret's listing line
    const wchar_t* at; // the status line there
    long otherEnd;     // where Other End of the Move goes; -1: nowhere (the item greyed)
    const wchar_t* there;
  };
  const Step steps[] = {
      {1, L"Moved from line 7, new 1", 9, L"Old 7, moved to line 1"},
      {3, L"Moved from line 9, new 3", 11, L"Old 9, moved to line 3"},
      {11, L"Old 9, moved to line 3", 3, L"Moved from line 9, new 3"},
      {0, L"Old 1, moved to line 9", 13, L"Moved from line 1, new 9"},
      {13, L"Moved from line 1, new 9", 0, L"Old 1, moved to line 9"},
      {12, L"Added, new 8", -1, nullptr},  // "fresh"
      {8, L"Old 6, deleted", -1, nullptr}, // "gone"
      {4, L"Old 2, new 4", -1, nullptr},   // unchanged
  };
  for (const Step& step : steps) {
    SCOPED_TRACE("line " + std::to_string(step.line));
    PlaceCaretOnLine(step.line);
    EXPECT_EQ(LinesPart(), step.at);
    EXPECT_EQ(MenuItemGrayed(IDM_OTHER_END), step.otherEnd < 0);
    Command(IDM_OTHER_END);
    EXPECT_EQ(SelectedLine(), step.otherEnd < 0 ? step.line : step.otherEnd);
    if (step.there != nullptr) {
      EXPECT_EQ(SelectionLength(), 1);
      EXPECT_EQ(LinesPart(), step.there);
      EXPECT_EQ(GetFocus(), window->View().Handle());
    }
  }
}

TEST_F(MovedLinesTest, WithoutShowMovedLinesNoLineHasAnOtherEnd) {
  OpenPair(false);
  PlaceCaretOnLine(0);
  EXPECT_EQ(LinesPart(), L"Old 1, deleted");
  EXPECT_TRUE(MenuItemGrayed(IDM_OTHER_END));
  Command(IDM_OTHER_END);
  EXPECT_EQ(SelectedLine(), 0);
  PlaceCaretOnLine(1);
  EXPECT_EQ(LinesPart(), L"Added, new 1");
}

// Closes the context menu without a choice, from a timer in the menu's own loop; records
// whether the item was greyed while the menu was open.
bool otherEndGrayed = false;
HWND menuOwner = nullptr;

void CALLBACK ReadOtherEndAndClose(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  const UINT state = GetMenuState(GetSubMenu(GetMenu(menuOwner), 1), IDM_OTHER_END, MF_BYCOMMAND);
  otherEndGrayed = (state & MF_GRAYED) != 0;
  EndMenu();
}

TEST_F(MovedLinesTest, TheContextMenuOffersTheItemForTheLineItWasOpenedOn) {
  MainWindow& main = OpenPair(true);
  const HWND view = main.View().Handle();
  struct Case {
    long pointedLine;
    bool grayed;
  };
  for (const Case& c : {Case{9, false}, Case{4, true}}) {
    SCOPED_TRACE("line " + std::to_string(c.pointedLine));
    PlaceCaretOnLine(14); // an unchanged line: the caret's line has no other end
    POINTL at = {};
    SendMessageW(view, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at),
                 SendMessageW(view, EM_LINEINDEX, static_cast<WPARAM>(c.pointedLine), 0));
    MSGFILTER filter = {};
    filter.nmhdr.hwndFrom = view;
    filter.nmhdr.idFrom = IDC_RESULT_VIEW;
    filter.nmhdr.code = EN_MSGFILTER;
    filter.msg = WM_RBUTTONDOWN;
    filter.lParam = MAKELPARAM(at.x + 2, at.y + 2);
    menuOwner = main.hwnd;
    SetTimer(nullptr, 0, 200, &ReadOtherEndAndClose);
    SendMessageW(main.hwnd, WM_NOTIFY, IDC_RESULT_VIEW, reinterpret_cast<LPARAM>(&filter));
    EXPECT_EQ(otherEndGrayed, c.grayed);
    EXPECT_EQ(SelectedLine(), 14) << "the right button moves no caret";
    // Afterwards the item follows the caret's line again.
    EXPECT_TRUE(MenuItemGrayed(IDM_OTHER_END));
  }
}

TEST_F(MovedLinesTest, WholeLinesCopyAsTheTextFormatWritesThemWithMoves) {
  MainWindow& main = OpenPair(true);
  const HWND view = main.View().Handle();
  // Listing lines 8 to 13: "gone", the block moved out, "fresh" and the line moved in.
  const auto start = static_cast<LONG>(SendMessageW(view, EM_LINEINDEX, 8, 0));
  const auto end = static_cast<LONG>(SendMessageW(view, EM_LINEINDEX, 14, 0));
  CHARRANGE lines = {start, end};
  SendMessageW(view, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&lines));
  EXPECT_EQ(main.View().WholeLinesText(),
            L"- gone\r\n< int a1 = f(b1);\r\n< int a2 = f(b2);\r\n< int a3 = f(b3);\r\n"
            L"+ fresh\r\n> #define MAXTAGLOOP 2000\r\n");
}

// Three lines moved, the middle one edited on the way: listing lines 0-2 moved out, 3-5
// unchanged, 6-8 moved in, 7 shown inline against old line 2.
TEST_F(MovedLinesTest, AMovedAndEditedLineIsShownInlineAndHasItsOtherEnd) {
  const std::u16string oldPath =
      folder.Write("old.txt", "int a1 = f(b1);\nint a2 = f(b2);\nint a3 = f(b3);\nkeep 1\n"
                              "keep 2\nkeep 3\n");
  const std::u16string newPath =
      folder.Write("new.txt", "keep 1\nkeep 2\nkeep 3\nint a1 = f(b1);\nint a2 = g(b2);\n"
                              "int a3 = f(b3);\n");
  MainWindow& main = Open();
  main.settings.showMovedLines = true;
  main.oldFilePath = ToWide(oldPath);
  main.newFilePath = ToWide(newPath);
  main.CompareFiles();
  WaitForComparison();
  EXPECT_EQ(main.View().lineKinds, Kinds({2, 2, 2, 0, 0, 0, 1, 1, 1}));
  const HWND view = main.View().Handle();
  // The old text and the new text both, the edit inline: "int a2 = " moved in, "f" deleted,
  // "g" added, "(b2);" moved in.
  const auto line = static_cast<LONG>(SendMessageW(view, EM_LINEINDEX, 7, 0));
  EXPECT_EQ(main.View().ListingLineText(7), u"int a2 = fg(b2);");
  ExpectFormat(view, line, main.settings.movedInColor, CFE_BOLD);
  ExpectFormat(view, line + 9, main.settings.deletedColor, CFE_STRIKEOUT);
  ExpectFormat(view, line + 10, main.settings.addedColor, CFE_BOLD);
  ExpectFormat(view, line + 11, main.settings.movedInColor, CFE_BOLD);
  // The status line and Other End of the Move, from both ends.
  PlaceCaretOnLine(7);
  EXPECT_EQ(LinesPart(), L"Moved from line 2, new 5");
  EXPECT_FALSE(MenuItemGrayed(IDM_OTHER_END));
  Command(IDM_OTHER_END);
  EXPECT_EQ(SelectedLine(), 1);
  EXPECT_EQ(LinesPart(), L"Old 2, moved to line 5");
  Command(IDM_OTHER_END);
  EXPECT_EQ(SelectedLine(), 7);
  // Copied, it is the text format's line.
  const auto end = static_cast<LONG>(SendMessageW(view, EM_LINEINDEX, 8, 0));
  CHARRANGE lines = {line, end};
  SendMessageW(view, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&lines));
  EXPECT_EQ(main.View().WholeLinesText(), L">~int a2 = [-f-]{+g+}(b2);\r\n");
}

TEST_F(MovedLinesTest, ShowMovedLinesInOptionsIsSavedAndShowsTheMoves) {
  MainWindow& main = OpenPair(false);
  bool answered = false;
  test::WhenDialogOpens(main.hwnd, [&](HWND dialog) {
    answered = true;
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_SHOW_MOVED_LINES), BST_UNCHECKED);
    SendDlgItemMessageW(dialog, IDC_SHOW_MOVED_LINES, BM_CLICK, 0, 0);
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  Command(IDM_OPTIONS);
  ASSERT_TRUE(answered);
  EXPECT_TRUE(main.settings.showMovedLines);
  std::ifstream saved(std::filesystem::path(folder.Folder()) / "mirvoconfig.txt", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>()};
  EXPECT_TRUE(bytes.ends_with("\r\nlatin1 moved\r\n")) << bytes;
  // Compared again, with the moves.
  PlaceCaretOnLine(0);
  EXPECT_EQ(LinesPart(), L"Old 1, moved to line 9");

  // And opened again with the check box set.
  answered = false;
  test::WhenDialogOpens(main.hwnd, [&](HWND dialog) {
    answered = true;
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_SHOW_MOVED_LINES), BST_CHECKED);
    SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  Command(IDM_OPTIONS);
  EXPECT_TRUE(answered);
}

} // namespace
} // namespace mirvo
