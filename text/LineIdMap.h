#pragma once
// The canonical line texts of one comparison, shared by both files.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mirvo {

// Identifies a class of line texts that are equal up to spacing: a dense index, 0 for the
// first class inserted, so that equality is one integer compare and side tables are plain
// arrays indexed by id.
using LineId = std::uint32_t;

// True when the two texts are equal up to spacing (see LineIdMap): the equivalence of ids.
bool SameUpToSpacing(std::u16string_view a, std::u16string_view b);

// The classes of line texts that are equal up to spacing. The first text of each class
// inserted during a comparison is its canonical text.
//
// Two texts are equal up to spacing when their normalised forms are equal: leading and
// trailing spaces dropped, every run of spaces read as one; every other character (NUL,
// tab) counts. The map hashes
// that form while reading the text, without building it, and keeps the classes in an
// open-addressing table of (hash, id); a candidate of equal hash is compared with the
// class's canonical text, first as it stands, then form by form.
class LineIdMap {
public:
  // Returns the id of text's class. When the class is new, text becomes its canonical text:
  // the map views it, so it must stay valid and unchanged while the map is used (the line
  // tables of a comparison keep their texts for that).
  LineId Insert(std::u16string_view text);
  // Inserts texts[0 .. count - 1] in order and sets ids[i] to the id of texts[i]: the ids
  // that Insert one text after the other gives. Faster for many texts: the table's entries
  // are fetched from memory ahead of their use.
  void InsertAll(const std::u16string_view* texts, std::size_t count, LineId* ids);
  // A class of its own for text, which Insert never finds: for a line that the comparison
  // compares with no line but one of the same text (LineTable::GiveIdsOfBoth). text becomes its
  // canonical text, viewed as Insert's are; nothing of it is read.
  LineId AddClassOfItsOwn(std::u16string_view text) {
    canonical.push_back(text);
    return static_cast<LineId>(canonical.size() - 1);
  }

  std::size_t Size() const { return canonical.size(); }
  // The canonical text of the class id.
  std::u16string_view Text(LineId id) const { return canonical[id]; }

private:
  struct Slot {
    std::uint32_t hash = 0; // of the class's normalised form; its low bits place the slot
    LineId id = 0;          // the class's id + 1; 0: the slot is free
  };
  LineId Insert(std::u16string_view text, std::uint32_t hash);
  void Grow();

  std::vector<Slot> slots;                    // a power of two, at most three quarters full
  std::size_t inTable = 0;                    // the classes in slots (not those of their own)
  std::vector<std::u16string_view> canonical; // id -> first text of the class
};

} // namespace mirvo
