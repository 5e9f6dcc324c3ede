/*
 * Tests the dialog code against real windows and the templates built into the test executable. The
 * template tests read the raw resource, change its font and create a dialog from the copy. The
 * centring tests place plain popup windows and read back their screen position. The last test runs
 * the About dialog through RunModalScripted, so its checks execute inside the modal loop. The
 * results depend on the display's work area and message font, so the expected values are either
 * computed from these or use positions that should fit on the screen.
 */
#include "dialogs/AboutDialog.h"
#include "dialogs/ActiveDialog.h"
#include "dialogs/CenterOverOwner.h"
#include "dialogs/DialogFont.h"
#include "dialogs/DialogTemplate.h"
#include "dialogs/RunDialog.h"
#include "resources/ResourceIds.h"
#include "text/TextConversion.h"

#include "tests/dialogs/DialogDriver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <vector>

namespace mirvo {
namespace {

using namespace test;

constexpr int TemplateIds[] = {IDD_ABOUT, IDD_OPEN_FILES, IDD_FIND, IDD_OPTIONS};

// Gives a view of the resource inside the loaded module, which needs no release. It is read-only
// memory, so a test that changes a template must copy it first. An unknown id gives an empty span.
std::span<const std::byte> TemplateResource(int id) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), RT_DIALOG);
  if (resource == nullptr)
    return {};
  const void* bytes = LockResource(LoadResource(module, resource));
  return {static_cast<const std::byte*>(bytes), SizeofResource(module, resource)};
}

// A dialog procedure that keeps everything the template gives.
INT_PTR CALLBACK PlainProcedure(HWND, UINT message, WPARAM, LPARAM) {
  // TRUE for WM_INITDIALOG accepts the default focus; FALSE for the other messages leaves them to
  // the dialog manager.
  return message == WM_INITDIALOG;
}

std::wstring FaceOf(HWND window) { return FontOf(window).lfFaceName; }

TEST(DialogTemplates, RealTemplatesMeasureAndTakeAnyFace) {
  for (int id : TemplateIds) {
    std::span<const std::byte> resource = TemplateResource(id);
    ASSERT_FALSE(resource.empty()) << id;
    const std::optional<std::size_t> size = TemplateSize(resource);
    ASSERT_TRUE(size) << id;
    // The resource can end in up to three padding bytes that are not part of the template, so the
    // measured size may be slightly smaller but never larger.
    EXPECT_GE(resource.size(), *size) << id;
    EXPECT_LE(resource.size(), *size + 3) << id;

    // Shorter, equal and longer than "MS Shell Dlg": the items move by whole DWORDs and a
    // dialog created from the copy has all its controls, in the new face.
    for (std::wstring face : {L"Arial", L"MS Sans Serif", L"Courier New Bold Italic"}) {
      // A vector of DWORD gives the four-byte alignment that a dialog template needs in memory.
      // The size in bytes, with room for a longer face, is rounded up to whole DWORDs.
      std::vector<DWORD> copy((resource.size() + TemplateFontGrowth + 3) / 4);
      std::memcpy(copy.data(), resource.data(), resource.size());
      auto bytes = std::as_writable_bytes(std::span(copy));
      ASSERT_TRUE(SetTemplateFont(bytes, ToU16(face), 10));
      const std::optional<std::size_t> patched = TemplateSize(bytes);
      ASSERT_TRUE(patched);
      // Items start on four-byte boundaries, so a shift by anything else would misplace their
      // fields.
      EXPECT_EQ((*patched - *size) % 4, 0u) << id;

      // Windows itself is the judge here: a badly moved item would make creation fail or lose
      // controls.
      HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                               reinterpret_cast<DLGTEMPLATE*>(copy.data()), nullptr,
                                               &PlainProcedure, 0);
      ASSERT_NE(dialog, nullptr) << id;
      EXPECT_EQ(FaceOf(dialog), face) << id;
      int controls = 0;
      // Walks the direct children only, so windows that a control creates inside itself are not
      // counted.
      for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        ++controls;
      // In an extended template the number of items is the WORD at byte 16, index 8.
      EXPECT_EQ(controls, reinterpret_cast<const WORD*>(resource.data())[8]) << id;
      DestroyWindow(dialog);
    }
  }
}

