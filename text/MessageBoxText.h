#pragma once
// The text a message box shows for a UTF-8 message: the reason of a failure (what() of a
// standard exception, which may hold the system's message and a path) or a sentence of the
// program's own. Portable: no windows.h.

#include <string>
#include <string_view>

namespace mirvo {

// Decodes utf8 as wide text for MessageBoxW. A byte that is not part of well-formed UTF-8 is
// shown as U+FFFD, the replacement character, and the text goes on after it: a message is
// never cut short.
std::wstring MessageBoxText(std::string_view utf8);

} // namespace mirvo
