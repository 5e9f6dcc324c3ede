// The version resource of mirvo.exe and of this test program (which links the same
// resources), read with version.dll as Explorer reads it; the About box's reading of it;
// the version the About box shows.

#include "dialogs/AboutDialog.h"
#include "resources/ResourceIds.h"

#include "tests/app/MainWindowFixture.h"
#include "tests/dialogs/DialogDriver.h"
#include "tests/support/LaunchedProgram.h"

#include <winver.h>

#include <algorithm>
#include <string>
#include <vector>

namespace mirvo {
namespace {

using test::ItemText;
using test::PathFromThisProgram;
using test::WhenDialogOpens;

// project(VERSION) of the top-level CMakeLists.txt, as CMake gives it.
const std::wstring expectedVersion = MIRVO_EXPECTED_VERSION;
// Compared whole with both the resource's LegalCopyright and the About box's text, so new wording
// in the resource has to be repeated here.
constexpr wchar_t expectedCopyright[] = L"Copyright (C) 2026 the Mirvo developers";

// The version's four numbers, a part it leaves out 0.
std::vector<WORD> VersionNumbers(const std::wstring& text) {
  // "1.2" gives 1 at start 0 and 2 at start 2. The second search finds no dot, so min turns npos
  // into the length 3, start becomes 4 and the loop ends. A fifth part is never read.
  std::vector<WORD> numbers;
  std::size_t start = 0;
  while (start <= text.size() && numbers.size() < 4) {
    const std::size_t dot = std::min(text.find(L'.', start), text.size());
    // stoi throws on an empty part, so "1..2" or a trailing dot ends the test with an exception.
    numbers.push_back(static_cast<WORD>(std::stoi(text.substr(start, dot - start))));
    start = dot + 1;
  }
  // "1.2" becomes 1, 2, 0, 0, so callers may index 0 to 3 unchecked.
  numbers.resize(4, 0);
  return numbers;
}

// A file's version resource, read with GetFileVersionInfoW and VerQueryValueW.
class VersionInfo {
public:
  explicit VersionInfo(const std::wstring& path) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    // Size 0 covers a file that can't be read as well as one without a version resource; block
    // stays empty and Found tells the caller.
    if (size == 0)
      return;
    block.resize(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data()))
      block.clear();
  }

  // Ask this before the readers below: they query block without checking that it holds anything.
  bool Found() const { return !block.empty(); }

  // The result points into block, so it is valid only as long as this object.
  const VS_FIXEDFILEINFO* Fixed() const {
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO))
      return nullptr;
    return static_cast<const VS_FIXEDFILEINFO*>(value);
  }

  std::vector<DWORD> Translations() const {
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length))
      return {};
    const auto* pairs = static_cast<const WORD*>(value);
    std::vector<DWORD> translations;
    // length is in bytes: 4 bytes are two WORDs, one pass. An odd WORD at the end is left out.
    // MAKELONG takes the low word first, so language 0x0409 with code page 0x04B0 gives
    // 0x040904B0.
    for (UINT i = 0; i + 1 < length / sizeof(WORD); i += 2)
      translations.push_back(MAKELONG(pairs[i + 1], pairs[i])); // language, code page
    return translations;
  }

  // A string of the US English, UTF-16 table, the one the resource scripts write.
  std::wstring String(const wchar_t* name) const {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040904b0\\") + name;
    // "(none)" keeps a missing string apart from an empty one in a failure's output.
    if (!VerQueryValueW(block.data(), key.c_str(), &value, &length) || value == nullptr)
      return L"(none)";
    return static_cast<const wchar_t*>(value);
  }

private:
  std::vector<unsigned char> block;
};

// Returns void because the ASSERT_ macros need it; a failed one leaves this function before fixed
// is dereferenced.
void ExpectMirvoVersion(const std::wstring& path) {
  SCOPED_TRACE(std::string(path.begin(), path.end()));
  const VersionInfo info(path);
  ASSERT_TRUE(info.Found()) << "no version resource";

  const VS_FIXEDFILEINFO* fixed = info.Fixed();
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  const std::vector<WORD> numbers = VersionNumbers(expectedVersion);
  EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(MAKELONG(numbers[1], numbers[0])));
  EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(MAKELONG(numbers[3], numbers[2])));
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
  EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
  // The mask says which flag bits are meaningful; the others are ignored.
  EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u) << "no debug or pre-release flag";

  // English (United States) in Unicode, the table the strings are in.
  EXPECT_EQ(info.Translations(), std::vector<DWORD>{0x040904B0u});
  EXPECT_EQ(info.String(L"ProductName"), L"Mirvo");
  EXPECT_EQ(info.String(L"FileDescription"), L"Mirvo - File comparison Tool");
  EXPECT_EQ(info.String(L"FileVersion"), expectedVersion);
  EXPECT_EQ(info.String(L"ProductVersion"), expectedVersion);
  EXPECT_EQ(info.String(L"LegalCopyright"), expectedCopyright);
  EXPECT_EQ(info.String(L"OriginalFilename"), L"mirvo.exe");
}

