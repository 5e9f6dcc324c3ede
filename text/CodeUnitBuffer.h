#pragma once
// A run of UTF-16 code units that is never filled before it is written: a file's text is read
// and decoded into it, so zeroing it first would only cost a pass over its memory.

#include <cstddef>
#include <memory>
#include <string_view>

namespace mirvo {

class CodeUnitBuffer {
public:
  CodeUnitBuffer() = default;
  // count units whose values are unset until written.
  explicit CodeUnitBuffer(std::size_t count)
      : units(std::make_unique_for_overwrite<char16_t[]>(count)), used(count) {}

  char16_t* data() { return units.get(); }
  const char16_t* data() const { return units.get(); }
  std::size_t size() const { return used; }
  bool empty() const { return used == 0; }
  const char16_t* begin() const { return units.get(); }
  const char16_t* end() const { return units.get() + used; }
  char16_t back() const { return units[used - 1]; }
  // Keeps the first count units (at most size()); the memory stays where it is.
  void Shorten(std::size_t count) { used = count < used ? count : used; }
  std::u16string_view View() const { return {units.get(), used}; }

private:
  std::unique_ptr<char16_t[]> units;
  std::size_t used = 0;
};

} // namespace mirvo
