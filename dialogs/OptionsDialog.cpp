#include "dialogs/OptionsDialog.h"

#include "dialogs/ColorCombo.h"
#include "dialogs/DialogProcedure.h"
#include "dialogs/ReadItemText.h"
#include "resources/ResourceIds.h"
#include "settings/LeadingInteger.h"
#include "text/TextConversion.h"
#include "view/AppendRun.h"
#include "view/ListingPalette.h"
#include "view/ResultLogFont.h"
#include "view/RichEditCtrl.h"

#include <commdlg.h>
#include <richedit.h>

#include <array>
#include <utility>
#include <vector>

namespace mirvo {
namespace {

// The colour rows, in dialog order: combo, "Custom..." button, settings field.
struct ColorRow {
  int comboId;
  int customButtonId;
  Color Settings::*field;
};
constexpr std::array<ColorRow, 6> ColorRows = {{
    {IDC_ADDED_COLOR, IDC_ADDED_CUSTOM, &Settings::addedColor},
    {IDC_DELETED_COLOR, IDC_DELETED_CUSTOM, &Settings::deletedColor},
    {IDC_UNCHANGED_COLOR, IDC_UNCHANGED_CUSTOM, &Settings::unchangedColor},
    {IDC_BACKGROUND_COLOR, IDC_BACKGROUND_CUSTOM, &Settings::backgroundColor},
    {IDC_MOVED_OUT_COLOR, IDC_MOVED_OUT_CUSTOM, &Settings::movedOutColor},
    {IDC_MOVED_IN_COLOR, IDC_MOVED_IN_CUSTOM, &Settings::movedInColor},
}};

bool IsColorCombo(WPARAM controlId) {
  for (const ColorRow& row : ColorRows)
    if (controlId == static_cast<WPARAM>(row.comboId))
      return true;
  return false;
}

// The items of the "Files without a signature" list, in list order; each item's data is its
// encoding.
struct EncodingItem {
  TextEncoding encoding;
  const wchar_t* text;
};
constexpr std::array<EncodingItem, 3> EncodingItems = {{
    {TextEncoding::Latin1, L"One byte per character (ISO 8859-1)"},
    {TextEncoding::Utf8, L"UTF-8"},
    {TextEncoding::Auto, L"UTF-8 when the whole file is valid"},
}};

void FillEncodings(HWND combo) {
  for (const EncodingItem& item : EncodingItems) {
    const LRESULT index = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.text));
    if (index >= 0)
      SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(index),
                   static_cast<LPARAM>(item.encoding));
  }
}

// Selects the item whose data is encoding; an encoding the list lacks selects nothing.
void SelectEncoding(HWND combo, TextEncoding encoding) {
  const auto count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT index = 0; index < count; ++index) {
    if (SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0) ==
        static_cast<LRESULT>(encoding)) {
      SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
      return;
    }
  }
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

constexpr const wchar_t* FontSizes[] = {L"8", L"9", L"10", L"11", L"12", L"14", L"15", L"16"};

// EnumFontFamiliesExW callback: collects each face name once, whatever its type, pitch or
// character sets. lstrcmpW from the last name back, as fonts of one family come together.
int CALLBACK CollectFontFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM list) {
  auto& faces = *reinterpret_cast<std::vector<std::wstring>*>(list);
  for (auto face = faces.rbegin(); face != faces.rend(); ++face) {
    if (lstrcmpW(face->c_str(), font->lfFaceName) == 0)
      return 1;
  }
  faces.emplace_back(font->lfFaceName);
  return 1;
}

void FillFontFaces(HWND dialog) {
  std::vector<std::wstring> faces;
  LOGFONTW wanted = {};
  wanted.lfCharSet = DEFAULT_CHARSET;
  HDC context = GetDC(dialog);
  EnumFontFamiliesExW(context, &wanted, &CollectFontFace, reinterpret_cast<LPARAM>(&faces), 0);
  ReleaseDC(dialog, context);
  for (const std::wstring& face : faces) // the combo sorts them (CBS_SORT)
    SendDlgItemMessageW(dialog, IDC_FONT_FACE, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(face.c_str()));
}

