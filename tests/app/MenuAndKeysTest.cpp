// Every command of the menu bar and every key of the accelerator table reaches its handler:
// each is delivered to a real main window (as a menu click sends it, or as a key through
// TranslateAcceleratorW and the loaded table) and its visible effect is checked. The menu
// and the table are read from the loaded resources, so an item or key added without a
// working command fails here.

#include "tests/app/MainWindowFixture.h"
#include "tests/dialogs/DialogDriver.h"
#include "tests/view/RichEditFixture.h"

#include <richedit.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mirvo {
namespace {

using test::WhenDialogOpens;

// The new file adds one line in four places: listing lines 1, 4, 7 and 10 are the changes.
constexpr char oldText[] = "l0\nl1\nl2\nl3\nl4\nl5\nl6\nl7\n";
constexpr char newText[] = "l0\nA1\nl1\nl2\nA2\nl3\nl4\nA3\nl5\nl6\nA4\nl7\n";
constexpr long caretLine = 5; // between the second and the third change

struct MenuItem {
  int id;
  std::wstring text;
};

std::vector<MenuItem> MenuItems(HMENU menu) {
  std::vector<MenuItem> items;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if (HMENU popup = GetSubMenu(menu, i)) {
      for (MenuItem& item : MenuItems(popup))
        items.push_back(std::move(item));
      continue;
    }
    if ((GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) != 0)
      continue;
    wchar_t text[128] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
    items.push_back({static_cast<int>(GetMenuItemID(menu, i)), text});
  }
  return items;
}

std::vector<ACCEL> AcceleratorsOf(HACCEL table) {
  std::vector<ACCEL> keys(static_cast<std::size_t>(CopyAcceleratorTableW(table, nullptr, 0)));
  CopyAcceleratorTableW(table, keys.data(), static_cast<int>(keys.size()));
  return keys;
}

// The key a menu item names after its tab ("Open...\tCtrl+O"), as an accelerator entry
// would give it; none when the item names no key or a key this reader does not know.
std::optional<ACCEL> KeyNamedBy(const std::wstring& itemText) {
  const std::size_t tab = itemText.find(L'\t');
  if (tab == std::wstring::npos)
    return std::nullopt;
  std::wstring name = itemText.substr(tab + 1);
  ACCEL key = {FVIRTKEY, 0, 0};
  if (name.starts_with(L"Ctrl+")) {
    key.fVirt |= FCONTROL;
    name = name.substr(5);
  }
  const std::map<std::wstring, WORD> named = {{L"Home", VK_HOME},
                                              {L"End", VK_END},
                                              {L"Up", VK_UP},
                                              {L"Down", VK_DOWN}};
  if (name.size() == 1 && name[0] >= L'A' && name[0] <= L'Z')
    key.key = name[0];
  else if (name.size() >= 2 && name[0] == L'F' && std::stoi(name.substr(1)) >= 1)
    key.key = static_cast<WORD>(VK_F1 + std::stoi(name.substr(1)) - 1);
  else if (named.contains(name))
    key.key = named.at(name);
  else
    return std::nullopt;
  return key;
}

// The message a key of the table arrives as, with the modifier keys it needs held down in
// this thread's keyboard state (which TranslateAcceleratorW reads).
MSG KeyMessage(HWND target, const ACCEL& key) {
  BYTE state[256] = {};
  GetKeyboardState(state);
  state[VK_CONTROL] = (key.fVirt & FCONTROL) != 0 ? 0x80 : 0;
  state[VK_SHIFT] = (key.fVirt & FSHIFT) != 0 ? 0x80 : 0;
  state[VK_MENU] = (key.fVirt & FALT) != 0 ? 0x80 : 0;
  SetKeyboardState(state);
  MSG message = {};
  message.hwnd = target;
  if ((key.fVirt & FVIRTKEY) != 0) {
    message.message = (key.fVirt & FALT) != 0 ? WM_SYSKEYDOWN : WM_KEYDOWN;
    message.wParam = key.key;
    message.lParam = 1;
  } else {
    // A character key with Alt comes as WM_SYSCHAR, the context code (bit 29) set.
    message.message = (key.fVirt & FALT) != 0 ? WM_SYSCHAR : WM_CHAR;
    message.wParam = key.key;
    message.lParam = (key.fVirt & FALT) != 0 ? 0x20000001 : 1;
  }
  return message;
}

