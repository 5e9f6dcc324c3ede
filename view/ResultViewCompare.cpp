// The compare run: one whole comparison of the two files into a new control.

#include "view/ResultView.h"

#include "listing/ListingWriter.h"
#include "text/FormDifferences.h"
#include "text/LoadLines.h"
#include "text/MessageBoxText.h"
#include "text/TextConversion.h"
#include "view/AppendRun.h"
#include "view/MessageBoxes.h"
#include "view/StreamListing.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace mirvo {

namespace {

constexpr COLORREF timingColor = 0x00008000; // green, whatever the options say

// A control that is destroyed unless it was handed on.
class PendingControl {
public:
  explicit PendingControl(HWND created) : handle(created) {}
  ~PendingControl() {
    if (handle != nullptr)
      DestroyWindow(handle);
  }
  PendingControl(const PendingControl&) = delete;
  PendingControl& operator=(const PendingControl&) = delete;
  HWND Get() const { return handle; }
  HWND Release() { return std::exchange(handle, nullptr); }

private:
  HWND handle;
};

} // namespace

void ResultView::CompareFiles(const std::wstring& oldFilePath, const std::wstring& newFilePath,
                              const ListingPalette& palette, HWND errorOwner,
                              TextEncoding encoding) {
  SetCursor(LoadCursorW(nullptr, IDC_WAIT));

  // The one failure guard of a comparison: nothing unwinds through the window procedure.
  try {
    const auto start = std::chrono::steady_clock::now();
    const std::u16string oldPath = ToU16(oldFilePath);
    const std::u16string newPath = ToU16(newFilePath);
    lineKinds.clear();
    // A file that cannot be read ends the run here, and the view keeps what it shows.
    const LoadedFiles files = LoadFiles(oldPath, newPath, {}, encoding);

    // Hidden until it holds the whole listing, so it neither paints nor needs WM_SETREDRAW.
    PendingControl fresh(CreateControl(false));
    if (fresh.Get() == nullptr)
      throw std::runtime_error("The result view could not be created");
    const RichEditCtrl target(fresh.Get());

    const ListingFont listingFont = ListingFontOf(target);
    RtfListing listing(listingFont.faceName, listingFont.halfPoints, palette);
    ApproximationList approximations;
    ChangeKindList kinds = WriteListing(files.oldLines, files.newLines, listing, &approximations);
    StreamListing(target, listing);

    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    const std::wstring timing = L"(" + std::to_wstring(elapsed.count()) + L" ms) \r\n";
    AppendRun(timing.c_str(), target.Handle(), timingColor, false, false);

    ReplaceControl(fresh.Release());
    lineKinds.swap(kinds);
    if (!approximations.empty()) {
      constexpr std::size_t MaxShown = 10;
      const std::string text = DescribeApproximations(approximations, MaxShown);
      ShowMessageBox(errorOwner, MessageBoxText(text), L"Mirvo",
                     MB_OK | MB_ICONINFORMATION);
    }
    // A listing without a change may still stand for files that differ.
    if (std::all_of(lineKinds.begin(), lineKinds.end(),
                    [](ChangeKind kind) { return kind == ChangeKind::Unchanged; })) {
      std::string text = DescribeFormDifferences(FormDifferences(files.oldLines, files.newLines));
      if (!text.empty()) {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
        ShowMessageBox(errorOwner, MessageBoxText(text) + L".", L"Mirvo",
                       MB_OK | MB_ICONINFORMATION);
      }
    }
  } catch (const std::exception& failure) {
    // The reason is UTF-8: it may hold the system's message and a path.
    ShowMessageBox(errorOwner, MessageBoxText(failure.what()), L"Error",
                   MB_OK | MB_ICONWARNING);
  }

  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

} // namespace mirvo
