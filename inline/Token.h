#pragma once
// One token of a line's C/C++ text.

#include <cstdint>
#include <string_view>

namespace mirvo {

// What a token is. The kinds only tell tokens apart: two tokens are equal when their kinds
// and texts are equal. The values are fixed; Tokenize defines which text gets which kind.
enum class TokenKind : std::int32_t {
  Newline = 0,       // a line feed, or a carriage return with a line feed
  Spaces = 1,        // a run of spaces
  Tab = 2,           // one tab
  Directive = 3,     // "#", optional spaces, then letters: «#include», «#  define»
  TripleBrace = 4,   // «}}}»
  CharLiteral = 5,   // a terminated literal in single quotes
  StringLiteral = 6, // a terminated literal in double quotes

  // Keywords: 7 to 69 in alphabetical order, then the later additions 70 to 74.
  KeywordAsm = 7,
  KeywordAuto = 8,
  KeywordBool = 9,
  KeywordBreak = 10,
  KeywordCase = 11,
  KeywordCatch = 12,
  KeywordChar = 13,
  KeywordClass = 14,
  KeywordConst = 15,
  KeywordConstCast = 16,
  KeywordContinue = 17,
  KeywordDefault = 18,
  KeywordDelete = 19,
  KeywordDo = 20,
  KeywordDouble = 21,
  KeywordDynamicCast = 22,
  KeywordElse = 23,
  KeywordEnum = 24,
  KeywordExplicit = 25,
  KeywordExport = 26,
  KeywordExtern = 27,
  KeywordFalse = 28,
  KeywordFloat = 29,
  KeywordFor = 30,
  KeywordFriend = 31,
  KeywordGoto = 32,
  KeywordIf = 33,
  KeywordInline = 34,
  KeywordInt = 35,
  KeywordLong = 36,
  KeywordMutable = 37,
  KeywordNamespace = 38,
  KeywordNew = 39,
  KeywordOperator = 40,
  KeywordPrivate = 41,
  KeywordProtected = 42,
  KeywordPublic = 43,
  KeywordRegister = 44,
  KeywordReinterpretCast = 45,
  KeywordReturn = 46,
  KeywordShort = 47,
  KeywordSigned = 48,
  KeywordSizeof = 49,
  KeywordStatic = 50,
  KeywordStaticCast = 51,
  KeywordStruct = 52,
  KeywordSwitch = 53,
  KeywordTemplate = 54,
  KeywordThis = 55,
  KeywordThrow = 56,
  KeywordTrue = 57,
  KeywordTry = 58,
  KeywordTypedef = 59,
  KeywordTypeid = 60,
  KeywordTypename = 61,
  KeywordUnion = 62,
  KeywordUnsigned = 63,
  KeywordUsing = 64,
  KeywordVirtual = 65,
  KeywordVoid = 66,
  KeywordVolatile = 67,
  KeywordWcharT = 68,
  KeywordWhile = 69,
  KeywordNullptr = 70,
  KeywordConstexpr = 71,
  KeywordDecltype = 72,
  KeywordStaticAssert = 73,
  KeywordAlignof = 74,

  // One-character punctuators; there are no multi-character operators.
  Exclamation = 75,
  Percent = 76,
  Caret = 77,
  Ampersand = 78,
  Asterisk = 79,
  LeftParenthesis = 80,
  RightParenthesis = 81,
  Minus = 82,
  Plus = 83,
  Equals = 84,
  LeftBrace = 85,
  RightBrace = 86, // also «}}»
  VerticalBar = 87,
  Tilde = 88,
  LeftBracket = 89,
  RightBracket = 90,
  Backslash = 91,
  Semicolon = 92,
  SingleQuote = 93, // also an unterminated character literal
  Colon = 94,
  DoubleQuote = 95, // also an unterminated string literal
  Less = 96,
  Greater = 97,
  Question = 98,
  Comma = 99,
  Period = 100,
  Slash = 101,
  Hash = 102, // also "#" with spaces after it but no directive word

  Number = 103,     // optional sign, digits, optional "." and digits
  Identifier = 104, // an identifier that is not a keyword
  OtherChar = 105,  // any single character no other rule takes
  EndOfText = 106,  // the end of the text; never the kind of a produced token
};

// A token views the text it was read from.
struct Token {
  TokenKind kind;
  std::u16string_view text;

  friend bool operator==(const Token&, const Token&) = default;
};

} // namespace mirvo
