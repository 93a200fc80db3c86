// The sub-modules of a job, loaded from the paths of the module list and
// unloaded with the job. A module that cannot be loaded throws EngineError
// with ENGINE_FAILURE.
#pragma once

#include <string>

#include "call_records.h"
#include "module_abi.h"

namespace qx {

// A shared library loaded at run time.
class LoadedLibrary {
public:
    explicit LoadedLibrary(const std::string& path);
    ~LoadedLibrary();
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    // The table answered by the library's entry function `entry`.
    template <typename Table>
    const Table& entry_table(const char* entry) const {
        using Entry = const Table* (*)();
        const Table* table = reinterpret_cast<Entry>(symbol(entry))();
        check_table(table != nullptr && table->abi == kQxModuleAbi, entry);
        return *table;
    }

private:
    void* symbol(const char* name) const;
    void check_table(bool usable, const char* entry) const;

    std::string m_path;
    void* m_handle;
};

class SubModules {
public:
    explicit SubModules(const ModulePaths& paths);

    const QxToneModule& tone() const { return m_tone; }
    const QxRowEncoderModule& encoder() const { return m_encoder; }
    const QxInkSetModule& ink_set() const { return m_ink_set; }

private:
    LoadedLibrary m_tone_library;
    LoadedLibrary m_encoder_library;
    LoadedLibrary m_ink_set_library;
    const QxToneModule& m_tone;
    const QxRowEncoderModule& m_encoder;
    const QxInkSetModule& m_ink_set;
};

}  // namespace qx
