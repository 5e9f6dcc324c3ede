/*
 * Opens the Options dialog on a settings record, works its controls with messages and posted keys,
 * and checks that the record and the RichEdit sample follow while the dialog is still open. The
 * layout and tab order are measured on the live window. The last part tests the colour combo
 * without the dialog: how a colour selects an item, and which pixels DrawColorItem paints into a
 * bitmap. Colours are COLORREF values, with blue in the high byte and red in the low one, so
 * 0xFF0000 is blue. The RichEdit library has to be loaded before a dialog is opened.
 */
#include "dialogs/OptionsDialog.h"

#include "dialogs/ColorCombo.h"
#include "dialogs/ColorTable.h"
#include "dialogs/RunDialog.h"
#include "resources/ResourceIds.h"
#include "text/TextConversion.h"
#include "view/ScreenResolution.h"

#include "tests/dialogs/DialogDriver.h"
#include "tests/view/RichEditFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <vector>

namespace mirvo {
namespace {

using namespace test;

// The rows that have a default in WithDefaults. The moved-line colours have controls of their own
// and are not walked with these.
constexpr int ColorCombos[] = {IDC_ADDED_COLOR, IDC_DELETED_COLOR, IDC_UNCHANGED_COLOR,
                               IDC_BACKGROUND_COLOR};

// Reads a combo's strings in list order. An owner-drawn combo needs CBS_HASSTRINGS for this, or
// the message returns item data instead of text. An empty list, or an error count of -1, gives an
// empty vector.
std::vector<std::wstring> ListOf(HWND combo) {
  std::vector<std::wstring> items;
  const auto count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // One character more than the length leaves room for the terminator that CB_GETLBTEXT writes;
    // it is cut off again below. "UTF-8" takes a buffer of 6 and ends with size 5.
    std::wstring text(static_cast<std::size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)) + 1,
                      L'\0');
    SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(text.size() - 1);
    items.push_back(text);
  }
  return items;
}

// Gives CB_ERR, which is -1, when no item is selected, as when an editable combo has text in its
// field alone.
int Selected(HWND dialog, int comboId) {
  return static_cast<int>(SendDlgItemMessageW(dialog, comboId, CB_GETCURSEL, 0, 0));
}

// The combo keeps an item's colour as its item data, so this reads the value itself and not a
// name.
COLORREF ItemColor(HWND dialog, int comboId, int item) {
  return static_cast<COLORREF>(SendDlgItemMessageW(dialog, comboId, CB_GETITEMDATA, item, 0));
}

// Goes from the selected index to its colour and from there to the name, so it proves the stored
// colour and not the list's string. A colour without a name of its own gives "Custom".
std::wstring SelectedName(HWND dialog, int comboId) {
  return ToWide(ColorName(ItemColor(dialog, comboId, Selected(dialog, comboId))));
}

// Changes the record it is given and returns the same one, so a test can fill it inside the call
// that opens the dialog and still inspect its own variable afterwards.
OptionsDialog& WithDefaults(OptionsDialog& options) {
  options.settings.fontFace = u"Courier New";
  options.settings.fontSize = 11;
  options.settings.addedColor = 0xFF0000;
  options.settings.deletedColor = 0x0000FF;
  options.settings.unchangedColor = 0x808080;
  options.settings.backgroundColor = 0xFFFFFF;
  return options;
}

std::set<std::wstring> InstalledFaces() {
  // A face is reported once for each character set it supports; the set reduces these to one
  // entry.
  std::set<std::wstring> faces;
  LOGFONTW wanted = {};
  // Together with the empty face name this asks for the fonts of every character set.
  wanted.lfCharSet = DEFAULT_CHARSET;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(
      screen, &wanted,
      [](const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM list) -> int {
        reinterpret_cast<std::set<std::wstring>*>(list)->insert(font->lfFaceName);
        // A nonzero result continues the enumeration; zero would stop it after the first font.
        return 1;
      },
      reinterpret_cast<LPARAM>(&faces), 0);
  ReleaseDC(nullptr, screen);
  return faces;
}

