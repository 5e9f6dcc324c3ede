#include "text/TextConversion.h"

#include <gtest/gtest.h>

namespace mirvo {
namespace {

TEST(Utf16ToUtf8, EncodesPairsAndReplacesLoneSurrogates) {
  EXPECT_EQ(Utf16ToUtf8(u"a\u00E9\u20AC\U0001F600"), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");
  EXPECT_EQ(Utf16ToUtf8(u"x\xDC00"), "x\xEF\xBF\xBD");
  EXPECT_EQ(DecodeUtf8KeepingBytes(Utf16ToUtf8(u"round \U0001F600 trip")),
            u"round \U0001F600 trip");
}

TEST(PathFromNative, AnyBytesComeBackTheSame) {
  const std::pair<std::string, std::u16string> cases[] = {
      {"plain.txt", u"plain.txt"},
      {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
      {"a\xFF.txt", u"a\xDCFF.txt"},
      {"\xC0\xAF", u"\xDCC0\xDCAF"},           // an overlong form is two bytes
      {"\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"}, // so is an encoded surrogate
      {"\xE2\x82", u"\xDCE2\xDC82"},           // a cut-off sequence
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
  };
  for (const auto& [name, path] : cases) {
    EXPECT_EQ(PathFromNative(name), path);
    EXPECT_EQ(NativePathOf(path), name);
  }
  // Every two-byte name comes back.
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const std::string name{static_cast<char>(first), static_cast<char>(second)};
      ASSERT_EQ(NativePathOf(PathFromNative(name)), name) << first << " " << second;
    }
  }
}

} // namespace
} // namespace mirvo
