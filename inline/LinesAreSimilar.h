#pragma once
// Whether an old line and a new line are the same line, changed.

#include "compare/Line.h"

namespace mirvo {

// The equality of the change-block comparison: true when the two lines are to be shown as
// one changed line. It looks at the token edit script first and, only when that leaves the
// question open, at the character edit script. Not symmetric: the old line comes first.
//
// Tokenizes a line whose text is not empty and whose token list is still empty; the tokens
// then stay with the line for every later comparison. Changes nothing else.
bool LinesAreSimilar(Line& oldLine, Line& newLine);

} // namespace mirvo
