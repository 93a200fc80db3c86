#include "afxwin.h"
#include "module_state.h"

// One application object per module: it registers itself when constructed
// and withdraws when destroyed.
CWinApp::CWinApp(LPCWSTR appName) : m_pszAppName(appName) { afx_module_state().app = this; }

CWinApp::~CWinApp() {
    if (afx_module_state().app == this) afx_module_state().app = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }
