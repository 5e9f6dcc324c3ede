// The compare run: one whole comparison of the two files into a new control, its slow part
// on the worker's thread.

#include "view/ResultView.h"

#include "listing/ComparisonProgress.h"
#include "text/MessageBoxText.h"
#include "text/TextConversion.h"
#include "view/AppendRun.h"
#include "view/MessageBoxes.h"
#include "view/StreamListing.h"
#include "view/TimingLineText.h"

#include <commctrl.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace mirvo {

namespace {

constexpr COLORREF timingColor = 0x00008000; // green, whatever the options say

void ShowFailureBox(HWND owner, const std::string& reason) {
  ShowMessageBox(owner,
                 reason.empty() ? std::wstring(L"The comparison failed.") : MessageBoxText(reason),
                 L"Error", MB_OK | MB_ICONWARNING);
}

} // namespace

void ResultView::CompareFiles(const std::wstring& oldFilePath, const std::wstring& newFilePath,
                              const ListingPalette& palette, HWND errorOwner, TextEncoding encoding,
                              bool showMovedLines) {
  ++runGeneration;
  pendingOutcome.reset();
  DropPendingListing();
  comparisonStart = std::chrono::steady_clock::now();
  comparisonMessageOwner = errorOwner;
  comparedFiles = {oldFilePath, newFilePath};
  ComparisonRequest request;
  try {
    request.oldPath = ToU16(oldFilePath);
    request.newPath = ToU16(newFilePath);
    request.encoding = encoding;
    request.palette = palette;
    request.showMovedLines = showMovedLines;
    // The new control gets the current one's font, so its default format is this one's.
    const ListingFont listingFont = ListingFontOf(control);
    request.faceName = listingFont.faceName;
    request.halfPoints = listingFont.halfPoints;
    worker.Start(std::move(request), parent);
  } catch (const std::exception& failure) {
    worker.Cancel();
    ForgetListing();
    ShowFailureBox(errorOwner, failure.what());
  }
  ShowCursorState();
}

void ResultView::CancelComparison() {
  ++runGeneration;
  worker.Cancel();
  pendingOutcome.reset();
  DropPendingListing();
  ShowCursorState();
}

ResultView::ComparisonEnd ResultView::OnComparisonOutcome(LPARAM lParam) {
  std::unique_ptr<ComparisonOutcome> outcome = worker.Take(lParam);
  if (outcome == nullptr)
    return ComparisonEnd::Superseded;
  pendingOutcome = std::move(outcome);
  if (streaming)
    return ComparisonEnd::Going; // the stream below ends the run after its last part
  return StreamQueuedParts();
}

ResultView::ComparisonEnd ResultView::StreamQueuedParts() {
  const unsigned generation = runGeneration;
  // The one failure guard of the window's part: nothing unwinds through the window
  // procedure.
  try {
    {
      // Wine's control takes about 1.5 s for 25 000 lines: the window answers meanwhile.
      streaming = true;
      struct StreamEnd {
        bool& flag;
        ~StreamEnd() { flag = false; }
      } streamEnd{streaming};
      constexpr auto dispatchInterval = std::chrono::milliseconds(30);
      auto lastDispatch = std::chrono::steady_clock::now();
      const std::function<void()> betweenReads = [&] {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastDispatch < dispatchInterval)
          return;
        lastDispatch = now;
        if (!DispatchDuringStream(generation))
          throw ComparisonCancelled();
      };
      // The parts wait in the queue until the listing is complete: the listing before stays
      // in its control, scrollable, meanwhile. The parts of a run that failed are of no use.
      while (pendingOutcome && !pendingOutcome->failed) {
        std::optional<RtfListingPart> part = worker.NextPart();
        if (!part)
          break;
        if (pendingControl == nullptr) {
          SetShownListingAside();
          // Hidden until it holds the whole listing, so it neither paints nor needs
          // WM_SETREDRAW.
          pendingControl = CreateControl(false);
          if (pendingControl == nullptr)
            throw std::runtime_error("The result view could not be created");
          const RichEditCtrl target(pendingControl);
          FitFormatRectToLines(target);
          pendingStream.emplace(target);
        }
        pendingStream->Add(*part, betweenReads);
        streamedParts.push_back(std::move(*part));
        if (partStreamed)
          partStreamed(partsStreamed);
        ++partsStreamed;
        if (runGeneration != generation)
          throw ComparisonCancelled();
      }
      if (pendingOutcome && !pendingOutcome->failed && pendingStream)
        FinishPendingListing(generation);
    }
    if (pendingOutcome)
      return EndRun(std::move(pendingOutcome));
    return ComparisonEnd::Going;
  } catch (const ComparisonCancelled&) {
    // A new run or a cancel came, or WM_QUIT, after which the run can no longer be shown.
    if (runGeneration == generation) {
      ++runGeneration;
      worker.Cancel();
      pendingOutcome.reset();
    }
    DropPendingListing();
    RestoreShownListing();
    ShowCursorState();
    // An outcome here is a later run's, taken by a modal loop run from the stream.
    if (pendingOutcome)
      return StreamQueuedParts();
    return ComparisonEnd::Superseded; // the view keeps what it shows
  } catch (const std::exception& failure) {
    ++runGeneration;
    worker.Cancel();
    pendingOutcome.reset();
    DropPendingListing();
    RestoreShownListing();
    ForgetListing();
    ShowFailureBox(comparisonMessageOwner, failure.what());
    return ComparisonEnd::Failed;
  }
}

