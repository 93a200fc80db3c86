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

SubModules::SubModules(const ModulePaths& paths)
    : tone_library_(paths.tone),
      encoder_library_(paths.encoder),
      ink_set_library_(paths.ink_set),
      m_tone(tone_library_.entry_table<QxToneModule>(kToneModuleEntry)),
      m_encoder(encoder_library_.entry_table<QxRowEncoderModule>(kRowEncoderModuleEntry)),
      ink_set_(ink_set_library_.entry_table<QxInkSetModule>(kInkSetModuleEntry)) {}

}  // namespace qx
