#pragma once
// The order of line texts that ignores differences in spacing.

#include <string_view>

namespace mirvo {

// Three-way comparison (-1, 0, 1) of two line texts, every character counting (NUL too):
// leading and trailing spaces are ignored and a run of spaces counts as one space;
// characters compare as unsigned 16-bit code units, a proper prefix being the smaller.
// Only U+0020 is a space here. This is the equivalence of line ids (LineIdMap).
int CompareLineText(std::u16string_view a, std::u16string_view b);

} // namespace mirvo
