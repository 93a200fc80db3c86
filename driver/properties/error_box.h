// The one way the custom-properties dialogs report a problem: a message box
// titled "Custom Properties Error" with an error icon and an OK button.
#pragma once

#include "windows.h"

void show_custom_properties_error(HWND owner, const wchar_t* text);
