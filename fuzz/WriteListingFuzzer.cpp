// The whole listing of two files (listing/ListingWriter.h) in every format. The input is cut
// in two at its first 0xFF (or in half); each half is loaded as a file is (DecodeText as
// UTF-8 when well-formed, then a line table, both files' ids from one map, the new file
// first). The listing is written once and recorded, then replayed into the sinks of the
// formats: the ListingCollector, every console format and RtfListing.
//
// Properties:
// - every listing line is BeginLine, its runs (no line feed in them) and EndLine, and
//   WriteListing returns the lines' kinds;
// - the listing gives back both files, every line once and in order: unchanged and added
//   text the new file's lines exactly, unchanged and deleted text the old file's, exactly for
//   deleted and changed lines, up to spacing (equal ids) for unchanged lines, which show the
//   new text; a changed line pairs lines of different ids that LinesAreSimilar accepts;
// - the same listing with both files' ids given together (LinesOfContents), as the program
//   loads them;
// - the same under small limits, where blocks and line pairs are compared approximately, every
//   approximation noted inside the files and in document order; and the same listing on one
//   thread as on many;
// - JSON: JsonListingSink gives the bytes of FormatJsonListing, also when it drains its
//   output as it goes and when the runs come in pieces; every line parses as strict JSON of
//   the documented shape and gives back the collected listing exactly, lone surrogates too,
//   and holds no control byte, DEL and C1 included, but its line feeds;
// - text: each line its kind's prefix and its runs as UTF-8 (a lone surrogate U+FFFD), the
//   changed stretches marked; for a terminal the controls in caret notation, so that no
//   control but the tab and the line feeds reaches the terminal;
// - ANSI: only the style escapes and the reverse video around controls, no other control,
//   and without the escapes each line is its runs' text in caret notation;
// - HTML: the listing block parses back, entity by entity, to the runs' text (NUL and lone
//   surrogates as U+FFFD), each run a span of its style's class, each run of lines of one
//   changed kind one numbered change; no control but the tab and the line feed is written as
//   itself, and for a terminal no C1 control either;
// - every format written as the listing comes, the runs in pieces and the output handed on
//   as it goes, gives the bytes of the gathered document;
// - hunks: the same as found straightforwardly with the whole listing at hand;
// - RTF: pure ASCII, its braces balanced;
// - moves: every moved block is a true move (its old lines deleted and its new lines added in
//   the listing, line by line of equal ids or, in a block of at least the minimum of edited
//   lines, similar; at least the minimum of letters and digits, no line in two blocks), also
//   when small work limits stop the searches; the listing for moves (moved lines left out of
//   the pairing) is a listing as above, the listing itself when nothing moved; with its moves
//   shown it is that listing line by line, kinds and text, a moved line marked with its other
//   end and its runs in the moved style, an edited one inline against its old line, every
//   other line as it was;
// - every output is well-formed UTF-8 with one line feed per listing line where the format
//   says so.

#include "fuzz/FuzzSupport.h"

