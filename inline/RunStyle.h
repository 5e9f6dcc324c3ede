#pragma once
// What a piece of compared text is: in both versions, only in the new one, only in the old;
// or, when the listing shows moves, a deleted line that moved elsewhere (MovedOut) or an added
// line that came from elsewhere (MovedIn).

namespace mirvo {

enum class RunStyle { Unchanged, Added, Deleted, MovedOut, MovedIn };

} // namespace mirvo
