/*
 * Loads the three sub-modules of a job with dlopen and takes each one's entry table, checked for a
 * non-null pointer and the expected ABI number; any failure throws ENGINE_FAILURE naming the
 * module's path.
 */
#include "sub_modules.h"

#include <dlfcn.h>

#include "engine_error.h"

namespace qx {

LoadedLibrary::LoadedLibrary(const std::string& path)
    : m_path(path), m_handle(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (m_handle == nullptr) {
        const char* reason = dlerror();
        throw EngineError(ENGINE_FAILURE, "cannot load sub-module " + path + ": " +
                                              (reason != nullptr ? reason : "unknown reason"));
    }
}

LoadedLibrary::~LoadedLibrary() { dlclose(m_handle); }

void* LoadedLibrary::symbol(const char* name) const {
    void* address = dlsym(m_handle, name);
    check_table(address != nullptr, name);
    return address;
}

void LoadedLibrary::check_table(bool usable, const char* entry) const {
    if (!usable)
        throw EngineError(ENGINE_FAILURE, "sub-module " + m_path + " has no usable entry " + entry);
}

// The libraries are declared, so built, before the table references into their memory, and they
// are unloaded only with SubModules; if one load throws, those already loaded are closed again.
SubModules::SubModules(const ModulePaths& paths)
    : m_tone_library(paths.tone),
      m_encoder_library(paths.encoder),
      m_ink_set_library(paths.ink_set),
      m_tone(m_tone_library.entry_table<QxToneModule>(kToneModuleEntry)),
      m_encoder(m_encoder_library.entry_table<QxRowEncoderModule>(kRowEncoderModuleEntry)),
      m_ink_set(m_ink_set_library.entry_table<QxInkSetModule>(kInkSetModuleEntry)) {}

}  // namespace qx