TEST(OptionsDialog, OpensWithTheCurrentValues) {
  OptionsDialog options;
  INT_PTR result = RunModalScripted(
      IDD_OPTIONS, &OptionsDialogProcedure, nullptr, &WithDefaults(options), [](HWND dialog) {
        EXPECT_EQ(WindowText(dialog), L"Options");
        Activate(dialog);
        // The focus sits in the edit inside the combo box, which is the combo's child window, not
        // in the combo itself.
        EXPECT_EQ(GetFocus(), GetWindow(GetDlgItem(dialog, IDC_FONT_FACE), GW_CHILD))
            << "the font field has the focus";
        EXPECT_EQ(ItemText(dialog, IDC_FONT_FACE), L"Courier New");
        EXPECT_EQ(ItemText(dialog, IDC_FONT_SIZE), L"11");
        // 11 is in the list too, but the size is put into the field as text without selecting the
        // item.
        EXPECT_EQ(Selected(dialog, IDC_FONT_SIZE), CB_ERR) << "the field only";
        EXPECT_EQ(SelectedName(dialog, IDC_ADDED_COLOR), L"Blue");
        EXPECT_EQ(SelectedName(dialog, IDC_DELETED_COLOR), L"Red");
        EXPECT_EQ(SelectedName(dialog, IDC_UNCHANGED_COLOR), L"Gray");
        EXPECT_EQ(SelectedName(dialog, IDC_BACKGROUND_COLOR), L"White");
        EXPECT_EQ(Selected(dialog, IDC_ADDED_COLOR), 3);

        const std::vector<std::wstring> sizes = ListOf(GetDlgItem(dialog, IDC_FONT_SIZE));
        // 13 is missing here, which the test of typed sizes makes use of.
        EXPECT_EQ(sizes, (std::vector<std::wstring>{L"8", L"9", L"10", L"11", L"12", L"14", L"15",
                                                    L"16"}));
        const std::vector<std::wstring> faces = ListOf(GetDlgItem(dialog, IDC_FONT_FACE));
        // Comparing sets ignores order and repeats, so the next two checks look for those in the
        // list itself.
        EXPECT_EQ(std::set<std::wstring>(faces.begin(), faces.end()), InstalledFaces());
        EXPECT_EQ(std::set<std::wstring>(faces.begin(), faces.end()).size(), faces.size())
            << "every face once";
        // Starting at 1 keeps i - 1 valid and skips an empty or one-item list. Equal neighbours
        // are allowed because the comparison ignores case.
        for (std::size_t i = 1; i < faces.size(); ++i)
          EXPECT_LE(lstrcmpiW(faces[i - 1].c_str(), faces[i].c_str()), 0) << "alphabetical";

        for (int combo : ColorCombos) {
          HWND control = GetDlgItem(dialog, combo);
          // The named colours have the indexes 0 to 15 and the custom item has 16.
          EXPECT_EQ(SendMessageW(control, CB_GETCOUNT, 0, 0), 17);
          EXPECT_TRUE(GetWindowLongPtrW(control, GWL_STYLE) & CBS_OWNERDRAWFIXED);
          for (int item = 0; item < 17; ++item)
            EXPECT_EQ(ItemColor(dialog, combo, item), ColorTable[item].color);
          EXPECT_EQ(ListOf(control)[0], L"teste");
        }
        // PostKey's last argument is false in the places where the key closes the dialog.
        PostKey(GetDlgItem(dialog, IDCANCEL), VK_ESCAPE, false);
      });
  EXPECT_EQ(result, IDCANCEL);
}

TEST(OptionsDialog, TheSampleShowsTheFourRuns) {
  OptionsDialog options;
  WithDefaults(options);
  options.settings.fontFace = u"Arial";
  options.settings.fontSize = 15;
  // Not one of the table's colours, so it has to land in the custom item.
  options.settings.backgroundColor = 0x123456;
  RunModalScripted(IDD_OPTIONS, &OptionsDialogProcedure, nullptr, &options, [&](HWND dialog) {
    EXPECT_EQ(SelectedName(dialog, IDC_BACKGROUND_COLOR), L"Custom");
    EXPECT_EQ(Selected(dialog, IDC_BACKGROUND_COLOR), 16);
    // Each combo has a custom item of its own; setting the background's must not change the
    // starting colour 0x688C25 in another row.
    EXPECT_EQ(ItemColor(dialog, IDC_ADDED_COLOR, 16), 0x688C25u) << "the other rows keep theirs";

    HWND sample = GetDlgItem(dialog, IDC_SAMPLE);
    // Twice, to see that the sample is rewritten, not appended to.
    UpdateSample(options);
    UpdateSample(options);
    EXPECT_EQ(TextOf(sample).substr(0, 22), L"The deleted added text");
    EXPECT_EQ(TextOf(sample).size(), 22u) << "rewritten, not appended to";
    struct Run {
      LONG at;
      COLORREF color;
      bool bold, struckOut;
    };
    // The start of each run in "The deleted added text": "The " takes 0 to 3, "deleted " 4 to 11,
    // "added " 12 to 17 and "text" 18 to 21, which makes the 22 characters checked above.
    const Run runs[] = {{0, 0x808080, false, false},
                        {4, 0x0000FF, false, true},
                        {12, 0xFF0000, true, false},
                        {18, 0x808080, false, false}};
    for (const Run& run : runs) {
      CHARFORMATW format = FormatAt(sample, run.at);
      EXPECT_EQ(format.crTextColor, run.color) << run.at;
      EXPECT_EQ((format.dwEffects & CFE_BOLD) != 0, run.bold) << run.at;
      EXPECT_EQ((format.dwEffects & CFE_STRIKEOUT) != 0, run.struckOut) << run.at;
      EXPECT_STREQ(format.szFaceName, L"Arial") << run.at;
      // RichEdit measures height in twips, 20 to a point, so 15 points are 300.
      EXPECT_EQ(format.yHeight, 15 * 20) << run.at;
    }
    // A negative height asks for the character height without the internal leading. At 96 pixels
    // per inch, 15 points give -20.
    EXPECT_EQ(options.sampleLogFont.lfHeight,
              -MulDiv(15, GetScreenResolution().pixelsPerInchY, 72));
    EXPECT_EQ(options.sampleLogFont.lfPitchAndFamily, FIXED_PITCH | FF_MODERN);
    SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  });
}