TEST(VersionResource, OfMirvoExeHasTheProjectsVersionAndNames) {
  ExpectMirvoVersion(PathFromThisProgram(MIRVO_PROGRAM));
}

// OriginalFilename is mirvo.exe here too, since it comes from the linked resource and not from the
// file's name on disk.
TEST(VersionResource, OfThisProgramIsTheSame) { ExpectMirvoVersion(ProgramFilePath()); }

TEST(VersionResource, ManifestOfMirvoExeHasTheSameVersion) {
  // Mapped as data, so the resources can be read without running the program's code.
  HMODULE program =
      LoadLibraryExW(PathFromThisProgram(MIRVO_PROGRAM).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(program, nullptr);
  HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)); // RT_MANIFEST
  ASSERT_NE(found, nullptr);
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(program, found)));
  // Copied before FreeLibrary, which unmaps what bytes points to. The size is passed because a
  // resource need not end in a null.
  const std::string manifest(bytes, SizeofResource(program, found));
  FreeLibrary(program);

  // Always four numbers: a project version 1.2 is looked for as 1.2.0.0.
  std::wstring numbers;
  for (WORD number : VersionNumbers(expectedVersion))
    numbers += (numbers.empty() ? L"" : L".") + std::to_wstring(number);
  // Name and version are searched as one string, so the version of another assembly named in the
  // manifest can't match. The two attributes must stay adjacent and in this order.
  const std::string identity = "name=\"Mirvo.FileComparison\" version=\"" +
                               std::string(numbers.begin(), numbers.end()) + "\"";
  EXPECT_NE(manifest.find(identity), std::string::npos) << manifest;
}

TEST(VersionResource, AboutBoxReaderFindsTheStringsOfTheFirstLanguage) {
  const std::wstring program = PathFromThisProgram(MIRVO_PROGRAM);
  EXPECT_EQ(VersionResourceString(program, L"ProductVersion"), expectedVersion);
  EXPECT_EQ(VersionResourceString(program, L"LegalCopyright"), expectedCopyright);
  EXPECT_EQ(VersionResourceString(program, L"OriginalFilename"), L"mirvo.exe");
  EXPECT_EQ(VersionResourceString(program, L"PrivateBuild"), L"") << "a string it lacks";
}

// A file without resources and a file that doesn't exist both give an empty string.
TEST(VersionResource, AboutBoxReaderGivesNothingForAFileWithout) {
  test::TempFolder folder;
  const std::wstring text = ToWide(folder.Write("plain.txt", "no resources here\n"));
  EXPECT_EQ(VersionResourceString(text, L"ProductVersion"), L"");
  EXPECT_EQ(VersionResourceString(ToWide(folder.PathOf("missing.exe")), L"ProductVersion"), L"");
}

// OfThisProgramIsTheSame depends on this path.
TEST(VersionResource, ProgramFilePathIsThisProgram) {
  wchar_t self[MAX_PATH] = {};
  ASSERT_NE(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
  EXPECT_EQ(ProgramFilePath(), self);
}

// The control's text in its font is no wider than the control: none of it is cut off.
bool TextFits(HWND control) {
  const std::wstring text = test::WindowText(control);
  HDC context = GetDC(control);
  // A new device context has the system font, so the control's own is selected to measure what is
  // really drawn.
  const HGDIOBJ previous =
      SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE extent = {};
  GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(context, previous);
  ReleaseDC(control, context);
  RECT area = {};
  GetClientRect(control, &area);
  // Empty text counts as not fitting, so a blank control fails. The client area starts at 0, which
  // makes right its width: text 120 wide fits in 120, 121 doesn't.
  return extent.cx > 0 && extent.cx <= area.right;
}

using AboutBoxTest = test::MainWindowTest;

TEST_F(AboutBoxTest, ShowsTheVersionAndCopyrightOfTheProgramsResource) {
  MainWindow& main = Open();
  bool answered = false;
  // Set before Command opens the box; the expectations run while it is open, and the click on OK
  // at the end closes it.
  WhenDialogOpens(main.hwnd, [&](HWND dialog) {
    answered = true;
    EXPECT_EQ(test::WindowText(dialog), L"About Mirvo");
    EXPECT_EQ(ItemText(dialog, IDC_ABOUT_VERSION), L"Version " + expectedVersion);
    EXPECT_EQ(ItemText(dialog, IDC_ABOUT_COPYRIGHT), expectedCopyright);
    for (int id : {IDC_ABOUT_VERSION, IDC_ABOUT_COPYRIGHT})
      EXPECT_TRUE(TextFits(GetDlgItem(dialog, id))) << id;
    SendDlgItemMessageW(dialog, IDOK, BM_CLICK, 0, 0);
  });
  Command(IDM_ABOUT);
  // Without this, a box that never opened would pass, as none of the expectations above would have
  // run.
  EXPECT_TRUE(answered);
}

} // namespace
} // namespace mirvo
