// A module with an application object, a string table and a version
// resource of two translations. Its start-up loads the resource library
// "TestStringsRes.dll" from the module's own folder and keeps it until
// shut-down; without it the module refuses to load.

#include <iterator>
#include <string>

#include "afxwin.h"
#include "probe.h"
#include "win32_resources.h"

namespace {

const STRING_RESOURCE strings[] = {{1, L"Probe module"}};

// Each string table below is keyed by the same language and code-page pair as its entry here.
const VERSION_TRANSLATION translations[] = {{0x0409, 1200}, {0x0C0A, 1252}};
const VERSION_STRING english[] = {{L"FileDescription", L"Probe module"}, {L"FileVersion", L"1.00"}};
const VERSION_STRING spanish[] = {{L"FileDescription", L"M\u00f3dulo de prueba"}, {L"FileVersion", L"1.00"}};
const VERSION_STRING_TABLE texts[] = {{{0x0409, 1200}, english, std::size(english)},
                                      {{0x0C0A, 1252}, spanish, std::size(spanish)}};
const VERSION_RESOURCE version{.translations = translations,
                               .translation_count = std::size(translations),
                               .string_tables = texts,
                               .string_table_count = std::size(texts)};

const RESOURCE_TABLE resources{.strings = strings, .string_count = std::size(strings), .version = &version};

std::wstring module_path(HINSTANCE module) {
    wchar_t buffer[4096];
    // Any failure yields an empty path.
    return GetModuleFileNameW(module, buffer, 4096) == 0 ? L"" : buffer;
}

std::wstring own_string(UINT id) {
    wchar_t buffer[64];
    // Reads from AfxGetResourceHandle, which probe_app_state_is_own checks is this module's
    // instance.
    LoadStringW(AfxGetResourceHandle(), id, buffer, 64);
    return buffer;
}

class ProbeApp : public CWinApp {
public:
    // The global the_app is built when the module loads, so "construct" comes before any "init".
    ProbeApp() : CWinApp(L"ProbeApp") { probe_record(L"construct"); }
    ~ProbeApp() override { probe_record(L"destroy"); }

    BOOL InitInstance() override {
        const std::wstring path = module_path(m_hInstance);
        probe_record(L"init " + path);
        probe_record(L"text " + own_string(1));
        wchar_t folder[_MAX_DIR];
        wchar_t resource_path[_MAX_PATH];
        // The module's own path is split into its folder and then rebuilt with TestStringsRes.dll,
        // so the library is looked for beside this module. Any failure to split or rebuild refuses
        // start-up.
        if (_wsplitpath_s(path.c_str(), nullptr, 0, folder, _MAX_DIR, nullptr, 0, nullptr, 0) != 0 ||
            _wmakepath_s(resource_path, _MAX_PATH, nullptr, folder, L"TestStringsRes", L"dll") != 0)
            return FALSE;
        m_resources = LoadLibraryW(resource_path);
        if (m_resources == nullptr) {
            // Under the headless backend this box is recorded instead of shown.
            MessageBoxW(nullptr, L"DLL not found: TestStringsRes.dll", L"ProbeApp", MB_OK | MB_ICONERROR);
            return FALSE;
        }
        // Once the library has loaded, probe_init_answer decides whether start-up succeeds.
        return probe_init_answer();
    }

    int ExitInstance() override {
        probe_record(L"exit");
        // Setting the handle to null afterwards keeps a repeated ExitInstance from freeing the
        // library twice.
        if (m_resources != nullptr) FreeLibrary(m_resources);
        m_resources = nullptr;
        return 0;
    }

private:
    HMODULE m_resources = nullptr;
};

ProbeApp the_app;

}  // namespace

WIN32_RESOURCES(resources)

extern "C" __attribute__((visibility("default"))) HINSTANCE probe_app_instance() { return AfxGetInstanceHandle(); }

// The application object, the instance handle and the resource handle all
// belong to this module.
extern "C" __attribute__((visibility("default"))) BOOL probe_app_state_is_own() {
    // All three must hold: the application object is this module's, its instance handle is the
    // current one, and resources come from the same module.
    return AfxGetApp() == &the_app && the_app.m_hInstance == AfxGetInstanceHandle() &&
           AfxGetResourceHandle() == AfxGetInstanceHandle();
}
