// The print engine library "QX_PENG56.DLL" of the engine folder, loaded for
// the time of one print job (or of a presence check) and unloaded with the
// object.
#pragma once

#include "qx_peng56.h"
#include "windows.h"

class EngineLibrary {
public:
    // Loads the library from the engine folder.
    EngineLibrary();
    ~EngineLibrary();
    EngineLibrary(const EngineLibrary&) = delete;
    EngineLibrary& operator=(const EngineLibrary&) = delete;

    // Whether the library loaded, and whether it has all the engine's functions.
    bool present() const { return m_module != nullptr; }
    bool complete() const { return m_init_job != nullptr; }

    EngineInitJob init_job() const { return m_init_job; }
    EngineInitPage init_page() const { return m_init_page; }
    EngineBandOut band_out() const { return m_band_out; }
    EngineTerminatePage terminate_page() const { return m_terminate_page; }
    EngineDestroyJob destroy_job() const { return m_destroy_job; }

private:
    HMODULE m_module = nullptr;
    EngineInitJob m_init_job = nullptr;
    EngineInitPage m_init_page = nullptr;
    EngineBandOut m_band_out = nullptr;
    EngineTerminatePage m_terminate_page = nullptr;
    EngineDestroyJob m_destroy_job = nullptr;
};