#include "inline/LinesAreSimilar.h"
#include "inline/Token.h"
#include "inline/Tokenize.h"
#include "inline/TokenizedLine.h"
#include "listing/ApproximateComparison.h"
#include "listing/ChangeKind.h"
#include "listing/ComparisonLimits.h"
#include "listing/ListingDocument.h"
#include "listing/ListingFormat.h"
#include "listing/ListingFormatAnsi.h"
#include "listing/ListingFormatJson.h"
#include "listing/ListingFormatText.h"
#include "listing/ListingHunks.h"
#include "listing/ListingSink.h"
#include "listing/ListingWriter.h"
#include "listing/MovedListing.h"
#include "listing/TerminalEscape.h"
#include "text/Line.h"
#include "text/LineIdMap.h"
#include "text/LoadLines.h"
#include "view/RtfListing.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace mirvo::fuzz {
namespace {

constexpr std::u16string_view OldPath = u"old <&>\"'.c";
// A name may hold controls too: the page's title and header must not send them on.
constexpr std::u16string_view NewPath = u"new\u00E9\x1b]0;\x07\x7f\x9b.c";

struct RecordedRun {
  std::u16string text;
  RunStyle style;
};

struct RecordedLine {
  ChangeKind kind;
  std::vector<RecordedRun> runs; // EndLine last, as a line feed in the line end's style
};

// Keeps the listing as it is written, to check its shape and replay it into other sinks.
class Recorder : public ListingSink {
public:
  void BeginLine(ChangeKind kind) override { lines.push_back({kind, {}}); }
  void Append(std::u16string_view text, RunStyle style) override {
    MIRVO_CHECK(!lines.empty() && !Ended(), "a run outside a line");
    lines.back().runs.push_back({std::u16string(text), style});
  }
  void EndLine() override {
    MIRVO_CHECK(!lines.empty() && !Ended(), "EndLine outside a line");
    lines.back().runs.push_back({u"\n", LineEndStyle(lines.back().kind)});
  }
  std::vector<RecordedLine> lines;

private:
  bool Ended() const {
    return !lines.back().runs.empty() && lines.back().runs.back().text == u"\n";
  }
};

// Replays the listing into sink; with a piece length, every run in pieces of that length.
void Replay(const std::vector<RecordedLine>& lines, ListingSink& sink, std::size_t piece = 0) {
  for (const RecordedLine& line : lines) {
    sink.BeginLine(line.kind);
    for (const RecordedRun& run : line.runs) {
      const std::u16string_view text = run.text;
      if (&run == &line.runs.back() && text == u"\n") {
        sink.EndLine();
        continue;
      }
      if (piece == 0) {
        sink.Append(text, run.style);
        continue;
      }
      for (std::size_t start = 0; start < text.size(); start += piece)
        sink.Append(text.substr(start, piece), run.style);
    }
  }
}

struct LoadedPair {
  LineIdMap idMap;
  LineTable oldLines, newLines;
};

// A line of a table with its tokens, for the similarity test.
struct Tokenized {
  std::vector<Token> tokens;
  TokenizedLine Of(const Line& line) {
    tokens.clear();
    if (!line.text.empty())
      Tokenize(line.text, tokens);
    return {line, tokens};
  }
};

// The shape of the written listing and both files from it.
void CheckListing(const LoadedPair& files, const std::vector<RecordedLine>& lines,
                  const ChangeKindList& kinds, const ComparisonLimits& limits) {
  MIRVO_CHECK(kinds.size() == lines.size(), "WriteListing returns " + std::to_string(kinds.size()) +
                                                " kinds for " + std::to_string(lines.size()) +
                                                " lines");
  std::size_t oldIndex = 0, newIndex = 0;
  Tokenized oldTokens, newTokens;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const RecordedLine& line = lines[l];
    auto at = [&] { return "listing line " + std::to_string(l); };
    MIRVO_CHECK(kinds[l] == line.kind, at() + ": its kind is not the one returned");
    MIRVO_CHECK(!line.runs.empty() && line.runs.back().text == u"\n",
                at() + " does not end in EndLine");
    std::u16string oldText, newText;
    for (std::size_t r = 0; r + 1 < line.runs.size(); ++r) {
      const RecordedRun& run = line.runs[r];
      MIRVO_CHECK(run.text.find(u'\n') == std::u16string::npos, at() + ": a line feed in a run");
      if (line.kind != ChangeKind::Changed)
        MIRVO_CHECK(run.style == LineEndStyle(line.kind), at() + ": a run of another style");
      if (run.style != RunStyle::Added)
        oldText += run.text;
      if (run.style != RunStyle::Deleted)
        newText += run.text;
    }
    const bool hasOld = line.kind != ChangeKind::Added;
    const bool hasNew = line.kind != ChangeKind::Deleted;
    MIRVO_CHECK(!hasOld || oldIndex < files.oldLines.size(), at() + " runs past the old file");
    MIRVO_CHECK(!hasNew || newIndex < files.newLines.size(), at() + " runs past the new file");
    switch (line.kind) {
    case ChangeKind::Unchanged: {
      const Line oldLine = files.oldLines[oldIndex], newLine = files.newLines[newIndex];
      MIRVO_CHECK(newText == newLine.text,
                  at() + " shows " + Shown(newText) + ", the new line is " + Shown(newLine.text));
      MIRVO_CHECK(oldLine.id == newLine.id && SameUpToSpacing(oldLine.text, newText),
                  at() + " is unchanged but the old line is " + Shown(oldLine.text));
      break;
    }
    case ChangeKind::Added:
      MIRVO_CHECK(newText == files.newLines[newIndex].text,
                  at() + " adds " + Shown(newText) + " for " +
                      Shown(files.newLines[newIndex].text));
      break;
    case ChangeKind::Deleted:
      MIRVO_CHECK(oldText == files.oldLines[oldIndex].text,
                  at() + " deletes " + Shown(oldText) + " for " +
                      Shown(files.oldLines[oldIndex].text));
      break;
    case ChangeKind::Changed: {
      const Line oldLine = files.oldLines[oldIndex], newLine = files.newLines[newIndex];
      MIRVO_CHECK(oldText == oldLine.text,
                  at() + " gives the old line " + Shown(oldText) + " for " + Shown(oldLine.text));
      MIRVO_CHECK(newText == newLine.text,
                  at() + " gives the new line " + Shown(newText) + " for " + Shown(newLine.text));
      MIRVO_CHECK(oldLine.id != newLine.id, at() + " is changed but its ids are equal");
      MIRVO_CHECK(LinesAreSimilar(oldTokens.Of(oldLine), newTokens.Of(newLine), limits),
                  at() + " pairs lines that are not similar: " + Shown(oldLine.text) + " and " +
                      Shown(newLine.text));
      break;
    }
    default: MIRVO_CHECK(false, at() + " has no kind");
    }
    oldIndex += hasOld ? 1 : 0;
    newIndex += hasNew ? 1 : 0;
  }
  MIRVO_CHECK(oldIndex == files.oldLines.size(),
              "the listing shows " + std::to_string(oldIndex) + " of the " +
                  std::to_string(files.oldLines.size()) + " old lines");
  MIRVO_CHECK(newIndex == files.newLines.size(),
              "the listing shows " + std::to_string(newIndex) + " of the " +
                  std::to_string(files.newLines.size()) + " new lines");
}

bool SameDocument(const ListingDocument& a, const ListingDocument& b) {
  if (a.lines.size() != b.lines.size())
    return false;
  for (std::size_t l = 0; l < a.lines.size(); ++l) {
    const ListingLine &first = a.lines[l], &second = b.lines[l];
    if (first.kind != second.kind || first.runs.size() != second.runs.size())
      return false;
    for (std::size_t r = 0; r < first.runs.size(); ++r) {
      if (first.runs[r].style != second.runs[r].style || first.runs[r].text != second.runs[r].text)
        return false;
    }
  }
  return true;
}

// The collected document against the recorded listing: the same lines, runs merged by
// style, no empty run.
void CheckDocument(const ListingDocument& document, const std::vector<RecordedLine>& lines) {
  MIRVO_CHECK(document.lines.size() == lines.size(),
              "the collector gathers " + std::to_string(document.lines.size()) + " lines of " +
                  std::to_string(lines.size()));
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const ListingLine& line = document.lines[l];
    MIRVO_CHECK(line.kind == lines[l].kind, "the collector gives a line another kind");
    std::vector<StyledRun> expected;
    for (std::size_t r = 0; r + 1 < lines[l].runs.size(); ++r) {
      const RecordedRun& run = lines[l].runs[r];
      if (run.text.empty())
        continue;
      if (!expected.empty() && expected.back().style == run.style)
        expected.back().text += run.text;
      else
        expected.push_back({run.style, run.text});
    }
    bool same = expected.size() == line.runs.size();
    for (std::size_t r = 0; same && r < expected.size(); ++r)
      same = expected[r].style == line.runs[r].style && expected[r].text == line.runs[r].text;
    MIRVO_CHECK(same, "the collector's line " + std::to_string(l) + " is not its runs merged");
  }
}

// --- JSON -------------------------------------------------------------------------------

// A strict reader of one JSON value (RFC 8259), UTF-8, strings as UTF-16 (a \u escape of a
// lone surrogate stays one).
struct JsonValue {
  enum class Type { Null, Boolean, Number, String, Array, Object } type = Type::Null;
  std::string number;
  std::u16string string;
  std::vector<JsonValue> items;      // of an array
  std::vector<std::u16string> names; // of an object, in order, with their values
  std::vector<JsonValue> values;
};

