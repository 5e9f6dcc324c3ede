// The commands that open a dialog, and the settings file.

#include "app/MainWindow.h"

#include "dialogs/AboutDialog.h"
#include "dialogs/OpenFilesDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/RunDialog.h"
#include "settings/SettingsFile.h"
#include "text/TextConversion.h"
#include "view/MessageBoxes.h"

namespace mirvo {
namespace {

std::wstring SaveFailureText(const std::u16string& path, const std::u16string& reason) {
  return L"The settings could not be saved to\n" + ToWide(path) + L"\n\n" + ToWide(reason) +
         L"\n\nThey stay in effect until Mirvo is closed.";
}

// Why the values in effect did not come from the file, in one or two sentences.
std::wstring ReadFailureReason(const SettingsFileRead& read) {
  if (read.problem)
    return ToWide(DescribeSettingsProblem(*read.problem));
  return ToWide(read.reason);
}

std::wstring StartNoticeText(const std::u16string& path, const SettingsFileRead& read) {
  using Outcome = SettingsFileRead::Outcome;
  const bool someTaken = read.outcome == Outcome::NotUnderstood &&
                         read.problem->kind != SettingsProblem::Kind::LongLine;
  std::wstring text =
      (read.outcome == Outcome::NotUnderstood ? L"Mirvo did not understand its settings file\n"
                                              : L"Mirvo could not read its settings file\n") +
      ToWide(path) + L"\n\n" + ReadFailureReason(read) + L"\n\n" +
      (someTaken ? L"That setting has its built-in value; the others come from the file."
                 : L"Mirvo starts with its built-in font and colours.");
  if (read.KeepsFile())
    text += L" The file is left as it is: Mirvo asks before it saves the settings over it.";
  return text;
}

std::wstring ReplaceQuestionText(const std::u16string& path, const SettingsFileRead& read) {
  return L"The settings file\n" + ToWide(path) + L"\n\nwas not taken whole when Mirvo started: " +
         ReadFailureReason(read) +
         L"\n\nSave the settings in effect now over it? What the file holds now is lost. With "
         L"No, the file stays as it is and the settings stay in effect until Mirvo is closed.";
}

} // namespace

void MainWindow::AboutCommand() {
  AboutDialog about;
  about.owner = hwnd;
  RunModal(IDD_ABOUT, &AboutDialogProcedure, hwnd, &about);
}

void MainWindow::OpenCommand() {
  OpenFilesDialog open;
  open.owner = hwnd;
  open.oldPath = oldFilePath;
  open.newPath = newFilePath;
  if (RunModal(IDD_OPEN_FILES, &OpenFilesDialogProcedure, hwnd, &open) != IDOK)
    return;
  oldFilePath = open.oldPath;
  newFilePath = open.newPath;
  CompareAndGoToFirstChange();
}

void MainWindow::FindCommand() {
  if (findDialog.hwnd == nullptr) {
    // Unowned: it neither hides nor moves with the main window, and it is centred in the
    // work area of its monitor.
    findDialog.hwnd = CreateModeless(IDD_FIND, &FindDialogProcedure, findDialog.owner, &findDialog);
  }
  ShowWindow(findDialog.hwnd, SW_SHOW);
  resultView.StartSearchSeries();
  PresetFindText(resultView.SelectedText(), findDialog);
}

void MainWindow::FindNextCommand() {
  OnFindNext(findDialog.findText, findDialog.matchCase, findDialog.wholeWord, findDialog.searchUp);
}

void MainWindow::OptionsCommand() {
  OptionsDialog options;
  options.owner = hwnd;
  options.settings = settings;
  if (RunModal(IDD_OPTIONS, &OptionsDialogProcedure, hwnd, &options) != IDOK)
    return;

  settings = options.settings;
  CreateResultFont(ToWide(settings.fontFace), settings.fontSize);
  resultView.SetBackgroundColor(settings.backgroundColor);
  if (!oldFilePath.empty() && !newFilePath.empty()) {
    CompareAndGoToFirstChange();
  }
  // A file that was not taken at start is replaced only when the user says so; when the file
  // cannot be written the user is told why. Either way the values stay in effect for this
  // run and the old file stays as it was.
  SaveSettings();
}

std::u16string MainWindow::SettingsPath() const { return ToU16(exeDirectory) + SettingsFileName; }

void MainWindow::LoadSettings() {
  // The colours in effect stay for any colour line the file lacks; every value stays when
  // there is no file to read, when it cannot be read whole, and when a line is too long.
  settingsRead = ReadSettingsFile(SettingsPath(), settings, files);
}

void MainWindow::ShowSettingsNotice() {
  ShowMessageBox(hwnd, StartNoticeText(SettingsPath(), settingsRead), L"Mirvo",
                 MB_OK | MB_ICONWARNING);
}

bool MainWindow::SaveSettings() {
  const std::u16string path = SettingsPath();
  if (settingsRead.KeepsFile() &&
      ShowMessageBox(hwnd, ReplaceQuestionText(path, settingsRead), L"Mirvo",
                     MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
    return false;
  const WriteResult result = WriteSettingsFile(path, settings, files);
  if (!result) {
    ShowMessageBox(hwnd, SaveFailureText(path, result.reason), L"Mirvo", MB_OK | MB_ICONWARNING);
    return false;
  }
  settingsRead = SettingsFileRead{SettingsFileRead::Outcome::Read, {}, std::nullopt};
  return true;
}

} // namespace mirvo
