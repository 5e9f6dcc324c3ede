/*
 * Handles a combo whose only real content is the colour in each item's data. Filling writes that
 * data, selecting searches it and may overwrite the last item's, and drawing reads it back and
 * derives the name from it. A colour outside the sixteen named ones is therefore drawn as
 * "Custom", wherever it is stored.
 */
#include "dialogs/ColorCombo.h"

#include "dialogs/ColorItemLayout.h"
#include "dialogs/ColorTable.h"
#include "text/TextConversion.h"

namespace mirvo {
namespace {

// ExtTextOutW with ETO_OPAQUE and no text: the fastest way to fill a rectangle with one
// colour. The device context's background colour is restored afterwards.
void FillWithColor(HDC context, const RECT& rect, COLORREF color) {
  const COLORREF previous = SetBkColor(context, color);
  ExtTextOutW(context, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
  SetBkColor(context, previous);
}

RECT ToRect(const PixelRect& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

} // namespace

void FillColorCombo(HWND combo) {
  for (std::size_t i = 0; i < ColorTable.size(); ++i) {
    // The string is never shown: the drawing takes the name from the colour.
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"teste"));
    // Index i is the item just added only because the combo starts empty and items are appended in
    // order.
    SendMessageW(combo, CB_SETITEMDATA, i, static_cast<LPARAM>(ColorTable[i].color));
  }
}

void SelectColor(HWND combo, COLORREF color) {
  const auto count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  // The search runs from the front, so a named colour selects its named item even when the custom
  // item holds the same value.
  for (int i = 0; i < count; ++i) {
    if (static_cast<COLORREF>(SendMessageW(combo, CB_GETITEMDATA, i, 0)) == color) {
      SendMessageW(combo, CB_SETCURSEL, i, 0);
      return;
    }
  }
  if (count <= 0)
    return;
  // The last item's former colour is lost here; the named items before it keep theirs.
  SendMessageW(combo, CB_SETITEMDATA, count - 1, static_cast<LPARAM>(color));
  SendMessageW(combo, CB_SETCURSEL, count - 1, 0);
}

void DrawColorItem(const DRAWITEMSTRUCT& item) {
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  const COLORREF windowText = GetSysColor(COLOR_WINDOWTEXT);
  HDC context = item.hDC;
  const RECT& bounds = item.rcItem;

  if (item.itemState & ODS_SELECTED) {
    // Inverts the window text colour for contrast, so black 0x000000 becomes white 0xFFFFFF. The
    // mask clears the top byte, which ~ would otherwise set.
    SetTextColor(context, ~windowText & 0xFFFFFF);
    SetBkColor(context, highlight);
    FillWithColor(context, bounds, highlight);
  } else {
    SetTextColor(context, windowText);
    SetBkColor(context, window);
    FillWithColor(context, bounds, window);
  }
  if (item.itemState & ODS_FOCUS)
    DrawFocusRect(context, &bounds);

  SIZE letter = {};
  GetTextExtentPointW(context, L"I", 1, &letter);
  const ColorItemLayout layout =
      LayOutColorItem({bounds.left, bounds.top, bounds.right, bounds.bottom}, letter.cy);
  // Tested only now, so that an empty field still gets its background and focus rectangle; -1 must
  // not reach CB_GETITEMDATA as an index.
  if (item.itemID == static_cast<UINT>(-1)) // no item: an empty selection field
    return;

  const auto color =
      static_cast<COLORREF>(SendMessageW(item.hwndItem, CB_GETITEMDATA, item.itemID, 0));
  const std::wstring name = ToWide(ColorName(color));
  COLORREF swatchColor = color;
  if (item.itemState & ODS_DISABLED) {
    // The name was looked up from the real colour above, so a disabled item still names its colour
    // while swatch and text turn grey.
    swatchColor = GetSysColor(COLOR_GRAYTEXT);
    SetTextColor(context, swatchColor);
  }
  SetBkMode(context, TRANSPARENT);
  const INT tabStop = 50;
  TabbedTextOutW(context, layout.text.x, layout.text.y, name.c_str(), static_cast<int>(name.size()),
                 1, &tabStop, 0);
  const RECT swatch = ToRect(layout.swatch);
  FillWithColor(context, swatch, swatchColor);
  FrameRect(context, &swatch, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

} // namespace mirvo
