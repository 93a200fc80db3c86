#include "frame/module_app.h"

#include "deliverable_identity.h"
#include "frame/message_module.h"
#include "vcreg/language.h"
#include "vexel/string.h"

CMfcdll1App theApp;

CMfcdll1App::CMfcdll1App() = default;

namespace {

HINSTANCE load(const VT_String& path) { return LoadLibraryW(path.c_str()); }

VT_String own_path() {
    wchar_t path[_MAX_PATH] = L"";
    GetModuleFileNameW(AfxGetInstanceHandle(), path, _MAX_PATH);
    return VT_String(path);
}

}  // namespace

#if VEXEL_GENERATION == 10

// One candidate: the module's path cut before its last "." and followed by "Res.dll".
HINSTANCE CMfcdll1App::load_resource_library() const {
    const std::wstring path = own_path().str();
    const auto dot = path.rfind(L'.');
    VT_String candidate(path.substr(0, dot));
    candidate.concatenate(L"Res.dll");
    return load(candidate);
}

#else

// Two candidates: in the folder of the user's language beside the module,
// then beside the module itself.
HINSTANCE CMfcdll1App::load_resource_library() const {
    wchar_t drive[_MAX_DRIVE] = L"", dir[_MAX_DIR] = L"", name[_MAX_FNAME] = L"";
    const VT_String path = own_path();
    _wsplitpath_s(path.c_str(), drive, _MAX_DRIVE, dir, _MAX_DIR, name, _MAX_FNAME, nullptr, 0);
    const VT_String language = GetLanguage();

    VT_String first(drive);
    first.concatenate(dir);
    first.concatenate(language);
    first.concatenate(name);
    first.concatenate(L"Res.dll");
    if (HINSTANCE library = load(first)) return library;

    VT_String second(drive);
    second.concatenate(dir);
    second.concatenate(name);
    second.concatenate(L"Res.dll");
    return load(second);
}

#endif

BOOL CMfcdll1App::InitInstance() {
    m_resource_library = load_resource_library();
    if (!m_resource_library) {
        MessageBoxW(nullptr, kMissingResourceLibraryText, nullptr, MB_OK | MB_ICONERROR);
        return FALSE;
    }
    set_message_module(m_resource_library);
    return TRUE;
}

int CMfcdll1App::ExitInstance() {
    CWinApp::ExitInstance();
    if (!m_resource_library) return FALSE;
    set_message_module(nullptr);
    FreeLibrary(m_resource_library);
    m_resource_library = nullptr;
    return TRUE;
}
