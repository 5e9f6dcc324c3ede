// Compared files changed on disk, on a real MainWindow: the program's activation
// (WM_ACTIVATEAPP) compares again when a file's last write time or size changed, once per
// activation; a file that is gone keeps the listing and is named once. Each comparison
// writes into a new control, so the view's handle tells whether one ran.

#include "tests/app/MainWindowFixture.h"
#include "tests/support/Kinds.h"

#include <atomic>
#include <string>
#include <thread>

namespace mirvo {
namespace {

using test::DispatchWaitingMessages;
using test::Kinds;

FILETIME WriteTimeOf(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  EXPECT_TRUE(GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data));
  return data.ftLastWriteTime;
}

// The activations the thread's windows receive while counted. Under the test run other test
// programs' windows share the virtual display: one that goes takes the activation back to
// this program's window, a WM_ACTIVATEAPP the test did not send.
int activationsReceived = 0;
LRESULT CALLBACK CountActivations(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (sent->message == WM_ACTIVATEAPP && sent->wParam != FALSE)
      ++activationsReceived;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void SetWriteTime(const std::wstring& path, const FILETIME& time) {
  HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &time));
  CloseHandle(file);
}

// A write time surely unlike any the test has seen: a fixed day in 2001, plus seconds.
FILETIME DistinctTime(int seconds) {
  SYSTEMTIME day = {2001, 2, 0, 3, 4, 5, 6, 0};
  FILETIME time = {};
  SystemTimeToFileTime(&day, &time);
  ULARGE_INTEGER value = {};
  value.LowPart = time.dwLowDateTime;
  value.HighPart = time.dwHighDateTime;
  value.QuadPart += static_cast<ULONGLONG>(seconds) * 10'000'000;
  return {value.LowPart, value.HighPart};
}

class ReloadTest : public test::MainWindowTest {
protected:
  // Opens the window on old.txt and new.txt, compared.
  MainWindow& OpenPair(const char* oldBytes, const char* newBytes) {
    oldPath = ToWide(folder.Write("old.txt", oldBytes));
    newPath = ToWide(folder.Write("new.txt", newBytes));
    MainWindow& main = Open(ToU16(oldPath), ToU16(newPath));
    EXPECT_TRUE(messageBoxes.empty());
    return main;
  }

  // Rewrites a compared file and gives it a write time of its own.
  void Change(const std::wstring& path, const char* bytes, int seconds) {
    folder.Write(path == oldPath ? "old.txt" : "new.txt", bytes);
    SetWriteTime(path, DistinctTime(seconds));
  }

  // The user comes back to the program from another: the message goes to each top-level
  // window of the thread; the check it posts runs when the queue is dispatched.
  void ActivateProgram() {
    SendMessageW(window->hwnd, WM_ACTIVATEAPP, TRUE, 0);
    DispatchWaitingMessages();
    WaitForComparison();
  }

  // The listing without its closing timing line.
  std::wstring Listing() const {
    std::wstring text = ViewText();
    const std::size_t timing = text.rfind(L'(');
    return timing == std::wstring::npos ? text : text.substr(0, timing);
  }

  std::wstring oldPath;
  std::wstring newPath;
};

