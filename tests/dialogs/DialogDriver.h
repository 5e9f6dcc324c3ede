#pragma once
// Driving real dialogs from a test: scripts that run inside a modal dialog's own loop, and
// a message pump like the program's for the modeless one.

#include <windows.h>

#include <functional>
#include <string>

namespace mirvo::test {

using DialogScript = std::function<void(HWND dialog)>;

// Runs the dialog with RunModal and calls script from inside its modal loop once the
// dialog is bound and visible. The script answers the dialog (a click, a key, a command).
// A dialog still open ten seconds later is ended with -2, so a broken test cannot hang.
INT_PTR RunModalScripted(int templateId, DLGPROC procedure, HWND owner, void* record,
                         DialogScript script);

// Calls script from inside the next modal loop that shows a top-level dialog (class
// "#32770") owned by owner, such as a common dialog opened by the dialog under test.
void WhenDialogOpens(HWND owner, DialogScript script);

// Dispatches the thread's queued messages the way the program's loop does: the active
// dialog's IsDialogMessageW first.
void PumpMessages();

// Makes window the active window again. Other test programs share the display and may
// take the activation; a dialog that gets it back restores the focus it had.
void Activate(HWND window);

// Posts a key's down and up messages to window (which is given the focus) and pumps them
// when pump is set; in a modal loop the loop itself handles them. TranslateMessage makes
// the character of a letter key, in lower case (no Shift is down).
void PostKey(HWND window, UINT virtualKey, bool pump);

// Sets the text of a dialog's control as typing would arrive: the control sends EN_CHANGE.
void SetItemText(HWND dialog, int controlId, const std::wstring& text);

std::wstring ItemText(HWND dialog, int controlId);
std::wstring WindowText(HWND window);
std::wstring ClassOf(HWND window);

// The face and the height of the font a window was given with WM_SETFONT.
LOGFONTW FontOf(HWND window);

} // namespace mirvo::test
