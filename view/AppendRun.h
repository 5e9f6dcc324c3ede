#pragma once
// The one write operation on a rich-text control: appends a run of text and gives exactly
// that run a colour, a bold flag and a strike-out flag.

#include <windows.h>

namespace mirvo {

// Inserts text at the caret (callers keep the caret at the end of the document), formats
// the inserted characters and leaves the caret at the end and the insertion format as it
// was. Works through the control's messages only; reports nothing.
void AppendRun(const wchar_t* text, HWND sink, COLORREF color, bool bold, bool strikeOut);

} // namespace mirvo
