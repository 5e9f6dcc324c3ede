#pragma once
// The C/C++ lexer of the intra-line comparison.
//
// A deterministic automaton over UTF-16 code units, read without backtracking: a token is
// the longest run of characters for which the automaton has transitions, and the one
// character without a transition is pushed back to start the next token. So the odd cases
// are part of the result: «int32» is the keyword int, «a1b2» is «a1b» then «2», «}}}}» is
// «}}}» then «}», «0x1F» is «0» then «x1F». Every character gets into exactly one token (a
// NUL, like any control character, is an OtherChar token of its own): the token texts,
// concatenated, give the text.

#include "inline/Token.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mirvo {

// The reading state over one text: the characters from position up to end are still to be
// read.
struct TokenReader {
  const char16_t* position = nullptr;
  const char16_t* end = nullptr;
};

// The automaton's transition: the state after reading character in state, or -1 when state
// has no transition for it (also for any state outside the automaton). State 0 is the start.
std::int32_t NextState(char16_t character, std::int32_t state);

// True when state is accepting, setting kind to its token kind. The start state is not.
bool AcceptKind(std::int32_t state, TokenKind& kind);

// Reads one token: text becomes the view of its characters, kind its kind. The character
// without a transition that ends the token stays unread, to start the next one. False
// when no token can be read, which happens only at the end of the text (text then is empty).
bool NextToken(TokenReader& reader, std::u16string_view& text, TokenKind& kind);

// Appends the tokens of text to tokens (which it does not clear). The
// tokens view text, which must outlive them.
void Tokenize(std::u16string_view text, std::vector<Token>& tokens);

} // namespace mirvo
