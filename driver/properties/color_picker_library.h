// The host's colour-picker library "color.dll", as one Custom Properties
// dialog uses it: loaded when a colour is first picked and kept loaded.
#pragma once

#include <optional>

#include "afxwin.h"
#include "properties/color_tables.h"

class ColorPickerLibrary {
public:
    // Shows the host colour dialog over `dialog` with the colour of `value`
    // chosen, in the driver palette's colours when there is one, and answers
    // the colour picked. Nothing when the user kept the colour, or when the
    // library or its entry points are missing (nothing is shown then).
    std::optional<ColorValue> pick(CWnd& dialog, ColorValue value);

private:
    // Loads the library and prepares it once; false when it is missing.
    bool load();

    HMODULE m_library = nullptr;
};
