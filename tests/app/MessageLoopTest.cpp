// The message loop's idle rule and its accelerators, on a real MainWindow.

#include "tests/app/MainWindowFixture.h"

#include "app/RunApplication.h"
#include "tests/view/RichEditFixture.h"
#include "view/AppendRun.h"

#include <richedit.h>

#include <thread>

namespace mirvo {
namespace {

using test::MainWindowTest;

TEST_F(MainWindowTest, MouseMovesPaintingAndTheSystemTimerCauseNoIdleCall) {
  MainWindow& main = Open();
  const HACCEL accelerators = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(109));
  // Drain what creating the window queued, so the loop starts from an empty queue.
  MSG pending = {};
  while (PeekMessageW(&pending, nullptr, 0, 0, PM_REMOVE))
    DispatchMessageW(&pending);

  // Each message arrives on its own, after the queue has run dry.
  const HWND target = main.hwnd;
  const DWORD loopThread = GetCurrentThreadId();
  std::thread poster([target, loopThread] {
    for (UINT message : {UINT{WM_MOUSEMOVE}, UINT{WM_NCMOUSEMOVE}, UINT{0x0118}, UINT{WM_MOUSEMOVE},
                         UINT{WM_NULL}}) {
      Sleep(150);
      PostMessageW(target, message, 0, 0);
    }
    Sleep(150);
    PostThreadMessageW(loopThread, WM_QUIT, 0, 0);
  });
  int idleCalls = 0;
  RunMessageLoop(main.hwnd, accelerators, [&] { ++idleCalls; });
  poster.join();
  // One call at the start and one after WM_NULL, which is like any other message.
  EXPECT_EQ(idleCalls, 2);
}

TEST_F(MainWindowTest, FunctionKeyReachesFindNextThroughTheAcceleratorTable) {
  MainWindow& main = Open();
  AppendRun(L"find abc here\n", main.View().Handle(), main.settings.unchangedColor, false, false);
  CHARRANGE start = {0, 0};
  SendMessageW(main.View().Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&start));
  main.findDialog.findText = L"abc";
  const HACCEL accelerators = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(109));

  PostMessageW(main.View().Handle(), WM_KEYDOWN, VK_F3, 0);
  PostMessageW(main.hwnd, WM_CLOSE, 0, 0);
  RunMessageLoop(main.hwnd, accelerators, [] {});
  const CHARRANGE found = test::SelectionOf(main.View().Handle());
  EXPECT_EQ(found.cpMin, 5);
  EXPECT_EQ(found.cpMax, 8);
}

} // namespace
} // namespace mirvo
