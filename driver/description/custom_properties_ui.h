// The Custom Properties dialog as the plotter definition offers it to the
// host. The dialogs sit in a layer above the definition, which reaches them
// through this one call.
#pragma once

#include "plotcfg/plotter_definition.h"
#include "windows.h"

// Runs the Custom Properties dialog of `definition` modally over the host
// window `parent`; true when the user closed it with OK.
bool run_custom_properties(VT_Plotter_Definition& definition, HWND parent);