TEST(OptionsDialog, TypedSizesAndChosenFacesRebuildTheSample) {
  OptionsDialog options;
  RunModalScripted(
      IDD_OPTIONS, &OptionsDialogProcedure, nullptr, &WithDefaults(options), [&](HWND dialog) {
        HWND sample = GetDlgItem(dialog, IDC_SAMPLE);
        // Keys have to go to the edit inside the combo, since that is the window that takes
        // typing.
        HWND sizeField = GetWindow(GetDlgItem(dialog, IDC_FONT_SIZE), GW_CHILD);
        // Selects the whole "11", so the first key replaces it. Otherwise the digits would be
        // added to the old size.
        SendMessageW(sizeField, EM_SETSEL, 0, -1);
        PostKey(sizeField, '1', true);
        EXPECT_EQ(options.settings.fontSize, 1) << "every keystroke";
        PostKey(sizeField, '3', true);
        EXPECT_EQ(options.settings.fontSize, 13) << "a size the list does not offer";
        const int pixelsPerInch = GetScreenResolution().pixelsPerInchY;
        EXPECT_EQ(options.sampleLogFont.lfHeight, -MulDiv(13, pixelsPerInch, 72));
        // The control keeps the height in twips of the font's whole pixels.
        EXPECT_EQ(FormatAt(sample, 0).yHeight,
                  MulDiv(-options.sampleLogFont.lfHeight, 1440, pixelsPerInch));

        HWND faces = GetDlgItem(dialog, IDC_FONT_FACE);
        const std::vector<std::wstring> list = ListOf(faces);
        ASSERT_FALSE(list.empty());
        // Takes a face other than the current one where the list offers it, so that a change can
        // be seen.
        const std::size_t index = list.front() == L"Courier New" ? list.size() - 1 : 0;
        const std::wstring chosen = list[index];
        // CB_SETCURSEL does not notify the parent, so the test sends the notification a user's
        // choice would cause. The selection is set first because the dialog reads it when the
        // notification arrives.
        SendMessageW(faces, CB_SETCURSEL, index, 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_FONT_FACE, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(faces));
        EXPECT_EQ(ToWide(options.settings.fontFace), chosen);
        // lfFaceName has 32 characters including the terminator, so at most 31 of a longer name
        // fit.
        EXPECT_EQ(std::wstring(options.sampleLogFont.lfFaceName), chosen.substr(0, 31));

        // A colour chosen in the list.
        SendDlgItemMessageW(dialog, IDC_DELETED_COLOR, CB_SETCURSEL, 13, 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_DELETED_COLOR, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_DELETED_COLOR)));
        EXPECT_EQ(options.settings.deletedColor, 0x008000u);
        // Position 4 is the start of the deleted run, the one this colour applies to.
        EXPECT_EQ(FormatAt(sample, 4).crTextColor, 0x008000u);
        SendDlgItemMessageW(dialog, IDOK, BM_CLICK, 0, 0);
      });
  EXPECT_EQ(options.settings.fontSize, 13);
  EXPECT_EQ(options.settings.deletedColor, 0x008000u);
}

TEST(OptionsDialog, TheFaceFieldTakesNoLongerNameThanAFontHas) {
  OptionsDialog options;
  RunModalScripted(
      IDD_OPTIONS, &OptionsDialogProcedure, nullptr, &WithDefaults(options), [&](HWND dialog) {
        HWND faceField = GetWindow(GetDlgItem(dialog, IDC_FONT_FACE), GW_CHILD);
        // With the text selected, the first key replaces the old name and the count starts at
        // zero.
        SendMessageW(faceField, EM_SETSEL, 0, -1);
        // "i", narrow enough that the field's width, which also ends typing, is not the limit.
        for (std::size_t key = 0; key < MaximumFaceNameLength + 9; ++key)
          PostKey(faceField, 'I', true);
        const std::wstring typed = ItemText(dialog, IDC_FONT_FACE);
        EXPECT_EQ(typed.size(), MaximumFaceNameLength) << std::string(typed.begin(), typed.end());
        // The limit has to hold in the record as well as in the field, since the record is updated
        // while typing.
        EXPECT_EQ(options.settings.fontFace.size(), MaximumFaceNameLength);
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
      });
}

