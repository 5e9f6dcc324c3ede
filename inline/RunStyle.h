#pragma once
// What a piece of compared text is: in both versions, only in the new one, only in the old.

namespace mirvo {

enum class RunStyle { Unchanged, Added, Deleted };

} // namespace mirvo
