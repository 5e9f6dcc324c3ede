// The C/C++ lexer (inline/Tokenize.h), on the input read one unit per byte and read as
// UTF-16 units.
//
// Properties:
// - the token texts concatenated give the text, each token starting where the one before
//   ended; no token is empty and none has the kind EndOfText;
// - each token is the longest run the automaton reads: NextState leads through all of its
//   characters from the start state to a state whose AcceptKind is the token's kind, and has
//   no transition for the character after it;
// - each kind's text has the shape Token.h gives it (a keyword is its word and digits, a
//   number an optional sign, digits and an optional fraction, a punctuator its character...);
// - Tokenize appends to the list it is given.

#include "fuzz/FuzzSupport.h"

#include "inline/Token.h"
#include "inline/Tokenize.h"

#include <algorithm>
#include <string>
#include <vector>

namespace mirvo::fuzz {
namespace {

// The keywords in the order of their kinds, from KeywordAsm on.
constexpr std::u16string_view Keywords[] = {
    u"asm",           u"auto",      u"bool",
    u"break",         u"case",      u"catch",
    u"char",          u"class",     u"const",
    u"const_cast",    u"continue",  u"default",
    u"delete",        u"do",        u"double",
    u"dynamic_cast",  u"else",      u"enum",
    u"explicit",      u"export",    u"extern",
    u"false",         u"float",     u"for",
    u"friend",        u"goto",      u"if",
    u"inline",        u"int",       u"long",
    u"mutable",       u"namespace", u"new",
    u"operator",      u"private",   u"protected",
    u"public",        u"register",  u"reinterpret_cast",
    u"return",        u"short",     u"signed",
    u"sizeof",        u"static",    u"static_cast",
    u"struct",        u"switch",    u"template",
    u"this",          u"throw",     u"true",
    u"try",           u"typedef",   u"typeid",
    u"typename",      u"union",     u"unsigned",
    u"using",         u"virtual",   u"void",
    u"volatile",      u"wchar_t",   u"while",
    u"nullptr",       u"constexpr", u"decltype",
    u"static_assert", u"alignof",
};
static_assert(static_cast<int>(TokenKind::KeywordAsm) + std::size(Keywords) ==
              static_cast<int>(TokenKind::Exclamation));

// The one-character punctuators in the order of their kinds, from Exclamation on.
constexpr std::u16string_view Punctuators = u"!%^&*()-+={}|~[]\\;':\"<>?,./#";

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool AllDigits(std::u16string_view text) { return std::all_of(text.begin(), text.end(), IsDigit); }

// The keyword whose word and digits the text is, or -1.
int KeywordOf(std::u16string_view text) {
  for (std::size_t k = 0; k < std::size(Keywords); ++k) {
    if (text.starts_with(Keywords[k]) && AllDigits(text.substr(Keywords[k].size())))
      return static_cast<int>(k);
  }
  return -1;
}

bool IsNumber(std::u16string_view text) {
  if (!text.empty() && (text[0] == u'+' || text[0] == u'-'))
    text.remove_prefix(1);
  const std::size_t point = text.find(u'.');
  const std::u16string_view whole = text.substr(0, point);
  if (whole.empty() || !AllDigits(whole))
    return false;
  return point == std::u16string_view::npos || AllDigits(text.substr(point + 1));
}

// "#" and the spaces after it; true when letters (and only letters) follow.
bool IsHashThen(std::u16string_view text, bool letters) {
  if (text.empty() || text[0] != u'#')
    return false;
  std::size_t i = 1;
  while (i < text.size() && text[i] == u' ')
    ++i;
  const std::u16string_view rest = text.substr(i);
  if (!letters)
    return rest.empty();
  return !rest.empty() && std::all_of(rest.begin(), rest.end(), IsLetter);
}

bool HasItsShape(const Token& token) {
  const std::u16string_view text = token.text;
  const auto kind = static_cast<int>(token.kind);
  const int keywordKinds = static_cast<int>(TokenKind::KeywordAsm);
  if (kind >= keywordKinds && kind < static_cast<int>(TokenKind::Exclamation))
    return KeywordOf(text) == kind - keywordKinds;
  switch (token.kind) {
  case TokenKind::Newline: return text == u"\n" || text == u"\r\n";
  case TokenKind::Spaces:
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c == u' '; });
  case TokenKind::Tab: return text == u"\t";
  case TokenKind::Directive: return IsHashThen(text, true);
  case TokenKind::TripleBrace: return text == u"}}}";
  case TokenKind::CharLiteral:
    return text.size() >= 2 && text.front() == u'\'' && text.back() == u'\'';
  case TokenKind::StringLiteral:
    return text.size() >= 2 && text.front() == u'"' && text.back() == u'"';
  case TokenKind::RightBrace: return text == u"}" || text == u"}}";
  case TokenKind::SingleQuote: return text.front() == u'\'';
  case TokenKind::DoubleQuote: return text.front() == u'"';
  case TokenKind::Hash: return IsHashThen(text, false);
  case TokenKind::Number: return IsNumber(text);
  case TokenKind::Identifier: return KeywordOf(text) < 0;
  case TokenKind::OtherChar: return text.size() == 1;
  case TokenKind::EndOfText: return false;
  default: break;
  }
  const int place = kind - static_cast<int>(TokenKind::Exclamation);
  if (place >= 0 && place < static_cast<int>(Punctuators.size()))
    return text.size() == 1 && text[0] == Punctuators[static_cast<std::size_t>(place)];
  return false;
}

void CheckTokens(std::u16string_view text) {
  std::vector<Token> tokens;
  Tokenize(text, tokens);

  const char16_t* expectedStart = text.data();
  for (std::size_t t = 0; t < tokens.size(); ++t) {
    const Token& token = tokens[t];
    auto where = [&] {
      return "token " + std::to_string(t) + " " + Shown(token.text) + " (kind " +
             std::to_string(static_cast<int>(token.kind)) + ") of " + Shown(text);
    };
    MIRVO_CHECK(!token.text.empty(), "an empty " + where());
    MIRVO_CHECK(token.kind != TokenKind::EndOfText, "EndOfText is the kind of " + where());
    MIRVO_CHECK(token.text.data() == expectedStart, where() + " does not start where the one "
                                                              "before ended");
    expectedStart = token.text.data() + token.text.size();
    MIRVO_CHECK(HasItsShape(token), where() + " does not have its kind's shape");

    std::int32_t state = 0;
    for (char16_t c : token.text) {
      state = NextState(c, state);
      MIRVO_CHECK(state >= 0, "the automaton has no transition inside " + where());
    }
    TokenKind kind = TokenKind::EndOfText;
    MIRVO_CHECK(AcceptKind(state, kind) && kind == token.kind,
                "the automaton does not accept " + where() + " with its kind");
    if (expectedStart != text.data() + text.size())
      MIRVO_CHECK(NextState(*expectedStart, state) < 0,
                  where() + " stops before a character the automaton reads");
  }
  MIRVO_CHECK(expectedStart == text.data() + text.size(),
              "the tokens end before the text: " + Shown(text));

  std::vector<Token> twice = tokens;
  Tokenize(text, twice);
  MIRVO_CHECK(twice.size() == 2 * tokens.size() &&
                  std::equal(tokens.begin(), tokens.end(), twice.begin() + tokens.size()),
              "Tokenize does not append the same tokens again");
}

} // namespace
} // namespace mirvo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string bytes(size, u'\0');
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = data[i];
  mirvo::fuzz::CheckTokens(bytes);

  std::u16string units(size / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
  mirvo::fuzz::CheckTokens(units);
  return 0;
}