TEST(OptionsDialog, AnArrowKeyInTheFaceFieldMovesTheSampleToTheShownFace) {
  OptionsDialog options;
  RunModalScripted(
      IDD_OPTIONS, &OptionsDialogProcedure, nullptr, &WithDefaults(options), [&](HWND dialog) {
        HWND faces = GetDlgItem(dialog, IDC_FONT_FACE);
        ASSERT_GE(SendMessageW(faces, CB_GETCOUNT, 0, 0), 2);
        // This moves the selection without a notification, so the record still has its old face
        // until the first arrow key.
        SendMessageW(faces, CB_SETCURSEL, 0, 0);
        HWND field = GetWindow(faces, GW_CHILD);
        for (int step = 0; step < 2; ++step) {
          PostKey(field, VK_DOWN, true);
          // A combo box sends CBN_SELCHANGE before its field shows the new item. A handler that
          // read the field at that moment would store the previous face, so the record is compared
          // with the text shown after the key.
          const std::wstring shown = ItemText(dialog, IDC_FONT_FACE);
          EXPECT_EQ(ListOf(faces)[static_cast<std::size_t>(step + 1)], shown);
          EXPECT_EQ(ToWide(options.settings.fontFace), shown)
              << "the new selection, not the one before";
          EXPECT_EQ(std::wstring(options.sampleLogFont.lfFaceName), shown.substr(0, 31));
        }
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
      });
}

// The "Files without a signature" list's items, in list order.
struct EncodingItem {
  TextEncoding encoding;
  const wchar_t* text;
};
// The position here is the expected list index, so the order matters: the tests step through it
// with the arrow keys and select index 1 for UTF-8.
constexpr EncodingItem EncodingItems[] = {
    {TextEncoding::Latin1, L"One byte per character (ISO 8859-1)"},
    {TextEncoding::Utf8, L"UTF-8"},
    {TextEncoding::Auto, L"UTF-8 when the whole file is valid"},
};

// The encoding of the list's selected item, read from the control itself.
std::optional<TextEncoding> ShownEncoding(HWND dialog) {
  const int selected = Selected(dialog, IDC_TEXT_ENCODING);
  // Without this check, the error value would be cast to an encoding and could not be told from a
  // real one.
  if (selected == CB_ERR)
    return std::nullopt;
  return static_cast<TextEncoding>(
      SendDlgItemMessageW(dialog, IDC_TEXT_ENCODING, CB_GETITEMDATA, selected, 0));
}

