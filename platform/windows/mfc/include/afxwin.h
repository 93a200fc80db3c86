#pragma once

// The application object of a regular DLL. The mfcdll library is linked
// statically into each plug-in module, so every module has its own
// application object, its own module state and its own DllMain:
//
//   class CMyApp : public CWinApp { BOOL InitInstance() override; };
//   CMyApp theApp;   // registers itself as the module's application object
//
// When the module is loaded, DllMain stores the module's handle and answers
// the application object's InitInstance(); a FALSE answer refuses the load.
// When it is unloaded, DllMain calls ExitInstance() before the module's
// static objects are destroyed.

#include "windows.h"

class CWinApp {
public:
    explicit CWinApp(LPCWSTR appName = nullptr);
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    virtual ~CWinApp();

    // Start-up of the module; FALSE refuses the load.
    virtual BOOL InitInstance();
    // Shut-down of the module; answers the exit code.
    virtual int ExitInstance();

    LPCWSTR m_pszAppName;
    HINSTANCE m_hInstance = nullptr;  // set when the module is attached
};

// The module's application object (null when it has none).
CWinApp* AfxGetApp();
// The module's own handle, set when the module is attached.
HINSTANCE AfxGetInstanceHandle();
// The module whose resources the module uses: its own.
HINSTANCE AfxGetResourceHandle();
