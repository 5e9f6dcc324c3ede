#include "dialogs/RunDialog.h"

#include "dialogs/DialogFont.h"
#include "dialogs/DialogTemplate.h"
#include "text/TextConversion.h"

#include <cstring>
#include <span>
#include <vector>

namespace mirvo {
namespace {

// A writable copy of the template, patched with the dialog font. DWORD elements keep it on
// the 4-byte boundary the template layout is aligned to. Empty when the template cannot be
// found, loaded or locked.
std::vector<DWORD> LoadDialogTemplate(int templateId) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(templateId), RT_DIALOG);
  if (resource == nullptr)
    return {};
  HGLOBAL loaded = LoadResource(module, resource);
  if (loaded == nullptr)
    return {};
  const void* bytes = LockResource(loaded);
  if (bytes == nullptr)
    return {};
  const std::size_t resourceSize = SizeofResource(module, resource);
  if (resourceSize == 0)
    return {};

  std::vector<DWORD> copy((resourceSize + TemplateFontGrowth + 3) / 4, 0);
  std::memcpy(copy.data(), bytes, resourceSize);
  const DialogFont font = GetDialogFont();
  // A failed patch leaves the copy as it was: the dialog then keeps its template's font.
  SetTemplateFont(std::as_writable_bytes(std::span(copy)), ToU16(font.face), font.pointSize);
  return copy;
}

const DLGTEMPLATE* AsTemplate(const std::vector<DWORD>& copy) {
  return reinterpret_cast<const DLGTEMPLATE*>(copy.data());
}

} // namespace

INT_PTR RunModal(int templateId, DLGPROC procedure, HWND owner, void* record) {
  std::vector<DWORD> copy = LoadDialogTemplate(templateId);
  if (copy.empty())
    return 0;
  return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), AsTemplate(copy), owner, procedure,
                                 reinterpret_cast<LPARAM>(record));
}

HWND CreateModeless(int templateId, DLGPROC procedure, HWND owner, void* record) {
  std::vector<DWORD> copy = LoadDialogTemplate(templateId);
  if (copy.empty())
    return nullptr;
  return CreateDialogIndirectParamW(GetModuleHandleW(nullptr), AsTemplate(copy), owner, procedure,
                                    reinterpret_cast<LPARAM>(record));
}

} // namespace mirvo