TEST(OptionsDialog, TheEncodingListShowsTheCurrentEncoding) {
  for (const EncodingItem& current : EncodingItems) {
    SCOPED_TRACE(static_cast<int>(current.encoding));
    OptionsDialog options;
    // WithDefaults returns the record itself, so the assignment goes into options and not into a
    // copy.
    WithDefaults(options).settings.encoding = current.encoding;
    const INT_PTR result =
        RunModalScripted(IDD_OPTIONS, &OptionsDialogProcedure, nullptr, &options, [&](HWND dialog) {
          HWND list = GetDlgItem(dialog, IDC_TEXT_ENCODING);
          ASSERT_NE(list, nullptr);
          EXPECT_EQ(ClassOf(list), L"ComboBox");
          // The combo type is a two-bit number: 1 is simple, 2 drop-down and 3 drop-down list.
          // Testing a single bit would also accept one of the other types.
          EXPECT_EQ(GetWindowLongPtrW(list, GWL_STYLE) & 3, CBS_DROPDOWNLIST)
              << "a list to choose from, no field to type in";
          EXPECT_TRUE(GetWindowLongPtrW(list, GWL_STYLE) & WS_TABSTOP);
          std::vector<std::wstring> texts;
          for (const EncodingItem& item : EncodingItems)
            texts.emplace_back(item.text);
          EXPECT_EQ(ListOf(list), texts);
          // The item data is checked apart from the texts, because the dialog could show the right
          // words and store the wrong encoding.
          for (int item = 0; item < 3; ++item)
            EXPECT_EQ(static_cast<TextEncoding>(SendMessageW(list, CB_GETITEMDATA, item, 0)),
                      EncodingItems[item].encoding)
                << item;
          EXPECT_EQ(ShownEncoding(dialog), current.encoding);
          EXPECT_EQ(WindowText(list), current.text) << "the closed list shows the choice";
          SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
    EXPECT_EQ(result, IDCANCEL);
    // Opening and cancelling without a choice must leave the encoding as it was.
    EXPECT_EQ(options.settings.encoding, current.encoding);
  }
}

TEST(OptionsDialog, AnEncodingChosenWithTheKeysIsTakenAtOk) {
  OptionsDialog options;
  WithDefaults(options).settings.encoding = TextEncoding::Latin1;
  const INT_PTR result =
      RunModalScripted(IDD_OPTIONS, &OptionsDialogProcedure, nullptr, &options, [&](HWND dialog) {
        HWND list = GetDlgItem(dialog, IDC_TEXT_ENCODING);
        // Down on the closed list moves the selection by one and notifies the dialog, so the
        // record changes before OK.
        PostKey(list, VK_DOWN, true);
        EXPECT_EQ(ShownEncoding(dialog), TextEncoding::Utf8);
        EXPECT_EQ(options.settings.encoding, TextEncoding::Utf8) << "the record follows the list";
        PostKey(list, VK_DOWN, true);
        EXPECT_EQ(ShownEncoding(dialog), TextEncoding::Auto);
        EXPECT_EQ(options.settings.encoding, TextEncoding::Auto);
        // A third press checks that the selection stays at the end and does not wrap round to the
        // first item.
        PostKey(list, VK_DOWN, true);
        EXPECT_EQ(ShownEncoding(dialog), TextEncoding::Auto) << "the last item";
        EXPECT_EQ(options.settings.fontSize, 11) << "the other settings stay";
        EXPECT_EQ(options.settings.addedColor, 0xFF0000u);
        SendDlgItemMessageW(dialog, IDOK, BM_CLICK, 0, 0);
      });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(options.settings.encoding, TextEncoding::Auto);

  // And back to the first item, which is the default.
  const INT_PTR again =
      RunModalScripted(IDD_OPTIONS, &OptionsDialogProcedure, nullptr, &options, [&](HWND dialog) {
        EXPECT_EQ(ShownEncoding(dialog), TextEncoding::Auto);
        PostKey(GetDlgItem(dialog, IDC_TEXT_ENCODING), VK_HOME, true);
        EXPECT_EQ(ShownEncoding(dialog), TextEncoding::Latin1);
        PostKey(GetDlgItem(dialog, IDC_TEXT_ENCODING), VK_RETURN, false); // the default button
      });
  EXPECT_EQ(again, IDOK);
  EXPECT_EQ(options.settings.encoding, TextEncoding::Latin1);
}

TEST(OptionsDialog, AnEncodingChosenFromTheListIsTakenAtOk) {
  OptionsDialog options;
  WithDefaults(options).settings.encoding = TextEncoding::Auto;
  const INT_PTR result =
      RunModalScripted(IDD_OPTIONS, &OptionsDialogProcedure, nullptr, &options, [&](HWND dialog) {
        HWND list = GetDlgItem(dialog, IDC_TEXT_ENCODING);
        // Index 1 is UTF-8. As with the faces, the selection comes first and the notification is
        // sent by hand.
        SendMessageW(list, CB_SETCURSEL, 1, 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_TEXT_ENCODING, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
        EXPECT_EQ(options.settings.encoding, TextEncoding::Utf8);
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
      });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(options.settings.encoding, TextEncoding::Utf8);
}

TEST(OptionsDialog, EscapeAfterChoosingAnEncodingCancels) {
  OptionsDialog options;
  WithDefaults(options).settings.encoding = TextEncoding::Utf8;
  const INT_PTR result =
      RunModalScripted(IDD_OPTIONS, &OptionsDialogProcedure, nullptr, &options, [&](HWND dialog) {
        HWND list = GetDlgItem(dialog, IDC_TEXT_ENCODING);
        // Up moves from UTF-8 at index 1 to Latin1 at index 0.
        PostKey(list, VK_UP, true);
        EXPECT_EQ(ShownEncoding(dialog), TextEncoding::Latin1);
        PostKey(list, VK_ESCAPE, false);
      });
  // Only the result is checked. The record follows the list while the dialog is open, so a caller
  // has to take its values on IDOK alone.
  EXPECT_EQ(result, IDCANCEL) << "the caller keeps its settings";
}

// A control's rectangle in the dialog's client coordinates.
RECT RectOf(HWND dialog, HWND control) {
  RECT rect = {};
  GetWindowRect(control, &rect);
  // A RECT is treated as two points, top left and bottom right, and both are moved from screen to
  // client coordinates.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// The child of dialog with that class and text.
HWND ChildWithText(HWND dialog, const wchar_t* className, const wchar_t* text) {
  // Looks at direct children in their stacking order and returns the first match, or null. It
  // serves for labels and group boxes, which share the ID -1 and cannot be found with GetDlgItem.
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (ClassOf(child) == className && WindowText(child) == text)
      return child;
  return nullptr;
}

// The width of text in the window's own font.
int TextWidth(HWND window, const std::wstring& text) {
  HDC context = GetDC(window);
  // Measuring needs the control's own font: a fresh device context has the system font, which
  // gives other widths.
  const HGDIOBJ previous =
      SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
  SIZE size = {};
  GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &size);
  // The old font goes back before the context is released, so the control's font is no longer
  // selected in it.
  SelectObject(context, previous);
  ReleaseDC(window, context);
  return size.cx;
}

// Touching edges count as inside, so a control may reach exactly to its group's border.
bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

TEST(OptionsDialog, TheEncodingListSitsBelowTheColoursInTheTextGroup) {
  OptionsDialog options;
  RunModalScripted(
      IDD_OPTIONS, &OptionsDialogProcedure, nullptr, &WithDefaults(options), [&](HWND dialog) {
        HWND list = GetDlgItem(dialog, IDC_TEXT_ENCODING);
        HWND label = ChildWithText(dialog, L"Static", L"Files without a signature:");
        HWND textGroup = ChildWithText(dialog, L"Button", L"Text options");
        HWND sampleGroup = ChildWithText(dialog, L"Button", L"Sample");
        ASSERT_NE(label, nullptr);
        ASSERT_NE(textGroup, nullptr);
        ASSERT_NE(sampleGroup, nullptr);
        RECT client = {};
        GetClientRect(dialog, &client);
        const RECT listRect = RectOf(dialog, list);
        const RECT labelRect = RectOf(dialog, label);
        const RECT textRect = RectOf(dialog, textGroup);
        const RECT sampleRect = RectOf(dialog, sampleGroup);
        const RECT background = RectOf(dialog, GetDlgItem(dialog, IDC_BACKGROUND_COLOR));
        const RECT backgroundCustom = RectOf(dialog, GetDlgItem(dialog, IDC_BACKGROUND_CUSTOM));
        const RECT fontFace = RectOf(dialog, GetDlgItem(dialog, IDC_FONT_FACE));
        const RECT fontSize = RectOf(dialog, GetDlgItem(dialog, IDC_FONT_SIZE));
        const RECT ok = RectOf(dialog, GetDlgItem(dialog, IDOK));
        const RECT cancel = RectOf(dialog, GetDlgItem(dialog, IDCANCEL));

        // The closed list and its label inside the group, below the last colour row.
        COMBOBOXINFO info{};
        // GetComboBoxInfo fails unless the size is set first.
        info.cbSize = sizeof info;
        ASSERT_TRUE(GetComboBoxInfo(list, &info));
        EXPECT_TRUE(Inside(listRect, textRect));
        EXPECT_TRUE(Inside(labelRect, textRect));
        // The later of the two bottoms, because the combo and its button need not be equally high.
        EXPECT_GE(labelRect.top, std::max(background.bottom, backgroundCustom.bottom));
        EXPECT_GE(listRect.top, labelRect.bottom);
        // Aligned with the font row, as wide as the group's rows.
        EXPECT_EQ(listRect.left, fontFace.left);
        EXPECT_EQ(listRect.right, fontSize.right);
        // The buttons' 140 + 54 and the list's 15 + 179 dialog units round to pixels apart.
        EXPECT_NEAR(listRect.right, backgroundCustom.right, 1);
        // Every item and the label whole, in the controls' own font.
        const int shown = info.rcItem.right - info.rcItem.left;
        for (const std::wstring& text : ListOf(list))
          EXPECT_LE(TextWidth(list, text), shown) << "cut off: " << Utf16ToUtf8(ToU16(text));
        EXPECT_LE(TextWidth(label, WindowText(label)), labelRect.right - labelRect.left);

        // Then the sample group, and the buttons below it, all in the dialog.
        EXPECT_GE(sampleRect.top, textRect.bottom);
        EXPECT_TRUE(Inside(RectOf(dialog, GetDlgItem(dialog, IDC_SAMPLE)), sampleRect));
        EXPECT_GE(ok.top, sampleRect.bottom);
        EXPECT_EQ(ok.top, cancel.top);
        EXPECT_TRUE(Inside(ok, client));
        EXPECT_TRUE(Inside(cancel, client));
        EXPECT_LE(cancel.right, sampleRect.right);
        // The space below the buttons must be smaller than a button's height. With a button 23
        // pixels high, up to 22 pixels may remain.
        EXPECT_LT(client.bottom - ok.bottom, ok.bottom - ok.top) << "no empty band at the bottom";
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
      });
}

TEST(OptionsDialog, TabGoesDownTheDialogFromTheLastColourToOk) {
  OptionsDialog options;
  RunModalScripted(IDD_OPTIONS, &OptionsDialogProcedure, nullptr, &WithDefaults(options),
                   [&](HWND dialog) {
                     // In the order they stand, top to bottom: the colours, the encoding list, the
                     // moved lines' group, then the buttons.
                     const int order[] = {IDC_BACKGROUND_CUSTOM, IDC_TEXT_ENCODING,
                                          IDC_SHOW_MOVED_LINES,  IDC_MOVED_OUT_COLOR,
                                          IDC_MOVED_OUT_CUSTOM,  IDC_MOVED_IN_COLOR,
                                          IDC_MOVED_IN_CUSTOM,   IDOK};
                     // Each neighbouring pair is checked forwards and backwards; stopping one
                     // before the end keeps i + 1 inside the array, so 8 controls give 7 pairs.
                     for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
                       const HWND from = GetDlgItem(dialog, order[i]);
                       const HWND to = GetDlgItem(dialog, order[i + 1]);
                       EXPECT_EQ(GetNextDlgTabItem(dialog, from, FALSE), to) << order[i];
                       EXPECT_EQ(GetNextDlgTabItem(dialog, to, TRUE), from) << order[i + 1];
                     }

                     // The dialog manager moves the focus so.
                     const HWND custom = GetDlgItem(dialog, IDC_BACKGROUND_CUSTOM);
                     const HWND list = GetDlgItem(dialog, IDC_TEXT_ENCODING);
                     PostKey(custom, VK_TAB, true);
                     EXPECT_EQ(GetFocus(), list);
                     PostKey(list, VK_TAB, true);
                     EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_SHOW_MOVED_LINES));
                     // Tab starts from the control that has the focus, so the focus is moved
                     // before the key is posted.
                     SetFocus(GetDlgItem(dialog, IDC_MOVED_IN_CUSTOM));
                     PostKey(GetDlgItem(dialog, IDC_MOVED_IN_CUSTOM), VK_TAB, true);
                     EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));
                     SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                   });
}

