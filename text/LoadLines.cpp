#include "text/LoadLines.h"

#include "text/FileBytes.h"
#include "text/TextMode.h"
#include "text/Utf8.h"

#include <stdexcept>
#include <string_view>

namespace mirvo {
namespace {

constexpr std::string_view Utf8Signature = "\xEF\xBB\xBF";

// One character per byte: ISO 8859-1.
std::u16string DecodeLatin1(std::string_view bytes) {
  std::u16string text(bytes.size(), u'\0');
  for (std::size_t i = 0; i < bytes.size(); ++i)
    text[i] = static_cast<unsigned char>(bytes[i]);
  return text;
}

} // namespace

bool HasUtf8Bom(const std::u16string& path) {
  File file = OpenForReading(path);
  if (!file)
    return false;
  char first[3];
  return std::fread(first, 1, 3, file.get()) == 3 && std::string_view(first, 3) == Utf8Signature;
}

void LoadLines(const std::u16string& path, LineTable& lines, LineIdMap& idMap) {
  std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes)
    throw std::runtime_error("File not found");

  std::string_view content = ApplyTextMode(*bytes);
  std::u16string text;
  if (content.starts_with(Utf8Signature))
    text = DecodeUtf8Prefix(content.substr(Utf8Signature.size()));
  else
    text = DecodeLatin1(content);

  std::u16string_view rest = text;
  while (!rest.empty()) {
    std::size_t end = rest.find(u'\n');
    std::u16string_view lineText = rest.substr(0, end);
    Line& line = lines.emplace_back();
    line.text.assign(lineText);
    line.id = idMap.Insert(lineText);
    rest.remove_prefix(end == std::u16string_view::npos ? rest.size() : end + 1);
  }
}

} // namespace mirvo