// At CBN_SELCHANGE a drop-down combo's edit field still shows the previous text; it is
// set to the newly selected item here, so that reading the field gives the new choice.
void ShowSelectedItem(HWND dialog, int comboId) {
  HWND combo = GetDlgItem(dialog, comboId);
  const LRESULT selected = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (selected == CB_ERR)
    return;
  const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, selected, 0);
  if (length == CB_ERR)
    return;
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(combo, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(text.data()));
  SetWindowTextW(combo, text.c_str());
}

struct OptionsHandlers {
  using Record = OptionsDialog;

  static void Initialize(OptionsDialog& options) {
    HWND dialog = options.hwnd;
    for (const ColorRow& row : ColorRows)
      FillColorCombo(GetDlgItem(dialog, row.comboId));
    for (const ColorRow& row : ColorRows)
      SelectColor(GetDlgItem(dialog, row.comboId), options.settings.*row.field);
    FillEncodings(GetDlgItem(dialog, IDC_TEXT_ENCODING));
    SelectEncoding(GetDlgItem(dialog, IDC_TEXT_ENCODING), options.settings.encoding);
    CheckDlgButton(dialog, IDC_SHOW_MOVED_LINES,
                   options.settings.showMovedLines ? BST_CHECKED : BST_UNCHECKED);
    SetFocus(GetDlgItem(dialog, IDC_FONT_FACE));
    for (const wchar_t* size : FontSizes)
      SendDlgItemMessageW(dialog, IDC_FONT_SIZE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(size));
    FillFontFaces(dialog);
    // No font has a longer face name, and the settings file holds no longer one.
    SendDlgItemMessageW(dialog, IDC_FONT_FACE, CB_LIMITTEXT, MaximumFaceNameLength, 0);
    // Fills the edit fields only: a face that is not installed is shown all the same.
    const std::wstring face = ToWide(options.settings.fontFace);
    SetDlgItemTextW(dialog, IDC_FONT_FACE, face.c_str());
    SetDlgItemTextW(dialog, IDC_FONT_SIZE, std::to_wstring(options.settings.fontSize).c_str());
    CreateSampleFont(options, face, options.settings.fontSize);
    UpdateSample(options);
  }

  static void OnCommand(OptionsDialog& options, int controlId, int notification) {
    if (controlId == IDOK || controlId == IDCANCEL) {
      ReadControls(options);
      EndDialog(options.hwnd, controlId);
      return;
    }
    for (const ColorRow& row : ColorRows) {
      if (controlId == row.customButtonId) {
        COLORREF chosen = 0;
        if (PickCustomColor(options.hwnd, options.settings.*row.field, chosen) == IDOK) {
          SelectColor(GetDlgItem(options.hwnd, row.comboId), chosen);
          ReadControls(options);
          UpdateSample(options);
        }
        return;
      }
    }
    if (controlId == IDC_TEXT_ENCODING || controlId == IDC_SHOW_MOVED_LINES) {
      if (notification == CBN_SELCHANGE || notification == BN_CLICKED)
        ReadControls(options); // the sample does not show them
      return;
    }
    const bool isCombo = controlId == IDC_FONT_FACE || controlId == IDC_FONT_SIZE ||
                         IsColorCombo(static_cast<WPARAM>(controlId));
    if (isCombo && (notification == CBN_SELCHANGE || notification == CBN_EDITCHANGE)) {
      if (notification == CBN_SELCHANGE &&
          (controlId == IDC_FONT_FACE || controlId == IDC_FONT_SIZE))
        ShowSelectedItem(options.hwnd, controlId);
      ReadControls(options);
      CreateSampleFont(options, ToWide(options.settings.fontFace), options.settings.fontSize);
      UpdateSample(options);
    }
  }

