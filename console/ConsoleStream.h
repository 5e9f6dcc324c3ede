#pragma once
// Writing UTF-8 text to the standard output and error streams, byte for byte.

#include <cstdio>
#include <string_view>

namespace mirvo {

// Puts both streams in binary mode, so that "\n" is written as it is (Windows).
void PrepareStandardStreams();

bool IsTerminal(std::FILE* stream);

// Whether the value of the environment variable NO_COLOR (null when it is not set) asks for
// no colours: it does when it is set and not empty (https://no-color.org).
bool RefusesColor(const char* noColor);
// RefusesColor of this process's NO_COLOR.
bool NoColorRequested();

// Whether the value of GIT_PAGER_IN_USE (null when it is not set) says that git runs this
// program with its pager reading the output: git sets it to "true" then, as its own colour
// choice reads it (a true boolean of git's config: true, yes, on or a number but 0).
bool SaysPagerInUse(const char* pagerInUse);
// SaysPagerInUse of this process's GIT_PAGER_IN_USE.
bool GitPagerInUse();

// While it lives, a Windows console behind the stream interprets terminal escapes; the
// console's mode is restored afterwards. Elsewhere terminals do so anyway.
class TerminalEscapes {
public:
  explicit TerminalEscapes(std::FILE* stream);
  ~TerminalEscapes();
  TerminalEscapes(const TerminalEscapes&) = delete;
  TerminalEscapes& operator=(const TerminalEscapes&) = delete;

private:
  void* console = nullptr; // the console's handle when its mode was changed
  unsigned long savedMode = 0;
};

// Writes UTF-8 text and flushes; on a Windows console as UTF-16, whatever its code page.
// False when the text could not be written.
bool WriteText(std::FILE* stream, std::string_view utf8);

} // namespace mirvo
