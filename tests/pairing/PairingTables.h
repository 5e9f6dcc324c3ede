#pragma once
// Two line tables of one comparison built from texts, and the runs a block pairing must give:
// the block's positions compared by DiffSequences with LinesAreSimilar called directly.

#include "diff/DiffSequences.h"
#include "diff/EditRun.h"
#include "inline/LinesAreSimilar.h"
#include "inline/Token.h"
#include "inline/Tokenize.h"
#include "text/Line.h"
#include "text/LineIdMap.h"

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace mirvo::test {

struct PairingTables {
  LineIdMap idMap;
  LineTable oldLines, newLines;

  PairingTables(const std::vector<std::u16string>& oldTexts,
                const std::vector<std::u16string>& newTexts) {
    for (const std::u16string& text : newTexts)
      newLines.Add(text, idMap);
    for (const std::u16string& text : oldTexts)
      oldLines.Add(text, idMap);
  }
  PairingTables(const PairingTables&) = delete; // the map views the tables' texts

  // LinesAreSimilar of old line oldPosition against new line newPosition, the tokens made
  // for this one call.
  bool Similar(std::int32_t oldPosition, std::int32_t newPosition,
               const LineLimits& limits = {}) const {
    const Line oldLine = oldLines[static_cast<std::size_t>(oldPosition)];
    const Line newLine = newLines[static_cast<std::size_t>(newPosition)];
    std::vector<Token> oldTokens, newTokens;
    Tokenize(oldLine.text, oldTokens);
    Tokenize(newLine.text, newTokens);
    return LinesAreSimilar({oldLine, oldTokens}, {newLine, newTokens}, limits);
  }

  // The runs of the block's old lines against its new lines, by the similarity test itself.
  std::vector<EditRun> DirectRuns(std::int32_t oldFirst, std::int32_t oldCount,
                                  std::int32_t newFirst, std::int32_t newCount,
                                  const LineLimits& limits = {}) const {
    std::vector<std::int32_t> oldPositions(static_cast<std::size_t>(oldCount));
    std::vector<std::int32_t> newPositions(static_cast<std::size_t>(newCount));
    std::iota(oldPositions.begin(), oldPositions.end(), oldFirst);
    std::iota(newPositions.begin(), newPositions.end(), newFirst);
    EditRunList runs;
    DiffSequences(
        oldPositions.data(), oldCount, newPositions.data(), newCount,
        [this, &limits](std::int32_t oldPosition, std::int32_t newPosition) {
          return Similar(oldPosition, newPosition, limits);
        },
        runs);
    return runs.runs;
  }
};

} // namespace mirvo::test
