#pragma once
// The owner-drawn colour combo of the Options dialog: sixteen named colours and "Custom",
// each item's colour in its item data, drawn as a swatch and the colour's name.

#include <windows.h>

namespace mirvo {

// Adds the items of ColorTable to an empty combo, in table order.
void FillColorCombo(HWND combo);

// Selects the first item holding color; when none does, the last item ("Custom") takes
// color and is selected.
void SelectColor(HWND combo, COLORREF color);

// Draws one item for WM_DRAWITEM: background (highlighted when selected), focus
// rectangle, and for a real item its name and a black-framed swatch of its colour (grey
// text colour when the combo is disabled).
void DrawColorItem(const DRAWITEMSTRUCT& item);

} // namespace mirvo