class JsonReader {
public:
  explicit JsonReader(std::string_view text) : in(text) {}

  // The whole text as one value; null when it is not exactly that.
  std::optional<JsonValue> ReadDocument() {
    std::optional<JsonValue> value = ReadValue(0);
    SkipSpace();
    if (!value || position != in.size())
      return std::nullopt;
    return value;
  }

private:
  void SkipSpace() {
    while (position < in.size() && (in[position] == ' ' || in[position] == '\t' ||
                                    in[position] == '\n' || in[position] == '\r'))
      ++position;
  }
  bool Take(char c) {
    if (position < in.size() && in[position] == c) {
      ++position;
      return true;
    }
    return false;
  }
  bool TakeWord(std::string_view word) {
    if (in.substr(position).starts_with(word)) {
      position += word.size();
      return true;
    }
    return false;
  }

  std::optional<JsonValue> ReadValue(int depth) {
    if (depth > 64)
      return std::nullopt;
    SkipSpace();
    JsonValue value;
    if (position >= in.size())
      return std::nullopt;
    const char c = in[position];
    if (c == '{') {
      ++position;
      value.type = JsonValue::Type::Object;
      SkipSpace();
      if (Take('}'))
        return value;
      do {
        SkipSpace();
        std::optional<std::u16string> key = ReadString();
        SkipSpace();
        if (!key || !Take(':'))
          return std::nullopt;
        std::optional<JsonValue> member = ReadValue(depth + 1);
        if (!member)
          return std::nullopt;
        if (std::find(value.names.begin(), value.names.end(), *key) != value.names.end())
          return std::nullopt; // a name twice
        value.names.push_back(std::move(*key));
        value.values.push_back(std::move(*member));
        SkipSpace();
      } while (Take(','));
      return Take('}') ? std::optional(std::move(value)) : std::nullopt;
    }
    if (c == '[') {
      ++position;
      value.type = JsonValue::Type::Array;
      SkipSpace();
      if (Take(']'))
        return value;
      do {
        std::optional<JsonValue> item = ReadValue(depth + 1);
        if (!item)
          return std::nullopt;
        value.items.push_back(std::move(*item));
        SkipSpace();
      } while (Take(','));
      return Take(']') ? std::optional(std::move(value)) : std::nullopt;
    }
    if (c == '"') {
      std::optional<std::u16string> text = ReadString();
      if (!text)
        return std::nullopt;
      value.type = JsonValue::Type::String;
      value.string = std::move(*text);
      return value;
    }
    if (TakeWord("true") || TakeWord("false")) {
      value.type = JsonValue::Type::Boolean;
      return value;
    }
    if (TakeWord("null"))
      return value;
    return ReadNumber();
  }

  std::optional<JsonValue> ReadNumber() {
    const std::size_t start = position;
    auto digits = [&] {
      const std::size_t first = position;
      while (position < in.size() && in[position] >= '0' && in[position] <= '9')
        ++position;
      return position - first;
    };
    Take('-');
    if (Take('0')) {
    } else if (digits() == 0) {
      return std::nullopt;
    }
    if (Take('.') && digits() == 0)
      return std::nullopt;
    if (Take('e') || Take('E')) {
      if (!Take('+'))
        Take('-');
      if (digits() == 0)
        return std::nullopt;
    }
    JsonValue value;
    value.type = JsonValue::Type::Number;
    value.number = std::string(in.substr(start, position - start));
    return value;
  }

  static int HexDigit(char c) {
    if (c >= '0' && c <= '9')
      return c - '0';
    if (c >= 'a' && c <= 'f')
      return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
      return c - 'A' + 10;
    return -1;
  }

  std::optional<std::u16string> ReadString() {
    if (!Take('"'))
      return std::nullopt;
    std::u16string out;
    std::size_t plain = position; // a stretch of raw UTF-8
    auto flush = [&](std::size_t end) {
      std::optional<std::u16string> decoded = DecodeStrictUtf8(in.substr(plain, end - plain));
      if (decoded)
        out += *decoded;
      return decoded.has_value();
    };
    while (position < in.size()) {
      const auto c = static_cast<unsigned char>(in[position]);
      if (c == '"') {
        if (!flush(position))
          return std::nullopt;
        ++position;
        return out;
      }
      if (c < 0x20)
        return std::nullopt; // a control character must be escaped
      if (c != '\\') {
        ++position;
        continue;
      }
      if (!flush(position) || position + 1 >= in.size())
        return std::nullopt;
      const char escape = in[position + 1];
      position += 2;
      switch (escape) {
      case '"': out += u'"'; break;
      case '\\': out += u'\\'; break;
      case '/': out += u'/'; break;
      case 'b': out += u'\b'; break;
      case 'f': out += u'\f'; break;
      case 'n': out += u'\n'; break;
      case 'r': out += u'\r'; break;
      case 't': out += u'\t'; break;
      case 'u': {
        if (position + 4 > in.size())
          return std::nullopt;
        unsigned unit = 0;
        for (int k = 0; k < 4; ++k) {
          const int digit = HexDigit(in[position + static_cast<std::size_t>(k)]);
          if (digit < 0)
            return std::nullopt;
          unit = unit * 16 + static_cast<unsigned>(digit);
        }
        position += 4;
        out += static_cast<char16_t>(unit);
        break;
      }
      default: return std::nullopt;
      }
      plain = position;
    }
    return std::nullopt; // no closing quote
  }

  std::string_view in;
  std::size_t position = 0;
};

const JsonValue* Member(const JsonValue& object, std::u16string_view name) {
  for (std::size_t m = 0; m < object.names.size(); ++m) {
    if (object.names[m] == name)
      return &object.values[m];
  }
  return nullptr;
}

std::optional<RunStyle> StyleNamed(std::u16string_view name) {
  if (name == u"unchanged")
    return RunStyle::Unchanged;
  if (name == u"added")
    return RunStyle::Added;
  if (name == u"deleted")
    return RunStyle::Deleted;
  return std::nullopt;
}

