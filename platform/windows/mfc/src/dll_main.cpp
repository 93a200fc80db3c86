// The entry point of every module that links this library. The loader calls
// it after the module's static objects are constructed (attach) and before
// they are destroyed (detach).

#include "afxwin.h"
#include "module_state.h"

extern "C" __attribute__((visibility("default"))) BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    AfxModuleState& state = afx_module_state();
    if (reason == DLL_PROCESS_ATTACH) {
        state.instance = instance;
        if (state.app == nullptr) return TRUE;
        state.app->m_hInstance = instance;
        return state.app->InitInstance();
    }
    if (reason == DLL_PROCESS_DETACH && state.app != nullptr) state.app->ExitInstance();
    return TRUE;
}
