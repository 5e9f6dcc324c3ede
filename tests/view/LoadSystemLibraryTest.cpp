#include "view/LoadSystemLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace mirvo {
namespace {

std::wstring SystemFolder() {
  wchar_t folder[MAX_PATH] = {};
  GetSystemDirectoryW(folder, MAX_PATH);
  return folder;
}

std::wstring ModuleFolder(HMODULE module) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(module, path, MAX_PATH);
  std::wstring folder = path;
  return folder.substr(0, folder.find_last_of(L'\\'));
}

TEST(LoadSystemLibrary, LoadsFromTheSystemFolder) {
  for (const wchar_t* name : {L"version.dll", L"RICHED20.DLL"}) {
    const HMODULE library = LoadSystemLibrary(name);
    ASSERT_NE(library, nullptr) << name;
    EXPECT_EQ(CompareStringOrdinal(ModuleFolder(library).c_str(), -1, SystemFolder().c_str(), -1,
                                   TRUE),
              CSTR_EQUAL)
        << name;
  }
}

// A DLL beside the executable is what a bare name would find first; it is never loaded.
TEST(LoadSystemLibrary, NeverLoadsADllBesideTheExecutable) {
  const std::wstring planted = ModuleFolder(nullptr) + L"\\mirvo-planted-test.dll";
  ASSERT_TRUE(CopyFileW((SystemFolder() + L"\\version.dll").c_str(), planted.c_str(), FALSE));
  EXPECT_EQ(LoadSystemLibrary(L"mirvo-planted-test.dll"), nullptr);
  // The bare name does find it: the test would prove nothing otherwise.
  const HMODULE byName = LoadLibraryW(L"mirvo-planted-test.dll");
  EXPECT_NE(byName, nullptr);
  if (byName != nullptr)
    FreeLibrary(byName);
  DeleteFileW(planted.c_str());
}

TEST(LoadSystemLibrary, AMissingLibraryIsNull) {
  EXPECT_EQ(LoadSystemLibrary(L"no-such-library-of-mirvo.dll"), nullptr);
}

} // namespace
} // namespace mirvo