void ResultView::FinishPendingListing(unsigned generation) {
  // Each step costs a large listing tens of milliseconds under Wine: the window answers
  // between them.
  const auto answer = [this, generation] {
    if (!DispatchDuringStream(generation))
      throw ComparisonCancelled();
  };
  answer();
  pendingStream->Finish(pendingOutcome->listing->ControlLength());
  answer();
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - comparisonStart);
  pendingTiming = TimingLineText(elapsed.count(), pendingOutcome->moveNote);
  AppendRun(pendingTiming.c_str(), pendingControl, timingColor, false, false);
  // The caret at the start, where the listing is shown from: placing it after the swap
  // would scroll the view back from the end.
  RichEditCtrl(pendingControl).SetSelection(0, 0);
  pendingStream.reset();
  answer();
}

ResultView::ComparisonEnd ResultView::EndRun(std::unique_ptr<ComparisonOutcome> outcome) {
  ShowCursorState();
  const HWND owner = comparisonMessageOwner;
  try {
    if (outcome->failed) {
      DropPendingListing();
      ForgetListing();
      ShowFailureBox(owner, outcome->failure);
      return ComparisonEnd::Failed;
    }
    if (pendingControl == nullptr || pendingStream)
      throw std::runtime_error("The listing did not reach the result view");
    ListingRows freshRows = std::move(outcome->listing->Rows());
    const std::size_t listingLength = outcome->listing->ControlLength();
    outcome->listing.reset();
    partsStreamed = 0;
    ReplaceControl(std::exchange(pendingControl, nullptr));
    DropShownListingPicture();
    shownListing = {std::move(streamedParts), listingLength, std::move(pendingTiming)};
    streamedParts.clear();
    rows = std::move(freshRows);
    ShowCursorState();
    lineKinds = std::move(outcome->lineKinds);
    changedRuns = std::move(outcome->changedRuns);
    movedEnds = MovedLineEnds(std::move(outcome->moves));
    listedFiles = comparedFiles;
    if (!outcome->approximations.empty()) {
      constexpr std::size_t MaxShown = 10;
      const std::string text = DescribeApproximations(outcome->approximations, MaxShown);
      ShowMessageBox(owner, MessageBoxText(text), L"Mirvo", MB_OK | MB_ICONINFORMATION);
    }
    if (std::string text = outcome->formDifferences; !text.empty()) {
      text[0] = static_cast<char>(text[0] - 'a' + 'A');
      ShowMessageBox(owner, MessageBoxText(text) + L".", L"Mirvo", MB_OK | MB_ICONINFORMATION);
    }
    return ComparisonEnd::Listed;
  } catch (const std::exception& failure) {
    DropPendingListing();
    RestoreShownListing();
    ForgetListing();
    ShowFailureBox(owner, failure.what());
    return ComparisonEnd::Failed;
  }
}

void ResultView::DropPendingListing() {
  if (streaming)
    return;
  pendingStream.reset();
  partsStreamed = 0;
  streamedParts.clear();
  if (pendingControl != nullptr)
    DestroyWindow(std::exchange(pendingControl, nullptr));
}