TEST(DialogTemplates, HaveTheirCaptionsStylesAndSizes) {
  struct Case {
    int id;
    const wchar_t* caption;
    DWORD style;
    DWORD extendedStyle;
    short width, height;
    WORD weight;
  };
  const Case cases[] = {
      {IDD_ABOUT, L"About Mirvo", 0x80C800C8, 0, 191, 87, 0},
      {IDD_OPEN_FILES, L"Select files to compare", 0x80C800C8, 0, 339, 78, 400},
      {IDD_FIND, L"Find", 0x94C800CC, 0x00010189, 155, 88, 400},
      {IDD_OPTIONS, L"Options", 0x80C800C8, 0, 209, 287, 400},
  };
  for (const Case& c : cases) {
    auto bytes = TemplateResource(c.id);
    // The fixed part of the header is 26 bytes; the menu, class and caption that follow vary in
    // length.
    ASSERT_GE(bytes.size(), 26u);
    // Puts the bytes together low byte first, which avoids reading a WORD through a cast pointer.
    auto word = [&](std::size_t offset) {
      return static_cast<WORD>(std::to_integer<unsigned>(bytes[offset]) |
                               std::to_integer<unsigned>(bytes[offset + 1]) << 8);
    };
    auto dword = [&](std::size_t offset) { return word(offset) | DWORD{word(offset + 2)} << 16; };
    // Version 1 followed by 0xFFFF marks the extended layout, on which the offsets below depend.
    // In a classic template these four bytes would be the style.
    EXPECT_EQ(word(0), 1) << c.id;
    EXPECT_EQ(word(2), 0xFFFF) << c.id;
    EXPECT_EQ(dword(8), c.extendedStyle) << c.id;
    EXPECT_EQ(dword(12), c.style) << c.id;
    EXPECT_EQ(static_cast<short>(word(22)), c.width) << c.id;
    EXPECT_EQ(static_cast<short>(word(24)), c.height) << c.id;
    // No menu, no class, then the caption and the font block.
    EXPECT_EQ(word(26), 0) << c.id;
    EXPECT_EQ(word(28), 0) << c.id;
    std::wstring caption(reinterpret_cast<const wchar_t*>(bytes.data() + 30));
    EXPECT_EQ(caption, c.caption);
    // The caption starts at byte 30 and takes two bytes per character plus its terminator: "About
    // Mirvo" has 11, so the font block is at 30 + 24 = 54. It holds size, weight, italic flag,
    // character set and face.
    const std::size_t font = 30 + 2 * (caption.size() + 1);
    EXPECT_EQ(word(font), 8) << c.id;
    EXPECT_EQ(word(font + 2), c.weight) << c.id;
    EXPECT_EQ(std::to_integer<int>(bytes[font + 4]), 0) << c.id;
    EXPECT_EQ(std::to_integer<int>(bytes[font + 5]), 1) << c.id;
    EXPECT_STREQ(reinterpret_cast<const wchar_t*>(bytes.data() + font + 6), L"MS Shell Dlg");
  }
}

TEST(DialogFont, IsTheMessageFontInPoints) {
  NONCLIENTMETRICSW metrics = {};
  metrics.cbSize = sizeof metrics;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
  const DialogFont font = GetDialogFont();
  EXPECT_EQ(font.face, metrics.lfMessageFont.lfFaceName);
  HDC screen = GetDC(nullptr);
  // The height is negative when it is a character height, so the sign is turned to get a positive
  // point size.
  EXPECT_EQ(font.pointSize,
            -MulDiv(metrics.lfMessageFont.lfHeight, 72, GetDeviceCaps(screen, LOGPIXELSY)));
  ReleaseDC(nullptr, screen);

  // Points are -height * 72 / DPI, rounded: 12 * 72 / 96 = 9. A positive height gives a negative
  // size, 13 * 72 / 96 = 9.75 becoming -10.
  EXPECT_EQ(PointSizeOfHeight(-12, 96), 9);  // Segoe UI at 96 DPI
  EXPECT_EQ(PointSizeOfHeight(-15, 120), 9); // and at 120 DPI
  EXPECT_EQ(PointSizeOfHeight(-11, 96), 8);  // 8.25 rounds to 8
  EXPECT_EQ(PointSizeOfHeight(13, 96), -10); // not clamped
}

