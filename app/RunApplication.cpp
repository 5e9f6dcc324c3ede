/*
 * Prepares the main window from the split command line and then feeds it messages until WM_QUIT.
 * The window is a local of RunApplication and the idle callback holds a reference to it, so it has
 * to live until the loop returns.
 */
#include "app/RunApplication.h"

#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "dialogs/ActiveDialog.h"
#include "view/LoadSystemLibrary.h"

#include <string>

namespace mirvo {

namespace {

constexpr UINT systemTimerMessage = 0x0118;

// Messages that come by themselves on an idle window; they must not cause idle calls.
bool KeepsIdleState(UINT message) {
  return message == WM_PAINT || message == systemTimerMessage || message == WM_NCMOUSEMOVE ||
         message == WM_MOUSEMOVE;
}

} // namespace

HMODULE LoadRichEditLibrary() { return LoadSystemLibrary(L"RICHED20.DLL"); }

void RunMessageLoop(HWND mainWindow, HACCEL accelerators, const std::function<void()>& onIdle) {
  MSG message = {};
  // Starts true, so that the first time the queue is empty brings an idle call without waiting for
  // a message.
  bool idle = true;
  for (;;) {
    // PM_NOREMOVE leaves a waiting message for GetMessageW below. After the idle call the flag is
    // false, so the loop blocks there instead of spinning.
    if (idle && !PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
      onIdle();
      idle = false;
    }
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == -1)
      continue;
    if (got == 0)
      break;
    // A message taken as an accelerator or by the dialog must not be dispatched as well, or it
    // would act twice.
    if (!TranslateAcceleratorW(mainWindow, accelerators, &message)) {
      if (activeDialog == nullptr || !IsDialogMessageW(activeDialog, &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
    // A mouse move does not ask for an idle call, but it does not cancel one still due either.
    if (!KeepsIdleState(message.message))
      idle = true;
  }
}

int RunApplication(wchar_t** arguments, int argumentCount) {
  // Loading the library registers the RichEdit window classes, so it must come before windows that
  // use them are created.
  LoadRichEditLibrary();

  const HINSTANCE instance = GetModuleHandleW(nullptr);
  MainWindow window(ExecutableDirectory(argumentCount > 0 ? arguments[0] : L""));
  // The count includes the program name, so two paths make 3.
  if (argumentCount >= 3) {
    window.oldFilePath = arguments[1];
    window.newFilePath = arguments[2];
    ReplaceAll(window.newFilePath, L"\"", L"");
    ReplaceAll(window.oldFilePath, L"\"", L"");
  }

  const HACCEL accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME));
  window.Create(instance, L"Mirvo");
  ShowWindow(window.hwnd, SW_SHOWMAXIMIZED);
  RunMessageLoop(window.hwnd, accelerators, [&window] { window.OnIdle(); });
  return 0;
}

} // namespace mirvo
