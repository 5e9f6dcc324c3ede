#pragma once
// Replacing a file's contents in one step.

#include <string>
#include <string_view>

namespace mirvo {

// Writes bytes to a new temporary file in the target's directory and then puts it in the
// target's place in one step, so that readers see either the old file or the complete new
// one, never a partial write. False when any step fails; the old file is then as it was
// and the temporary file is removed.
bool ReplaceFileContents(const std::u16string& path, std::string_view bytes);

} // namespace mirvo
