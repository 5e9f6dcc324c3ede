#pragma once
// UTF-16 text as the Windows API's wide text, code unit for code unit.

#include <string>
#include <string_view>

namespace mirvo::test {

inline std::wstring Wide(std::u16string_view text) { return {text.begin(), text.end()}; }

} // namespace mirvo::test