  static INT_PTR OnMessage(OptionsDialog&, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_DRAWITEM)
      return FALSE;
    if (IsColorCombo(wParam))
      DrawColorItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
};

} // namespace

OptionsDialog::~OptionsDialog() {
  if (sampleFont != nullptr)
    DeleteObject(sampleFont);
}

INT_PTR CALLBACK OptionsDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return DialogProcedure<OptionsHandlers>(dialog, message, wParam, lParam);
}

void ReadControls(OptionsDialog& options) {
  std::wstring face;
  ReadItemText(options.hwnd, IDC_FONT_FACE, face);
  options.settings.fontFace = ToU16(face);
  std::wstring size;
  ReadItemText(options.hwnd, IDC_FONT_SIZE, size);
  options.settings.fontSize = ParseLeadingInteger(ToU16(size));
  for (const ColorRow& row : ColorRows) {
    HWND combo = GetDlgItem(options.hwnd, row.comboId);
    const LRESULT selected = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (selected != CB_ERR) // always selected once initialised; else the value stays
      options.settings.*row.field =
          static_cast<Color>(SendMessageW(combo, CB_GETITEMDATA, selected, 0));
  }
  options.settings.showMovedLines = IsDlgButtonChecked(options.hwnd, IDC_SHOW_MOVED_LINES) ==
                                    BST_CHECKED;
  HWND encodings = GetDlgItem(options.hwnd, IDC_TEXT_ENCODING);
  const LRESULT selected = SendMessageW(encodings, CB_GETCURSEL, 0, 0);
  if (selected != CB_ERR)
    options.settings.encoding =
        static_cast<TextEncoding>(SendMessageW(encodings, CB_GETITEMDATA, selected, 0));
}

void CreateSampleFont(OptionsDialog& options, const std::wstring& face, int pointSize) {
  if (options.sampleFont != nullptr)
    DeleteObject(options.sampleFont);
  options.sampleFont = nullptr;

  options.sampleLogFont = ResultLogFont(face, pointSize);
  options.sampleFont = CreateFontIndirectW(&options.sampleLogFont);
}

void UpdateSample(OptionsDialog& options) {
  HWND sample = GetDlgItem(options.hwnd, IDC_SAMPLE);
  const RichEditCtrl control(sample);
  const Settings& settings = options.settings;
  control.SetBackgroundColor(settings.backgroundColor);
  control.SetFont(options.sampleFont, true);
  // Empty, caret at 0. EM_REPLACESEL rather than WM_CLEAR: the control is read-only, and
  // read-only controls may refuse WM_CLEAR, which acts for the user.
  control.SetSelection(0, -1);
  control.ReplaceSelection(L"");
  // The listing's styles, shown as the result view shows them.
  const ListingPalette palette = {settings.addedColor, settings.deletedColor,
                                  settings.unchangedColor, settings.movedOutColor,
                                  settings.movedInColor};
  for (const auto& [text, style] :
       {std::pair{L"The ", RunStyle::Unchanged}, std::pair{L"deleted ", RunStyle::Deleted},
        std::pair{L"added ", RunStyle::Added}, std::pair{L"text", RunStyle::Unchanged}}) {
    const RunFormat format = palette.FormatOf(style);
    AppendRun(text, sample, format.color, format.bold, format.strikeOut);
  }
}

int PickCustomColor(HWND owner, COLORREF initial, COLORREF& chosen) {
  // The dialog's own custom colours start white at every call; nothing is remembered.
  std::array<COLORREF, 16> customColors;
  customColors.fill(0xFFFFFF);
  // The structure's full size on this platform (72 bytes on x64, 36 on x86).
  CHOOSECOLORW request = {};
  request.lStructSize = sizeof request;
  request.hwndOwner = owner;
  request.rgbResult = initial;
  request.lpCustColors = customColors.data();
  request.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (!ChooseColorW(&request))
    return IDCANCEL;
  chosen = request.rgbResult;
  return IDOK;
}

} // namespace mirvo
