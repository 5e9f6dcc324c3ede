#pragma once
// Loading a DLL of Windows itself. A DLL of the same name planted beside the executable (a
// Downloads folder) or in the current folder must never be loaded, so the DLL is named by
// its full path in the system folder, never by its bare name, which the loader would search
// for.

#include <windows.h>

namespace mirvo {

// The DLL name (such as L"version.dll") from the system folder (GetSystemDirectoryW), its
// dependencies searched there too; null when it cannot be loaded. The library stays loaded
// for the life of the process.
HMODULE LoadSystemLibrary(const wchar_t* name);

} // namespace mirvo