TEST_F(ReloadTest, AChangedFileIsComparedAgainAtActivationWithoutAPrompt) {
  MainWindow& main = OpenPair("one\ntwo\n", "one\ntwo\n");
  const HWND before = main.View().Handle();
  Change(newPath, "one\ntwo\nthree\n", 1);

  ActivateProgram();
  EXPECT_NE(main.View().Handle(), before) << "not compared again";
  EXPECT_EQ(Listing(), L"one\rtwo\rthree\r");
  EXPECT_EQ(main.View().lineKinds, Kinds({0, 0, 1}));
  EXPECT_TRUE(messageBoxes.empty());
  // As Refresh: the caret on the first change.
  EXPECT_EQ(SelectedLine(), 2);

  // Unchanged since: the next activation compares nothing.
  const HWND after = main.View().Handle();
  ActivateProgram();
  EXPECT_EQ(main.View().Handle(), after) << "compared again without a change";
  EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(ReloadTest, TheOldFileIsWatchedToo) {
  MainWindow& main = OpenPair("a\nb\n", "a\nb\n");
  Change(oldPath, "a\nb\nold\n", 1);
  ActivateProgram();
  EXPECT_EQ(Listing(), L"a\rb\rold\r");
  EXPECT_EQ(main.View().lineKinds, Kinds({0, 0, 2}));
}

TEST_F(ReloadTest, ANewWriteTimeAloneIsAChange) {
  MainWindow& main = OpenPair("a\n", "a\nleft\n");
  const HWND before = main.View().Handle();
  Change(newPath, "a\nrigh\n", 1); // the same size
  ActivateProgram();
  EXPECT_NE(main.View().Handle(), before);
  EXPECT_EQ(Listing(), L"a\rrigh\r");
}

TEST_F(ReloadTest, ANewSizeAloneIsAChange) {
  MainWindow& main = OpenPair("a\n", "a\nshort\n");
  const HWND before = main.View().Handle();
  const FILETIME written = WriteTimeOf(newPath);
  folder.Write("new.txt", "a\na longer line\n");
  SetWriteTime(newPath, written); // the write time it was compared with
  ActivateProgram();
  EXPECT_NE(main.View().Handle(), before);
  EXPECT_EQ(Listing(), L"a\ra longer line\r");
}

// Dispatches this thread's messages for about ms milliseconds.
void PumpFor(DWORD ms) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < ms) {
    DispatchWaitingMessages();
    Sleep(10);
  }
}

