#pragma once
// A file's bytes cut into lines as a patch tool reads them, without decoding.

#include <string_view>
#include <vector>

namespace mirvo {

// The lines of bytes, each with its line feed; the last one without when the bytes do not
// end with one. No bytes, no lines. The views view bytes.
//
// For a file not read as UTF-16, these are the lines of its line table (LoadLines) one for
// one, in the file's bytes: the CR of a CR LF, a UTF-8 signature, the bytes that decode to
// each character are all there. Only a final 0x1A after the last line feed (the old
// end-of-file mark, which the text leaves out) is a line here that the table does not have.
std::vector<std::string_view> SplitByteLines(std::string_view bytes);

// The same lines one after the other, each taken once, in order: from bytes held, or from a
// file read again as the lines are reached (RereadByteLines).
class ByteLineSource {
public:
  virtual ~ByteLineSource() = default;
  // The next line, as SplitByteLines cuts it; empty after the last. The view lasts until the
  // next call.
  virtual std::string_view Next() = 0;
  virtual bool AtEnd() = 0;
  // The lines given are not the file's bytes (a file read again that changed, or that could
  // not be read): they are to be thrown away.
  virtual bool Failed() const { return false; }
};

// The lines of bytes held elsewhere, which must outlive the cursor.
class ByteLineCursor : public ByteLineSource {
public:
  explicit ByteLineCursor(std::string_view bytes) : rest(bytes) {}
  std::string_view Next() override;
  bool AtEnd() override { return rest.empty(); }

private:
  std::string_view rest;
};

} // namespace mirvo
