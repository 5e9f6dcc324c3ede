// The window side of the main window: construction, the dispatcher, the child windows,
// layout, painting, the result font and the compare run.

#include "app/MainWindow.h"

#include "app/PaintBuffer.h"
#include "app/RunApplication.h"
#include "text/TextConversion.h"
#include "view/StatusLineText.h"

#include <windowsx.h>

#include <optional>
#include <string>
#include <utility>

namespace mirvo {

namespace {

constexpr int headerHeight = 50; // the gradient band the buttons stand on

// Posted by WM_ACTIVATEAPP: the check of the files on disk runs once the activation is over,
// not inside it, since it may compare or open a message box.
constexpr UINT checkFilesMessage = WM_APP;
// Posted by a move of the view's selection: the status line follows once the moves that came
// together are done (a selection dragged with the mouse, a program stepping through the text).
constexpr UINT statusLineMessage = WM_APP + 3;
// Posted at creation when the settings file could not be taken: the box that says so opens
// once the window is there to own it.
constexpr UINT settingsNoticeMessage = WM_APP + 5;
// Posted when a listing has gone in: the caret and the view are placed on it once the window
// has answered the messages that came meanwhile (the swap of a large listing and its
// placement in one go would keep it from answering for longer).
constexpr UINT placeListingMessage = WM_APP + 6;

HWND CreateButton(HWND parent, const wchar_t* text, int id, int x, int y, int width, int height,
                  DWORD style, HFONT font) {
  HWND button = CreateWindowExW(0, L"Button", text, style | BS_PUSHBUTTON, x, y, width, height,
                                parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                GetModuleHandleW(nullptr), nullptr);
  SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return button;
}

} // namespace

MainWindow::MainWindow(std::wstring directory, FileSystem& fileSystem)
    : exeDirectory(std::move(directory)), files(fileSystem) {
  LoadSettings();
}

bool MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
  case WM_CREATE:
    OnCreate();
    result = 1;
    return true;
  case WM_SIZE:
    OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    result = 1;
    return true;
  case WM_ACTIVATE: // the default activation handling is not wanted
    result = 1;
    return true;
  case WM_ACTIVATEAPP:
    // The program's activation, sent to each of its top-level windows when the user comes
    // back from another program, also by the Find dialog. Not WM_ACTIVATE, which also comes
    // each time one of the program's own dialogs or message boxes closes: a comparison that
    // shows a message box would then compare again when it is closed.
    if (wParam != FALSE && !fileCheckPending)
      fileCheckPending = PostMessageW(hwnd, checkFilesMessage, 0, 0) != FALSE;
    result = 0;
    return true;
  case ResultView::comparisonOutcomeMessage:
    OnComparisonEnd(resultView.OnComparisonOutcome(lParam));
    result = 0;
    return true;
  case ResultView::comparisonProgressMessage:
    OnComparisonProgress(wParam, lParam);
    result = 0;
    return true;
  case placeListingMessage:
    if (std::exchange(listingPlacementPending, false))
      PlaceListing();
    result = 0;
    return true;
  case statusLineMessage:
    statusLinePosted = false;
    UpdateStatusLine();
    result = 0;
    return true;
  case settingsNoticeMessage:
    ShowSettingsNotice();
    result = 0;
    return true;
  case checkFilesMessage:
    fileCheckPending = false;
    CheckFilesOnDisk();
    result = 0;
    return true;
  case WM_DROPFILES:
    OnDropFiles(reinterpret_cast<HDROP>(wParam));
    result = 0;
    return true;
  case WM_PAINT:
    OnPaint();
    result = 1;
    return true;
  case WM_CLOSE:
    Exit();
    result = 1;
    return true;
  case WM_SETCURSOR:
    if (!menuTracking)
      return false;
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    result = 1;
    return true;
  case WM_GETMINMAXINFO: {
    auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
    limits->ptMinTrackSize = {500, 300};
    result = 0;
    return true;
  }
  case WM_NOTIFY:
    result = lParam != 0 ? OnResultViewMessage(reinterpret_cast<const NMHDR*>(lParam)) : 0;
    return true;
  case WM_COMMAND:
    if (LOWORD(wParam) == IDM_EXIT) {
      Exit();
    } else {
      OnCommand(LOWORD(wParam));
    }
    result = 1;
    return true;
  default: return false;
  }
}

