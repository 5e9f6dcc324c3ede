#pragma once
// The compared files' text made safe to write to a terminal. The files are untrusted: an
// escape sequence in them must not reach the terminal, which would act on it (set the title,
// move the cursor, overwrite what was written, answer with input of its own).

#include <string>
#include <string_view>

namespace mirvo {

// A character a terminal may act on rather than show: a C0 control U+0000 to U+001F other
// than the tab, DEL U+007F, or a C1 control U+0080 to U+009F (some terminals take U+009B as
// CSI, U+009D as OSC, U+0085 as a line break).
//
// The tab is kept: it only moves the cursor on to the next tab stop, over nothing, so it can
// neither hide nor fake text, and source code is full of tabs. The line feed is a control like
// the others here: the formats write their own at the end of each listing line.
constexpr bool IsTerminalControl(char16_t character) {
  return (character < 0x20 && character != u'\t') || (character >= 0x7F && character < 0xA0);
}

// Appends text as UTF-8, as AppendAsUtf8 does (a lone surrogate as U+FFFD), except that each
// terminal control is shown in caret notation, as `cat -v` and `less` show it:
//   U+0000 to U+001F  ^@ ^A ... ^Z ^[ ^\ ^] ^^ ^_   (ESC is ^[, CR ^M, backspace ^H, NUL ^@)
//   U+007F            ^?
//   U+0080 to U+009F  M-^@ ... M-^_                  (U+009B, CSI, is M-^[)
// A stretch of consecutive controls is put between markStart and markEnd, so that a format
// can set it apart from the file's own text (the ANSI format shows it in reverse video); with
// no marks the result is plain text.
void AppendTerminalText(std::u16string_view text, std::string& out, std::string_view markStart = {},
                        std::string_view markEnd = {});

} // namespace mirvo
