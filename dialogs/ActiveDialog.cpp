#include "dialogs/ActiveDialog.h"

namespace mirvo {

HWND activeDialog = nullptr;

} // namespace mirvo
