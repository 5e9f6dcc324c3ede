#include "text/MessageBoxText.h"

#include "text/TextConversion.h"

namespace mirvo {

// A kept byte would be a lone surrogate, which a box shows as nothing or as an empty square
// depending on its font.
std::wstring MessageBoxText(std::string_view utf8) { return ToWide(DecodeUtf8Replacing(utf8)); }

} // namespace mirvo