TEST_F(ReloadTest, TheSystemsActivationFromAnotherThreadsWindowChecks) {
  MainWindow& main = OpenPair("a\n", "a\n");
  const HWND before = main.View().Handle();
  Change(newPath, "a\nb\n", 1);

  // A window of another thread takes the activation, then the main window gets it back:
  // the system itself sends WM_ACTIVATEAPP. Other test programs share the display and may
  // take the activation in between, so the main window asks again until it has it.
  std::atomic<bool> finished = false;
  std::atomic<HWND> other = nullptr;
  std::thread otherThread([&] {
    const HWND created = CreateWindowExW(0, L"Static", L"Another program",
                                         WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                         nullptr, nullptr, nullptr);
    SetForegroundWindow(created);
    other = created;
    MSG message = {};
    while (!finished) {
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
      Sleep(10);
    }
    DestroyWindow(created);
  });
  for (int wait = 0; wait < 200 && other == nullptr; ++wait)
    PumpFor(10);
  PumpFor(200);
  for (int attempt = 0; attempt < 20 && main.View().Handle() == before; ++attempt) {
    SetForegroundWindow(main.hwnd);
    PumpFor(100);
  }
  finished = true;
  otherThread.join();

  EXPECT_NE(main.View().Handle(), before);
  EXPECT_EQ(Listing(), L"a\rb\r");
  EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(ReloadTest, OnlyTheProgramsActivationChecks) {
  MainWindow& main = OpenPair("a\n", "a\n");
  const HWND before = main.View().Handle();
  Change(newPath, "a\nb\n", 1);

  // The window activated within the program (a dialog closed), the program deactivated,
  // idle moments: no comparison.
  SendMessageW(main.hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
  SendMessageW(main.hwnd, WM_ACTIVATEAPP, FALSE, 0);
  DispatchWaitingMessages();
  main.OnIdle();
  EXPECT_EQ(main.View().Handle(), before);

  ActivateProgram();
  EXPECT_NE(main.View().Handle(), before);
  EXPECT_EQ(Listing(), L"a\rb\r");
}

TEST_F(ReloadTest, AFileThatKeepsChangingIsComparedOncePerActivation) {
  MainWindow& main = OpenPair("a\n", "a\n");
  const HWND before = main.View().Handle();
  Change(newPath, "a\n1\n", 1);
  // Activated twice before the check runs: one check. The queued messages one at a time
  // until the check has compared and its listing is there, then the file changes again
  // before the rest.
  SendMessageW(main.hwnd, WM_ACTIVATEAPP, TRUE, 0);
  SendMessageW(main.hwnd, WM_ACTIVATEAPP, TRUE, 0);
  MSG message = {};
  while (main.View().Handle() == before) {
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
      DispatchMessageW(&message);
    else if (main.Comparing())
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 1000, QS_ALLINPUT);
    else
      break;
  }
  EXPECT_EQ(Listing(), L"a\r1\r");
  const HWND compared = main.View().Handle();

  // Changed again after the comparison: nothing until the program is activated again.
  activationsReceived = 0;
  const HHOOK hook =
      SetWindowsHookExW(WH_CALLWNDPROC, &CountActivations, nullptr, GetCurrentThreadId());
  Change(newPath, "a\n12\n", 2);
  DispatchWaitingMessages();
  main.OnIdle();
  DispatchWaitingMessages();
  UnhookWindowsHookEx(hook);
  if (activationsReceived == 0) {
    EXPECT_EQ(main.View().Handle(), compared);
    EXPECT_EQ(Listing(), L"a\r1\r");
  } else { // another program's window gave the activation back meanwhile: compared again
    WaitForComparison();
    EXPECT_EQ(Listing(), L"a\r12\r");
  }

  ActivateProgram();
  EXPECT_EQ(Listing(), L"a\r12\r");
  EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(ReloadTest, AGoneFileKeepsTheListingAndIsNamedOnceUntilItComesBack) {
  MainWindow& main = OpenPair("one\ntwo\n", "one\nthree\n");
  const HWND before = main.View().Handle();
  const std::wstring listing = ViewText();
  const ChangeKindList kinds = main.View().lineKinds;
  ASSERT_TRUE(DeleteFileW(newPath.c_str()));

  ActivateProgram();
  EXPECT_EQ(main.View().Handle(), before);
  EXPECT_EQ(ViewText(), listing);
  EXPECT_EQ(main.View().lineKinds, kinds);
  ASSERT_EQ(messageBoxes.size(), 1u);
  EXPECT_EQ(messageBoxes[0].caption, L"Mirvo");
  EXPECT_EQ(messageBoxes[0].text,
            newPath + L"\n\nThis file no longer exists. The listing stays as it was compared.");
  EXPECT_EQ(messageBoxes[0].owner, main.hwnd);

  // Not again while it stays gone, even when the other file changes meanwhile.
  ActivateProgram();
  Change(oldPath, "one\ntwo\nfour\n", 1);
  ActivateProgram();
  EXPECT_EQ(messageBoxes.size(), 1u);
  EXPECT_EQ(main.View().Handle(), before);

  // Back again: compared, without a message.
  folder.Write("new.txt", "one\ntwo\nfour\nfive\n");
  ActivateProgram();
  EXPECT_NE(main.View().Handle(), before);
  EXPECT_EQ(Listing(), L"one\rtwo\rfour\rfive\r");
  EXPECT_EQ(main.View().lineKinds, Kinds({0, 0, 0, 1}));
  EXPECT_EQ(messageBoxes.size(), 1u);

  // Gone once more: said once more.
  ASSERT_TRUE(DeleteFileW(newPath.c_str()));
  ActivateProgram();
  EXPECT_EQ(messageBoxes.size(), 2u);
}

TEST_F(ReloadTest, BothFilesGoneAreNamedInOneMessage) {
  OpenPair("a\n", "b\n");
  ASSERT_TRUE(DeleteFileW(oldPath.c_str()));
  ASSERT_TRUE(DeleteFileW(newPath.c_str()));
  ActivateProgram();
  ASSERT_EQ(messageBoxes.size(), 1u);
  EXPECT_EQ(messageBoxes[0].text, oldPath + L"\n" + newPath +
                                      L"\n\nThese files no longer exist. The listing stays as "
                                      L"it was compared.");
  ActivateProgram();
  EXPECT_EQ(messageBoxes.size(), 1u);
}

TEST_F(ReloadTest, EveryComparisonRecordsTheFilesItRead) {
  MainWindow& main = OpenPair("a\n", "a\n");
  Change(newPath, "a\nb\n", 1);
  // Refresh has compared the changed file: the activation has nothing new to compare.
  Command(IDM_REFRESH);
  const HWND refreshed = main.View().Handle();
  ActivateProgram();
  EXPECT_EQ(main.View().Handle(), refreshed);
  EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(ReloadTest, NothingComparedNothingChecked) {
  MainWindow& main = Open();
  const HWND before = main.View().Handle();
  ActivateProgram();
  EXPECT_EQ(main.View().Handle(), before);
  EXPECT_TRUE(messageBoxes.empty());
}

} // namespace
} // namespace mirvo
