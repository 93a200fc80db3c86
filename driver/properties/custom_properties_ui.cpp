#include "description/custom_properties_ui.h"

#include "properties/dlg_custom_settings.h"

namespace {

bool run_custom_settings_dialog(VT_Plotter_Definition& definition, HWND parent) {
    // The host's window, wrapped for the time of the dialog only.
    CWnd parent_window;
    parent_window.Attach(parent);
    INT_PTR result = IDCANCEL;
    {
        CDlgCustomSettings dialog(VT_Smart_Pointer<VT_Plotter_Definition>(&definition), &parent_window);
        result = dialog.DoModal();
    }
    parent_window.Detach();
    return result == IDOK;
}

// The dialog is offered to the plotter definition as soon as the module
// (or a program holding the dialogs) is loaded.
const bool g_registered = (register_custom_properties_dialog(run_custom_settings_dialog), true);

}  // namespace
