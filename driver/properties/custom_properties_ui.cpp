#include "description/custom_properties_ui.h"

#include "properties/dlg_custom_settings.h"

bool run_custom_properties(VT_Plotter_Definition& definition, HWND parent) {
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
