#include "listing/CompareListing.h"

#include "listing/ChangeEmitter.h"
#include "diff/DiffSequences.h"
#include "text/LineIdMap.h"
#include "text/LoadLines.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace mirvo {
namespace {

// Room reserved in each line table before loading, so that files of similar length fill
// without regrowth.
constexpr std::size_t InitialLineRoom = 1000;

void Load(const std::u16string& path, LineTable& lines, LineIdMap& idMap) {
  try {
    LoadLines(path, lines, idMap);
  } catch (const std::runtime_error&) {
    // LoadLines fails with a runtime_error only when the file cannot be opened.
    throw FileNotFoundError(path);
  }
}

std::vector<LineId> IdsOf(const LineTable& lines) {
  std::vector<LineId> ids;
  ids.reserve(lines.size());
  for (const Line& line : lines)
    ids.push_back(line.id);
  return ids;
}

} // namespace

ChangeKindList CompareListing(const std::u16string& oldPath, const std::u16string& newPath,
                              ListingSink& sink) {
  LineIdMap idMap;
  LineTable newLines;
  newLines.reserve(InitialLineRoom);
  Load(newPath, newLines, idMap);
  LineTable oldLines;
  oldLines.reserve(std::max(InitialLineRoom, newLines.size()));
  Load(oldPath, oldLines, idMap);

  // Only now that both files have loaded may the previous listing go.
  sink.Clear();
  ChangeEmitter emitter(oldLines, newLines, sink);
  // The engine compares the ids alone, held densely: equal ids are SameLineId, and the
  // search touches every id many times.
  const std::vector<LineId> oldIds = IdsOf(oldLines), newIds = IdsOf(newLines);
  DiffSequences(oldIds, newIds, [](LineId oldId, LineId newId) { return oldId == newId; },
                [&emitter](RunKind kind, std::int32_t length) { emitter.OnLineRun(kind, length); });
  emitter.FlushPending();
  return std::move(emitter.lineKinds);
}

} // namespace mirvo
