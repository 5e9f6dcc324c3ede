#pragma once
// The Options dialog (template IDD_OPTIONS): the result view's font face and size and its
// four colours, with a live sample written the way the listing is, how files without a
// signature are read, and whether the listing shows moved lines, in two colours of their own.

#include "settings/Settings.h"

#include <windows.h>

#include <string>

namespace mirvo {

struct OptionsDialog {
  HWND owner = nullptr; // the main window
  HWND hwnd = nullptr;
  HFONT sampleFont = nullptr; // owned; null until first created
  LOGFONTW sampleLogFont = {};
  Settings settings; // what the dialog opens with and, at EndDialog, what it shows

  OptionsDialog() = default;
  ~OptionsDialog();
  OptionsDialog(const OptionsDialog&) = delete;
  OptionsDialog& operator=(const OptionsDialog&) = delete;
};

// The record's settings follow every change of the controls, so at EndDialog they are what
// the controls show.
INT_PTR CALLBACK OptionsDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Takes the ten settings from the controls: the face and size fields' texts (the size by
// _wtoi rules), each colour combo's selected item data, the encoding list's selected item
// data and the "Show moved lines" check box. A list with no item selected leaves its setting
// as it was.
void ReadControls(OptionsDialog& options);

// Replaces sampleFont with the face at pointSize, by the rule of the result font.
void CreateSampleFont(OptionsDialog& options, const std::wstring& face, int pointSize);

// Rewrites the sample: background, font, and "The deleted added text" in four runs.
void UpdateSample(OptionsDialog& options);

// The system colour dialog, opened full with initial selected. Gives IDOK and the chosen
// colour in chosen, or IDCANCEL.
int PickCustomColor(HWND owner, COLORREF initial, COLORREF& chosen);

} // namespace mirvo