void MainWindow::OnCreate() {
  findDialog.listener = this;
  CreateResultFont(ToWide(settings.fontFace), settings.fontSize);
  SetWindowTextW(hwnd, L"Mirvo");
  DragAcceptFiles(hwnd, TRUE); // sets WS_EX_ACCEPTFILES: files dropped come as WM_DROPFILES

  // First, so that the view's area leaves room for it.
  statusLine.Create(hwnd, IDC_STATUS_LINE);
  RECT client = {};
  GetClientRect(hwnd, &client);
  resultView.SetBackgroundColor(settings.backgroundColor);
  resultView.Create(hwnd, IDC_RESULT_VIEW, ResultViewArea(client.right, client.bottom));
  // While a listing goes into the view, messages are dispatched as the message loop does.
  const HACCEL accelerators =
      LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME));
  resultView.dispatchMessage = [this, accelerators](MSG& message) {
    DispatchLoopMessage(hwnd, accelerators, message);
  };

  // Kept for the life of the process, like the buttons that use it.
  static const HFONT buttonFont = CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                              DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                              DEFAULT_PITCH | FF_DONTCARE, L"Ms Shell Dlg 2");
  constexpr DWORD navigationStyle = WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_TABSTOP;
  firstButton = CreateButton(hwnd, L"|< First", IDC_FIRST_BUTTON, 12, 10, 88, 28, navigationStyle,
                             buttonFont);
  previousButton = CreateButton(hwnd, L"< Previous", IDC_PREVIOUS_BUTTON, 103, 10, 88, 28,
                                navigationStyle, buttonFont);
  nextButton =
      CreateButton(hwnd, L"Next >", IDC_NEXT_BUTTON, 194, 10, 88, 28, navigationStyle, buttonFont);
  lastButton =
      CreateButton(hwnd, L"Last >|", IDC_LAST_BUTTON, 285, 10, 88, 28, navigationStyle, buttonFont);
  exitButton = CreateButton(hwnd, L"Exit", IDC_EXIT_BUTTON, 473, 14, 79, 20,
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP, buttonFont);

  // The window is created maximised, then shown normal and maximised again, and under Wine
  // the X server's answers to these arrive later still: every size the view passes through
  // would lay the whole listing out once more (0.8 s for 30 000 lines under Wine). So the
  // first comparison waits for the first idle moment, when the window has its final size.
  firstComparisonPending = !oldFilePath.empty() && !newFilePath.empty();

  using Outcome = SettingsFileRead::Outcome;
  if (settingsRead.outcome != Outcome::Read && settingsRead.outcome != Outcome::Missing)
    PostMessageW(hwnd, settingsNoticeMessage, 0, 0);
}

void MainWindow::OnIdle() {
  if (firstComparisonPending) {
    firstComparisonPending = false;
    FirstComparison();
  }
  UpdateCommandStates();
}

void MainWindow::FirstComparison() {
  CompareFiles();
  afterComparison = AfterComparison::FirstComparison;
  SetFocus(resultView.Handle());
}

RECT MainWindow::ResultViewArea(int width, int height) const {
  return {5, headerHeight, width - 5, height - 5 - statusLine.Height()};
}

void MainWindow::OnSize(UINT sizeType, int width, int height) {
  if (sizeType == SIZE_MINIMIZED) {
    if (findDialog.hwnd != nullptr)
      ShowWindow(findDialog.hwnd, SW_HIDE);
    return;
  }
  MoveWindow(exitButton, width - 99, 10, 88, 28, TRUE);
  statusLine.Layout(width);
  resultView.Move(ResultViewArea(width, height));
}

void MainWindow::CompareFiles() {
  // Before the files are read: a change while they are read shows at the next activation.
  oldFileStamp = ReadFileStamp(oldFilePath);
  newFileStamp = ReadFileStamp(newFilePath);
  filesCompared = true;
  SetWindowTextW(hwnd, FilesTitle().c_str());
  afterComparison = AfterComparison::Stay;
  listingPlacementPending = false; // the listing shown is on its way out
  resultView.CompareFiles(oldFilePath, newFilePath,
                          {settings.addedColor, settings.deletedColor, settings.unchangedColor,
                           settings.movedOutColor, settings.movedInColor},
                          hwnd, settings.encoding, settings.showMovedLines);
  UpdateStatusLine(); // a run that could not start forgets the listing's files
  UpdateCommandStates();
}

void MainWindow::CompareAndGoToFirstChange() {
  CompareFiles();
  afterComparison = AfterComparison::FirstChange;
}

std::wstring MainWindow::FilesTitle() const { return L"Mirvo - " + newFilePath; }

void MainWindow::OnComparisonEnd(ResultView::ComparisonEnd end) {
  if (end == ResultView::ComparisonEnd::Superseded || end == ResultView::ComparisonEnd::Going)
    return;
  if (end == ResultView::ComparisonEnd::Listed && !listingPlacementPending &&
      PostMessageW(hwnd, placeListingMessage, 0, 0) != FALSE) {
    listingPlacementPending = true;
    return;
  }
  PlaceListing();
}

