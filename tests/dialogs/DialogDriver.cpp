/*
 * Lets a test act inside a dialog whose modal loop holds up the test's own code. Schedule starts a
 * thread timer and files a finder and a script under its id; whichever loop dispatches the
 * thread's messages then calls RunWhenReady, which runs the script once the finder returns a
 * visible window. RunModalScripted and WhenDialogOpens differ only in that finder. The pending
 * scripts and watchedDialog are shared by the calls without locking, so one thread has to do it
 * all.
 */
#include "tests/dialogs/DialogDriver.h"

#include "dialogs/ActiveDialog.h"
#include "dialogs/RunDialog.h"

#include <map>
#include <vector>

namespace mirvo::test {
namespace {

struct Pending {
  std::function<HWND()> find;
  DialogScript script;
};

std::map<UINT_PTR, Pending>& PendingScripts() {
  static std::map<UINT_PTR, Pending> pending;
  return pending;
}

void CALLBACK RunWhenReady(HWND, UINT, UINT_PTR timer, DWORD) {
  auto& pending = PendingScripts();
  auto entry = pending.find(timer);
  // A tick already on its way when its timer was killed finds no entry and is ignored.
  if (entry == pending.end())
    return;
  HWND dialog = entry->second.find();
  // Not ready yet: the timer keeps running and the next tick looks again.
  if (dialog == nullptr || !IsWindowVisible(dialog))
    return;
  // The timer and the entry go before the script runs, because a script may run a message loop of
  // its own and a further tick there would start it twice. The script is moved out first, as
  // erasing the entry destroys it.
  KillTimer(nullptr, timer);
  DialogScript script = std::move(entry->second.script);
  pending.erase(entry);
  script(dialog);
}

void Schedule(std::function<HWND()> find, DialogScript script) {
  // Without a window, SetTimer picks a new id for each call, which makes it usable as the key.
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, &RunWhenReady);
  PendingScripts()[timer] = {std::move(find), std::move(script)};
}

HWND watchedDialog = nullptr;

// Fires once, as it kills its own timer first. With watchedDialog null it does nothing more.
void CALLBACK EndStuckDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  if (watchedDialog != nullptr && IsWindow(watchedDialog))
    EndDialog(watchedDialog, -2);
}

} // namespace

INT_PTR RunModalScripted(int templateId, DLGPROC procedure, HWND owner, void* record,
                         DialogScript script) {
  // Every record begins with owner and hwnd.
  struct RecordStart {
    HWND owner;
    HWND hwnd;
  };
  auto* start = static_cast<RecordStart*>(record);
  // The record's hwnd is read again at each tick, since it stays null until the dialog procedure
  // binds it. The record must therefore outlive the dialog.
  Schedule([start] { return start->hwnd; },
           [script = std::move(script)](HWND dialog) {
             watchedDialog = dialog;
             SetTimer(nullptr, 0, 10000, &EndStuckDialog);
             script(dialog);
           });
  const INT_PTR result = RunModal(templateId, procedure, owner, record);
  watchedDialog = nullptr;
  return result;
}

void WhenDialogOpens(HWND owner, DialogScript script) {
  Schedule(
      [owner]() -> HWND {
        struct Search {
          HWND owner;
          HWND found = nullptr;
        } search{owner};
        // The callback captures nothing, as a Windows callback must, so the owner and the result
        // travel through the parameter.
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM parameter) -> BOOL {
              auto& s = *reinterpret_cast<Search*>(parameter);
              if (GetWindow(window, GW_OWNER) == s.owner && ClassOf(window) == L"#32770" &&
                  IsWindowVisible(window)) {
                s.found = window;
                // FALSE ends the enumeration, so the first match is the one used.
                return FALSE;
              }
              return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
      },
      std::move(script));
}

void PumpMessages() {
  MSG message = {};
  // PeekMessageW does not wait, so the function returns as soon as the queue is empty.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (activeDialog != nullptr && IsDialogMessageW(activeDialog, &message))
      continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void Activate(HWND window) {
  SetForegroundWindow(window);
  SetActiveWindow(window);
}

void PostKey(HWND window, UINT virtualKey, bool pump) {
  // Activation can move the focus, so it comes before SetFocus.
  Activate(GetAncestor(window, GA_ROOT));
  SetFocus(window);
  const UINT scanCode = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
  // The low word is the repeat count and the scan code starts at bit 16. Return, scan code 0x1C,
  // gives 0x001C0001 here and 0xC01C0001 for the release, whose two top bits mean "was down" and
  // "going up".
  PostMessageW(window, WM_KEYDOWN, virtualKey, 1 | (scanCode << 16));
  PostMessageW(window, WM_KEYUP, virtualKey, 1 | (scanCode << 16) | 0xC0000000u);
  if (pump)
    PumpMessages();
}

void SetItemText(HWND dialog, int controlId, const std::wstring& text) {
  SetDlgItemTextW(dialog, controlId, text.c_str());
}

std::wstring WindowText(HWND window) {
  // The reported length leaves out the terminator, hence one more. The resize then drops it and
  // any surplus, and gives an empty string if the call fails.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::wstring ItemText(HWND dialog, int controlId) {
  return WindowText(GetDlgItem(dialog, controlId));
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

LOGFONTW FontOf(HWND window) {
  LOGFONTW font = {};
  auto handle = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  // A window using the system font returns no handle; the result is then all zeros with an empty
  // face.
  if (handle != nullptr)
    GetObjectW(handle, sizeof font, &font);
  return font;
}

} // namespace mirvo::test