// Every line one object {"kind":K,"runs":[{"style":S,"text":T},...]}, together the
// document exactly.
void CheckJson(const std::string& json, const ListingDocument& document) {
  std::size_t start = 0;
  std::size_t l = 0;
  while (start < json.size()) {
    const std::size_t end = json.find('\n', start);
    MIRVO_CHECK(end != std::string::npos, "the JSON does not end with a line feed");
    const std::string_view text = std::string_view(json).substr(start, end - start);
    auto at = [&] { return "JSON line " + std::to_string(l) + " " + Hex(text); };
    MIRVO_CHECK(l < document.lines.size(), "more JSON lines than listing lines");
    const std::optional<JsonValue> value = JsonReader(text).ReadDocument();
    MIRVO_CHECK(value.has_value(), at() + " is not one JSON value");
    MIRVO_CHECK(value->type == JsonValue::Type::Object && value->names.size() == 2 &&
                    value->names[0] == u"kind" && value->names[1] == u"runs",
                at() + " is not an object of a kind and runs");
    const JsonValue& kind = value->values[0];
    const JsonValue& runs = value->values[1];
    const ListingLine& line = document.lines[l];
    MIRVO_CHECK(kind.type == JsonValue::Type::Number &&
                    kind.number == std::to_string(static_cast<int>(line.kind)),
                at() + ": not the line's kind");
    MIRVO_CHECK(runs.type == JsonValue::Type::Array && runs.items.size() == line.runs.size(),
                at() + ": not the line's runs");
    for (std::size_t r = 0; r < runs.items.size(); ++r) {
      const JsonValue& run = runs.items[r];
      const JsonValue* style = Member(run, u"style");
      const JsonValue* runText = Member(run, u"text");
      MIRVO_CHECK(run.type == JsonValue::Type::Object && run.names.size() == 2 && style &&
                      runText && run.names[0] == u"style" &&
                      style->type == JsonValue::Type::String &&
                      runText->type == JsonValue::Type::String,
                  at() + ": run " + std::to_string(r) + " is not a style and a text");
      MIRVO_CHECK(StyleNamed(style->string) == line.runs[r].style,
                  at() + ": run " + std::to_string(r) + " has another style");
      MIRVO_CHECK(runText->string == line.runs[r].text,
                  at() + ": run " + std::to_string(r) + " reads back as " + Shown(runText->string) +
                      ", its text is " + Shown(line.runs[r].text));
    }
    start = end + 1;
    ++l;
  }
  MIRVO_CHECK(l == document.lines.size(), "fewer JSON lines than listing lines");
}

// --- Text, ANSI, HTML and RTF -------------------------------------------------------------

// A terminal control shown in caret notation, as TerminalEscape.h gives it.
bool IsControl(char16_t c) { return (c < 0x20 && c != u'\t') || (c >= 0x7F && c < 0xA0); }

std::string CaretText(std::u16string_view text) {
  std::string out;
  std::size_t plain = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !IsControl(text[i]))
      continue;
    out += Utf8Replacing(text.substr(plain, i - plain));
    plain = i + 1;
    if (i == text.size())
      break;
    char16_t c = text[i];
    if (c >= 0x80) {
      out += "M-";
      c = static_cast<char16_t>(c - 0x80);
    }
    out += '^';
    out += c == 0x7F ? '?' : static_cast<char>('@' + c);
  }
  return out;
}

std::string TextListing(const ListingDocument& document, bool forTerminal) {
  std::string out;
  for (const ListingLine& line : document.lines) {
    switch (line.kind) {
    case ChangeKind::Added: out += "+ "; break;
    case ChangeKind::Deleted: out += "- "; break;
    case ChangeKind::Changed: out += "~ "; break;
    case ChangeKind::Unchanged: out += "  "; break;
    }
    for (const StyledRun& run : line.runs) {
      const std::string text = forTerminal ? CaretText(run.text) : Utf8Replacing(run.text);
      const bool marked = line.kind == ChangeKind::Changed;
      if (marked && run.style == RunStyle::Deleted)
        out += "[-" + text + "-]";
      else if (marked && run.style == RunStyle::Added)
        out += "{+" + text + "+}";
      else
        out += text;
    }
    out += '\n';
  }
  return out;
}

// No byte that a terminal acts on: no C0 control but the tab and the line feed (and ESC
// where allowed), no DEL, no C1 control (UTF-8 C2 80 to C2 9F).
// c1Allowed: the C1 controls may stand for themselves (a page for a browser).
void CheckNoControls(std::string_view out, bool escapesAllowed, const char* format,
                     bool c1Allowed = false) {
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    const bool allowed = c == '\t' || c == '\n' || (escapesAllowed && c == 0x1B);
    MIRVO_CHECK(allowed || (c >= 0x20 && c != 0x7F), std::string(format) + ": a control byte " +
                                                         std::to_string(c) + " at " +
                                                         std::to_string(i));
    if (c == 0xC2 && i + 1 < out.size() && !c1Allowed) {
      const auto next = static_cast<unsigned char>(out[i + 1]);
      MIRVO_CHECK(next < 0x80 || next > 0x9F,
                  std::string(format) + ": a C1 control at " + std::to_string(i));
    }
  }
}

void CheckAnsi(const std::string& ansi, const ListingDocument& document) {
  MIRVO_CHECK(DecodeStrictUtf8(ansi).has_value(), "the ANSI listing is not well-formed UTF-8");
  CheckNoControls(ansi, true, "ANSI");
  static constexpr std::string_view Allowed[] = {"0", "1;34", "9;31", "90", "7", "27"};
  std::string plain;
  for (std::size_t i = 0; i < ansi.size(); ++i) {
    if (ansi[i] != '\x1B') {
      plain += ansi[i];
      continue;
    }
    const std::size_t end = ansi.find('m', i);
    MIRVO_CHECK(end != std::string::npos && i + 1 < ansi.size() && ansi[i + 1] == '[',
                "ANSI: an escape that is no SGR sequence");
    const std::string_view parameters = std::string_view(ansi).substr(i + 2, end - i - 2);
    MIRVO_CHECK(std::find(std::begin(Allowed), std::end(Allowed), parameters) != std::end(Allowed),
                "ANSI: the escape ESC [" + std::string(parameters) + "m is not one of the styles'");
    i = end;
  }
  std::string expected;
  for (const ListingLine& line : document.lines) {
    for (const StyledRun& run : line.runs)
      expected += CaretText(run.text);
    expected += '\n';
  }
  MIRVO_CHECK(plain == expected, "ANSI without its escapes is not the runs' text in caret "
                                 "notation");
}

