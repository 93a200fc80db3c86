/*
 * Finds, loads and starts the windowed UI library on first demand, then sends modal dialogs,
 * button clicks and screenshots to it. Every entry first asks windowed_backend(). That call
 * answers null unless the windowed backend is chosen and the library has loaded. The callers then
 * fall back to scripted dialogs, to clicks as input, or to a false answer.
 */
#include "windowed_backend.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "script_runner.h"
#include "wide_text.h"

namespace win32 {

namespace {

// Namespace-scope storage, so the pointer handed to start() stays valid for the life of the
// process.
const WindowedHost host{script_step};

// The backend library lies beside this library.
std::wstring backend_library_path() {
    HMODULE self = nullptr;
    wchar_t path[4096] = L"";
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCWSTR>(&backend_library_path), &self))
        GetModuleFileNameW(self, path, 4096);
    std::wstring folder(path);
    // The folder keeps its trailing slash. If the handle lookup failed, the path is empty; if the
    // path has no slash, npos + 1 wraps to 0. Either way the folder is emptied and only the bare
    // library name is loaded.
    folder.erase(folder.find_last_of(L'/') + 1);
    return folder + L"libwin32qt.so";
}

// Loaded once and kept: the backend's application object lives as long as
// the process.
const WindowedBackendApi* load() {
    const HMODULE library = LoadLibraryW(backend_library_path().c_str());
    using Entry = const WindowedBackendApi* (*)();
    const auto entry = library == nullptr ? nullptr
                                          : reinterpret_cast<Entry>(GetProcAddress(library, "Win32WindowedBackend"));
    if (entry == nullptr) {
        const std::string reason = to_utf8(library == nullptr ? GetLastLoadFailureW() : L"it has no entry point");
        std::fprintf(stderr, "The windowed UI cannot be loaded (%s); dialogs are scripted instead.\n", reason.c_str());
        return nullptr;
    }
    const WindowedBackendApi* const api = entry();
    api->start(&host);
    return api;
}

}  // namespace

const WindowedBackendApi* windowed_backend() {
    if (win32ui::backend() != win32ui::Backend::windowed) return nullptr;
    // Initialised once, even when the load yields null, so a failed load is reported only once; a
    // backend that is not windowed returns before ever reaching it.
    static const WindowedBackendApi* const api = load();
    return api;
}

bool run_windowed_modal(HWND dialog) {
    const WindowedBackendApi* const api = windowed_backend();
    if (api == nullptr) return false;
    api->run_modal(dialog);
    return true;
}

bool click_through_backend(HWND button) {
    const WindowedBackendApi* const api = windowed_backend();
    return api != nullptr ? api->click(button) : win32ui::input::click(button);
}

bool scripted() { return win32ui::script_lines_left() > 0; }

}  // namespace win32

namespace win32ui {

bool save_screenshot(HWND dialog, const std::string& path, bool framed) {
    const WindowedBackendApi* const api = win32::windowed_backend();
    return api != nullptr && api->screenshot(dialog, path.c_str(), framed);
}

}  // namespace win32ui
