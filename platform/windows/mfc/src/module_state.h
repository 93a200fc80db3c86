#pragma once

#include "afxwin.h"

// The state of the module this library is linked into.
//
// Static initialisation order: the module's application object is a static
// object of the module's own sources, constructed during the module's static
// initialisation, and it registers itself here from its constructor. The
// state is therefore constant-initialised (it exists before any constructor
// of the module runs, whatever the order of the module's translation units)
// and has no destructor (it outlives every destructor of the module). The
// application object is constructed first and registered; the state needs no
// construction of its own.
struct AfxModuleState {
    CWinApp* app = nullptr;
    HINSTANCE instance = nullptr;
};

AfxModuleState& afx_module_state();