void ResultView::SetShownListingAside() {
  if (!control || shownListing.parts.empty())
    return;
  const HWND old = control.Handle();
  // The picture first: from here on the window shows it in the listing's place.
  RECT bounds = {};
  GetWindowRect(old, &bounds);
  const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
  const HDC screen = GetWindowDC(old);
  const HDC memory = CreateCompatibleDC(screen);
  HBITMAP image = CreateCompatibleBitmap(screen, width, height);
  const HGDIOBJ before = SelectObject(memory, image);
  BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
  SelectObject(memory, before);
  DeleteDC(memory);
  ReleaseDC(old, screen);
  picture = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_BITMAP, area.left,
                            area.top, width, height, parent, nullptr, GetModuleHandleW(nullptr),
                            nullptr);
  if (picture == nullptr) {
    DeleteObject(image);
    return; // the listing stays as it is, at the cost of a slower fill
  }
  pictureImage = image;
  SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image));
  // The wait cursor and Escape as over the control.
  // In the control's place in the z-order (which is also the tab order) once it is gone.
  SetWindowPos(picture, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowSubclass(picture, &ResultView::ControlProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
  const bool hadFocus = GetFocus() == old;
  shownListing.selection = control.GetSelection();
  SendMessageW(old, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&shownListing.scroll));
  if (hadFocus)
    SetFocus(picture);
  // Wine's heap walks a list of every free block that does not fit before it finds one that
  // does: a document laid out while another one is alive interleaves with its blocks, and
  // once that one is freed every later listing fills its holes, slower each time (a 8 000-line
  // listing took 1 s, then 10 s, then 27 s to go into the control). Freed first, the old
  // document leaves room in one piece.
  control = RichEditCtrl();
  DestroyWindow(old);
}

void ResultView::RestoreShownListing() {
  if (picture == nullptr || control)
    return;
  // The listing that was set aside goes into a control of its own again, as it was.
  const bool hadFocus = GetFocus() == picture;
  try {
    const HWND fresh = CreateControl(false);
    if (fresh == nullptr)
      throw std::runtime_error("The result view could not be created");
    const RichEditCtrl target(fresh);
    FitFormatRectToLines(target);
    ListingStream stream(target);
    for (const RtfListingPart& part : shownListing.parts)
      stream.Add(part);
    stream.Finish(shownListing.length);
    AppendRun(shownListing.timing.c_str(), fresh, timingColor, false, false);
    ReplaceControl(fresh);
    control.SetSelection(shownListing.selection);
    SendMessageW(fresh, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&shownListing.scroll));
  } catch (const std::exception&) {
    // No memory for the listing again: the view is empty, and says nothing it does not hold.
    shownListing = {};
    rows = {};
    ForgetListing();
    if (!control)
      control = RichEditCtrl(CreateControl(true));
  }
  if (hadFocus && control)
    SetFocus(control.Handle());
  DropShownListingPicture();
}

void ResultView::DropShownListingPicture() {
  if (picture != nullptr)
    DestroyWindow(std::exchange(picture, nullptr));
  if (pictureImage != nullptr)
    DeleteObject(std::exchange(pictureImage, nullptr));
}

void ResultView::ForgetListing() {
  lineKinds.clear();
  changedRuns.Clear();
  movedEnds = {};
  listedFiles.reset();
}

bool ResultView::DispatchDuringStream(unsigned streamGeneration) {
  // A slice of time at most: messages that keep coming (a fast timer, a window that is
  // painted again and again) must not hold the listing back.
  constexpr auto slice = std::chrono::milliseconds(15);
  const auto start = std::chrono::steady_clock::now();
  MSG message = {};
  while (runGeneration == streamGeneration && std::chrono::steady_clock::now() - start < slice &&
         PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    dispatchMessage(message);
  }
  return runGeneration == streamGeneration;
}

void ResultView::ShowCursorState() const {
  // The cursor changes at once when it is over the control, not at the next mouse move.
  POINT position = {};
  if (control && GetCursorPos(&position) && WindowFromPoint(position) == control.Handle())
    SendMessageW(control.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(control.Handle()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

LRESULT CALLBACK ResultView::ControlProcedure(HWND controlWindow, UINT message, WPARAM wParam,
                                              LPARAM lParam, UINT_PTR id, DWORD_PTR data) {
  const auto* view = reinterpret_cast<const ResultView*>(data);
  switch (message) {
  case WM_SETCURSOR:
    if (view->ComparisonRunning() && LOWORD(lParam) == HTCLIENT) {
      SetCursor(LoadCursorW(nullptr, IDC_WAIT));
      return TRUE;
    }
    break;
  case WM_KEYDOWN:
    // Escape cancels a run, as in a dialog; the parent says so.
    if (wParam == VK_ESCAPE && view->ComparisonRunning()) {
      SendMessageW(view->parent, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0),
                   reinterpret_cast<LPARAM>(controlWindow));
      return 0;
    }
    break;
  case WM_NCDESTROY: RemoveWindowSubclass(controlWindow, &ResultView::ControlProcedure, id); break;
  default: break;
  }
  return DefSubclassProc(controlWindow, message, wParam, lParam);
}

} // namespace mirvo
