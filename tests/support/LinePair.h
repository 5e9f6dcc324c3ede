#pragma once
// An old and a new line of one comparison, with their ids from a shared map.

#include "compare/Line.h"

#include <string>

namespace mirvo::test {

struct LinePair {
  LineIdMap idMap;
  Line oldLine, newLine;

  LinePair(const std::u16string& oldText, const std::u16string& newText) {
    oldLine.text = oldText;
    oldLine.id = idMap.Insert(oldText);
    newLine.text = newText;
    newLine.id = idMap.Insert(newText);
  }
};

} // namespace mirvo::test