// The colour dialog's Red, Green and Blue fields (COLOR_RED, COLOR_GREEN, COLOR_BLUE).
void ChooseInColorDialog(HWND owner, int red, int green, int blue) {
  // The numbers are captured by value because the callback runs after this function has returned.
  WhenDialogOpens(owner, [=](HWND colorDialog) {
    SetDlgItemInt(colorDialog, 706, static_cast<UINT>(red), FALSE);
    SetDlgItemInt(colorDialog, 707, static_cast<UINT>(green), FALSE);
    SetDlgItemInt(colorDialog, 708, static_cast<UINT>(blue), FALSE);
    SendMessageW(colorDialog, WM_COMMAND, IDOK, 0);
  });
}

TEST(OptionsDialog, CustomColoursSelectANamedItemOrTheRowsCustomItem) {
  OptionsDialog options;
  RunModalScripted(
      IDD_OPTIONS, &OptionsDialogProcedure, nullptr, &WithDefaults(options), [&](HWND dialog) {
        ChooseInColorDialog(dialog, 255, 0, 0);
        SendDlgItemMessageW(dialog, IDC_ADDED_CUSTOM, BM_CLICK, 0, 0);
        EXPECT_EQ(SelectedName(dialog, IDC_ADDED_COLOR), L"Red") << "pure red is a named colour";
        EXPECT_EQ(options.settings.addedColor, 0x0000FFu);
        // A named colour was found, so the custom item keeps its starting colour.
        EXPECT_EQ(ItemColor(dialog, IDC_ADDED_COLOR, 16), 0x688C25u);

        // 86, 52 and 18 are 0x56, 0x34 and 0x12. With red in the low byte this becomes 0x123456,
        // which has no name and goes into the custom item.
        ChooseInColorDialog(dialog, 86, 52, 18);
        SendDlgItemMessageW(dialog, IDC_DELETED_CUSTOM, BM_CLICK, 0, 0);
        EXPECT_EQ(Selected(dialog, IDC_DELETED_COLOR), 16);
        EXPECT_EQ(options.settings.deletedColor, 0x123456u);
        EXPECT_EQ(FormatAt(GetDlgItem(dialog, IDC_SAMPLE), 4).crTextColor, 0x123456u);
        for (int other : {IDC_ADDED_COLOR, IDC_UNCHANGED_COLOR, IDC_BACKGROUND_COLOR})
          EXPECT_EQ(ItemColor(dialog, other, 16), 0x688C25u) << other;

        // A cancelled colour dialog must change neither the selection nor the record.
        WhenDialogOpens(dialog, [](HWND colorDialog) {
          SendMessageW(colorDialog, WM_COMMAND, IDCANCEL, 0);
        });
        SendDlgItemMessageW(dialog, IDC_UNCHANGED_CUSTOM, BM_CLICK, 0, 0);
        EXPECT_EQ(SelectedName(dialog, IDC_UNCHANGED_COLOR), L"Gray") << "cancelled";
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
      });
  EXPECT_EQ(options.settings.addedColor, 0x0000FFu);
  EXPECT_EQ(options.settings.deletedColor, 0x123456u);
  EXPECT_EQ(options.settings.unchangedColor, 0x808080u);
}

