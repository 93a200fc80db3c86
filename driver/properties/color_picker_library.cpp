/*
 * Loads color.dll on first use and runs its InitColorDLL, then shows its DoColorDialog on a memory
 * context compatible with the dialog's window context, with the driver palette selected when there
 * is one. The colour value goes in as an index and the returned index comes back through
 * picked_color.
 */
#include "properties/color_picker_library.h"

#include "color_picker.h"
#include "properties/driver_palette.h"

namespace {
// The colour dialog offers every index of ColorIndexTable.
constexpr int kOfferedIndexes = static_cast<int>(kColorIndexCount);
}  // namespace

bool ColorPickerLibrary::load() {
    // A library already loaded is reused, so InitColorDLL runs only after the first successful
    // load.
    if (m_library != nullptr) return true;
    m_library = LoadLibraryW(L"color.dll");
    if (m_library == nullptr) return false;
    if (const auto init = reinterpret_cast<InitColorDLL_Routine>(GetProcAddress(m_library, "InitColorDLL"))) init();
    return true;
}

std::optional<ColorValue> ColorPickerLibrary::pick(CWnd& dialog, ColorValue value) {
    if (!load()) return std::nullopt;
    const auto choose = reinterpret_cast<DoColorDialog_Routine>(GetProcAddress(m_library, "DoColorDialog"));
    if (choose == nullptr) return std::nullopt;

    CDC* const window_dc = dialog.GetDC();
    CDC memory_dc;
    memory_dc.CreateCompatibleDC(window_dc);
    if (CPalette* const palette = driver_palette()) memory_dc.SelectPalette(palette, FALSE);
    const int index = color_index_of(value);
    const int chosen = choose(&memory_dc, index, kOfferedIndexes, 0, 0);
    memory_dc.DeleteDC();
    dialog.ReleaseDC(window_dc);
    return picked_color(index, chosen);
}
