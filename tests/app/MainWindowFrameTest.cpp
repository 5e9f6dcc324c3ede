// The window side of the main window: class, children, layout, resources.

#include "tests/app/MainWindowFixture.h"

#include "app/RunApplication.h"

#include <richedit.h>

#include <string>
#include <vector>

namespace mirvo {
namespace {

using test::MainWindowTest;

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
  EXPECT_EQ(main.findDialog.listener, static_cast<IFindNextEvent*>(&main));
}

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
    EXPECT_EQ(GetDlgCtrlID(button.handle), button.id) << WindowText(button.handle);
    EXPECT_EQ(IsWindowEnabled(button.handle) != FALSE, button.enabled)
        << WindowText(button.handle);
  }
  EXPECT_EQ(GetDlgCtrlID(main.View().Handle()), IDC_RESULT_VIEW);
  wchar_t className[64] = {};
  GetClassNameW(main.View().Handle(), className, 64);
  EXPECT_STREQ(className, L"RichEdit20W");
  EXPECT_NE(GetWindowLongW(main.View().Handle(), GWL_STYLE) & ES_READONLY, 0);
  // A listing may be far longer than the control's default 32 767 characters.
  EXPECT_GT(SendMessageW(main.View().Handle(), EM_GETLIMITTEXT, 0, 0), 100'000'000);
}

TEST_F(MainWindowTest, LayoutOfAThousandBySevenHundredClientArea) {
  MainWindow& main = Open();
  SendMessageW(main.hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(1000, 700));
  const RECT exit = ChildRectangle(main.hwnd, GetDlgItem(main.hwnd, IDC_EXIT_BUTTON));
  EXPECT_EQ(exit.left, 901);
  EXPECT_EQ(exit.top, 10);
  EXPECT_EQ(exit.right, 989);
  EXPECT_EQ(exit.bottom, 38);
  const RECT view = ChildRectangle(main.hwnd, main.View().Handle());
  EXPECT_EQ(view.left, 5);
  EXPECT_EQ(view.top, 50);
  EXPECT_EQ(view.right, 995);
  EXPECT_EQ(view.bottom, 695);
  const RECT first = ChildRectangle(main.hwnd, GetDlgItem(main.hwnd, IDC_FIRST_BUTTON));
  EXPECT_EQ(first.left, 12);
  EXPECT_EQ(first.right, 100);
}

TEST_F(MainWindowTest, CannotBeMadeSmallerThanFiveHundredByThreeHundred) {
  MainWindow& main = Open();
  MINMAXINFO limits = {};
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
  EXPECT_EQ(main.View().LogFont().lfHeight, -MulDiv(14, perInch, 72));
  if (perInch == 96) {
    EXPECT_EQ(main.View().LogFont().lfHeight, -19);
  }
  EXPECT_STREQ(main.View().LogFont().lfFaceName, L"Courier New");
  EXPECT_EQ(main.View().LogFont().lfPitchAndFamily, FIXED_PITCH | FF_MODERN);
  EXPECT_NE(main.View().Font(), nullptr);
  // A face longer than a LOGFONT holds is cut, never overrun.
  main.CreateResultFont(std::wstring(40, L'F'), 11);
  EXPECT_EQ(std::wstring(main.View().LogFont().lfFaceName), std::wstring(31, L'F'));
}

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
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << c.name;
    EXPECT_EQ(message.wParam, 0u) << c.name;
    EXPECT_TRUE(IsWindow(main.hwnd)) << c.name; // never destroyed explicitly
    ShowWindow(main.hwnd, SW_RESTORE);
  }
}

TEST_F(MainWindowTest, MinimisingHidesTheFindDialogAndRestoringKeepsItHidden) {
  MainWindow& main = Open();
  HWND find = CreateWindowExW(0, L"Static", L"Find", WS_POPUP | WS_VISIBLE, 0, 0, 100, 50,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  main.findDialog.hwnd = find;
  SendMessageW(main.hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
  EXPECT_FALSE(IsWindowVisible(find));
  SendMessageW(main.hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(800, 600));
  EXPECT_FALSE(IsWindowVisible(find));
  main.findDialog.hwnd = nullptr;
  DestroyWindow(find);
}

std::vector<std::wstring> MenuTexts(HMENU menu) {
  std::vector<std::wstring> texts;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
    const UINT id = GetMenuItemID(menu, i);
    texts.push_back(id == 0 ? L"-" : std::wstring(text) + L" " + std::to_wstring(id));
  }
  return texts;
}

TEST_F(MainWindowTest, MenuBarHoldsTheCommandsInOrder) {
  MainWindow& main = Open();
  const HMENU bar = GetMenu(main.hwnd);
  ASSERT_EQ(GetMenuItemCount(bar), 3);
  EXPECT_EQ(MenuTexts(bar), (std::vector<std::wstring>{L"&File 4294967295",
                                                        L"Edit 4294967295",
                                                        L"Help 4294967295"}));
  EXPECT_EQ(MenuTexts(GetSubMenu(bar, 0)),
            (std::vector<std::wstring>{L"Open...\tCtrl+O 32798", L"Refresh\tF5 32773", L"-",
                                       L"Options... 32799", L"-", L"E&xit 105"}));
  EXPECT_EQ(MenuTexts(GetSubMenu(bar, 1)),
            (std::vector<std::wstring>{
                L"Copy\tCtrl+C 32784", L"-", L"&Find...\tCtrl+F 32776", L"Find &Next\tF3 32780",
                L"-", L"First Change\tCtrl+Home 32785", L"Next Change\tCtrl+Down 32786",
                L"Previous Change\tCtrl+Up 32787", L"Last Change\tCtrl+End 32788"}));
  EXPECT_EQ(MenuTexts(GetSubMenu(bar, 2)), (std::vector<std::wstring>{L"About Mirvo... 32772"}));
}

TEST(Resources, AcceleratorTableHoldsTheElevenKeysInOrder) {
  const HACCEL table = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(109));
  ASSERT_NE(table, nullptr);
  ACCEL keys[16] = {};
  ASSERT_EQ(CopyAcceleratorTableW(table, keys, 16), 11);
  constexpr BYTE ctrlKey = FVIRTKEY | FCONTROL | FNOINVERT;
  constexpr BYTE key = FVIRTKEY | FNOINVERT;
  constexpr BYTE altCharacter = FALT | FNOINVERT;
  const ACCEL expected[] = {
      {ctrlKey, 'F', 32776},       {key, VK_F3, 32780},         {key, VK_F5, 32773},
      {altCharacter, '/', 104},    {altCharacter, '?', 104},    {ctrlKey, 'C', 32784},
      {ctrlKey, VK_DOWN, 32786},   {ctrlKey, VK_UP, 32787},     {ctrlKey, VK_HOME, 32785},
      {ctrlKey, VK_END, 32788},    {ctrlKey, 'O', 32798},
  };
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(keys[i].fVirt & ~0x80, expected[i].fVirt) << "entry " << i;
    EXPECT_EQ(keys[i].key, expected[i].key) << "entry " << i;
    EXPECT_EQ(keys[i].cmd, expected[i].cmd) << "entry " << i;
  }
  DestroyAcceleratorTable(table);
}

TEST(Resources, IconHasASixteenPixelImage) {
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
  EXPECT_EQ(_wcsnicmp(path, system, wcslen(system)), 0) << "loaded from elsewhere";
}

} // namespace
} // namespace mirvo
