/*
 * Loads the engine library from the engine folder and looks up its five functions by name.
 * present() depends only on the load. complete() becomes true only when all five functions were
 * found.
 */
#include "output/engine_library.h"

#include "output/engine_folder.h"

namespace {

template <class Function>
Function lookup(HMODULE module, const char* name) {
    // Casts the untyped address to the engine's function type. A name that is missing gives null.
    return reinterpret_cast<Function>(GetProcAddress(module, name));
}

}  // namespace

EngineLibrary::EngineLibrary() : m_module(LoadLibraryW((engine_folder() + kEngineLibrary).c_str())) {
    if (!m_module) return;
    const auto init_job = lookup<EngineInitJob>(m_module, "InitJob");
    m_init_page = lookup<EngineInitPage>(m_module, "InitPage");
    m_band_out = lookup<EngineBandOut>(m_module, "BandOut");
    m_terminate_page = lookup<EngineTerminatePage>(m_module, "TerminatePage");
    m_destroy_job = lookup<EngineDestroyJob>(m_module, "DestroyJob");
    // InitJob is set last: complete() answers true only with every function.
    if (m_init_page && m_band_out && m_terminate_page && m_destroy_job) m_init_job = init_job;
}

EngineLibrary::~EngineLibrary() {
    // The library is freed only when the load succeeded. Copying is deleted, so it is freed at
    // most once.
    if (m_module) FreeLibrary(m_module);
}
