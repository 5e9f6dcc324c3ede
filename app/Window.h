#pragma once
// The window base of the main window: class registration, creation and the static window
// procedure that binds the object to its window and forwards every message to it.
//
// The pattern of Microsoft's Win32 samples (LearnWin32 "basewin.h"): the object arrives as
// the creation parameter at WM_NCCREATE and lives in the window's user data afterwards.

#include "view/FailureBox.h"

#include <windows.h>

#include <string>

namespace mirvo {

// Derived provides:
//   static constexpr char typeName[]  the class's own name, e.g. "MainWindow";
//   static constexpr int menuId, smallIconId  resources of the window class;
//   bool HandleMessage(UINT message, WPARAM, LPARAM, LRESULT& result)  the dispatcher.
template <class Derived>
class Window {
public:
  HWND hwnd = nullptr; // the top-level window; null until created

  // The class name is the run-time type name as a Microsoft compiler spells it ("class
  // MainWindow"); mingw's typeid names are mangled, so the text is built here.
  static std::wstring WindowClassName() {
    const std::string name = std::string("class ") + Derived::typeName; // ASCII
    return std::wstring(name.begin(), name.end());
  }

  // Registers the window class and creates the window with this object as creation
  // parameter; then shows it normally and paints it once.
  HWND Create(HINSTANCE instance, const wchar_t* caption) {
    const std::wstring className = WindowClassName();
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    windowClass.lpfnWndProc = &Window::WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(
        instance, MAKEINTRESOURCEW(Derived::smallIconId), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszMenuName = MAKEINTRESOURCEW(Derived::menuId);
    windowClass.lpszClassName = className.c_str();
    RegisterClassExW(&windowClass);

    hwnd = CreateWindowExW(0, className.c_str(), caption, WS_OVERLAPPEDWINDOW | WS_MAXIMIZE,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                           nullptr, instance, static_cast<Derived*>(this));
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    return hwnd;
  }

protected:
  Window() = default;
  // An object that goes before its window takes the window with it; the window no longer
  // reaches the object on the way (its procedure then finds no object in the user data).
  ~Window() {
    if (hwnd != nullptr) {
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      DestroyWindow(hwnd);
    }
  }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // A pointer needs the pointer-sized user data slot (GWLP_USERDATA): the 32-bit
  // GWL_USERDATA would cut it in half on x64. No exception leaves the procedure: one that
  // reaches it is shown in the "Error" box and the window goes on. At WM_NCDESTROY, the
  // last message, the object lets go of the window.
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
      return Dispatch(window, message, wParam, lParam);
    } catch (...) {
      ShowFailure(window);
      return 0;
    }
  }

private:
  static LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Derived* self = nullptr;
    if (message == WM_NCCREATE) {
      const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      self = static_cast<Derived*>(creation->lpCreateParams);
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
      if (self != nullptr)
        self->hwnd = window;
    } else {
      self = reinterpret_cast<Derived*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    }
    if (self == nullptr)
      return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      self->hwnd = nullptr;
      return DefWindowProcW(window, message, wParam, lParam);
    }
    LRESULT result = 0;
    if (self->HandleMessage(message, wParam, lParam, result))
      return result;
    return DefWindowProcW(window, message, wParam, lParam);
  }
};

} // namespace mirvo
