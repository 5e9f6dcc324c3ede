// Resource and command identifiers of mirvo.exe, shared by the .rc files and the code.
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// ---- Main window: menu, accelerators, icon, commands, buttons ----
#define IDI_MIRVO 107     // the program's icon
#define IDR_MAINFRAME 109 // menu bar and accelerator table

// Commands of the menu bar, the accelerators and the context menu.
#define IDM_NO_COMMAND 104 // sent by the Alt+"/" and Alt+"?" accelerators; does nothing
#define IDM_EXIT 105
#define IDM_ABOUT 32772
#define IDM_REFRESH 32773
#define IDM_FIND 32776
#define IDM_FIND_NEXT 32780
#define IDM_COPY 32784
#define IDM_FIRST_CHANGE 32785
#define IDM_NEXT_CHANGE 32786
#define IDM_PREVIOUS_CHANGE 32787
#define IDM_LAST_CHANGE 32788
#define IDM_OTHER_END 32789 // of a moved line
#define IDM_OPEN 32798
#define IDM_OPTIONS 32799

// Child windows of the main window.
#define IDC_RESULT_VIEW 10
#define IDC_FIRST_BUTTON 20
#define IDC_PREVIOUS_BUTTON 30
#define IDC_NEXT_BUTTON 50
#define IDC_LAST_BUTTON 60
#define IDC_EXIT_BUTTON 80
#define IDC_STATUS_LINE 90

// ---- Dialogs: templates and their controls ----
// Dialog templates.
#define IDD_ABOUT 103
#define IDD_OPEN_FILES 129
#define IDD_FIND 131
#define IDD_OPTIONS 132

// About: the version and the copyright line, read from the version resource.
#define IDC_ABOUT_VERSION 1000
#define IDC_ABOUT_COPYRIGHT 1001

// "Select files to compare".
#define IDC_OLD_FILE 1000
#define IDC_OLD_FILE_BROWSE 1001
#define IDC_NEW_FILE 1002
#define IDC_NEW_FILE_BROWSE 1003

// Find.
#define IDC_FIND_TEXT 1000
#define IDC_MATCH_WHOLE_WORD 1002
#define IDC_MATCH_CASE 1003

// Options: the "Custom..." buttons, the font and size combos, the sample, the colour combos,
// and how files without a signature are read.
#define IDC_ADDED_CUSTOM 1001
#define IDC_DELETED_CUSTOM 1002
#define IDC_UNCHANGED_CUSTOM 1003
#define IDC_BACKGROUND_CUSTOM 1004
#define IDC_FONT_FACE 1007
#define IDC_FONT_SIZE 1008
#define IDC_SAMPLE 1009
#define IDC_ADDED_COLOR 1010
#define IDC_DELETED_COLOR 1011
#define IDC_UNCHANGED_COLOR 1012
#define IDC_BACKGROUND_COLOR 1013
#define IDC_TEXT_ENCODING 1014
#define IDC_MOVED_OUT_COLOR 1015
#define IDC_MOVED_IN_COLOR 1016
#define IDC_MOVED_OUT_CUSTOM 1017
#define IDC_MOVED_IN_CUSTOM 1018
#define IDC_SHOW_MOVED_LINES 1019
