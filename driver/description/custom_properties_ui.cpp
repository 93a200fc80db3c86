/*
 * Keeps the one registered dialog in a file-level pointer: a later registration replaces an
 * earlier one, and null means none.
 */
#include "description/custom_properties_ui.h"

namespace {
CustomPropertiesDialog g_custom_properties_dialog = nullptr;
}  // namespace

void register_custom_properties_dialog(CustomPropertiesDialog dialog) { g_custom_properties_dialog = dialog; }

bool run_custom_properties(VT_Plotter_Definition& definition, HWND parent) {
    return g_custom_properties_dialog && g_custom_properties_dialog(definition, parent);
}
