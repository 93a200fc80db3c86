// The module's application object: at start-up it loads the language
// resource library, without which the module refuses to load, and makes it
// the message module; at shut-down it frees it.
#pragma once

#include "afxwin.h"

class CMfcdll1App : public CWinApp {
public:
    CMfcdll1App();

    BOOL InitInstance() override;
    // Frees the resource library; answers whether one was held.
    int ExitInstance() override;

private:
    HINSTANCE load_resource_library() const;
};