// A filled colour combo on its own, as the Options dialog's are.
HWND CreateColorCombo() {
  HWND combo = CreateWindowExW(0, L"ComboBox", L"",
                               WS_POPUP | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 0,
                               0, 120, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  FillColorCombo(combo);
  return combo;
}

TEST(ColorCombo, SelectColorFindsOrTakesTheCustomItem) {
  HWND combo = CreateColorCombo();
  auto data = [&](int item) {
    return static_cast<COLORREF>(SendMessageW(combo, CB_GETITEMDATA, item, 0));
  };
  auto selected = [&] { return static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0)); };
  SelectColor(combo, 0xFF0000);
  EXPECT_EQ(selected(), 3);
  // The steps build on each other: this colour matches what the custom item holds at the start, so
  // it is found there without being changed.
  SelectColor(combo, 0x688C25);
  EXPECT_EQ(selected(), 16) << "the custom item's starting colour";
  EXPECT_EQ(data(16), 0x688C25u);
  SelectColor(combo, 0x123456);
  EXPECT_EQ(selected(), 16);
  EXPECT_EQ(data(16), 0x123456u);
  // Black is a named colour at index 15. Selecting it leaves 0x123456 in the custom item, where
  // the next call finds it again.
  SelectColor(combo, 0x000000);
  EXPECT_EQ(selected(), 15);
  SelectColor(combo, 0x123456);
  EXPECT_EQ(selected(), 16) << "found in the custom item";
  DestroyWindow(combo);
}