void ReleaseModifierKeys() {
  BYTE state[256] = {};
  GetKeyboardState(state);
  state[VK_CONTROL] = state[VK_SHIFT] = state[VK_MENU] = 0;
  SetKeyboardState(state);
}

class MenuAndKeysTest : public test::MainWindowTest {
protected:
  // The window of the test (one for all its commands, since creating a window costs
  // seconds under Wine) in the same state before each command: the two files compared
  // afresh, the caret between the changes, a search text set, no Find dialog, and the idle
  // rule run (a key does not reach a greyed item). Then deliver, and the command's effect
  // checked.
  void ExpectCommandReachesItsHandler(int id, const std::function<void()>& deliver,
                                      const std::string& how) {
    SCOPED_TRACE(how + " for command " + std::to_string(id));
    MainWindow& main = *window;
    CloseFindDialog();
    messageBoxes.clear();
    folder.Write("old.txt", oldText);
    folder.Write("new.txt", newText);
    main.CompareFiles();
    WaitForComparison();
    ASSERT_TRUE(messageBoxes.empty()) << Narrow(messageBoxes[0].text);
    const HWND view = main.View().Handle();
    PlaceCaretOnLine(caretLine);
    main.findDialog.findText = L"A3";
    main.UpdateCommandStates();
    const std::wstring listing = ViewText();

    std::wstring dialogTitle;
    const auto answerDialog = [&] {
      WhenDialogOpens(main.hwnd, [&](HWND dialog) {
        dialogTitle = test::WindowText(dialog);
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
      });
    };
    const auto expectSelectedLine = [&](long line) {
      EXPECT_EQ(SelectedLine(), line);
      EXPECT_EQ(SelectionLength(), 1);
    };

    switch (id) {
    case IDM_OPEN:
      answerDialog();
      deliver();
      EXPECT_EQ(dialogTitle, L"Select files to compare");
      break;
    case IDM_OPTIONS:
      answerDialog();
      deliver();
      EXPECT_EQ(dialogTitle, L"Options");
      break;
    case IDM_ABOUT:
      answerDialog();
      deliver();
      EXPECT_EQ(dialogTitle, L"About Mirvo");
      break;
    case IDM_REFRESH:
      folder.Write("new.txt", "l0\nrefreshed\nl1\n");
      deliver();
      WaitForComparison();
      EXPECT_NE(ViewText().find(L"refreshed"), std::wstring::npos);
      expectSelectedLine(1);
      break;
    case IDM_EXIT: {
      deliver();
      MSG quit = {};
      EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
      ShowWindow(main.hwnd, SW_RESTORE); // Exit minimises the window
      test::DispatchWaitingMessages();
      break;
    }
    case IDM_COPY: {
      const LONG start = static_cast<LONG>(SendMessageW(view, EM_LINEINDEX, 4, 0));
      CHARRANGE line = {start, start + 2};
      SendMessageW(view, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&line));
      main.UpdateCommandStates();
      ASSERT_TRUE(OpenClipboard(main.hwnd));
      EmptyClipboard();
      CloseClipboard();
      deliver();
      ASSERT_TRUE(OpenClipboard(main.hwnd));
      const HANDLE data = GetClipboardData(CF_UNICODETEXT);
      EXPECT_NE(data, nullptr);
      if (data != nullptr) {
        // The whole added line, as mirvo-diff's text format writes it.
        EXPECT_STREQ(static_cast<const wchar_t*>(GlobalLock(data)), L"+ A2");
        GlobalUnlock(data);
      }
      CloseClipboard();
      break;
    }
    case IDM_FIND:
      deliver();
      ASSERT_NE(main.findDialog.hwnd, nullptr);
      EXPECT_TRUE(IsWindowVisible(main.findDialog.hwnd));
      break;
    case IDM_FIND_NEXT:
      deliver();
      EXPECT_EQ(main.View().SelectedText(), L"A3");
      break;
    case IDM_FIRST_CHANGE:
      deliver();
      expectSelectedLine(1);
      break;
    case IDM_PREVIOUS_CHANGE:
      deliver();
      expectSelectedLine(4);
      break;
    case IDM_NEXT_CHANGE:
      deliver();
      expectSelectedLine(7);
      break;
    case IDM_LAST_CHANGE:
      deliver();
      expectSelectedLine(10);
      break;
    case IDM_OTHER_END: {
      // A line moved from the top to the end, with the moves shown: from the moved-out line
      // to the moved-in one.
      folder.Write("old.txt", "int moved_value = compute(1);\nl0\nl1\nl2\n");
      folder.Write("new.txt", "l0\nl1\nl2\nint moved_value = compute(1);\n");
      main.settings.showMovedLines = true;
      main.CompareFiles();
      WaitForComparison();
      main.settings.showMovedLines = false;
      PlaceCaretOnLine(0);
      main.UpdateCommandStates();
      deliver();
      expectSelectedLine(4);
      break;
    }
    case IDM_NO_COMMAND: {
      const CHARRANGE before = test::SelectionOf(view);
      deliver();
      const CHARRANGE after = test::SelectionOf(view);
      EXPECT_EQ(after.cpMin, before.cpMin);
      EXPECT_EQ(after.cpMax, before.cpMax);
      EXPECT_EQ(ViewText(), listing);
      EXPECT_EQ(main.findDialog.hwnd, nullptr);
      MSG quit = {};
      EXPECT_FALSE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
      break;
    }
    default: ADD_FAILURE() << "a command without a test of its effect"; return;
    }
    EXPECT_TRUE(messageBoxes.empty()) << Narrow(messageBoxes.empty() ? L"" : messageBoxes[0].text);
  }

  // Delivers key through the table as the message loop does: true when it was an
  // accelerator (the loop then dispatches nothing else).
  bool TranslateKey(HACCEL table, const ACCEL& key) {
    MSG message = KeyMessage(window->View().Handle(), key);
    const bool translated = TranslateAcceleratorW(window->hwnd, table, &message) != 0;
    ReleaseModifierKeys();
    return translated;
  }

  void PlaceCaretOnLine(long line) {
    const HWND view = window->View().Handle();
    const auto start =
        static_cast<LONG>(SendMessageW(view, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
    CHARRANGE caret = {start, start};
    SendMessageW(view, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&caret));
  }

  static std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
  }

  MainWindow& OpenOnTheFiles() {
    return Open(folder.Write("old.txt", oldText), folder.Write("new.txt", newText));
  }

  // The dialog would outlive its record, the window's.
  void CloseFindDialog() {
    if (window && window->findDialog.hwnd != nullptr) {
      DestroyWindow(window->findDialog.hwnd);
      window->findDialog.hwnd = nullptr;
    }
  }

  void TearDown() override { CloseFindDialog(); }
};

