#include "dialogs/AboutDialog.h"

#include "dialogs/DialogProcedure.h"
#include "resources/ResourceIds.h"
#include "view/LoadSystemLibrary.h"

#include <cwchar>
#include <vector>

namespace mirvo {
namespace {

// The three functions of version.dll, loaded from the system folder when first needed: the
// About box is their only user, so no import is added to the program and the libraries that
// link the dialogs, and a version.dll planted beside the executable is never loaded
// (LoadSystemLibrary).
struct VersionFunctions {
  decltype(&GetFileVersionInfoSizeW) getSize = nullptr;
  decltype(&GetFileVersionInfoW) getInfo = nullptr;
  decltype(&VerQueryValueW) query = nullptr;
  bool Loaded() const { return getSize != nullptr && getInfo != nullptr && query != nullptr; }
};

template <class Pointer>
Pointer Procedure(HMODULE library, const char* name) {
  // Through void (*)(), the function pointer type that converts to any other.
  return reinterpret_cast<Pointer>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

// Loaded once and kept for the life of the process.
const VersionFunctions& Version() {
  static const VersionFunctions functions = [] {
    VersionFunctions loaded;
    if (HMODULE library = LoadSystemLibrary(L"version.dll")) {
      loaded.getSize = Procedure<decltype(loaded.getSize)>(library, "GetFileVersionInfoSizeW");
      loaded.getInfo = Procedure<decltype(loaded.getInfo)>(library, "GetFileVersionInfoW");
      loaded.query = Procedure<decltype(loaded.query)>(library, "VerQueryValueW");
    }
    return loaded;
  }();
  return functions;
}

std::wstring Hex4(unsigned value) {
  static constexpr wchar_t digits[] = L"0123456789abcdef";
  std::wstring text(4, L'0');
  for (int i = 3; i >= 0; --i, value >>= 4)
    text[static_cast<std::size_t>(i)] = digits[value & 0xF];
  return text;
}

// A file's version resource as GetFileVersionInfoW copies it, read once for all its strings.
class VersionBlock {
public:
  explicit VersionBlock(const std::wstring& path) {
    const VersionFunctions& version = Version();
    if (!version.Loaded())
      return;
    DWORD ignored = 0;
    const DWORD size = version.getSize(path.c_str(), &ignored);
    if (size == 0)
      return;
    block.resize(size);
    if (!version.getInfo(path.c_str(), 0, size, block.data())) {
      block.clear();
      return;
    }
    // The strings are found under the first language and code page of the translation
    // table: "\StringFileInfo\040904b0\..." for English (United States) in UTF-16.
    void* value = nullptr;
    UINT length = 0;
    if (version.query(block.data(), L"\\VarFileInfo\\Translation", &value, &length) &&
        value != nullptr && length >= 2 * sizeof(WORD)) {
      const auto* translation = static_cast<const WORD*>(value);
      table = L"\\StringFileInfo\\" + Hex4(translation[0]) + Hex4(translation[1]) + L"\\";
    }
  }

  std::wstring String(const wchar_t* name) const {
    if (table.empty())
      return {};
    void* value = nullptr;
    UINT length = 0; // in characters; with or without the terminating null
    const std::wstring key = table + name;
    if (!Version().query(block.data(), key.c_str(), &value, &length) || value == nullptr)
      return {};
    const auto* text = static_cast<const wchar_t*>(value);
    return std::wstring(text, wcsnlen(text, length));
  }

private:
  std::vector<unsigned char> block;
  std::wstring table; // "\StringFileInfo\llllcccc\"; empty when there is none
};

struct AboutHandlers : NoOtherMessages {
  using Record = AboutDialog;

  // The version and the copyright line come from the executable's own version resource,
  // so that the box says what Explorer's properties of the file say.
  static void Initialize(AboutDialog& about) {
    const VersionBlock version(ProgramFilePath());
    const std::wstring number = version.String(L"ProductVersion");
    if (!number.empty())
      SetDlgItemTextW(about.hwnd, IDC_ABOUT_VERSION, (L"Version " + number).c_str());
    SetDlgItemTextW(about.hwnd, IDC_ABOUT_COPYRIGHT, version.String(L"LegalCopyright").c_str());
    SetFocus(about.hwnd);
  }

  // OK, Enter, Escape and the close box.
  static void OnCommand(AboutDialog& about, int controlId, int) {
    if (controlId == IDOK || controlId == IDCANCEL)
      EndDialog(about.hwnd, controlId);
  }
};

} // namespace

INT_PTR CALLBACK AboutDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return DialogProcedure<AboutHandlers>(dialog, message, wParam, lParam);
}

std::wstring ProgramFilePath() {
  // A path longer than the buffer comes back cut to its size: try again with more room.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0)
      return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::wstring VersionResourceString(const std::wstring& path, const wchar_t* name) {
  return VersionBlock(path).String(name);
}

} // namespace mirvo
