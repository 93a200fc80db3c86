/*
 * Holds the module's one constant-initialised state and reads the application and instance from
 * it; the resource handle is the instance handle.
 */
#include "module_state.h"

namespace {
constinit AfxModuleState module_state;
}

AfxModuleState& afx_module_state() { return module_state; }

CWinApp* AfxGetApp() { return module_state.app; }

HINSTANCE AfxGetInstanceHandle() { return module_state.instance; }

HINSTANCE AfxGetResourceHandle() { return module_state.instance; }
