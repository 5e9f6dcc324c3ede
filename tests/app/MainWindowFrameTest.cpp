// The window side of the main window: class, children, layout, resources.

#include "tests/app/MainWindowFixture.h"

#include "app/RunApplication.h"

#include <richedit.h>

#include <string>
#include <vector>

namespace mirvo {
namespace {

using test::MainWindowTest;

// GetWindowRect answers in screen coordinates. Mapping the rectangle as two points, from the
// screen to the parent, makes it comparable with the parent's GetClientRect.
RECT ChildRectangle(HWND parent, HWND child) {
  RECT rectangle = {};
  GetWindowRect(child, &rectangle);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rectangle), 2);
  return rectangle;
}

std::wstring WindowText(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

TEST_F(MainWindowTest, ClassIsNamedAfterTheTypeAndTheObjectIsBound) {
  MainWindow& main = Open();
  EXPECT_EQ(MainWindow::WindowClassName(), L"class MainWindow");
  wchar_t className[256] = {};
  GetClassNameW(main.hwnd, className, 256);
  EXPECT_STREQ(className, L"class MainWindow");
  EXPECT_EQ(GetWindowLongPtrW(main.hwnd, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&main));
  // The cast matters: the listener is the IFindNextEvent part of the window object, whose address
  // can differ from that of the object itself.
  EXPECT_EQ(main.findDialog.listener, static_cast<IFindNextEvent*>(&main));
}

// Opened without paths, so no comparison runs and there is no change to move to: the four move
// buttons are disabled and only Exit can be used.
TEST_F(MainWindowTest, StartsEmptyWithFiveButtonsAndTheResultView) {
  MainWindow& main = Open();
  EXPECT_EQ(Title(), L"Mirvo");
  EXPECT_EQ(ViewText(), L"");
  EXPECT_TRUE(main.View().lineKinds.empty());
  struct Button {
    HWND handle;
    const wchar_t* text;
    int id;
    bool enabled;
  };
  const Button buttons[] = {
      {GetDlgItem(main.hwnd, IDC_FIRST_BUTTON), L"|< First", IDC_FIRST_BUTTON, false},
      {GetDlgItem(main.hwnd, IDC_PREVIOUS_BUTTON), L"< Previous", IDC_PREVIOUS_BUTTON, false},
      {GetDlgItem(main.hwnd, IDC_NEXT_BUTTON), L"Next >", IDC_NEXT_BUTTON, false},
      {GetDlgItem(main.hwnd, IDC_LAST_BUTTON), L"Last >|", IDC_LAST_BUTTON, false},
      {GetDlgItem(main.hwnd, IDC_EXIT_BUTTON), L"Exit", IDC_EXIT_BUTTON, true},
  };
  for (const Button& button : buttons) {
    EXPECT_EQ(WindowText(button.handle), button.text);
    // A missing button would have a null handle, for which GetDlgCtrlID gives 0, so this check
    // also proves that the button exists.
    EXPECT_EQ(GetDlgCtrlID(button.handle), button.id) << WindowText(button.handle);
    EXPECT_EQ(IsWindowEnabled(button.handle) != FALSE, button.enabled) << WindowText(button.handle);
  }
  EXPECT_EQ(GetDlgCtrlID(main.View().Handle()), IDC_RESULT_VIEW);
  wchar_t className[64] = {};
  GetClassNameW(main.View().Handle(), className, 64);
  EXPECT_STREQ(className, L"RichEdit20W");
  EXPECT_NE(GetWindowLongW(main.View().Handle(), GWL_STYLE) & ES_READONLY, 0);
  // A listing may be far longer than the control's default 32 767 characters.
  EXPECT_GT(SendMessageW(main.View().Handle(), EM_GETLIMITTEXT, 0, 0), 100'000'000);
}

// The children of the main window: the five buttons, the result view and the status line.
std::vector<HWND> Children(const MainWindow& main) {
  // The order gives the numbers in the failure messages: 0 to 4 are the buttons from First to
  // Exit, 5 is the view and 6 the status line. The view's handle changes with a new comparison, so
  // the list must be gathered again after one.
  std::vector<HWND> children;
  for (int id :
       {IDC_FIRST_BUTTON, IDC_PREVIOUS_BUTTON, IDC_NEXT_BUTTON, IDC_LAST_BUTTON, IDC_EXIT_BUTTON})
    children.push_back(GetDlgItem(main.hwnd, id));
  children.push_back(main.View().Handle());
  children.push_back(GetDlgItem(main.hwnd, IDC_STATUS_LINE));
  return children;
}

// Shared edges count as inside, so a child may reach right up to the border of the client area.
bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// Sizes the window as a drag would try to, and gives the size it took.
SIZE Resize(HWND window, int width, int height) {
  SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
  // The size is read back because the system holds a resize to the window's minimum: asking for 1
  // by 1 gives the smallest size allowed, not 1 by 1.
  RECT frame = {};
  GetWindowRect(window, &frame);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

TEST_F(MainWindowTest, AtTheSmallestSizeNoChildCoversAnotherOrLeavesTheClientArea) {
  MainWindow& main = Open();
  ShowWindow(main.hwnd, SW_RESTORE);
  // Asked for less, the window keeps its minimum size.
  const SIZE smallest = Resize(main.hwnd, 1, 1);
  // The limits come from the window's own answer, so this test still holds if the minimum is
  // changed; the numbers themselves are checked in a test of their own.
  MINMAXINFO limits = {};
  SendMessageW(main.hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(smallest.cx, limits.ptMinTrackSize.x);
  EXPECT_EQ(smallest.cy, limits.ptMinTrackSize.y);

  RECT client = {};
  GetClientRect(main.hwnd, &client);
  const std::vector<HWND> children = Children(main);
  for (std::size_t i = 0; i < children.size(); ++i) {
    const RECT area = ChildRectangle(main.hwnd, children[i]);
    EXPECT_GT(area.right - area.left, 0) << "child " << i;
    EXPECT_GT(area.bottom - area.top, 0) << "child " << i;
    EXPECT_TRUE(Inside(area, client)) << "child " << i << " leaves the client area";
    // Starting at i + 1 compares each pair once and no child with itself. IntersectRect is false
    // for rectangles that only share an edge, so children may touch.
    for (std::size_t k = i + 1; k < children.size(); ++k) {
      const RECT other = ChildRectangle(main.hwnd, children[k]);
      RECT overlap = {};
      EXPECT_FALSE(IntersectRect(&overlap, &area, &other))
          << "child " << i << " covers child " << k;
    }
  }
}

// Measures the same distances to the client area's edges at the minimum size and at 1100 by 800.
// Equal distances at both mean that the Exit button moves with the right edge and the view grows
// with the window; the last two checks rule out a child that keeps an equal distance outside the
// client area.
TEST_F(MainWindowTest, TheExitButtonKeepsToTheRightEdgeAndTheViewFillsTheRest) {
  MainWindow& main = Open();
  ShowWindow(main.hwnd, SW_RESTORE);
  struct Margins {
    LONG exitRight, exitTop, viewLeft, viewRight, viewBottom;
  };
  const auto marginsAt = [&](int width, int height) {
    Resize(main.hwnd, width, height);
    RECT client = {};
    GetClientRect(main.hwnd, &client);
    const RECT exit = ChildRectangle(main.hwnd, GetDlgItem(main.hwnd, IDC_EXIT_BUTTON));
    const RECT view = ChildRectangle(main.hwnd, main.View().Handle());
    return Margins{client.right - exit.right, exit.top, view.left, client.right - view.right,
                   client.bottom - view.bottom};
  };
  const Margins small = marginsAt(1, 1);
  const Margins large = marginsAt(1100, 800);
  EXPECT_EQ(large.exitRight, small.exitRight);
  EXPECT_EQ(large.exitTop, small.exitTop);
  EXPECT_EQ(large.viewLeft, small.viewLeft);
  EXPECT_EQ(large.viewRight, small.viewRight);
  EXPECT_EQ(large.viewBottom, small.viewBottom);
  EXPECT_GE(small.exitRight, 0);
  EXPECT_GE(small.viewBottom, 0);
}

TEST_F(MainWindowTest, CannotBeMadeSmallerThanFiveHundredByThreeHundred) {
  MainWindow& main = Open();
  MINMAXINFO limits = {};
  // The structure is sent zeroed, so the sizes read from it can only have been filled in by the
  // window.
  EXPECT_EQ(SendMessageW(main.hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits)), 0);
  EXPECT_EQ(limits.ptMinTrackSize.x, 500);
  EXPECT_EQ(limits.ptMinTrackSize.y, 300);
}

TEST_F(MainWindowTest, ResultFontSizeFollowsTheScreenResolution) {
  MainWindow& main = Open();
  HDC screen = GetDC(nullptr);
  const int perInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  main.CreateResultFont(L"Courier New", 14);
  // A negative height asks for the character height without the internal leading, which is how
  // point sizes are meant. At 96 pixels per inch, 14 points are 14 * 96 / 72 = 18.67, which MulDiv
  // rounds to 19.
  EXPECT_EQ(main.View().LogFont().lfHeight, -MulDiv(14, perInch, 72));
  if (perInch == 96) {
    EXPECT_EQ(main.View().LogFont().lfHeight, -19);
  }
  EXPECT_STREQ(main.View().LogFont().lfFaceName, L"Courier New");
  EXPECT_EQ(main.View().LogFont().lfPitchAndFamily, FIXED_PITCH | FF_MODERN);
  EXPECT_NE(main.View().Font(), nullptr);
  // A face longer than a LOGFONT holds is cut, never overrun.
  main.CreateResultFont(std::wstring(40, L'F'), 11);
  // The face name has room for 32 characters including the closing NUL, so 31 of the 40 remain.
  EXPECT_EQ(std::wstring(main.View().LogFont().lfFaceName), std::wstring(31, L'F'));
}

// The messages are sent, not posted, so WM_QUIT is already waiting when the call returns. The
// window outlives each case, which lets all three use the same one.
TEST_F(MainWindowTest, CloseExitAndTheExitButtonEndTheMessageLoop) {
  MainWindow& main = Open();
  struct Case {
    const char* name;
    UINT message;
    WPARAM wParam;
  };
  const Case cases[] = {
      {"WM_CLOSE", WM_CLOSE, 0},
      {"menu item Exit", WM_COMMAND, MAKEWPARAM(IDM_EXIT, 0)},
      {"Exit button", WM_COMMAND, MAKEWPARAM(IDC_EXIT_BUTTON, BN_CLICKED)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SendMessageW(main.hwnd, c.message, c.wParam, 0), 1) << c.name;
    MSG message = {};
    // Removing WM_QUIT keeps the next case from passing on the message of the one before.
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << c.name;
    EXPECT_EQ(message.wParam, 0u) << c.name;
    EXPECT_TRUE(IsWindow(main.hwnd)) << c.name; // never destroyed explicitly
    ShowWindow(main.hwnd, SW_RESTORE);
  }
}

TEST_F(MainWindowTest, MinimisingHidesTheFindDialogAndRestoringKeepsItHidden) {
  MainWindow& main = Open();
  // A plain popup takes the place of the Find dialog. It starts visible, so the first check can
  // only hold if minimising has hidden it.
  HWND find = CreateWindowExW(0, L"Static", L"Find", WS_POPUP | WS_VISIBLE, 0, 0, 100, 50, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
  main.findDialog.hwnd = find;
  SendMessageW(main.hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
  EXPECT_FALSE(IsWindowVisible(find));
  SendMessageW(main.hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(800, 600));
  EXPECT_FALSE(IsWindowVisible(find));
  // The handle is taken back before the popup is destroyed, so the main window isn't left with the
  // handle of a window that no longer exists.
  main.findDialog.hwnd = nullptr;
  DestroyWindow(find);
}

TEST(Resources, IconHasASixteenPixelImage) {
  // The icon is looked up in the running program itself, so the test program must be linked with
  // the resources. It is loaded without LR_SHARED and therefore has to be destroyed here.
  const HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(107), IMAGE_ICON, 16,
                                 16, LR_DEFAULTCOLOR);
  EXPECT_NE(icon, nullptr);
  DestroyIcon(static_cast<HICON>(icon));
}

} // namespace
} // namespace mirvo

namespace mirvo {
namespace {

TEST(RichEditLibrary, ComesFromTheSystemFolder) {
  const HMODULE library = LoadRichEditLibrary();
  ASSERT_NE(library, nullptr);
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(library, path, MAX_PATH);
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  // Only the length of the system folder's path is compared, and without regard to case, as
  // Windows paths may differ in it. A library of the same name in the program's own folder would
  // fail here.
  EXPECT_EQ(_wcsnicmp(path, system, wcslen(system)), 0) << "loaded from elsewhere";
}

// A listing taller and wider than the view: 400 lines, one of them 400 characters long.
std::string TallAndWidePair(int variant) {
  std::string text;
  for (int line = 0; line < 400; ++line)
    text += "line " + std::to_string(line * (line % 50 == 0 ? variant : 1)) + "\n";
  text += std::string(400, 'w') + "\n";
  return text;
}

bool ScrollBarShown(HWND control, LONG which) {
  SCROLLBARINFO info = {};
  // GetScrollBarInfo fails unless the size is set beforehand.
  info.cbSize = sizeof info;
  if (!GetScrollBarInfo(control, which, &info))
    return false;
  // The first state is that of the bar as a whole. A disabled bar still counts as shown; a hidden
  // one, or one without any area, does not.
  return (info.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN)) == 0 &&
         info.rcScrollBar.right > info.rcScrollBar.left &&
         info.rcScrollBar.bottom > info.rcScrollBar.top;
}

TEST_F(MainWindowTest, EveryViewOfAListingTallerAndWiderThanItHasBothScrollBars) {
  const auto oldPath = folder.Write("old.txt", TallAndWidePair(1));
  const auto newPath = folder.Write("new.txt", TallAndWidePair(2));
  MainWindow& main = Open(oldPath, newPath);
  // The first control, and one made by a later comparison.
  for (int comparison = 0; comparison < 2; ++comparison) {
    SCOPED_TRACE(comparison == 0 ? "the first comparison" : "after Refresh");
    // The handle is fetched anew in each round, because Refresh replaces the control. The first
    // round looks at the control from Open, the second at the one the first round's Refresh made.
    const HWND view = main.View().Handle();
    const LONG style = GetWindowLongW(view, GWL_STYLE);
    EXPECT_NE(style & WS_VSCROLL, 0) << std::hex << style;
    EXPECT_NE(style & WS_HSCROLL, 0) << std::hex << style;
    EXPECT_TRUE(ScrollBarShown(view, OBJID_VSCROLL));
    EXPECT_TRUE(ScrollBarShown(view, OBJID_HSCROLL));
    Command(IDM_REFRESH);
    EXPECT_NE(main.View().Handle(), view);
  }
}

TEST_F(MainWindowTest, TheViewKeepsNoUndoOfTheListingsInsertions) {
  // A listing has nothing to undo; recording its insertions would cost time and memory.
  MainWindow& main = Open(folder.Write("old.txt", TallAndWidePair(1)),
                          folder.Write("new.txt", TallAndWidePair(2)));
  for (int comparison = 0; comparison < 2; ++comparison) {
    SCOPED_TRACE(comparison == 0 ? "the first comparison" : "after Refresh");
    // Asked of both controls, since the setting belongs to a control and has to be made again for
    // each new one.
    EXPECT_EQ(SendMessageW(main.View().Handle(), EM_CANUNDO, 0, 0), FALSE);
    Command(IDM_REFRESH);
  }
}

// Checks that the space from the first visible line down to the bottom of the format rectangle is
// a whole number of lines. With lines of 16 pixels, 480 pixels hold exactly 30, while 487 would
// show a 7 pixel strip of one more.
TEST_F(MainWindowTest, TheLastLineOfTheViewIsWhole) {
  const auto oldPath = folder.Write("old.txt", TallAndWidePair(1));
  const auto newPath = folder.Write("new.txt", TallAndWidePair(2));
  MainWindow& main = Open(oldPath, newPath);
  const HWND view = main.View().Handle();
  // For a few heights of the window, at the top and at the bottom of the listing.
  for (const int height : {600, 613, 627, 640}) {
    SetWindowPos(main.hwnd, nullptr, 0, 0, 800, height, SWP_NOZORDER | SWP_NOACTIVATE);
    for (const WPARAM where : {WPARAM{SB_TOP}, WPARAM{SB_BOTTOM}}) {
      SendMessageW(view, WM_VSCROLL, where, 0);
      RECT format = {};
      SendMessageW(view, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
      const LONG first = static_cast<LONG>(SendMessageW(view, EM_GETFIRSTVISIBLELINE, 0, 0));
      POINTL top = {}, next = {};
      // A rich edit control of this class takes the point to fill in wParam and the character's
      // index in lParam, unlike the plain edit control, which returns the position.
      SendMessageW(view, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&top),
                   SendMessageW(view, EM_LINEINDEX, static_cast<WPARAM>(first), 0));
      SendMessageW(view, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&next),
                   SendMessageW(view, EM_LINEINDEX, static_cast<WPARAM>(first + 1), 0));
      // The line height is the distance between the first two visible lines, so it follows
      // whatever font the view uses.
      const LONG lineHeight = next.y - top.y;
      ASSERT_GT(lineHeight, 0);
      // The lines from the first visible one down to the format rectangle's bottom.
      const LONG shown = format.bottom - top.y;
      EXPECT_EQ(shown % lineHeight, 0)
          << "height " << height << ": " << shown << " pixels for lines of " << lineHeight;
    }
  }
}

} // namespace
} // namespace mirvo
