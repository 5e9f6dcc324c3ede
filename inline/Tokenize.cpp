#include "inline/Tokenize.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace mirvo {
namespace {

// The keywords in the order of their kinds, from KeywordAsm on.
constexpr std::string_view Keywords[] = {
    "asm",           "auto",      "bool",
    "break",         "case",      "catch",
    "char",          "class",     "const",
    "const_cast",    "continue",  "default",
    "delete",        "do",        "double",
    "dynamic_cast",  "else",      "enum",
    "explicit",      "export",    "extern",
    "false",         "float",     "for",
    "friend",        "goto",      "if",
    "inline",        "int",       "long",
    "mutable",       "namespace", "new",
    "operator",      "private",   "protected",
    "public",        "register",  "reinterpret_cast",
    "return",        "short",     "signed",
    "sizeof",        "static",    "static_cast",
    "struct",        "switch",    "template",
    "this",          "throw",     "true",
    "try",           "typedef",   "typeid",
    "typename",      "union",     "unsigned",
    "using",         "virtual",   "void",
    "volatile",      "wchar_t",   "while",
    "nullptr",       "constexpr", "decltype",
    "static_assert", "alignof",
};
constexpr std::int32_t KeywordCount = static_cast<std::int32_t>(std::size(Keywords));
static_assert(KeywordCount == 68);
static_assert(static_cast<std::int32_t>(TokenKind::KeywordAsm) + KeywordCount ==
              static_cast<std::int32_t>(TokenKind::Exclamation));

// The one-character punctuators in the order of their kinds, from Exclamation on.
constexpr std::u16string_view Punctuators = u"!%^&*()-+={}|~[]\\;':\"<>?,./#";
constexpr std::int32_t PunctuatorCount = static_cast<std::int32_t>(Punctuators.size());
static_assert(static_cast<std::int32_t>(TokenKind::Exclamation) + PunctuatorCount ==
              static_cast<std::int32_t>(TokenKind::Number));

// Keywords use lower-case letters and "_" only; other identifier characters leave the trie.
constexpr std::int32_t TrieAlphabet = 27;

constexpr std::int32_t TrieLetter(char16_t character) {
  if (character >= u'a' && character <= u'z')
    return character - u'a';
  return character == u'_' ? 26 : -1;
}

// The prefixes of the keywords as a trie: node 0 is the empty prefix; child 0 means none.
template <std::size_t NodeLimit>
struct KeywordTrie {
  std::array<std::array<std::int16_t, TrieAlphabet>, NodeLimit> child{};
  std::array<std::int8_t, NodeLimit> keyword{}; // index into Keywords plus 1; 0: no keyword
  std::int32_t nodeCount = 1;
};

constexpr std::size_t KeywordLetterTotal() {
  std::size_t total = 0;
  for (std::string_view keyword : Keywords)
    total += keyword.size();
  return total;
}

template <std::size_t NodeLimit>
constexpr KeywordTrie<NodeLimit> BuildKeywordTrie() {
  KeywordTrie<NodeLimit> trie;
  for (std::int32_t index = 0; index < KeywordCount; ++index) {
    std::int32_t node = 0;
    for (char letter : Keywords[index]) {
      std::int16_t& next = trie.child[node][TrieLetter(static_cast<char16_t>(letter))];
      if (next == 0)
        next = static_cast<std::int16_t>(trie.nodeCount++);
      node = next;
    }
    trie.keyword[node] = static_cast<std::int8_t>(index + 1);
  }
  return trie;
}

constexpr std::int32_t TrieNodeCount = BuildKeywordTrie<KeywordLetterTotal() + 1>().nodeCount;
constexpr auto Trie = BuildKeywordTrie<TrieNodeCount>();

// The states of the automaton. Every state but Start accepts.
enum State : std::int32_t {
  Start = 0,
  LineFeed,
  CarriageReturn, // a lone carriage return, or the first half of CR LF
  SpaceRun,
  TabCharacter,
  HashSign, // "#" and the spaces after it
  DirectiveWord,
  StringBody,   // inside double quotes
  StringEscape, // right after a backslash inside double quotes
  StringEnd,
  CharBody,
  CharEscape,
  CharEnd,
  PlusSign,
  MinusSign,
  IntegerPart,
  FractionPart,
  OneBrace,
  TwoBraces,
  ThreeBraces,
  OtherCharacter,
  IdentifierLetters,       // the first run of letters, once it is no keyword prefix
  IdentifierDigits,        // the digits after a first run that is no keyword
  IdentifierSecondLetters, // letters after the digits: the identifier ends here
  PunctuatorFirst,         // + the punctuator's place in Punctuators
  KeywordDigitsFirst = PunctuatorFirst + PunctuatorCount, // + keyword index: «int32»
  TrieFirst = KeywordDigitsFirst + KeywordCount,          // + trie node (node 0 is Start)
  StateCount = TrieFirst + TrieNodeCount,
};

constexpr bool IsDigit(char16_t character) { return character >= u'0' && character <= u'9'; }

constexpr bool IsLetter(char16_t character) {
  return (character >= u'a' && character <= u'z') || (character >= u'A' && character <= u'Z');
}

constexpr bool IsIdentifierLetter(char16_t character) {
  return IsLetter(character) || character == u'_' || character == u'$';
}

// The state of the first run of an identifier after the prefix of trie node node, extended
// by character.
std::int32_t NextLetterState(char16_t character, std::int32_t node) {
  const std::int32_t letter = TrieLetter(character);
  const std::int32_t child = letter < 0 ? 0 : Trie.child[node][letter];
  return child != 0 ? TrieFirst + child : IdentifierLetters;
}

// The place of character among the punctuators, or -1.
std::int32_t PunctuatorIndex(char16_t character) {
  static constexpr auto table = [] {
    std::array<std::int8_t, 128> places{};
    places.fill(-1);
    for (std::int32_t place = 0; place < PunctuatorCount; ++place)
      places[Punctuators[place]] = static_cast<std::int8_t>(place);
    return places;
  }();
  return character < table.size() ? table[character] : -1;
}

std::int32_t NextStateFromStart(char16_t character) {
  switch (character) {
  case u'\n': return LineFeed;
  case u'\r': return CarriageReturn;
  case u' ': return SpaceRun;
  case u'\t': return TabCharacter;
  case u'#': return HashSign;
  case u'"': return StringBody;
  case u'\'': return CharBody;
  case u'+': return PlusSign;
  case u'-': return MinusSign;
  case u'}': return OneBrace;
  default: break;
  }
  if (IsDigit(character))
    return IntegerPart;
  if (IsIdentifierLetter(character))
    return NextLetterState(character, 0);
  const std::int32_t punctuator = PunctuatorIndex(character);
  return punctuator >= 0 ? PunctuatorFirst + punctuator : OtherCharacter;
}

// Inside a literal closed by quote: a backslash escapes the next character; a control
// character ends the token unterminated.
std::int32_t NextLiteralState(char16_t character, char16_t quote, std::int32_t escape,
                              std::int32_t end, std::int32_t body) {
  if (character == quote)
    return end;
  if (character == u'\\')
    return escape;
  return character < u' ' ? -1 : body;
}

// NextState, for NextToken to have inline.
inline std::int32_t Next(char16_t character, std::int32_t state) {
  switch (state) {
  case Start: return NextStateFromStart(character);
  case CarriageReturn: return character == u'\n' ? LineFeed : -1;
  case SpaceRun: return character == u' ' ? SpaceRun : -1;
  case HashSign:
    if (character == u' ')
      return HashSign;
    return IsLetter(character) ? DirectiveWord : -1;
  case DirectiveWord: return IsLetter(character) ? DirectiveWord : -1;
  case StringBody: return NextLiteralState(character, u'"', StringEscape, StringEnd, StringBody);
  case StringEscape: return StringBody;
  case CharBody: return NextLiteralState(character, u'\'', CharEscape, CharEnd, CharBody);
  case CharEscape: return CharBody;
  case PlusSign:
  case MinusSign: return IsDigit(character) ? IntegerPart : -1;
  case IntegerPart:
    if (IsDigit(character))
      return IntegerPart;
    return character == u'.' ? FractionPart : -1;
  case FractionPart: return IsDigit(character) ? FractionPart : -1;
  case OneBrace: return character == u'}' ? TwoBraces : -1;
  case TwoBraces: return character == u'}' ? ThreeBraces : -1;
  case IdentifierLetters:
    if (IsIdentifierLetter(character))
      return IdentifierLetters;
    return IsDigit(character) ? IdentifierDigits : -1;
  case IdentifierDigits:
    if (IsDigit(character))
      return IdentifierDigits;
    return IsIdentifierLetter(character) ? IdentifierSecondLetters : -1;
  case IdentifierSecondLetters: return IsIdentifierLetter(character) ? IdentifierSecondLetters : -1;
  default: break;
  }
  if (state >= KeywordDigitsFirst && state < TrieFirst) {
    if (IsDigit(character))
      return state;
    return IsIdentifierLetter(character) ? IdentifierSecondLetters : -1;
  }
  if (state > TrieFirst && state < StateCount) {
    const std::int32_t node = state - TrieFirst;
    if (IsIdentifierLetter(character))
      return NextLetterState(character, node);
    if (!IsDigit(character))
      return -1;
    const std::int32_t keyword = Trie.keyword[node];
    return keyword != 0 ? KeywordDigitsFirst + keyword - 1 : IdentifierDigits;
  }
  // LineFeed, TabCharacter, the ends of literals, ThreeBraces, OtherCharacter, the
  // punctuators, and everything outside the automaton.
  return -1;
}

} // namespace

