// The compare run: one whole comparison of the two files into the result view.

#include "app/MainWindow.h"
#include "compare/CompareListing.h"
#include "view/AppendRun.h"
#include "view/MessageBoxes.h"
#include "view/ResultViewSink.h"

#include <chrono>
#include <exception>
#include <string>

namespace mirvo {

namespace {

constexpr COLORREF timingColor = 0x00008000; // green, whatever the options say

std::u16string ToU16(const std::wstring& text) { return {text.begin(), text.end()}; }

} // namespace

void MainWindow::CompareFiles() {
  SendMessageW(resultView, WM_SETREDRAW, FALSE, 0);
  SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  SetWindowTextW(hwnd, (L"Mirvo - " + newFilePath).c_str());

  // The one failure guard of a comparison: nothing unwinds through the window procedure.
  try {
    const auto start = std::chrono::steady_clock::now();
    const std::u16string oldPath = ToU16(oldFilePath);
    const std::u16string newPath = ToU16(newFilePath);
    lineKinds.clear();

    ResultViewSink sink(resultView);
    const ListingColors colors = {addedColor, deletedColor, unchangedColor};
    ChangeKindList kinds = CompareListing(oldPath, newPath, sink, colors);
    sink.Write();
    lineKinds.swap(kinds);

    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    const std::wstring timing = L"(" + std::to_wstring(elapsed.count()) + L" ms) \r\n";
    AppendRun(timing.c_str(), resultView, timingColor, false, false);
  } catch (const std::exception& failure) {
    ShowMessageBoxA(hwnd, failure.what(), "Error", MB_OK | MB_ICONWARNING);
  }

  SendMessageW(resultView, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(resultView, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

} // namespace mirvo
