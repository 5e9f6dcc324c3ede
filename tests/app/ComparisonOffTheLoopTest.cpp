// The compare run on its own thread, seen from the window: it answers, paints and keeps its
// timers while a long comparison runs; Escape cancels it and keeps the listing before; a new
// comparison supersedes one still running; closing the window does not wait for it.

#include "tests/app/MainWindowFixture.h"
#include "tests/view/RichEditFixture.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace mirvo {
namespace {

using test::MainWindowTest;

std::string CorpusBytes(const char* name) {
  std::ifstream file(std::string(MIRVO_CORPUS) + "/" + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string Repeated(const std::string& bytes, int times) {
  std::string all;
  for (int i = 0; i < times; ++i)
    all += bytes;
  return all;
}

// What the thread timer saw while it fired during a run.
struct TimerRecord {
  const MainWindow* window = nullptr;
  int firedDuringRun = 0;
  std::vector<std::wstring> titles;
};
TimerRecord* timerRecord = nullptr;

void CALLBACK RecordTick(HWND, UINT, UINT_PTR, DWORD) {
  if (timerRecord == nullptr || !timerRecord->window->Comparing())
    return;
  ++timerRecord->firedDuringRun;
  wchar_t title[1024] = {};
  GetWindowTextW(timerRecord->window->hwnd, title, 1024);
  timerRecord->titles.push_back(title);
}

class ComparisonOffTheLoopTest : public MainWindowTest {
protected:
  // The json pair, times over: 25 000 lines each time. Twice is a comparison of more than
  // a second under Wine.
  void WriteLongPair(int times = 1) {
    longOld = folder.Write("long-old.hpp", Repeated(CorpusBytes("json-v3.9.1.hpp"), times));
    longNew = folder.Write("long-new.hpp", Repeated(CorpusBytes("json-v3.11.3.hpp"), times));
  }
  // A small listing in the view, compared and shown.
  MainWindow& OpenSmallPair() {
    smallOld = folder.Write("old.txt", "a\nb\nc\n");
    smallNew = folder.Write("new.txt", "a\nx\nc\n");
    return Open(smallOld, smallNew);
  }
  void StartLongComparison(MainWindow& main) {
    main.oldFilePath = ToWide(longOld);
    main.newFilePath = ToWide(longNew);
    SendMessageW(main.hwnd, WM_COMMAND, MAKEWPARAM(IDM_REFRESH, 0), 0);
    ASSERT_TRUE(main.Comparing());
  }

  std::u16string longOld, longNew, smallOld, smallNew;
};

TEST_F(ComparisonOffTheLoopTest, TheWindowAnswersAndItsTimersFireWhileALongComparisonRuns) {
  WriteLongPair(2);
  MainWindow& main = OpenSmallPair();
  TimerRecord record;
  record.window = &main;
  timerRecord = &record;
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, &RecordTick);
  StartLongComparison(main);

  // Another thread asks the window, as a hang monitor does; the answer comes while the
  // comparison still runs.
  std::atomic<bool> answered = false;
  std::atomic<bool> answeredDuringRun = false;
  std::thread monitor([&] {
    DWORD_PTR result = 0;
    answered = SendMessageTimeoutW(main.hwnd, WM_NULL, 0, 0, SMTO_BLOCK, 10000, &result) != 0;
    answeredDuringRun = answered && main.Comparing();
  });
  WaitForComparison();
  monitor.join();
  KillTimer(nullptr, timer);
  timerRecord = nullptr;

  EXPECT_TRUE(answered);
  EXPECT_TRUE(answeredDuringRun);
  EXPECT_GT(record.firedDuringRun, 0);
  // After 300 ms the title shows how far the run has come.
  bool progressShown = false;
  for (const std::wstring& title : record.titles)
    progressShown = progressShown || title.find(L"Comparing... ") != std::wstring::npos;
  EXPECT_TRUE(progressShown);
  // The listing arrived, and the title is the files' again.
  EXPECT_GT(main.View().lineKinds.size(), 50000u);
  EXPECT_EQ(Title(), L"Mirvo - " + ToWide(longNew));
  EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(ComparisonOffTheLoopTest, DuringARunTheCommandsOnTheListingWaitAndTheCursorIsTheWaitCursor) {
  WriteLongPair();
  MainWindow& main = OpenSmallPair();
  main.UpdateCommandStates();
  EXPECT_FALSE(MenuItemGrayed(IDM_NEXT_CHANGE));
  StartLongComparison(main);
  for (int id : {IDM_FIRST_CHANGE, IDM_NEXT_CHANGE, IDM_PREVIOUS_CHANGE, IDM_LAST_CHANGE, IDM_FIND,
                 IDM_FIND_NEXT})
    EXPECT_TRUE(MenuItemGrayed(id)) << id;
  EXPECT_FALSE(MenuItemGrayed(IDM_REFRESH));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(main.hwnd, IDC_NEXT_BUTTON)));
  // Sent through the accelerator's way all the same: nothing moves.
  const CHARRANGE before = test::SelectionOf(main.View().Handle());
  SendMessageW(main.hwnd, WM_COMMAND, MAKEWPARAM(IDM_LAST_CHANGE, 0), 0);
  EXPECT_EQ(test::SelectionOf(main.View().Handle()).cpMin, before.cpMin);

  const HWND view = main.View().Handle();
  SendMessageW(view, WM_SETCURSOR, reinterpret_cast<WPARAM>(view),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));

