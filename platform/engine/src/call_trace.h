// Test hook: QX_ENGINE_TRACE=path makes the engine append one line per call
// to that file: the call, the handle, the result and the records the call
// was given. The variable is read at every call.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

#include "engine_call.h"

namespace qx {

class CallTrace {
public:
    // The trace file QX_ENGINE_TRACE names, or nothing when it is unset.
    // Throws EngineError (ENGINE_FAILURE) when the file cannot be opened.
    static std::optional<CallTrace> from_environment();

    // Appends `Call handle=H result=R<fields>[ fault=injected][ error="..."]`.
    void write(EngineCall call, std::string_view handle, const CallOutcome& outcome,
               std::string_view fields);

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    explicit CallTrace(std::FILE* file) : m_file(file) {}

    std::unique_ptr<std::FILE, Closer> m_file;
};

}  // namespace qx
