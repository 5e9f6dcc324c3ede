#include "text/ExactLineIds.h"

#include <string_view>
#include <unordered_map>
#include <vector>

namespace mirvo {

void GiveExactIds(LineTable& oldLines, LineTable& newLines) {
  std::unordered_map<std::u16string_view, LineId> ids;
  ids.reserve(oldLines.size() + newLines.size());
  auto renumber = [&](LineTable& lines) {
    std::vector<LineId> lineIds(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
      lineIds[i] = ids.try_emplace(lines[i].text, static_cast<LineId>(ids.size())).first->second;
    lines.ReplaceIds(std::move(lineIds));
  };
  renumber(oldLines);
  renumber(newLines);
}

} // namespace mirvo