std::int32_t NextState(char16_t character, std::int32_t state) { return Next(character, state); }

bool AcceptKind(std::int32_t state, TokenKind& kind) {
  switch (state) {
  case Start: return false;
  case LineFeed: kind = TokenKind::Newline; return true;
  // A carriage return on its own is a character like any other: it keeps its place in the
  // token list, so that the token texts still give the whole line.
  case CarriageReturn: kind = TokenKind::OtherChar; return true;
  case SpaceRun: kind = TokenKind::Spaces; return true;
  case TabCharacter: kind = TokenKind::Tab; return true;
  case HashSign: kind = TokenKind::Hash; return true;
  case DirectiveWord: kind = TokenKind::Directive; return true;
  case StringBody:
  case StringEscape: kind = TokenKind::DoubleQuote; return true;
  case StringEnd: kind = TokenKind::StringLiteral; return true;
  case CharBody:
  case CharEscape: kind = TokenKind::SingleQuote; return true;
  case CharEnd: kind = TokenKind::CharLiteral; return true;
  case PlusSign: kind = TokenKind::Plus; return true;
  case MinusSign: kind = TokenKind::Minus; return true;
  case IntegerPart:
  case FractionPart: kind = TokenKind::Number; return true;
  case OneBrace:
  case TwoBraces: kind = TokenKind::RightBrace; return true;
  case ThreeBraces: kind = TokenKind::TripleBrace; return true;
  case OtherCharacter: kind = TokenKind::OtherChar; return true;
  case IdentifierLetters:
  case IdentifierDigits:
  case IdentifierSecondLetters: kind = TokenKind::Identifier; return true;
  default: break;
  }
  if (state >= PunctuatorFirst && state < KeywordDigitsFirst) {
    kind = static_cast<TokenKind>(static_cast<std::int32_t>(TokenKind::Exclamation) + state -
                                  PunctuatorFirst);
    return true;
  }
  if (state >= KeywordDigitsFirst && state < TrieFirst) {
    kind = static_cast<TokenKind>(static_cast<std::int32_t>(TokenKind::KeywordAsm) + state -
                                  KeywordDigitsFirst);
    return true;
  }
  if (state > TrieFirst && state < StateCount) {
    const std::int32_t keyword = Trie.keyword[state - TrieFirst];
    kind = keyword != 0 ? static_cast<TokenKind>(static_cast<std::int32_t>(TokenKind::KeywordAsm) +
                                                 keyword - 1)
                        : TokenKind::Identifier;
    return true;
  }
  return false;
}