TEST_F(MenuAndKeysTest, EveryMenuItemReachesItsCommand) {
  OpenOnTheFiles();
  const std::vector<MenuItem> items = MenuItems(GetMenu(window->hwnd));
  ASSERT_FALSE(items.empty());
  for (const MenuItem& item : items) {
    ExpectCommandReachesItsHandler(
        item.id, [this, id = item.id] { Command(id); }, "the menu item " + Narrow(item.text));
  }
}

TEST_F(MenuAndKeysTest, EveryKeyOfTheAcceleratorTableReachesItsCommand) {
  const HACCEL table =
      LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME));
  ASSERT_NE(table, nullptr);
  const std::vector<ACCEL> keys = AcceleratorsOf(table);
  ASSERT_FALSE(keys.empty());
  OpenOnTheFiles();
  for (const ACCEL& key : keys) {
    ExpectCommandReachesItsHandler(
        key.cmd, [&] { EXPECT_TRUE(TranslateKey(table, key)) << "not taken as an accelerator"; },
        "the key " + std::to_string(key.key) + " (flags " + std::to_string(key.fVirt) + ")");
  }
}

TEST_F(MenuAndKeysTest, TheKeyAMenuItemNamesReachesThatItemsCommand) {
  const HACCEL table =
      LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME));
  ASSERT_NE(table, nullptr);
  OpenOnTheFiles();
  int named = 0;
  for (const MenuItem& item : MenuItems(GetMenu(window->hwnd))) {
    if (item.text.find(L'\t') == std::wstring::npos)
      continue;
    const std::optional<ACCEL> key = KeyNamedBy(item.text);
    ASSERT_TRUE(key.has_value()) << "a key this test cannot read: " << Narrow(item.text);
    ++named;
    ExpectCommandReachesItsHandler(
        item.id, [&] { EXPECT_TRUE(TranslateKey(table, *key)) << "not taken as an accelerator"; },
        "the key named by " + Narrow(item.text));
  }
  EXPECT_GT(named, 0);
}

} // namespace
} // namespace mirvo
