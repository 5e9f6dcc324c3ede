/*
 * Splits bytes into lines with a small state machine whose state outlasts each Add, so pieces may
 * be cut anywhere. A CR is held back until the next byte shows whether it belongs to a line end.
 */
#include "settings/SettingsLines.h"

namespace mirvo {

void SettingsLines::Append(char16_t c) {
  // The 32nd character stops the reading. A held-back CR is not counted yet, so 31 characters and
  // CR LF still fit.
  if (line.size() == MaximumSettingsLineLength) {
    longLine = lines.size() + 1;
    complete = true;
    return;
  }
  line.push_back(c);
}

void SettingsLines::EndLine() {
  lines.push_back(std::move(line));
  line.clear();
  lineOpen = false;
  complete = lines.size() == SettingsLineCount;
}

void SettingsLines::Add(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size() && !complete; ++i) {
    const char byte = bytes[i];
    if (byte == '\x1A') {
      End();
      return;
    }
    if (pendingCr) {
      pendingCr = false;
      if (byte == '\n') {
        EndLine();
        continue;
      }
      Append(u'\r'); // a lone CR stays
      if (complete)
        return;
    }
    lineOpen = true;
    if (byte == '\r')
      pendingCr = true;
    else if (byte == '\n')
      EndLine();
    else
      Append(static_cast<unsigned char>(byte));
  }
}

void SettingsLines::End() {
  if (complete)
    return;
  if (pendingCr) {
    pendingCr = false;
    Append(u'\r');
  }
  // A line that has just proved too long must not be stored, and EndLine would also reset
  // complete.
  if (lineOpen && !complete)
    EndLine();
  complete = true;
}

} // namespace mirvo