  WaitForComparison();
  main.UpdateCommandStates();
  EXPECT_FALSE(MenuItemGrayed(IDM_NEXT_CHANGE));
  const HWND listed = main.View().Handle();
  SendMessageW(listed, WM_SETCURSOR, reinterpret_cast<WPARAM>(listed),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_NE(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
}

TEST_F(ComparisonOffTheLoopTest, EscapeCancelsTheRunAndKeepsTheListingBefore) {
  WriteLongPair();
  MainWindow& main = OpenSmallPair();
  const HWND before = main.View().Handle();
  const std::wstring listing = ViewText();
  const ChangeKindList kinds = main.View().lineKinds;
  StartLongComparison(main);

  SendMessageW(main.View().Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(main.Comparing());
  EXPECT_NE(Title().find(L"cancelled"), std::wstring::npos) << Utf16ToUtf8(ToU16(Title()));
  WaitForComparison();
  test::DispatchWaitingMessages();
  EXPECT_EQ(main.View().Handle(), before);
  EXPECT_EQ(ViewText(), listing);
  EXPECT_EQ(main.View().lineKinds, kinds);
  EXPECT_TRUE(messageBoxes.empty());
  main.UpdateCommandStates();
  EXPECT_FALSE(MenuItemGrayed(IDM_NEXT_CHANGE)); // the listing before still has its changes

  // The files compare again as usual afterwards.
  Command(IDM_REFRESH);
  EXPECT_NE(main.View().Handle(), before);
  EXPECT_GT(main.View().lineKinds.size(), 25000u);
}

TEST_F(ComparisonOffTheLoopTest, ANewComparisonDuringARunSupersedesIt) {
  WriteLongPair();
  MainWindow& main = OpenSmallPair();
  StartLongComparison(main);
  // Back to the small pair before the long one has ended: its listing never shows.
  main.oldFilePath = ToWide(smallOld);
  main.newFilePath = ToWide(smallNew);
  folder.Write("new.txt", "a\ny\nc\n");
  Command(IDM_REFRESH);
  EXPECT_EQ(main.View().lineKinds.size(), 4u);
  EXPECT_NE(ViewText().find(L"y\r"), std::wstring::npos);
  EXPECT_EQ(Title(), L"Mirvo - " + ToWide(smallNew));
  EXPECT_TRUE(messageBoxes.empty());
}

// The windows of a class among the window's children, hidden ones included.
int ChildrenOfClass(HWND window, const wchar_t* className) {
  struct Count {
    const wchar_t* name;
    int found = 0;
  } count{className};
  EnumChildWindows(
      window,
      [](HWND child, LPARAM lParam) {
        auto& counted = *reinterpret_cast<Count*>(lParam);
        wchar_t name[64] = {};
        GetClassNameW(child, name, 64);
        counted.found += _wcsicmp(name, counted.name) == 0;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count.found;
}

// The rich-text controls among the window's children: the view, and a new one while a
// listing goes into it.
int RichEditControls(HWND window) { return ChildrenOfClass(window, RichEditCtrl::className); }

// What the window shows in the middle of the view's area: its visible child there.
HWND ShownInViewArea(const MainWindow& main, const RECT& viewArea) {
  const POINT middle = {(viewArea.left + viewArea.right) / 2, (viewArea.top + viewArea.bottom) / 2};
  return ChildWindowFromPointEx(main.hwnd, middle, CWP_SKIPINVISIBLE);
}

RECT ViewArea(const MainWindow& main) {
  RECT area = {};
  GetWindowRect(main.View().Handle(), &area);
  MapWindowPoints(nullptr, main.hwnd, reinterpret_cast<POINT*>(&area), 2);
  return area;
}

constexpr std::size_t smallPartBytes = 32 * 1024;

TEST_F(ComparisonOffTheLoopTest, OnceTheListingIsCompleteItGoesInWhileAPictureOfTheOldStandsIn) {
  WriteLongPair();
  MainWindow& main = OpenSmallPair();
  const HWND before = main.View().Handle();
  const RECT area = ViewArea(main);
  main.View().SetListingPartBytes(smallPartBytes);
  std::vector<std::size_t> streamed;
  main.View().partStreamed = [&](std::size_t part) {
    streamed.push_back(part);
    // One document at a time: the old control is gone, the new one is hidden, and a
    // picture of the old one stands in its place.
    EXPECT_FALSE(IsWindow(before));
    EXPECT_EQ(RichEditControls(main.hwnd), 1);
    EXPECT_EQ(ChildrenOfClass(main.hwnd, L"Static"), 1);
    EXPECT_EQ(ShownInViewArea(main, area), FindWindowExW(main.hwnd, nullptr, L"Static", nullptr));
    EXPECT_EQ(main.View().lineKinds.size(), 4u); // the old listing's, until the swap
    EXPECT_TRUE(main.Comparing());
  };
  // While the comparison runs the old listing stays in its control.
  StartLongComparison(main);
  EXPECT_TRUE(IsWindow(before));
  EXPECT_EQ(ShownInViewArea(main, area), before);
  WaitForComparison();
  main.View().partStreamed = nullptr;

  ASSERT_GT(streamed.size(), 10u);
  for (std::size_t i = 0; i < streamed.size(); ++i)
    EXPECT_EQ(streamed[i], i);
  EXPECT_NE(main.View().Handle(), before);
  EXPECT_EQ(RichEditControls(main.hwnd), 1);
  EXPECT_EQ(ChildrenOfClass(main.hwnd, L"Static"), 0);
  EXPECT_EQ(ShownInViewArea(main, area), main.View().Handle());
  EXPECT_GT(main.View().lineKinds.size(), 25000u);
  EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(ComparisonOffTheLoopTest, ACancelBetweenPartsBringsTheListingBeforeBack) {
  WriteLongPair();
  MainWindow& main = OpenSmallPair();
  const RECT area = ViewArea(main);
  main.View().Control().SetSelection(2, 3);
  const std::wstring listing = ViewText();
  const ChangeKindList kinds = main.View().lineKinds;
  main.View().SetListingPartBytes(smallPartBytes);
  std::size_t streamed = 0;
  main.View().partStreamed = [&](std::size_t part) {
    streamed = part + 1;
    if (part == 1) { // Escape once the second part is in, where the picture has the focus
      SendMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
    }
  };
  SetFocus(main.View().Handle());
  StartLongComparison(main);
  WaitForComparison();
  test::DispatchWaitingMessages();
  main.View().partStreamed = nullptr;

  EXPECT_EQ(streamed, 2u); // the run's later parts were dropped
  EXPECT_EQ(ViewText(), listing);
  EXPECT_EQ(main.View().lineKinds, kinds);
  const CHARRANGE selection = test::SelectionOf(main.View().Handle());
  EXPECT_EQ(selection.cpMin, 2);
  EXPECT_EQ(selection.cpMax, 3);
  EXPECT_EQ(GetFocus(), main.View().Handle());
  EXPECT_EQ(RichEditControls(main.hwnd), 1); // the half-filled control is gone
  EXPECT_EQ(ChildrenOfClass(main.hwnd, L"Static"), 0);
  EXPECT_EQ(ShownInViewArea(main, area), main.View().Handle());
  EXPECT_NE(Title().find(L"cancelled"), std::wstring::npos) << Utf16ToUtf8(ToU16(Title()));
  EXPECT_TRUE(messageBoxes.empty());
  main.UpdateCommandStates();
  EXPECT_FALSE(MenuItemGrayed(IDM_NEXT_CHANGE)); // the listing before still has its changes
}

TEST_F(ComparisonOffTheLoopTest, AnEscapeWhileTheLastStepsGoInBringsTheListingBeforeBack) {
  WriteLongPair();
  MainWindow& main = OpenSmallPair();
  main.View().SetListingPartBytes(smallPartBytes);
  // A first run counts the parts.
  std::size_t parts = 0;
  main.View().partStreamed = [&](std::size_t part) { parts = part + 1; };
  StartLongComparison(main);
  WaitForComparison();
  main.View().partStreamed = nullptr;
  ASSERT_GT(parts, 2u);
  main.oldFilePath = ToWide(smallOld);
  main.newFilePath = ToWide(smallNew);
  Command(IDM_REFRESH);
  const std::wstring listing = ViewText();
  const ChangeKindList kinds = main.View().lineKinds;
  ASSERT_EQ(kinds.size(), 4u);

  // The second posts Escape as its last part goes in: the window answers it while the
  // listing's last steps go in, before the swap.
  std::size_t streamed = 0;
  main.View().partStreamed = [&](std::size_t part) {
    streamed = part + 1;
    if (streamed == parts)
      PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
  };
  SetFocus(main.View().Handle());
  StartLongComparison(main);
  WaitForComparison();
  test::DispatchWaitingMessages();
  main.View().partStreamed = nullptr;

  EXPECT_EQ(streamed, parts);
  EXPECT_EQ(ViewText(), listing);
  EXPECT_EQ(main.View().lineKinds, kinds);
  EXPECT_EQ(GetFocus(), main.View().Handle());
  EXPECT_EQ(RichEditControls(main.hwnd), 1);
  EXPECT_EQ(ChildrenOfClass(main.hwnd, L"Static"), 0);
  EXPECT_NE(Title().find(L"cancelled"), std::wstring::npos) << Utf16ToUtf8(ToU16(Title()));
  EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(ComparisonOffTheLoopTest, ANewComparisonSupersedesARunWhosePartsAreHalfStreamed) {
  WriteLongPair();
  MainWindow& main = OpenSmallPair();
  main.View().SetListingPartBytes(smallPartBytes);
  std::vector<std::size_t> streamed;
  main.View().partStreamed = [&](std::size_t part) {
    streamed.push_back(part);
    if (streamed.size() == 3) { // the long run's third part: back to the small pair
      main.oldFilePath = ToWide(smallOld);
      main.newFilePath = ToWide(smallNew);
      folder.Write("new.txt", "a\ny\nc\n");
      SendMessageW(main.hwnd, WM_COMMAND, MAKEWPARAM(IDM_REFRESH, 0), 0);
    }
  };
  StartLongComparison(main);
  WaitForComparison();
  test::DispatchWaitingMessages();
  main.View().partStreamed = nullptr;

  // The long run's three parts, then the small run's one.
  EXPECT_EQ(streamed, (std::vector<std::size_t>{0, 1, 2, 0}));
  EXPECT_EQ(main.View().lineKinds.size(), 4u);
  EXPECT_NE(ViewText().find(L"y\r"), std::wstring::npos);
  EXPECT_EQ(RichEditControls(main.hwnd), 1);
  EXPECT_EQ(Title(), L"Mirvo - " + ToWide(smallNew));
  EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(ComparisonOffTheLoopTest, ClosingTheWindowDuringARunEndsTheLoopAtOnce) {
  WriteLongPair();
  MainWindow& main = OpenSmallPair();
  StartLongComparison(main);
  SendMessageW(main.hwnd, WM_CLOSE, 0, 0);
  EXPECT_FALSE(main.Comparing());
  MSG quit = {};
  EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  // The entry then destroys the window with its object; the run's thread finds it gone.
  DestroyWindow(main.hwnd);
  window.reset();
}

} // namespace
} // namespace mirvo