// One item drawn into a 24-bit bitmap.
class DrawnItem {
public:
  DrawnItem(HWND combo, UINT itemId, UINT state) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = Width;
    info.bmiHeader.biHeight = -Height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    context = CreateCompatibleDC(nullptr);
    bitmap = CreateDIBSection(context, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    previous = SelectObject(context, bitmap);
    // A stock font must not be deleted, so the destructor has nothing to do for it.
    SelectObject(context, GetStockObject(DEFAULT_GUI_FONT));
    // itemData stays zero here, so the item's colour has to come from the combo and not from this
    // structure.
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_COMBOBOX;
    item.itemID = itemId;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hwndItem = combo;
    item.hDC = context;
    item.rcItem = {0, 0, Width, Height};
    DrawColorItem(item);
  }
  ~DrawnItem() {
    // A bitmap cannot be deleted while it is selected into a context, so the old one goes back
    // first, then the bitmap and the context are deleted.
    SelectObject(context, previous);
    DeleteObject(bitmap);
    DeleteDC(context);
  }
  COLORREF At(int x, int y) const { return GetPixel(context, x, y); }
  // True when some pixel of the name's area differs from the background.
  bool HasText(COLORREF background) const {
    // Starts at 32, past the swatch that ends at 30, so the swatch and its frame are not taken for
    // text.
    for (int x = 32; x < Width; ++x)
      for (int y = 0; y < Height; ++y)
        if (At(x, y) != background)
          return true;
    return false;
  }

  static constexpr int Width = 120;
  static constexpr int Height = 16;

private:
  HDC context = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;
};

TEST(ColorCombo, DrawsSwatchFrameNameAndBackground) {
  HWND combo = CreateColorCombo();
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);

  DrawnItem blue(combo, 3, 0);
  EXPECT_EQ(blue.At(0, 0), window);
  EXPECT_EQ(blue.At(1, 8), window) << "the margin";
  // The swatch covers x from 2 to 29 and y from 2 to 13, a margin of 2 in an item 16 high. Its
  // outermost pixels are the frame, and the pixel at 15, 8 lies well inside.
  EXPECT_EQ(blue.At(2, 8), 0u) << "the black frame, left";
  EXPECT_EQ(blue.At(29, 8), 0u) << "the black frame, right (the swatch ends at x = 30)";
  EXPECT_EQ(blue.At(15, 2), 0u) << "the black frame, top";
  EXPECT_EQ(blue.At(15, 13), 0u) << "the black frame, bottom";
  EXPECT_EQ(blue.At(15, 8), 0xFF0000u) << "the swatch";
  EXPECT_EQ(blue.At(30, 8), window);
  EXPECT_TRUE(blue.HasText(window));

  DrawnItem selected(combo, 3, ODS_SELECTED);
  EXPECT_EQ(selected.At(0, 0), highlight);
  EXPECT_EQ(selected.At(15, 8), 0xFF0000u) << "the swatch keeps the item's colour";
  EXPECT_EQ(selected.At(2, 8), 0u);
  EXPECT_TRUE(selected.HasText(highlight));

  DrawnItem disabled(combo, 3, ODS_DISABLED);
  // A disabled item shows the system's grey in place of its own blue.
  EXPECT_EQ(disabled.At(15, 8), GetSysColor(COLOR_GRAYTEXT));

  // Windows uses the item number -1 when a combo has no item to draw, so it must not be used as an
  // index.
  DrawnItem none(combo, static_cast<UINT>(-1), 0);
  EXPECT_EQ(none.At(15, 8), window) << "no item: background only";
  EXPECT_FALSE(none.HasText(window));
  // The drawn items are destroyed after the combo, which does no harm: they read and free just
  // their own context and bitmap.
  DestroyWindow(combo);
}

} // namespace
} // namespace mirvo
