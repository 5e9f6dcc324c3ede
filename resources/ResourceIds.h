// Resource and command identifiers of mirvo.exe, shared by the .rc files and the code.
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// ---- Main window: menu, accelerators, icon, commands, buttons ----

// ---- Dialogs: templates and their controls ----
