#pragma once
// Line ids of the very texts, for a comparison in which spacing counts.

#include "text/Line.h"

namespace mirvo {

// Gives the lines of both tables new ids: equal exactly when their texts are equal as they
// stand (spaces included), dense from 0 as LineIdMap's, in the order of oldLines and then
// newLines. Lines that differ only in spacing then differ.
void GiveExactIds(LineTable& oldLines, LineTable& newLines);

} // namespace mirvo
