/*
 * Shows a modal error box with the module's custom-properties error title.
 */
#include "properties/error_box.h"

#include "resources/module_texts.h"

void show_custom_properties_error(HWND owner, const wchar_t* text) {
    MessageBoxW(owner, text, kModuleTexts.custom_properties_error, MB_OK | MB_ICONERROR);
}
