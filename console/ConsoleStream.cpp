/*
 * Decides how text reaches a standard stream and reads the environment settings that bear on
 * colour. On Windows, ConsoleOf tells a console from a file or pipe, and IsTerminal,
 * TerminalEscapes and WriteText all rest on its answer: a console gets UTF-16 through
 * WriteConsoleW, anything else the bytes through stdio. Elsewhere isatty answers and the bytes are
 * written unchanged.
 */
#include "console/ConsoleStream.h"

#ifdef _WIN32
#include "text/CodeUnits.h"
#include "text/TextConversion.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <string>
#else
#include <unistd.h>
#endif

#include <cstdlib>
#include <string>

namespace mirvo {

bool RefusesColor(const char* noColor) { return noColor != nullptr && noColor[0] != '\0'; }

bool NoColorRequested() { return RefusesColor(std::getenv("NO_COLOR")); }

bool SaysPagerInUse(const char* pagerInUse) {
  if (pagerInUse == nullptr)
    return false;
  std::string value;
  // Lowers ASCII letters only, so the result does not depend on the locale.
  for (const char* c = pagerInUse; *c != '\0'; ++c)
    value += static_cast<char>(*c >= 'A' && *c <= 'Z' ? *c - 'A' + 'a' : *c);
  if (value == "true" || value == "yes" || value == "on")
    return true;
  if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos)
    return false;
  // A number counts as true when it has a digit other than 0: "010" does, "00" does not. Testing
  // the digits avoids overflow on long values; a sign, as in "-1", was already refused above.
  return value.find_first_not_of('0') != std::string::npos;
}

bool GitPagerInUse() { return SaysPagerInUse(std::getenv("GIT_PAGER_IN_USE")); }

#ifdef _WIN32

namespace {

// The console behind a stream, or null when the stream goes to a file or a pipe.
HANDLE ConsoleOf(std::FILE* stream) {
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  DWORD mode = 0;
  // GetConsoleMode fails on handles that are not consoles, which makes it the test; the mode
  // itself is not used here.
  if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode))
    return nullptr;
  return handle;
}

// WriteConsoleW takes a limited number of characters per call.
constexpr std::size_t ConsoleChunk = 8192;

} // namespace

void PrepareStandardStreams() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

bool IsTerminal(std::FILE* stream) { return ConsoleOf(stream) != nullptr; }

TerminalEscapes::TerminalEscapes(std::FILE* stream) {
  HANDLE handle = ConsoleOf(stream);
  DWORD mode = 0;
  if (handle && GetConsoleMode(handle, &mode) &&
      SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING)) {
    // Set only once the mode has been changed, so that after a failure the destructor leaves the
    // console alone.
    console = handle;
    savedMode = mode;
  }
}

TerminalEscapes::~TerminalEscapes() {
  if (console)
    SetConsoleMode(console, static_cast<DWORD>(savedMode));
}

bool WriteText(std::FILE* stream, std::string_view utf8) {
  HANDLE console = ConsoleOf(stream);
  if (!console)
    return std::fwrite(utf8.data(), 1, utf8.size(), stream) == utf8.size() &&
           std::fflush(stream) == 0;
  // WriteConsoleW bypasses the stdio buffer; text still waiting there must go out first to keep
  // the order.
  std::fflush(stream);
  // A byte that is not UTF-8 shows as U+FFFD, and the text after it is written too.
  const std::u16string text = DecodeUtf8Replacing(utf8);
  for (std::size_t start = 0; start < text.size();) {
    std::size_t count = std::min(ConsoleChunk, text.size() - start);
    // Never split a surrogate pair between two calls.
    if (start + count < text.size() && IsHighSurrogate(text[start + count - 1]))
      --count;
    DWORD written = 0;
    if (!WriteConsoleW(console, text.data() + start, static_cast<DWORD>(count), &written,
                       nullptr) ||
        written == 0)
      return false;
    // Advances by what was written, which may be less than count, so the remainder goes into the
    // next call. A call that wrote nothing has already returned false, otherwise the loop would
    // not end.
    start += written;
  }
  return true;
}

#else

void PrepareStandardStreams() {}

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) != 0; }

TerminalEscapes::TerminalEscapes(std::FILE*) {}

TerminalEscapes::~TerminalEscapes() = default;

bool WriteText(std::FILE* stream, std::string_view utf8) {
  return std::fwrite(utf8.data(), 1, utf8.size(), stream) == utf8.size() &&
         std::fflush(stream) == 0;
}

#endif

} // namespace mirvo
