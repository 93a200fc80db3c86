// The Custom Properties dialog as the plotter definition offers it to the
// host. The dialogs sit in a layer above the definition: that layer
// registers the dialog here, and the definition runs whatever is registered.
#pragma once

#include "plotcfg/plotter_definition.h"
#include "windows.h"

// Runs the Custom Properties dialog of `definition` modally over the host
// window `parent`; true when the user closed it with OK.
using CustomPropertiesDialog = bool (*)(VT_Plotter_Definition& definition, HWND parent);

void register_custom_properties_dialog(CustomPropertiesDialog dialog);
// Runs the registered dialog; false (as Cancel) when none is registered.
bool run_custom_properties(VT_Plotter_Definition& definition, HWND parent);