bool NextToken(TokenReader& reader, std::u16string_view& text, TokenKind& kind) {
  const char16_t* const start = reader.position;
  std::int32_t state = Start;
  for (; reader.position != reader.end; ++reader.position) {
    const std::int32_t next = Next(*reader.position, state);
    if (next < 0)
      break;
    state = next;
  }
  text = std::u16string_view(start, static_cast<std::size_t>(reader.position - start));
  // Every state but Start accepts, so the token's kind is its last state's.
  return AcceptKind(state, kind);
}

// The length from which Tokenize counts a text's tokens before it lists them.
constexpr std::size_t LongText = std::size_t{1} << 16;

void Tokenize(std::u16string_view text, std::vector<Token>& tokens) {
  // A long text's tokens are counted first, so that their list takes the room it needs and
  // no more: grown by doubling, it would hold up to twice as many, and three times while it
  // moves.
  if (text.size() > LongText) {
    TokenReader counter{text.data(), text.data() + text.size()};
    std::u16string_view counted;
    TokenKind countedKind = TokenKind::EndOfText;
    std::size_t count = 0;
    while (NextToken(counter, counted, countedKind))
      ++count;
    tokens.reserve(tokens.size() + count);
  }
  TokenReader reader{text.data(), text.data() + text.size()};
  std::u16string_view tokenText;
  TokenKind kind = TokenKind::EndOfText;
  while (NextToken(reader, tokenText, kind))
    tokens.push_back(Token{kind, tokenText});
}

} // namespace mirvo
