// The styles of the controls in the module's dialog templates.
#pragma once

#include "commctrl.h"
#include "winuser.h"

inline constexpr DWORD kShownChild = WS_CHILD | WS_VISIBLE;
inline constexpr DWORD kLabelStyle = kShownChild | SS_LEFT;
inline constexpr DWORD kRightLabelStyle = kShownChild | SS_RIGHT;
inline constexpr DWORD kGroupBoxStyle = kShownChild | BS_GROUPBOX;
inline constexpr DWORD kAutoCheckBoxStyle = kShownChild | WS_TABSTOP | BS_AUTOCHECKBOX;
inline constexpr DWORD kAutoRadioButtonStyle = kShownChild | BS_AUTORADIOBUTTON;
inline constexpr DWORD kPushButtonStyle = kShownChild | WS_TABSTOP | BS_PUSHBUTTON;
inline constexpr DWORD kDefaultPushButtonStyle = kShownChild | WS_TABSTOP | BS_DEFPUSHBUTTON;
inline constexpr DWORD kDropDownListStyle = kShownChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
// A drop-down list whose items the dialog draws, each of the same height,
// keeping their texts.
inline constexpr DWORD kOwnerDrawnListStyle = kDropDownListStyle | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
// A plain single-line edit box that scrolls its text sideways.
inline constexpr DWORD kEditBoxStyle = kShownChild | WS_TABSTOP | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL;
inline constexpr DWORD kTrackBarStyle = kShownChild | WS_TABSTOP | TBS_HORZ | TBS_BOTTOM;
inline constexpr DWORD kTickedTrackBarStyle = kTrackBarStyle | TBS_AUTOTICKS;

// The modal dialogs of the custom properties.
inline constexpr DWORD kModalDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
inline constexpr WORD kModalDialogFontSize = 9;
inline constexpr wchar_t kModalDialogFont[] = L"MS Sans Serif";