TEST(RunDialog, AMissingTemplateShowsNothing) {
  AboutDialog about;
  // Cleared first so that a non-zero value afterwards must come from the failed call.
  SetLastError(0);
  EXPECT_EQ(RunModal(4242, &AboutDialogProcedure, nullptr, &about), 0);
  EXPECT_NE(GetLastError(), 0u);
  // No dialog procedure ran, so nothing was bound to the record.
  EXPECT_EQ(about.hwnd, nullptr);
  EXPECT_EQ(CreateModeless(4242, &AboutDialogProcedure, nullptr, &about), nullptr);
}

// A visible popup window standing in for the main window.
class OwnerWindow {
public:
  OwnerWindow(int x, int y, int width, int height, bool visible = true) {
    // A popup style without a border or caption makes the window exactly the size asked for, which
    // the worked positions rely on.
    hwnd = CreateWindowExW(0, L"Static", L"owner", WS_POPUP | (visible ? WS_VISIBLE : 0), x, y,
                           width, height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  ~OwnerWindow() { DestroyWindow(hwnd); }
  HWND hwnd = nullptr;
};

// The work area is the monitor without the taskbar and docked bars; the nearest monitor is used
// even for a window that lies off screen.
RECT WorkArea(HWND window) {
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  return monitor.rcWork;
}

POINT PlaceOf(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  return {rect.left, rect.top};
}

TEST(CenterOverOwner, PlacesPopupsOverTheOwnerOrTheWorkArea) {
  OwnerWindow owner(100, 100, 1000, 800);
  OwnerWindow dialog(0, 0, 300, 200, false);
  CenterOverOwner(dialog.hwnd, owner.hwnd);
  POINT place = PlaceOf(dialog.hwnd);
  // The owner's middle is (600, 500), and half of the 300 by 200 dialog comes off it.
  EXPECT_EQ(place.x, 450);
  EXPECT_EQ(place.y, 400);

  const RECT work = WorkArea(dialog.hwnd);
  // Where a 300 by 200 window belongs when there is no usable owner: the middle of the work area,
  // less half its size.
  const POINT centred = {(work.left + work.right) / 2 - 150, (work.top + work.bottom) / 2 - 100};
  OwnerWindow hidden(100, 100, 200, 200, false);
  CenterOverOwner(dialog.hwnd, hidden.hwnd);
  place = PlaceOf(dialog.hwnd);
  EXPECT_EQ(place.x, centred.x) << "a hidden owner counts as none";
  EXPECT_EQ(place.y, centred.y);

  OwnerWindow minimised(100, 100, 200, 200);
  ShowWindow(minimised.hwnd, SW_MINIMIZE);
  // The dialog already stands at the centred place from the check before, so it is moved away to
  // make the next check mean something.
  SetWindowPos(dialog.hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Skipped where the system did not really minimise the window.
  if (IsIconic(minimised.hwnd)) {
    CenterOverOwner(dialog.hwnd, minimised.hwnd);
    place = PlaceOf(dialog.hwnd);
    EXPECT_EQ(place.x, centred.x) << "a minimised owner counts as none";
    EXPECT_EQ(place.y, centred.y);
  }

  // The owner's middle lies 200 past the right edge, so the dialog's left would be 50 past it and
  // has to be pulled back.
  OwnerWindow offRight(work.right - 200, 100, 800, 400);
  CenterOverOwner(dialog.hwnd, offRight.hwnd);
  EXPECT_EQ(PlaceOf(dialog.hwnd).x, work.right - 300) << "right edge on the work area's";

  OwnerWindow wide(0, 0, work.right - work.left + 200, 100, false);
  CenterOverOwner(wide.hwnd, owner.hwnd);
  EXPECT_EQ(PlaceOf(wide.hwnd).x, work.left) << "wider than the work area";
}

TEST(CenterOverOwner, WithoutACentreTakesTheOwner) {
  OwnerWindow owner(100, 100, 1000, 800);
  // The owner is given at creation, so it can be found from the window when the second argument is
  // null.
  HWND dialog = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 300, 200, owner.hwnd, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  CenterOverOwner(dialog, nullptr);
  POINT place = PlaceOf(dialog);
  EXPECT_EQ(place.x, 450);
  EXPECT_EQ(place.y, 400);
  DestroyWindow(dialog);
}

// For a child window the parent's client area takes the place of both the owner and the work area.
TEST(CenterOverOwner, CentresAChildInItsParent) {
  OwnerWindow parent(0, 0, 600, 400);
  RECT client = {};
  GetClientRect(parent.hwnd, &client);
  HWND child = CreateWindowExW(0, L"Static", L"", WS_CHILD, 0, 0, 100, 50, parent.hwnd, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  CenterOverOwner(child, nullptr);
  RECT rect = {};
  GetWindowRect(child, &rect);
  // Turns the two corners from screen to parent coordinates, in which a child is positioned. With
  // a 600 by 400 client area the expected corner is (250, 175).
  MapWindowPoints(nullptr, parent.hwnd, reinterpret_cast<POINT*>(&rect), 2);
  EXPECT_EQ(rect.left, client.right / 2 - 50);
  EXPECT_EQ(rect.top, client.bottom / 2 - 25);
  DestroyWindow(child);
}

TEST(AboutDialog, ShowsTheProgramAndClosesEveryWay) {
  OwnerWindow owner(100, 100, 1000, 800);
  struct Way {
    const char* name;
    std::function<void(HWND)> close;
    INT_PTR result;
  };
  // The button click is sent and handled within the script; the keys and the close command are
  // posted, so they take effect after the script returns to the modal loop.
  const Way ways[] = {
      {"OK button", [](HWND d) { SendDlgItemMessageW(d, IDOK, BM_CLICK, 0, 0); }, IDOK},
      {"Enter", [](HWND d) { PostKey(d, VK_RETURN, false); }, IDOK},
      {"Escape", [](HWND d) { PostKey(d, VK_ESCAPE, false); }, IDCANCEL},
      {"close box", [](HWND d) { PostMessageW(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL},
  };
  for (const Way& way : ways) {
    // A new record each time starts with a null hwnd, which makes the script wait for this round's
    // dialog.
    AboutDialog about;
    about.owner = owner.hwnd;
    bool checked = false;
    INT_PTR result =
        RunModalScripted(IDD_ABOUT, &AboutDialogProcedure, owner.hwnd, &about, [&](HWND dialog) {
          checked = true;
          EXPECT_EQ(WindowText(dialog), L"About Mirvo");
          // activeDialog and the focus are checked next and both depend on the activation, so it
          // is secured first.
          Activate(dialog);
          EXPECT_EQ(activeDialog, dialog);
          EXPECT_TRUE(GetFocus() == dialog || IsChild(dialog, GetFocus()));
          EXPECT_EQ(FaceOf(dialog), GetDialogFont().face);
          EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner.hwnd);
          RECT ownerRect = {}, rect = {};
          GetWindowRect(owner.hwnd, &ownerRect);
          GetWindowRect(dialog, &rect);
          EXPECT_EQ((rect.left + rect.right) / 2, 600) << "centred over the owner";

          // The icon and the title are reached by their order in the template rather than by id,
          // so reordering the items there breaks these checks.
          HWND icon = GetWindow(dialog, GW_CHILD);
          EXPECT_EQ(GetWindowLongPtrW(icon, GWL_STYLE) & SS_TYPEMASK, SS_ICON);
          EXPECT_NE(SendMessageW(icon, STM_GETICON, 0, 0), 0);
          HWND title = GetWindow(icon, GW_HWNDNEXT);
          EXPECT_EQ(WindowText(title), L"Mirvo - File comparison Tool");
          EXPECT_TRUE(GetWindowLongPtrW(title, GWL_STYLE) & SS_NOPREFIX);
          EXPECT_EQ(ItemText(dialog, IDOK), L"OK");
          way.close(dialog);
        });
    EXPECT_TRUE(checked) << way.name;
    EXPECT_EQ(result, way.result) << way.name;
    // A closed dialog must not stay registered, or the message loop would go on offering messages
    // to a dead window.
    EXPECT_EQ(activeDialog, nullptr) << way.name;
  }
}

} // namespace
} // namespace mirvo
