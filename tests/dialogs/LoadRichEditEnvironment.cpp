// The Options dialog's sample is a RichEdit 2.0 control: its window class must exist
// before the template is used, as the program's entry makes sure.

#include <windows.h>

#include <gtest/gtest.h>

namespace {

class LoadRichEdit : public ::testing::Environment {
public:
  void SetUp() override {
    ASSERT_NE(LoadLibraryExW(L"RICHED20.DLL", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32), nullptr);
  }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new LoadRichEdit);

} // namespace
