/*
 * Drives one real modeless Find dialog with window messages and posted keys, and compares its
 * controls, the fields of the shared FindDialog record and the searches that reach a recording
 * listener. The window is created once for the suite, so text, check boxes, options and position
 * carry over from test to test. SetUp just empties the recorded searches and shows the window
 * again, and a test sets the text and boxes it depends on before it acts.
 */
#include "dialogs/FindDialog.h"

#include "dialogs/ActiveDialog.h"
#include "dialogs/RunDialog.h"
#include "resources/ResourceIds.h"

#include "tests/dialogs/DialogDriver.h"

#include <gtest/gtest.h>

#include <vector>

namespace mirvo {
namespace {

using namespace test;

// One recorded call. The defaulted equality lets a test compare the text and the three flags at
// once, and reports a mismatch in any of them.
struct Search {
  std::wstring text;
  bool matchCase, wholeWord, searchUp;
  friend bool operator==(const Search&, const Search&) = default;
};

class RecordingListener : public IFindNextEvent {
public:
  void OnFindNext(const std::wstring& text, bool matchCase, bool wholeWord,
                  bool searchUp) override {
    // The text is copied, so a record keeps its value when the dialog's text changes later.
    searches.push_back({text, matchCase, wholeWord, searchUp});
  }
  std::vector<Search> searches;
};

// The one Find dialog of the test process, created once as the program does.
class FindDialogTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    find.listener = &listener;
    // The window is given the address of find, so the record has to stay in place for as long as
    // the window lives; a static member does.
    find.hwnd = CreateModeless(IDD_FIND, &FindDialogProcedure, find.owner, &find);
  }
  static void TearDownTestSuite() {
    // The window goes first: the assignment below overwrites the handle that DestroyWindow needs.
    DestroyWindow(find.hwnd);
    find = FindDialog();
  }
  void SetUp() override {
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs against a
    // missing window.
    ASSERT_NE(find.hwnd, nullptr);
    listener.searches.clear();
    // An earlier test may have left the dialog hidden, as the Escape test does.
    ShowWindow(find.hwnd, SW_SHOW);
    PumpMessages();
  }
  void Check(int id, bool checked) {
    // BM_SETCHECK changes the box without a click notification, so the dialog learns of it when it
    // reads the box itself.
    SendDlgItemMessageW(find.hwnd, id, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  bool FindNextEnabled() const { return IsWindowEnabled(GetDlgItem(find.hwnd, IDOK)); }

  static inline FindDialog find;
  static inline RecordingListener listener;
};

TEST_F(FindDialogTest, IsAnUnownedTopmostToolWindowCentredOnTheScreen) {
  HWND dialog = find.hwnd;
  EXPECT_EQ(WindowText(dialog), L"Find");
  EXPECT_EQ(GetWindow(dialog, GW_OWNER), nullptr);
  const LONG_PTR extended = GetWindowLongPtrW(dialog, GWL_EXSTYLE);
  EXPECT_TRUE(extended & WS_EX_TOPMOST);
  EXPECT_TRUE(extended & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(IsWindowVisible(dialog));

  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor);
  RECT rect = {};
  GetWindowRect(dialog, &rect);
  const RECT& work = monitor.rcWork;
  // The two halves are divided separately, which decides the rounding. With a work area from 0 to
  // 1920 and a width of 301 the left edge is 960 - 150 = 810, where (1920 - 301) / 2 would give
  // 809.
  EXPECT_EQ(rect.left, (work.left + work.right) / 2 - (rect.right - rect.left) / 2);
  EXPECT_EQ(rect.top, (work.top + work.bottom) / 2 - (rect.bottom - rect.top) / 2);

  struct Control {
    int id;
    const wchar_t* text;
  };
  // Listed in the order the children are walked, which is also the tab order. A null text is not
  // compared: the edit's content depends on the tests that ran before.
  const Control controls[] = {{-1, L"Fi&nd what:"},
                              {IDC_FIND_TEXT, nullptr},
                              {-1, L"Find options"},
                              {IDC_MATCH_CASE, L"Match &case"},
                              {IDC_MATCH_WHOLE_WORD, L"Match &whole word"},
                              {IDOK, L"Find Next"}};
  HWND child = GetWindow(dialog, GW_CHILD);
  for (const Control& control : controls) {
    ASSERT_NE(child, nullptr);
    // An ID of -1 can come back as 65535; narrowing it to short makes it -1 again.
    EXPECT_EQ(static_cast<short>(GetDlgCtrlID(child)), control.id);
    if (control.text != nullptr) {
      EXPECT_EQ(WindowText(child), control.text);
    }
    child = GetWindow(child, GW_HWNDNEXT);
  }
  // The button type is a number in the low style bits, not a flag, so it is masked out and
  // compared whole. An auto check box toggles itself, which the keyboard test relies on.
  EXPECT_EQ(GetWindowLongPtrW(GetDlgItem(dialog, IDC_MATCH_CASE), GWL_STYLE) & BS_TYPEMASK,
            BS_AUTOCHECKBOX);
}

TEST_F(FindDialogTest, PresettingShowsTheTextOrKeepsThePreviousOne) {
  // Clears what earlier tests left, so the empty preset really has nothing to fall back on.
  find.findText.clear();
  PresetFindText(L"", find);
  EXPECT_EQ(ItemText(find.hwnd, IDC_FIND_TEXT), L"");
  EXPECT_FALSE(FindNextEnabled()) << "nothing selected, no earlier search";

  PresetFindText(L"needle", find);
  HWND edit = GetDlgItem(find.hwnd, IDC_FIND_TEXT);
  EXPECT_EQ(ItemText(find.hwnd, IDC_FIND_TEXT), L"needle");
  EXPECT_EQ(find.findText, L"needle");
  EXPECT_EQ(GetFocus(), edit);
  // Both start with values the test does not expect, so an unanswered message cannot pass for a
  // selection of 0 to 6.
  DWORD start = 1, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 6u);
  EXPECT_TRUE(FindNextEnabled());

  // The fallback must be the edit's latest text, "other", not "needle" from the last preset.
  SetItemText(find.hwnd, IDC_FIND_TEXT, L"other");
  PresetFindText(L"", find);
  EXPECT_EQ(ItemText(find.hwnd, IDC_FIND_TEXT), L"other") << "an empty selection keeps it";
}

TEST_F(FindDialogTest, TextFollowsEveryEditOptionsOnlyFindNext) {
  PresetFindText(L"abc", find);
  Check(IDC_MATCH_CASE, false);
  Check(IDC_MATCH_WHOLE_WORD, false);
  SendMessageW(find.hwnd, WM_COMMAND, IDOK, 0);
  ASSERT_EQ(listener.searches.size(), 1u);
  // The parentheses keep the macro from splitting its arguments at the commas inside the braces.
  EXPECT_EQ(listener.searches[0], (Search{L"abc", false, false, false}));

  Check(IDC_MATCH_CASE, true);
  Check(IDC_MATCH_WHOLE_WORD, true);
  SetItemText(find.hwnd, IDC_FIND_TEXT, L"");
  EXPECT_FALSE(FindNextEnabled()) << "cleared";
  EXPECT_EQ(find.findText, L"");
  // The key is posted without Shift, hence the lower-case "q" below.
  PostKey(GetDlgItem(find.hwnd, IDC_FIND_TEXT), 'Q', true);
  EXPECT_TRUE(FindNextEnabled()) << "one character typed";
  EXPECT_EQ(find.findText, L"q") << "the text follows the edit at once";
  EXPECT_FALSE(find.matchCase) << "the options wait for Find Next";
  EXPECT_FALSE(find.wholeWord);
  EXPECT_EQ(listener.searches.size(), 1u);

  SendMessageW(find.hwnd, WM_COMMAND, IDOK, 0);
  ASSERT_EQ(listener.searches.size(), 2u);
  EXPECT_EQ(listener.searches[1], (Search{L"q", true, true, false}));
  EXPECT_TRUE(find.matchCase);
  EXPECT_TRUE(find.wholeWord);
  EXPECT_FALSE(find.searchUp);
}

TEST_F(FindDialogTest, KeyboardSpaceThenEnterSearchesWithTheBoxChecked) {
  PresetFindText(L"abc", find);
  Check(IDC_MATCH_CASE, false);
  Check(IDC_MATCH_WHOLE_WORD, false);
  Activate(find.hwnd);
  EXPECT_EQ(activeDialog, find.hwnd);
  HWND matchCase = GetDlgItem(find.hwnd, IDC_MATCH_CASE);
  PostKey(matchCase, VK_SPACE, true);
  EXPECT_EQ(SendMessageW(matchCase, BM_GETCHECK, 0, 0), BST_CHECKED);
  // A check box does nothing with Enter itself; the dialog's key handling has to turn it into Find
  // Next.
  PostKey(matchCase, VK_RETURN, true);
  ASSERT_EQ(listener.searches.size(), 1u);
  EXPECT_EQ(listener.searches[0], (Search{L"abc", true, false, false}));
  EXPECT_TRUE(IsWindowVisible(find.hwnd)) << "the dialog stays open";
}

TEST_F(FindDialogTest, EscapeHidesAndShowingAgainKeepsPlaceAndOptions) {
  PresetFindText(L"abc", find);
  // The zero width and height are ignored because of SWP_NOSIZE.
  SetWindowPos(find.hwnd, nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  Check(IDC_MATCH_WHOLE_WORD, true);
  const HWND before = find.hwnd;
  PostKey(GetDlgItem(find.hwnd, IDC_FIND_TEXT), VK_ESCAPE, true);
  EXPECT_FALSE(IsWindowVisible(find.hwnd));
  EXPECT_TRUE(IsWindow(find.hwnd)) << "hidden, not destroyed";
  EXPECT_TRUE(listener.searches.empty());

  ShowWindow(find.hwnd, SW_SHOW);
  EXPECT_EQ(find.hwnd, before);
  RECT rect = {};
  GetWindowRect(find.hwnd, &rect);
  EXPECT_EQ(rect.left, 40);
  EXPECT_EQ(rect.top, 30);
  EXPECT_EQ(SendDlgItemMessageW(find.hwnd, IDC_MATCH_WHOLE_WORD, BM_GETCHECK, 0, 0), BST_CHECKED);

  SendMessageW(find.hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  PumpMessages();
  EXPECT_FALSE(IsWindowVisible(find.hwnd)) << "the close box hides it too";
}

TEST_F(FindDialogTest, WithoutAListenerFindNextOnlyStores) {
  find.listener = nullptr;
  PresetFindText(L"stored", find);
  Check(IDC_MATCH_CASE, true);
  SendMessageW(find.hwnd, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(find.matchCase);
  EXPECT_EQ(find.findText, L"stored");
  // The listener is shared by the suite, so it is put back here. No ASSERT stands before this
  // line, since a fatal failure would return early and leave later tests without it.
  find.listener = &listener;
  EXPECT_TRUE(listener.searches.empty());
}

} // namespace
} // namespace mirvo