void MainWindow::PlaceListing() {
  SetWindowTextW(hwnd, FilesTitle().c_str());
  switch (std::exchange(afterComparison, AfterComparison::Stay)) {
  case AfterComparison::Stay: break;
  case AfterComparison::FirstChange: GoToFirstChange(); break;
  case AfterComparison::FirstComparison:
    SetFocus(resultView.Handle());
    resultView.Control().SetSelection(0, 0);
    GoToNextChange();
    break;
  }
  UpdateStatusLine();
  UpdateCommandStates();
}

void MainWindow::GoToFirstChange() {
  resultView.GoToFirstChange();
  UpdateStatusLine();
}

void MainWindow::GoToNextChange() {
  resultView.GoToNextChange();
  UpdateStatusLine();
}

void MainWindow::GoToPreviousChange() {
  resultView.GoToPreviousChange();
  UpdateStatusLine();
}

void MainWindow::GoToLastChange() {
  resultView.GoToLastChange();
  UpdateStatusLine();
}

void MainWindow::GoToOtherEnd(std::optional<std::size_t> line) {
  if (!resultView.GoToOtherEnd(line))
    MessageBeep(MB_OK); // not on a moved line
  UpdateStatusLine();
}

void MainWindow::PostStatusLineUpdate() {
  if (!statusLinePosted)
    statusLinePosted = PostMessageW(hwnd, statusLineMessage, 0, 0) != FALSE;
}

void MainWindow::UpdateStatusLine() {
  StatusLine::Texts texts;
  if (const std::optional<ResultView::ListedFiles>& listed = resultView.Listed()) {
    const std::optional<ListingPosition> position = resultView.SelectionPosition();
    texts[StatusLine::ChangePart] =
        ToWide(ChangeStatusText(position, resultView.lineKinds.ChangeCount()));
    texts[StatusLine::LinesPart] =
        ToWide(LineStatusText(position, resultView.movedEnds.Of(position)));
    texts[StatusLine::OldFilePart] = L"Old: " + listed->oldPath;
    texts[StatusLine::NewFilePart] = L"New: " + listed->newPath;
  }
  statusLine.Show(texts);
}

void MainWindow::OnComparisonProgress(WPARAM wParam, LPARAM lParam) {
  if (const std::optional<int> percent = resultView.ComparisonProgressOf(wParam, lParam))
    SetWindowTextW(
        hwnd, (FilesTitle() + L" - Comparing... " + std::to_wstring(*percent) + L" %").c_str());
}

void MainWindow::CancelComparison() {
  if (!resultView.ComparisonRunning())
    return;
  resultView.CancelComparison();
  afterComparison = AfterComparison::Stay;
  SetWindowTextW(
      hwnd, (FilesTitle() + L" - Comparison cancelled, the listing is the one before").c_str());
  UpdateCommandStates();
}

void MainWindow::Exit() {
  // The run's thread is not waited for: it stops at its next check, or with the process.
  resultView.CancelComparison();
  CloseWindow(hwnd);
  PostQuitMessage(0);
}

void MainWindow::OnFindNext(const std::wstring& searchText, bool matchCase, bool wholeWord,
                            bool searchUp) {
  resultView.FindNext(searchText, matchCase, wholeWord, searchUp, findDialog.hwnd);
  UpdateStatusLine();
}

void MainWindow::OnFindHidden() {
  // The view's window is of this thread: SetFocus activates the main window too.
  SetFocus(resultView.Handle());
}

void MainWindow::OnPaint() {
  PAINTSTRUCT paint = {};
  HDC paintContext = BeginPaint(hwnd, &paint);
  {
    PaintBuffer buffer(paintContext, paint.rcPaint);
    HDC context = buffer.Context();
    RECT client = {};
    GetClientRect(hwnd, &client);

    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF previous = SetBkColor(context, face);
    if (previous != CLR_INVALID) {
      ExtTextOutW(context, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
      SetBkColor(context, previous);
    }

    TRIVERTEX band[2] = {};
    band[0] = {client.left, client.top, 0xFF00, 0xFF00, 0xFF00, 0};
    band[1] = {client.right,
               headerHeight,
               static_cast<COLOR16>(GetRValue(face) << 8),
               static_cast<COLOR16>(GetGValue(face) << 8),
               static_cast<COLOR16>(GetBValue(face) << 8),
               0};
    GRADIENT_RECT rectangle = {0, 1};
    GradientFill(context, band, 2, &rectangle, 1, GRADIENT_FILL_RECT_V);
  }
  EndPaint(hwnd, &paint);
}

void MainWindow::CreateResultFont(const std::wstring& faceName, int pointSize) {
  resultView.SetFont(faceName, pointSize);
}

} // namespace mirvo
