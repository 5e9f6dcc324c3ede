#pragma once
// The lines of a settings file, gathered from its bytes piece by piece and no further than
// they are needed, so that no file, however large or long its lines, is held whole.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mirvo {

// The lines the file has: the face, the size, four colours and the encoding.
inline constexpr std::size_t SettingsLineCount = 7;
// The longest line of a settings file: the face name's (MaximumFaceNameLength); every other
// line written is at most 11 characters ("255 255 255"). Its line end is not counted.
inline constexpr std::size_t MaximumSettingsLineLength = 31;

// Reads as a text-mode stream does (CR LF is a line end, a lone CR a character of the line,
// the first byte 0x1A ends the content), one character per byte (ISO 8859-1); a final line
// feed does not start another line.
class SettingsLines {
public:
  // The next bytes of the file. Ignored once Complete.
  void Add(std::string_view bytes);
  // The file has no more bytes.
  void End();

  // No more bytes are wanted: the file's first SettingsLineCount lines are there, a line is
  // longer than MaximumSettingsLineLength, or the content has ended.
  bool Complete() const { return complete; }
  // The number (from 1) of the first line longer than MaximumSettingsLineLength; 0 when
  // there is none. The lines before it are in Lines(), not it.
  std::size_t LongLine() const { return longLine; }
  // The lines, at most SettingsLineCount.
  const std::vector<std::u16string>& Lines() const { return lines; }

private:
  void Append(char16_t c);
  void EndLine();

  std::vector<std::u16string> lines;
  std::u16string line;    // the line being read
  bool lineOpen = false;  // a character of the line being read has come, a CR among them
  bool pendingCr = false; // a CR came last: a line end when a LF follows
  bool complete = false;
  std::size_t longLine = 0;
};

} // namespace mirvo
