#include "compare/CompareListing.h"

#include "compare/ChangeEmitter.h"
#include "compare/DiffSequences.h"
#include "compare/LineIdMap.h"
#include "compare/LoadLines.h"

#include <algorithm>
#include <cstddef>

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

} // namespace

ChangeKindList CompareListing(const std::u16string& oldPath, const std::u16string& newPath,
                              ListingSink& sink, const ListingColors& colors) {
  LineIdMap idMap;
  LineTable newLines;
  newLines.reserve(InitialLineRoom);
  Load(newPath, newLines, idMap);
  LineTable oldLines;
  oldLines.reserve(std::max(InitialLineRoom, newLines.size()));
  Load(oldPath, oldLines, idMap);

  // Only now that both files have loaded may the previous listing go.
  sink.Clear();
  ChangeEmitter emitter(oldLines, newLines, sink, colors);
  DiffSequences(oldLines, newLines, SameLineId,
                [&emitter](RunKind kind, std::int32_t length) { emitter.OnLineRun(kind, length); });
  emitter.FlushPending();
  return std::move(emitter.lineKinds);
}

} // namespace mirvo
