#include "settings/SettingsFile.h"

#include "settings/ReplaceFileContents.h"
#include "settings/SettingsFormat.h"
#include "text/FileBytes.h"

#include <optional>
#include <utility>

namespace mirvo {

bool ReadSettingsFile(const std::u16string& path, Settings& settings) {
  std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes)
    return false;
  ParseSettings(std::move(*bytes), settings);
  return true;
}

WriteResult WriteSettingsFile(const std::u16string& path, const Settings& settings) {
  std::optional<std::string> text = FormatSettings(settings);
  if (!text)
    return WriteResult::Failed(u"The font name \"" + settings.fontFace +
                               u"\" has characters the settings file cannot hold: it "
                               u"holds one line of ISO 8859-1 (Western European) characters.");
  return ReplaceFileContents(path, *text);
}

} // namespace mirvo