// The text of a run as the page shows it: NUL and lone surrogates as U+FFFD.
std::u16string ShownInPage(std::u16string_view text) {
  std::u16string shown(text);
  std::replace(shown.begin(), shown.end(), u'\0', u'\uFFFD');
  return *DecodeStrictUtf8(Utf8Replacing(shown));
}

// Appends the character reference at the start of text (named or numeric) as UTF-8;
// returns its length, 0 when there is none.
std::size_t TakeReference(std::string_view text, std::string& out) {
  static constexpr std::pair<std::string_view, char> Named[] = {{"&amp;", '&'},
                                                                {"&lt;", '<'},
                                                                {"&gt;", '>'},
                                                                {"&quot;", '"'},
                                                                {"&apos;", '\''}};
  for (const auto& [name, character] : Named) {
    if (text.starts_with(name)) {
      out += character;
      return name.size();
    }
  }
  if (!text.starts_with("&#"))
    return 0;
  const bool hex = text.size() > 2 && (text[2] == 'x' || text[2] == 'X');
  std::size_t i = hex ? 3 : 2;
  char32_t value = 0;
  const std::size_t digits = i;
  for (; i < text.size() && i < digits + 7; ++i) {
    const char c = text[i];
    int digit = -1;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    if (digit < 0)
      break;
    value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
  }
  if (i == digits || i >= text.size() || text[i] != ';' || value > 0x10FFFF ||
      (value >= 0xD800 && value < 0xE000) || value == 0)
    return 0;
  AppendUtf8(value, out);
  return i + 1;
}

// The value of attribute name in a tag's text, or null.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  const std::string key = " " + std::string(name) + "=\"";
  const std::size_t place = tag.find(key);
  if (place == std::string_view::npos)
    return std::nullopt;
  const std::size_t start = place + key.size();
  const std::size_t end = tag.find('"', start);
  if (end == std::string_view::npos)
    return std::nullopt;
  return tag.substr(start, end - start);
}

// The listing block, the one <pre> of the page, read back: its lines of runs, each run a
// span of its style's class, the changes' lines inside spans of class "change" numbered
// from 1; nothing else in it.
void CheckHtml(const std::string& html, const ListingDocument& document) {
  MIRVO_CHECK(DecodeStrictUtf8(html).has_value(), "the HTML page is not well-formed UTF-8");
  MIRVO_CHECK(html.starts_with("<!DOCTYPE html>\n"), "the HTML page has no doctype");
  const std::size_t pre = html.find("<pre");
  const std::size_t open = pre == std::string::npos ? pre : html.find(">\n", pre);
  const std::size_t close = html.rfind("</pre>");
  MIRVO_CHECK(open != std::string::npos && close != std::string::npos && open + 2 <= close &&
                  html.find("<pre", pre + 1) == std::string::npos,
              "the HTML page has not one listing block");
  const std::string_view block = std::string_view(html).substr(open + 2, close - open - 2);

  struct PageLine {
    std::vector<std::pair<RunStyle, std::string>> runs;
    std::size_t change = 0; // the number of the change it belongs to, 0 for none
  };
  std::vector<PageLine> lines(1);
  std::optional<RunStyle> inRun;
  std::size_t inChange = 0, changeCount = 0;
  for (std::size_t i = 0; i < block.size();) {
    auto at = [&] { return "HTML line " + std::to_string(lines.size() - 1); };
    const char c = block[i];
    if (c == '<') {
      const std::size_t end = block.find('>', i);
      MIRVO_CHECK(end != std::string_view::npos, at() + ": a tag that does not end");
      const std::string_view tag = block.substr(i, end + 1 - i);
      i = end + 1;
      if (tag == "</span>") {
        MIRVO_CHECK(inRun || inChange != 0, at() + ": a span closed that is not open");
        if (inRun)
          inRun.reset();
        else
          inChange = 0;
        continue;
      }
      MIRVO_CHECK(tag.starts_with("<span ") && !inRun,
                  at() + ": the tag " + std::string(tag) + " in the listing");
      const std::optional<std::string_view> name = Attribute(tag, "class");
      MIRVO_CHECK(name.has_value(), at() + ": a span without a class");
      if (*name == "change") {
        MIRVO_CHECK(inChange == 0, at() + ": a change inside a change");
        inChange = ++changeCount;
        MIRVO_CHECK(Attribute(tag, "id") == "change-" + std::to_string(changeCount),
                    at() + ": change " + std::to_string(changeCount) + " is not named so");
        continue;
      }
      const std::optional<RunStyle> style = StyleNamed(std::u16string(name->begin(), name->end()));
      MIRVO_CHECK(style.has_value(), at() + ": a span of the class " + std::string(*name));
      inRun = style;
      lines.back().runs.push_back({*style, {}});
      continue;
    }
    if (c == '\n') {
      MIRVO_CHECK(!inRun, at() + ": a line feed inside a run");
      lines.back().change = inChange;
      lines.emplace_back();
      ++i;
      continue;
    }
    MIRVO_CHECK(inRun.has_value(), at() + ": text outside a run");
    MIRVO_CHECK(c != '>' && c != '"' && c != '\'' && c != '\0' && c != '\r',
                at() + ": a character the page should have escaped");
    std::string& bytes = lines.back().runs.back().second;
    if (c == '&') {
      const std::size_t length = TakeReference(block.substr(i), bytes);
      MIRVO_CHECK(length > 0, at() + ": an ampersand that starts no character reference");
      i += length;
    } else {
      bytes += c;
      ++i;
    }
  }
  MIRVO_CHECK(!inRun && inChange == 0, "the listing block ends inside a span");
  MIRVO_CHECK(lines.back().runs.empty(), "the listing block's last line has no line feed");
  lines.pop_back();

  MIRVO_CHECK(lines.size() == document.lines.size(),
              "the page shows " + std::to_string(lines.size()) + " lines of " +
                  std::to_string(document.lines.size()));
  std::size_t expectedChange = 0;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    auto at = [&] { return "HTML line " + std::to_string(l); };
    const ListingLine& line = document.lines[l];
    // A change: a run of lines of one kind other than unchanged.
    if (line.kind != ChangeKind::Unchanged && (l == 0 || document.lines[l - 1].kind != line.kind))
      ++expectedChange;
    MIRVO_CHECK(lines[l].change == (line.kind == ChangeKind::Unchanged ? 0 : expectedChange),
                at() + " is in change " + std::to_string(lines[l].change) + ", not " +
                    std::to_string(line.kind == ChangeKind::Unchanged ? 0 : expectedChange));
    MIRVO_CHECK(lines[l].runs.size() == line.runs.size(), at() + ": not the line's runs");
    for (std::size_t r = 0; r < line.runs.size(); ++r) {
      MIRVO_CHECK(lines[l].runs[r].first == line.runs[r].style, at() + ": a run of another style");
      const std::optional<std::u16string> text = DecodeStrictUtf8(lines[l].runs[r].second);
      MIRVO_CHECK(text == ShownInPage(line.runs[r].text),
                  at() + ": the run " + Shown(line.runs[r].text) + " reads back as " +
                      (text ? Shown(*text) : std::string("no text")));
    }
  }
}

