#pragma once
// Everything between the split command line and the end of the message loop.

#include <windows.h>

#include <functional>

namespace mirvo {

// Loads the RichEdit library, builds the main window with the two paths of the command line
// (arguments 1 and 2; with fewer the window opens empty), shows it maximised and runs the
// message loop. Returns the exit code.
int RunApplication(wchar_t** arguments, int argumentCount);

// The message loop with its idle rule: one idle call (the main window's OnIdle)
// each time the queue runs dry after a message other than painting, the system timer or
// mouse movement. Accelerators go to the main window first, then keyboard messages to the
// active dialog. Returns on WM_QUIT.
void RunMessageLoop(HWND mainWindow, HACCEL accelerators, const std::function<void()>& onIdle);
// What the loop does with one message: the accelerators, the active dialog, the window.
void DispatchLoopMessage(HWND mainWindow, HACCEL accelerators, MSG& message);

// The RichEdit 2.0 library from the system folder only: a DLL of that name planted beside
// the executable (a Downloads folder) must never be loaded.
HMODULE LoadRichEditLibrary();

} // namespace mirvo
