#include "frame/module_app.h"

#include "deliverable_identity.h"
#include "frame/message_module.h"
#include "frame/path_parts.h"
#include "vcreg/language.h"
#include "vexel/generation.h"
#include "vexel/string.h"

CMfcdll1App theApp;

CMfcdll1App::CMfcdll1App() = default;

namespace {

// What follows the module's name in its resource library's file name.
constexpr wchar_t kSuffix[] = L"Res.dll";

HINSTANCE load(const VT_String& path) { return LoadLibraryW(path.c_str()); }

VT_String own_path() {
    wchar_t path[_MAX_PATH] = L"";
    GetModuleFileNameW(AfxGetInstanceHandle(), path, _MAX_PATH);
    return VT_String(path);
}

}  // namespace

// Interface 10 has one candidate: the module's path cut before its last "."
// and followed by "Res.dll". Interface 11 has two: in the folder of the
// user's language beside the module, then beside the module itself; folder
// and name may hold 255 characters each.
HINSTANCE CMfcdll1App::load_resource_library() const {
    if (host_generation() == 10) {
        const std::wstring path = own_path().str();
        const auto dot = path.rfind(L'.');
        return load(join_path({path.substr(0, dot).c_str(), kSuffix}));
    }
    const PathParts module = split_path(own_path(), _MAX_DIR);
    const VT_String language = GetLanguage();
    if (HINSTANCE library = load(join_path({module.folder.c_str(), language.c_str(), module.name.c_str(), kSuffix})))
        return library;
    return load(join_path({module.folder.c_str(), module.name.c_str(), kSuffix}));
}

BOOL CMfcdll1App::InitInstance() {
    HINSTANCE library = load_resource_library();
    if (!library) {
        MessageBoxW(nullptr, kMissingResourceLibraryText, nullptr, MB_OK | MB_ICONERROR);
        return FALSE;
    }
    set_message_module(library);
    return TRUE;
}

int CMfcdll1App::ExitInstance() {
    CWinApp::ExitInstance();
    HINSTANCE library = message_module();
    if (!library) return FALSE;
    set_message_module(nullptr);
    FreeLibrary(library);
    return TRUE;
}