void CheckRtf(const std::string& rtf) {
  MIRVO_CHECK(rtf.starts_with("{\\rtf1") && rtf.ends_with("}"), "the RTF is no RTF document");
  int depth = 0;
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    const auto c = static_cast<unsigned char>(rtf[i]);
    MIRVO_CHECK(c < 0x80, "the RTF holds a byte outside ASCII at " + std::to_string(i));
    if (c == '\\') {
      ++i; // an escaped character or the first letter of a control word
      continue;
    }
    depth += c == '{' ? 1 : c == '}' ? -1 : 0;
    MIRVO_CHECK(depth > 0 || i + 1 == rtf.size(), "the RTF closes its group early");
  }
  MIRVO_CHECK(depth == 0, "the RTF's braces are not balanced");
}

// What sink writes into pending for the recorded lines, given in pieces and drained as it goes.
std::string Streamed(const std::vector<RecordedLine>& lines, ListingFormatSink& sink,
                     std::string& pending, std::uint8_t knobs) {
  std::string drained;
  sink.DrainEvery(1 + knobs % 64, [&](std::string& out) {
    drained += out;
    out.clear();
  });
  Replay(lines, sink, 1 + knobs % 5);
  sink.Finish();
  return drained + pending;
}

// The hunks, against the straightforward form with the whole listing at hand: each starts
// context lines before its first changed line and takes every later changed line at most
// 2 * context unchanged lines after the one before; its lines as the text or ANSI format of
// them alone, after the header with both files' line numbers.
void CheckHunks(const ListingDocument& document, const std::vector<RecordedLine>& lines,
                std::uint8_t knobs) {
  const std::size_t context = knobs % 4;
  const bool ansi = (knobs & 0x80) != 0;
  const std::vector<ListingLine>& all = document.lines;
  std::string expected;
  std::size_t next = 0;
  for (;;) {
    std::size_t first = next;
    while (first < all.size() && all[first].kind == ChangeKind::Unchanged)
      ++first;
    if (first == all.size())
      break;
    std::size_t last = first;
    std::size_t scan = first + 1;
    for (; scan < all.size(); ++scan) {
      if (all[scan].kind == ChangeKind::Unchanged)
        continue;
      if (scan - last - 1 > 2 * context)
        break;
      last = scan;
    }
    const std::size_t begin = first > context ? first - context : 0;
    const std::size_t end = std::min(all.size(), last + 1 + context);
    std::size_t counts[2][2] = {}; // [before, inside][old, new]
    for (std::size_t i = 0; i < end; ++i) {
      counts[i >= begin][0] += all[i].kind != ChangeKind::Added;
      counts[i >= begin][1] += all[i].kind != ChangeKind::Deleted;
    }
    auto range = [&](int file) {
      const std::size_t start = counts[0][file] + (counts[1][file] > 0 ? 1 : 0);
      return std::to_string(start) + "," + std::to_string(counts[1][file]);
    };
    const std::string header = "@@ -" + range(0) + " +" + range(1) + " @@";
    expected += ansi ? "\x1b[36m" + header + "\x1b[0m\n" : header + "\n";
    ListingDocument hunk;
    hunk.lines.assign(all.begin() + static_cast<std::ptrdiff_t>(begin),
                      all.begin() + static_cast<std::ptrdiff_t>(end));
    expected += ansi ? FormatAnsiListing(hunk) : FormatTextListing(hunk);
    next = scan;
  }
  MIRVO_CHECK(FormatHunks(document, context, ansi) == expected,
              "the hunks are not the straightforward ones");
  std::string pending;
  HunkListingSink sink(pending, context, ansi);
  MIRVO_CHECK(Streamed(lines, sink, pending, knobs) == expected,
              "the hunks written as the listing comes are not the straightforward ones");
}

