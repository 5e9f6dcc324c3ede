#include "text/TextConversion.h"

#include <gtest/gtest.h>

namespace mirvo {
namespace {

TEST(DecodeUtf8Prefix, DecodesTheSixByteFormAndStopsAtTheFirstError) {
  const std::pair<std::string, std::u16string> cases[] = {
      {"", u""},
      {"abc", u"abc"},
      {"\xC3\xA9", u"\u00E9"},
      {"\xE2\x82\xAC", u"\u20AC"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"a\xF4\x90\x80\x80z", u"a"},                    // above U+10FFFF
      {"\xC0\x80x", std::u16string(u"\0x", 2)},         // overlong forms are accepted
      {"\xED\xA0\x80", u"\xD800"},                     // an encoded surrogate is one unit
      {"\xF8\x80\x80\x81\x80", u"\U00000040"},          // five-byte form of '@'
      {"\xFC\x80\x80\x80\x81\x80", u"\U00000040"},      // six-byte form of '@'
      {"\xF8\x88\x80\x80\x80", u""},                   // five bytes above U+10FFFF
      {"ok\x80", u"ok"},                               // continuation byte as lead
      {"ok\xFE", u"ok"},
      {"ok\xFF" "x", u"ok"},
      {"ok\xC3" "A", u"ok"},                           // bad continuation byte
      {"ok\xE2\x82", u"ok"},                           // cut off by the end
  };
  for (auto& [bytes, expected] : cases)
    EXPECT_EQ(DecodeUtf8Prefix(bytes), expected) << bytes;
}

TEST(Utf16ToUtf8, EncodesPairsAndReplacesLoneSurrogates) {
  EXPECT_EQ(Utf16ToUtf8(u"a\u00E9\u20AC\U0001F600"), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");
  EXPECT_EQ(Utf16ToUtf8(u"x\xDC00"), "x\xEF\xBF\xBD");
  EXPECT_EQ(DecodeUtf8Prefix(Utf16ToUtf8(u"round \U0001F600 trip")), u"round \U0001F600 trip");
}

} // namespace
} // namespace mirvo