void CheckFormats(const ListingDocument& document, const std::vector<RecordedLine>& lines,
                  std::uint8_t knobs) {
  // JSON, as one document and while the listing is written.
  const std::string json = FormatJsonListing(document);
  MIRVO_CHECK(FormatListing(ListingFormat::Json, document, OldPath, NewPath) == json,
              "FormatListing gives other JSON than FormatJsonListing");
  CheckJson(json, document);
  CheckNoControls(json, false, "JSON");
  {
    std::string streamed;
    JsonListingSink sink(streamed);
    Replay(lines, sink);
    sink.Finish();
    MIRVO_CHECK(streamed == json, "JsonListingSink gives other bytes than FormatJsonListing");
  }
  {
    std::string drained, pending;
    JsonListingSink sink(pending);
    sink.DrainEvery(1 + knobs % 64, [&](std::string& out) {
      drained += out;
      out.clear();
    });
    Replay(lines, sink, 1 + knobs % 5);
    sink.Finish();
    drained += pending;
    MIRVO_CHECK(drained == json, "JsonListingSink, draining and given runs in pieces, gives "
                                 "other bytes than FormatJsonListing");
  }
  {
    ListingCollector pieces;
    Replay(lines, pieces, 1 + knobs % 3);
    MIRVO_CHECK(SameDocument(pieces.TakeDocument(), document),
                "the collector gathers another listing when the runs come in pieces");
  }

  // Text, for a file and for a terminal.
  const std::string text = FormatListing(ListingFormat::Text, document, OldPath, NewPath);
  MIRVO_CHECK(text == TextListing(document, false), "the text listing is not its lines' "
                                                    "prefixes and runs");
  MIRVO_CHECK(DecodeStrictUtf8(text).has_value(), "the text listing is not well-formed UTF-8");
  const std::string terminal = FormatTextListing(document, true);
  MIRVO_CHECK(terminal == TextListing(document, true), "the text listing for a terminal is "
                                                       "not its runs in caret notation");
  CheckNoControls(terminal, false, "text for a terminal");
  MIRVO_CHECK(std::count(terminal.begin(), terminal.end(), '\n') ==
                  static_cast<std::ptrdiff_t>(document.lines.size()),
              "the text listing for a terminal has not one line feed per line");

  CheckAnsi(FormatListing(ListingFormat::Ansi, document, OldPath, NewPath), document);
  const std::string page = FormatListing(ListingFormat::Html, document, OldPath, NewPath);
  CheckHtml(page, document);
  CheckNoControls(page, false, "HTML", true);
  const std::string terminalPage =
      FormatListing(ListingFormat::Html, document, OldPath, NewPath, true);
  CheckHtml(terminalPage, document);
  CheckNoControls(terminalPage, false, "HTML for a terminal");

  // Every format written as the listing comes, in pieces and handed on as it goes, gives the
  // bytes of the gathered document.
  for (const ListingFormat format :
       {ListingFormat::Text, ListingFormat::Ansi, ListingFormat::Json, ListingFormat::Html}) {
    const bool forTerminal = (knobs & 0x40) != 0;
    std::string pending;
    const std::unique_ptr<ListingFormatSink> sink =
        MakeListingFormatSink(format, pending, OldPath, NewPath, forTerminal);
    MIRVO_CHECK(Streamed(lines, *sink, pending, knobs) ==
                    FormatListing(format, document, OldPath, NewPath, forTerminal),
                "format " + std::to_string(static_cast<int>(format)) +
                    " written as the listing comes gives other bytes than of the document");
  }
  CheckHunks(document, lines, knobs);

  RtfListing rtf(u"Courier {New}\\", knobs % 2 ? 0 : 22);
  Replay(lines, rtf);
  CheckRtf(rtf.Document());
}

void CheckApproximations(const ApproximationList& approximations, const LoadedPair& files) {
  std::int32_t previousOld = 0;
  for (const ApproximateComparison& note : approximations) {
    MIRVO_CHECK(
        note.oldCount >= 1 && note.newCount >= 1 && note.oldFirst >= 0 && note.newFirst >= 0 &&
            note.oldFirst + note.oldCount <= static_cast<std::int32_t>(files.oldLines.size()) &&
            note.newFirst + note.newCount <= static_cast<std::int32_t>(files.newLines.size()),
        "an approximation outside the files");
    MIRVO_CHECK(note.oldFirst >= previousOld, "the approximations are not in document order");
    previousOld = note.oldFirst;
  }
}

std::int32_t Alphanumerics(std::u16string_view text) {
  std::int32_t count = 0;
  for (const char16_t c : text)
    count += (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
  return count;
}

void CheckMovedBlocks(const LoadedPair& files, const ChangeKindList& kinds,
                      const MovedBlocks& moves, const MoveLimits& limits) {
  std::vector<bool> deleted(files.oldLines.size()), added(files.newLines.size());
  std::size_t oldIndex = 0, newIndex = 0;
  for (const ChangeKind kind : kinds) {
    if (kind == ChangeKind::Deleted)
      deleted[oldIndex++] = true;
    else if (kind == ChangeKind::Added)
      added[newIndex++] = true;
    else
      ++oldIndex, ++newIndex;
  }
  std::vector<bool> oldUsed(files.oldLines.size()), newUsed(files.newLines.size());
  std::int32_t lastOld = -1;
  for (const MovedBlock& block : moves.blocks) {
    MIRVO_CHECK(block.length > 0 && block.oldFirst > lastOld, "moved blocks out of order");
    lastOld = block.oldFirst;
    std::int32_t letters = 0;
    for (std::int32_t t = 0; t < block.length; ++t) {
      const auto oldLine = static_cast<std::size_t>(block.oldFirst + t);
      const auto newLine = static_cast<std::size_t>(block.newFirst + t);
      MIRVO_CHECK(oldLine < deleted.size() && newLine < added.size() && deleted[oldLine] &&
                      added[newLine] && !oldUsed[oldLine] && !newUsed[newLine],
                  "a moved line that is not a deleted or an added line, or in two blocks");
      if (files.oldLines[oldLine].id != files.newLines[newLine].id) {
        // Moved and edited: similar, in a block big enough for an edit.
        std::vector<Token> oldTokens, newTokens;
        Tokenize(files.oldLines[oldLine].text, oldTokens);
        Tokenize(files.newLines[newLine].text, newTokens);
        MIRVO_CHECK(LinesAreSimilar(TokenizedLine{files.oldLines[oldLine], oldTokens},
                                    TokenizedLine{files.newLines[newLine], newTokens}) &&
                        block.length >= limits.minimumEditedLines,
                    "a moved line that is another line");
      }
      oldUsed[oldLine] = newUsed[newLine] = true;
      letters += Alphanumerics(files.oldLines[oldLine].text);
    }
    MIRVO_CHECK(letters >= limits.minimumAlphanumerics, "a moved block smaller than the minimum");
  }
}

void CheckMoves(const LoadedPair& files, const ChangeKindList& plainKinds,
                const ListingDocument& plainDocument, std::uint8_t knobs) {
  // The listing the moves are shown on: the pairing leaves the moved lines out.
  MovedBlocks found;
  Recorder recorder;
  const ChangeKindList kinds =
      WriteListingWithMoves(files.oldLines, files.newLines, recorder, found);
  CheckListing(files, recorder.lines, kinds, ComparisonLimits{});
  CheckMovedBlocks(files, kinds, found, MoveLimits{});
  ListingCollector unmarked;
  Replay(recorder.lines, unmarked);
  const ListingDocument document = unmarked.TakeDocument();
  if (found.blocks.empty())
    MIRVO_CHECK(kinds == plainKinds && SameDocument(document, plainDocument),
                "without moves the listing for moves is another listing");

  MovedBlocks moves;
  ListingCollector collector;
  const ChangeKindList movedKinds =
      WriteMovedListing(files.oldLines, files.newLines, collector, &moves);
  MIRVO_CHECK(movedKinds == kinds && moves.blocks == found.blocks,
              "the listing with moves has other kinds or moves");
  const ListingDocument moved = collector.TakeDocument();
  MIRVO_CHECK(moved.lines.size() == document.lines.size(),
              "the listing with moves has other lines");
  // The other end of each moved line, from the blocks.
  std::vector<std::int32_t> movedTo(files.oldLines.size()), movedFrom(files.newLines.size());
  for (const MovedBlock& block : moves.blocks)
    for (std::int32_t t = 0; t < block.length; ++t) {
      movedTo[static_cast<std::size_t>(block.oldFirst + t)] = block.newFirst + t + 1;
      movedFrom[static_cast<std::size_t>(block.newFirst + t)] = block.oldFirst + t + 1;
    }
  std::size_t oldIndex = 0, newIndex = 0;
  for (std::size_t i = 0; i < moved.lines.size(); ++i) {
    const ListingLine& line = moved.lines[i];
    const ListingLine& plain = document.lines[i];
    const std::int32_t otherEnd = line.kind == ChangeKind::Deleted ? movedTo[oldIndex]
                                  : line.kind == ChangeKind::Added ? movedFrom[newIndex]
                                                                   : 0;
    oldIndex += line.kind != ChangeKind::Added ? 1 : 0;
    newIndex += line.kind != ChangeKind::Deleted ? 1 : 0;
    MIRVO_CHECK(line.kind == plain.kind && line.movedLine == otherEnd,
                "a line of the listing with moves marked otherwise");
    if (MovedAndEdited(line)) {
      // Inline against its old line: the moved text and the added text are the new line,
      // the moved text and the deleted text the old one.
      std::u16string oldText, newText;
      for (const StyledRun& run : line.runs) {
        MIRVO_CHECK(run.style == RunStyle::MovedIn || run.style == RunStyle::Added ||
                        run.style == RunStyle::Deleted,
                    "a run of a moved and edited line in another style");
        (run.style != RunStyle::Added ? oldText : newText) += run.text;
        if (run.style == RunStyle::MovedIn)
          newText += run.text;
      }
      MIRVO_CHECK(otherEnd != 0 && newText == files.newLines[newIndex - 1].text &&
                      oldText == files.oldLines[static_cast<std::size_t>(otherEnd - 1)].text,
                  "a moved and edited line that is not its two lines");
      continue;
    }
    MIRVO_CHECK(line.runs.size() == plain.runs.size(), "a moved line with other runs");
    for (std::size_t r = 0; r < line.runs.size(); ++r)
      MIRVO_CHECK(line.runs[r].text == plain.runs[r].text &&
                      line.runs[r].style ==
                          (otherEnd != 0 ? MovedStyle(line.kind) : plain.runs[r].style),
                  "a run of the listing with moves in another style or text");
  }
  // A small work limit stops the search somewhere: what it found stays true.
  MoveLimits small;
  small.work = knobs * 4;
  small.minimumAlphanumerics = 1 + (knobs & 0x1F);
  small.similarityWork = knobs * 64;
  const MovedBlocks stopped = FindMovedBlocks(files.oldLines, files.newLines, kinds, small);
  MIRVO_CHECK(!stopped.searchStopped || stopped.work > small.work,
              "the search stopped before its limit");
  MIRVO_CHECK(!stopped.similarityStopped || stopped.similarityWork > small.similarityWork,
              "the similarity tests stopped before their limit");
  CheckMovedBlocks(files, kinds, stopped, small);
}

void CheckTwoFiles(Bytes oldBytes, Bytes newBytes, std::uint8_t knobs) {
  LoadedPair files;
  AddText(Decode(newBytes, TextEncoding::Auto).text, files.newLines, files.idMap);
  AddText(Decode(oldBytes, TextEncoding::Auto).text, files.oldLines, files.idMap);

  Recorder recorder;
  ApproximationList approximations;
  const ChangeKindList kinds =
      WriteListing(files.oldLines, files.newLines, recorder, &approximations);
  const ComparisonLimits exact;
  CheckListing(files, recorder.lines, kinds, exact);
  CheckApproximations(approximations, files);

  ListingCollector collector;
  Replay(recorder.lines, collector);
  const ListingDocument document = collector.TakeDocument();
  CheckDocument(document, recorder.lines);
  CheckFormats(document, recorder.lines, knobs);
  CheckMoves(files, kinds, document, knobs);

  // One thread.
  ComparisonLimits oneThread;
  oneThread.threads = 1;
  ListingCollector single;
  WriteListing(files.oldLines, files.newLines, single, nullptr, oneThread);
  MIRVO_CHECK(SameDocument(single.TakeDocument(), document),
              "the listing on one thread is another listing");

  // Both files' ids given together, as the program loads them: the lines of the common start
  // and end in classes of their own, unread.
  auto contentOf = [](Bytes bytes) {
    return ContentOf({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  };
  FileContent oldContent = contentOf(oldBytes), newContent = contentOf(newBytes);
  const LoadedFiles together =
      LinesOfContents(oldContent, u"old", newContent, u"new", {}, TextEncoding::Auto);
  ListingCollector sameListing;
  WriteListing(together.oldLines, together.newLines, sameListing);
  MIRVO_CHECK(SameDocument(sameListing.TakeDocument(), document),
              "the ids given both files together give another listing");

  // Small limits: the approximate paths.
  ComparisonLimits small;
  small.threads = 1;
  small.blockPairingWork = (1 + (knobs & 0x1F)) * 256;
  small.comparisonPairingWork = (knobs >> 2) * 1024;
  small.pairingWorkPerLine = knobs & 0x7F;
  small.lineTokenCells = (knobs >> 5) * 3;
  small.lineCharCells = (knobs >> 3) & 0x1C;
  small.approximateSearchSteps = 1 + (knobs & 0x0F);
  Recorder approximate;
  ApproximationList notes;
  const ChangeKindList approximateKinds =
      WriteListing(files.oldLines, files.newLines, approximate, &notes, small);
  CheckListing(files, approximate.lines, approximateKinds, small);
  CheckApproximations(notes, files);
}

} // namespace
} // namespace mirvo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mirvo::fuzz;
  if (size < 1)
    return 0;
  const auto [oldBytes, newBytes] = SplitInTwo(Bytes(data + 1, size - 1));
  CheckTwoFiles(oldBytes, newBytes, data[0]);
  return 0;
}
